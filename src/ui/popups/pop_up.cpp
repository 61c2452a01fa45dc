/*
 * Shows short messages in two ways: a static call that passes the text to a toast, and an instance
 * built from the shared popup art. The instance can leave by its OK button or by a timer started
 * in init(), whichever comes first.
 */
#include "ui/popups/pop_up.h"

#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/menu.h"
#include "ui/popups/popup_art.h"
#include "ui/popups/toast.h"

void KvPopUp::show(std::string_view text, bool /*flag*/) {
  KvToast::show(text, KvToast::POSTION_BOTTOM, engine::VAlign::Center, 3, 0);
}

KvPopUp* KvPopUp::create() { return engine::makeWith<KvPopUp>(&KvPopUp::init); }

bool KvPopUp::init() {
  fill(kPopupDim);
  // The layer starts fully transparent; setSwallowTouch(false) is what raises it to 255.
  setOpacity(0);
  background_ = popup_art::background(*this);
  if (!background_) return false;
  message_ = popup_art::messageLabel(*background_);
  const engine::Size bg = background_->getContentSize();
  auto* okItem = engine::MenuItemImage::create(popup_art::kOkNormal, popup_art::kOkPressed, {}, this,
                                               [this](engine::MenuItemImage*) {
                                                 popup_art::playClick();
                                                 removeFromParent();
                                               });
  // Without the button picture the popup still works, as the timer below closes it.
  if (okItem) {
    okItem->setPosition({bg.width / 2, 80});
    background_->addChild(engine::Menu::create({okItem}));
  }
  scheduleOnce("hint_close", 1, [this](float) { removeFromParent(); });
  return true;
}

KvPopUp* KvPopUp::setSwallowTouch(bool swallow) {
  if (!swallow) {
    setOpacity(255);
    return this;
  }
  // Opacity is left alone here. A later call with false does not take this listener away again.
  setTouchListener(swallowEveryTouch());
  return this;
}
