#include "game/core/LocalSave.h"

#include "game/core/Util.h"

#include "engine/store/KeyValueStore.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"

namespace LocalSave {

void DeleteAll() { eng::store().deleteAll(); }
void SaveAll() { eng::store().flush(); }
bool HasKey(std::string_view key) { return eng::store().hasKey(key); }

float GetFloat(std::string_view key, float defaultValue) { return eng::store().getFloat(key, defaultValue); }
int GetInt(std::string_view key, int defaultValue) { return eng::store().getInt(key, defaultValue); }
std::string GetString(std::string_view key, std::string_view defaultValue) {
  return eng::store().getText(key, defaultValue);
}
bool GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }

void SetFloat(std::string_view key, float value) { eng::store().setFloat(key, value); }
void SetInt(std::string_view key, int value) { eng::store().setInt(key, value); }
void SetString(std::string_view key, std::string_view value) { eng::store().setText(key, value); }
void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

void SetMoney(std::string_view key, double value) { SetString(key, eng::text::toString(value, "0")); }

double GetMoney(std::string_view key) {
  double value = 0.0;
  Util::TryDoubleParse(GetString(key, "0"), value);
  return value;
}

void SetGeneral(std::string_view key, double value) { SetString(key, eng::text::toString(value)); }

void SetLong(std::string_view key, long long value) { SetString(key, std::to_string(value)); }

long long GetLong(std::string_view key, long long defaultValue) {
  const std::string text = GetString(key, std::to_string(defaultValue));
  std::string failure;
  if (const auto value = eng::text::parseInt64(text, &failure)) return *value;
  eng::log::error(std::string(key) + ": " + text + " Error:" + failure);
  return defaultValue;
}

} // namespace LocalSave
