/*
 * Turns analytics calls into event log entries that differ in their kind and in how the name is
 * joined. It also builds the object carrying the advertisement components, whose own reports come
 * back through these functions. The model stays unaware of this layer, as it talks only to the
 * sink installed by CreateRoot.
 */
#include "game/services/SDKBundle.h"

#include "game/model/Analytics.h"
#include "game/services/AdManager.h"
#include "game/services/AdsHandler.h"
#include "game/services/EventLog.h"
#include "game/services/VexaSDKTime.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"

namespace VexaGames::SDKBundle {

namespace {

// The model's events reach the event log as the façade's own.
class ModelAnalytics final : public AnalyticsSink {
public:
  void DesignEvent(std::string_view eventName) override { SDKBundle::DesignEvent(eventName); }
  void GameProductionEvent(int worldId, int floorId) override { SDKBundle::GameProductionEvent(worldId, floorId); }
};

} // namespace

void DesignEvent(std::string_view eventName) { EventLog::Append("design", eventName); }

void GameProductionEvent(int worldId, int floorId) {
  // World 2, floor 5 gives production:2:5, logged as a custom event rather than a design one.
  TrackCustomEvent(eng::text::format("production:{0}:{1}", {worldId, floorId}));
}

void TrackCustomEvent(std::string_view eventName, const std::vector<std::string>& values) {
  if (static_cast<int>(values.size()) > maxEventCount)
    eng::log::error("Event Error: " +
                    eng::text::format("More than  {0} events count, please use other methods!", {maxEventCount}));
  std::string joined(eventName);
  for (const std::string& value : values) joined += ":" + value;
  EventLog::Append("custom", joined);
}

void AdShownEvent(std::string_view adKind, std::string_view network) {
  EventLog::Append("ad", "shown:" + std::string(adKind) + ":" + std::string(network));
}

eng::GameObject& CreateRoot() {
  eng::GameObject& root = eng::GameObject::create("SDKBundle");
  // Both components must exist before AdManager's Init, which subscribes to the handler and starts
  // it.
  root.addComponent<AdsHandler>();
  root.addComponent<AdManager>();
  VexaSDKTime& clock = root.addComponent<VexaSDKTime>();
  clock.Init();
  AdManager::Instance().Init();
  // Static, so the pointer given to Install stays valid after this function returns.
  static ModelAnalytics modelAnalytics;
  Analytics::Install(&modelAnalytics);
  return root;
}

} // namespace VexaGames::SDKBundle
