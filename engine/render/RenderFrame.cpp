/*
 * Turns the enabled cameras, renderers and active light into a RenderFrame, a list of batches to
 * draw. For each camera, buildPass culls the meshes and sprites, picks meshes by on-screen size,
 * groups opaque ones by material and mesh, and sorts transparent ones into drawing order before
 * merging neighbours. The frame holds pointers to cameras, meshes, materials, textures, renderers
 * and interface lists, so these must outlive its use.
 */
#include "engine/render/RenderFrame.h"

#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>

namespace eng::render {
namespace {

bool seenBy(const Camera& camera, const Component& c) {
  const int layer = c.gameObject().layer();
  // The range check comes first because shifting by a negative count or by 32 and more is
  // undefined. Layer 3 tests bit 8 of the mask.
  return layer >= 0 && layer < 32 && (camera.cullingMask & (1u << layer)) != 0;
}

void addQuad(QuadBatch& batch, const std::array<Vec3, 4>& corners, Vec2 uvMin, Vec2 uvMax, Color color) {
  // The order matches the corners: low-low, high-low, high-high, low-high. Each quad is exactly
  // four vertices, so batches can be joined by appending.
  const std::array<Vec2, 4> uvs{uvMin, Vec2(uvMax.x, uvMin.y), uvMax, Vec2(uvMin.x, uvMax.y)};
  for (int i = 0; i < 4; ++i) batch.vertices.push_back({corners[i], uvs[i], color});
}

// A glyph quad for every visible character of a layout; place maps box pixels to output positions.
// Screen text snaps each glyph to whole pixels, so that its texels land on pixels and stay sharp.
template <class Place>
void addGlyphs(QuadBatch& batch, Font& font, const TextLayout& layout, Color color, Vec2 origin, bool snap,
               Place place) {
  const int pixels = std::max(1, static_cast<int>(std::lround(layout.size)));
  for (const PlacedGlyph& pg : layout.glyphs) {
    const Font::Glyph& g = font.glyph(pg.codepoint, pixels);
    // Glyphs without width, such as a space, have nothing to draw.
    if (g.size.x <= 0.0f) continue;
    Vec2 lo = origin + pg.pen + g.offset;
    // Only the low corner is rounded and the high one follows from it, so the glyph keeps its
    // exact size.
    if (snap) lo = glm::round(lo);
    const Vec2 hi = lo + g.size;
    addQuad(batch, {place(lo), place(Vec2(hi.x, lo.y)), place(hi), place(Vec2(lo.x, hi.y))}, g.uvMin, g.uvMax, color);
  }
}

// The six planes of what a camera sees, from its view-projection matrix; normals point inwards.
class Frustum {
public:
  explicit Frustum(const Mat4& viewProjection) {
    // After transposing, m[i] is row i of the matrix. A point is inside when -w <= x <= w, and
    // likewise for y and z, which gives each plane as row 3 plus or minus another row.
    const Mat4 m = glm::transpose(viewProjection);
    planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    // Dividing by the normal's length turns the plane equation into a distance in world units,
    // which seesSphere can compare with a radius.
    for (Vec4& p : planes_) p /= glm::length(Vec3(p));
  }
  // Rejects a sphere only when it lies wholly behind one plane: with radius 1, a distance of -0.5
  // passes and -1.5 does not. Near a corner, a sphere just outside may still pass.
  bool seesSphere(Vec3 centre, float radius) const {
    for (const Vec4& p : planes_)
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
  }

private:
  std::array<Vec4, 6> planes_;
};

struct Sphere {
  Vec3 centre;
  float radius;
};

// A sphere around the mesh's bounds, in the world.
Sphere boundingSphere(const Mesh& mesh, const Mat4& model) {
  const Vec3 centre = Vec3(model * Vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1.0f));
  // The columns' lengths are the scales along the three axes, and the largest is used: a radius of
  // 0.5 under scale (1, 2, 1) becomes 1.
  const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
  return {centre, mesh.radius() * scale};
}

struct SortedItem {
  int sortOrder;
  float distance;
  TransparentDraw draw;
};

// Looks only at the last entry, so merging does not change the drawing order. A draw of another
// kind, texture, mesh or material in between starts a new batch.
void mergeInto(std::vector<TransparentDraw>& out, TransparentDraw&& draw) {
  if (!out.empty()) {
    if (auto* quads = std::get_if<QuadBatch>(&draw)) {
      if (auto* last = std::get_if<QuadBatch>(&out.back()); last && last->texture == quads->texture) {
        last->vertices.insert(last->vertices.end(), quads->vertices.begin(), quads->vertices.end());
        return;
      }
    } else {
      auto& mesh = std::get<MeshBatch>(draw);
      if (auto* last = std::get_if<MeshBatch>(&out.back());
          last && last->mesh == mesh.mesh && last->material == mesh.material) {
        last->models.insert(last->models.end(), mesh.models.begin(), mesh.models.end());
        last->sources.insert(last->sources.end(), mesh.sources.begin(), mesh.sources.end());
        return;
      }
    }
  }
  out.push_back(std::move(draw));
}

CameraPass buildPass(const Camera& camera, Vec2 screen) {
  CameraPass pass;
  pass.camera = &camera;
  pass.view = camera.view();
  pass.projection = camera.projection(screen);
  pass.pixelRect = camera.pixelRect(screen);
  const Vec3 eye = camera.transform().position();
  const Vec3 forward = camera.forward();
  // Measured along the view direction and to the object's origin; transparent items are sorted by
  // this.
  const auto distance = [&](const Transform& t) { return glm::dot(t.position() - eye, forward); };
  const Frustum frustum(pass.projection * pass.view);
  // How many pixels one world unit covers at a distance in front of the camera, in the pixels the pass
  // draws into: a scene drawn at a smaller scale needs no more triangles than its own pixels show.
  const float tanHalfFov = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  const float targetHeight = pass.pixelRect.w * (camera.overInterface ? 1.0f : sceneScale());
  const auto pixelsPerUnit = [&](float d) {
    if (camera.orthographic) return targetHeight / (2.0f * std::max(camera.orthoSize, 1e-6f));
    // At a target height of 1080 and a 60 degree view, one unit at distance 10 covers about 94
    // pixels, so a sphere of radius 0.5 covers 47. Limiting the distance to nearClip keeps the
    // result finite for centres beside or behind the eye.
    return targetHeight / (2.0f * std::max(d, camera.nearClip) * std::max(tanHalfFov, 1e-6f));
  };

  std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> opaqueIndex;
  struct Seen {
    float distance;
    const Mat4* model;
    const MeshRenderer* source;
  };
  std::vector<std::vector<Seen>> opaque;  // per batch
  std::vector<MeshBatch> opaqueBatches;
  std::vector<SortedItem> transparent;
  for (const MeshRenderer* r : MeshRenderer::enabled()) {
    if (!r->mesh || !seenBy(camera, *r)) continue;
    const Material* material = r->material ? r->material : &defaultMaterial();
    const Mat4& model = r->transform().localToWorld();
    const Sphere bounds = boundingSphere(*r->mesh, model);
    if (!frustum.seesSphere(bounds.centre, bounds.radius)) continue;
    const float depth = glm::dot(bounds.centre - eye, forward);
    // The twin is chosen before the batch key is made, so near and far copies of one primitive
    // land in different batches.
    const Mesh* mesh = &meshForPixels(*r->mesh, bounds.radius * pixelsPerUnit(depth));
    if (material->transparent || material->color.a < 1.0f) {
      transparent.push_back({r->sortOrder, distance(r->transform()), MeshBatch{mesh, material, {model}, {r}}});
      continue;
    }
    const auto key = std::pair{material->id(), mesh->id()};
    // The new batch's number is the current size, so opaque and opaqueBatches must grow together,
    // as they do below.
    auto [it, added] = opaqueIndex.emplace(key, opaque.size());
    if (added) opaque.emplace_back();
    opaque[it->second].push_back({depth, &model, r});
    if (added) opaqueBatches.push_back({mesh, material, {}});
  }
  // Nearest first inside each batch, and the batches by their nearest: hidden pixels then fail the depth
  // test before any shading (the walls behind everything come last).
  for (auto& models : opaque)
    std::sort(models.begin(), models.end(), [](const Seen& x, const Seen& y) { return x.distance < y.distance; });
  std::vector<std::size_t> byNearest(opaque.size());
  for (std::size_t b = 0; b < byNearest.size(); ++b) byNearest[b] = b;
  std::stable_sort(byNearest.begin(), byNearest.end(),
                   [&](std::size_t x, std::size_t y) { return opaque[x].front().distance < opaque[y].front().distance; });
  pass.opaque.reserve(byNearest.size());
  for (std::size_t b : byNearest) {
    MeshBatch& batch = pass.opaque.emplace_back(std::move(opaqueBatches[b]));
    batch.models.reserve(opaque[b].size());
    batch.sources.reserve(opaque[b].size());
    for (const Seen& seen : opaque[b]) {
      // The matrices are copied only now, when the order is settled; until then just pointers were
      // sorted.
      batch.models.push_back(*seen.model);
      batch.sources.push_back(seen.source);
    }
  }
  for (const SpriteRenderer* s : SpriteRenderer::enabled()) {
    if (!s->sprite || !s->sprite->texture || !seenBy(camera, *s)) continue;
    const Sprite& sp = *s->sprite;
    // Converts texture pixels to world units: 64 pixels at 32 per unit make 2 units, and a pivot
    // of 0.5 then puts the corners at -1 and 1.
    const Vec2 size = sp.size / std::max(sp.pixelsPerUnit, 1e-3f);
    const Vec2 lo = -sp.pivot * size, hi = lo + size;
    const Transform& t = s->transform();
    const std::array<Vec3, 4> corners{t.transformPoint({lo.x, lo.y, 0}), t.transformPoint({hi.x, lo.y, 0}),
                                      t.transformPoint({hi.x, hi.y, 0}), t.transformPoint({lo.x, hi.y, 0})};
    const Vec3 centre = 0.5f * (corners[0] + corners[2]);
    // The corners form a parallelogram around the centre, so one corner of each diagonal is enough
    // to find the farthest.
    if (!frustum.seesSphere(centre, std::max(glm::length(corners[0] - centre), glm::length(corners[1] - centre))))
      continue;
    QuadBatch quad{sp.texture, {}, std::nullopt};
    addQuad(quad, corners, sp.uvMin, sp.uvMax, s->color);
    transparent.push_back({s->sortOrder, distance(t), std::move(quad)});
  }
  for (const TextMesh* tm : TextMesh::enabled()) {
    Font* font = tm->font ? tm->font : Font::standard();
    if (!font || tm->text.empty() || !seenBy(camera, *tm)) continue;
    // World units per layout pixel. Text is laid out at one fixed size and scaled afterwards, so
    // its size does not change which glyphs are fetched.
    const float scale = tm->size / TextMesh::kLayoutPixels;
    TextStyle style;
    style.size = TextMesh::kLayoutPixels;
    style.hAlign = tm->align;
    style.vAlign = VAlign::Middle;
    style.wrap = tm->width > 0.0f;
    // The wrapping width goes the other way, from units to layout pixels: 4 units at a scale of
    // 0.01 give 400.
    const float boxWidth = std::max(tm->width, 0.0f) / std::max(scale, 1e-6f);
    const TextLayout layout = layoutText(*font, tm->text, style, {boxWidth, 0.0f});
    const Transform& t = tm->transform();
    QuadBatch quads{&font->texture(), {}, std::nullopt};
    addGlyphs(quads, *font, layout, tm->color, Vec2(0.0f), false, [&](Vec2 p) {
      // Shifting by half the box centres it on the transform; without a width the shift is zero.
      return t.transformPoint(Vec3((p.x - 0.5f * boxWidth) * scale, p.y * scale, 0.0f));
    });
    transparent.push_back({tm->sortOrder, distance(t), std::move(quads)});
  }
  // Sorting indices keeps the batches (and their vertex vectors) where they are until each is merged once.
  std::vector<std::size_t> order(transparent.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    const SortedItem& a = transparent[x];
    const SortedItem& b = transparent[y];
    // sortOrder outranks distance, so a near item with order 0 is drawn before a far one with
    // order 1. Full ties keep the order of collection: meshes, sprites, then text.
    if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
    return a.distance > b.distance;  // farthest first
  });
  for (const std::size_t index : order) mergeInto(pass.transparent, std::move(transparent[index].draw));
  return pass;
}

} // namespace

// Counts batches, not objects: a batch with 50 models adds one.
std::size_t RenderFrame::drawCalls() const {
  std::size_t n = 0;
  for (const ui::UiDrawList* list : ui) n += list->draws.size();
  for (const CameraPass& p : passes) n += p.opaque.size() + p.transparent.size();
  return n;
}

RenderFrame buildRenderFrame(Vec2 screen, std::vector<const ui::UiDrawList*> ui) {
  RenderFrame frame;
  frame.screen = screen;
  // Without an active light the frame keeps its default light values.
  if (const Light* light = Light::active()) {
    frame.light.direction = glm::normalize(light->transform().rotation() * Vec3(0.0f, 0.0f, 1.0f));
    // Intensity is multiplied into the colour here, so the frame carries no separate intensity.
    frame.light.color = {light->color.r * light->intensity, light->color.g * light->intensity,
                         light->color.b * light->intensity, 1.0f};
    frame.light.ambient = light->ambient;
  }
  for (const Camera* camera : Camera::enabledByDepth()) frame.passes.push_back(buildPass(*camera, screen));
  frame.ui = std::move(ui);
  return frame;
}

} // namespace eng::render
