/*
 * Loads the data tables and tests their contents against the rules the game relies on, gathering
 * each breach as a DataProblem instead of stopping at the first. RunDataCheck clears the tables,
 * loads them through one Checker and then runs the rule functions, which read the filled cacheMaps
 * and so must come after loading. The Checker carries the shared state: the problem list, the
 * parsed tables and the asset folders already mentioned as absent. Facts about factories are
 * gathered once from the floor table and handed to the rules that need them. Finally the problems
 * are logged and returned.
 */
#include "game/data/DataCheck.h"

#include "game/data/RefDataMgr.h"

#include "game/core/UiSprites.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Several messages below spell out 100, 102, 10 and level 5 as plain text, so a change to these
// constants has to be carried over to them.
constexpr int kCurrentWorld = 100;
constexpr int kLastListedWorld = 102;
constexpr int kFloorsPerFactory = 10;
constexpr int kProductLevels = 25;
constexpr int kCeoTopLevel = 5;
constexpr std::string_view kTemplateExtension = ".json";
constexpr std::string_view kSpriteExtension = ".png";

// One instance has to last for the whole run, because the notices given once and the growing
// problem list are kept in it.
class Checker {
public:
  std::vector<DataProblem> problems;

  // row is the key as text, or empty when the problem concerns the table as a whole.
  // DataProblemLine then leaves the row part out.
  void Add(std::string_view table, std::string row, std::string rule) {
    problems.push_back({std::string(table), std::move(row), std::move(rule)});
  }

  // ---- loading -----------------------------------------------------------------------------------

  // Loads one table as start-up does; the text-stage and row-stage errors become problems, and the layout
  // is checked against the columns the row class reads.
  template <class Row>
  void LoadTable(bool required) {
    const std::string name = D2TableMgr::TableName<Row>();
    // The captured lines are turned into problems in two batches: first those from splitting the
    // text, then those from making the row objects.
    eng::log::Capture log;
    bool present = false;
    ParsedTable parsed;
    LocalAssetMgr::Instance().Load_RefData(name, [&](const TextAsset* asset) {
      present = asset != nullptr;
      parsed = D2TableMgr::LoadTable(asset, 2, 3);
    });
    if (!present) {
      if (required) Add(name, "", "table file refdata/" + name + " is missing");
      return;
    }
    CollectErrors(name, log);
    std::set<std::string> missingColumns;
    for (std::string_view column : Row::kColumns)
      if (!parsed.columnOf.count(column)) {
        missingColumns.insert(std::string(column));
        Add(name, "", "column " + std::string(column) + " is missing from the field line");
      }
    // The parser takes the first cell of a line as the row's name and as its test for repeats,
    // whatever the column is called. With another column in front, rows with different keys could
    // be dropped as duplicates.
    if (!parsed.fields.empty() && parsed.fields.front() != Row::kColumns.front())
      Add(name, "", "the key column " + std::string(Row::kColumns.front()) + " must come first");
    CheckLayout(name, parsed);
    // Keys are compared in the parsed text, because in cacheMap a later row has already replaced
    // the earlier one and the repeat can no longer be seen.
    CheckKeys<Row>(name, parsed);

    // Without this the errors of the text stage would be collected a second time below.
    log.clear();
    // While this hook is set, each cell reported as unread becomes a problem that names its row,
    // its column and the text expected there.
    RefBase::ReportUnreadCells([&](std::string_view row, std::string_view column, std::string_view text,
                                   std::string_view expected) {
      Add(name, std::string(row),
          std::string(column) + " \"" + std::string(text) + "\" is not " + std::string(expected) + ": it reads 0");
    });
    // This fills the cacheMap that the rule functions read later. A row that fails is logged and
    // left out, so those functions see just the rows that could be made.
    D2TableMgr::LoadByTable(Row::cacheMap, parsed);
    // The hook refers to name, a local of this call, so it has to be removed before the call
    // returns.
    RefBase::ReportUnreadCells(nullptr);
    // A missing column would give one error for each row, which repeats the problem already added
    // above. When no column is missing, the fragment is empty and nothing is skipped.
    CollectErrors(name, log, missingColumns.empty() ? "" : "列数据填写错误: ");
    tables_[name] = std::move(parsed);
  }

  const ParsedTable& Parsed(const std::string& name) const {
    // An unknown name gives a shared empty table, so a caller can loop over the result without
    // testing it first.
    static const ParsedTable none;
    const auto it = tables_.find(name);
    return it == tables_.end() ? none : it->second;
  }

  // ---- text and asset helpers -------------------------------------------------------------------

  // A text shown through composite formatting: braces balanced, only arguments below argumentCount.
  void CheckFormat(std::string_view table, const std::string& row, std::string_view column, const std::string& text,
                   std::size_t argumentCount) {
    // The zeros are placeholders, since what matters is how many arguments there are. With
    // argumentCount 1, "{0}" passes and "{1}" fails, and with 0 any numbered argument is a
    // problem.
    const std::vector<eng::text::Arg> args(argumentCount, eng::text::Arg(0));
    std::string failure;
    if (!eng::text::tryFormat(text, args, &failure))
      Add(table, row, std::string(column) + " \"" + text + "\" is not a valid format with " +
                          std::to_string(argumentCount) + " argument(s): " + failure);
  }

  // Assets of a folder that is not shipped yet cannot be checked; that is said once, not as a problem.
  bool FolderShipped(std::string_view folder) {
    // With an error code the test does not throw, and a folder that cannot be examined counts as
    // not shipped.
    std::error_code ec;
    if (std::filesystem::is_directory(eng::assets::root() / folder, ec)) return true;
    // insert both asks and records whether the folder was mentioned before, so later calls for the
    // same folder stay silent.
    if (unshippedFolders_.insert(std::string(folder)).second)
      eng::log::info("check-data: no " + std::string(folder) + " assets yet, their links are not checked");
    return false;
  }

