/*
 * Builds a toast around a label or another node and hands its whole life to one action sequence.
 * The text overload makes a wrapped label and passes it to the node overload, which places the
 * toast on the running scene and starts entrance, wait, exit and removal. No state is kept between
 * calls: an earlier toast is found by its tag among the scene's children.
 */
#include "ui/popups/toast.h"

#include <algorithm>

#include "platform/engine/actions/actions.h"
#include "platform/engine/drawing/nine_slice.h"
#include "platform/engine/scene/stage.h"

namespace {

constexpr float kFontSize = 30;
constexpr float kBottomY = 150;
constexpr float kTopMargin = 25;
constexpr float kPadding = 4;
constexpr float kFadeSeconds = 0.5f;
constexpr float kDefaultSeconds = 3;

}  // namespace

KvToast* KvToast::show(std::string_view text, Postion position, engine::VAlign alignment, float seconds, float width) {
  engine::Label* label = engine::Label::create(text, kFontSize);
  label->enableShadow({2, -2}, 0.75f, 0);
  label->setVerticalAlignment(alignment);
  // With a visible width of 800 the default limit is 400: a label 250 wide keeps 250, one 900 wide
  // wraps at 400.
  if (width == 0) width = engine::visibleSize().width / 2;
  // A text wider than that wraps onto more lines.
  label->setDimensions({std::min(width, label->getContentSize().width), 0});
  KvToast* toast = show(label, TAG_TOAST, seconds);
  // The node overload has already placed the toast near the top, so only the bottom position needs
  // a move. The toast is null when no scene is running.
  if (toast && position == POSTION_BOTTOM) toast->setPositionY(kBottomY);
  return toast;
}

KvToast* KvToast::show(engine::Node* node, int tag, float seconds, engine::ActionRef in, engine::ActionRef out) {
  engine::Scene* scene = engine::runningScene();
  if (!scene || !node) return nullptr;
  // Only a toast gives way: other nodes share the tag, such as the purchase overlay.
  if (tag != engine::Node::NoTag) {
    for (engine::Node* child : scene->getChildren()) {
      if (child->getTag() == tag && dynamic_cast<KvToast*>(child)) scene->removeChild(child);
    }
  }
  KvToast* toast = create();
  toast->setTag(tag);
  const engine::Size size = node->getContentSize();
  toast->setContentSize(size);
  const engine::Size visible = engine::visibleSize();
  // Computes the lower left corner: content of 200 by 40 in a visible area of 800 by 600 lands at
  // (300, 535).
  toast->setPosition({visible.width / 2 - size.width / 2, visible.height - size.height - kTopMargin});
  scene->addChild(toast, Z_ORDER);

  if (engine::NineSlice* strip = engine::NineSlice::create("toast_bg.png")) {
    // Twice the padding, because the node sits one padding in from the corner: content of 200 by
    // 40 gets a strip of 208 by 48.
    strip->setContentSize({size.width + 2 * kPadding, size.height + 2 * kPadding});
    strip->setAnchorPoint({0, 0});
    strip->setPosition({0, 0});
    toast->addChild(strip);
    strip->addChild(node);
  } else {
    // Without the strip image the message still appears, just with no background.
    toast->addChild(node);
  }
  node->setAnchorPoint({0, 0});
  node->setPosition({kPadding, kPadding});

  // Lets the toast's own opacity reach the strip and the node; without it the fades below would
  // not show on them.
  toast->setCascadeOpacity(true);
  // Only the default fade-in starts from nothing; a caller's own entrance starts from the toast as it stands.
  if (!in) toast->setOpacity(0);
  // Removal comes last, so it waits for the caller's exit action too. With the defaults a toast
  // lives 0.5 + 3 + 0.5 = 4 seconds.
  toast->runAction(engine::act::sequence({in ? in : engine::act::fadeIn(kFadeSeconds),
                                          engine::act::delay(seconds > 0 ? seconds : kDefaultSeconds),
                                          out ? out : engine::act::fadeOut(kFadeSeconds), engine::act::removeSelf()}));
  return toast;
}
