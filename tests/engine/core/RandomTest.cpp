/*
 * Checks that a seeded generator repeats its sequence and that its integer and float draws keep to
 * their bounds.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Random, SameSeedSameSequence) {
  eng::Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.next(), b.next());
}

TEST(Random, IntegerBoundsAreExactAndAllReached) {
  eng::Random r(7);
  std::set<int> exclusive, inclusive;
  for (int i = 0; i < 2000; ++i) {
    exclusive.insert(r.range(2, 5));
    inclusive.insert(r.rangeInclusive(2, 5));
  }
  EXPECT_EQ(exclusive, (std::set<int>{2, 3, 4}));
  EXPECT_EQ(inclusive, (std::set<int>{2, 3, 4, 5}));
  // With nothing between the bounds the first one comes back, both for the empty range(5, 5) and
  // for the reversed rangeInclusive(9, 3).
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.rangeInclusive(9, 3), 9);
}

TEST(Random, ValueStaysInsideClosedUnitInterval) {
  eng::Random r(3);
  for (int i = 0; i < 10000; ++i) {
    const float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

} // namespace
