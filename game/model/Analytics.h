// Where the model reports its analytics events: the advertisement and analytics façade implements the sink
// and installs it when it starts. Without a sink (the model alone, in its tests and tools) the events go
// nowhere.
#pragma once

#include <string_view>

class AnalyticsSink {
public:
  virtual ~AnalyticsSink() = default;
  // A design event, such as "FactoryUnlock:0002".
  virtual void DesignEvent(std::string_view eventName) = 0;
  // A floor of a world has been opened.
  virtual void GameProductionEvent(int worldId, int floorId) = 0;
};

namespace Analytics {

// The sink that receives the events from now on; null: none. The sink must outlive its installation.
void Install(AnalyticsSink* sink);
void DesignEvent(std::string_view eventName);
void GameProductionEvent(int worldId, int floorId);

} // namespace Analytics
