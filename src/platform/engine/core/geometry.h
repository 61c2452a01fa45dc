#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

/// A point or an offset. The origin is bottom left and y grows upwards.
struct Vec2 {
  float x = 0;
  float y = 0;

  float length() const { return std::hypot(x, y); }

  friend constexpr bool operator==(Vec2, Vec2) = default;
  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float factor) { return {a.x * factor, a.y * factor}; }
  friend constexpr Vec2 operator/(Vec2 a, float divisor) { return {a.x / divisor, a.y / divisor}; }
};

/// The usual anchor points.
namespace anchor {
inline constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
inline constexpr Vec2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
inline constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
}  // namespace anchor

struct Size {
  float width = 0;
  float height = 0;

  constexpr Vec2 center() const { return {width / 2, height / 2}; }
  /// The point that lies at the given fractions of width and height.
  constexpr Vec2 at(Vec2 fraction) const { return {width * fraction.x, height * fraction.y}; }

  friend constexpr bool operator==(Size, Size) = default;
};

struct Rect {
  Vec2 origin;
  Size size;

  constexpr float left() const { return origin.x; }
  constexpr float right() const { return origin.x + size.width; }
  constexpr float bottom() const { return origin.y; }
  constexpr float top() const { return origin.y + size.height; }
  constexpr Vec2 center() const { return origin + size.center(); }
  /// Edges count as inside.
  constexpr bool contains(Vec2 p) const { return p.x >= left() && p.x <= right() && p.y >= bottom() && p.y <= top(); }
  constexpr bool intersects(const Rect& other) const {
    return left() <= other.right() && other.left() <= right() && bottom() <= other.top() && other.bottom() <= top();
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

/// An affine map of the plane: `apply(p)` is `offset + xAxis * p.x + yAxis * p.y`.
struct Transform {
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};
  Vec2 offset;

  constexpr Vec2 apply(Vec2 p) const { return offset + xAxis * p.x + yAxis * p.y; }
  /// The smallest upright rectangle around the mapped one.
  Rect apply(const Rect& rect) const;
  /// A map that flattens the plane has no inverse; its "inverse" sends every point out of all bounds.
  Transform inverse() const;

  /// `inner` first, then `outer`.
  friend constexpr Transform operator*(const Transform& outer, const Transform& inner) {
    return {outer.xAxis * inner.xAxis.x + outer.yAxis * inner.xAxis.y,
            outer.xAxis * inner.yAxis.x + outer.yAxis * inner.yAxis.y, outer.apply(inner.offset)};
  }
};

struct Color {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color White{255, 255, 255};
inline constexpr Color Black{0, 0, 0};

}  // namespace engine
