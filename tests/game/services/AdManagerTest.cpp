/*
 * Drives the advertisement façade through its load, show and payout cycle and judges it mostly by
 * the events it logs. A test starts the façade with a network profile that fixes how often loads
 * fill and how shows end, steps frames of 0.125 s until the advertisement is ready, asks for a
 * show, and steps on to see the result. The wall clock moves with the frames, so time stamps can
 * be compared exactly. The later tests cover the counter of minutes played, its dates and the
 * reading of the event log file.
 */
#include "AdFixture.h"

#include "game/services/VexaSDKTime.h"

#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>

using namespace VexaGames;

namespace {

// With a fill rate of 0 and no latency, a load fails soon after its request, so the gaps between
// requests are the gate's waits. They grow with the number of failures in a row.
TEST_F(AdTest, FailedLoadsWaitOneTwoThreeSecondsThenASuccessResetsTheGate) {
  StartFacade(Profile(0.0f, 0.0f, 1.0f));
  AdsHandler& handler = AdsHandler::Instance();
  while (TimesOf("ad_Total_Interstitial_Request").size() < 3) Step();
  Step();  // the third failure arrives
  ASSERT_EQ(Count("ad_Total_Interstitial_LoadFailed:No fill"), 3);
  EXPECT_EQ(handler.Gate(RequestType::Inter)->RequestCount, 3);
  // The network starts to fill while the third wait is still running. The fourth request must
  // still come after the full 3 s, and only its success clears the count and the wait.
  handler.Network()->SetProfile(Profile(1.0f, 0.0f, 1.0f));
  while (TimesOf("ad_Total_Interstitial_Request").size() < 4) Step();
  Step();

  const auto requests = TimesOf("ad_Total_Interstitial_Request");
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[1] - requests[0], 1000);
  EXPECT_EQ(requests[2] - requests[1], 2000);
  EXPECT_EQ(requests[3] - requests[2], 3000);
  EXPECT_EQ(Count("ad_Total_Interstitial_Loaded"), 1);
  EXPECT_TRUE(handler.IsInterReady());
  EXPECT_EQ(handler.Gate(RequestType::Inter)->RequestCount, 0);
  EXPECT_EQ(handler.Gate(RequestType::Inter)->waitTime, 0.0f);
  EXPECT_FALSE(handler.IsLoading(RequestType::Inter));
}

// From the second wait on, each is twice the one before less a second: 2, 3, 5, 9 and so on. The
// test stops at 120 s, well between the eighth and ninth request, so a few frames of delay cannot
// change the count.
TEST_F(AdTest, LoadsNeverEndWhileNothingFills) {
  StartFacade(Profile(0.0f, 0.0f, 1.0f));
  StepSeconds(120.0f);
  // Waits of 1, 2, 3, 5, 9, 17, 33, 65 s between requests: the eighth comes at 70 s, the ninth at 135 s.
  EXPECT_EQ(TimesOf("ad_Total_Reward_Request").size(), 8u);
  // The last load failed long ago, yet waiting for the next try still counts as loading.
  EXPECT_TRUE(AdsHandler::Instance().IsLoading(RequestType::Reward));
}

TEST_F(AdTest, RewardIsPaidATenthOfASecondAfterItIsEarnedAndResetsTheInterstitialInterval) {
  StartFacade(Profile(1.0f, 0.0f, 1.0f));
  Step(2);
  AdManager& ads = AdManager::Instance();
  ASSERT_TRUE(ads.IsRewardADReady());
  ASSERT_TRUE(ads.IsReadyInterTime());
  int paid = 0;
  ads.ShowRewardAD("Spin", [&] { ++paid; }, nullptr);
  EXPECT_TRUE(ads.IsPlayingAD);
  while (Count("ad_Spin_Reward_Done") == 0) Step();
  EXPECT_EQ(paid, 0);
  // The tenth of a second is over within one frame of 0.125 s, so the payout comes exactly one
  // step after the reward is earned.
  Step();
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(ads.IsPlayingAD);
  EXPECT_FALSE(ads.IsReadyInterTime());

  StepSeconds(5.0f);
  eng::log::Capture log;
  ads.ShowInterstitialAD();
  EXPECT_TRUE(log.contains("【Skip Inter! IsRemoveAD_False:InterTime_False"));
  StepSeconds(24.0f);  // 29.125 s after the payout
  ads.ShowInterstitialAD();
  EXPECT_EQ(Count("ad_Total_Interstitial_Showed"), 0);
  // One more second is enough, so the end of the interval lies within these eight frames.
  StepSeconds(1.0f);
  ads.ShowInterstitialAD();
  Step();
  EXPECT_EQ(Count("ad_Total_Interstitial_Showed"), 1);
  EXPECT_EQ(ads.InterstitialAdCount(), 1);
  EXPECT_EQ(paid, 1);

  const std::vector<std::string> funnel = {"ad_Spin_Reward_BtnClick", "ad_Spin_Reward_Showed",
                                           "ad_Total_Reward_Showed", "ad_Spin_Reward_Done", "ad_Total_Reward_Done"};
  auto names = Names("design");
  auto at = names.begin();
  // Each search starts where the previous one ended, so the steps must appear in this order,
  // though other events may lie between them.
  for (const std::string& step : funnel) {
    at = std::find(at, names.end(), step);
    EXPECT_NE(at, names.end()) << step << " missing or out of order";
  }
}

