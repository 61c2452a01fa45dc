/*
 * Shows a player's nick and level with three buttons and passes the player's record to the
 * callable stored for the button pressed. init loads the layout, finds the widgets and installs a
 * touch listener; the opener then sets the record, the style and the callables, each setter
 * returning the popup for chaining, and calls show. The style decides both the look of the shared
 * add or delete button and which callable it runs. A handled button press and a touch ending
 * outside both remove the popup.
 */
#include "social/chat/chat_friend_pop.h"

#include <algorithm>
#include <utility>

#include "platform/engine/input/touch.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/layout_reader.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr char kLayout[] = "zel_friend_pop_1.json";
constexpr char kAddFriendImage[] = "font_char_friend.png";
constexpr char kDeleteFriendImage[] = "font_char_delete_friend.png";

void playClick() { KvSound::getInstance()->playSfx(KvSound::SfxButton06); }

}  // namespace

KvChatFriendPop* KvChatFriendPop::create() { return engine::makeWith<KvChatFriendPop>(&KvChatFriendPop::init); }

bool KvChatFriendPop::init() {
  layout_ = engine::LayoutReader::load(kLayout);
  if (!layout_) return false;
  addChild(layout_);
  setContentSize(layout_->getContentSize());
  // Without the panel, or with single widgets missing, the popup still opens; the setters check
  // each widget before they use it.
  if (engine::Widget* panel = layout_->findWidget("iv_bg")) {
    nameText_ = panel->findWidget<engine::Text>("tv_name");
    levelText_ = panel->findWidget<engine::Text>("tv_level");
    talkButton_ = bindButton(panel, "bt_talk", TAG_TALK);
    addOrDeleteButton_ = bindButton(panel, "bt_addordelete", TAG_ADD_OR_DELETE);
    employButton_ = bindButton(panel, "bt_employ", TAG_EMPLOY);
  }
  // The popup claims every touch, so nothing beneath reacts while it stands; one that ends outside closes it.
  engine::TouchListener listener;
  listener.began = [](const engine::Touch&) { return true; };
  listener.moved = [](const engine::Touch&) {};
  listener.ended = [this](const engine::Touch& touch) { closeIfOutside(touch); };
  listener.cancelled = [this](const engine::Touch& touch) { closeIfOutside(touch); };
  listener.swallows = true;
  setTouchListener(std::move(listener));
  // Comes after the buttons are bound, because the style sets the image of one and enables or
  // disables another.
  setUIStyle(TYPE_STRANGER);
  return true;
}

engine::Button* KvChatFriendPop::bindButton(engine::Widget* panel, const char* name, int tag) {
  auto* button = panel->findWidget<engine::Button>(name);
  if (button == nullptr) return nullptr;
  // The tag is how buttonTouchHandler tells the buttons apart, since they share one handler.
  button->setTag(tag);
  button->setTouchEnabled(true);
  button->addTouchEventListener(
      this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  return button;
}

void KvChatFriendPop::closeIfOutside(const engine::Touch& touch) {
  // The layout's bounding box is in the popup's coordinates, so the touch is converted from world
  // coordinates before the comparison.
  if (!layout_ || layout_->getBoundingBox().contains(convertToNodeSpace(touch.location))) return;
  playClick();
  removeFromParent();
}

KvChatFriendPop* KvChatFriendPop::setItemServerInfo(KvServerBaseItemInfo* player) {
  if (player == nullptr) return this;
  // The popup holds a reference, so the record is still there when a button is pressed later.
  player_ = player;
  // Nicks are written by other players: shown as they stand, never used as a format.
  if (nameText_) nameText_->setString(player->getItemServerNickName());
  if (levelText_) levelText_->setString(formatText("(Lv.%ld)", long{player->getItemServerRank()}));
  return this;
}

KvChatFriendPop* KvChatFriendPop::setUIStyle(ChatPopUIType style) {
  style_ = style;
  // Must agree with the choice of callable in buttonTouchHandler, or the button would show one
  // action and run the other.
  if (addOrDeleteButton_)
    addOrDeleteButton_->loadTextureNormal(style == TYPE_FRIEND ? kDeleteFriendImage : kAddFriendImage);
  if (employButton_) employButton_->setEnabled(style == TYPE_FRIEND);
  return this;
}

KvChatFriendPop::Stored KvChatFriendPop::store(Action action, const engine::Object* owner) {
  // Without an owner the callable is tied to the popup itself, so every stored callable has an
  // owner.
  return Stored(owner != nullptr ? owner : this, std::move(action));
}

KvChatFriendPop* KvChatFriendPop::setTalkCB(Action action, const engine::Object* owner) {
  talk_ = store(std::move(action), owner);
  return this;
}

KvChatFriendPop* KvChatFriendPop::setAddCB(Action action, const engine::Object* owner) {
  add_ = store(std::move(action), owner);
  return this;
}

KvChatFriendPop* KvChatFriendPop::setDeleteCB(Action action, const engine::Object* owner) {
  delete_ = store(std::move(action), owner);
  return this;
}

KvChatFriendPop* KvChatFriendPop::setEmployCB(Action action, const engine::Object* owner) {
  employ_ = store(std::move(action), owner);
  return this;
}

KvChatFriendPop* KvChatFriendPop::show(engine::Vec2 point) {
  engine::Scene* scene = engine::runningScene();
  if (scene == nullptr) return this;
  // Kept wholly on screen, so that a cell at the right or top edge still shows every button.
  const engine::Size window = engine::visibleSize();
  const engine::Size size = getContentSize();
  // The corner is held between 0 and the window size minus the popup size: with a window 640 wide
  // and a popup 200 wide, x = 600 becomes 440. The inner max keeps the upper bound from going
  // negative for an oversized popup, since std::clamp needs the lower bound not to exceed the
  // upper one.
  setPosition({std::clamp(point.x, 0.0f, std::max(0.0f, window.width - size.width)),
               std::clamp(point.y, 0.0f, std::max(0.0f, window.height - size.height))});
  // A popup that already has a parent is only moved.
  if (getParent() == nullptr) scene->addChild(this);
  return this;
}

void KvChatFriendPop::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || sender == nullptr) return;
  playClick();
  const Stored* action = nullptr;
  switch (sender->getTag()) {
    case TAG_TALK:
      action = &talk_;
      break;
    case TAG_ADD_OR_DELETE:
      action = style_ == TYPE_FRIEND ? &delete_ : &add_;
      break;
    case TAG_EMPLOY:
      action = &employ_;
      break;
    default:
      // An unknown tag runs nothing and leaves the popup open.
      return;
  }
  // The callable may itself remove the popup, and it is stored inside the popup. This reference
  // keeps both alive until removeFromParent has returned.
  const engine::Ref<KvChatFriendPop> self = this;
  (*action)(player_);
  removeFromParent();
}
