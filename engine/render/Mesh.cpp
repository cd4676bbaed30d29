/*
 * Builds triangle meshes for eleven basic shapes and keeps one shared copy of each, together with
 * its chain of coarser versions. A shape function feeds corners to a Builder, which fixes the
 * winding, drops collapsed triangles and hands its vectors to a Mesh. The Mesh measures its bounds
 * and takes a fresh id, which stands for its GPU copy until the mesh is destroyed or overwritten.
 * primitive() makes a shape and links its twins on first request, and meshForPixels() later walks
 * those links by on-screen size. The links are keyed by mesh address, so a mesh that has a twin
 * must stay where it is.
 */
#include "engine/render/Mesh.h"

#include "engine/render/GpuCopies.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

namespace eng::render {
namespace {

constexpr float kPi = 3.14159265358979f;

// Counts up from 1, so 0 stays free to mean that a mesh holds no id. The counter is atomic, so two
// threads building meshes cannot draw the same number.
std::uint64_t nextMeshId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// Collects triangles and makes each wind outwards: a generator only says which corners belong together.
struct Builder {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  // Normals may come in at any length except zero, since they are normalised here; a zero vector
  // would turn into NaNs and upset the winding test in triangle().
  std::uint32_t add(Vec3 position, Vec3 normal, Vec2 uv) {
    vertices.push_back({position, glm::normalize(normal), uv});
    return static_cast<std::uint32_t>(vertices.size() - 1);
  }

  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
    const Vec3 face = glm::cross(pb - pa, pc - pa);
    // The cross product is twice the triangle's area in length, so this drops areas below about
    // 5e-8. A tolerance is needed because sin(kPi) in floats is not exactly zero, which leaves a
    // pole's corners slightly apart.
    if (glm::dot(face, face) < 1e-14f) return;  // collapsed at a pole or apex
    const Vec3 outward = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    // The summed vertex normals tell which side is outside. Swapping two corners reverses the
    // winding, so callers may list corners in either direction as long as their normals are right.
    if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }

  // The corners must follow the outline in either direction; the split runs along the diagonal
  // from a to c.
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }

  // A (columns+1) x (rows+1) grid of vertices from surface(u, v) with u, v in 0..1.
  void grid(int columns, int rows, const std::function<void(float u, float v, Vec3& p, Vec3& n)>& surface) {
    // Indices count from the vertices already present, so several grids and discs can share one
    // Builder.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c <= columns; ++c) {
        // The last column lies where the first does on a closed shape, but has u = 1 instead of 0.
        // Sharing those vertices would squeeze the whole texture backwards into the last segment.
        const float u = static_cast<float>(c) / static_cast<float>(columns);
        const float v = static_cast<float>(r) / static_cast<float>(rows);
        Vec3 p, n;
        surface(u, v, p, n);
        add(p, n, {u, v});
      }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        // With 24 columns the stride is 25, so the first cell of a grid starting at vertex 0 joins
        // 0, 1, 26 and 25.
        const std::uint32_t i = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
        quad(i, i + 1, i + stride + 1, i + stride);
      }
  }

  // The side of a cylinder, cone or cut cone along y, centred at the origin.
  void taperedWall(float bottomRadius, float topRadius, float height, int segments) {
    // The normal leans up by the change of radius over height. For a cone of radius 0.5 and height
    // 1 it is (cos a, 0.5, sin a), at right angles to the wall's direction (-0.5 cos a, 1, -0.5
    // sin a). The lower limit on height avoids a division by zero.
    const float slope = (bottomRadius - topRadius) / std::max(height, 1e-6f);
    grid(segments, 1, [&](float u, float v, Vec3& p, Vec3& n) {
      const float a = 2.0f * kPi * u;
      const float r = bottomRadius + (topRadius - bottomRadius) * v;
      n = {std::cos(a), slope, std::sin(a)};
      p = {r * std::cos(a), height * (v - 0.5f), r * std::sin(a)};
    });
  }

  // A flat disc facing normal, centred at y.
  void disc(float radius, float y, Vec3 normal, int segments) {
    // The disc gets its own rim vertices instead of reusing those of a wall, because the two need
    // different normals for a sharp edge.
    const std::uint32_t centre = add({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      add({radius * std::cos(a), y, radius * std::sin(a)}, normal,
          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s)
      triangle(centre, first + static_cast<std::uint32_t>(s), first + static_cast<std::uint32_t>(s) + 1);
  }

  // Moves the vectors out, so this is the last call on a Builder.
  Mesh build(std::string name) { return Mesh(std::move(name), std::move(vertices), std::move(indices)); }
};

int atLeast(int value, int minimum) { return std::max(value, minimum); }

// A cylinder or a cut cone with both ends closed.
Mesh closedTube(std::string name, float bottomRadius, float topRadius, float height, int segments) {
  Builder b;
  // Clamped once here so that the wall and both discs get the same count and their rims meet
  // without gaps.
  segments = atLeast(segments, 3);
  b.taperedWall(bottomRadius, topRadius, height, segments);
  b.disc(topRadius, height * 0.5f, {0, 1, 0}, segments);
  b.disc(bottomRadius, -height * 0.5f, {0, -1, 0}, segments);
  return b.build(std::move(name));
}

} // namespace