TEST_F(AdTest, AnInterstitialNeedsAFullIntervalAfterThePreviousOneClosed) {
  StartFacade(Profile(1.0f, 0.0f, 1.0f));
  Step(2);
  AdManager& ads = AdManager::Instance();
  ads.ShowInterstitialAD();  // at start the interval counts as passed
  while (ads.IsPlayingAD) Step();
  EXPECT_EQ(Count("ad_Total_Interstitial_Showed"), 1);
  StepSeconds(10.0f);
  ads.ShowInterstitialAD();
  Step();
  EXPECT_EQ(Count("ad_Total_Interstitial_Showed"), 1);
  // The refused call at 10 s must not restart the interval, or these 20 s would be too few.
  StepSeconds(20.0f);
  ads.ShowInterstitialAD();
  Step();
  EXPECT_EQ(Count("ad_Total_Interstitial_Showed"), 2);
}

// Six rewards are paid and counted, but only the first and the fifth produce a count event. The
// two minute events before them come from the clock of a fresh save.
TEST_F(AdTest, OnlyTheCountsOfTheListAreReported) {
  StartFacade(Profile(1.0f, 0.0f, 0.25f));
  AdManager& ads = AdManager::Instance();
  int paid = 0;
  for (int i = 0; i < 6; ++i) {
    while (!ads.IsRewardADReady()) Step();
    ads.ShowRewardAD("TipGift", [&] { ++paid; }, nullptr);
    // Read after the call, which relies on the payout coming in a later frame. A payout inside
    // ShowRewardAD would leave the loop below waiting forever.
    const int before = paid;
    while (paid == before) Step();
  }
  EXPECT_EQ(paid, 6);
  EXPECT_EQ(ads.RewardAdCount(), 6);
  EXPECT_EQ(LocalSave::GetInt("PLAYER_AD_COUNT", 0), 6);
  EXPECT_EQ(Names("custom"), (std::vector<std::string>{"minutes_thousand:0", "minutes:0", "ad_Reward_Count_1",
                                                       "ad_Reward_Count_5"}));
}

TEST_F(AdTest, ALeftAdvertisementPaysNothing) {
  VexaGames::AdProfile profile = Profile(1.0f, 0.0f, 2.0f);
  profile.earlyCloseRate = 1.0f;
  StartFacade(profile);
  Step(2);
  AdManager& ads = AdManager::Instance();
  int paid = 0;
  ads.ShowRewardAD("Offline", [&] { ++paid; }, nullptr);
  // Longer than the 2 s show, so a payout that was merely late would be noticed too.
  StepSeconds(3.0f);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(ads.IsPlayingAD);
  EXPECT_EQ(ads.RewardAdCount(), 0);
  EXPECT_EQ(Count("ad_Offline_Reward_Done"), 0);
}

// The load succeeds and only the show fails. The second request is the reload that the failure
// starts.
TEST_F(AdTest, AFailedShowCallsTheFailureActionAndLoadsAgain) {
  VexaGames::AdProfile profile = Profile(1.0f, 0.0f, 1.0f);
  profile.failureRate = 1.0f;
  StartFacade(profile);
  Step(2);
  AdManager& ads = AdManager::Instance();
  int paid = 0, failed = 0;
  ads.ShowRewardAD("fly", [&] { ++paid; }, [&] { ++failed; });
  Step(2);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(ads.IsPlayingAD);
  EXPECT_EQ(Count("ad_fly_Reward_FailedShow"), 1);
  EXPECT_EQ(TimesOf("ad_Total_Reward_Request").size(), 2u);
}

