#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::Vec3;
using eng::render::Mesh;
using eng::render::Primitive;

struct Case {
  Primitive kind;
  bool convex;
};

class PrimitiveTest : public ::testing::TestWithParam<Case> {};

void expectWellFormed(const Mesh& mesh, bool convex) {
  ASSERT_FALSE(mesh.vertices().empty());
  ASSERT_GT(mesh.triangleCount(), 0u);
  ASSERT_EQ(mesh.indices().size() % 3, 0u);
  for (const auto& v : mesh.vertices()) {
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    EXPECT_TRUE(v.uv.x >= 0.0f && v.uv.x <= 1.0f && v.uv.y >= 0.0f && v.uv.y <= 1.0f);
    for (int a = 0; a < 3; ++a) EXPECT_LE(std::abs(v.position[a]), 0.5f + 1e-5f) << "outside the unit cube";
  }
  const auto& vs = mesh.vertices();
  Vec3 inside(0.0f);  // the mean of the corners lies within a convex shape
  for (const auto& v : vs) inside += v.position / static_cast<float>(vs.size());
  for (std::size_t i = 0; i < mesh.indices().size(); i += 3) {
    const std::uint32_t a = mesh.indices()[i], b = mesh.indices()[i + 1], c = mesh.indices()[i + 2];
    ASSERT_LT(std::max({a, b, c}), vs.size());
    const Vec3 face = glm::cross(vs[b].position - vs[a].position, vs[c].position - vs[a].position);
    const Vec3 normals = vs[a].normal + vs[b].normal + vs[c].normal;
    EXPECT_GT(glm::dot(face, normals), 0.0f) << "triangle " << i / 3 << " winds against its normals";
    if (convex) {
      const Vec3 centroid = (vs[a].position + vs[b].position + vs[c].position) / 3.0f;
      EXPECT_GT(glm::dot(face, centroid - inside), 0.0f) << "triangle " << i / 3 << " faces inwards";
    }
  }
}

