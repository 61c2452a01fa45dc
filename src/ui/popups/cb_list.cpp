/*
 * Builds a popup with a title, a scrolling list and OK and Cancel buttons through setters that
 * return the popup for chaining. `setBgLayoutSize` must come before `setTitle`, which needs the
 * panel and the OK button's height and also creates the list. The adapter fills the list and may
 * be set before or after the title; `show` comes last, loading the first entries and adding the
 * popup to the running scene.
 */
#include "ui/popups/cb_list.h"

#include "platform/engine/scene/stage.h"
#include "ui/popups/popup_art.h"

namespace {

constexpr float kButtonY = 60;
constexpr float kButtonScale = 0.8f;

}  // namespace

// If the panel cannot be made, no buttons exist either, and `setTitle` tests the same pointer
// before it touches them.
KvCBList* KvCBList::setBgLayoutSize(engine::Size size, std::string_view picture) {
  background_ = popup_art::panel(*this, size, picture);
  if (!background_) return this;
  const auto button = [this](std::string_view normal, std::string_view pressed, int tag) {
    engine::Button* made = engine::Button::create(normal, pressed);
    made->setScale(kButtonScale);
    made->setTag(tag);
    made->setTouchEnabled(true);
    made->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
    background_->addChild(made);
    return made;
  };
  okButton_ = button(popup_art::kOkNormal, popup_art::kOkPressed, TAG_OK);
  cancelButton_ = button(popup_art::kCancelNormal, popup_art::kCancelPressed, TAG_CANCEL);
  // The buttons stand one button width either side of the middle: on a panel 600 wide with buttons
  // of 150 their x is 150 and 450.
  const float middle = background_->getWidth() / 2;
  okButton_->setPosition({middle - okButton_->getWidth(), kButtonY});
  cancelButton_->setPosition({middle + cancelButton_->getWidth(), kButtonY});
  popup_art::closeOnTouchOutside(*this, *background_);
  return this;
}

KvCBList* KvCBList::setTitle(std::string_view text, float fontSize, engine::Color color) {
  if (!background_) return this;
  const engine::Size bg = background_->getContentSize();
  title_ = engine::Text::create(text, fontSize);
  title_->setTextColor(color);
  title_->setAnchorPoint({0.5f, 0.5f});
  title_->setPosition({bg.width / 2, bg.height - 1.5f * title_->getHeight()});
  background_->addChild(title_);

  const float okHeight = okButton_->getHeight();
  list_ = engine::ListView::create();
  list_->setDirection(engine::ScrollDirection::Vertical);
  list_->setTouchEnabled(true);
  list_->setBounceEnabled(true);
  list_->setGravity(engine::ListGravity::CenterVertical);
  // The list fills the space between buttons and title. With a panel 800 high, a title of 40 and a
  // button of 80 it is 580 high and starts at 140; the sum, 720, is the title's lower edge.
  list_->setContentSize({bg.width - 20, bg.height - (2 * title_->getHeight() + okHeight + 60)});
  list_->setPosition({10, okHeight + 60});
  list_->addEventListener(this,
                          [this](engine::ScrollView* sender, engine::ScrollEvent event) { scrollCB(sender, event); });
  background_->addChild(list_);
  // Covers an adapter that was set before the list existed; `setAdapter` covers the other order.
  if (adapter_) adapter_->setContextList(list_);
  return this;
}

KvCBList* KvCBList::setAdapter(KvListViewAdpater* adapter) {
  adapter_ = adapter;
  if (adapter_) adapter_->setContextList(list_);
  return this;
}

KvCBList* KvCBList::setOnOkListener(Listener listener) {
  okListener_ = std::move(listener);
  return this;
}

KvCBList* KvCBList::setOnCalListener(Listener listener) {
  cancelListener_ = std::move(listener);
  return this;
}

// A popup that already has a parent is not added again, though the adapter is asked to load its
// first entries on every call.
KvCBList* KvCBList::show() {
  if (adapter_) adapter_->showFirstLoadingList();
  if (engine::Scene* scene = engine::runningScene(); scene && !getParent()) scene->addChild(this);
  return this;
}

// Only a bounce at the bottom end reaches the adapter; every other scroll event stops here.
void KvCBList::scrollCB(engine::ScrollView* sender, engine::ScrollEvent event) {
  if (event == engine::ScrollEvent::BounceBottom && adapter_) adapter_->scrollCB(sender, event);
}

void KvCBList::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  const int tag = sender->getTag();
  if (tag != TAG_OK && tag != TAG_CANCEL) return;
  popup_art::playClick();
  // Holds the popup until the handler returns, since `removeFromParent` may give up the last other
  // reference to it.
  const engine::Ref<KvCBList> self = this;
  // The adapter hears of OK while the popup is still in place; Cancel goes straight to the
  // removal.
  if (tag == TAG_OK && adapter_) adapter_->onOkCB();
  removeFromParent();
}
