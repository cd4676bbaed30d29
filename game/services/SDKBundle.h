// The analytics side of the advertisement and analytics façade: design and progress events.
#pragma once

#include <string>
#include <string_view>

namespace SDKBundle {

// A design event, such as "FactoryUnlock:0002".
void DesignEvent(std::string_view eventName);
// A floor of a world has been opened.
void GameProductionEvent(int worldId, int floorId);

} // namespace SDKBundle