// The bounds come first, because the radius is measured from their centre. Without vertices the
// bounds and radius stay zero, and front() is not reached.
Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : name_(std::move(name)), vertices_(std::move(vertices)), indices_(std::move(indices)), id_(nextMeshId()) {
  if (vertices_.empty()) return;
  boundsMin_ = boundsMax_ = vertices_.front().position;
  for (const Vertex& v : vertices_) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
  }
  const Vec3 centre = 0.5f * (boundsMin_ + boundsMax_);
  for (const Vertex& v : vertices_) radius_ = std::max(radius_, glm::length(v.position - centre));
}

// The geometry and measurements are copied but the id is new; with a shared id, destroying one
// mesh would report the other's GPU copy as gone.
Mesh::Mesh(const Mesh& other)
    : name_(other.name_), vertices_(other.vertices_), indices_(other.indices_), boundsMin_(other.boundsMin_),
      boundsMax_(other.boundsMax_), radius_(other.radius_), id_(nextMeshId()) {}

// Zeroing the source's id keeps its destructor from reporting the GPU copy that now belongs to
// this mesh.
Mesh::Mesh(Mesh&& other) noexcept
    : name_(std::move(other.name_)), vertices_(std::move(other.vertices_)), indices_(std::move(other.indices_)),
      boundsMin_(other.boundsMin_), boundsMax_(other.boundsMax_), radius_(other.radius_),
      id_(std::exchange(other.id_, 0)) {}

Mesh& Mesh::operator=(const Mesh& other) {
  // Copies into a temporary and then move-assigns it, which retires the old id and brings in the
  // copy's new one. The self check keeps a self-assignment from changing the id for nothing.
  if (this != &other) *this = Mesh(other);
  return *this;
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
  if (this == &other) return *this;
  // The old id has to be reported before it is overwritten below, as nothing else remembers it.
  if (id_) detail::meshGone(id_);
  name_ = std::move(other.name_);
  vertices_ = std::move(other.vertices_);
  indices_ = std::move(other.indices_);
  boundsMin_ = other.boundsMin_;
  boundsMax_ = other.boundsMax_;
  radius_ = other.radius_;
  id_ = std::exchange(other.id_, 0);
  return *this;
}

Mesh::~Mesh() {
  if (id_) detail::meshGone(id_);
}

