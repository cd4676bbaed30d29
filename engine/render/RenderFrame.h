// One frame as the GPU will draw it, gathered from the enabled cameras and renderers: per camera, what
// lies inside its view (bounding spheres against the frustum), curved primitives that cover only a few
// pixels swapped for their coarser twins, opaque meshes grouped by material and mesh (one instanced draw
// each), then transparent meshes, sprites and world text back to front, merged into one draw wherever
// neighbours share a texture; then the UI's draw lists as the UI built them (already batched by
// texture, material and clip). Built without a GPU, so tests can read it.
#pragma once

#include "engine/render/Camera.h"
#include "engine/ui/DrawList.h"

#include <optional>
#include <variant>
#include <vector>

namespace eng::render {

class Mesh;
class Material;
class MeshRenderer;
class Texture;

struct MeshBatch {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  std::vector<Mat4> models;  // one instance each, in draw order
  std::vector<const MeshRenderer*> sources;  // what drew each instance, beside models (for developer figures)
};

struct QuadVertex {
  Vec3 position{0.0f};
  Vec2 uv{0.0f};
  Color color{};
};

struct QuadBatch {
  const Texture* texture = nullptr;     // never null: plain quads use the white texture
  std::vector<QuadVertex> vertices;     // four per quad, in order around it (drawn as 0-1-2 and 0-2-3)
  std::optional<ui::RectF> clip;        // screen pixels
  std::size_t quadCount() const { return vertices.size() / 4; }
};

using TransparentDraw = std::variant<MeshBatch, QuadBatch>;

struct CameraPass {
  const Camera* camera = nullptr;
  Mat4 view{1.0f}, projection{1.0f};
  Vec4 pixelRect{0.0f};
  std::vector<MeshBatch> opaque;
  std::vector<TransparentDraw> transparent;
};

struct FrameLight {
  Vec3 direction{0.3f, -0.6f, 0.75f};  // where the light shines to
  Color color{1.0f, 0.96f, 0.9f, 1.0f};
  Color ambient{0.35f, 0.37f, 0.42f, 1.0f};
};

struct RenderFrame {
  Vec2 screen{0.0f};
  FrameLight light;
  std::vector<CameraPass> passes;
  std::vector<const ui::UiDrawList*> ui;  // read where they lie, in order, over every camera
  std::size_t drawCalls() const;
};

RenderFrame buildRenderFrame(Vec2 screen, std::vector<const ui::UiDrawList*> ui);

} // namespace eng::render
