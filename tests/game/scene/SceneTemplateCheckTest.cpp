// The check that names what a scene template lacks.
#include "game/scene/SceneTemplateCheck.h"

#include "engine/core/Log.h"
#include "engine/scene/Template.h"

#include "ViewsFixture.h"

#include <algorithm>

namespace {

// The checks depend on the folder and on the number in the template's name: the same two bare
// children that lack an Animator for IceCreamMachine_3 are complete for IceCreamMachine_1, which
// the last lines confirm.
TEST(SceneTemplateCheck, NamesEveryMissingChildPath) {
  const struct {
    const char* folder;
    const char* name;
    const char* json;
    const char* missing;
  } cases[] = {
      {"Floor", "Floor_IceCreamMachine",
       R"({"children": [{"name": "coinCount"}, {"name": "ChickenPoint"}, {"name": "productLineUI"},
                        {"name": "road", "children": [{"name": "level"}]}]})",
       "no child \"Products\""},
      {"Factory", "Factory_1_1", R"({"children": [{"name": "Floors", "children": [{"name": "0"}, {"name": "1"}]}]})",
       "\"Floors\" has 2 children, 10 are needed"},
      {"Factory", "Factory_1_1", R"({"children": []})", "no child \"BigIceCream/PathRoot\""},
      {"Modles", "IceCreamMachine_7", R"({"children": [{"name": "cream_mach_1"}, {"name": "cream_mach_2"}]})",
       "no child \"cream_mach_1/CreamMach_6_rotate/Icecream_2_1\""},
      {"Modles", "IceCreamMachine_3", R"({"children": [{"name": "cream_mach_1"}, {"name": "cream_mach_2"}]})",
       "no Animator on \"cream_mach_1\""},
      {"Product", "IceCream_4", R"({"children": [{"name": "add"}, {"name": "iceCream"}]})",
       "no child \"iceCream/iceCream\""},
  };
  for (const auto& c : cases) {
    const auto parsed = eng::Template::parse(c.json, c.name);
    ASSERT_NE(parsed, nullptr);
    const std::vector<std::string> missing = MissingChildPaths(*parsed->root(), c.folder, c.name);
    // The expected text only has to be among the results, because these cut-down templates may
    // lack other paths too.
    EXPECT_NE(std::find(missing.begin(), missing.end(), c.missing), missing.end()) << c.name << ": " << c.missing;
  }
  const auto plain = eng::Template::parse(R"({"children": [{"name": "cream_mach_1"}, {"name": "cream_mach_2"}]})", "m");
  EXPECT_TRUE(MissingChildPaths(*plain->root(), "Modles", "IceCreamMachine_1").empty());
}

// Goes through both ways of finding a gap: the check made when a view is built, which logs, and
// the check over the asset folder, which returns a list of problems.
TEST_F(ViewsTest, ABuiltViewLogsWhatItsTemplateLacksOnceAndTheDataCheckNamesIt) {
  const auto floor = eng::Template::parse(R"({"children": [{"name": "coinCount"}]})", "Floor_IceCreamMachine");
  eng::log::Capture log;
  SceneTemplateCheck::Instance().CheckBuilt(*floor->root(), "Floor", "Floor_IceCreamMachine");
  SceneTemplateCheck::Instance().CheckBuilt(*floor->root(), "Floor", "Floor_IceCreamMachine");
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "template Prefab/Floor/Floor_IceCreamMachine: no child \"Products\""));
  // The second call with the same template adds nothing; a repeated report would make eight
  // errors.
  EXPECT_EQ(log.count(eng::log::Level::Error), 4u);  // four paths, each once

  EXPECT_TRUE(CheckSceneTemplates().empty());  // the fixture templates are whole

  const std::filesystem::path broken = AssetRoot() / "broken";
  std::filesystem::create_directories(broken / "Prefab" / "Product");
  // The stream is a temporary, so the file is closed and complete at the end of this statement,
  // before the folder is checked.
  std::ofstream(broken / "Prefab" / "Product" / "IceCreamRoot.json") << R"({"name": "IceCreamRoot"})";
  eng::assets::setRoot(broken);
  const std::vector<DataProblem> problems = CheckSceneTemplates();
  // The broken folder holds this one template and no others, so a single problem also shows that
  // absent templates are not reported.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(DataProblemLine(problems[0]), "Prefab/Product/IceCreamRoot: no child \"IceCreamPoint\"");
}

} // namespace