namespace shapes {

Mesh quad(Vec2 size) {
  Builder b;
  const Vec2 h = size * 0.5f;
  const Vec3 n(0.0f, 0.0f, -1.0f);
  // The order in which the add() calls run is unspecified, so vertex numbers may differ between
  // compilers. Each index still reaches quad() in its own corner's place, so the shape is the
  // same.
  b.quad(b.add({-h.x, -h.y, 0}, n, {0, 0}), b.add({h.x, -h.y, 0}, n, {1, 0}), b.add({h.x, h.y, 0}, n, {1, 1}),
         b.add({-h.x, h.y, 0}, n, {0, 1}));
  return b.build("Quad");
}

Mesh box(Vec3 size) {
  Builder b;
  const Vec3 h = size * 0.5f;
  // Each face: its normal and two in-plane axes (u right, v up as seen from outside).
  const std::array<std::array<Vec3, 3>, 6> faces{{
      {Vec3(0, 0, -1), Vec3(1, 0, 0), Vec3(0, 1, 0)},
      {Vec3(0, 0, 1), Vec3(-1, 0, 0), Vec3(0, 1, 0)},
      {Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0)},
      {Vec3(-1, 0, 0), Vec3(0, 0, -1), Vec3(0, 1, 0)},
      {Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(0, 0, 1)},
      {Vec3(0, -1, 0), Vec3(1, 0, 0), Vec3(0, 0, -1)},
  }};
  for (const auto& [n, u, v] : faces) {
    // The product with h works per component: on the front face of a unit box, corner(1, -1) is
    // (1, -1, -1) * 0.5 = (0.5, -0.5, -0.5). Each face adds four corners of its own, 24 in all, to
    // keep the edges hard.
    const auto corner = [&, n = n, u = u, v = v](float su, float sv) { return (n + u * su + v * sv) * h; };
    b.quad(b.add(corner(-1, -1), n, {0, 0}), b.add(corner(1, -1), n, {1, 0}), b.add(corner(1, 1), n, {1, 1}),
           b.add(corner(-1, 1), n, {0, 1}));
  }
  return b.build("Box");
}

Mesh roundedBox(Vec3 size, float radius, int segments) {
  Builder b;
  segments = atLeast(segments, 1);
  const Vec3 h = size * 0.5f;
  // A radius above the smallest half size would make inner negative and turn the clamp range below
  // inside out.
  radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  const Vec3 inner = h - Vec3(radius);
  // Samples along one face axis: the rounded edge, the flat middle, the other rounded edge.
  std::vector<float> t;
  // For 2 segments t becomes -1, -0.71, 0, 0, 0.71, 1. The first three belong to the lower rounded
  // edge and the last three to the upper, giving 5 columns.
  for (int s = segments; s >= 0; --s) t.push_back(-(std::sin(0.5f * kPi * static_cast<float>(s) / static_cast<float>(segments))));
  for (int s = 0; s <= segments; ++s) t.push_back(std::sin(0.5f * kPi * static_cast<float>(s) / static_cast<float>(segments)));
  const auto columns = static_cast<int>(t.size()) - 1;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      b.grid(columns, columns, [&](float u, float v, Vec3& p, Vec3& n) {
        const auto pick = [&](float f, int a) {
          // Recovers the sample number from the grid's fraction. Rounding matters, since 3/5 * 5
          // may come out just under 3 and truncation would pick the wrong sample.
          const auto i = static_cast<std::size_t>(std::lround(f * static_cast<float>(columns)));
          const float s = t[i];
          // The flat part keeps a seam at the edge of the rounding (two samples at 0 in t).
          return (i <= static_cast<std::size_t>(segments) ? -inner[a] : inner[a]) + radius * s;
        };
        Vec3 q(0.0f);
        q[axis] = side * h[axis];
        q[ua] = pick(u, ua);
        q[va] = pick(v, va);
        // The nearest point of the inner box is the centre of the rounding, and the surface lies
        // radius away from it. Neighbouring faces get the same positions and normals along their
        // shared border, so no crease shows.
        const Vec3 clamped = glm::clamp(q, -inner, inner);
        n = q - clamped;
        // With a radius of 0 there is no offset to normalise, so the face's own direction stands
        // in.
        if (glm::dot(n, n) < 1e-12f) n[axis] = side;
        p = clamped + radius * glm::normalize(n);
      });
    }
  return b.build("RoundedBox");
}

Mesh cylinder(float radius, float height, int segments) {
  return closedTube("Cylinder", radius, radius, height, segments);
}