  // A file named name under folder, with the given extension or, when it is empty, any extension.
  static bool AssetExists(std::string_view folder, std::string_view name, std::string_view extension) {
    const std::string location = std::string(folder) + "/" + std::string(name);
    // The name is tested before the disk is touched, so a name that would lead out of the asset
    // folder is answered as not existing.
    if (!eng::assets::isSafeName(location)) return false;
    if (!extension.empty()) return eng::assets::resolve(location, extension).has_value();
    std::error_code ec;
    // Without a given extension the folder itself is searched, not its subfolders: "Skybox_1"
    // matches a file "Skybox_1.mat", whose stem is the same. The extension found is then used to
    // resolve the name, and the first match decides the answer.
    for (const auto& entry : std::filesystem::directory_iterator(eng::assets::root() / folder, ec))
      if (entry.is_regular_file(ec) && entry.path().stem() == std::filesystem::path(std::string(name)))
        return eng::assets::resolve(location, entry.path().extension().string()).has_value();
    return false;
  }

  // A name a table gives an asset stays inside the asset folder, whether that folder ships yet or not.
  bool StaysInside(std::string_view table, const std::string& row, const std::string& what, std::string_view folder,
                   const std::string& name) {
    const std::string location = std::string(folder) + "/" + name;
    // An empty name passes, since it cannot lead anywhere outside. CheckSprite and CheckTemplate
    // go on to their existence test with it.
    if (name.empty() || eng::assets::isSafeName(location)) return true;
    Add(table, row, what + " " + location + ", which would leave the asset folder");
    return false;
  }

  void CheckSprite(std::string_view table, const std::string& row, std::string_view column, const std::string& name) {
    // This test comes before the one for a shipped folder, so a bad name is reported even while
    // there are no assets to look at. It also ends the check, which keeps one name from giving two
    // problems.
    if (!StaysInside(table, row, std::string(column) + " names sprite", "Atlas/UI", name)) return;
    if (!FolderShipped("Atlas/UI")) return;
    if (!AssetExists("Atlas/UI", name, kSpriteExtension))
      Add(table, row, std::string(column) + " names sprite Atlas/UI/" + name + ", which does not exist");
  }

  // A window template, or null when it is not shipped yet (said once) or has no object at path.
  const eng::GameObject* WindowPart(std::string_view table, std::string_view window, std::string_view path,
                                    std::shared_ptr<const eng::Template>& holder) {
    // The returned pointer leads into the template that holder owns, so the caller must keep
    // holder alive for as long as it uses the object. Null needs no further report from the
    // caller, because both reasons for it are dealt with here.
    const std::string location = "ui/Win_" + std::string(window);
    if (!eng::assets::resolve(location, kTemplateExtension)) {
      if (unshippedFolders_.insert(location).second)
        eng::log::info("check-data: no " + location + " yet, its links are not checked");
      return nullptr;
    }
    holder = eng::Template::load(location);
    const eng::GameObject* part = holder && holder->root() ? holder->root()->find(path) : nullptr;
    if (!part) Add(table, "", location + " has no " + std::string(path));
    return part;
  }

  void CheckTemplate(std::string_view table, const std::string& row, std::string_view folder,
                     const std::string& name) {
    if (!StaysInside(table, row, "template", folder, name)) return;
    if (!FolderShipped(folder)) return;
    if (!AssetExists(folder, name, kTemplateExtension))
      Add(table, row, "template " + std::string(folder) + "/" + name + " does not exist");
  }

private:
  // A field line with an empty or repeated name loses a column, and a line with more or fewer cells than the
  // field line puts its values under the wrong columns.
  void CheckLayout(const std::string& name, const ParsedTable& parsed) {
    std::set<std::string_view> seen;
    for (const std::string& field : parsed.fields) {
      if (field.empty()) Add(name, "", "the field line has an empty column name");
      else if (!seen.insert(field).second) Add(name, "", "the field line names column " + field + " twice");
    }
    // written still counts the cells found in the text, whereas row.cells has been brought to the
    // number of fields and would hide the difference.
    for (const ParsedTable::Row& row : parsed.rows)
      if (row.written != parsed.fields.size())
        Add(name, row.name, "the line has " + std::to_string(row.written) + " cells, the field line " +
                                std::to_string(parsed.fields.size()));
  }

  template <class Row>
  void CheckKeys(const std::string& name, const ParsedTable& parsed) {
    const auto column = parsed.columnOf.find(Row::kColumns.front());
    // A missing key column has already been reported by LoadTable, and without it there is nothing
    // to compare.
    if (column == parsed.columnOf.end()) return;
    std::set<std::string> seen;
    for (const ParsedTable::Row& row : parsed.rows) {
      // The index is within range, because the parser gives each row as many cells as there are
      // fields.
      std::string key = row.cells[column->second];
      // Whole-number keys are compared by value, as the cache does, so two spellings of the same
      // number count as one key.
      if constexpr (std::is_same_v<typename Row::KeyType, std::int32_t>) {
        if (!cell::ParseInt(key)) {
          Add(name, key, "key \"" + key + "\" is not a whole number: the row would be stored under 0");
          // An unreadable key is stored under 0, so it has to collide here with a real 0 and with
          // other unreadable keys.
          key = "0";
        } else {
          key = std::to_string(*cell::ParseInt(key));
        }
      }
      // With the key column in front, rows whose first cells match exactly were dropped by the
      // parser. What turns up here are keys that differ just in their writing, such as "5" and "5
      // ".
      if (!seen.insert(key).second) Add(name, key, "key " + key + " repeats: the later row replaces the earlier");
    }
  }

