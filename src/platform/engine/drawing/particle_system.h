#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/node.h"

namespace engine {

/// How a particle system emits; read from a `.plist` file, or set in code.
struct ParticleConfig {
  int maxParticles = 0;
  /// Seconds of emission; below 0 for ever.
  float duration = -1;
  float emissionRate = 0;
  float lifespan = 0, lifespanVariance = 0;
  /// Degrees, 90 is up.
  float angle = 0, angleVariance = 0;
  float speed = 0, speedVariance = 0;
  Vec2 gravity;
  Vec2 sourceVariance;
  float startSize = 0, startSizeVariance = 0, endSize = 0;
  /// Colours 0 to 1 as r, g, b, a.
  struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
  };
  Rgba startColor, startColorVariance{0, 0, 0, 0}, endColor, endColorVariance{0, 0, 0, 0};
  float rotationStart = 0, rotationEnd = 0;
  bool additive = false;
  /// Particles move with the node rather than staying where they were emitted.
  bool local = false;
};

/// Emits short-lived textured points from its position.
///
/// In world space (the default) particles stay where they were emitted when the node moves; in local space they
/// move with it. Its time runs while it is on stage.
class ParticleSystem : public Node {
 public:
  enum class Space { World, Local };

  ParticleSystem();
  /// Null, with a log line naming the file, when the file or its texture is absent or malformed.
  static ParticleSystem* create(std::string_view file);
  /// Without a texture, a soft round dot.
  static ParticleSystem* create(const ParticleConfig& config, Texture* texture = nullptr);

  const ParticleConfig& getConfig() const { return config_; }
  Space getPositionSpace() const { return space_; }
  void setPositionSpace(Space space) { space_ = space; }
  /// Takes the node out of its parent once the emission is over and the last particle has gone.
  void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }

  /// Whether it still emits.
  bool isActive() const { return active_; }
  void stopSystem() { active_ = false; }
  /// Starts again from nothing.
  void resetSystem();
  int getParticleCount() const { return int(particles_.size()); }

  /// Moves the system on by `seconds`; the stage does this every frame.
  void advance(float seconds);

  void enterStage() override;

 protected:
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float life = 0;
    float lifespan = 0;
    Color start;
    Color end;
    float startSize = 0;
    float endSize = 0;
  };

  void setUp(const ParticleConfig& config, Texture* texture);
  void emit();

  ParticleConfig config_;
  Ref<Texture> texture_;
  Space space_ = Space::World;
  bool autoRemove_ = false;
  bool active_ = true;
  float elapsed_ = 0;
  float toEmit_ = 0;
  std::vector<Particle> particles_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint16_t> indices_;
};

}  // namespace engine
