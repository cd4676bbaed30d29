/*
 * Runs particle emitters: enabled effects sit in a shared list, and stepAll advances each by the
 * frame's scaled time. Starting an effect reseeds its random stream and fires the bursts at time
 * zero; after that simulate ages and moves the living particles first and emits new ones second.
 * An effect counts as playing while it emits or still has particles, and simulate does nothing
 * once that ends. Enabling and disabling the component keep the list in step with the objects
 * alive.
 */
#include "engine/fx/ParticleEffect.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <cmath>

namespace eng::fx {
namespace {

// Holds plain pointers and owns nothing: onEnable adds an effect, onDisable and onDestroy take it
// out.
std::vector<ParticleEffect*>& enabledEffects() {
  static std::vector<ParticleEffect*> list;
  return list;
}

void unlistEffect(ParticleEffect* e) { std::erase(enabledEffects(), e); }

// A bare number stands for a range with equal ends: 3 is read as (3, 3).
Vec2 getRange(const Json& f, std::string_view key, Vec2 def) {
  const auto it = f.find(key);
  if (it != f.end() && it->is_number()) return Vec2(it->get<float>());
  return json::getVec2(f, key, def);
}

} // namespace

const std::vector<ParticleEffect*>& ParticleEffect::all() { return enabledEffects(); }

void ParticleEffect::stepAll(float scaledDelta) {
  // Simulating runs no hooks, so the list stands still while it is walked.
  for (ParticleEffect* e : enabledEffects()) e->simulate(scaledDelta * e->simulationSpeed_);
}

void ParticleEffect::collectWithChildren(std::vector<ParticleEffect*>& out) { gameObject().getComponentsInChildren(out, true); }

std::vector<ParticleEffect*> ParticleEffect::affected(bool withChildren) {
  std::vector<ParticleEffect*> effects;
  if (withChildren) collectWithChildren(effects);
  else effects.push_back(this);
  return effects;
}

// Effects on inactive objects stay as they are: they play when shown, if they play on enable.
void ParticleEffect::play(bool withChildren) {
  for (ParticleEffect* e : affected(withChildren))
    if (e->isActiveAndEnabled()) e->playSelf();
}

// Particles left from an earlier run stay alive; only the clock, the emission debt and the random
// stream start over.
void ParticleEffect::playSelf() {
  // Reseeding on each play makes an authored seed give the same sequence every time, while seed 0
  // takes a new one from the cosmetic stream.
  random_.reseed(seed != 0 ? seed : cosmeticRandom().next());
  time_ = 0.0f;
  emitDebt_ = 0.0f;
  playing_ = true;
  emitting_ = true;
  // bursts at time zero come out at once, so that a one-shot shows on the frame it is played
  for (const Burst& b : bursts)
    if (b.time <= 0.0f) emit(b.count);
}

void ParticleEffect::stop(bool withChildren, bool clearParticles) {
  for (ParticleEffect* e : affected(withChildren)) {
    e->emitting_ = false;
    if (clearParticles) e->particles_.clear();
    // Without clearing, living particles finish their lives, and simulate drops the playing flag
    // when the last one goes.
    e->playing_ = !e->particles_.empty();
  }
}

void ParticleEffect::clear(bool withChildren) {
  for (ParticleEffect* e : affected(withChildren)) {
    e->particles_.clear();
    if (!e->emitting_) e->playing_ = false;
  }
}

void ParticleEffect::emit(int count) {
  const Transform& t = gameObject().transform();
  // Spread is the half angle of the cone. The tilt's cosine is drawn evenly between cos(spread)
  // and 1, which covers the cap evenly instead of crowding its centre: with a spread of 90
  // degrees, a draw of 0.5 gives a cosine of 0.5 and a tilt of 60 degrees.
  const float spreadRad = spread * kDegToRad;
  // Particles over the cap are dropped, not put off until there is room. The signed comparison
  // lets a negative cap mean no particles.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    p.lifetime = random_.range(lifetime.x, lifetime.y);
    p.startSize = p.size = random_.range(startSize.x, startSize.y);
    p.color = startColor;
    // a direction inside the cone around up: tilt by up to the spread, turn about the axis at random
    const float tilt = std::acos(1.0f - random_.value() * (1.0f - std::cos(spreadRad)));
    const float turn = random_.value() * 6.28318531f;
    const Vec3 dir(std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn));
    const float v = random_.range(speed.x, speed.y);
    // In world space the object's place and rotation are applied once, at birth, so later moves of
    // the object leave the particle behind.
    if (worldSpace) {
      p.position = t.position();
      p.velocity = t.rotation() * dir * v;
    } else {
      p.position = Vec3(0.0f);
      p.velocity = dir * v;
    }
    particles_.push_back(p);
  }
}