  // Error lines logged while loading become problems; skipFragment drops the per-row lines of a column
  // already reported missing.
  void CollectErrors(const std::string& name, const eng::log::Capture& log, std::string_view skipFragment = "") {
    for (const eng::log::Line& line : log.lines()) {
      if (line.level != eng::log::Level::Error) continue;
      // The fragment has to stand at the very end of the line, so an error with more text after it
      // still becomes a problem.
      if (!skipFragment.empty() && line.text.ends_with(skipFragment)) continue;
      Add(name, "", line.text);
    }
  }

  std::map<std::string, ParsedTable> tables_;
  // Folder names and window locations that have already had their "not shipped yet" notice.
  std::set<std::string> unshippedFolders_;
};

std::string Key(int key) { return std::to_string(key); }

// The argument numbers a format text shows (of the first ten), or none when it is not a valid format: each
// argument is a marker text, and the markers found in the result are the arguments shown.
std::optional<std::set<int>> ShownArguments(std::string_view text) {
  constexpr int kArguments = 10;
  // The control characters around the number keep digits in the text itself from counting: "5 of
  // {1}" shows argument 1 and not 5.
  const auto marker = [](int i) { return "\x1f" + std::to_string(i) + "\x1f"; };
  std::vector<eng::text::Arg> args;
  for (int i = 0; i < kArguments; ++i) args.emplace_back(marker(i));
  const std::optional<std::string> shown = eng::text::tryFormat(text, args);
  // No value means an invalid format, while an empty set means a valid text that shows no
  // arguments. CheckLanguage treats the two differently.
  if (!shown) return std::nullopt;
  std::set<int> used;
  for (int i = 0; i < kArguments; ++i)
    if (shown->find(marker(i)) != std::string::npos) used.insert(i);
  return used;
}

std::string ArgumentList(const std::set<int>& arguments) {
  if (arguments.empty()) return "none";
  std::string list;
  // The set is ordered, so {2, 0} is written as "{0}, {2}".
  for (const int i : arguments) list += (list.empty() ? "{" : ", {") + Key(i) + "}";
  return list;
}

// ---- the rules --------------------------------------------------------------------------------------

struct FactoryFacts {
  std::vector<int> ids;  // in order of first appearance
  // The pointers lead into RefFloor::cacheMap, so that table must not be reloaded or cleared while
  // these facts are in use.
  std::map<int, std::vector<const RefFloor*>> floors;  // factory id → its floors, in table order
  std::set<int> productIds;
};

FactoryFacts GatherFactories() {
  FactoryFacts facts;
  for (const auto& entry : RefFloor::cacheMap) {
    const RefFloor& floor = entry.value;
    // The test has to come before the next line, which creates the factory's entry and would make
    // each id look known.
    if (!facts.floors.count(floor.Factory)) facts.ids.push_back(floor.Factory);
    facts.floors[floor.Factory].push_back(&floor);
    facts.productIds.insert(floor.ProductID);
  }
  return facts;
}

void CheckFloors(Checker& c, const FactoryFacts& facts) {
  constexpr std::string_view t = "floor";
  if (RefFloor::cacheMap.empty()) c.Add(t, "", "the table has no floors");
  if (!RefFloor::cacheMap.contains(1)) c.Add(t, "", "floor 1 (the first floor of factory 1) is missing");
  for (std::size_t i = 0; i < facts.ids.size(); ++i) {
    const int id = facts.ids[i];
    // Ids are compared with their place in the list. If the factories appear as 1, 3, 2, both 3 at
    // place 2 and 2 at place 3 are reported.
    if (id != static_cast<int>(i) + 1)
      c.Add(t, "", "factory ids must run 1, 2, 3 … in order of first appearance; found " + Key(id) + " at place " +
                       Key(static_cast<int>(i) + 1));
    // at cannot fail here, because GatherFactories adds an id to ids and to floors together.
    const std::vector<const RefFloor*>& floors = facts.floors.at(id);
    if (floors.size() != kFloorsPerFactory)
      c.Add(t, "", "factory " + Key(id) + " has " + Key(static_cast<int>(floors.size())) + " floors, not 10");
    for (std::size_t k = 0; k < floors.size(); ++k) {
      // For the third floor of factory 2, k is 2 and the id must be 10 × (2 − 1) + 2 + 1 = 13.
      const int expected = kFloorsPerFactory * (id - 1) + static_cast<int>(k) + 1;
      if (floors[k]->FloorID != expected)
        c.Add(t, Key(floors[k]->FloorID),
              "floor " + Key(static_cast<int>(k) + 1) + " of factory " + Key(id) + " must have FloorID " +
                  Key(expected) + " (10 × (Factory − 1) + position, ascending)");
    }
  }
  // These rules concern one row at a time, so they run over the table itself and do not depend on
  // how the floors are grouped.
  for (const auto& entry : RefFloor::cacheMap) {
    const RefFloor& f = entry.value;
    const std::string row = Key(f.FloorID);
    if (f.FactoryType != FactoryType::IceCreamMachine) c.Add(t, row, "FactoryType must be IceCreamMachine");
    if (f.ProductType != ProductType::IceCream) c.Add(t, row, "ProductType must be IceCream");
    if (f.UnlockTime < 0) c.Add(t, row, "UnlockTime must not be negative");
    if (f.GrindRate < 1) c.Add(t, row, "GrindRate must be at least 1 (0 makes the floor's upgrades free)");
  }
}

void CheckProducts(Checker& c) {
  // Levels 1 to 25 must all exist. Rows beyond 25 are neither required nor examined.
  for (int level = 1; level <= kProductLevels; ++level) {
    const RefProduct* p = RefProduct::cacheMap.find(level);
    // The speed test is written as "not above 0" so that a value that is not a number fails as
    // well.
    if (!p) c.Add("product", Key(level), "level " + Key(level) + " is missing (its speed would be 0.55)");
    else if (!(p->Speed > 0)) c.Add("product", Key(level), "Speed must be above 0");
  }
}

