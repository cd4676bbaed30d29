// Windows on a fresh scene and interface: the shipped interface pieces (layers, shade, backdrop, banner)
// copied into a temporary asset root beside the test's own window templates, and an app that steps frames
// with the interface's phases (pointer dispatch, tweens, animators) as the game does.
#pragma once

#include "game/core/Singleton.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/UiComponents.h"
#include "game/ui/WindowMgr.h"

#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/core/Assets.h"
#include "engine/frame/FrameSystems.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiSystem.h"

#include "tests/engine/ui/UiFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Every hook of every probe window, in the order they ran: "AlphaWindow.OnPreOpen".
inline std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

template <class T>
class ProbeWindow : public BaseWindowWrapper<T> {
public:
  ProbeWindow() = default;
  ProbeWindow(const ProbeWindow& other) : BaseWindowWrapper<T>(other) {}

protected:
  void InitCtrl() override { Note("InitCtrl"); }
  void OnPreOpen() override { Note("OnPreOpen"); }
  void InitMsg() override { Note("InitMsg"); }
  void OnOpen() override { Note(this->gameObject().activeSelf() ? "OnOpen(shown)" : "OnOpen(hidden)"); }
  void ClearMsg() override { Note("ClearMsg"); }
  void OnPreClose() override { Note("OnPreClose"); }
  void OnClose() override {
    Note("OnClose");
    BaseWindow::OnClose();
  }

private:
  void Note(const char* hook) { HookLog().push_back(std::string(this->WindowName()) + "." + hook); }
};

class AlphaWindow final : public ProbeWindow<AlphaWindow> {};
class BravoWindow final : public ProbeWindow<BravoWindow> {};
class CharlieWindow final : public ProbeWindow<CharlieWindow> {};

class WindowTest : public UiTest {
protected:
  WindowTest() : app(std::make_unique<eng::HeadlessPlatform>(kFrameSeconds)) {}

  static constexpr float kFrameSeconds = 0.05f;

  void SetUp() override {
    UiTest::SetUp();
    ISingleton::ResetAll();
    HookLog().clear();
    eng::ui::registerComponents();
    eng::anim::registerComponents();
    eng::fx::registerComponents();
    RegisterUiComponents();
    eng::ComponentRegistry& r = eng::ComponentRegistry::instance();
    r.add<AlphaWindow>("AlphaWindow");
    r.add<BravoWindow>("BravoWindow");
    r.add<CharlieWindow>("CharlieWindow");
    eng::buildFrameSystems(app);
    eng::ui::setScreenSize({720.0f, 1280.0f});
    previousRoot = eng::assets::root();
    dir = std::filesystem::temp_directory_path() /
          ("scoopworks_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy(std::filesystem::path(SCOOPWORKS_SOURCE_ASSETS) / "ui", dir / "ui",
                          std::filesystem::copy_options::recursive);
    eng::assets::setRoot(dir);
  }
  void TearDown() override {
    eng::assets::setRoot(previousRoot);
    std::filesystem::remove_all(dir);
    ISingleton::ResetAll();
    UiTest::TearDown();
  }

  // A window template "ui/Win_<cls>": a full-layer root with its settings (JSON fields of WindowInfo)
  // and content (JSON children).
  void WriteWindow(const std::string& cls, const std::string& info, const std::string& children = "[]") const {
    std::ofstream(dir / "ui" / ("Win_" + cls + ".json"))
        << R"({"name": "Win", "components": [{"type": "UiTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],)"
        << R"( "size": [0, 0]}, {"type": "WindowInfo")" << (info.empty() ? "" : ", ") << info << R"(}, {"type": ")"
        << cls << R"("}], "children": )" << children << "}";
  }

  // A centred button of the given size (canvas units), at a point from the centre.
  static std::string Button(const std::string& name, int width, int height, const std::string& at = "[0, 0]") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "UiTransform", "anchoredPosition": )" + at +
           R"(, "size": [)" + std::to_string(width) + ", " + std::to_string(height) +
           R"(]}, {"type": "Image"}, {"type": "Button"}]})";
  }

  void Seconds(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrameSeconds) app.step();
  }

  eng::App app;
  std::filesystem::path dir;
  std::filesystem::path previousRoot;
};
