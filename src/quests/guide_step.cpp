/*
 * Builds a tutorial step from design coordinates, shifting its picture and spotlights by one
 * common offset so that they stay aligned with each other.
 */
#include "quests/guide_step.h"

#include "platform/engine/scene/stage.h"

KvRookieGuideStep* KvRookieGuideStep::create(std::string picture, engine::Vec2 position, std::string text,
                                             std::vector<engine::Rect> rectangles, KvRookieGuide::STYLE style,
                                             KvRookieGuide::DIRECTION direction, KvRookieGuide::ARROW_POSITION arrow,
                                             bool firstFlag, bool secondFlag, engine::Color dimColor) {
  auto* step = engine::make<KvRookieGuideStep>();
  const engine::Size visible = engine::visibleSize();
  // Half of the surplus on each axis, negative on a smaller screen. At 640 by 1136 it is (0, 88),
  // so a spot centred at (70, 48) moves to (70, 136); sizes are not scaled.
  const engine::Vec2 offset{(visible.width - 640) / 2, (visible.height - 960) / 2};
  step->picture_ = std::move(picture);
  step->setPosition({position.x + offset.x, position.y + offset.y});
  step->text_ = std::move(text);
  for (engine::Rect& rectangle : rectangles) {
    rectangle.origin.x += offset.x;
    rectangle.origin.y += offset.y;
  }
  step->rectangles_ = std::move(rectangles);
  step->style_ = style;
  step->direction_ = direction;
  step->arrow_ = arrow;
  step->firstFlag_ = firstFlag;
  step->secondFlag_ = secondFlag;
  step->dimColor_ = dimColor;
  return step;
}