TEST_P(PrimitiveTest, IsWellFormedAndWindsOutwards) {
  const Mesh& mesh = eng::render::primitive(GetParam().kind);
  expectWellFormed(mesh, GetParam().convex);
  if (const Mesh* coarse = eng::render::coarserTwin(mesh)) {
    SCOPED_TRACE("the coarser twin");
    expectWellFormed(*coarse, GetParam().convex);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveTest,
                         ::testing::Values(Case{Primitive::Box, true}, Case{Primitive::RoundedBox, true},
                                           Case{Primitive::Cylinder, true}, Case{Primitive::Cone, true},
                                           Case{Primitive::Sphere, true}, Case{Primitive::Capsule, true},
                                           Case{Primitive::Torus, false}, Case{Primitive::Quad, false},
                                           Case{Primitive::Wedge, true}, Case{Primitive::Frustum, true},
                                           Case{Primitive::Hemisphere, true}),
                         [](const auto& param) { return std::string(eng::render::primitiveName(param.param.kind)); });

TEST(MeshTest, PrimitivesAreBuiltOnceAndShared) {
  const Mesh& a = eng::render::primitive(Primitive::Sphere);
  const Mesh& b = eng::render::primitive(Primitive::Sphere);
  EXPECT_EQ(&a, &b);
  EXPECT_NE(a.id(), eng::render::primitive(Primitive::Box).id());
}

TEST(MeshTest, NamesRoundTripAndUnknownNamesFindNothing) {
  for (auto kind : {Primitive::Quad, Primitive::Box, Primitive::RoundedBox, Primitive::Cylinder, Primitive::Cone,
                    Primitive::Sphere, Primitive::Capsule, Primitive::Torus, Primitive::Wedge, Primitive::Frustum,
                    Primitive::Hemisphere})
    EXPECT_EQ(eng::render::primitiveNamed(eng::render::primitiveName(kind)), kind);
  EXPECT_FALSE(eng::render::primitiveNamed("box").has_value());
  EXPECT_FALSE(eng::render::primitiveNamed("").has_value());
}

TEST(MeshTest, SurfacesLieWhereTheirShapeSays) {
  const Mesh sphere = eng::render::shapes::sphere(2.0f, 12, 6);
  for (const auto& v : sphere.vertices())
    EXPECT_NEAR(glm::length(v.position), 2.0f, 1e-4f);
  const Mesh capsule = eng::render::shapes::capsule(0.5f, 3.0f);
  EXPECT_NEAR(capsule.boundsMax().y, 1.5f, 1e-5f);
  EXPECT_NEAR(capsule.boundsMax().x, 0.5f, 1e-3f);
  const Mesh box = eng::render::shapes::box({2.0f, 4.0f, 6.0f});
  EXPECT_EQ(box.boundsMin(), Vec3(-1.0f, -2.0f, -3.0f));
  EXPECT_EQ(box.triangleCount(), 12u);
  const Mesh quad = eng::render::shapes::quad();
  for (const auto& v : quad.vertices()) EXPECT_EQ(v.normal, Vec3(0.0f, 0.0f, -1.0f)) << "faces the default camera";
}

TEST(MeshTest, WedgeFrustumAndHemisphereHaveTheirShapes) {
  const Mesh wedge = eng::render::shapes::wedge({2.0f, 1.0f, 1.0f});
  EXPECT_EQ(wedge.triangleCount(), 8u);
  const Vec3 slope = glm::normalize(Vec3(0.0f, 1.0f, -1.0f));
  int slopeCorners = 0;
  for (const auto& v : wedge.vertices())
    if (glm::length(v.normal - slope) < 1e-5f) {
      ++slopeCorners;
      EXPECT_NEAR(v.position.y, v.position.z, 1e-5f) << "the slope runs from the front bottom to the back top";
    }
  EXPECT_EQ(slopeCorners, 4);

  const Mesh frustum = eng::render::shapes::frustum(0.5f, 0.2f, 1.0f, 16);
  for (const auto& v : frustum.vertices()) {
    const float radius = std::hypot(v.position.x, v.position.z);
    EXPECT_LE(radius, 0.5f - 0.3f * (v.position.y + 0.5f) + 1e-4f) << "narrows towards the top";
  }

  const Mesh dome = eng::render::shapes::hemisphere(0.5f, 12, 4);
  EXPECT_NEAR(dome.boundsMin().y, 0.0f, 1e-6f);
  EXPECT_NEAR(dome.boundsMax().y, 0.5f, 1e-6f);
  for (const auto& v : dome.vertices()) {
    if (v.position.y > 1e-6f) {
      EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-5f);
    }
  }
}

TEST(MeshTest, RoundedBoxKeepsItsFlatFacesAndRoundsItsCorners) {
  const Mesh m = eng::render::shapes::roundedBox(Vec3(1.0f), 0.2f, 3);
  EXPECT_NEAR(m.boundsMax().x, 0.5f, 1e-5f);
  bool corner = false;
  for (const auto& v : m.vertices())
    if (v.normal.x > 0.5f && v.normal.y > 0.5f && v.normal.z > 0.5f) {
      corner = true;
      EXPECT_NEAR(glm::length(v.position - Vec3(0.3f)), 0.2f, 1e-4f);
    }
  EXPECT_TRUE(corner);
}

TEST(MeshTest, ACopyIsAMeshOfItsOwnAndAMovedMeshTakesItsSourcesPlace) {
  Mesh original = eng::render::shapes::box();
  const Mesh copy = original;
  EXPECT_NE(copy.id(), original.id()) << "each has a GPU copy of its own";
  const std::uint64_t id = original.id();
  const Mesh moved = std::move(original);
  EXPECT_EQ(moved.id(), id);
  EXPECT_EQ(original.id(), 0u) << "the moved-from mesh owns no GPU copy";  // NOLINT(bugprone-use-after-move)
}

} // namespace
