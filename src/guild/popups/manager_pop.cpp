/*
 * Assembles the guild management menu in code and routes its touches. `setBgLayoutSize` must run
 * first, because it creates the list that `setManagerType` fills with cloned buttons. The OK
 * button and the action buttons share `buttonTouchHandler`, which tells them apart by tag, while a
 * separate guard node watches for touches that leave the panel. Both routes end in the popup's
 * removal and share `closing_`, so that a popup already on its way out ignores further input.
 */
#include "guild/popups/manager_pop.h"

#include "platform/engine/actions/actions.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/image_view.h"
#include "ui/layers/pop_base.h"
#include "ui/sound.h"

namespace {

constexpr std::string_view kPanel = "popup_detail_info_bkg.png";
constexpr std::string_view kOkNormal = "ui_popup_button_ok_1.png";
constexpr std::string_view kOkPressed = "ui_popup_button_ok_2.png";
constexpr std::string_view kTitle = "font_corps_admin_manage.png";
constexpr std::string_view kButtonNormal = "btn_corps_list_apply_1.png";
constexpr std::string_view kButtonPressed = "btn_corps_list_apply_2.png";
constexpr std::string_view kNoticeTitle = "font_corps_admin_noice.png";
constexpr std::string_view kPasswordTitle = "font_corps_admin_sec.png";
constexpr std::string_view kMembersTitle = "font_corps_admin_member.png";
constexpr std::string_view kDismissTitle = "font_corps_admin_dismiss.png";
constexpr std::string_view kQuitTitle = "font_corps_admin_quit.png";

/// The panel stands over everything of the popup but the modal touch guard.
constexpr int kBackgroundZ = 0x7ffffffd;
// One above the panel, so the guard is in front of it and its buttons.
constexpr int kTouchGuardZ = 0x7ffffffe;
constexpr float kOkY = 60;
constexpr float kListMargin = 60;
constexpr float kListSideInset = 20;
constexpr engine::Vec2 kListCorner{10, 0};
/// The greyed look of a member's locked buttons.
constexpr engine::Color kLocked{100, 100, 100, 255};
constexpr float kShakeSeconds = 0.2f;
constexpr engine::Vec2 kShake{0, -20};
constexpr float kFlyAway = 960;

}  // namespace

KvArmyManagerPop* KvArmyManagerPop::create() { return engine::makeWith<KvArmyManagerPop>(&KvArmyManagerPop::init); }

bool KvArmyManagerPop::init() {
  // Nothing beneath the popup can be touched while it stands; its buttons, in front, take their touches first.
  setTouchListener(swallowEveryTouch());
  return true;
}

KvArmyManagerPop* KvArmyManagerPop::setBgLayoutSize(engine::Size size, std::string_view picture) {
  if (picture.empty()) picture = kPanel;
  const engine::Size window = engine::visibleSize();
  setContentSize(size);
  // Centres by the lower-left corner: a 452 x 400 popup in a 640 x 960 window goes to (94, 280).
  setPosition({(window.width - size.width) / 2, (window.height - size.height) / 2});

  background_ = engine::NineSlice::create(picture);
  // Without a panel nothing else is built and `listView_` stays null, which `setManagerType` and
  // `getButton` check for.
  if (!background_) return this;
  background_->setContentSize(size);
  background_->setPosition({size.width / 2, size.height / 2});
  addChild(background_, kBackgroundZ);

  okButton_ = engine::Button::create(kOkNormal, kOkPressed);
  okButton_->setPosition({size.width / 2, kOkY});
  okButton_->setTouchEnabled(true);
  okButton_->setTag(TAG_OK);
  okButton_->addTouchEventListener(
      this, [this](engine::Widget* sender, engine::TouchEventType event) { buttonTouchHandler(sender, event); });
  background_->addChild(okButton_);

  title_ = engine::Sprite::create(kTitle);
  // A missing title counts as height 0, and the list below grows into its space.
  const float titleHeight = title_ ? title_->getContentSize().height : 0;
  if (title_) {
    title_->setAnchorPoint({0.5f, 0.5f});
    // Leaves one title height free above the title: with a panel of 400 and a title of 40 its
    // centre is at 340, so it spans 320 to 360.
    title_->setPosition({size.width / 2, size.height - 1.5f * titleHeight});
    background_->addChild(title_);
  }

  const float okHeight = okButton_->getContentSize().height;
  listView_ = engine::ListView::create();
  listView_->setDirection(engine::ScrollDirection::Vertical);
  listView_->setTouchEnabled(true);
  listView_->setBounceEnabled(true);
  listView_->setGravity(engine::ListGravity::CenterHorizontal);
  // Fills the room between OK button and title. With a panel of 400, a title of 40 and an OK
  // button of 50, the height is 400 - (80 + 50 + 60) = 210; starting at y 110 it reaches 320, the
  // title's lower edge.
  listView_->setContentSize({size.width - kListSideInset, size.height - (2 * titleHeight + okHeight + kListMargin)});
  listView_->setPosition(kListCorner + engine::Vec2{0, okHeight + kListMargin});
  background_->addChild(listView_);

  // Modal guard: claims every touch without keeping it from the buttons, and closes the popup when a touch leaves
  // the panel.
  touchGuard_ = engine::Node::create();
  engine::TouchListener guard;
  // Returning true claims the touch, without which its move and end would not be reported to the
  // guard.
  guard.began = [](const engine::Touch&) { return true; };
  guard.moved = [this](const engine::Touch& touch) { closeIfOutside(touch); };
  guard.ended = [this](const engine::Touch& touch) { closeIfOutside(touch); };
  guard.cancelled = [](const engine::Touch&) {};
  // Lets the same touch go on to the buttons behind the guard.
  guard.swallows = false;
  touchGuard_->setTouchListener(std::move(guard));
  addChild(touchGuard_, kTouchGuardZ);
  return this;
}

