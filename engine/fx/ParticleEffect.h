// Particle effects authored in templates: an emitter with a rate and bursts, particles with a lifetime,
// speed within a cone, gravity, and size and colour over their life. Simulated in the Animate phase with
// scaled time times the effect's simulation speed, from a random stream of its own (seeded when authored
// so, otherwise from the cosmetic stream) so that effects never disturb gameplay draws.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace eng::fx {

struct Particle {
  Vec3 position;  // in the effect's own space, or the world's with worldSpace
  Vec3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float startSize = 1.0f;
  float size = 1.0f;  // now, after size over life
  Color color;        // now, after colour over life
};

struct Burst {
  float time = 0.0f;
  int count = 0;
};

class ParticleEffect final : public Component {
public:
  // Authoring data.
  float duration = 1.0f;
  bool loop = true;
  bool playOnEnable = true;
  float rate = 10.0f;           // particles per second while emitting
  std::vector<Burst> bursts;    // at effect times, once per loop
  Vec2 lifetime{1.0f, 1.0f};    // min, max seconds
  Vec2 speed{1.0f, 1.0f};       // min, max units per second
  float spread = 30.0f;         // degrees either side of the effect's up axis
  float gravity = 0.0f;         // units per second squared, down the world's y
  Vec2 startSize{1.0f, 1.0f};   // min, max
  Vec2 sizeOverLife{1.0f, 1.0f};  // size factor at birth and at death
  Color startColor;
  Color endColor;               // the colour at death, reached linearly
  std::string atlas;
  std::string sprite;
  bool worldSpace = false;
  int sortOrder = 0;            // for the renderer, among effects in the 3D scene
  int maxParticles = 1000;
  std::uint64_t seed = 0;       // 0: drawn from the cosmetic stream

  void play(bool withChildren = true);
  void stop(bool withChildren = true, bool clearParticles = false);
  void clear(bool withChildren = true);
  bool playing() const { return playing_; }  // emitting, or particles still alive
  bool emitting() const { return emitting_; }
  float simulationSpeed() const { return simulationSpeed_; }
  void setSimulationSpeed(float s) { simulationSpeed_ = s < 0 ? 0 : s; }

  // This effect and every effect under it, active or not.
  void collectWithChildren(std::vector<ParticleEffect*>& out);

  const std::vector<Particle>& particles() const { return particles_; }
  void simulate(float seconds);

  void load(const Json& fields) override;

  // Every enabled effect, in the order they were enabled; advanced by stepAll in the Animate phase.
  static const std::vector<ParticleEffect*>& all();
  static void stepAll(float scaledDelta);

protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

private:
  std::vector<ParticleEffect*> affected(bool withChildren);
  void playSelf();
  void emit(int count);

  std::vector<Particle> particles_;
  Random random_;
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;
  float simulationSpeed_ = 1.0f;
  bool playing_ = false;
  bool emitting_ = false;
};

// Names "ParticleEffect" for templates (fields in assets/README.md).
void registerComponents();

} // namespace eng::fx
