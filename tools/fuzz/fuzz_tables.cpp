// libFuzzer target for the table reader: the first byte picks a row class, the second the field and content
// line numbers, the rest is the table text. The text is parsed, loaded into the class's cache and every text
// cell is run through the composite formatter and the list splitter, as the game would read them.
#include "engine/text/Format.h"
#include "game/data/D2TableMgr.h"
#include "game/data/RefDataMgr.h"

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

template <class Row>
void LoadAs(std::string_view text, int fieldLine, int contentLine) {
  const ParsedTable parsed = D2TableMgr::LoadTableByText(D2TableMgr::TableName<Row>(), text, fieldLine, contentLine);
  D2TableMgr::LoadByTable(Row::cacheMap, parsed);
  const std::vector<eng::text::Arg> args = {"1", 2};
  for (const ParsedTable::Row& row : parsed.rows)
    for (const std::string& cell : row.cells) {
      eng::text::tryFormat(cell, args);
      RefBase::GetList<int>(cell, ',');
      RefLanguage::GetValueParam(cell, args);
    }
  Row::cacheMap.clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (eng::log::setStderrEnabled(false), true);
  (void)quiet;
  if (size < 2) return 0;
  const int table = data[0] % 19;
  const int fieldLine = 1 + (data[1] & 3);
  const int contentLine = fieldLine + 1 + ((data[1] >> 2) & 1);
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  int index = 0;
  AllTables::ForEach([&]<class Row>() {
    if (index++ == table) LoadAs<Row>(text, fieldLine, contentLine);
  });
  RefLanguage::Reset();
  return 0;
}
