// The OpenGL 3.3 core renderer (through libepoxy): draws a RenderFrame with instanced meshes, batched
// quads and a sky, then the UI's draw lists as they lie (sent again only when they changed). At a scene
// scale below 1 (sceneScale()) the cameras under the interface draw into a smaller offscreen target that
// is stretched over the window before the interface is drawn at full size. Opaque
// interface runs are drawn front to back into the depth buffer, before the scene when they can be, so
// that what they cover is never shaded; plain runs read no texture and only blended runs blend. It
// keeps a GPU copy of each texture and mesh it draws until that texture or mesh goes. Needs a current
// GL context for its whole life.
#pragma once

#include "engine/render/GpuCopies.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace eng::render {

class GlRenderer final : public Renderer, private GpuCopies {
public:
  // Null (logged) when the context lacks what the shaders need.
  static std::unique_ptr<GlRenderer> create();
  ~GlRenderer() override;

  void drawUi(const ui::UiDrawList& list) override;
  void renderFrame(Vec2 drawableSize) override;
  bool readPixels(Image& out) override;
  FrameStats lastFrame() const override { return stats_; }
  GpuObjects gpuObjects() const override { return {textures_.size(), meshes_.size()}; }
  void countNextFrame() override { countNext_ = true; }
  const std::vector<InstanceCost>& counted() const override { return counted_; }

private:
  struct GpuMesh;
  struct GpuTexture;
  struct Programs;
  GlRenderer() = default;
  bool init();

  void textureGone(std::uint64_t id) override;
  void meshGone(std::uint64_t id) override;
  const GpuMesh& gpuMesh(const Mesh& mesh);
  unsigned gpuTexture(const Texture& texture);
  void ensureQuadIndices(std::size_t quads);  // with the quad or UI vertex array bound
  // clearedAlready: the frame's clear stood in for the camera's (the sky is still drawn, depth-tested, so
  // that opaque interface pixels already in the buffers stay).
  // scale: the share of the window's pixels the pass's target has (1 in the window itself).
  void drawPass(const CameraPass& pass, const FrameLight& light, bool firstPass, bool clearedAlready, Vec2 scale);
  // The offscreen target of the scaled-down scene, made again only when its size changes; false (logged)
  // when the driver cannot make it.
  bool ensureSceneTarget(int width, int height);
  // The scaled-down scene stretched over the window, under the interface's opaque quads drawn already.
  void drawSceneTarget();
  void drawSky(const Material& sky);
  void drawMeshBatch(const MeshBatch& batch, const Mat4& viewProjection, const FrameLight& light);
  // Runs draw under a query of the fragments that pass the depth test, while counting a frame.
  template <class Draw>
  void counting(const MeshRenderer* renderer, std::size_t triangles, Draw draw);
  void drawQuads(const QuadBatch& batch, const Mat4& viewProjection);
  // The frame's UI lists into one vertex buffer; the number of quads in all of them.
  std::size_t uploadUi(const std::vector<const ui::UiDrawList*>& lists);
  // The opaque runs (front to back, writing depth) or the blended ones (back to front, over them).
  void drawUiRuns(const std::vector<const ui::UiDrawList*>& lists, std::size_t quads, bool opaque);
  // Whether the interface's opaque quads may go before the cameras under it.
  bool uiFirst(const std::vector<const CameraPass*>& under) const;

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
  unsigned skyArray_ = 0, skyBuffer_ = 0;
  unsigned uiArray_ = 0, uiBuffer_ = 0;
  unsigned stretchArray_ = 0, stretchBuffer_ = 0;  // one window-covering quad, sent once
  unsigned sceneFramebuffer_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  int sceneWidth_ = 0, sceneHeight_ = 0;
  bool sceneTargetFailed_ = false;  // logged once; the scene then draws at full size
  const ui::UiDrawList* uploaded_ = nullptr;  // the list alone in uiBuffer_, at its version below
  std::uint64_t uploadedVersion_ = 0;
  std::vector<std::size_t> uiFirstQuads_;     // where each of the frame's lists starts in uiBuffer_
  std::optional<std::size_t> uiLastOpaqueRun_;  // counted over the frame's lists in order
  std::vector<const ui::UiDrawList*> ui_;
  Vec2 drawable_{0.0f};
  FrameStats stats_;
  bool countNext_ = false, counting_ = false;
  unsigned countQuery_ = 0;
  std::vector<InstanceCost> counted_;
};

} // namespace eng::render