Mesh cone(float radius, float height, int segments) {
  Builder b;
  segments = atLeast(segments, 3);
  // The top row shrinks to one point, so triangle() drops one of each segment's two triangles. The
  // apex keeps a vertex per column, each with the normal of its side.
  b.taperedWall(radius, 0.0f, height, segments);
  b.disc(radius, -height * 0.5f, {0, -1, 0}, segments);
  return b.build("Cone");
}

Mesh sphere(float radius, int segments, int rings) {
  Builder b;
  // Rows run from the bottom pole to the top one. A single ring would join pole to pole and leave
  // no surface, hence at least 2.
  b.grid(atLeast(segments, 3), atLeast(rings, 2), [&](float u, float v, Vec3& p, Vec3& n) {
    const float a = 2.0f * kPi * u, polar = kPi * v;
    n = {std::sin(polar) * std::cos(a), -std::cos(polar), std::sin(polar) * std::sin(a)};
    p = radius * n;
  });
  return b.build("Sphere");
}

Mesh capsule(float radius, float height, int segments, int rings) {
  Builder b;
  // Keeps the straight part from going negative; at half the height the capsule becomes a sphere.
  radius = std::min(radius, height * 0.5f);
  const float straight = height * 0.5f - radius;
  rings = atLeast(rings, 1);
  // One grid from the bottom pole to the top pole: a half sphere, the straight wall, a half sphere.
  const int rows = 2 * rings + 1;
  b.grid(atLeast(segments, 3), rows, [&](float u, float v, Vec3& p, Vec3& n) {
    const float a = 2.0f * kPi * u;
    const int row = static_cast<int>(std::lround(v * static_cast<float>(rows)));
    const bool lower = row <= rings;
    // Both rows beside the wall sit at 90 degrees. With 6 rings, rows 0 to 6 form the lower half
    // and rows 7 to 13 the upper, and the wall spans rows 6 to 7.
    const float polar = lower ? 0.5f * kPi * static_cast<float>(row) / static_cast<float>(rings)
                              : 0.5f * kPi * (1.0f + static_cast<float>(row - rings - 1) / static_cast<float>(rings));
    n = {std::sin(polar) * std::cos(a), -std::cos(polar), std::sin(polar) * std::sin(a)};
    p = radius * n + Vec3(0.0f, lower ? -straight : straight, 0.0f);
  });
  return b.build("Capsule");
}

Mesh torus(float majorRadius, float minorRadius, int segments, int sides) {
  Builder b;
  b.grid(atLeast(segments, 3), atLeast(sides, 3), [&](float u, float v, Vec3& p, Vec3& n) {
    const float a = 2.0f * kPi * u, s = 2.0f * kPi * v;
    const Vec3 ring(std::cos(a), 0.0f, std::sin(a));
    // The normal points from the centre line of the tube to its surface, so the position is that
    // centre line plus minorRadius along the normal.
    n = ring * std::cos(s) + Vec3(0.0f, std::sin(s), 0.0f);
    p = ring * majorRadius + n * minorRadius;
  });
  return b.build("Torus");
}

Mesh wedge(Vec3 size) {
  Builder b;
  const Vec3 h = size * 0.5f;
  const auto at = [&](float x, float y, float z) { return Vec3(x, y, z) * h; };
  const auto face = [&](Vec3 n, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    b.quad(b.add(p0, n, {0, 0}), b.add(p1, n, {1, 0}), b.add(p2, n, {1, 1}), b.add(p3, n, {0, 1}));
  };
  face({0, -1, 0}, at(-1, -1, 1), at(1, -1, 1), at(1, -1, -1), at(-1, -1, -1));
  face({0, 0, 1}, at(1, -1, 1), at(-1, -1, 1), at(-1, 1, 1), at(1, 1, 1));
  // The slope runs along (0, h.y, h.z), so (0, h.z, -h.y) is perpendicular to it for any
  // proportions and faces up and to the front.
  face({0, h.z, -h.y}, at(-1, -1, -1), at(1, -1, -1), at(1, 1, 1), at(-1, 1, 1));
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 n(side, 0, 0);
    b.triangle(b.add(at(side, -1, -1), n, {0, 0}), b.add(at(side, -1, 1), n, {1, 0}), b.add(at(side, 1, 1), n, {1, 1}));
  }
  return b.build("Wedge");
}

