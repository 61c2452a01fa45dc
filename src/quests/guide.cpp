/*
 * Lays a guide step over the game: a dimmed layer with spotlight holes, a prompt box with a guide
 * picture, a bobbing arrow and outlines around the holes. initWithStep builds these from the step,
 * then installs the touch listener and the arrow's schedule. The spotlight kept by buildDim later
 * decides in passesTouch which touches are let through, and the base position and rotation set by
 * buildArrow steer play.
 */
#include "quests/guide.h"

#include <algorithm>
#include <limits>

#include "platform/engine/drawing/clipping_node.h"
#include "platform/engine/drawing/color_layer.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/input/touch.h"
#include "quests/guide_step.h"

namespace {

constexpr int kFrontZ = 100;
/// How far the arrow stands from the spotlight's edge, and how far it bobs.
constexpr float kArrowGap = 55;
constexpr float kBobRange = 20;
// Multiplied by the elapsed time in play: an elapsed 0.1 moves the arrow by 4, so the way out of
// 20 takes 0.5.
constexpr float kBobSpeed = 40;

/// One "moving out" flag per arrow rotation, shared by every step layer.
bool gMovingOut[4] = {false, false, false, false};

/// Scales a spotlight picture to its rectangle: uniformly for circles, on each axis for rectangles.
void fitTo(engine::Sprite& sprite, engine::Size size, KvRookieGuide::STYLE style) {
  const engine::Size picture = sprite.getContentSize();
  // A picture without a size would mean dividing by zero, so the sprite keeps its scale.
  if (picture.width <= 0 || picture.height <= 0) return;
  const float sx = size.width / picture.width, sy = size.height / picture.height;
  // For a 100 by 100 picture and a 200 by 80 rectangle, a circle is scaled by 0.8 both ways, so it
  // stays round and fits inside, while a rectangle is scaled by 2 and 0.8.
  if (style == KvRookieGuide::STYLE_CIRCLE) {
    sprite.setScale(std::min(sx, sy));
  } else {
    sprite.setScale(sx, sy);
  }
}

const char* spotPicture(KvRookieGuide::STYLE style) {
  return style == KvRookieGuide::STYLE_CIRCLE ? "guide_point_1.png" : "guide_point_2.png";
}

const char* outlinePicture(KvRookieGuide::STYLE style) {
  return style == KvRookieGuide::STYLE_CIRCLE ? "guide_point_outer_1.png" : "guide_point_outer_2.png";
}

}  // namespace

KvRookieGuide* KvRookieGuide::create(KvRookieGuideStep* step) {
  // buildArrow takes the first rectangle without checking, so a step without rectangles is refused
  // here.
  if (step == nullptr || step->getRectangles().empty()) return nullptr;
  return engine::makeWith<KvRookieGuide>(&KvRookieGuide::initWithStep, step);
}

bool KvRookieGuide::initWithStep(KvRookieGuideStep* step) {
  // Set before the builders run, since each of them reads it.
  step_ = step;
  buildDim();
  buildPrompt();
  buildArrow();
  buildOutlines();

  engine::TouchListener listener;
  // A touch on the spotlight is not claimed, so the listener does not swallow it; other touches
  // are claimed and stop here.
  listener.began = [this](const engine::Touch& touch) { return !passesTouch(touch.location); };
  listener.swallows = true;
  listener.priority = std::numeric_limits<int>::min();
  setTouchListener(std::move(listener));
  schedule("guide_arrow", 0, [this](float elapsed) { play(elapsed); });
  return true;
}

void KvRookieGuide::buildDim() {
  stencil_ = engine::Node::create();
  for (const engine::Rect& rectangle : step_->getRectangles()) {
    engine::Sprite* spot = engine::Sprite::create(spotPicture(step_->getStyle()));
    // An empty sprite replaces a missing picture, so the calls below have an object to work on.
    if (spot == nullptr) spot = engine::Sprite::create();
    // The rectangle's origin serves as the spotlight's centre, not its corner; buildArrow counts
    // half the width and height from it in the same way.
    spot->setPosition(rectangle.origin);
    fitTo(*spot, rectangle.size, step_->getStyle());
    stencil_->addChild(spot);
    // Each rectangle cuts a hole, but passesTouch tests this first one alone.
    if (firstSpot_ == nullptr) firstSpot_ = spot;
  }
  engine::ClippingNode* clip = engine::ClippingNode::create(stencil_);
  // Inverted, so the dim colour is drawn outside the spotlights and not within them.
  clip->setInverted(true);
  clip->setAlphaThreshold(0);
  clip->addChild(engine::ColorLayer::create(step_->getDimColor()));
  addChild(clip);
}

