/*
 * Builds the chat window and hands what happens in it to the state of the open tab. init() logs in
 * before it builds any widget, and a successful login enters the world tab. From then on
 * touchHandler turns a widget's tag into an event for current_, and a state that wants another tab
 * calls back into changeState, which builds states on demand and keeps them in states_. Messages
 * go to all states in that map, the friend list to the current one alone.
 */
#include "social/chat/chat_room.h"

#include <array>
#include <utility>
#include <vector>

#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/layout_reader.h"
#include "ui/layers/pop_base.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr char kLayout[] = "zel_talk_main_1.json";
constexpr engine::Color kDim{0, 0, 0, 80};
constexpr engine::Size kInputSize{430, 50};
// Added to the layout's position, since the box is a child of the window: a layout at (80, 40)
// puts the middle of the box's left edge at (130, 184).
constexpr engine::Vec2 kInputOffset{50, 144};
constexpr float kInputFontSize = 8;
constexpr float kPlaceholderFontSize = 12;
constexpr int kInputZ = 20;
constexpr float kToBottomDelay = 0.1f;
constexpr float kToBottomSeconds = 0.1f;
constexpr char kToBottomKey[] = "chat_lists_to_bottom";

/// The buttons of the layout's panel, by name, and their tags.
struct NamedButton {
  const char* name;
  int tag;
};
// The four tab tags run without a gap, so tag - TAG_WORLD is the index in tabs_: bt_private has
// 1002 and lands in slot 2, LIST_PRIVATE.
constexpr std::array<NamedButton, 6> kButtons{{
    {"bt_world", KvLayerChatRoom::TAG_WORLD},
    {"bt_army", KvLayerChatRoom::TAG_ARMY},
    {"bt_private", KvLayerChatRoom::TAG_PRIVATE},
    {"bt_friend", KvLayerChatRoom::TAG_FRIEND},
    {"bt_close", KvLayerChatRoom::TAG_CLOSE},
    {"bt_send", KvLayerChatRoom::TAG_SEND},
}};

}  // namespace

KvLayerChatRoom* KvLayerChatRoom::create() { return engine::makeWith<KvLayerChatRoom>(&KvLayerChatRoom::init); }

KvLayerChatRoom::~KvLayerChatRoom() {
  states_.clear();
  current_ = nullptr;
  // A window that replaced this one keeps its own login.
  KvChatMgr* chat = KvChatMgr::getInstance();
  if (chat->getWindow() == this) chat->loginOut();
}

bool KvLayerChatRoom::init() {
  fill(kDim);
  if (!KvChatMgr::getInstance()->login(this)) return false;
  buildLayout();
  buildInput();
  buildLists();
  // While shown, nothing of the hub beneath takes a touch.
  setTouchListener(swallowEveryTouch());
  return true;
}

void KvLayerChatRoom::buildLayout() {
  layout_ = engine::LayoutReader::load(kLayout);
  // Without the layout the button and list slots stay null; chooseTab and showMessage test for
  // that.
  if (!layout_) return;
  const engine::Size window = engine::visibleSize();
  const engine::Size size = layout_->getContentSize();
  layout_->setPosition({(window.width - size.width) * 0.5f, (window.height - size.height) * 0.5f});
  addChild(layout_);
  panel_ = layout_->findWidget("iv_bg");
  if (!panel_) return;
  for (const NamedButton& named : kButtons) {
    auto* button = panel_->findWidget<engine::Button>(named.name);
    if (button == nullptr) continue;
    button->setTag(named.tag);
    button->setTouchEnabled(true);
    button->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { touchHandler(sender, type); });
    if (named.tag <= TAG_FRIEND) tabs_[named.tag - TAG_WORLD] = button;
    if (named.tag == TAG_CLOSE) closeButton_ = button;
    if (named.tag == TAG_SEND) sendButton_ = button;
  }
}

void KvLayerChatRoom::buildInput() {
  inputBox_ = engine::EditBox::create(kInputSize);
  inputBox_->setFontSize(kInputFontSize);
  inputBox_->setFontColor({255, 255, 255, 255});
  inputBox_->setMaxLength(kInputLength);
  inputBox_->setAnchorPoint({0, 0.5f});
  inputBox_->setPlaceholder("最多可输入40个字!");
  inputBox_->setPlaceholderFontSize(kPlaceholderFontSize);
  inputBox_->setPosition((layout_ ? layout_->getPosition() : engine::Vec2{}) + kInputOffset);
  addChild(inputBox_, kInputZ);
}

void KvLayerChatRoom::buildLists() {
  auto* model = layout_ ? layout_->findWidget<engine::ListView>("list_content") : nullptr;
  if (model == nullptr || !panel_) return;
  model->setBounceEnabled(true);
  // The layout's own list stays as it was loaded and is never filled; each tab gets a copy.
  for (engine::Ref<engine::ListView>& list : lists_) {
    // The copies are not moved apart; chooseTab shows one and hides the others. A failed cast
    // leaves the slot null, and showMessage then drops that tab's messages.
    list = dynamic_cast<engine::ListView*>(model->clone());
    if (list) panel_->addChild(list);
  }
}