Mesh frustum(float bottomRadius, float topRadius, float height, int segments) {
  return closedTube("Frustum", bottomRadius, topRadius, height, segments);
}

Mesh hemisphere(float radius, int segments, int rings) {
  Builder b;
  segments = atLeast(segments, 3);
  b.grid(segments, atLeast(rings, 1), [&](float u, float v, Vec3& p, Vec3& n) {
    // Starts at the equator and ends at the pole, so the first row meets the rim of the base disc,
    // which uses the same clamped segment count.
    const float a = 2.0f * kPi * u, polar = 0.5f * kPi * (1.0f - v);
    n = {std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
    p = radius * n;
  });
  b.disc(radius, 0.0f, {0, -1, 0}, segments);
  return b.build("Hemisphere");
}

} // namespace shapes

namespace {

// Entries must keep the enum's order, because primitiveName() indexes by the enum value. The
// length also sizes the array in built().
constexpr std::array<std::pair<Primitive, std::string_view>, 11> kNames{{
    {Primitive::Quad, "Quad"},
    {Primitive::Box, "Box"},
    {Primitive::RoundedBox, "RoundedBox"},
    {Primitive::Cylinder, "Cylinder"},
    {Primitive::Cone, "Cone"},
    {Primitive::Sphere, "Sphere"},
    {Primitive::Capsule, "Capsule"},
    {Primitive::Torus, "Torus"},
    {Primitive::Wedge, "Wedge"},
    {Primitive::Frustum, "Frustum"},
    {Primitive::Hemisphere, "Hemisphere"},
}};

Mesh make(Primitive kind) {
  switch (kind) {
  case Primitive::Quad: return shapes::quad();
  case Primitive::Box: return shapes::box();
  case Primitive::RoundedBox: return shapes::roundedBox();
  case Primitive::Cylinder: return shapes::cylinder();
  case Primitive::Cone: return shapes::cone();
  case Primitive::Sphere: return shapes::sphere();
  case Primitive::Capsule: return shapes::capsule();
  case Primitive::Torus: return shapes::torus();
  case Primitive::Wedge: return shapes::wedge();
  case Primitive::Frustum: return shapes::frustum();
  // Leaves the switch for the return after it, so that the function ends in a return on this path
  // too.
  case Primitive::Hemisphere: break;
  }
  return shapes::hemisphere();
}

// The coarser twins of a primitive, each drawn below the on-screen radius given with it. A capsule's and a
// torus's round sections are far smaller than their whole, so they need fewer segments at each size.
std::vector<std::pair<Mesh, float>> makeCoarser(Primitive kind) {
  std::vector<std::pair<Mesh, float>> twins;
  const std::array<float, 4> below{kCoarseBelowPixels, kSmallBelowPixels, kTinyBelowPixels, kSpeckBelowPixels};
  // Pairs each level with the limit at the same position, finest first. Shapes without rings
  // ignore the second number. The sizes passed here must match the default arguments of the
  // shapes, or an object would change size when its twin takes over.
  const auto chain = [&](const std::array<std::pair<int, int>, 4>& levels, const auto& make) {
    for (std::size_t i = 0; i < levels.size(); ++i) twins.emplace_back(make(levels[i].first, levels[i].second), below[i]);
  };
  switch (kind) {
  case Primitive::RoundedBox:
    // The rounding is a tenth of the size: a bevel shows it within half a pixel up to 64 pixels, a box
    // below 16.
    twins.emplace_back(shapes::roundedBox(Vec3(1.0f), 0.1f, 1), 2.0f * kCoarseBelowPixels);
    twins.emplace_back(shapes::box(), kSmallBelowPixels);
    break;
  case Primitive::Cylinder:
    chain({{{12, 0}, {8, 0}, {6, 0}, {4, 0}}}, [](int s, int) { return shapes::cylinder(0.5f, 1.0f, s); });
    break;
  case Primitive::Cone:
    chain({{{12, 0}, {8, 0}, {6, 0}, {4, 0}}}, [](int s, int) { return shapes::cone(0.5f, 1.0f, s); });
    break;
  case Primitive::Sphere:
    chain({{{12, 6}, {8, 4}, {6, 3}, {4, 2}}}, [](int s, int r) { return shapes::sphere(0.5f, s, r); });
    break;
  case Primitive::Capsule:
    chain({{{8, 3}, {6, 2}, {6, 1}, {4, 1}}}, [](int s, int r) { return shapes::capsule(0.25f, 1.0f, s, r); });
    break;
  case Primitive::Torus:
    chain({{{12, 6}, {8, 4}, {6, 4}, {4, 3}}}, [](int s, int r) { return shapes::torus(0.35f, 0.15f, s, r); });
    break;
  case Primitive::Frustum:
    chain({{{12, 0}, {8, 0}, {6, 0}, {4, 0}}}, [](int s, int) { return shapes::frustum(0.5f, 0.3f, 1.0f, s); });
    break;
  case Primitive::Hemisphere:
    chain({{{12, 3}, {8, 2}, {6, 2}, {4, 1}}}, [](int s, int r) { return shapes::hemisphere(0.5f, s, r); });
    break;
  case Primitive::Quad:
  case Primitive::Box:
  case Primitive::Wedge: break;
  }
  return twins;
}

// The mesh sits behind a pointer so that its address survives a rehash of the map; that address is
// itself the key of the next link.
struct Twin {
  std::unique_ptr<Mesh> mesh;
  float belowPixels = 0.0f;
};

std::unordered_map<const Mesh*, Twin>& twins() {
  static std::unordered_map<const Mesh*, Twin> map;
  return map;
}

std::array<std::unique_ptr<Mesh>, kNames.size()>& built() {
  static std::array<std::unique_ptr<Mesh>, kNames.size()> meshes;
  return meshes;
}

} // namespace

