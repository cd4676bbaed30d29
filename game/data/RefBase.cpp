/*
 * Reads typed values from the table row being loaded. LoadByLine puts the row into a static shared
 * by every row class, and the getters fetch their text through Cell and convert it, falling back
 * to zero, false or empty text. A getter therefore sees the row loaded last, whichever object it
 * is called on, so columns have to be read before the next LoadByLine.
 */
#include "game/data/RefBase.h"

#include <typeinfo>

void RefBase::LoadByLine(const TableRow& row, int _line) {
  lineValue = row;
  line = _line;
}

const std::string* RefBase::Cell(std::string_view key) const {
  const std::string* text = lineValue ? lineValue->Find(key) : nullptr;
  if (!text) LogCellError(key, "");
  return text;
}

void RefBase::LogCellError(std::string_view key, std::string_view text) const {
  // RefBase is polymorphic, so typeid(*this) names the derived row class.
  eng::log::error("表\"" + eng::demangle(typeid(*this).name()) + "\"：第" + std::to_string(line) + "行第" +
                  std::string(key) + "列数据填写错误: " + std::string(text));
}

int RefBase::GetInt(std::string_view key) const {
  const std::string* text = Cell(key);
  if (!text) return 0;
  const std::optional<int> value = cell::ParseInt(*text);
  // An empty cell is a plain 0 and goes unreported.
  if (!value && !text->empty() && unreadCells) unreadCells(lineValue->Name(), key, *text, "a whole number (32 bits)");
  return value.value_or(0);
}

float RefBase::GetFloat(std::string_view key) const {
  const std::string* text = Cell(key);
  if (!text) return 0.0f;
  const std::optional<float> value = cell::ParseFloat(*text);
  if (!value && !text->empty() && unreadCells) unreadCells(lineValue->Name(), key, *text, "a finite number");
  return value.value_or(0.0f);
}

bool RefBase::GetBool(std::string_view key) const {
  const std::string* text = Cell(key);
  if (!text || text->empty()) return false;
  const std::optional<bool> value = cell::ParseBool(*text);
  if (!value) LogCellError(key, *text);
  return value.value_or(false);
}

std::string RefBase::GetString(std::string_view key) const {
  const std::string* text = Cell(key);
  return text ? *text : std::string();
}
