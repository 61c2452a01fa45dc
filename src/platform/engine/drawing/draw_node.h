#pragma once

#include <span>
#include <vector>

#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/node.h"

namespace engine {

/// Lines, rectangles and polygons in the node's coordinates, kept until cleared.
class DrawNode : public Node {
 public:
  static DrawNode* create() { return make<DrawNode>(); }

  /// `width` in the node's units.
  void drawLine(Vec2 from, Vec2 to, Color color, float width = 1);
  void drawSolidRect(Vec2 from, Vec2 to, Color color);
  /// The outline of a rectangle.
  void drawRect(Vec2 from, Vec2 to, Color color, float width = 1);
  /// A simple polygon, convex or not, filled and with an optional border.
  void drawPolygon(std::span<const Vec2> points, Color fill, float borderWidth = 0, Color border = {});
  void clear();

 protected:
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  struct Line {
    Vec2 from;
    Vec2 to;
    Color color;
    float width;
  };

  std::vector<Vertex> vertices_;
  std::vector<std::uint16_t> indices_;
  std::vector<Line> lines_;
  /// The triangles in world units, made again when drawn.
  std::vector<Vertex> drawn_;
};

}  // namespace engine
