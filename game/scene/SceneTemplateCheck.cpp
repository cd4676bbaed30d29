/*
 * Compares scene templates with tables of the child objects that must exist in them.
 * MissingChildPaths does the comparison for two callers: CheckBuilt, which logs the gaps of a copy
 * once per template, and CheckSceneTemplates, which loads the shipped templates and returns their
 * problems. RequiredChildPaths hands out the same tables as plain paths, so static batching can
 * leave those objects unmerged.
 */
#include "game/scene/SceneTemplateCheck.h"

#include "game/data/Enums.h"
#include "game/data/RefTables.h"
#include "game/scene/IceMachineAnimCallback.h"

#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"

#include <span>

namespace {

// A path is relative to the template's root. With minChildren at 0 the object only has to exist.
struct ChildRule {
  std::string_view path;
  int minChildren = 0;
};

// A number after a path is the least count of direct children: "Floors" with 9 is reported, with
// 10 or more it passes. A path added to these tables is also kept out of static batching.
constexpr ChildRule kFactory[] = {
    {"Floors", 10},           {"IceRoot"},
    {"FactoryUI"},            {"collectUI"},
    {"Factory_top"},          {"Factory_top/Factory_locked"},
    {"Factory_top/Factory_Unlock"}, {"IceCreamBox"},
    {"IceCreamBox/StartPoint"}, {"IceCreamBox/IceCreamRoot"},
    {"BigIceCream"},          {"BigIceCream/IceCreamRoot"},
    {"BigIceCream/BigIceCreamPosRoot", 3}, {"BigIceCream/PathRoot", 3},
    {"IceCreamCar"},          {"BottomPath", 2},
    {"CarStartPoint"},        {"CarEndPoint"},
};
constexpr ChildRule kFloor[] = {{"coinCount"}, {"ChickenPoint"}, {"Products"}, {"productLineUI"}, {"road/level"}};
constexpr ChildRule kMachine[] = {{"cream_mach_1"}, {"cream_mach_2"}};
constexpr ChildRule kProduct[] = {{"IceCreamPoint"}};
// "iceCream_anim" has no rule because an ice cream may do without it.
constexpr ChildRule kIceCream[] = {{"add"}, {"iceCream/iceCream"}};
constexpr ChildRule kEarnPopup[] = {{"Text (TMP)"}};
constexpr ChildRule kFlyCoin[] = {{"imgIcon"}};

constexpr std::string_view kMachinePrefix = "IceCreamMachine_";
// The underscore keeps "IceCreamRoot", which has a rule of its own, from counting as an ice cream.
constexpr std::string_view kIceCreamPrefix = "IceCream_";

// The machine's number 1-10 from "IceCreamMachine_<n>", or 0.
int MachineNumber(std::string_view name) {
  if (!name.starts_with(kMachinePrefix)) return 0;
  const std::string_view digits = name.substr(kMachinePrefix.size());
  int n = 0;
  for (const char c : digits) {
    // n is tested before another digit is added, so it cannot grow past 109 or overflow; "123"
    // gives 0 at its third digit.
    if (c < '0' || c > '9' || n > 10) return 0;
    n = n * 10 + (c - '0');
  }
  return digits.empty() ? 0 : n;
}

// Factory, Floor and Modles templates are ruled by folder alone, Product and Particle ones by name
// as well. Anything else gets an empty span and so requires nothing. The spans point at constant
// tables and stay valid after the call.
std::span<const ChildRule> RulesFor(std::string_view folder, std::string_view name) {
  if (folder == "Factory") return kFactory;
  if (folder == "Floor") return kFloor;
  if (folder == "Modles") return kMachine;
  if (folder == "Product" && name == "IceCreamRoot") return kProduct;
  if (folder == "Product" && name.starts_with(kIceCreamPrefix)) return kIceCream;
  if (folder == "Particle" && name == "coinCount") return kEarnPopup;
  if (folder == "Particle" && name == "FxFly") return kFlyCoin;
  return {};
}

// Machines 3, 4, 7 and 8 drop their scoop from an animation: the animator, its event receiver and the
// drop point must all be there.
void CheckAnimatedMachine(const eng::GameObject& root, int number, std::vector<std::string>& missing) {
  if (number != 3 && number != 4 && number != 7 && number != 8) return;
  const eng::GameObject* part = root.find("cream_mach_1");
  // The missing part is already reported by the kMachine rule, so it is not listed twice.
  if (!part) return;
  if (!part->getComponent<eng::anim::Animator>()) missing.emplace_back("no Animator on \"cream_mach_1\"");
  if (!part->getComponent<IceMachineAnimCallback>())
    missing.emplace_back("no IceMachineAnimCallback on \"cream_mach_1\"");
  // The drop point is sought below "cream_mach_1", not the root: machines 3 and 4 use the first
  // path, 7 and 8 the second.
  const std::string_view drop = number <= 4 ? "creamRoot/Icecream_2 (4)" : "CreamMach_6_rotate/Icecream_2_1";
  if (!part->find(drop)) missing.push_back("no child \"cream_mach_1/" + std::string(drop) + "\"");
}

} // namespace

