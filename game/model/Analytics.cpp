/*
 * Passes the model's analytics events to the one installed sink and drops them while that pointer
 * is null.
 */
#include "game/model/Analytics.h"

namespace {

AnalyticsSink* g_sink = nullptr;

} // namespace

namespace Analytics {

void Install(AnalyticsSink* sink) { g_sink = sink; }

void DesignEvent(std::string_view eventName) {
  if (g_sink) g_sink->DesignEvent(eventName);
}

void GameProductionEvent(int worldId, int floorId) {
  if (g_sink) g_sink->GameProductionEvent(worldId, floorId);
}

} // namespace Analytics
