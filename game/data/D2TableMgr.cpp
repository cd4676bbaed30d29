/*
 * Turns a table's text into a ParsedTable in one pass over its lines. LoadTable only unwraps the
 * resource, and LoadTableByText does the work. The field line must come before the first content
 * line, because each row is sized and cut to the field names found there. The views used along the
 * way point into the caller's text, while names and cells in the result are copies.
 */
#include "game/data/D2TableMgr.h"

#include "game/data/CellParse.h"

#include <unordered_set>
#include <vector>

namespace {

// Splits at every occurrence of separator, keeping empty pieces.
void SplitKeepEmpty(std::string_view text, char separator, std::vector<std::string_view>& pieces) {
  pieces.clear();
  // "a\t\tb" gives "a", "" and "b", and an empty text gives one empty piece, so pieces[0] exists
  // after any call.
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

} // namespace

ParsedTable D2TableMgr::LoadTable(const TextAsset* tableText, int fieldLine, int contentLine) {
  if (!tableText) return {};
  return LoadTableByText(tableText->name, tableText->text, fieldLine, contentLine);
}

ParsedTable D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                        int contentLine) {
  ParsedTable table;
  table.name = std::string(tableName);
  bool haveFields = false;
  std::unordered_set<std::string_view> rowNames;
  std::vector<std::string_view> pieces;
  int number = 0;
  for (std::size_t start = 0; start < tableText.size();) {
    std::size_t end = tableText.find('\n', start);
    if (end == std::string_view::npos) end = tableText.size();
    std::string_view text = tableText.substr(start, end - start);
    start = end + 1;
    if (text.empty()) continue;  // dropped before numbering
    ++number;
    // A CR LF line end is a line end, not part of the last cell or of the row name.
    if (text.back() == '\r') text.remove_suffix(1);
    if (cell::Trim(text).empty()) continue;

    if (number == fieldLine) {
      SplitKeepEmpty(text, '\t', pieces);
      for (std::size_t k = 0; k < pieces.size(); ++k) {
        table.fields.emplace_back(cell::Trim(pieces[k]));
        // A repeated field name keeps both entries in fields, but columnOf ends up with the later
        // column.
        table.columnOf[table.fields.back()] = k;
      }
      haveFields = true;
      continue;
    }
    if (number < contentLine) continue;
    if (!haveFields) {
      eng::log::error("ParseTable fieldCnt null(fieldLine: " + std::to_string(fieldLine) + "), name: " + table.name);
      break;
    }

    SplitKeepEmpty(text, '\t', pieces);
    if (pieces.size() == 1 && table.fields.size() > 1) {
      eng::log::error("这是一个空行,表:" + table.name + " , 行:" + std::to_string(number));
      continue;
    }
    // The row name is the first cell untrimmed, so "5" and "5 " count as two names here. On an
    // exact repeat the first row stays.
    if (!rowNames.insert(pieces[0]).second) {
      eng::log::error("An item with the same key has already been added. Key: " + std::string(pieces[0]) + " " +
                      table.name + " : 键:" + table.name + " , 行:" + std::string(text));
      continue;
    }
    ParsedTable::Row row;
    row.name = std::string(pieces[0]);
    // The count is taken before cells are cut or filled up: with 3 fields, "7\tx" gives written 2
    // and cells "7", "x" and "".
    row.written = pieces.size();
    row.cells.resize(table.fields.size());
    for (std::size_t k = 0; k < table.fields.size() && k < pieces.size(); ++k)
      row.cells[k] = std::string(cell::Trim(pieces[k]));
    table.rows.push_back(std::move(row));
  }
  return table;
}
