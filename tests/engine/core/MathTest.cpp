#include "engine/core/Math.h"

#include <gtest/gtest.h>

namespace {

TEST(Math, EulerRoundTripsIntoZeroTo360) {
  struct Case { eng::Vec3 in, out; };
  const Case cases[] = {
      {{0, 90, 0}, {0, 90, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{0, 0, 720 + 15}, {0, 0, 15}},
      {{-10, 0, 0}, {350, 0, 0}},
  };
  for (const Case& c : cases) {
    const eng::Vec3 got = eng::eulerFromQuat(eng::quatFromEuler(c.in));
    EXPECT_NEAR(got.x, c.out.x, 1e-3f);
    EXPECT_NEAR(got.y, c.out.y, 1e-3f);
    EXPECT_NEAR(got.z, c.out.z, 1e-3f);
  }
}

TEST(Math, EulerAppliesZThenXThenY) {
  // A point on +x turned 90 about z lands on +y; then 90 about x takes +y to +z; then 90 about y takes +z to +x.
  const eng::Vec3 p = eng::quatFromEuler({90, 90, 90}) * eng::Vec3(1, 0, 0);
  EXPECT_NEAR(p.x, 1, 1e-5f);
  EXPECT_NEAR(p.y, 0, 1e-5f);
  EXPECT_NEAR(p.z, 0, 1e-5f);
}

} // namespace
