#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/core/geometry.h"
#include "platform/engine/core/object.h"

namespace engine {

/// Pixels in memory, 8-bit RGBA, rows from the top. What pictures are decoded to and screenshots are read into.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  /// The pixel at column x and row y counted from the top, or transparent black outside.
  Color at(int x, int y) const;
};

/// A picture that can be drawn. It keeps its pixels, so any renderer can upload it when it first draws it.
class Texture : public Object {
 public:
  explicit Texture(Image image, std::string name = {});

  int getWidth() const { return image_.width; }
  int getHeight() const { return image_.height; }
  Size getSize() const { return {float(image_.width), float(image_.height)}; }
  const Image& getImage() const { return image_; }
  /// The file it was read from, if any: for log lines and tests.
  const std::string& getName() const { return name_; }

  /// A renderer's own copy of the texture. It belongs to that renderer, which tells them apart by `owner`.
  struct Upload {
    const void* owner = nullptr;
    void* handle = nullptr;
  };
  Upload& upload() const { return upload_; }

 private:
  Image image_;
  std::string name_;
  mutable Upload upload_;
};

enum class BlendMode : std::uint8_t {
  /// Straight alpha.
  Normal,
  /// Adds the source, weighted by its alpha: glows and particles.
  Additive,
};

/// One corner of a triangle. `uv` is in texture pixels from the top left; without a texture it is ignored.
struct Vertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

/// Draws in world units: the origin is bottom left, y up, and the visible size of the stage fills the target.
///
/// Nodes call these from `draw`; a renderer may batch, but draws in the order of the calls.
class Renderer {
 public:
  virtual ~Renderer() = default;

  /// Starts a frame that shows `visible` world units, cleared to black.
  virtual void beginFrame(Size visible) = 0;
  virtual void endFrame() = 0;

  /// A rectangle of a texture, `source` in texture pixels from the top left, drawn on the local rectangle
  /// (0, 0)–(size) mapped to the world by `transform`. `color` tints, and its alpha is the opacity.
  virtual void drawTexture(const Texture& texture, const Rect& source, const Transform& transform, Size size,
                           Color color, BlendMode blend = BlendMode::Normal);
  /// The local rectangle (0, 0)–(size) filled with a colour.
  virtual void fillRect(const Transform& transform, Size size, Color color);
  /// Textured (or, without a texture, plain) triangles; `indices` come in threes.
  virtual void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const std::uint16_t> indices, BlendMode blend = BlendMode::Normal) = 0;
  /// A line in world units.
  virtual void drawLine(Vec2 from, Vec2 to, Color color, float width = 1) = 0;

  /// Drawing is kept inside the intersection of all clips pushed, each an upright rectangle in world units.
  virtual void pushClip(const Rect& world) = 0;
  virtual void popClip() = 0;
  /// The present clip in world units: a node wholly outside it need not be drawn.
  virtual Rect clipBounds() const = 0;

  /// What is drawn until the matching `endStencil` is kept only where the mask is opaque (at least
  /// `alphaThreshold`, 0 to 1) or, inverted, only where it is not. The mask is drawn first, between
  /// `beginStencilMask` and `beginStencilContent`, and is not shown itself.
  virtual void beginStencilMask() = 0;
  virtual void beginStencilContent(float alphaThreshold, bool inverted) = 0;
  virtual void endStencil() = 0;

  /// The last frame's pixels; empty where the renderer draws nothing.
  virtual Image readPixels() = 0;
};

/// Takes every call and draws nothing: for benchmarks and for tests that need no pixels.
class NullRenderer : public Renderer {
 public:
  void beginFrame(Size visible) override;
  void endFrame() override {}
  void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
                     BlendMode blend) override;
  void drawLine(Vec2, Vec2, Color, float) override { ++calls_; }
  void pushClip(const Rect& world) override;
  void popClip() override;
  Rect clipBounds() const override;
  void beginStencilMask() override {}
  void beginStencilContent(float, bool) override {}
  void endStencil() override {}
  Image readPixels() override { return {}; }

  /// Draw calls since the frame began.
  int calls() const { return calls_; }

 private:
  Size visible_;
  std::vector<Rect> clips_;
  int calls_ = 0;
};

}  // namespace engine
