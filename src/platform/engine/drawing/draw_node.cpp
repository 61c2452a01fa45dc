/*
 * Collects shapes as triangles and lines, and hands them to the renderer on each draw until clear.
 * drawPolygon turns its points anticlockwise, which triangulate relies on, and appends to vertex
 * and index lists shared by all fills. Stored shapes stay in the node's units; draw makes
 * transformed, faded copies. Lines are drawn after all triangles, whatever the order of adding.
 */
#include "platform/engine/drawing/draw_node.h"

#include <algorithm>

namespace engine {
namespace {

// Twice the signed area of the triangle o, a, b: positive for a left turn, 0 for points in a line.
// The points (0,0), (1,0), (0,1) give 1.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Points on an edge count as inside; the corners must run anticlockwise.
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

/// Cuts a simple polygon, given anticlockwise, into triangles by clipping ears; indices into `points`.
std::vector<int> triangulate(std::span<const Vec2> points) {
  std::vector<int> remaining(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) remaining[i] = int(i);
  std::vector<int> triangles;
  std::size_t guard = points.size() * points.size() + 8;
  while (remaining.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (std::size_t i = 0; i < remaining.size(); ++i) {
      const int a = remaining[(i + remaining.size() - 1) % remaining.size()];
      const int b = remaining[i];
      const int c = remaining[(i + 1) % remaining.size()];
      // Only a left turn can be an ear; a notch or a straight corner is passed over.
      if (cross(points[a], points[b], points[c]) <= 0) continue;
      const bool empty = std::none_of(remaining.begin(), remaining.end(), [&](int p) {
        return p != a && p != b && p != c && inTriangle(points[p], points[a], points[b], points[c]);
      });
      if (!empty) continue;
      triangles.insert(triangles.end(), {a, b, c});
      remaining.erase(remaining.begin() + std::ptrdiff_t(i));
      clipped = true;
      break;
    }
    // A polygon that crosses itself has no ear left: fill the rest as a fan.
    if (!clipped) break;
  }
  // This also adds the last triangle when every ear was found: a square loses corner 0 as {3, 0,
  // 1}, and {1, 2, 3} is left.
  for (std::size_t i = 1; i + 1 < remaining.size(); ++i) {
    triangles.insert(triangles.end(), {remaining[0], remaining[i], remaining[i + 1]});
  }
  return triangles;
}

}  // namespace

void DrawNode::drawLine(Vec2 from, Vec2 to, Color color, float width) { lines_.push_back({from, to, color, width}); }

void DrawNode::drawSolidRect(Vec2 from, Vec2 to, Color color) {
  const Vec2 corners[4] = {from, {to.x, from.y}, to, {from.x, to.y}};
  drawPolygon(corners, color);
}

void DrawNode::drawRect(Vec2 from, Vec2 to, Color color, float width) {
  const Vec2 corners[4] = {from, {to.x, from.y}, to, {from.x, to.y}};
  for (int i = 0; i < 4; ++i) drawLine(corners[i], corners[(i + 1) % 4], color, width);
}

void DrawNode::drawPolygon(std::span<const Vec2> points, Color fill, float borderWidth, Color border) {
  if (points.size() < 3) return;
  std::vector<Vec2> ordered(points.begin(), points.end());
  float area = 0;
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    const Vec2 a = ordered[i];
    const Vec2 b = ordered[(i + 1) % ordered.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (area < 0) std::reverse(ordered.begin(), ordered.end());
  // Indices have 16 bits. A fill that would pass the limit is left out, while its border is still
  // drawn.
  if (fill.a > 0 && vertices_.size() + ordered.size() <= 65535) {
    const auto first = std::uint16_t(vertices_.size());
    for (Vec2 point : ordered) vertices_.push_back({point, {}, fill});
    // triangulate counts from 0 for each polygon, so its indices are shifted to this polygon's
    // first vertex.
    for (int index : triangulate(ordered)) indices_.push_back(std::uint16_t(first + index));
  }
  if (borderWidth > 0) {
    for (std::size_t i = 0; i < ordered.size(); ++i) {
      drawLine(ordered[i], ordered[(i + 1) % ordered.size()], border, borderWidth);
    }
  }
}

void DrawNode::clear() {
  vertices_.clear();
  indices_.clear();
  lines_.clear();
}

void DrawNode::draw(Renderer& renderer, const DrawState& state) {
  if (state.opacity == 0) return;
  const auto fade = [&](Color color) {
    // An alpha of 128 at opacity 128 gives 16384 / 255, so 64.
    color.a = std::uint8_t(unsigned(color.a) * state.opacity / 255);
    return color;
  };
  if (!indices_.empty()) {
    drawn_.resize(vertices_.size());
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
      drawn_[i] = {state.transform.apply(vertices_[i].position), {}, fade(vertices_[i].color)};
    }
    renderer.drawTriangles(nullptr, drawn_, indices_);
  }
  // Line widths follow the scale of the x axis: width 3 at scale 2 is drawn as 6.
  const float scale = state.transform.xAxis.length();
  for (const Line& line : lines_) {
    renderer.drawLine(state.transform.apply(line.from), state.transform.apply(line.to), fade(line.color),
                      line.width * scale);
  }
}

}  // namespace engine
