// The machine, ice-cream and pop-up templates the floors load through the pool: the child paths and
// animation states the scene looks up, and the room each model may take in the factory.
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTransform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using eng::GameObject;
using eng::Vec3;

// Loads templates from the source assets with just the engine's component types registered.
// Components of the game itself are therefore checked in the authored JSON instead of on the
// loaded objects.
class SceneTemplatesTest : public ::testing::Test {
protected:
  // The component types are registered before a template is loaded, since the typed lookups in the
  // tests depend on them.
  void SetUp() override {
    eng::assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
    eng::render::registerComponents();
    eng::ui::registerComponents();
    eng::anim::registerComponents();
    eng::fx::registerComponents();
  }

  // A failed load is recorded here but does not stop the test, so callers assert on the pointer
  // before they use it.
  static std::unique_ptr<eng::Template> load(const std::string& name) {
    auto t = eng::Template::load(name);
    EXPECT_NE(t, nullptr) << name << " does not load";
    return t;
  }

  // The authored JSON node at a path of names, for components the engine alone does not register.
  static nlohmann::json authored(const std::string& name, const std::vector<std::string>& path) {
    nlohmann::json at = nlohmann::json::parse(*eng::assets::readText(name, ".json"));
    for (const std::string& piece : path) {
      const auto& children = at["children"];
      // Goes down one level per name and takes the first child that has it.
      const auto it = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c["name"] == piece; });
      // A name that is not found gives a null node, in which authoredComponent finds no components
      // and so answers false.
      if (it == children.end()) return {};
      // The child lies inside the value being replaced; this works because the JSON assignment
      // takes its own copy of the right side first.
      at = *it;
    }
    return at;
  }

  static bool authoredComponent(const nlohmann::json& node, const std::string& type) {
    const auto it = node.find("components");
    return it != node.end() && std::any_of(it->begin(), it->end(), [&](const auto& c) { return c.value("type", "") == type; });
  }
};

