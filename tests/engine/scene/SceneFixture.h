// A fresh main scene and clock for each test.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

class SceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    eng::Scene::resetMain();
    eng::Time::reset();
  }
  void TearDown() override { eng::Scene::resetMain(); }

  // One frame of the scene without an app: clocks, hooks, routines, cleanup.
  static void frame(float seconds = 1.0f / 60.0f) {
    eng::Time::beginFrame(seconds);
    eng::Scene::main().startAndUpdate();
    eng::routines().step();
    eng::Scene::main().lateUpdate();
    eng::Scene::main().collectDestroyed();
  }
};