// The views refer to string literals in the tables, so they outlive the returned vector and both
// arguments.
std::vector<std::string_view> RequiredChildPaths(std::string_view folder, std::string_view name) {
  std::vector<std::string_view> paths;
  for (const ChildRule& rule : RulesFor(folder, name)) paths.push_back(rule.path);
  return paths;
}

// Gaps are gathered rather than stopping at the first, so one run shows them all; an empty result
// means each rule is met.
std::vector<std::string> MissingChildPaths(const eng::GameObject& root, std::string_view folder,
                                           std::string_view name) {
  std::vector<std::string> missing;
  for (const ChildRule& rule : RulesFor(folder, name)) {
    const eng::GameObject* child = root.find(rule.path);
    if (!child) {
      missing.push_back("no child \"" + std::string(rule.path) + "\"");
    } else if (child->transform().childCount() < rule.minChildren) {
      missing.push_back("\"" + std::string(rule.path) + "\" has " + std::to_string(child->transform().childCount()) +
                        " children, " + std::to_string(rule.minChildren) + " are needed");
    }
  }
  // A name without a valid machine number gives 0, which skips the animation checks but not the
  // table rules above.
  if (folder == "Modles") CheckAnimatedMachine(root, MachineNumber(name), missing);
  return missing;
}

void SceneTemplateCheck::CheckBuilt(const eng::GameObject& copy, std::string_view folder, std::string_view name) {
  std::string location = "Prefab/" + std::string(folder) + "/" + std::string(name);
  // Many copies are built from one template; only the first is walked and logged.
  if (checked.contains(location)) return;
  for (const std::string& what : MissingChildPaths(copy, folder, name))
    eng::log::error("template " + location + ": " + what);
  // The insertion comes last because it moves location away, and the messages above still need it.
  checked.insert(std::move(location));
}

std::vector<DataProblem> CheckSceneTemplates() {
  // The set drops repeats, such as several map entries sharing a MapName or naming "Factory_1_1",
  // and fixes the order of the report.
  std::set<std::pair<std::string, std::string>> templates;
  templates.emplace("Factory", "Factory_1_1");
  // The map table must be filled beforehand; while it is empty, "Factory_1_1" is the only factory
  // checked.
  for (const auto& entry : RefMap::cacheMap)
    if (!entry.value.MapName.empty()) templates.emplace("Factory", entry.value.MapName);
  // This name plus an underscore has to equal kMachinePrefix, or MachineNumber gives 0 and the
  // animated machines go unchecked.
  const std::string machineFamily = EnumName(FactoryType::IceCreamMachine);
  templates.emplace("Floor", "Floor_" + machineFamily);
  for (int n = 1; n <= 10; ++n) {
    templates.emplace("Modles", machineFamily + "_" + std::to_string(n));
    templates.emplace("Product", std::string(kIceCreamPrefix) + std::to_string(n));
  }
  templates.emplace("Product", "IceCreamRoot");
  templates.emplace("Particle", "coinCount");
  templates.emplace("Particle", "FxFly");

  std::vector<DataProblem> problems;
  for (const auto& [folder, name] : templates) {
    const std::string location = "Prefab/" + folder + "/" + name;
    // A template that is not shipped is the data check's own finding; here only what a shipped one lacks.
    if (!eng::assets::resolve(location, ".json")) continue;
    // The rules are run on the loaded template's own root, so no copy has to be built.
    const std::unique_ptr<eng::Template> loaded = eng::Template::load(location);
    if (!loaded || !loaded->root()) {
      problems.push_back({location, "", "cannot be read"});
      continue;
    }
    for (std::string& what : MissingChildPaths(*loaded->root(), folder, name))
      problems.push_back({location, "", std::move(what)});
  }
  // Problems are logged here as well as returned, so the caller need not print them.
  for (const DataProblem& problem : problems) eng::log::error("check-data: " + DataProblemLine(problem));
  return problems;
}
