// Every object and interface template the game ships loads cleanly: no unknown component, missing include,
// mesh, material, texture or animation controller, and every animated path names an object of its template.
#include "game/app/Startup.h"

#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Gives the names in the form Template::load takes: relative to the root, with forward slashes and
// no extension, so Prefab/Particle/FxFly.json becomes "Prefab/Particle/FxFly". A missing folder
// makes the iterator throw.
std::vector<std::string> ShippedTemplateNames(const std::filesystem::path& root) {
  std::vector<std::string> names;
  for (const char* folder : {"Prefab", "ui"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder))
      if (entry.is_regular_file() && entry.path().extension() == ".json")
        names.push_back(std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
  return names;
}

// Puts each logged line on its own indented row for the failure message.
std::string Joined(const std::vector<eng::log::Line>& lines) {
  std::string out;
  for (const auto& line : lines) out += "\n  " + line.text;
  return out;
}

TEST(ShippedTemplatesTest, EveryTemplateLoadsWithoutAnErrorAndAnimatesOnlyItsOwnObjects) {
  const std::filesystem::path shipped = SCOOPWORKS_SOURCE_ASSETS;
  // The asset root is shared by the process, so the earlier one is kept and put back at the end.
  const std::filesystem::path previous = eng::assets::root();
  eng::assets::setRoot(shipped);
  RegisterTemplateComponents();
  const std::vector<std::string> names = ShippedTemplateNames(shipped);
  // With no names the loop would pass without testing anything.
  EXPECT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // A new capture for each template starts the counts at zero, so errors are charged to the
    // template that caused them.
    eng::log::Capture capture;
    const auto tpl = eng::Template::load(name);
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(capture.count(eng::log::Level::Error) + capture.count(eng::log::Level::Warning), 0u)
        << Joined(capture.lines());

    std::vector<eng::anim::Animator*> animators;
    tpl->root()->getComponentsInChildren(animators, true);
    for (const eng::anim::Animator* animator : animators) {
      ASSERT_NE(animator->controller(), nullptr) << "on " << animator->gameObject().name();
      // Curve paths start at the animator's own object and an empty path means that object itself,
      // so it needs no lookup.
      for (const eng::anim::Clip& clip : animator->controller()->clips)
        for (const eng::anim::Curve& curve : clip.curves)
          EXPECT_TRUE(curve.path.empty() || animator->gameObject().find(curve.path))
              << "clip '" << clip.name << "' of '" << animator->gameObject().name() << "' animates a missing '"
              << curve.path << "'";
    }
  }
  eng::assets::setRoot(previous);
}

} // namespace
