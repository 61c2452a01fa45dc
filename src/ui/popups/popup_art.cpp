/*
 * Supplies the pieces that several popups are assembled from, in two groups. One puts together the
 * fixed sheet artwork: background, title and message label. The other makes a resizable panel and
 * the handler that closes it from outside. Created nodes are attached to the node passed in before
 * they are returned, so callers receive parts already in place.
 */
#include "ui/popups/popup_art.h"

#include "platform/engine/drawing/nine_slice.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/scene/stage.h"
#include "ui/layers/pop_base.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace popup_art {

void loadSheet() { engine::spriteFrames().addSheet(kSheet); }

engine::Sprite* background(engine::Node& parent) {
  // The frame looked up next comes from this sheet, so loading has to come first.
  loadSheet();
  engine::Sprite* background = engine::Sprite::createWithFrameName(kBackground);
  if (!background) return nullptr;
  const engine::Size window = engine::visibleSize();
  background->setPosition({window.width / 2, window.height / 2});
  parent.addChild(background);
  const engine::Size size = background->getContentSize();
  engine::Label* title = engine::Label::create(text("str_hint", "提示"), 28);
  title->setColor(kPopupTextColor);
  title->setAnchorPoint({0.5f, 1});
  // The anchor is at the top centre, so the title's upper edge sits 30 below the background's
  // upper edge.
  title->setPosition({size.width / 2, size.height - 30});
  background->addChild(title);
  return background;
}

engine::Label* messageLabel(engine::Node& background) {
  const engine::Size size = background.getContentSize();
  // The label starts empty and 400 wide; the caller fills in the text later.
  engine::Label* label = engine::Label::create("", 25, {400, 0}, engine::HAlign::Center);
  label->setColor(kPopupTextColor);
  label->setPosition({size.width / 2, size.height / 2 + 10});
  background.addChild(label);
  return label;
}

void playClick() { KvSound::getInstance()->playSfx(KvSound::SfxButton06); }

}  // namespace popup_art

namespace popup_art {

engine::Sprite* panel(engine::Node& popup, engine::Size size, std::string_view picture) {
  const engine::Size visible = engine::visibleSize();
  // A popup of 500 by 600 in a visible area of 640 by 960 is placed at (70, 180). The background
  // then sits at (250, 300) inside it.
  popup.setPosition({(visible.width - size.width) / 2, (visible.height - size.height) / 2});
  popup.setContentSize(size);
  engine::NineSlice* background =
      engine::NineSlice::create(picture.empty() ? std::string_view("popup_detail_info_bkg.png") : picture);
  if (!background) return nullptr;
  background->setContentSize(size);
  background->setPosition({size.width / 2, size.height / 2});
  popup.addChild(background);
  return background;
}

void closeOnTouchOutside(engine::Node& popup, engine::Node& background) {
  engine::Node* catcher = engine::Node::create();
  // The largest 32-bit signed z-order, so no sibling can be given a higher one. Using a separate
  // node leaves the popup's own touch listener free.
  popup.addChild(catcher, 2147483647);
  engine::TouchListener listener;
  listener.swallows = false;
  listener.began = [](const engine::Touch&) { return true; };
  // The popup owns the catcher and the catcher owns the listener, so strong references here would
  // form a cycle that keeps all of them alive.
  const engine::WeakRef<engine::Node> weakPopup = &popup;
  const engine::WeakRef<engine::Node> weakBackground = &background;
  const auto release = [weakPopup, weakBackground](const engine::Touch& touch) {
    engine::Node* shown = weakPopup.get();
    engine::Node* panel = weakBackground.get();
    if (!shown || !panel) return;
    // The bounding box is in the popup's coordinates, so the touch is converted to them first.
    // Only the end point counts: a drag that starts on the panel and ends beside it closes the
    // popup.
    if (panel->getBoundingBox().contains(shown->convertToNodeSpace(touch.location))) return;
    playClick();
    shown->removeFromParent();
  };
  listener.ended = release;
  listener.cancelled = release;
  listener.moved = [](const engine::Touch&) {};
  catcher->setTouchListener(std::move(listener));
}

}  // namespace popup_art
