// The façade's play-time clock: counts the first 300 minutes of play ever and reports each counted minute
// ("minutes_thousand"), and the first 50 minutes of the day of the first run ("minutes").
#pragma once

#include "game/core/SaveKeys.h"
#include "game/core/SingletonMonoBehavior.h"

#include <cstdint>
#include <string>

namespace VexaGames {

class VexaSDKTime : public SingletonMonoBehavior<VexaSDKTime> {
public:
  static constexpr float MINUTES = 60.0f;
  static constexpr int TIME_LIMIT = 300;
  static constexpr const char* MINUTES_EVENT = "minutes";
  static constexpr const char* THOUSAND_MINUTES_EVENT = "minutes_thousand";
  static constexpr std::string_view COUNT_MINUTE_KEY = SaveKeys::SdkCountMinute;
  static constexpr std::string_view FIRST_TIME_KEY = SaveKeys::SdkFirstTime;
  static constexpr std::string_view COUNT_DAY_KEY = SaveKeys::SdkCountDay;

  // Reads the counts and the first date; the first run stores today and reports minute 0.
  void Init();
  void Tick(float deltaSeconds);

  int CountMinutes() const { return m_countMinutes; }
  int CountDay() const { return m_countDayKey; }
  // Days since 1970-01-01 of the first run, UTC.
  std::int64_t FirstDay() const { return m_firstTime; }

  float countTime = 0.0f;

  // "yyyy-MM-dd" of a day number, and back; none for a text that is not such a date.
  static std::string DateText(std::int64_t day);
  static bool TryParseDate(const std::string& text, std::int64_t& day);
  static std::int64_t Today();

protected:
  void onUpdate() override;

private:
  void SetCountMinutes(int value);
  void RefreshCountDay();
  void SendMinutesEvent() const;

  int m_countMinutes = -1;
  std::int64_t m_firstTime = 0;
  int m_countDayKey = 0;
};

} // namespace VexaGames
