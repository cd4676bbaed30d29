#include "game/core/TimeDelayCtrl.h"

#include "engine/core/Time.h"

#include <algorithm>

void TimeDelayProxy::SetData(float _time, std::function<void()> _action) {
  action = std::move(_action);
  maxTime = _time;
  curTime = 0.0f;
}

void TimeDelayProxy::m_Update() {
  if (!action) return;
  curTime += eng::Time::delta();
  if (curTime >= maxTime) {
    // The slot stays busy while the action runs, so a delay added from inside it takes another slot.
    action();
    action = nullptr;
    curTime = 0.0f;
  }
}

void TimeDelayProxy::Stop() {
  action = nullptr;
  curTime = 0.0f;
}

TimeDelayProxy* TimeDelayCtrl::GetDelay() {
  for (const auto& slot : delayList)
    if (!slot->Busy()) return slot.get();
  delayList.push_back(std::make_shared<TimeDelayProxy>());
  return delayList.back().get();
}

TimeDelayProxy* TimeDelayCtrl::AddDelay(float time, std::function<void()> action) {
  TimeDelayProxy* slot = GetDelay();
  slot->action = std::move(action);
  slot->maxTime = time;
  slot->curTime = 0.0f;
  return slot;
}

void TimeDelayCtrl::StopDelay(TimeDelayProxy* delay) {
  if (delay) delay->Stop();
}

void TimeDelayCtrl::onUpdate() {
  // Slots appended during the walk are updated in the same frame.
  for (std::size_t i = 0; i < delayList.size(); ++i) {
    std::shared_ptr<TimeDelayProxy> slot = delayList[i];
    slot->m_Update();
  }
}

void TimeIntervalProxy::m_Update() {
  if (CanCheck) return;
  timer += eng::Time::delta();
  if (timer >= interval) {
    CanCheck = true;
    timer = 0.0f;
  }
}
