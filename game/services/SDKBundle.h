// The analytics side of the advertisement and analytics façade: design events, custom events of the
// social-network SDK and advertisement events, all written to the local event log. CreateRoot builds the
// façade's root object (advertisements, the play-time clock) at the root of the scene.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class GameObject;
}

namespace VexaGames::SDKBundle {

// More values than this in one custom event is reported as an error (and sent anyway).
inline constexpr int maxEventCount = 4;

// A design event, such as "FactoryUnlock:0002".
void DesignEvent(std::string_view eventName);
// A floor of a world has been opened: "production:{world}:{floor}".
void GameProductionEvent(int worldId, int floorId);
// A custom event: sent as the design event name:value1:value2…
void TrackCustomEvent(std::string_view eventName, const std::vector<std::string>& values = {});
// The advertising network showed an advertisement of this kind ("interstitial", "rewarded").
void AdShownEvent(std::string_view adKind, std::string_view network);

// The façade's root object "SDKBundle" with the advertisement manager, its handler and the play-time
// clock, set up and started; from then on the model's analytics events reach the event log. Called once at
// start-up, beside Launch.
eng::GameObject& CreateRoot();

} // namespace VexaGames::SDKBundle

namespace SDKBundle = VexaGames::SDKBundle;
