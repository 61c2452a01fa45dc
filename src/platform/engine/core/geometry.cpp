/*
 * Maps rectangles through an affine transform and inverts such transforms.
 */
#include "platform/engine/core/geometry.h"

#include <algorithm>
#include <limits>

namespace engine {

Rect Transform::apply(const Rect& rect) const {
  // All four corners are needed, since a rotation or a skew can make any of them the extreme one.
  const Vec2 corners[] = {apply(rect.origin), apply(Vec2{rect.right(), rect.bottom()}),
                          apply(Vec2{rect.left(), rect.top()}), apply(Vec2{rect.right(), rect.top()})};
  Vec2 low = corners[0];
  Vec2 high = corners[0];
  for (const Vec2& corner : corners) {
    low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
    high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
  }
  return {low, {high.x - low.x, high.y - low.y}};
}

Transform Transform::inverse() const {
  const float determinant = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
  if (std::abs(determinant) < 1e-12f) {
    constexpr float far = std::numeric_limits<float>::infinity();
    // With zero axes and an infinite offset, every finite point lands at infinity, so no finite
    // rectangle contains it.
    return {{0, 0}, {0, 0}, {far, far}};
  }
  Transform inverted;
  inverted.xAxis = Vec2{yAxis.y, -xAxis.y} / determinant;
  inverted.yAxis = Vec2{-yAxis.x, xAxis.x} / determinant;
  // Undoes the offset in inverted axes. Scale 2 with offset 10 takes 3 to 16; the inverse has
  // scale 0.5 and offset -5, and takes 16 back to 3.
  inverted.offset = -(inverted.xAxis * offset.x + inverted.yAxis * offset.y);
  return inverted;
}

}  // namespace engine
