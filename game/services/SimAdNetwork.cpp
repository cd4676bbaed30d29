/*
 * Moves timed advertisement loads and at most one playing advertisement forward in Update. Load
 * and Show draw their random outcomes from the profile in force at the call and store them, so
 * Update needs no draw of its own. A filled load sets the flag of its kind, Show takes that flag
 * and fills show_, and show_ is emptied again before the caller hears of the end or the failure.
 * AdSettings::Load reads the profiles from JSON for the constructor to take.
 */
#include "game/services/SimAdNetwork.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace VexaGames {

namespace {

// Function-local statics exist from their first use, even if that comes during static
// initialisation elsewhere.
std::string& startProfile() {
  static std::string name = "always";
  return name;
}
std::uint64_t& startSeed() {
  static std::uint64_t seed = 0xad5eedULL;
  return seed;
}

// Integers count as numbers too, so a rate written as 1 reads as 1.0.
float Field(const nlohmann::json& object, const char* name, float fallback) {
  const auto it = object.find(name);
  return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}
std::string TextField(const nlohmann::json& object, const char* name) {
  const auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

std::optional<AdSettings> AdSettings::Load() {
  const std::optional<std::string> text = eng::assets::readText("services/ads", ".json");
  if (!text) {
    eng::log::error("SDKBundle settings not found: services/ads.json");
    return std::nullopt;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
  // catches.
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::log::error("SDKBundle settings unreadable: services/ads.json");
    return std::nullopt;
  }
  AdSettings settings;
  settings.interstitialIntervalTime = Field(doc, "interstitialIntervalTime", settings.interstitialIntervalTime);
  settings.appId = TextField(doc, "appId");
  settings.rewardId = TextField(doc, "rewardId");
  settings.interId = TextField(doc, "interId");
  settings.bannerId = TextField(doc, "bannerId");
  if (std::string network = TextField(doc, "network"); !network.empty()) settings.network = std::move(network);
  if (const auto profiles = doc.find("profiles"); profiles != doc.end() && profiles->is_object()) {
    for (const auto& [name, fields] : profiles->items()) {
      if (!fields.is_object()) continue;
      AdProfile profile;
      profile.name = name;
      profile.fillRate = Field(fields, "fillRate", profile.fillRate);
      profile.loadLatency = Field(fields, "loadLatency", profile.loadLatency);
      profile.showLength = Field(fields, "showLength", profile.showLength);
      profile.failureRate = Field(fields, "failureRate", profile.failureRate);
      profile.earlyCloseRate = Field(fields, "earlyCloseRate", profile.earlyCloseRate);
      settings.profiles.emplace(name, profile);
    }
  }
  return settings;
}

void SimAdNetwork::SetStartProfile(std::string name) { startProfile() = std::move(name); }
const std::string& SimAdNetwork::StartProfile() { return startProfile(); }
void SimAdNetwork::SetStartSeed(std::uint64_t seed) { startSeed() = seed; }

SimAdNetwork::SimAdNetwork(std::map<std::string, AdProfile, std::less<>> profiles)
    : profiles_(std::move(profiles)), random_(startSeed()) {
  // Without a known profile nothing ever fills, which the façade survives by retrying.
  profile_.name = "never";
  profile_.fillRate = 0.0f;
  // An unknown name leaves profile_ alone, so the zero fill rate has to be set before this call.
  SelectProfile(startProfile());
}

// A second call before the next Update replaces the first callback, which then never runs.
void SimAdNetwork::Initialize(std::function<void()> done) { initDone_ = std::move(done); }

bool SimAdNetwork::SelectProfile(std::string_view name) {
  const auto it = profiles_.find(name);
  if (it == profiles_.end()) {
    eng::log::error("unknown advertisement profile: " + std::string(name));
    return false;
  }
  profile_ = it->second;
  return true;
}

// Rates of 0 and 1 take no number from the stream, so they do not shift later draws.
bool SimAdNetwork::Chance(float probability) {
  if (probability <= 0.0f) return false;
  if (probability >= 1.0f) return true;
  return random_.value() < probability;
}

// The outcome and latency are fixed here; selecting another profile later does not change a
// waiting load. done must hold a function, as Update calls it untested.
void SimAdNetwork::Load(AdKind kind, const std::string&, LoadDone done) {
  loads_.push_back({kind, profile_.loadLatency, Chance(profile_.fillRate), std::move(done)});
}

// Also refuses while another advertisement plays; after a refusal none of the callbacks runs.
bool SimAdNetwork::Show(AdKind kind, ShowCallbacks callbacks) {
  if (!IsLoaded(kind) || show_) return false;
  loaded_[Slot(kind)] = false;
  Playing playing{kind, std::move(callbacks)};
  playing.length = profile_.showLength;
  playing.fails = Chance(profile_.failureRate);
  playing.closesEarly = kind == AdKind::Rewarded && Chance(profile_.earlyCloseRate);
  show_ = std::move(playing);
  return true;
}

void SimAdNetwork::Update(float deltaSeconds) {
  if (initDone_) std::exchange(initDone_, nullptr)();

  // Due loads are moved out first: a done callback may call Load, and growing loads_ inside the
  // loop would invalidate its iterator.
  std::vector<PendingLoad> due;
  for (auto it = loads_.begin(); it != loads_.end();) {
    it->remaining -= deltaSeconds;
    if (it->remaining <= 0.0f) {
      due.push_back(std::move(*it));
      it = loads_.erase(it);
    } else {
      ++it;
    }
  }
  for (PendingLoad& load : due) {
    // Set before done runs, so done can call Show at once; that show then opens or fails in this
    // same Update.
    if (load.fills) loaded_[Slot(load.kind)] = true;
    load.done(load.fills, load.fills ? std::string() : std::string("No fill"));
  }

  if (!show_) return;
  if (show_->fails) {
    // Moved out because reset destroys the stored callbacks; it then runs with show_ already
    // empty.
    const auto failed = std::move(show_->callbacks.failedToShow);
    show_.reset();
    if (failed) failed("Internal error: the advertisement could not be shown");
    return;
  }
  if (!show_->opened) {
    show_->opened = true;
    if (show_->callbacks.opened) show_->callbacks.opened();
    // The opened callback can call Close, which empties show_, hence the second test.
    if (show_ && screen_) show_->onScreen = screen_(show_->kind);
    return;
  }
  // Time counts from the update after the opening one. With a length of 5, an early leaver closes
  // unpaid at 2.5 seconds.
  show_->elapsed += deltaSeconds;
  // The player who leaves halfway does so on screen too; one who watches waits on screen for the close.
  if (show_->closesEarly && show_->elapsed >= show_->length * 0.5f) return End(false);
  if (show_->elapsed >= show_->length && !show_->onScreen) End(true);
}

float SimAdNetwork::Remaining() const {
  if (!show_) return 0.0f;
  return show_->elapsed >= show_->length ? 0.0f : show_->length - show_->elapsed;
}

void SimAdNetwork::Close() {
  if (!show_ || !show_->opened) return;
  End(HasPlayedToEnd());
}

// show_ must hold a value. It is emptied before the callbacks, which therefore see IsShowing
// false, and earned comes before closed.
void SimAdNetwork::End(bool paid) {
  Playing ended = std::move(*show_);
  show_.reset();
  if (paid && ended.kind == AdKind::Rewarded && ended.callbacks.earned) ended.callbacks.earned();
  if (ended.callbacks.closed) ended.callbacks.closed();
}

} // namespace VexaGames
