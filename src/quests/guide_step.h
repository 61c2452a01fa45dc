#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/geometry.h"
#include "platform/engine/scene/node.h"
#include "quests/guide.h"

/// One row of the tutorial: where the guide stands, what she says and where the spotlights are. A rectangle's origin is
/// the spotlight's centre; the first one is where touches pass.
class KvRookieGuideStep : public engine::Node {
 public:
  /// Positions are in design coordinates; the offset that centres the 640 × 960 design on the screen is added here.
  static KvRookieGuideStep* create(std::string picture, engine::Vec2 position, std::string text,
                                   std::vector<engine::Rect> rectangles, KvRookieGuide::STYLE style,
                                   KvRookieGuide::DIRECTION direction, KvRookieGuide::ARROW_POSITION arrow,
                                   bool firstFlag, bool secondFlag, engine::Color dimColor);

  const std::string& getPicture() const { return picture_; }
  // The picture's centre is the node's own position.
  const std::string& getText() const { return text_; }
  const std::vector<engine::Rect>& getRectangles() const { return rectangles_; }
  KvRookieGuide::STYLE getStyle() const { return style_; }
  KvRookieGuide::DIRECTION getDirection() const { return direction_; }
  KvRookieGuide::ARROW_POSITION getArrowPosition() const { return arrow_; }
  bool getFirstFlag() const { return firstFlag_; }
  bool getSecondFlag() const { return secondFlag_; }
  engine::Color getDimColor() const { return dimColor_; }

 private:
  std::string picture_;
  std::string text_;
  std::vector<engine::Rect> rectangles_;
  KvRookieGuide::STYLE style_ = KvRookieGuide::STYLE_CIRCLE;
  KvRookieGuide::DIRECTION direction_ = KvRookieGuide::DIRECTION_NORMAL;
  KvRookieGuide::ARROW_POSITION arrow_ = KvRookieGuide::ARROW_NONE;
  bool firstFlag_ = false;
  bool secondFlag_ = true;
  engine::Color dimColor_{0, 0, 0, 148};
};
