// Renders one object template alone to a PNG, framed by a camera of its own, so that art can be checked
// without playing:
//   view_template NAME OUT.png [--size WxH] [--yaw DEG] [--pitch DEG] [--perspective] [--margin F]
//                 [--sky MATERIAL] [--seconds S] [--with NAME[@PATH]]... [--scene NAME]...
//                 [--show PATH]... [--hide PATH]... [--place PATH=X,Y,Z]... [--own-camera] [--assets DIR]
// NAME is a template name under the asset root ("Prefab/Floor/Floor_IceCreamMachine"). --with puts another
// template under a child of the first (a machine on "ChickenPoint") and frames it too; --scene puts one at
// the world origin without framing it (the environment); --place moves a child (the roof over the second
// floor). --own-camera keeps the templates' cameras instead.
#include "game/app/Startup.h"

#include "engine/app/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/frame/FrameSystems.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/text/Parse.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Turns a command line into one rendered picture. The words are first read into a plain options
// struct, and a bad line ends the program before a window opens. Then the engine is started, the
// templates are copied into the scene, and moves and visibility are applied to the subject. Only
// after that is its world box measured and a camera fitted to it, since the fit depends on what is
// left showing. A few frames are stepped, and one more is captured and written as PNG. Template
// copies rely on a list that keeps their templates loaded.
constexpr const char* kUsage =
    "usage: view_template NAME OUT.png [--size WxH] [--yaw DEG] [--pitch DEG] [--perspective] [--margin F]\n"
    "                     [--sky MATERIAL] [--seconds S] [--with NAME[@PATH]]... [--scene NAME]...\n"
    "                     [--show PATH]... [--hide PATH]... [--place PATH=X,Y,Z]... [--own-camera]\n"
    "                     [--assets DIR]\n";

// One --with: the template to add and the child it goes under.
struct Attachment {
  std::string name;
  std::string path;  // under the first template; empty: its root
};

struct Placement {
  std::string path;
  // Local to the child's own parent, not a world position.
  eng::Vec3 position{0.0f};
};

// Holds the defaults for whatever the command line leaves out. An empty string means "not given":
// run() then uses the source assets and, for its own camera, a plain background colour.
struct ViewOptions {
  std::string name;
  std::string out;
  int width = 720, height = 1280;
  float yaw = 0.0f, pitch = 0.0f;
  bool perspective = false;
  // Multiplies the fitted half height, so 1.08 leaves 8% more room than the box needs and a value
  // under 1 crops it.
  float margin = 1.08f;
  std::string sky;
  float seconds = 0.0f;
  std::vector<Attachment> with;
  std::vector<std::string> scene;
  std::vector<std::string> show, hide;
  std::vector<Placement> place;
  bool ownCamera = false;
  std::string assets;
};

