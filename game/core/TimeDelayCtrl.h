// Delayed calls counted in frame time, in reusable slots, and a small interval gate.
#pragma once

#include "game/core/SingletonMonoBehavior.h"

#include <functional>
#include <memory>
#include <vector>

class TimeDelayProxy {
public:
  void SetData(float _time, std::function<void()> _action);
  void m_Update();
  void Stop();
  bool Busy() const { return static_cast<bool>(action); }

  float curTime = 0.0f;
  float maxTime = 0.0f;
  std::function<void()> action;
};

class TimeDelayCtrl : public SingletonMonoBehavior<TimeDelayCtrl> {
public:
  // Calls action once `time` seconds of game time have passed, from the next frame's step on.
  TimeDelayProxy* AddDelay(float time, std::function<void()> action);
  TimeDelayProxy* GetDelay();  // the first free slot, or a new one
  void StopDelay(TimeDelayProxy* delay);
  std::size_t SlotCount() const { return delayList.size(); }

protected:
  void onUpdate() override;

private:
  // Slots live behind pointers so that a proxy handed out stays valid while the list grows.
  std::vector<std::shared_ptr<TimeDelayProxy>> delayList;
};

class TimeIntervalProxy {
public:
  TimeIntervalProxy(float _interval, bool startCheck) : CanCheck(startCheck), interval(_interval) {}
  void m_Update();

  bool CanCheck;
  float timer = 0.0f;
  float interval;
};