TEST_F(AdTest, AnInterstitialThatFailsToShowIsLoadedAgain) {
  VexaGames::AdProfile profile = Profile(1.0f, 0.0f, 1.0f);
  profile.failureRate = 1.0f;
  StartFacade(profile);
  Step(2);
  AdManager::Instance().ShowInterstitialAD();
  // These two frames must hold both the failure and the new load, since the interstitial is
  // expected to be ready again below.
  Step(2);
  EXPECT_EQ(Count("ad_Total_Interstitial_FailedShow:Internal error: the advertisement could not be shown"), 1);
  EXPECT_FALSE(AdManager::Instance().IsPlayingAD);
  EXPECT_EQ(TimesOf("ad_Total_Interstitial_Request").size(), 2u);
  EXPECT_TRUE(AdsHandler::Instance().IsInterReady());
}

// The five seconds are shared by all placements: Prestige is silent at 2 s because Spin has just
// reported, and reports itself at 5 s. Clicks are not held back, so both Spin clicks are logged.
TEST_F(AdTest, NotLoadedIsReportedOncePerFiveSeconds) {
  StartFacade(Profile(0.0f, 0.0f, 1.0f));
  Step();
  AdManager& ads = AdManager::Instance();
  ads.ShowRewardAD("Spin", nullptr, nullptr);
  ads.ShowRewardAD("Spin", nullptr, nullptr);
  StepSeconds(2.0f);
  ads.ShowRewardAD("Prestige", nullptr, nullptr);
  EXPECT_EQ(Count("ad_Spin_Reward_BtnClick"), 2);
  EXPECT_EQ(Count("ad_Total_Reward_Not_Load"), 1);
  EXPECT_EQ(Count("ad_Spin_Reward_Not_Load"), 1);
  EXPECT_EQ(Count("ad_Prestige_Reward_Not_Load"), 0);
  StepSeconds(3.0f);
  ads.ShowRewardAD("Prestige", nullptr, nullptr);
  EXPECT_EQ(Count("ad_Total_Reward_Not_Load"), 2);
  EXPECT_EQ(Count("ad_Prestige_Reward_Not_Load"), 1);
}

TEST_F(AdTest, WithoutItsSettingsTheFacadeStartsAndNothingIsEverReady) {
  const auto empty = std::filesystem::temp_directory_path() / "scoopworks_no_ad_settings";
  std::filesystem::create_directories(empty);
  eng::assets::setRoot(empty);
  eng::log::Capture log;
  // Called directly, because StartFacade would go on to set a profile on the network.
  SDKBundle::CreateRoot();
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "SDKBundle settings not found: services/ads.json"));
  StepSeconds(20.0f);
  AdManager& ads = AdManager::Instance();
  EXPECT_FALSE(ads.IsRewardADReady());
  ads.ShowInterstitialAD();
  ads.ShowRewardAD("Spin", [] { FAIL() << "paid without an advertisement"; }, nullptr);
  StepSeconds(10.0f);
  EXPECT_EQ(Count("ad_Total_Reward_Not_Load"), 1);
  std::filesystem::remove_all(empty);
}

// Too many values bring an error in the log, but the event is still recorded with all five.
TEST_F(AdTest, CustomEventsJoinTheirValuesAndComplainAboutMoreThanFour) {
  eng::log::Capture log;
  SDKBundle::TrackCustomEvent("many", {"1", "2", "3", "4", "5"});
  SDKBundle::GameProductionEvent(100, 7);
  EXPECT_TRUE(log.contains(eng::log::Level::Error,
                           "Event Error: More than  4 events count, please use other methods!"));
  EXPECT_EQ(Names("custom"), (std::vector<std::string>{"many:1:2:3:4:5", "production:100:7"}));
}

class MinutesTest : public AdTest {
protected:
  // Seeds the save as if the player had played before, then plays by ticking one second at a time.
  // The first date is set storedDay days back so that it agrees with the stored day count.
  std::vector<std::string> Run(int storedMinutes, int storedDay, int minutesPlayed) {
    eng::Scene::resetMain();
    LocalSave::SetInt(VexaSDKTime::COUNT_MINUTE_KEY, storedMinutes);
    LocalSave::SetInt(VexaSDKTime::COUNT_DAY_KEY, storedDay);
    LocalSave::SetString(VexaSDKTime::FIRST_TIME_KEY, VexaSDKTime::DateText(VexaSDKTime::Today() - storedDay));
    VexaSDKTime& clock = eng::GameObject::create("clock").addComponent<VexaSDKTime>();
    clock.Init();
    for (int i = 0; i < minutesPlayed * 60; ++i) clock.Tick(1.0f);
    return Names("custom");
  }
};

