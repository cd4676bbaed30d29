// The base of every table row class: typed reads of the row being loaded, with the defaults and the error
// lines the tables are checked by. RefTable adds a row class's cache of rows and its look-up by key.
#pragma once

#include "game/data/CellParse.h"
#include "game/data/Enums.h"
#include "game/data/ParsedTable.h"
#include "game/data/RefCache.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A row that cannot be made (an enumeration cell naming no member, or a missing enumeration column).
// The loader logs it and leaves the row out.
class RowFailure : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class RefBase {
public:
  virtual ~RefBase() = default;

  virtual std::string GetFirstKeyName() const { return "refbase"; }
  // Row classes call this first, then read their columns.
  virtual void LoadByLine(const TableRow& row, int _line);
  static void ClearData() { lineValue.reset(); }

  // While set (by the data check), the integer and number getters report each cell they cannot read, which
  // the game reads as 0: the row's name, the column, the text and what it should be.
  using UnreadCellReport = std::function<void(std::string_view row, std::string_view column, std::string_view text,
                                              std::string_view expected)>;
  static void ReportUnreadCells(UnreadCellReport report) { unreadCells = std::move(report); }

  // One text converted to T (int, long long, float, bool, text or a table enumeration). The empty text
  // gives T's default; a text that does not convert logs "ParseValue type:…" and gives nothing.
  template <class T>
  static std::optional<T> ParseValue(std::string_view _value);

  // A text split at separator into values; the pieces that do not convert are logged and left out.
  template <class T>
  static std::vector<T> GetList(std::string_view orgi, char separator);

  int line = 0;  // the row counter this row was read at: 3 for the first row of a table

protected:
  int GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  bool GetBool(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  template <TableEnum E>
  E GetEnum(std::string_view key) const;
  // The column split at ";" into values.
  template <class T>
  std::vector<T> GetList(std::string_view key) const;

private:
  // The cell of the current row, or null with the missing-column error logged.
  const std::string* Cell(std::string_view key) const;
  void LogCellError(std::string_view key, std::string_view text) const;
  template <class F>
  static void ForEachPiece(std::string_view text, char separator, F&& visit);
  template <class T>
  static std::string TypeNameOf();

  static inline std::optional<TableRow> lineValue;
  static inline UnreadCellReport unreadCells;
};

// A row class's cache and look-up, shared by every table. Self is the row class; Key its key type.
template <class Self, class Key = std::int32_t>
class RefTable : public RefBase {
public:
  using KeyType = Key;
  static inline RefCache<Key, Self> cacheMap;

  // The row stored under key; null, with the error "error <class> key:<key>", when there is none.
  static const Self* GetRef(Key key)
    requires std::is_same_v<Key, std::int32_t>
  {
    if (const Self* row = cacheMap.find(key)) return row;
    eng::log::error("error " + eng::fullTypeName<Self>() + " key:" + std::to_string(key));
    return nullptr;
  }
};

// ---- template bodies ------------------------------------------------------------------------------

template <class T>
std::string RefBase::TypeNameOf() {
  if constexpr (std::is_same_v<T, std::string>) return "string";
  else if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_same_v<T, float>) return "float";
  else if constexpr (std::is_same_v<T, std::int64_t>) return "long";
  else if constexpr (std::is_same_v<T, std::int32_t>) return "int";
  else return std::string(EnumInfo<T>::name);
}

template <class F>
void RefBase::ForEachPiece(std::string_view text, char separator, F&& visit) {
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    visit(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

template <class T>
std::optional<T> RefBase::ParseValue(std::string_view _value) {
  static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, bool> || std::is_same_v<T, float> ||
                    std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::int32_t> || TableEnum<T>,
                "ParseValue reads text, bool, float, int, long long and table enumerations");
  if (_value.empty()) return T{};
  const std::string_view text = cell::Trim(_value);
  std::optional<T> value;
  if constexpr (std::is_same_v<T, std::string>) value = std::string(text);
  else if constexpr (std::is_same_v<T, bool>) value = cell::ParseBool(text);
  else if constexpr (std::is_same_v<T, float>) value = cell::ParseFloat(text);
  else if constexpr (std::is_same_v<T, std::int64_t>) value = cell::ParseInt64(text);
  else if constexpr (std::is_same_v<T, std::int32_t>) value = cell::ParseInt(text);
  else value = ParseEnum<T>(text);
  if (!value)
    eng::log::error("ParseValue type:" + TypeNameOf<T>() + ", value:" + std::string(_value) +
                    ", failed: not a " + TypeNameOf<T>());
  return value;
}

template <class T>
std::vector<T> RefBase::GetList(std::string_view orgi, char separator) {
  std::vector<T> values;
  if (orgi.empty()) {
    eng::log::error("原字符串" + std::string(orgi) + "：为空");
    return values;
  }
  ForEachPiece(orgi, separator, [&](std::string_view piece) {
    if (std::optional<T> value = ParseValue<T>(piece)) values.push_back(std::move(*value));
    else eng::log::error("字符串转换失败,原字符串为" + std::string(orgi));
  });
  return values;
}

template <class T>
std::vector<T> RefBase::GetList(std::string_view key) const {
  std::vector<T> values;
  const std::string* text = Cell(key);
  if (!text || text->empty()) return values;
  ForEachPiece(*text, ';', [&](std::string_view piece) {
    if (std::optional<T> value = ParseValue<T>(piece)) values.push_back(std::move(*value));
    else LogCellError(key, piece);
  });
  return values;
}

template <TableEnum E>
E RefBase::GetEnum(std::string_view key) const {
  const std::string* text = Cell(key);
  if (text && text->empty()) return E{};
  const std::string_view word = text ? std::string_view(*text) : std::string_view();
  if (const std::optional<E> value = ParseEnum<E>(word)) return *value;
  throw RowFailure(std::string(EnumInfo<E>::name) + " has no member \"" + std::string(word) + "\"");
}