const Mesh& primitive(Primitive kind) {
  // A reference to the slot, so that the new mesh is stored for later calls.
  std::unique_ptr<Mesh>& full = built()[static_cast<std::size_t>(kind)];
  if (!full) {
    full = std::make_unique<Mesh>(make(kind));
    const Mesh* finer = full.get();
    for (auto& [coarser, below] : makeCoarser(kind)) {
      auto twin = std::make_unique<Mesh>(std::move(coarser));
      // The address is taken before the pointer is moved away, since it becomes the key for the
      // next twin. A sphere ends up as 24 segments, then 12, 8, 6 and 4.
      const Mesh* next = twin.get();
      setCoarserTwin(*finer, std::move(twin), below);
      finer = next;
    }
  }
  return *full;
}

const Mesh* coarserTwin(const Mesh& mesh) {
  const auto& map = twins();
  const auto it = map.find(&mesh);
  return it == map.end() ? nullptr : it->second.mesh.get();
}

const Mesh& meshForPixels(const Mesh& mesh, float radiusPixels) {
  const auto& map = twins();
  const Mesh* drawn = &mesh;
  // Each step needs the radius to be below the current link's limit, so limits should fall along a
  // chain. A sphere at 10 pixels passes 32 and 16 but not 8, and is drawn with 8 segments. At
  // exactly 32 the full mesh stays.
  for (auto it = map.find(drawn); it != map.end() && radiusPixels < it->second.belowPixels; it = map.find(drawn))
    drawn = it->second.mesh.get();
  return *drawn;
}

void setCoarserTwin(const Mesh& mesh, std::unique_ptr<Mesh> twin, float belowPixels) {
  // The map takes ownership. A second call for the same mesh replaces the earlier twin and
  // destroys it.
  twins()[&mesh] = {std::move(twin), belowPixels};
}

std::optional<Primitive> primitiveNamed(std::string_view name) {
  // Matches the whole name including case, so "box" finds nothing.
  for (const auto& [kind, n] : kNames)
    if (n == name) return kind;
  return std::nullopt;
}

std::string_view primitiveName(Primitive kind) { return kNames[static_cast<std::size_t>(kind)].second; }

} // namespace eng::render
