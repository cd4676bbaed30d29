#include "game/services/SDKBundle.h"

#include "engine/core/Log.h"

// Until the local event log exists, events are kept visible in the game's log.
namespace SDKBundle {

void DesignEvent(std::string_view eventName) { eng::log::info("event " + std::string(eventName)); }

void GameProductionEvent(int worldId, int floorId) {
  eng::log::info("event production world " + std::to_string(worldId) + " floor " + std::to_string(floorId));
}

} // namespace SDKBundle