KvArmyManagerPop* KvArmyManagerPop::setManagerType(int type) {
  managerType_ = type;
  if (!listView_) return this;
  // Serves only as a pattern for the clones and is not itself put in the list.
  const engine::Ref<engine::Button> model = engine::Button::create(kButtonNormal, kButtonPressed);
  engine::Button* notice = addActionButton(*model, TAG_NOTICE, kNoticeTitle);
  engine::Button* password = addActionButton(*model, TAG_PASSWORD, kPasswordTitle);
  engine::Button* members = addActionButton(*model, TAG_MEMBERS, kMembersTitle);
  if (type == Leader) {
    addActionButton(*model, TAG_DISMISS, kDismissTitle);
  } else if (type == Member) {
    // A member still sees these entries, but with touch disabled they send nothing to the handler.
    // The caption is a separate child widget, so it is greyed along with its button.
    for (engine::Button* locked : {notice, password, members}) {
      locked->setTouchEnabled(false);
      locked->setColor(kLocked);
      for (engine::Widget* child : locked->getChildWidgets()) child->setColor(kLocked);
    }
    addActionButton(*model, TAG_QUIT, kQuitTitle);
  }
  return this;
}

engine::Button* KvArmyManagerPop::addActionButton(const engine::Button& model, int tag, std::string_view title) {
  // The cast relies on a button's clone being a button as well.
  auto* button = static_cast<engine::Button*>(model.clone());
  button->setTouchEnabled(true);
  button->setTag(tag);
  button->addTouchEventListener(
      this, [this](engine::Widget* sender, engine::TouchEventType event) { buttonTouchHandler(sender, event); });
  engine::ImageView* caption = engine::ImageView::create(title);
  const engine::Size size = button->getContentSize();
  caption->setPosition({size.width / 2, size.height / 2});
  button->addChild(caption);
  // Appends at the end, so the order of the calls in `setManagerType` is the order of the column.
  listView_->pushBackCustomItem(button);
  return button;
}

KvArmyManagerPop* KvArmyManagerPop::setButtonClickCB(ClickCallback callback, const engine::Object* owner) {
  clickCallback_ = owner != nullptr
                       ? engine::Callback<engine::Widget*, engine::TouchEventType>(owner, std::move(callback))
                       : engine::Callback<engine::Widget*, engine::TouchEventType>(std::move(callback));
  return this;
}

KvArmyManagerPop* KvArmyManagerPop::show() {
  if (engine::Scene* scene = engine::runningScene()) scene->addChild(this);
  return this;
}

engine::Button* KvArmyManagerPop::getButton(int tag) const {
  if (!listView_) return nullptr;
  // Searches the list only; `TAG_OK` gives null, because that button hangs on the panel.
  for (const engine::Ref<engine::Widget>& item : listView_->getItems()) {
    if (item->getTag() == tag) return dynamic_cast<engine::Button*>(item.get());
  }
  return nullptr;
}

void KvArmyManagerPop::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType event) {
  if (sender == nullptr || closing_) return;
  // The callback or `close` may detach the popup, so this reference keeps it alive until the
  // handler returns.
  const engine::Ref<KvArmyManagerPop> self(this);
  if (sender->getTag() == TAG_OK) {
    if (event != engine::TouchEventType::Ended) return;
    KvSound::getInstance()->playSfx(KvSound::SfxButton06);
    // Set before the animation, as the popup stays on the scene for three steps of 0.2 seconds and
    // must not react to touches meanwhile.
    closing_ = true;
    stopAllActions();
    const engine::ActionRef shake = engine::act::moveBy(kShakeSeconds, kShake);
    // The target is computed now, from the resting position, and the dip and its reverse cancel
    // out. From y 280 the popup goes to 260, back to 280, then up to 1240, where it removes
    // itself.
    runAction(engine::act::sequence({shake, shake->reverse(),
                                     engine::act::moveTo(kShakeSeconds, getPosition() + engine::Vec2{0, kFlyAway}),
                                     engine::act::removeSelf()}));
    return;
  }
  // Passes on every event type, not just `Ended`, and runs before the menu closes. The OK button
  // never gets here.
  clickCallback_(sender, event);
  if (event != engine::TouchEventType::Ended) return;
  const int tag = sender->getTag();
  // After notice and password the menu stays open behind the input popup.
  if (tag == TAG_MEMBERS || tag == TAG_DISMISS || tag == TAG_QUIT) close();
}

void KvArmyManagerPop::closeIfOutside(const engine::Touch& touch) {
  // One drag can report several moves and then an end outside the panel; after the first has
  // closed the popup, the others stop here.
  if (closing_ || !background_) return;
  // The bounding box is in the coordinates of the panel's parent, so the touch is converted to the
  // popup's space. With the popup at (94, 280), a touch at (50, 300) becomes (-44, 20), left of
  // the panel, and closes it.
  if (background_->getBoundingBox().contains(convertToNodeSpace(touch.location))) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  close();
}

void KvArmyManagerPop::close() {
  closing_ = true;
  if (getParent() != nullptr) removeFromParent();
}