void CheckUnits(Checker& c, std::size_t factoryCount) {
  int expected = 0;
  std::map<std::string, int> rowOfSuffix;
  for (const auto& entry : RefUnits::cacheMap) {
    if (entry.key != expected) c.Add("units", Key(entry.key), "UnitsID must run 0, 1, 2 … without gaps");
    // emplace keeps the first row that used a suffix, so the message can look up and name that
    // earlier row.
    if (entry.value.Part.empty()) c.Add("units", Key(entry.key), "Part (the suffix) is empty");
    else if (!rowOfSuffix.emplace(entry.value.Part, entry.key).second)
      c.Add("units", Key(entry.key), "Part " + entry.value.Part + " is also the suffix of row " +
                                         Key(rowOfSuffix[entry.value.Part]) + ": two sizes of amount would read alike");
    // Counting goes on from the key just read, so one gap gives one problem: the keys 0, 1, 3, 4
    // are reported at 3 alone.
    expected = entry.key + 1;
  }
  // The largest amounts are about 10^(10F + 7); thousands steps need floor(E / 3) + 1 rows, plus the row
  // with the largest key, which is never shown.
  const int exponent = 10 * static_cast<int>(factoryCount) + 7;
  // Integer division does the rounding down. With 3 factories the exponent is 37, 37 / 3 gives 12,
  // and 12 + 2 makes 14 rows.
  const std::size_t needed = static_cast<std::size_t>(exponent / 3 + 2);
  if (RefUnits::cacheMap.size() < needed)
    c.Add("units", "", Key(static_cast<int>(RefUnits::cacheMap.size())) + " rows are too few for " +
                           Key(static_cast<int>(factoryCount)) + " factories: " + Key(static_cast<int>(needed)) +
                           " needed (amounts near 10^" + Key(exponent) + ", plus the spare row)");
}

void CheckWorlds(Checker& c, const FactoryFacts& facts) {
  constexpr std::string_view t = "world";
  const RefWorld* first = RefWorld::cacheMap.find(kCurrentWorld);
  if (!first) {
    c.Add(t, "", "world 100 (the first world) is missing");
  } else {
    if (first->StartFactory != 1) c.Add(t, "100", "StartFactory of world 100 must be 1");
    // This takes the highest id, not the last one in the table, because a wrong order is reported
    // separately by CheckFloors. Without floors it is 0.
    const int last = facts.ids.empty() ? 0 : *std::max_element(facts.ids.begin(), facts.ids.end());
    if (first->EndFactory != last)
      c.Add(t, "100", "EndFactory of world 100 must be the last factory id, " + Key(last));
    // Each factory that has floors must belong to world 100, so the later worlds list ranges for
    // which the floor table has no rows.
    for (const int id : facts.ids)
      if (id < first->StartFactory || id > first->EndFactory)
        c.Add(t, "100", "factory " + Key(id) + " lies outside world 100's StartFactory…EndFactory");
  }
  const RefWorld* previous = nullptr;
  for (const auto& entry : RefWorld::cacheMap) {
    const RefWorld& w = entry.value;
    if (w.StartFactory > w.EndFactory) c.Add(t, Key(w.Index), "StartFactory is above EndFactory");
    // Worlds are compared with their predecessor in table order. After a world with factories 1 to
    // 5, one that starts at 5 fails and one that starts at 6 passes. A gap between the ranges is
    // allowed.
    if (previous) {
      if (w.Index != previous->Index + 1) c.Add(t, Key(w.Index), "Index must be the previous world's + 1");
      if (w.StartFactory <= previous->EndFactory)
        c.Add(t, Key(w.Index), "factory ranges must ascend: StartFactory must be above the previous EndFactory");
    } else if (w.Index != kCurrentWorld) {
      c.Add(t, Key(w.Index), "the first row must be world 100");
    }
    previous = &w;
  }
}

void CheckMaps(Checker& c, const FactoryFacts& facts) {
  constexpr std::string_view t = "map";
  for (const int id : facts.ids)
    if (!RefMap::cacheMap.contains(id)) c.Add(t, Key(id), "factory " + Key(id) + " has no map row");
  // This is asked once before the loop, and the answer decides for all factories whether their
  // skybox materials are looked up.
  const bool skyboxes = c.FolderShipped("Materials");
  for (const int id : facts.ids)
    if (skyboxes && !Checker::AssetExists("Materials", "Skybox_" + Key(id), ""))
      c.Add(t, Key(id), "factory " + Key(id) + " has no material Materials/Skybox_" + Key(id));
  for (const auto& entry : RefMap::cacheMap) {
    const RefMap& m = entry.value;
    if (m.FactoryType != FactoryType::IceCreamMachine) c.Add(t, Key(m.Index), "FactoryType must be IceCreamMachine");
    // An empty name gets its own message and skips the template test, so the row is not reported
    // twice for the same cause.
    if (m.MapName.empty()) c.Add(t, Key(m.Index), "MapName is empty");
    else c.CheckTemplate(t, Key(m.Index), "Prefab/Factory", m.MapName);
  }
}

