// The commands of the advertisement network and the event log, and the rewarded advertisement that
// every paid-by-advertisement command watches.
#include "game/app/console/ConsoleAreas.h"
#include "game/app/console/ConsoleText.h"
#include "game/app/console/DevConsole.h"
#include "game/features/AdPlacement.h"
#include "game/services/AdManager.h"
#include "game/services/AdsHandler.h"
#include "game/services/EventLog.h"
#include "game/ui/UiDriver.h"

#include "engine/scene/GameObject.h"

#include <cmath>
#include <memory>
#include <ostream>

namespace {

using Args = DevConsole::Args;

// Switching comes before reporting, so the final line describes the profile just chosen; an
// unknown name prints its own line and returns before the report. Without an argument nothing is
// switched and the current state is shown.
void Ads(DevConsole& console, const Args& args) {
  VexaGames::AdsHandler& handler = VexaGames::AdsHandler::Instance();
  if (!handler.Network()) {
    console.Out() << "the advertisement network is not started\n";
    return;
  }
  if (!args.empty() && !handler.Network()->SelectProfile(args[0])) {
    console.Out() << "no advertisement profile \"" << args[0] << "\"\n";
    return;
  }
  console.Out() << "ads " << handler.Network()->Profile().name << ": rewarded "
                << (handler.IsRewardReady() ? "ready" : "not ready") << ", interstitial "
                << (handler.IsInterReady() ? "ready" : "not ready") << ", rewarded paid "
                << VexaGames::AdManager::Instance().RewardAdCount() << "\n";
}

void Events(DevConsole& console, const Args& args) {
  std::size_t count = 20;
  if (!args.empty()) {
    const auto n = console.ReadInt(args[0], "count");
    if (!n) return;
    // The check must come before the cast: size_t is unsigned, so -1 would become the largest
    // count there is. Zero passes and is handed to Last as it is.
    if (*n < 0) {
      console.Out() << "count must be 0 or more, not \"" << args[0] << "\"\n";
      return;
    }
    count = static_cast<std::size_t>(*n);
  }
  for (const auto& event : VexaGames::EventLog::Last(count))
    console.Out() << VexaGames::EventLog::Describe(event) << "\n";
}

} // namespace

// Checks for a refusal first, so the reward is never queued when no advertisement can be shown.
// Otherwise it starts the advertisement with a callback and lets WatchRewardAD run frames until
// that callback has fired.
bool PlayRewardAD(DevConsole& console, const std::string& placement, std::string_view subject,
                  std::function<void()> reward) {
  if (const Refusal refusal = RewardADRefusal(); refusal != Refusal::None) {
    console::PrintRefusal(console, subject, refusal);
    return false;
  }
  // The flag is shared because the callback and the watcher both need it, and the callback may be
  // kept after this function has returned, for example when a quit ends the watch early. A
  // captured reference to a local would dangle then.
  const auto paid = std::make_shared<bool>(false);
  TryShowRewardAD(placement, [paid, reward = std::move(reward)] {
    *paid = true;
    reward();
  });
  return WatchRewardAD(console, subject, [paid] { return *paid; });
}

// Steps the game one frame at a time, checking for payment before each. The network is
// dereferenced without a null check, so it must already be started, and the paid test must have no
// side effects as it is called repeatedly.
bool WatchRewardAD(DevConsole& console, std::string_view subject, const std::function<bool()>& paid) {
  const VexaGames::SimAdNetwork& network = *VexaGames::AdsHandler::Instance().Network();
  // The reward reaches the caller a moment after the advertisement has closed.
  auto framesAfterClose = static_cast<std::int64_t>(
      std::ceil(VexaGames::AdManager::DELAY_REWARD_TIME / static_cast<double>(console.FrameSeconds())) + 1);
  // The order of the tests matters: while the advertisement is showing, the short circuit leaves
  // the counter alone, so the allowance is spent only on frames after it closes. With a delay of
  // 0.5 s and frames of 0.25 s the allowance would be 2 + 1 = 3 frames. Payment ends the loop at
  // once.
  while (!paid() && (network.IsShowing() || framesAfterClose-- > 0)) {
    // Watched to its end on screen, the advertisement is closed with its close button once that shows.
    const eng::GameObject* close = UiDriver::FindWindowChild("SimAdWindow", "Root/btnClose").element;
    // The button is looked up afresh each frame and may be null or inactive; until it can be
    // pressed the loop just runs another frame.
    if (network.IsOnScreen() && close && close->activeInHierarchy()) {
      const UiDriver::PressResult press = UiDriver::PressWindowChild("SimAdWindow", "Root/btnClose");
      // A press that does not land ends the watch with its reason, since an advertisement that
      // stays open would keep the loop running.
      if (!press.pressed) {
        console.Out() << subject << ": the advertisement cannot be closed (" << press.line << "); nothing paid\n";
        return false;
      }
    }
    // A quit during the frame ends the watch at once and without a line; the caller gets false.
    if (!console.RunFrames(1)) return false;
  }
  // Payment is asked again here because the loop also ends when the allowance runs out, and the
  // reward may have arrived in the last frame.
  if (!paid()) console.Out() << subject << ": the advertisement failed or was closed early; nothing paid\n";
  return paid();
}

// The limits of 0 and 1 arguments let both handlers treat an empty list as a plain query and
// otherwise read args[0] alone.
void AddAdCommands(DevConsole& console) {
  console.Add({"ads", "[always|never|flaky|quick]", "the advertisement profile, or switch it", 0, 1, Ads});
  console.Add({"events", "[N]", "the last N events of the event log (20)", 0, 1, Events});
}