// activeSelf covers an object's own flag alone, so the walk goes up to the root: one inactive
// ancestor hides everything below it.
bool shown(const GameObject& go) {
  for (const eng::Transform* t = &go.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

// Keeps the object beside the position so that a failure can name the part. The pointer is
// borrowed, so the points must not outlive their template.
struct ShownPoint {
  const GameObject* part;
  Vec3 at;
};

// Every vertex of every mesh that shows in the template's own pose, in the template root's space.
std::vector<ShownPoint> shownVertices(const GameObject& root) {
  std::vector<eng::render::MeshRenderer*> renderers;
  root.getComponentsInChildren(renderers, true);
  std::vector<ShownPoint> points;
  for (const eng::render::MeshRenderer* r : renderers) {
    if (!r->mesh || !shown(r->gameObject())) continue;
    for (const eng::render::Vertex& v : r->mesh->vertices())
      points.push_back({&r->gameObject(), r->transform().transformPoint(v.position)});
  }
  return points;
}

// A state refers to its clip by an index into the controller's list. A missing controller, an
// unknown state and a negative index all give null, so callers need a single check.
const eng::anim::Clip* clipOf(const eng::anim::Animator& animator, const std::string& state) {
  const eng::anim::Controller* c = animator.controller();
  const eng::anim::State* s = c ? c->findState(state) : nullptr;
  return s && s->clip >= 0 ? &c->clips[static_cast<std::size_t>(s->clip)] : nullptr;
}

// The number selects the template, and dropPoint is a path below cream_mach_1. Whether dropPoint
// is empty also decides which half of the animator checks runs.
struct MachineCase {
  int number;
  const char* dropPoint;  // empty: a plain machine, which the floor drives by particle effects alone
};

// GoogleTest finds this by argument-dependent lookup and prints the machine's name for a parameter
// instead of its raw bytes.
void PrintTo(const MachineCase& m, std::ostream* out) { *out << "IceCreamMachine_" << m.number; }

class MachineTemplates : public SceneTemplatesTest, public ::testing::WithParamInterface<MachineCase> {};

TEST_P(MachineTemplates, HaveTheFloorsPartsAndStayOutOfTheProductsWay) {
  const MachineCase m = GetParam();
  const std::string name = "Prefab/Modles/IceCreamMachine_" + std::to_string(m.number);
  const auto t = load(name);
  ASSERT_NE(t, nullptr);
  const GameObject& root = *t->root();
  EXPECT_EQ(root.name(), "IceCreamMachine_" + std::to_string(m.number));
  for (const char* path : {"cream_mach_1/Mach_1_FX", "cream_mach_2/Mach_2_FX"}) {
    EXPECT_NE(root.findComponent<eng::fx::ParticleEffect>(path), nullptr) << name << ": " << path;
    const auto* canvas = root.findComponent<eng::ui::Canvas>(path);
    EXPECT_TRUE(canvas && canvas->mode == eng::ui::Canvas::Mode::World) << name << ": particles draw only under a world canvas";
  }

  const auto* animator = root.findComponent<eng::anim::Animator>("cream_mach_1");
  // A plain machine must have no animator on cream_mach_1, while an animated one needs the whole
  // chain: the working clip, its IceDown event in time, the drop point and the callback component.
  if (*m.dropPoint == '\0') {
    EXPECT_EQ(animator, nullptr) << name << ": an animator on cream_mach_1 would make the floor wait for a scoop";
  } else {  // the animated machines hand the scoop over from their drop point
    ASSERT_NE(animator, nullptr) << name;
    const eng::anim::Clip* work = clipOf(*animator, "Mach_type_2_work");
    ASSERT_NE(work, nullptr) << name << ": no working stroke";
    const auto drop = std::find_if(work->events.begin(), work->events.end(), [](const auto& e) { return e.name == "IceDown"; });
    ASSERT_NE(drop, work->events.end()) << name;
    EXPECT_LE(drop->time, 0.8f) << name << ": the scoop must reach the cone before the toppings";
    EXPECT_NE(root.find(std::string("cream_mach_1/") + m.dropPoint), nullptr) << name << ": " << m.dropPoint;
    EXPECT_TRUE(authoredComponent(authored(name, {"cream_mach_1"}), "IceMachineAnimCallback")) << name;
  }

  // Names are gathered in sets, so a failure lists each offending part once and not once per
  // vertex.
  std::set<std::string> tooTall, inTheWay;
  for (const auto& [part, p] : shownVertices(root)) {
    if (p.y > 2.8f) tooTall.insert(part->name());
    // Vertices with z up to 0.4 must stay within 0.65 of the vertical axis, with 0.001 spare for
    // rounding. At z 0.4 an x of 0.5 is 0.64 away and passes, while 0.6 is 0.72 away and is
    // reported; at z 0.5 the same x is not tested.
    if (p.z <= 0.4f && std::hypot(p.x, p.z) > 0.65f + 1e-3f) inTheWay.insert(part->name());
  }
  EXPECT_EQ(tooTall, std::set<std::string>{}) << name << ": parts above the floor's room";
  EXPECT_EQ(inTheWay, std::set<std::string>{}) << name << ": parts in the products' path";
}

// Machines 3, 4, 7 and 8 carry a drop point and are tested as animated, the others as plain.
INSTANTIATE_TEST_SUITE_P(Floors, MachineTemplates,
                         ::testing::Values(MachineCase{1, ""}, MachineCase{2, ""}, MachineCase{3, "creamRoot/Icecream_2 (4)"},
                                           MachineCase{4, "creamRoot/Icecream_2 (4)"}, MachineCase{5, ""}, MachineCase{6, ""},
                                           MachineCase{7, "CreamMach_6_rotate/Icecream_2_1"},
                                           MachineCase{8, "CreamMach_6_rotate/Icecream_2_1"}, MachineCase{9, ""},
                                           MachineCase{10, ""}));

class IceCreamTemplates : public SceneTemplatesTest, public ::testing::WithParamInterface<int> {};

TEST_P(IceCreamTemplates, AreFinishedByDefaultAndFitTheirBoxSlot) {
  const std::string name = "Prefab/Product/IceCream_" + std::to_string(GetParam());
  const auto t = load(name);
  ASSERT_NE(t, nullptr);
  const GameObject& root = *t->root();
  const GameObject* add = root.find("add");
  const GameObject* scoop = root.find("iceCream/iceCream");
  ASSERT_NE(add, nullptr) << name;
  ASSERT_NE(scoop, nullptr) << name;
  EXPECT_TRUE(shown(*add) && shown(*scoop)) << name << ": toppings and scoop show on a fresh copy";
  // The scoop's rest pose has to be zero in position and rotation, or it would end its flight
  // beside the cone or tilted.
  EXPECT_EQ(scoop->transform().localPosition(), Vec3(0.0f)) << name << ": the scoop flies back to local zero";
  EXPECT_LT(glm::length(scoop->transform().localEulerAngles()), 1e-4f) << name;

  const GameObject* appear = root.find("iceCream_anim");
  ASSERT_NE(appear, nullptr) << name;
  // Inactive on a fresh copy, so it does not show beside the finished ice cream, and shownVertices
  // leaves its meshes out of the size checks below.
  EXPECT_FALSE(appear->activeSelf()) << name;
  const auto* animator = appear->getComponent<eng::anim::Animator>();
  ASSERT_NE(animator, nullptr) << name;
  EXPECT_NE(clipOf(*animator, "type_1_appear"), nullptr) << name;

  // Box slots are 0.4 apart along x, 0.44 along z and 0.8 between layers, at scale 0.7.
  const std::vector<ShownPoint> points = shownVertices(root);
  // Stops the test here when nothing shows, because front() below needs at least one point.
  ASSERT_FALSE(points.empty());
  // Both start from a real vertex and not from zero; otherwise a model floating 0.3 above its
  // origin would still report a low of 0.
  float low = points.front().at.y, high = low;
  std::set<std::string> outside;
  for (const auto& [part, p] : points) {
    low = std::min(low, p.y);
    high = std::max(high, p.y);
    // The limits are half the slot spacing, as the model is centred on its slot. An x of 0.28
    // scales to 0.196 and fits; 0.3 scales to 0.21 and is reported.
    if (std::abs(p.x) * 0.7f > 0.2f + 1e-3f || std::abs(p.z) * 0.7f > 0.22f + 1e-3f) outside.insert(part->name());
  }
  EXPECT_EQ(outside, std::set<std::string>{}) << name << ": parts wider than a box slot";
  EXPECT_NEAR(low, 0.0f, 0.02f) << name << ": the origin is the bottom";
  EXPECT_GT(high, 0.5f) << name << " is too small to read";
  // At scale 0.7 this allows a model about 1.14 high.
  EXPECT_LE(high * 0.7f, 0.8f) << name << " would poke into the layer above";
}

// The end of the range is left out, so this runs 1 to 10.
INSTANTIATE_TEST_SUITE_P(Floors, IceCreamTemplates, ::testing::Range(1, 11));

TEST_F(SceneTemplatesTest, TheEarningPopUpRisesFacingTheCameraWithinItsLife) {
  const auto t = load("Prefab/Particle/coinCount");
  ASSERT_NE(t, nullptr);
  const GameObject& root = *t->root();
  const auto* animator = root.getComponent<eng::anim::Animator>();
  ASSERT_NE(animator, nullptr);
  // Looks up the clip of the controller's default state, which must play once and be no longer
  // than 2.
  const eng::anim::Clip* rise = clipOf(*animator, std::string(animator->controller()->defaultState));
  ASSERT_NE(rise, nullptr);
  EXPECT_FALSE(rise->loop);
  EXPECT_LE(rise->length, 2.0f);
  const GameObject* text = root.find("Text (TMP)");
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->getComponent<eng::render::TextMesh>(), nullptr);
  // Tests the full rotation and not the local one, so a turned parent would fail as well.
  EXPECT_LT(glm::length(text->transform().eulerAngles()), 1e-4f) << "its face looks along -z, at the camera";
}

TEST_F(SceneTemplatesTest, TheFlyingCoinIsAnInterfaceIconThatTakesThePointer) {
  const auto t = load("Prefab/Particle/FxFly");
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t->root()->getComponent<eng::ui::UiTransform>(), nullptr);
  const auto* icon = t->root()->findComponent<eng::ui::Image>("imgIcon");
  ASSERT_NE(icon, nullptr);
  // Without this flag the pointer would pass through the icon.
  EXPECT_TRUE(icon->raycastTarget);
}

} // namespace
