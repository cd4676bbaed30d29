// Turns a table's text into rows of field name → cell text, and fills a row class's cache from them.
// Format: lines split at line feeds, empty pieces dropped before numbering; blank lines keep their number and
// are skipped; the field line and the first content line are given by number; cells split at tabs, trimmed.
#pragma once

#include "game/core/LocalAssetMgr.h"
#include "game/data/ParsedTable.h"
#include "game/data/RefBase.h"
#include "game/data/RefCache.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>

class D2TableMgr {
public:
  // An empty table when there is no resource.
  static ParsedTable LoadTable(const TextAsset* tableText, int fieldLine, int contentLine);
  static ParsedTable LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                     int contentLine);

  // Makes one row object per parsed row (row counter from 3); a row that fails is logged and left out.
  // Always true.
  template <class TKey, class TValue>
  static bool LoadByTable(RefCache<TKey, TValue>& _table, const ParsedTable& tableInfo);

  // One row object from one row, stored under its key (a later row with the same key replaces it).
  // Throws RowFailure when the row cannot be made.
  template <class TKey, class TValue>
  static void LoadGenericLineBySelf(RefCache<TKey, TValue>& _table, const TableRow& _value, int _line);

  // The table a row class reads: its name without "Ref", in lower case (RefCEOSkill → ceoskill).
  template <class TValue>
  static std::string TableName();
};

template <class TValue>
std::string D2TableMgr::TableName() {
  std::string name(eng::shortTypeName<TValue>().substr(3));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

template <class TKey, class TValue>
void D2TableMgr::LoadGenericLineBySelf(RefCache<TKey, TValue>& _table, const TableRow& _value, int _line) {
  TValue item;
  const std::string* keyText = _value.Find(item.GetFirstKeyName());
  TKey key{};
  if constexpr (std::is_same_v<TKey, std::string>) {
    if (keyText) key = *keyText;
  } else if constexpr (std::is_same_v<TKey, std::int32_t>) {
    if (keyText) key = cell::ParseInt(*keyText).value_or(0);
  } else if constexpr (TableEnum<TKey>) {
    if (keyText) key = ParseEnum<TKey>(*keyText).value_or(TKey{});
  }
  try {
    item.LoadByLine(_value, _line);
  } catch (...) {
    RefBase::ClearData();
    throw;
  }
  RefBase::ClearData();
  _table.put(std::move(key), std::move(item));
}

template <class TKey, class TValue>
bool D2TableMgr::LoadByTable(RefCache<TKey, TValue>& _table, const ParsedTable& tableInfo) {
  const std::string tableName = TableName<TValue>();
  int counter = 3;
  for (const ParsedTable::Row& row : tableInfo.rows) {
    try {
      LoadGenericLineBySelf(_table, TableRow(tableInfo, row), counter);
    } catch (const RowFailure& failure) {
      eng::log::error(failure.what());
      eng::log::error(tableName + "表第" + std::to_string(counter) + "行解析错误 字段填写错误或是枚举不存在或是存在空行");
    }
    ++counter;
  }
  eng::log::info("LoadTable:<" + tableName + "> end !!! cnt:" + std::to_string(_table.size()));
  return true;
}