void CheckCeos(Checker& c) {
  constexpr std::string_view t = "ceo";
  // Adds up, for each skill type, what all CEOs together give at the top level. A skill named by
  // two CEOs counts twice.
  std::map<CEOSkillType, float> topLevelSums;
  for (const auto& entry : RefCEO::cacheMap) {
    const RefCEO& ceo = entry.value;
    const std::string row = Key(ceo.Index);
    c.CheckFormat(t, row, "Name", ceo.Name, 0);
    c.CheckFormat(t, row, "Desc", ceo.Desc, 0);
    c.CheckSprite(t, row, "Icon", ceo.Icon);
    // The first paid hire takes the first row whatever its weight, but a hire made without paying, or any
    // hire once the first CEO is left unhired, draws by weight: so every row needs one.
    if (ceo.Probability < 1)
      c.Add(t, row, "Probability must be at least 1: a CEO left with weight 0 can never be drawn");
    if (ceo.Cost < 0) c.Add(t, row, "Cost must not be negative");
    if (ceo.Skills.empty()) {
      c.Add(t, row, "Skills is empty");
      continue;
    }
    std::size_t start = 0;
    // Splits Skills at its commas, and a text without a comma is one piece. "3,,5" gives 3, an
    // empty piece and 5, and a trailing comma leaves an empty piece at the end.
    for (;;) {
      const std::size_t end = ceo.Skills.find(',', start);
      const std::string piece = ceo.Skills.substr(start, end == std::string::npos ? end : end - start);
      const std::optional<int> id = cell::ParseInt(piece);
      if (!id) c.Add(t, row, "Skills piece \"" + piece + "\" is not a whole number");
      else if (const RefCEOSkill* skill = RefCEOSkill::cacheMap.find(*id))
        topLevelSums[skill->CEOSkillType] += skill->Add * kCeoTopLevel;
      else c.Add(t, row, "Skills names ceoskill " + piece + ", which does not exist");
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  // The sums are complete only after the loop over all CEOs. A single skill with Add −0.25 gives
  // −0.25 × 5 = −1.25, so 1 + sum is −0.25 and the type is reported. AwayTime is exempt from this
  // rule.
  for (const auto& [type, sum] : topLevelSums)
    if (type != CEOSkillType::AwayTime && !(1.0f + sum > 0.0f))
      c.Add("ceoskill", "", EnumName(type) + ": 1 + the sum over every CEO at level 5 must stay above 0");
}

// This description is shown with one argument, so "{0}" is allowed here, unlike in the CEO's own
// Name and Desc.
void CheckCeoSkills(Checker& c) {
  for (const auto& entry : RefCEOSkill::cacheMap)
    c.CheckFormat("ceoskill", Key(entry.key), "Desc", entry.value.Desc, 1);
}

void CheckBoosts(Checker& c) {
  constexpr std::string_view t = "boost";
  std::map<BoostType, int> firstOfType;
  std::map<float, int> rowOfMultiple;
  for (const auto& entry : RefBoost::cacheMap) {
    const RefBoost& b = entry.value;
    const std::string row = Key(b.Index);
    if (!(b.Multiple > 1)) c.Add(t, row, "Multiple must be above 1: the item multiplies the income by it");
    if (b.Time <= 0) c.Add(t, row, "Time must be above 0 seconds");
    // The first row of a type stays in the map, so a third row of that type is reported just like
    // the second.
    if (!firstOfType.emplace(b.BoostType, b.Index).second)
      c.Add(t, row, "a second " + EnumName(b.BoostType) + " row: only the first of a type sets its timer factor");
    // The failed emplace leaves the earlier row's index in place, and the message reads it from
    // there. Factors are compared for exact equality.
    if (!rowOfMultiple.emplace(b.Multiple, b.Index).second)
      c.Add(t, row, "Multiple is also that of boost " + Key(rowOfMultiple[b.Multiple]) +
                        ": offline time is split by factor, so factors must differ");
  }
}

void CheckShop(Checker& c) {
  constexpr std::string_view t = "shop";
  for (const auto& entry : RefShop::cacheMap) {
    const RefShop& s = entry.value;
    const std::string row = Key(s.ItemId);
    c.CheckFormat(t, row, "Desc", s.Desc, 0);
    // The price is examined just for Diamond rows, since for another unlock type that type is
    // already the problem.
    if (s.UnLockType != UnLockType::Diamond)
      c.Add(t, row, "UnLockType " + EnumName(s.UnLockType) + " cannot be bought: use Diamond");
    else if (s.Param <= 0) c.Add(t, row, "Param (the price in diamonds) must be above 0");
    // What Value means depends on ItemType: seconds for a TimeWarp, the key of a boost row for a
    // Boost. Other item types are not tested here.
    if (s.ItemType == ItemType::TimeWarp && s.Value <= 0) c.Add(t, row, "a time warp's Value (seconds) must be above 0");
    if (s.ItemType == ItemType::Boost && !RefBoost::cacheMap.contains(s.Value))
      c.Add(t, row, "Value names boost " + Key(s.Value) + ", which does not exist");
  }
}

void CheckMissions(Checker& c, const FactoryFacts& facts) {
  constexpr std::string_view t = "mission";
  const RefMission* previous = nullptr;
  for (const auto& entry : RefMission::cacheMap) {
    const RefMission& m = entry.value;
    const std::string row = Key(m.MissionId);
    if (m.MissionId == 0) c.Add(t, row, "MissionId 0 means \"no table mission\"");
    // FactorId and Condition are read differently for each type. Floor 13, for instance, is
    // FactorId 2 with Condition 3 for ReachFloor, but FactorId 0 with Condition 13 for
    // ReachFloorAny.
    switch (m.MissionType) {
      case MissionType::UnlockFactory:
        if (m.FactorId != 0) c.Add(t, row, "FactorId must be 0 for UnlockFactory");
        // The upper limit follows the floor table, so adding a factory there widens the allowed
        // range by itself.
        if (m.Condition < 1 || m.Condition > static_cast<int>(facts.ids.size()))
          c.Add(t, row, "Condition must be a number of factories, 1 to " + Key(static_cast<int>(facts.ids.size())));
        break;
      case MissionType::ReachFloor:
        if (!facts.floors.count(m.FactorId)) c.Add(t, row, "FactorId must be a factory id for ReachFloor");
        if (m.Condition < 1 || m.Condition > kFloorsPerFactory)
          c.Add(t, row, "Condition must be a floor number 1 to 10 for ReachFloor");
        break;
      case MissionType::ReachFloorAny:
        if (m.FactorId != 0) c.Add(t, row, "FactorId must be 0 for ReachFloorAny");
        if (!RefFloor::cacheMap.contains(m.Condition)) c.Add(t, row, "Condition must be an existing FloorID");
        break;
      default:
        c.Add(t, row, "MissionType " + EnumName(m.MissionType) +
                          " reads a counter nothing writes: use UnlockFactory, ReachFloor or ReachFloorAny");
    }
    // A mission tied to a factory shows two arguments and the others show one, so "{1}" in Desc is
    // valid only when FactorId is set.
    c.CheckFormat(t, row, "Desc", m.Desc, m.FactorId != 0 ? 2 : 1);
    if (m.RewardValue <= 0) c.Add(t, row, "RewardValue (diamonds) must be above 0");
    if (previous && previous->MissionType == m.MissionType)
      c.Add(t, row, "same MissionType as the row before: neighbouring rows should differ in type");
    previous = &m;
  }
}

void CheckSpin(Checker& c) {
  constexpr std::string_view t = "spin";
  int total = 0;
  for (const auto& entry : RefSpin::cacheMap) {
    const RefSpin& s = entry.value;
    const std::string row = Key(s.Index);
    // A negative weight is reported and left out of the sum, so it cannot cancel a good one: −5
    // and 5 give a total of 5, not 0.
    if (s.Probability < 0) c.Add(t, row, "Probability must not be negative");
    else total += s.Probability;
    if (s.RewardType != RewardType::Coin && s.RewardType != RewardType::Diamond)
      c.Add(t, row, "RewardType must be Coin or Diamond (Item pays nothing)");
    if (s.Value <= 0) c.Add(t, row, "Value must be above 0");
  }
  if (total < 1) c.Add(t, "", "the Probability total must be at least 1");
  // Holds the template while wheel, which points into it, is in use.
  std::shared_ptr<const eng::Template> window;
  const eng::GameObject* wheel = c.WindowPart(t, "SpinWindow", "Root/BG/spinBg", window);
  // The comparison with the wheel is skipped when the window is not available, which is why it
  // comes after the rules that need just the table.
  if (!wheel) return;
  const int segments = wheel->transform().childCount();
  if (segments != static_cast<int>(RefSpin::cacheMap.size()))
    c.Add(t, "", Key(static_cast<int>(RefSpin::cacheMap.size())) + " rows for " + Key(segments) +
                     " wheel segments: one row per segment");
}

void CheckUpgrades(Checker& c) {
  constexpr std::string_view t = "upgrade";
  std::map<ProfitType, float> totals;  // over the research that can be bought in world 100
  for (const auto& entry : RefUpgrade::cacheMap) {
    const RefUpgrade& u = entry.value;
    const std::string row = Key(u.Index);
    c.CheckFormat(t, row, "Name", u.Name, 0);
    c.CheckFormat(t, row, "Desc", u.Desc, 1);
    c.CheckSprite(t, row, "Icon", u.Icon);
    if (u.Max < 1) c.Add(t, row, "Max must be at least 1");
    if (u.BaseCost < 1) c.Add(t, row, "BaseCost must be at least 1: every level would be free");
    // GrindRate and WorldID are tested for Common rows alone, and an Epic row may hold anything in
    // them.
    if (u.UpgradeType == UpgradeType::Common) {
      if (!(u.GrindRate > 0)) c.Add(t, row, "GrindRate must be above 0: the price would not grow with the level");
      if (u.WorldID == 0) c.Add(t, row, "a Common row with WorldID 0 can never be priced or listed");
      else if (!RefWorld::cacheMap.contains(u.WorldID))
        c.Add(t, row, "WorldID " + Key(u.WorldID) + " is not a world");
      else if (u.WorldID > kLastListedWorld) c.Add(t, row, "WorldID above 102 is never listed");
    }
    // A row counts with its profit at full level: Profit 0.02 and Max 10 add 0.2. Epic rows count
    // whatever their WorldID, Common rows just for world 100.
    if (u.UpgradeType == UpgradeType::Epic || u.WorldID == kCurrentWorld) totals[u.ProfitType] += u.Profit * u.Max;
  }
  // Looking up a type that has no rows creates a total of 0, which passes.
  if (totals[ProfitType::ResearchCost] >= 1.0f)
    c.Add(t, "", "the ResearchCost total at top levels must stay below 1 (research would be free)");
  // At p = 3.6 the interval would be 180 − 50 × 3.6 = 0 seconds, and above that it would be
  // negative.
  if (totals[ProfitType::GoldProduct] >= 3.6f)
    c.Add(t, "", "the GoldProduct total at top levels must stay below 3.6 (the chest interval is 180 − 50p s)");
}

void CheckAchievements(Checker& c, const FactoryFacts& facts) {
  constexpr std::string_view t = "achievement";
  std::map<int, float> worldProfit;
  for (const auto& entry : RefAchievement::cacheMap) {
    const RefAchievement& a = entry.value;
    const std::string row = Key(a.Index);
    c.CheckFormat(t, row, "Desc", a.Desc, 1);
    // The reward text needs a chain of rows: the achievement's world, that world's StartFactory
    // and the map row of that factory. A break at either step is reported.
    const RefWorld* world = RefWorld::cacheMap.find(a.WorldID);
    if (!world) c.Add(t, row, "WorldID " + Key(a.WorldID) + " is not a world");
    else if (!RefMap::cacheMap.contains(world->StartFactory))
      c.Add(t, row, "world " + Key(a.WorldID) + " starts at factory " + Key(world->StartFactory) +
                        ", which has no map row for the reward text");
    // ProductID 0 is accepted without a floor, and any other value must be made by one.
    if (a.ProductID != 0 && !facts.productIds.count(a.ProductID))
      c.Add(t, row, "ProductID " + Key(a.ProductID) + " is made by no floor");
    // The product is cut to a whole number before the test: 3 × 0.25 = 0.75 becomes 0 and fails,
    // while 4 × 0.25 = 1 passes.
    if (static_cast<int>(std::trunc(static_cast<float>(a.Condition) * a.Difficulty)) < 1)
      c.Add(t, row, "Condition × Difficulty must be at least 1");
    // The sum is kept by WorldID even when that world does not exist, so such a row can also lead
    // to a problem about the total.
    worldProfit[a.WorldID] += a.Profit;
  }
  // The floors take a world's total only where it passes their multiplier of 1.
  for (const auto& [world, profit] : worldProfit)
    if (!(profit > 1.0f))
      c.Add(t, "", "world " + Key(world) +
                       "'s Profit total must exceed 1, or collecting its achievements changes nothing");
}

void CheckTips(Checker& c) {
  // Serves two purposes: finding a second row of a type during the loop, and showing after it
  // whether the needed types are there.
  std::set<TipGiftType> giftTypes;
  for (const auto& entry : RefTipGift::cacheMap) {
    const RefTipGift& g = entry.value;
    c.CheckFormat("tipgift", Key(g.Index), "Desc", g.Desc, 0);
    if (g.TipGiftType == TipGiftType::None)
      c.Add("tipgift", Key(g.Index), "a None gift replaces the non-cash half of the gift cycles");
    if (!giftTypes.insert(g.TipGiftType).second)
      c.Add("tipgift", Key(g.Index), "only the first " + EnumName(g.TipGiftType) + " row is ever used");
  }
  if (!giftTypes.count(TipGiftType::Cash)) c.Add("tipgift", "", "a Cash row is needed");
  if (!giftTypes.count(TipGiftType::GoldProduct)) c.Add("tipgift", "", "a GoldProduct row is needed");

  int offered = 0;
  for (const auto& entry : RefTipGuide::cacheMap) {
    const RefTipGuide& g = entry.value;
    const std::string row = Key(g.Index);
    c.CheckFormat("tipguide", row, "Desc", g.Desc, 0);
    c.CheckSprite("tipguide", row, "IconStr", g.IconStr);
    if (!(g.Time > 0)) c.Add("tipguide", row, "Time must be above 0 seconds, or the guide is never offered");
    // Farm guides do not count as offered, so a table with one Farm row and one other row still
    // fails the test below.
    if (g.TipGuideType != TipGuideType::Farm) ++offered;
  }
  if (offered < 2) c.Add("tipguide", "", "at least 2 offered guides are needed (one is never offered twice in a row)");

  for (const auto& entry : RefTipNews::cacheMap) {
    c.CheckFormat("tipnews", Key(entry.key), "Title", entry.value.Title, 0);
    c.CheckFormat("tipnews", Key(entry.key), "Desc", entry.value.Desc, 0);
  }
}

void CheckFloorAssets(Checker& c) {
  constexpr std::string_view t = "floor";
  c.CheckTemplate(t, "", "Prefab/Floor", "Floor_IceCreamMachine");
  for (int k = 1; k <= kFloorsPerFactory; ++k) c.CheckTemplate(t, "", "Prefab/Modles", "IceCreamMachine_" + Key(k));
  // The portal is named after the world and not after a floor, so a problem with it is filed under
  // the world table.
  c.CheckTemplate("world", "100", "Prefab/Portal", "Portal_" + Key(kCurrentWorld));
  std::shared_ptr<const eng::Template> window;
  const eng::GameObject* holders = c.WindowPart(t, "NewFloorWindow", "Root/Model", window);
  // The template checks above do not need this window, so they have run by the time a missing
  // window ends the function.
  if (!holders) return;
  // A set, so a model shared by many floors is looked up and reported once.
  std::set<int> models;
  for (const auto& entry : RefFloor::cacheMap) models.insert(entry.value.TipModel);
  for (const int model : models)
    if (!holders->find("Model_" + Key(model)))
      c.Add(t, "", "TipModel " + Key(model) + " has no holder Root/Model/Model_" + Key(model) + " in NewFloorWindow");
}

// The pictures the game names in code, beside those the tables name.
void CheckCodeNamedSprites(Checker& c) {
  // No table row is behind these names, so problems are filed under "atlas" with an empty row.
  for (const std::string& name : UiSprites::CodeNamed()) c.CheckSprite("atlas", "", "the game", name);
}

// Every text the game shows from these tables needs its Chinese text.
void CheckLanguage(Checker& c) {
  // A text used by several rows or tables is looked up and reported once, and the set also puts
  // the problems in a fixed order.
  std::set<std::string> texts;
  // An empty text needs no translation, and where it is itself a fault another rule deals with it.
  const auto add = [&](const std::string& s) {
    if (!s.empty()) texts.insert(s);
  };
  for (const auto& e : RefCEO::cacheMap) add(e.value.Name), add(e.value.Desc);
  for (const auto& e : RefCEOSkill::cacheMap) add(e.value.Desc);
  for (const auto& e : RefShop::cacheMap) add(e.value.Desc);
  for (const auto& e : RefMission::cacheMap) add(e.value.Desc);
  for (const auto& e : RefUpgrade::cacheMap) add(e.value.Name), add(e.value.Desc);
  for (const auto& e : RefAchievement::cacheMap) add(e.value.Desc);
  for (const auto& e : RefTipGift::cacheMap) add(e.value.Desc);
  for (const auto& e : RefTipGuide::cacheMap) add(e.value.Desc);
  for (const auto& e : RefTipNews::cacheMap) add(e.value.Title), add(e.value.Desc);
  for (const std::string& text : texts) {
    // The language table is keyed by the shown text itself, so changing even one character in
    // another table calls for a new row here.
    const RefLanguage* row = RefLanguage::cacheMap.find(text);
    if (!row || row->CN.empty()) c.Add("language", text, "no Chinese text");
  }
  // The Chinese text is shown with the arguments of its English key.
  for (const auto& entry : RefLanguage::cacheMap) {
    // A row without Chinese text has no arguments to compare. If a table shows its key, the loop
    // above has already reported it.
    if (entry.value.CN.empty()) continue;
    // Both sides are compared as sets, so the order may differ: "{0} of {1}" agrees with a
    // translation that shows {1} first, but not with one that leaves {1} out.
    const std::optional<std::set<int>> key = ShownArguments(entry.key);
    const std::optional<std::set<int>> chinese = ShownArguments(entry.value.CN);
    if (!key || !chinese) c.Add("language", entry.key, "the key or its Chinese text is not a valid format");
    else if (*key != *chinese)
      c.Add("language", entry.key,
            "the Chinese text shows " + ArgumentList(*chinese) + ", the key " + ArgumentList(*key));
  }
}

// The key a LangProxy of one template object shows: its own "key", else the text of the object's Text.
void CollectLangKeys(const eng::json::Json& node, std::set<std::string>& keys) {
  // Anything that is not an object adds no keys, which also covers a document that could not be
  // read.
  if (!node.is_object()) return;
  if (const auto components = node.find("components"); components != node.end() && components->is_array()) {
    // The proxy and the Text may stand in either order among the components, so the choice between
    // key and text waits until all have been seen. If there are several of one type, the last one
    // counts.
    const eng::json::Json* proxy = nullptr;
    std::string text;
    for (const eng::json::Json& component : *components) {
      const std::string type = eng::json::getString(component, "type", "");
      if (type == "LangProxy") proxy = &component;
      else if (type == "Text") text = eng::json::getString(component, "text", "");
    }
    if (proxy) {
      const std::string key = eng::json::getString(*proxy, "key", "");
      // When both are empty, the empty string is added on purpose, and CheckTemplateTexts turns it
      // into a problem of its own.
      keys.insert(key.empty() ? text : key);
    }
  }
  // The children add to the same set, so after the outermost call it holds the keys of the whole
  // object tree.
  if (const auto children = node.find("children"); children != node.end() && children->is_array())
    for (const eng::json::Json& child : *children) CollectLangKeys(child, keys);
}

// Every fixed text a template shows through a LangProxy (the windows', the floor panels') needs its row,
// with its Chinese text.
void CheckTemplateTexts(Checker& c) {
  std::vector<std::string> names;
  for (const char* folder : {"ui", "Prefab"}) {
    std::error_code ec;
    // With an error code, a missing folder ends the loop at once instead of throwing. Each path
    // becomes a name relative to the asset root without its extension, such as
    // "ui/Win_SpinWindow", which is the form readText is given below.
    for (auto it = std::filesystem::recursive_directory_iterator(eng::assets::root() / folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->path().extension() == kTemplateExtension)
        names.push_back(it->path().lexically_relative(eng::assets::root()).replace_extension().generic_string());
  }
  // Directories are read in no fixed order, and sorting makes the problems come out in the same
  // order each time.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::optional<std::string> text = eng::assets::readText(name, kTemplateExtension);
    const eng::json::Json doc = text ? eng::json::Json::parse(*text, nullptr, false) : eng::json::Json();
    // The set is new for each template, so a key missing from the table is reported once for every
    // template that shows it.
    std::set<std::string> keys;
    CollectLangKeys(doc, keys);
    for (const std::string& key : keys) {
      if (key.empty()) c.Add("language", "", name + " has a LangProxy with neither a key nor a text");
      else if (!RefLanguage::cacheMap.find(key)) c.Add("language", key, name + " shows it but the table lacks it");
      else if (RefLanguage::cacheMap.find(key)->CN.empty())
        c.Add("language", key, name + " shows it but it has no Chinese text");
    }
  }
}

} // namespace

// A problem in row 13 of floor reads "floor row 13: UnlockTime must not be negative", and one
// without a row starts with "floor: ".
std::string DataProblemLine(const DataProblem& problem) {
  return problem.table + (problem.row.empty() ? "" : " row " + problem.row) + ": " + problem.rule;
}

std::vector<DataProblem> RunDataCheck() {
  // Loading adds to the caches or replaces rows by key, so rows left from an earlier load would
  // otherwise be checked along with the new ones.
  RefDataMgr::ClearAllTables();
  Checker c;
  // The lambda is called with one row class after another, and a missing file counts as a problem
  // for each of these tables.
  StartupTables::ForEach([&]<class Row>() { c.LoadTable<Row>(true); });
  // The language table is optional for the game but not for the shipped data set: it holds the Chinese texts.
  c.LoadTable<RefLanguage>(true);
  // These two may be missing without a problem, but when present they go through the same checks
  // of layout, keys and cells.
  c.LoadTable<RefSign>(false);
  c.LoadTable<RefTask>(false);

  // This has to wait until the floor table is loaded. The rules that follow just read the tables,
  // so the row pointers in facts stay valid.
  const FactoryFacts facts = GatherFactories();
  CheckFloors(c, facts);
  CheckProducts(c);
  CheckUnits(c, facts.ids.size());
  CheckWorlds(c, facts);
  CheckMaps(c, facts);
  CheckCeos(c);
  CheckCeoSkills(c);
  CheckBoosts(c);
  CheckShop(c);
  CheckMissions(c, facts);
  CheckSpin(c);
  CheckUpgrades(c);
  CheckAchievements(c, facts);
  CheckTips(c);
  CheckFloorAssets(c);
  CheckCodeNamedSprites(c);
  CheckLanguage(c);
  CheckTemplateTexts(c);

  // By now the captures made while loading are gone, so these error lines are not picked up as new
  // problems.
  for (const DataProblem& problem : c.problems) eng::log::error("check-data: " + DataProblemLine(problem));
  eng::log::info(c.problems.empty() ? std::string("check-data: every table passes")
                                    : "check-data: " + std::to_string(c.problems.size()) + " problem(s)");
  // problems is a member of c, so without std::move the list would be copied. Nothing reads c
  // afterwards.
  return std::move(c.problems);
}
