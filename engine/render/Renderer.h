// The renderer the window presents through. The headless one draws nothing and costs nothing; the GL one
// draws the scene's cameras and then the UI handed to it during the frame.
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::render {

class MeshRenderer;

struct FrameStats {
  std::size_t drawCalls = 0;
  std::size_t meshInstances = 0;
  std::size_t quads = 0;
};

// What one mesh instance of a counted frame cost: the triangles sent and the fragments that passed the
// depth test (those shaded). The sky is counted with no renderer.
struct InstanceCost {
  const MeshRenderer* renderer = nullptr;
  std::size_t triangles = 0;
  std::uint64_t fragments = 0;
};

// The GPU copies of textures and meshes alive now: each goes when the texture or mesh it copies goes.
struct GpuObjects {
  std::size_t textures = 0;
  std::size_t meshes = 0;
  std::size_t total() const { return textures + meshes; }
};

class Renderer {
public:
  virtual ~Renderer() = default;

  // This frame's UI (ui::buildDrawList's result): may be called any number of times during a frame, the
  // lists drawing in the order given; drawn over every camera at present. The lists are read where they
  // lie when the frame is drawn, so they must live until then.
  virtual void drawUi(const ui::UiDrawList& list) = 0;
  // Draws the scene as it stands and the UI handed over since the last frame.
  virtual void renderFrame(Vec2 drawableSize) = 0;
  // What the last frame drew, rows from the top. False when the backend has no pixels.
  virtual bool readPixels(Image& out) = 0;
  virtual FrameStats lastFrame() const { return {}; }
  virtual GpuObjects gpuObjects() const { return {}; }
  // Developer figures: the next frame draws each mesh instance alone and counts what it cost, read with
  // counted() until the next frame (the renderers named are alive until then). Slow; nothing else changes.
  virtual void countNextFrame() {}
  virtual const std::vector<InstanceCost>& counted() const {
    static const std::vector<InstanceCost> none;
    return none;
  }
};

class NullRenderer final : public Renderer {
public:
  void drawUi(const ui::UiDrawList&) override {}
  void renderFrame(Vec2) override {}
  bool readPixels(Image&) override { return false; }
};

// The share of the window's width and height the cameras under the interface draw at, from
// kMinSceneScale to 1: below 1 the scene is drawn smaller and stretched over the window with linear
// filtering, while the interface keeps every pixel. Fewer shaded pixels on a software rasteriser.
inline constexpr float kMinSceneScale = 0.25f;
void setSceneScale(float scale);  // clamped into [kMinSceneScale, 1]
float sceneScale();

// The renderer the game draws through: a NullRenderer until a window installs its own.
Renderer& renderer();
void setRenderer(Renderer* renderer);  // null: back to the headless one

} // namespace eng::render
