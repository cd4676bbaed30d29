// Triangle meshes and the procedural primitives the scenes are built from. The world is left-handed
// (x right, y up, z away from the viewer); every triangle winds so that (b - a) x (c - a) points out of
// the surface. Primitives are unit sized, built once and shared by every renderer that names them.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::render {

struct Vertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
};

class Mesh {
public:
  Mesh() = default;
  Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
  // A copy is a mesh of its own (with its own GPU copy); a moved mesh takes its source's.
  Mesh(const Mesh& other);
  Mesh(Mesh&& other) noexcept;
  Mesh& operator=(const Mesh& other);
  Mesh& operator=(Mesh&& other) noexcept;
  ~Mesh();  // its GPU copy goes with it

  const std::string& name() const { return name_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  std::size_t triangleCount() const { return indices_.size() / 3; }
  Vec3 boundsMin() const { return boundsMin_; }
  Vec3 boundsMax() const { return boundsMax_; }
  // The distance from the bounds' centre to the farthest vertex: a sphere's own radius, not the
  // half-diagonal of its box (0.87 for a unit sphere, where 0.5 is what it covers on screen).
  float radius() const { return radius_; }
  std::uint64_t id() const { return id_; }  // the GPU copy's key; 0 for an empty or moved-from mesh

private:
  std::string name_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  Vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
  float radius_ = 0.0f;
  std::uint64_t id_ = 0;
};

namespace shapes {
Mesh quad(Vec2 size = Vec2(1.0f));  // in the xy plane, facing the viewer (normal -z)
Mesh box(Vec3 size = Vec3(1.0f));
Mesh roundedBox(Vec3 size = Vec3(1.0f), float radius = 0.1f, int segments = 2);
Mesh cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);  // along y
Mesh cone(float radius = 0.5f, float height = 1.0f, int segments = 24);      // apex up
Mesh sphere(float radius = 0.5f, int segments = 24, int rings = 12);
Mesh capsule(float radius = 0.25f, float height = 1.0f, int segments = 16, int rings = 6);  // along y
Mesh torus(float majorRadius = 0.35f, float minorRadius = 0.15f, int segments = 24, int sides = 12);  // in xz
// A ramp: full bottom and back (+z) faces, the slope rising from the front bottom edge to the back top edge.
Mesh wedge(Vec3 size = Vec3(1.0f));
// A cone cut flat: bottomRadius at the bottom, topRadius at the top, both ends closed.
Mesh frustum(float bottomRadius = 0.5f, float topRadius = 0.3f, float height = 1.0f, int segments = 24);
// The upper half of a sphere on a flat base; the origin is the centre of the base.
Mesh hemisphere(float radius = 0.5f, int segments = 24, int rings = 6);
} // namespace shapes

enum class Primitive { Quad, Box, RoundedBox, Cylinder, Cone, Sphere, Capsule, Torus, Wedge, Frustum, Hemisphere };

const Mesh& primitive(Primitive kind);  // built on first use, then shared

// Curved primitives have coarser twins for when they cover only a few pixels: the same shape with far
// fewer triangles, which a software rasteriser needs. Each twin is drawn below an on-screen radius (in
// pixels, Mesh::radius under the object's scale) and may have a coarser twin of its own; boxes, quads and
// wedges have none. The radii keep a round outline within about a pixel of the true one: 24 segments
// around above 32 pixels, 12 down to 16, 8 down to 8, 6 down to 4, and 4 for a speck below.
inline constexpr float kCoarseBelowPixels = 32.0f;
inline constexpr float kSmallBelowPixels = 16.0f;
inline constexpr float kTinyBelowPixels = 8.0f;
inline constexpr float kSpeckBelowPixels = 4.0f;
const Mesh* coarserTwin(const Mesh& mesh);  // the next coarser one, or null
// What to draw of mesh when its bounding sphere covers radiusPixels on screen: itself or a coarser twin.
const Mesh& meshForPixels(const Mesh& mesh, float radiusPixels);
// Gives a mesh made at run time (a merged static batch) a coarser twin, drawn below that on-screen
// radius and kept as long as the program runs.
void setCoarserTwin(const Mesh& mesh, std::unique_ptr<Mesh> twin, float belowPixels);
std::optional<Primitive> primitiveNamed(std::string_view name);  // "Box", "Sphere", ...
std::string_view primitiveName(Primitive kind);

} // namespace eng::render