// Null with a line on stderr when the command line does not make sense.
std::optional<ViewOptions> readOptions(const std::vector<std::string_view>& args) {
  ViewOptions o;
  std::vector<std::string_view> positional;
  // Returns an empty optional, so a caller can print the reason with the usage and leave in one
  // statement.
  const auto fail = [](const std::string& what) -> std::optional<ViewOptions> {
    std::fprintf(stderr, "view_template: %s\n%s", what.c_str(), kUsage);
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (!a.starts_with("--")) {
      positional.push_back(a);
      continue;
    }
    // Options without a value must be handled before the next word is taken below, or they would
    // swallow it.
    if (a == "--perspective") {
      o.perspective = true;
      continue;
    }
    if (a == "--own-camera") {
      o.ownCamera = true;
      continue;
    }
    if (i + 1 >= args.size()) return fail(std::string(a) + " needs a value");
    // The next word is taken as it stands, even with a leading dash, which lets "--yaw -30" work.
    const std::string_view v = args[++i];
    const std::string value(v);
    if (a == "--size") {
      // "720x1280" splits at the first x into 720 and 1280. Without an x both halves stay null and
      // the size is refused, as is a side outside 16 to 8192.
      const auto x = v.find('x');
      const auto w = x == std::string_view::npos ? std::nullopt : eng::text::parseInt32(v.substr(0, x));
      const auto h = x == std::string_view::npos ? std::nullopt : eng::text::parseInt32(v.substr(x + 1));
      if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192) return fail("bad --size " + value);
      o.width = *w;
      o.height = *h;
    } else if (a == "--yaw" || a == "--pitch" || a == "--margin" || a == "--seconds") {
      const auto f = eng::text::parseFloat(v);
      if (!f) return fail("bad " + std::string(a) + " " + value);
      if (a == "--yaw") o.yaw = *f;
      else if (a == "--pitch") o.pitch = std::clamp(*f, -89.0f, 89.0f);
      else if (a == "--margin") o.margin = std::clamp(*f, 0.1f, 10.0f);
      else o.seconds = std::clamp(*f, 0.0f, 600.0f);
    } else if (a == "--sky") {
      o.sky = value;
    } else if (a == "--with") {
      // "Machine@ChickenPoint" gives that name and path. Without an @ the substr runs to the end,
      // so the whole value is the name and the path stays empty.
      const auto at = value.find('@');
      o.with.push_back({value.substr(0, at), at == std::string::npos ? std::string() : value.substr(at + 1)});
    } else if (a == "--scene") {
      o.scene.push_back(value);
    } else if (a == "--show") {
      o.show.push_back(value);
    } else if (a == "--hide") {
      o.hide.push_back(value);
    } else if (a == "--place") {
      // "Roof=0,3.5,-1" leaves "0,3.5,-1" to be read one number per pass. Without an equals sign
      // the rest is empty, no number is read and the check after the loop refuses it.
      const auto equals = value.find('=');
      Placement p{value.substr(0, equals)};
      std::string_view rest = equals == std::string::npos ? std::string_view() : v.substr(equals + 1);
      int read = 0;
      for (; read < 3 && !rest.empty(); ++read) {
        const auto comma = rest.find(',');
        const auto f = eng::text::parseFloat(rest.substr(0, comma));
        if (!f) break;
        p.position[read] = *f;
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      }
      // Two numbers stop with read at 2, and a fourth is left over in rest; both fail here.
      if (read != 3 || !rest.empty()) return fail("bad --place " + value);
      o.place.push_back(p);
    } else if (a == "--assets") {
      o.assets = value;
    } else {
      return fail("unknown option " + std::string(a));
    }
  }
  // Checked after the loop because the two names may stand anywhere among the options.
  if (positional.size() != 2) return fail("a template name and an output file are needed");
  o.name = std::string(positional[0]);
  o.out = std::string(positional[1]);
  return o;
}

// Templates stay loaded while their copies live; copies find their own objects through them.
std::vector<std::unique_ptr<eng::Template>>& loaded() {
  static std::vector<std::unique_ptr<eng::Template>> templates;
  return templates;
}

// Copies a template into the scene, under parent or at the top level when that is null. Returns
// null after logging when the template can't be loaded. The copy is made before the template is
// handed to loaded(), as the local pointer is null after the move.
eng::GameObject* place(const std::string& name, eng::Transform* parent) {
  auto tpl = eng::Template::load(name);
  if (!tpl) {
    eng::log::error("template '" + name + "' is missing");
    return nullptr;
  }
  eng::GameObject& copy = eng::GameObject::instantiate(*tpl->root(), parent);
  loaded().push_back(std::move(tpl));
  return &copy;
}

