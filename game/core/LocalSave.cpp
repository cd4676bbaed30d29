/*
 * Typed reading and writing of save values over the engine's key-value store. Bools are kept as
 * ints; money, general numbers and times are kept as text. The readers for money, times and ranged
 * ints check what they find and return a default for a value they reject, leaving the stored value
 * untouched until the key is written again.
 */
#include "game/core/LocalSave.h"

#include "game/core/TimeMgr.h"
#include "game/core/Util.h"

#include "engine/store/KeyValueStore.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"

#include <cmath>
#include <optional>

namespace LocalSave {

void DeleteAll() { eng::store().deleteAll(); }
void SaveAll() { eng::store().flush(); }
bool HasKey(std::string_view key) { return eng::store().hasKey(key); }

float GetFloat(std::string_view key, float defaultValue) { return eng::store().getFloat(key, defaultValue); }
int GetInt(std::string_view key, int defaultValue) { return eng::store().getInt(key, defaultValue); }
std::string GetString(std::string_view key, std::string_view defaultValue) {
  return eng::store().getText(key, defaultValue);
}
// Only a stored 1 reads as true; a 2 gives false, whatever the default.
bool GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }

void SetFloat(std::string_view key, float value) { eng::store().setFloat(key, value); }
void SetInt(std::string_view key, int value) { eng::store().setInt(key, value); }
void SetString(std::string_view key, std::string_view value) { eng::store().setText(key, value); }
void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

// This only logs. The message says a default is used, so each caller must return one itself.
void LogDamaged(std::string_view key, std::string_view stored, std::string_view why) {
  eng::log::error("Save key \"" + std::string(key) + "\" holds a damaged value \"" + std::string(stored) + "\" (" +
                  std::string(why) + "); using its default");
}

int GetInt(std::string_view key, int defaultValue, int lowest, int highest) {
  // A missing key yields defaultValue, which then passes the same range check, so a default
  // outside the range is logged as damaged and still returned.
  const int value = GetInt(key, defaultValue);
  if (value >= lowest && value <= highest) return value;
  LogDamaged(key, std::to_string(value),
             "outside " + std::to_string(lowest) + " to " + std::to_string(highest));
  return defaultValue;
}

void SetMoney(std::string_view key, double value) { SetString(key, eng::text::toString(value, "0")); }

double GetMoney(std::string_view key) {
  const std::string text = GetString(key, "0");
  double value = 0.0;
  if (!Util::TryDoubleParse(text, value)) return 0.0;
  if (std::isfinite(value) && value >= 0.0) return value;
  // Reached by text that parses as a number but is no amount, such as "-5".
  LogDamaged(key, text, "an amount is a finite number of 0 or more");
  return 0.0;
}

void SetGeneral(std::string_view key, double value) { SetString(key, eng::text::toString(value)); }

// Kept as text because the store's int is too narrow: Unix seconds pass the 32-bit limit in 2038.
void SetTime(std::string_view key, std::int64_t unixSeconds) { SetString(key, std::to_string(unixSeconds)); }

std::int64_t GetTime(std::string_view key) {
  const std::string text = GetString(key, "0");
  std::string failure;
  const std::optional<std::int64_t> value = eng::text::parseInt64(text, &failure);
  if (!value) {
    LogDamaged(key, text, failure);
    return 0;
  }
  // A number that parses can still be no believable time. Both rejections return 0, so a caller
  // cannot tell them from each other.
  if (!TimeMgr::IsPlausibleTime(*value)) {
    LogDamaged(key, text, "a time before 2000 or more than a year after the latest time the game has seen");
    return 0;
  }
  return *value;
}

} // namespace LocalSave
