/*
 * Holds the parts of drawing that need no graphics library: pixel lookup, rectangles turned into
 * triangles, and a renderer that only counts calls and tracks clips. drawTexture and fillRect both
 * end in the virtual drawTriangles, so a renderer that implements that one gets them too.
 */
#include "platform/engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {

// Two triangles that share the diagonal from corner 0 to corner 2, in the order of cornersOf.
constexpr std::array<std::uint16_t, 6> QuadIndices{0, 1, 2, 0, 2, 3};

/// The corners of the local rectangle (0, 0)–(size) in the world: bottom left, bottom right, top right, top left.
std::array<Vec2, 4> cornersOf(const Transform& transform, Size size) {
  return {transform.apply(Vec2{0, 0}), transform.apply(Vec2{size.width, 0}),
          transform.apply(Vec2{size.width, size.height}), transform.apply(Vec2{0, size.height})};
}

Rect intersection(const Rect& a, const Rect& b) {
  const float left = std::max(a.left(), b.left());
  const float bottom = std::max(a.bottom(), b.bottom());
  // right is held at left or beyond, so rectangles apart give a size of zero, never a negative
  // one: spans 0 to 10 and 20 to 30 give left 20, right 20.
  const float right = std::max(left, std::min(a.right(), b.right()));
  const float top = std::max(bottom, std::min(a.top(), b.top()));
  return {{left, bottom}, {right - left, top - bottom}};
}

}  // namespace

Color Image::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // In a picture 4 wide, x 1 and y 2 give (2 * 4 + 1) * 4 = 36. The next check covers a pixel
  // array shorter than the size promises.
  const std::size_t index = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
  if (index + 3 >= pixels.size()) return {0, 0, 0, 0};
  return {pixels[index], pixels[index + 1], pixels[index + 2], pixels[index + 3]};
}

Texture::Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {}

void Renderer::drawTexture(const Texture& texture, const Rect& source, const Transform& transform, Size size,
                           Color color, BlendMode blend) {
  const auto corners = cornersOf(transform, size);
  // Local y grows upwards, texture rows downwards.
  const std::array<Vertex, 4> vertices{
      Vertex{corners[0], {source.left(), source.top()}, color},
      Vertex{corners[1], {source.right(), source.top()}, color},
      Vertex{corners[2], {source.right(), source.bottom()}, color},
      Vertex{corners[3], {source.left(), source.bottom()}, color},
  };
  drawTriangles(&texture, vertices, QuadIndices, blend);
}

void Renderer::fillRect(const Transform& transform, Size size, Color color) {
  const auto corners = cornersOf(transform, size);
  const std::array<Vertex, 4> vertices{Vertex{corners[0], {}, color}, Vertex{corners[1], {}, color},
                                       Vertex{corners[2], {}, color}, Vertex{corners[3], {}, color}};
  drawTriangles(nullptr, vertices, QuadIndices, BlendMode::Normal);
}

void NullRenderer::beginFrame(Size visible) {
  visible_ = visible;
  clips_.clear();
  calls_ = 0;
}

void NullRenderer::drawTriangles(const Texture*, std::span<const Vertex>, std::span<const std::uint16_t>, BlendMode) {
  ++calls_;
}

// Each entry is already cut by those below it, so the last one alone is the present clip.
void NullRenderer::pushClip(const Rect& world) { clips_.push_back(intersection(clipBounds(), world)); }

void NullRenderer::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

Rect NullRenderer::clipBounds() const { return clips_.empty() ? Rect{{}, visible_} : clips_.back(); }

}  // namespace engine