void KvRookieGuide::buildPrompt() {
  engine::Sprite* box = engine::Sprite::create("guide_box.png");
  if (box == nullptr) box = engine::Sprite::create();
  engine::Label* label = engine::Label::create(step_->getText(), 24, {262, 140}, engine::HAlign::Left);
  label->setVerticalAlignment(engine::VAlign::Center);
  label->setPosition({150, 85});
  label->enableShadow({2, -4}, 0.8f, 2);
  box->addChild(label);
  addChild(box, kFrontZ);

  engine::Sprite* guide = engine::Sprite::create(step_->getPicture());
  if (guide == nullptr) guide = engine::Sprite::create();
  const engine::Vec2 at = step_->getPosition();
  guide->setPosition(at);
  addChild(guide, kFrontZ);

  // A guide picture 200 wide gives a reach of 80: standing at x 300, it has its box at 220, or at
  // 380 when mirrored.
  const float reach = guide->getContentSize().width / 2 - 20;
  if (step_->getDirection() == DIRECTION_MIRRORED) {
    box->setPosition({at.x + reach, at.y + 30});
    guide->setScaleX(-1);
    box->setScaleX(-1);
    // The box's flip also flips its label, so the label is flipped once more to keep the text
    // readable.
    label->setScaleX(-1);
  } else {
    box->setPosition({at.x - reach, at.y + 30});
  }
}

void KvRookieGuide::buildArrow() {
  arrow_ = engine::Sprite::create("guide_arrow.png");
  if (arrow_ == nullptr) arrow_ = engine::Sprite::create();
  const engine::Rect first = step_->getRectangles().front();
  const float x = first.origin.x, y = first.origin.y, w = first.size.width, h = first.size.height;
  // play reads the axis and the outward direction back from the rotation, so rotation and base
  // must change together. With a centre at x 100 and a width of 80, ARROW_RIGHT puts the base at
  // 100 + 40 + 55 = 195.
  switch (step_->getArrowPosition()) {
    case ARROW_LEFT:
      arrow_->setRotation(270);
      arrowBase_ = {x - (w / 2 + kArrowGap), y};
      break;
    case ARROW_RIGHT:
      arrow_->setRotation(90);
      arrowBase_ = {x + w / 2 + kArrowGap, y};
      break;
    case ARROW_TOP:
      arrow_->setRotation(0);
      arrowBase_ = {x, y + h / 2 + kArrowGap};
      break;
    case ARROW_BOTTOM:
      arrow_->setRotation(180);
      arrowBase_ = {x, y - (h / 2 + kArrowGap)};
      break;
    case ARROW_NONE:
      // Being hidden also stops the bobbing, as play returns early.
      arrow_->setVisible(false);
      arrowBase_ = {x, y};
      break;
  }
  arrow_->setPosition(arrowBase_);
  addChild(arrow_);
}

void KvRookieGuide::buildOutlines() {
  for (const engine::Rect& rectangle : step_->getRectangles()) {
    engine::Sprite* outline = engine::Sprite::create(outlinePicture(step_->getStyle()));
    if (outline == nullptr) continue;
    outline->setPosition(rectangle.origin);
    // Adding 4 to each dimension lets a rectangle's outline stand out by 2 on every side.
    fitTo(*outline, {rectangle.size.width + 4, rectangle.size.height + 4}, step_->getStyle());
    addChild(outline);
  }
}

bool KvRookieGuide::passesTouch(engine::Vec2 world) const {
  if (firstSpot_ == nullptr || stencil_ == nullptr) return false;
  // The spotlights are children of the stencil, so the touch is brought into its space before
  // comparing.
  const engine::Vec2 local = stencil_->convertToNodeSpace(world);
  if (step_->getStyle() == STYLE_CIRCLE) {
    const engine::Size picture = firstSpot_->getContentSize();
    const float r =
        std::min(picture.width * 0.5f * firstSpot_->getScaleX(), picture.height * 0.5f * firstSpot_->getScaleY());
    const engine::Vec2 centre = firstSpot_->getPosition();
    const float dx = local.x - centre.x, dy = local.y - centre.y;
    // Squares are compared to avoid a root, and the edge counts as inside: with r 40, a touch 24
    // and 32 away gives 576 + 1024 = 1600 and passes.
    return dx * dx + dy * dy <= r * r;
  }
  return firstSpot_->getBoundingBox().contains(local);
}

void KvRookieGuide::play(float elapsed) {
  if (arrow_ == nullptr || !arrow_->isVisible()) return;
  const float step = kBobSpeed * elapsed;
  engine::Vec2 at = arrow_->getPosition();
  // Out means away from the spotlight: +x for 90, -x for 270, +y for 0, -y for 180.
  const int rotation = static_cast<int>(arrow_->getRotation());
  const bool horizontal = rotation == 90 || rotation == 270;
  const float sign = rotation == 90 || rotation == 0 ? 1.0f : -1.0f;
  const int flag = rotation / 90 % 4;
  float& value = horizontal ? at.x : at.y;
  const float base = horizontal ? arrowBase_.x : arrowBase_.y;
  // Positive when outward, whichever way the arrow points: at rotation 270 with base 45 and
  // position 35, it is (35 - 45) * -1 = 10.
  const float offset = (value - base) * sign;
  bool& movingOut = gMovingOut[flag];
  // The range is checked before the step, so the arrow can pass it by part of a step: from 18 a
  // step of 4 reaches 22, and the next call turns it back.
  if (movingOut && offset < kBobRange) {
    value += step * sign;
  } else {
    movingOut = false;
    if (offset > 0) {
      value -= step * sign;
    } else {
      // At or behind the base only the flag changes, so the arrow rests for this call and moves
      // out on the next; a new arrow at its base starts this way when the flag is down.
      movingOut = true;
    }
  }
  arrow_->setPosition(at);
}
