/*
 * Asks a yes-or-no question over a dimmed screen and runs the callback of the button that was
 * released. The setters store the message and callbacks and create buttons, but nothing is placed
 * until show(), because the positions depend on which buttons exist by then. Releases come back
 * through buttonTouchHandler(), which picks the callback by the button's tag and hands it to
 * close(). There closing_ lets a single answer through before the popup leaves the scene.
 */
#include "ui/popups/confirm_pop_up.h"

#include "platform/engine/scene/stage.h"
#include "ui/popups/popup_art.h"

namespace {

constexpr float kButtonY = 80;
constexpr float kButtonGlobalZ = 32767.0f;

}  // namespace

KvConfirmPopUp* KvConfirmPopUp::create() { return engine::makeWith<KvConfirmPopUp>(&KvConfirmPopUp::init); }

bool KvConfirmPopUp::init() {
  fill(kPopupDim);
  background_ = popup_art::background(*this);
  if (!background_) return false;
  messageLabel_ = popup_art::messageLabel(*background_);
  // Nothing under the popup hears a touch; only its buttons react.
  setTouchListener(swallowEveryTouch());
  return true;
}

KvConfirmPopUp* KvConfirmPopUp::setMessage(std::string_view text) {
  message_ = text;
  return this;
}

KvConfirmPopUp* KvConfirmPopUp::setOnOkListener(Listener listener, const engine::Object* owner) {
  if (!listener) return this;
  // Without an owner the callback is tied to the popup itself. A second call replaces the callback
  // and keeps the button that is already there.
  okListener_ = engine::Callback<>(owner ? owner : this, std::move(listener));
  if (!okButton_) okButton_ = makeButton(popup_art::kOkNormal, popup_art::kOkPressed, TAG_OK);
  return this;
}

KvConfirmPopUp* KvConfirmPopUp::setOnCancleListener(Listener listener, const engine::Object* owner) {
  if (!listener) return this;
  cancelListener_ = engine::Callback<>(owner ? owner : this, std::move(listener));
  if (!cancelButton_) cancelButton_ = makeButton(popup_art::kCancelNormal, popup_art::kCancelPressed, TAG_CANCEL);
  return this;
}

// The new button has no parent yet; the caller stores it and show() attaches it.
engine::Button* KvConfirmPopUp::makeButton(std::string_view normal, std::string_view pressed, int tag) {
  engine::Button* button = engine::Button::create(normal, pressed);
  button->setTag(tag);
  button->setTouchEnabled(true);
  button->addTouchEventListener(
      this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  return button;
}

KvConfirmPopUp* KvConfirmPopUp::show() {
  engine::Scene* scene = engine::runningScene();
  // Leaves before anything is built or placed, so show() can be called again once a scene is
  // running.
  if (!scene) return this;
  // A popup without any listener could never be closed; it gets an OK that only closes it.
  if (!okButton_ && !cancelButton_) okButton_ = makeButton(popup_art::kOkNormal, popup_art::kOkPressed, TAG_OK);
  messageLabel_->setText(message_);
  const float w = background_->getContentSize().width;
  if (okButton_ && cancelButton_) {
    // Each button moves half its own width away from the middle. With a background 400 wide and
    // buttons 120 wide, the x positions are 140 and 260.
    okButton_->setPosition({w / 2 - okButton_->getWidth() / 2, kButtonY});
    cancelButton_->setPosition({w / 2 + cancelButton_->getWidth() / 2, kButtonY});
  } else {
    engine::Button* only = okButton_ ? okButton_ : cancelButton_;
    only->setPosition({w / 2, kButtonY});
  }
  for (engine::Button* button : {okButton_.get(), cancelButton_.get()}) {
    // Skips a button that an earlier show() has already attached, so a repeated call only
    // refreshes text and positions.
    if (!button || button->getParent() == background_) continue;
    button->setGlobalZOrder(kButtonGlobalZ);
    background_->addChild(button);
  }
  if (!getParent()) scene->addChild(this, Z_ORDER, TAG_POPUP);
  return this;
}

void KvConfirmPopUp::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  if (sender->getTag() == TAG_OK) ok(sender);
  if (sender->getTag() == TAG_CANCEL) cancle(sender);
}

void KvConfirmPopUp::ok(engine::Object* /*sender*/) { close(okListener_); }

void KvConfirmPopUp::cancle(engine::Object* /*sender*/) { close(cancelListener_); }

void KvConfirmPopUp::close(const engine::Callback<>& listener) {
  // The flag is not reset, so a second release, or one that arrives while the listener runs,
  // cannot answer twice.
  if (closing_) return;
  closing_ = true;
  // Keeps the popup alive to the end of this function, even if the listener itself takes it off
  // the scene.
  const engine::Ref<KvConfirmPopUp> self = this;
  popup_art::playClick();
  listener();
  // By pointer, never by tag: another confirmation may stand under the same tag.
  removeFromParent();
}
