// The OpenGL 3.3 core renderer (through libepoxy): draws a RenderFrame with instanced meshes, batched
// quads and a sky gradient. Needs a current GL context for its whole life.
#pragma once

#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng::render {

class GlRenderer final : public Renderer {
public:
  // Null (logged) when the context lacks what the shaders need.
  static std::unique_ptr<GlRenderer> create();
  ~GlRenderer() override;

  void drawUi(const ui::UiDrawList& list) override;
  void renderFrame(Vec2 drawableSize) override;
  bool readPixels(Image& out) override;
  FrameStats lastFrame() const override { return stats_; }

private:
  struct GpuMesh;
  struct GpuTexture;
  struct Programs;
  GlRenderer() = default;
  bool init();

  const GpuMesh& gpuMesh(const Mesh& mesh);
  unsigned gpuTexture(const Texture& texture);
  void drawPass(const CameraPass& pass, const FrameLight& light, bool firstPass);
  void drawSky(const Material& sky);
  void drawMeshBatch(const MeshBatch& batch, const Mat4& viewProjection, const FrameLight& light);
  void drawQuads(const QuadBatch& batch, const Mat4& viewProjection);

  struct Instance {
    Mat4 model;
    glm::mat3 normal;
  };

  std::unique_ptr<Programs> programs_;
  std::vector<Instance> instances_;
  std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<std::uint64_t, std::unique_ptr<GpuTexture>> textures_;
  unsigned instanceBuffer_ = 0;
  unsigned quadArray_ = 0, quadBuffer_ = 0, quadIndices_ = 0;
  std::size_t quadCapacity_ = 0;
  unsigned skyArray_ = 0;
  ui::UiDrawList ui_;
  Vec2 drawable_{0.0f};
  FrameStats stats_;
};

} // namespace eng::render