void KvLayerChatRoom::setVisible(bool visible) {
  engine::ColorLayer::setVisible(visible);
  if (visible) {
    setLocalZOrder(kShownZOrder);
    setPosition({0, 0});
  } else {
    setPositionX(2 * engine::visibleSize().width);
  }
}

// Uses find, because states_[event] would leave a null entry behind, and onReceiveMessage calls
// the entries without a test.
ChatState* KvLayerChatRoom::getState(ChatState::ChatUIEvent event) const {
  const auto kept = states_.find(event);
  return kept == states_.end() ? nullptr : kept->second.get();
}

std::unique_ptr<ChatState> KvLayerChatRoom::makeState(ChatState::ChatUIEvent event) {
  switch (event) {
    case ChatState::EVENT_ARMY:
      return std::make_unique<ArmyChatState>(this);
    case ChatState::EVENT_PRIVATE:
      return std::make_unique<PrivateChatState>(this);
    case ChatState::EVENT_FRIEND:
      return std::make_unique<FriendChatState>(this);
    default:
      return std::make_unique<WorldChatState>(this);
  }
}

// Can run inside the current state's own execute: the old state is left but not destroyed, so that
// call can return into it, and what it holds, such as the private receiver, is there on the next
// visit.
void KvLayerChatRoom::changeState(ChatState::ChatUIEvent event, ValueBundle* args) {
  // Events other than the four tabs open the world tab, which is kept once under its own event.
  const ChatState::ChatUIEvent tab =
      event == ChatState::EVENT_ARMY || event == ChatState::EVENT_PRIVATE || event == ChatState::EVENT_FRIEND
          ? event
          : ChatState::EVENT_WORLD;
  if (current_ != nullptr) current_->exit();
  std::unique_ptr<ChatState>& state = states_[tab];
  if (!state) state = makeState(tab);
  current_ = state.get();
  current_->enter(args);
}

void KvLayerChatRoom::onLogin(bool success) {
  if (success) {
    changeState(ChatState::EVENT_WORLD, nullptr);
    return;
  }
  // removeFromParent may drop the last reference; this one puts off the destructor, which logs
  // out, until the function is done.
  const engine::Ref<KvLayerChatRoom> self = this;
  removeFromParent();
}

void KvLayerChatRoom::onReceiveMessage(ValueBundle* message) {
  // A private message may come before the private tab was ever opened; it waits in that tab's list.
  std::unique_ptr<ChatState>& privateState = states_[ChatState::EVENT_PRIVATE];
  if (!privateState) privateState = makeState(ChatState::EVENT_PRIVATE);
  // The states are listed first, so one that a handler adds to states_ meanwhile does not get this
  // message.
  std::vector<ChatState*> states;
  states.reserve(states_.size());
  for (const auto& [event, state] : states_) states.push_back(state.get());
  const engine::Ref<ValueBundle> held = message;
  for (ChatState* state : states) state->execute(ChatState::EVENT_MESSAGE, message);
}

void KvLayerChatRoom::onGetFriendList(KvChatMgr::FriendDetails* friends) {
  if (current_ == nullptr) return;
  ValueBundle* args = ValueBundle::create();
  // Travels as a bare pointer that rebuildFriendList casts back to FriendDetails*, so the type
  // must be the same on both sides. The other tabs ignore the event, so a list that arrives after
  // the player left the friends tab is dropped.
  args->putParam(KvChatMgr::KEY_FRIEND, friends);
  current_->execute(ChatState::EVENT_FRIEND_LIST, args);
}

void KvLayerChatRoom::autoUpdateListToBottom() {
  scheduleOnce(kToBottomKey, kToBottomDelay, [this](float) {
    for (const engine::Ref<engine::ListView>& list : lists_) {
      if (list) list->scrollToBottom(kToBottomSeconds, true);
    }
  });
}

void KvLayerChatRoom::touchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || sender == nullptr) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  const int tag = sender->getTag();
  // Closing comes before the test of current_, so the window can be hidden while the login is
  // still pending.
  if (tag == TAG_CLOSE) {
    setVisible(false);
    return;
  }
  if (current_ == nullptr) return;
  if (tag >= TAG_WORLD && tag <= TAG_FRIEND) {
    // Needs the first four ChatUIEvent values to run in tab order from 0: the friends tab gives
    // 1003 - 1000 = 3, which must be EVENT_FRIEND.
    current_->execute(static_cast<ChatState::ChatUIEvent>(tag - TAG_WORLD), nullptr);
  } else if (tag == TAG_SEND) {
    current_->execute(ChatState::EVENT_SEND, nullptr);
  } else if (tag == TAG_CHAT_NAME || tag == TAG_FRIEND_CELL) {
    ValueBundle* args = ValueBundle::create();
    args->putObject(KvChatMgr::KEY_OBJECT, sender);
    current_->execute(ChatState::EVENT_TOUCH_PLAYER, args);
  }
}
