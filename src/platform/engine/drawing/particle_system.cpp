/*
 * Reads a particle configuration from a property list, simulates the particles and draws them as
 * one batch of textured quads. A file goes through parsing and checks into a `ParticleConfig`,
 * which `setUp` takes over together with fixed index data. On stage, `advance` moves the
 * particles, removes expired ones and then calls `emit` for those due; `draw` rebuilds the
 * vertices from what is alive. The particle count must never exceed `maxParticles`, because the
 * indices are built for that many quads.
 */
#include "platform/engine/drawing/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "platform/engine/core/log.h"
#include "platform/engine/core/random.h"
#include "platform/engine/drawing/plist.h"
#include "platform/engine/files/files.h"
#include "platform/engine/render/texture_cache.h"

namespace engine {
namespace {

/// Four particles' worth of indices fit in 16 bits up to this many.
constexpr int MostParticles = 16000;

// Shifts `value` by up to `variance` either way: 10 with a variance of 4 and a random 0.25 gives
// 10 + 4 * -0.5 = 8.
float vary(float value, float variance) { return value + variance * (randomUnit() * 2 - 1); }

// The clamp keeps varied colours from wrapping round in a byte: 1.2 gives 255, and 0.5 gives 128.
std::uint8_t channel(float value) { return std::uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

Color varyColor(const ParticleConfig::Rgba& color, const ParticleConfig::Rgba& variance) {
  return {channel(vary(color.r, variance.r)), channel(vary(color.g, variance.g)), channel(vary(color.b, variance.b)),
          channel(vary(color.a, variance.a))};
}

/// "r g b a"; a missing key reads as `fallback`, a malformed one fails.
bool readColor(pugi::xml_node dict, std::string_view key, ParticleConfig::Rgba fallback, ParticleConfig::Rgba& out) {
  const pugi::xml_node value = plist::value(dict, key);
  out = fallback;
  if (!value) return true;
  // `plist::text` is empty for anything but a `<string>`, so a value of another type fails here
  // like a malformed one.
  std::istringstream in(plist::text(value));
  return bool(in >> out.r >> out.g >> out.b >> out.a);
}

/// A white disc that fades to its rim.
Texture* softDot() {
  // Made on first use and then shared by the systems that have no texture of their own.
  static const Ref<Texture> dot = [] {
    Image image;
    image.width = image.height = 32;
    image.pixels.resize(32 * 32 * 4, 255);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        // 15.5 is the middle of pixels 0 to 31. In a corner the distance is about 1.37, so the
        // coverage comes out negative and `channel` clamps it to 0.
        const float distance = std::hypot(float(x) - 15.5f, float(y) - 15.5f) / 16;
        image.pixels[(y * 32 + x) * 4 + 3] = channel(1 - distance * distance);
      }
    }
    return makeRef<Texture>(std::move(image), "particle dot");
  }();
  return dot;
}

std::string folderOf(std::string_view path) {
  const auto slash = path.rfind('/');
  // Keeps the slash so that a name can be appended: "fx/fire.plist" gives "fx/", and a bare file
  // name gives an empty folder.
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace

ParticleSystem::ParticleSystem() { setAnchorPoint(anchor::Center); }

ParticleSystem* ParticleSystem::create(std::string_view file) {
  const std::optional<std::string> bytes = files().read(file);
  if (!bytes) {
    logBadResource(file, "the particle system is missing");
    return nullptr;
  }
  pugi::xml_document document;
  const pugi::xml_node dict = plist::parse(document, *bytes);
  if (!dict) {
    logBadResource(file, "the particle system is not a property list");
    return nullptr;
  }
  // Infinity or NaN anywhere makes the file malformed: either would stall emission or poison every particle.
  bool finite = true;
  // Notes a bad value and carries on, so the numbers can be read in one run and judged once
  // further down.
  const auto number = [&](std::string_view key) {
    const float value = plist::number(plist::value(dict, key));
    finite = finite && std::isfinite(value);
    return value;
  };
  ParticleConfig config;
  // Checked before the conversion, which is undefined for a float beyond int's range.
  const float maxParticles = number("maxParticles");
  const bool countInRange = maxParticles >= 0 && maxParticles <= float(MostParticles);
  // The 0 merely stands in until the range check below refuses the file.
  config.maxParticles = countInRange ? int(maxParticles) : 0;
  // A missing key reads as 0, not as the struct's default of -1, and a duration of 0 emits
  // nothing.
  config.duration = number("duration");
  config.emissionRate = number("emissionRate");
  config.lifespan = number("lifespan");
  config.lifespanVariance = number("lifespanVariance");
  config.angle = number("angle");
  config.angleVariance = number("angleVariance");
  config.speed = number("speed");
  config.speedVariance = number("speedVariance");
  config.gravity = {number("gravityX"), number("gravityY")};
  config.sourceVariance = {number("sourceVarianceX"), number("sourceVarianceY")};
  config.startSize = number("startSize");
  config.startSizeVariance = number("startSizeVariance");
  config.endSize = number("endSize");
  config.rotationStart = number("rotationStart");
  config.rotationEnd = number("rotationEnd");
  config.additive = plist::boolean(plist::value(dict, "additive"));
  config.local = plist::boolean(plist::value(dict, "local"));
  const ParticleConfig::Rgba none{0, 0, 0, 0};
  // For a missing key, `{}` means opaque white, while `none` means no variance.
  if (!readColor(dict, "startColor", {}, config.startColor) ||
      !readColor(dict, "startColorVariance", none, config.startColorVariance) ||
      !readColor(dict, "endColor", {}, config.endColor) ||
      !readColor(dict, "endColorVariance", none, config.endColorVariance)) {
    logBadResource(file, "a colour of the particle system is not \"r g b a\"");
    return nullptr;
  }
  if (!finite) {
    logBadResource(file, "a number of the particle system is infinite or not a number");
    return nullptr;
  }
  if (!countInRange || config.emissionRate < 0 || config.lifespan < 0) {
    logBadResource(file, "the particle system has a count, rate or lifespan out of range");
    return nullptr;
  }
  Texture* texture = nullptr;
  if (const std::string name = plist::text(plist::value(dict, "texture")); !name.empty()) {
    // The name is taken relative to the folder of the particle file. Without a name the texture
    // stays null and `setUp` falls back to the dot.
    texture = textureCache().get(folderOf(file) + name);
    if (!texture) {
      logBadResource(file, fmt::format("the texture {} cannot be read", name));
      return nullptr;
    }
  }
  return create(config, texture);
}

ParticleSystem* ParticleSystem::create(const ParticleConfig& config, Texture* texture) {
  ParticleSystem* system = make<ParticleSystem>();
  system->setUp(config, texture);
  return system;
}

// Must run once per system, as it appends to the indices without clearing them.
void ParticleSystem::setUp(const ParticleConfig& config, Texture* texture) {
  config_ = config;
  // Configurations set in code skip the checks made on files, so the limit is applied here as
  // well.
  config_.maxParticles = std::clamp(config_.maxParticles, 0, MostParticles);
  texture_ = texture ? texture : softDot();
  space_ = config_.local ? Space::Local : Space::World;
  particles_.reserve(std::size_t(config_.maxParticles));
  vertices_.reserve(std::size_t(config_.maxParticles) * 4);
  indices_.reserve(std::size_t(config_.maxParticles) * 6);
  for (int i = 0; i < config_.maxParticles; ++i) {
    // Four vertices per particle: at the limit of 16000 the last index is 63999, which still fits
    // in 16 bits. The pattern makes two triangles, 0 1 2 and 0 2 3, from the corner order used in
    // `draw`.
    const auto first = std::uint16_t(i * 4);
    for (int corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(std::uint16_t(first + corner));
  }
}

void ParticleSystem::resetSystem() {
  particles_.clear();
  elapsed_ = 0;
  toEmit_ = 0;
  active_ = true;
}

void ParticleSystem::enterStage() {
  Node::enterStage();
  schedule("particles", 0, [this](float elapsed) { advance(elapsed); });
}

// Does not check for a free slot; `advance` calls it no more often than there is room.
void ParticleSystem::emit() {
  Particle particle;
  Vec2 origin = {vary(0, config_.sourceVariance.x), vary(0, config_.sourceVariance.y)};
  const float radians = vary(config_.angle, config_.angleVariance) * std::numbers::pi_v<float> / 180;
  Vec2 velocity = Vec2{std::cos(radians), std::sin(radians)} * vary(config_.speed, config_.speedVariance);
  // Only the position is taken to world space. Velocity and gravity keep to the world's axes
  // there, whatever the node's rotation.
  if (space_ == Space::World) {
    const Transform toWorld = getTransformToWorld();
    origin = toWorld.apply(origin);
  }
  particle.position = origin;
  particle.velocity = velocity;
  // Variance can push the lifespan below 0; it then counts as 0 and the particle goes at the next
  // step.
  particle.lifespan = std::max(0.0f, vary(config_.lifespan, config_.lifespanVariance));
  particle.start = varyColor(config_.startColor, config_.startColorVariance);
  particle.end = varyColor(config_.endColor, config_.endColorVariance);
  particle.startSize = std::max(0.0f, vary(config_.startSize, config_.startSizeVariance));
  // A negative end size means that the particle keeps the size it started with.
  particle.endSize = config_.endSize < 0 ? particle.startSize : config_.endSize;
  particles_.push_back(particle);
}

// Moving and removing come before emission, so freed slots can be used at once and new particles
// begin at life 0, unmoved until the next step.
void ParticleSystem::advance(float seconds) {
  if (seconds <= 0) return;
  for (Particle& particle : particles_) {
    particle.life += seconds;
    // Velocity changes before position uses it: from rest, a gravity of -100 over 0.1 s gives a
    // velocity of -10 and a move of -1.
    particle.velocity = particle.velocity + config_.gravity * seconds;
    particle.position = particle.position + particle.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.life >= particle.lifespan; });
  if (active_) {
    // Counts just the part of the step that lies within the duration: with 0.9 of 1 s gone, a step
    // of 0.25 emits for 0.1 s.
    const float emitting = config_.duration < 0 ? seconds : std::min(seconds, config_.duration - elapsed_);
    elapsed_ += seconds;
    // Fractions carry over between steps: at 30 a second, steps of 1/60 s add 0.5 each, so one
    // particle is due every second step.
    toEmit_ += config_.emissionRate * std::max(0.0f, emitting);
    if (toEmit_ >= 1) {
      // Whole particles are due; those that find no free slot are dropped, so a huge rate fills the slots and stops.
      const int room = config_.maxParticles - int(particles_.size());
      // Compared as floats first, since converting a float beyond int's range is undefined.
      const int count = toEmit_ < float(room) ? int(toEmit_) : room;
      // Keeps just the fraction: 5.7 due with room for 3 emits 3 and keeps 0.7. For infinity the
      // subtraction would give NaN, so it restarts at 0.
      toEmit_ = std::isfinite(toEmit_) ? toEmit_ - std::floor(toEmit_) : 0;
      for (int i = 0; i < count; ++i) emit();
    }
    if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
  }
  if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
    // The parent may hold the last reference, so this one keeps the node alive until the method
    // returns.
    const Ref<Node> keep(this);
    removeFromParent();
  }
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& state) {
  if (particles_.empty() || state.opacity == 0) return;
  vertices_.clear();
  const Size texture = texture_->getSize();
  // World-space particles keep their place but still grow and turn with the node.
  const float scale = state.transform.xAxis.length();
  for (const Particle& particle : particles_) {
    // A lifespan of 0 would divide by zero and counts as fully aged instead.
    const float t = particle.lifespan > 0 ? std::min(1.0f, particle.life / particle.lifespan) : 1;
    const auto mix = [t](std::uint8_t a, std::uint8_t b) { return std::uint8_t(float(a) + (float(b) - float(a)) * t); };
    Color color{mix(particle.start.r, particle.end.r), mix(particle.start.g, particle.end.g),
                mix(particle.start.b, particle.end.b), mix(particle.start.a, particle.end.a)};
    // Widened because the product reaches 65025: 200 at opacity 128 gives 25600 / 255 = 100.
    color.a = std::uint8_t(unsigned(color.a) * state.opacity / 255);
    const float half = (particle.startSize + (particle.endSize - particle.startSize) * t) / 2;
    const float degrees = config_.rotationStart + (config_.rotationEnd - config_.rotationStart) * t;
    // Clockwise, as node rotation.
    const float radians = -degrees * std::numbers::pi_v<float> / 180;
    const Vec2 across = Vec2{std::cos(radians), std::sin(radians)} * half;
    // `across` turned by a quarter counterclockwise; both are half a side long, so the centre plus
    // or minus them gives the corners.
    const Vec2 up = Vec2{-across.y, across.x};
    Vec2 centre = particle.position;
    Vec2 x = across;
    Vec2 y = up;
    // Local particles go through the node's transform here. Those in world space were converted in
    // `emit`, so their centre is used as it is.
    if (space_ == Space::Local) {
      centre = state.transform.apply(centre);
      // Offsets are directions, so they use the axes without the transform's own offset.
      x = state.transform.xAxis * across.x + state.transform.yAxis * across.y;
      y = state.transform.xAxis * up.x + state.transform.yAxis * up.y;
    } else {
      x = x * scale;
      y = y * scale;
    }
    // Bottom left, bottom right, top right, top left, as the indices expect. Texture rows count
    // downwards, so the bottom corners take the full texture height.
    vertices_.push_back({centre - x - y, {0, texture.height}, color});
    vertices_.push_back({centre + x - y, {texture.width, texture.height}, color});
    vertices_.push_back({centre + x + y, {texture.width, 0}, color});
    vertices_.push_back({centre - x + y, {0, 0}, color});
  }
  // Uses the first six indices per living particle; the rest of the prepared list stays unused.
  renderer.drawTriangles(texture_, vertices_, std::span(indices_).first(particles_.size() * 6),
                         config_.additive ? BlendMode::Additive : BlendMode::Normal);
}

}  // namespace engine
