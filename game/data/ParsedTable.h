// A data table as text cells: its columns in order and its rows in file order.
// TableRow is one row read through the table's column names.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct ParsedTable {
  struct Row {
    std::string name;                // the first piece of the line, exactly as written
    std::vector<std::string> cells;  // one per column, trimmed; empty for cells the line did not have
    std::size_t written = 0;         // the cells the line had, more or fewer than the columns
  };

  std::string name;
  std::vector<std::string> fields;
  std::map<std::string, std::size_t, std::less<>> columnOf;  // field name → its last column
  std::vector<Row> rows;
};

class TableRow {
public:
  TableRow(const ParsedTable& table, const ParsedTable::Row& row) : table_(&table), row_(&row) {}

  const std::string& Name() const { return row_->name; }
  // The cell under a field name; null when the table has no such column.
  const std::string* Find(std::string_view field) const {
    const auto it = table_->columnOf.find(field);
    return it == table_->columnOf.end() ? nullptr : &row_->cells[it->second];
  }

private:
  const ParsedTable* table_;
  const ParsedTable::Row* row_;
};