// The world box around every mesh and text drawn under root.
struct Bounds {
  // Starts inside out, so the first point added sets both corners. Each add touches all three
  // axes, which is why empty() need only compare x.
  eng::Vec3 min{1e30f}, max{-1e30f};
  bool empty() const { return min.x > max.x; }
  void add(eng::Vec3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
};

Bounds boundsOf(const eng::GameObject& root) {
  Bounds b;
  std::vector<eng::render::MeshRenderer*> meshes;
  root.getComponentsInChildren(meshes);
  for (const auto* r : meshes) {
    // Hidden or disabled renderers don't widen the frame, so show and hide must be applied before
    // this is called.
    if (!r->isActiveAndEnabled() || !r->mesh) continue;
    const eng::Vec3 lo = r->mesh->boundsMin(), hi = r->mesh->boundsMax();
    // The bits of corner pick low or high per axis: 5 is binary 101, giving high x, low y, high z.
    // All eight are needed because a turned mesh's extremes can come from any of them.
    for (int corner = 0; corner < 8; ++corner)
      b.add(r->transform().transformPoint(
          {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z}));
  }
  std::vector<eng::render::TextMesh*> texts;
  root.getComponentsInChildren(texts);
  for (const auto* t : texts) {
    const eng::Vec3 p = t->transform().position();
    // Text is counted as a cube reaching its size each way from its position; the length of the
    // string is not measured.
    b.add(p - eng::Vec3(t->size));
    b.add(p + eng::Vec3(t->size));
  }
  return b;
}

// A camera turned by yaw and pitch that sees the whole box, with a little room around it.
void frame(eng::render::Camera& camera, const Bounds& b, const ViewOptions& o) {
  const eng::Quat turn = eng::quatFromEuler({o.pitch, o.yaw, 0.0f});
  const eng::Vec3 right = turn * eng::Vec3(1, 0, 0), up = turn * eng::Vec3(0, 1, 0), ahead = turn * eng::Vec3(0, 0, 1);
  const eng::Vec3 centre = 0.5f * (b.min + b.max);
  eng::Vec3 lo(1e30f), hi(-1e30f);
  // Measures the box along the camera's own axes, relative to its centre: x across, y up, z into
  // the picture.
  for (int corner = 0; corner < 8; ++corner) {
    const eng::Vec3 p = eng::Vec3(corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                                  corner & 4 ? b.max.z : b.min.z) - centre;
    const eng::Vec3 v(glm::dot(p, right), glm::dot(p, up), glm::dot(p, ahead));
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  const float aspect = static_cast<float>(o.width) / static_cast<float>(o.height);
  // The width is divided by the aspect to express it as a height. At 720x1280 the aspect is
  // 0.5625, so a box 4 wide and 2 high needs max(1, 2 / 0.5625) = 3.56, or 3.84 with the default
  // margin. The 0.05 floor keeps a single point from giving a zero view.
  const float halfHeight = std::max({0.5f * (hi.y - lo.y), 0.5f * (hi.x - lo.x) / aspect, 0.05f}) * o.margin;
  const eng::Vec3 middle = centre + right * (0.5f * (lo.x + hi.x)) + up * (0.5f * (lo.y + hi.y));
  camera.orthographic = !o.perspective;
  // lo.z is zero or less, being measured from the centre, so this stands the camera 5 units in
  // front of the nearest corner.
  float distance = -lo.z + 5.0f;
  if (o.perspective) {
    camera.fieldOfView = 30.0f;
    // Fits the half height at the depth of the nearest corner, where perspective makes things
    // largest; anything deeper then fits too. With 30 degrees, a half height of 1 needs about 3.73
    // units.
    distance = halfHeight / std::tan(0.5f * camera.fieldOfView * eng::kDegToRad) - lo.z;
  } else {
    camera.orthoSize = halfHeight;
  }
  camera.nearClip = 0.05f;
  // The deepest corner lies at distance + hi.z, so the far plane clears it by at least 50.
  camera.farClip = distance + (hi.z - lo.z) + 50.0f;
  camera.transform().setPosition(middle - ahead * distance);
  camera.transform().setRotation(turn);
}

// A path that isn't found is only warned about, and the rest are still applied.
void setActive(eng::GameObject& root, const std::vector<std::string>& paths, bool on) {
  for (const std::string& path : paths) {
    if (eng::GameObject* go = root.find(path)) go->setActive(on);
    else eng::log::warning("no child '" + path + "' to " + (on ? "show" : "hide"));
  }
}

// Returns the exit code: 0 once the picture is written, 1 on any failure. The asset root and
// component types are set up first because loading templates needs both.
int run(const ViewOptions& o) {
  eng::assets::setRoot(o.assets.empty() ? std::string(SCOOPWORKS_SOURCE_ASSETS) : o.assets);
  RegisterTemplateComponents();
  eng::WindowOptions window;
  window.title = "view_template";
  window.width = o.width;
  window.height = o.height;
  window.sizeGiven = true;
  auto platform = eng::SdlPlatform::open(window);
  if (!platform) return 1;
  // Taken before the pointer is moved into the app; the capture at the end needs the SDL type
  // itself.
  eng::SdlPlatform& sdl = *platform;
  eng::App app(std::move(platform));
  eng::buildFrameSystems(app);

  for (const std::string& name : o.scene)
    if (!place(name, nullptr)) return 1;
  eng::GameObject* subject = place(o.name, nullptr);
  if (!subject) return 1;
  for (const Attachment& a : o.with) {
    eng::GameObject* parent = a.path.empty() ? subject : subject->find(a.path);
    if (!parent) {
      eng::log::error("no child '" + a.path + "' to put '" + a.name + "' under");
      return 1;
    }
    if (!place(a.name, &parent->transform())) return 1;
  }
  // Moves come after the attachments and before the box is measured, so the frame fits the final
  // arrangement.
  for (const Placement& p : o.place) {
    if (eng::GameObject* go = subject->find(p.path)) go->transform().setLocalPosition(p.position);
    else eng::log::warning("no child '" + p.path + "' to move");
  }
  setActive(*subject, o.show, true);
  // Hiding runs last, so a path given to both --show and --hide ends up hidden.
  setActive(*subject, o.hide, false);

  if (!o.sky.empty()) eng::render::setSkyMaterial(eng::render::loadMaterial(o.sky));
  if (!o.ownCamera) {
    // Cameras that came with the templates are switched off, leaving the new one alone to draw the
    // picture.
    for (eng::render::Camera* c : eng::render::Camera::enabledByDepth()) c->setEnabled(false);
    eng::GameObject& cameraObject = eng::GameObject::create("View Camera");
    auto& camera = cameraObject.addComponent<eng::render::Camera>();
    camera.isMain = true;  // world canvases are seen through it
    camera.clear = o.sky.empty() ? eng::render::Camera::Clear::Color : eng::render::Camera::Clear::Sky;
    camera.background = {0.80f, 0.84f, 0.90f, 1.0f};
    const Bounds bounds = boundsOf(*subject);
    if (bounds.empty()) eng::log::warning("'" + o.name + "' draws no mesh: framing its origin");
    // With nothing to measure, a cube 2 units wide around the world origin stands in, as the
    // inverted empty box would give a meaningless camera.
    frame(camera, bounds.empty() ? Bounds{eng::Vec3(-1.0f), eng::Vec3(1.0f)} : bounds, o);
  }
  // Added only when the templates bring no active light. Its yaw follows the view's, so the light
  // falls from the same side of the picture at any --yaw.
  if (!eng::render::Light::active()) {
    eng::GameObject& sun = eng::GameObject::create("View Light");
    sun.transform().setEulerAngles({40.0f, o.yaw + 30.0f, 0.0f});
    auto& light = sun.addComponent<eng::render::Light>();
    light.intensity = 0.62f;
    light.ambient = {0.56f, 0.56f, 0.62f, 1.0f};
  }

  // Two frames at least: components start, interfaces lay out; then the time asked for.
  for (int i = 0; i < 2 || eng::Time::time() < o.seconds; ++i)
    if (!app.step()) return 1;
  // Must be asked for before the step that draws the frame; captured() is read only after that
  // step.
  sdl.captureNextFrame();
  if (!app.step()) return 1;
  if (!eng::render::writePng(o.out, sdl.captured())) {
    eng::log::error("could not write " + o.out);
    return 1;
  }
  eng::log::info("wrote " + o.out);
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  const auto options = readOptions(std::vector<std::string_view>(argv + 1, argv + argc));
  // 2 marks a bad command line, apart from the 1 that run() gives for failures while rendering.
  if (!options) return 2;
  return run(*options);
}
