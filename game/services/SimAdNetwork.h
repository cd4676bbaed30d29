// The advertising service behind the façade: a local simulated network. Loads fill after a latency with
// the profile's fill rate; a shown advertisement plays for its show length of game time on its screen (a
// full-screen window with a countdown), and the player closes it there: a rewarded one pays when it has
// played to its end, never when it is closed early. An advertisement that no screen shows plays to its
// end and closes by itself. Draws come from the network's own seeded stream, so a run with --seed is
// repeatable and the game's own draws do not depend on the advertisements.
#pragma once

#include "engine/core/Random.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VexaGames {

enum class AdKind { Interstitial, Rewarded };

struct AdProfile {
  std::string name;
  float fillRate = 1.0f;        // chance that a load fills
  float loadLatency = 0.5f;     // seconds until a load answers
  float showLength = 5.0f;      // seconds an advertisement plays
  float failureRate = 0.0f;     // chance that a show fails at once
  float earlyCloseRate = 0.0f;  // chance that the player leaves a rewarded one halfway, unpaid
};

// The façade's settings resource ("services/ads.json"), with the network's profiles.
struct AdSettings {
  float interstitialIntervalTime = 30.0f;
  std::string appId, rewardId, interId, bannerId;
  std::string network = "SimAds";
  std::map<std::string, AdProfile, std::less<>> profiles;

  // The file's settings; none, with an error line, when it is missing or unreadable.
  static std::optional<AdSettings> Load();
};

class SimAdNetwork {
public:
  using LoadDone = std::function<void(bool filled, const std::string& error)>;
  struct ShowCallbacks {
    std::function<void()> opened;
    std::function<void(const std::string&)> failedToShow;
    std::function<void()> earned;  // rewarded only
    std::function<void()> closed;
  };

  // What shows a playing advertisement to the player, from the moment it opens: true when it is on
  // screen, where the player closes it (Close).
  using Screen = std::function<bool(AdKind kind)>;

  // The profile and seed the next network starts with (the command line sets them).
  static void SetStartProfile(std::string name);
  static const std::string& StartProfile();
  static void SetStartSeed(std::uint64_t seed);

  explicit SimAdNetwork(std::map<std::string, AdProfile, std::less<>> profiles);

  void Initialize(std::function<void()> done);
  // False, with an error line, for a name that is not a profile.
  bool SelectProfile(std::string_view name);
  void SetProfile(AdProfile profile) { profile_ = std::move(profile); }
  const AdProfile& Profile() const { return profile_; }

  void Load(AdKind kind, const std::string& unitId, LoadDone done);
  bool IsLoaded(AdKind kind) const { return loaded_[Slot(kind)]; }
  void Destroy(AdKind kind) { loaded_[Slot(kind)] = false; }
  // Takes the loaded advertisement and starts playing it; false when none is loaded.
  bool Show(AdKind kind, ShowCallbacks callbacks);
  // An advertisement is on screen (or about to fail to show).
  bool IsShowing() const { return show_.has_value(); }
  void SetScreen(Screen screen) { screen_ = std::move(screen); }
  // The advertisement playing: its kind, whether a screen shows it, the seconds it still plays, and
  // whether it has played to its end (a rewarded one has earned its reward once it is closed).
  AdKind ShowingKind() const { return show_ ? show_->kind : AdKind::Interstitial; }
  bool IsOnScreen() const { return show_ && show_->onScreen; }
  float Remaining() const;
  bool HasPlayedToEnd() const { return show_ && show_->opened && show_->elapsed >= show_->length; }
  // The player closes the advertisement on screen: a rewarded one that has played to its end pays first.
  // Nothing happens while none is open.
  void Close();

  // Answers due loads and plays the advertisement on screen; callbacks run from here, never inside the
  // call that asked, as a real service's would arrive later on the main thread.
  void Update(float deltaSeconds);

private:
  struct PendingLoad {
    AdKind kind;
    float remaining;
    bool fills;
    LoadDone done;
  };
  struct Playing {
    AdKind kind;
    ShowCallbacks callbacks;
    float elapsed = 0.0f;
    float length = 0.0f;
    bool opened = false;
    bool onScreen = false;
    bool fails = false;
    bool closesEarly = false;
  };

  static int Slot(AdKind kind) { return kind == AdKind::Interstitial ? 0 : 1; }
  bool Chance(float probability);
  // Ends the advertisement playing; paid: a rewarded one earns its reward before it closes.
  void End(bool paid);

  std::map<std::string, AdProfile, std::less<>> profiles_;
  AdProfile profile_;
  eng::Random random_;
  std::vector<PendingLoad> loads_;
  bool loaded_[2] = {false, false};
  std::optional<Playing> show_;
  std::function<void()> initDone_;
  Screen screen_;
};

} // namespace VexaGames
