/*
 * Steps particle effects by fixed amounts of time and checks how many particles live, where they
 * are and how they look. Some tests step one effect through run and simulate, others step all of
 * them through stepAll as a frame would. Settings are made before play() and a fixed seed is used
 * where effects are compared, so the results can be exact numbers.
 */
#include "engine/fx/ParticleEffect.h"

#include "engine/scene/GameObject.h"
#include "tests/engine/scene/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace eng;
using namespace eng::fx;

class ParticleTest : public SceneTest {
protected:
  static ParticleEffect& effect(const char* name, Transform* parent = nullptr) {
    GameObject& go = GameObject::create(name, parent);
    ParticleEffect& e = go.addComponent<ParticleEffect>();
    e.playOnEnable = false;
    e.seed = 7;
    return e;
  }
  static void run(ParticleEffect& e, float seconds, float step = 0.1f) {
    // The small margin keeps rounding in the summed steps from adding one more: 1.0 s in steps of
    // 0.1 is ten steps. Zero seconds takes none.
    for (float t = 0; t < seconds - 1e-4f; t += step) e.simulate(step);
  }
};

// One effect's settings, the seconds to simulate after play(), and the number of particles that
// must then be alive.
struct CountCase {
  const char* what;
  float rate;
  std::vector<Burst> bursts;
  float duration;
  bool loop;
  float lifetime;
  float after;
  std::size_t alive;
};

TEST_F(ParticleTest, CountsOverTimeFollowRateBurstsAndLifetimes) {
  const CountCase cases[] = {
      {"rate only", 10, {}, 5, true, 10, 1.0f, 10},
      {"rate, a second's lifetime", 10, {}, 5, true, 1, 3.0f, 10},
      {"burst at the start", 0, {{0, 30}}, 1, false, 0.5f, 0.0f, 30},
      {"burst gone after its lifetime", 0, {{0, 30}}, 1, false, 0.5f, 0.6f, 0},
      {"burst again every loop", 0, {{0, 5}}, 1, true, 10, 2.5f, 15},
      {"later burst", 0, {{0.5f, 8}}, 1, false, 10, 0.4f, 0},
      {"later burst reached", 0, {{0.5f, 8}}, 1, false, 10, 0.6f, 8},
      {"emission stops after the duration", 10, {}, 1, false, 10, 3.0f, 10},
  };
  // At rate 10 with a lifetime of 1 s, the count levels off at 10 however long it runs. The
  // looping burst fires at 0, 1 and 2 s, giving 15 by 2.5 s. The case with no time simulated shows
  // that play() itself fires a burst due at 0.
  for (const CountCase& c : cases) {
    ParticleEffect& e = effect(c.what);
    e.rate = c.rate;
    e.bursts = c.bursts;
    e.duration = c.duration;
    e.loop = c.loop;
    e.lifetime = Vec2(c.lifetime);
    e.play();
    run(e, c.after);
    EXPECT_EQ(e.particles().size(), c.alive) << c.what;
  }
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
  ParticleEffect& a = effect("a");
  ParticleEffect& b = effect("b");
  for (ParticleEffect* e : {&a, &b}) {
    e->rate = 50;
    e->lifetime = {0.5f, 2.0f};
    e->speed = {1, 3};
    e->gravity = 9.8f;
    e->play();
    run(*e, 1.0f, 1.0f / 60);
  }
  ASSERT_EQ(a.particles().size(), b.particles().size());
  for (std::size_t i = 0; i < a.particles().size(); ++i) {
    EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    EXPECT_EQ(a.particles()[i].lifetime, b.particles()[i].lifetime);
  }
  ParticleEffect& other = effect("other");
  other.seed = 8;
  other.rate = 50;
  other.lifetime = {0.5f, 2.0f};
  other.play();
  run(other, 1.0f, 1.0f / 60);
  // Only the seed matters to this comparison: both effects draw lifetimes from the same 0.5 to 2
  // range, so equal first values would mean the seed was ignored.
  EXPECT_NE(other.particles().front().lifetime, a.particles().front().lifetime);
}

TEST_F(ParticleTest, ParticlesAgeMoveAndChangeOverLife) {
  ParticleEffect& e = effect("spark");
  e.rate = 0;
  e.bursts = {{0, 1}};
  e.loop = false;
  e.lifetime = Vec2(2);
  e.speed = Vec2(4);
  e.spread = 0;  // straight up
  e.startSize = Vec2(2);
  e.sizeOverLife = {1, 0};
  e.startColor = {1, 1, 1, 1};
  e.endColor = {1, 0, 0, 0};
  e.play();
  // Two half-second steps bring the particle to half of its 2 s life: it has risen 4 * 1 = 4, its
  // size is 2 * 0.5 = 1, and green and alpha are halfway from 1 to 0.
  run(e, 1.0f, 0.5f);
  ASSERT_EQ(e.particles().size(), 1u);
  const Particle& p = e.particles()[0];
  EXPECT_NEAR(p.position.y, 4.0f, 1e-4f);
  EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(p.size, 1.0f);
  EXPECT_FLOAT_EQ(p.color.g, 0.5f);
  EXPECT_FLOAT_EQ(p.color.a, 0.5f);
}

TEST_F(ParticleTest, PlayStopClearAndChildren) {
  ParticleEffect& parent = effect("FX_money");
  ParticleEffect& child = effect("sparkles", &parent.transform());
  for (ParticleEffect* e : {&parent, &child}) {
    e->rate = 10;
    e->lifetime = Vec2(5);
  }
  parent.play();  // plays what is under it too
  EXPECT_TRUE(child.playing());
  ParticleEffect::stepAll(0.5f);
  EXPECT_EQ(child.particles().size(), 5u);

  child.setSimulationSpeed(2);
  // At double speed the child lives through a whole second and gains 10 particles, while the
  // parent gains 5.
  ParticleEffect::stepAll(0.5f);
  EXPECT_EQ(parent.particles().size(), 10u);
  EXPECT_EQ(child.particles().size(), 15u);

  parent.stop();  // no new particles; the living ones finish
  EXPECT_FALSE(child.emitting());
  // An effect counts as playing while particles are alive, even when it emits no more; clear()
  // removes them and so ends it.
  EXPECT_TRUE(child.playing());
  parent.clear();
  EXPECT_FALSE(child.playing());
  EXPECT_TRUE(child.particles().empty());

  // Passing false starts this effect alone and leaves its children as they were.
  parent.play(false);
  EXPECT_FALSE(child.playing());
  ParticleEffect::stepAll(0.5f);
  parent.gameObject().setActive(false);  // a hidden effect keeps nothing for when it comes back
  EXPECT_TRUE(parent.particles().empty());
  EXPECT_FALSE(parent.playing());
}

TEST_F(ParticleTest, PlayOnEnableAndMaximum) {
  GameObject& go = GameObject::create("fx");
  // The object is inactive while the fields are set, so enabling it below starts the effect with
  // these values and without a call to play().
  go.setActive(false);
  ParticleEffect& e = go.addComponent<ParticleEffect>();
  e.rate = 1000;
  e.maxParticles = 20;
  e.lifetime = Vec2(10);
  go.setActive(true);
  EXPECT_TRUE(e.playing());
  // A second at this rate would emit 1000 particles, so the count of 20 comes from maxParticles.
  ParticleEffect::stepAll(1.0f);
  EXPECT_EQ(e.particles().size(), 20u);
}

} // namespace