void ParticleEffect::simulate(float seconds) {
  if (seconds <= 0.0f || !playing_) return;
  // age and move what is alive
  Vec3 down(0.0f, -gravity, 0.0f);
  // Local particles move in the object's own axes, so the world's down is turned back by its
  // rotation to keep gravity pointing down the world.
  if (!worldSpace) down = glm::inverse(gameObject().transform().rotation()) * down;
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += seconds;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so the moved one is still stepped this
      // time. The order of particles is not kept.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += down * seconds;
    p.position += p.velocity * seconds;
    const float life = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    // At a quarter of its life, a particle born at size 2 with factors (1, 0) has size 2 * 0.75 =
    // 1.5.
    p.size = p.startSize * (sizeOverLife.x + (sizeOverLife.y - sizeOverLife.x) * life);
    p.color = Color{startColor.r + (endColor.r - startColor.r) * life, startColor.g + (endColor.g - startColor.g) * life,
                    startColor.b + (endColor.b - startColor.b) * life, startColor.a + (endColor.a - startColor.a) * life};
    ++i;
  }
  if (emitting_) {
    float remaining = seconds;
    // A step that crosses the end of a loop is cut there. With a duration of 1, a time of 0.9 and
    // a step of 0.3, the first slice is 0.1, the clock returns to 0 and the second slice is 0.2.
    while (remaining > 0.0f && emitting_) {
      const float until = loop ? duration - time_ : std::max(duration - time_, 0.0f);
      const float slice = duration > 0.0f ? std::min(remaining, until) : remaining;
      const float from = time_;
      time_ += slice;
      remaining -= slice;
      // The fraction of a particle is carried between steps: at a rate of 10 and slices of 0.016
      // the debt grows by 0.16, so the seventh step emits one and keeps 0.12.
      emitDebt_ += rate * slice;
      const int due = static_cast<int>(emitDebt_ + 1e-4f);  // sums of fractions fall just short of whole numbers
      emitDebt_ -= static_cast<float>(due);
      emit(due);
      // The interval leaves out its start and includes its end, so a burst on the border of two
      // slices fires once. Bursts at zero are left to playSelf and the loop restart.
      for (const Burst& b : bursts)
        if (b.time > from && b.time <= time_) emit(b.count);
      if (duration > 0.0f && time_ >= duration) {
        if (!loop) {
          emitting_ = false;
          break;
        }
        time_ = 0.0f;
        for (const Burst& b : bursts)
          if (b.time <= 0.0f) emit(b.count);
      }
      // With no duration there is no end to reach, so such an effect emits until it is stopped,
      // looping or not.
      if (duration <= 0.0f) break;
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleEffect::onEnable() {
  // A second entry in the list would step the effect twice a frame.
  if (std::find(enabledEffects().begin(), enabledEffects().end(), this) == enabledEffects().end())
    enabledEffects().push_back(this);
  if (playOnEnable) playSelf();
}

// A hidden or recycled object shows no leftover particles when it comes back.
void ParticleEffect::onDisable() {
  unlistEffect(this);
  particles_.clear();
  playing_ = emitting_ = false;
}

void ParticleEffect::onDestroy() { unlistEffect(this); }

// A field missing from the JSON keeps its present value, except endColor and seed.
void ParticleEffect::load(const Json& f) {
  duration = json::getFloat(f, "duration", duration);
  loop = json::getBool(f, "loop", loop);
  playOnEnable = json::getBool(f, "playOnEnable", playOnEnable);
  rate = json::getFloat(f, "rate", rate);
  if (const auto it = f.find("bursts"); it != f.end() && it->is_array()) {
    bursts.clear();
    for (const Json& b : *it)
      if (b.is_object()) bursts.push_back({json::getFloat(b, "time", 0.0f), json::getInt(b, "count", 0)});
  }
  lifetime = getRange(f, "lifetime", lifetime);
  speed = getRange(f, "speed", speed);
  spread = json::getFloat(f, "spread", spread);
  gravity = json::getFloat(f, "gravity", gravity);
  startSize = getRange(f, "startSize", startSize);
  sizeOverLife = json::getVec2(f, "sizeOverLife", sizeOverLife);
  startColor = json::getColor(f, "startColor", startColor);
  // Falls back to the start colour just read, so an effect with no end colour keeps one colour for
  // life.
  endColor = json::getColor(f, "endColor", startColor);
  atlas = json::getString(f, "atlas", atlas);
  sprite = json::getString(f, "sprite", sprite);
  worldSpace = json::getBool(f, "worldSpace", worldSpace);
  sortOrder = json::getInt(f, "sortOrder", sortOrder);
  maxParticles = json::getInt(f, "maxParticles", maxParticles);
  const int authoredSeed = json::getInt(f, "seed", 0);
  seed = authoredSeed > 0 ? static_cast<std::uint64_t>(authoredSeed) : 0;
  if (rate < 0.0f || duration < 0.0f) {
    log::warning("particle effect with a negative rate or duration: using zero");
    rate = std::max(rate, 0.0f);
    duration = std::max(duration, 0.0f);
  }
}

void registerComponents() { ComponentRegistry::instance().add<ParticleEffect>("ParticleEffect"); }

} // namespace eng::fx
