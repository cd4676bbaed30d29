// The advertisement façade on a fresh scene, save and event log, with a wall clock that follows the
// frames so that event time stamps can be compared.
#pragma once

#include "game/core/LocalSave.h"
#include "game/core/Singleton.h"
#include "game/services/AdManager.h"
#include "game/services/AdsHandler.h"
#include "game/services/EventLog.h"
#include "game/services/SDKBundle.h"

#include "../app/GameFixture.h"

#include <algorithm>
#include <string>
#include <vector>

class AdTest : public FreshGameTest {
protected:
  // A power of two, so that gate times add up exactly.
  static constexpr float kFrame = 0.125f;

  void SetUp() override {
    FreshGameTest::SetUp();
    VexaGames::EventLog::ClearSession();
    eng::WallClock::simulate(1'800'000'000'000);
  }
  void TearDown() override {
    VexaGames::EventLog::ClearSession();
    eng::WallClock::useRealTime();
    FreshGameTest::TearDown();
  }

  // The façade with a network of this behaviour.
  static void StartFacade(VexaGames::AdProfile profile) {
    VexaGames::SDKBundle::CreateRoot();
    VexaGames::AdsHandler::Instance().Network()->SetProfile(std::move(profile));
  }
  static VexaGames::AdProfile Profile(float fillRate, float loadLatency, float showLength) {
    VexaGames::AdProfile profile;
    profile.name = "test";
    profile.fillRate = fillRate;
    profile.loadLatency = loadLatency;
    profile.showLength = showLength;
    return profile;
  }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      eng::WallClock::advance(kFrame);
      frame(kFrame);
    }
  }
  static void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  static std::vector<std::string> Names(std::string_view kind = {}) {
    std::vector<std::string> names;
    for (const auto& event : VexaGames::EventLog::Session())
      if (kind.empty() || event.kind == kind) names.push_back(event.name);
    return names;
  }
  static long Count(std::string_view name) {
    const auto names = Names();
    return std::count(names.begin(), names.end(), std::string(name));
  }
  static std::vector<std::int64_t> TimesOf(std::string_view name) {
    std::vector<std::int64_t> times;
    for (const auto& event : VexaGames::EventLog::Session())
      if (event.name == name) times.push_back(event.unixMillis);
    return times;
  }
};