// On day 0 minute 50 is reported under both names and minute 51 under one; on day 1 minute 11 has
// only the one name. Counting ends at 300: from 298, five minutes give two events and a stored
// 300, not 303.
TEST_F(MinutesTest, MinutesOfTheFirstDayAndTheFirstThreeHundredMinutes) {
  struct Case {
    int minutes, day, played;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {49, 0, 2, {"minutes_thousand:50", "minutes:50", "minutes_thousand:51"}},
      {10, 1, 1, {"minutes_thousand:11"}},
      {298, 0, 5, {"minutes_thousand:299", "minutes_thousand:300"}},
      {300, 0, 3, {}},
  };
  for (const Case& c : cases) {
    // The session keeps events until it is cleared, so without this a case would also see those of
    // the cases before it.
    VexaGames::EventLog::ClearSession();
    EXPECT_EQ(Run(c.minutes, c.day, c.played), c.events) << c.minutes << " minutes, day " << c.day;
    EXPECT_EQ(LocalSave::GetInt(VexaSDKTime::COUNT_MINUTE_KEY, -1), std::min(c.minutes + c.played, 300));
  }
}

TEST_F(MinutesTest, TheFirstRunReportsMinuteZeroAndStoresTheDate) {
  EXPECT_EQ(Run(-1, 0, 0), (std::vector<std::string>{"minutes_thousand:0", "minutes:0"}));
  EXPECT_EQ(LocalSave::GetString(VexaSDKTime::FIRST_TIME_KEY, ""), VexaSDKTime::DateText(VexaSDKTime::Today()));
  EXPECT_EQ(LocalSave::GetInt(VexaSDKTime::COUNT_MINUTE_KEY, -1), 0);
}

// The stored minutes make this a returning player, so the bad date is really read. The day count
// then starts again from 0.
TEST_F(MinutesTest, ADamagedFirstDateReadsAsToday) {
  LocalSave::SetInt(VexaSDKTime::COUNT_MINUTE_KEY, 5);
  LocalSave::SetString(VexaSDKTime::FIRST_TIME_KEY, "23/12/2026 garbage");
  eng::log::Capture log;
  VexaSDKTime& clock = eng::GameObject::create("clock").addComponent<VexaSDKTime>();
  clock.Init();
  EXPECT_TRUE(log.containsPart("VexaSDKTime first date unreadable, using today"));
  EXPECT_EQ(clock.FirstDay(), VexaSDKTime::Today());
  EXPECT_EQ(clock.CountDay(), 0);
}

// Dates are day numbers counted from 1970-01-01. The refused texts include a 29 February outside a
// leap year, a month 13, a day 32 and a month without its leading zero.
TEST(VexaSDKDates, TextsRoundTripAndBadDatesAreRefused) {
  std::int64_t day = 0;
  ASSERT_TRUE(VexaSDKTime::TryParseDate("2024-02-29", day));
  EXPECT_EQ(VexaSDKTime::DateText(day), "2024-02-29");
  ASSERT_TRUE(VexaSDKTime::TryParseDate("1970-01-01", day));
  EXPECT_EQ(day, 0);
  for (const char* bad : {"2023-02-29", "2024-13-01", "2024-1-01", "", "abcd-ef-gh", "2024-01-32"})
    EXPECT_FALSE(VexaSDKTime::TryParseDate(bad, day)) << bad;
}

TEST(EventLogFile, LastEventsSkipAndCountGarbledLines) {
  const auto file = std::filesystem::temp_directory_path() / "scoopworks_events_test.jsonl";
  std::filesystem::remove(file);
  ASSERT_TRUE(EventLog::Open(file));
  EventLog::Append("design", "one");
  EventLog::Append("design", "two");
  EventLog::Append("custom", "three:3");
  EventLog::Close();
  // A foreign object and a number in the middle (blank lines are not garbled), a torn line at the end.
  std::string text;
  {
    // The first good line is kept and the garbled ones go in after it, followed by the rest. The
    // inner block closes the reader before the file is opened again for writing.
    std::ifstream in(file);
    std::getline(in, text);
    text += "\n{\"t\":\"soon\",\"kind\":\"design\",\"name\":\"x\"}\n42\n\n";
    for (std::string line; std::getline(in, line);) text += line + "\n";
  }
  std::ofstream(file, std::ios::trunc) << text << "{\"t\":12,\"kind\":\"des";
  std::size_t skipped = 0;
  const auto last = EventLog::ReadLast(file, 2, &skipped);
  // The object whose time is text, the bare number and the torn last line make three. They do not
  // use up the two places asked for, so the last two good events are still returned.
  EXPECT_EQ(skipped, 3u);
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[0].name, "two");
  EXPECT_EQ(last[1].kind, "custom");
  EXPECT_EQ(last[1].name, "three:3");
  EXPECT_EQ(EventLog::Describe({1'800'000'000'123, "design", "x"}), "2027-01-15T08:00:00.123Z design x");
  std::filesystem::remove(file);
  // This test has no fixture to clear the session, so it does so itself.
  EventLog::ClearSession();
}

} // namespace
