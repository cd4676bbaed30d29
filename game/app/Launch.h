// The entry object of the game: it stands in the scene for the whole run, loads the tables while the
// loading state is on, initialises every manager in one fixed order, and drives the per-frame loop.
#pragma once

#include "game/core/SingletonMonoBehavior.h"

#include "engine/core/Math.h"

#include <span>
#include <string_view>

namespace eng::render {
class Material;
}

class Launch : public SingletonMonoBehavior<Launch> {
public:
  // One step of the start-up after the tables are loaded. Steps run in the order of the list.
  struct InitStep {
    const char* name;
    void (*run)();
  };
  static std::span<const InitStep> InitLogicSteps();

  eng::Routine InitClient();
  void InitLogic();
  void InitView();
  void UpdateView();
  void ConveyorUpdate();
  // Asks every manager that keeps values in memory to write them (SaveGame).
  static void SaveData();

  // The material every conveyor belt of the factories shares: scrolling its texture moves them all.
  static constexpr std::string_view CONVEYOR_MATERIAL = "Conveyor";
  eng::render::Material* conveyor2 = nullptr;
  eng::Vec2 conveyorSpeed{0.0f, 4.0f};
  eng::Vec2 conveyorValue{0.0f, 0.0f};

protected:
  // Launch has its own creation step in place of the singleton's duplicate check.
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onFocus(bool gained) override;
  void onQuit() override;
};
