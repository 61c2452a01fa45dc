#pragma once

#include <map>
#include <memory>

#include "platform/chat/gotye_delegate.h"
#include "platform/engine/drawing/color_layer.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/edit_box.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/widget.h"
#include "social/chat/chat_mgr.h"
#include "social/chat/chat_states.h"
#include "ui/value_bundle.h"

/// The chat window: four tabs (world room, guild group, private messages, friends), one list each, an input line and
/// the send and close buttons. Each tab is a state that decides what the tab's events do. The hub builds it hidden at
/// start-up, so it is logged in and collects world messages before it is first shown; closing only hides it.
/// The chat manager reports the login, every message and the friend list here.
class KvLayerChatRoom : public engine::ColorLayer, public GotyeDelegate {
 public:
  enum WidgetTag : int {
    TAG_WORLD = 1000,
    TAG_ARMY = 1001,
    TAG_PRIVATE = 1002,
    TAG_FRIEND = 1003,
    TAG_CLOSE = 1004,
    TAG_SEND = 1005,
    TAG_CHAT_NAME = 1006,
    TAG_FRIEND_CELL = 1007,
  };
  /// The lists, in their order.
  enum ListIndex : int { LIST_WORLD = 0, LIST_ARMY = 1, LIST_PRIVATE = 2, LIST_FRIEND = 3, LIST_COUNT = 4 };
  /// The z-order of a shown window, above every hub screen.
  static constexpr int kShownZOrder = 0x7ffffff5;
  /// The most characters the input line takes.
  static constexpr int kInputLength = 40;

  /// Null when the chat login is refused at once.
  static KvLayerChatRoom* create();
  ~KvLayerChatRoom() override;

  /// Shown: in front, at (0, 0). Hidden: moved off the screen. The login, the states and the lists stay.
  void setVisible(bool visible) override;
  /// Leaves the current state and enters the one of the event, built on first use.
  void changeState(ChatState::ChatUIEvent event, ValueBundle* args);

  // From the chat manager. The kit's callbacks of the same names go to the manager, never here.
  using GotyeDelegate::onGetFriendList;
  using GotyeDelegate::onLogin;
  using GotyeDelegate::onReceiveMessage;
  /// The login's outcome: the world tab, or the window goes.
  void onLogin(bool success);
  /// Every state built so far hears the message (or the own message the kit sent).
  void onReceiveMessage(ValueBundle* message);
  /// The current state hears that the friends' details are ready.
  void onGetFriendList(KvChatMgr::FriendDetails* friends);

  /// Once, a moment later, every list scrolls to its bottom.
  void autoUpdateListToBottom();
  void touchHandler(engine::Widget* sender, engine::TouchEventType type);

  ChatState* getCurrentState() const { return current_; }
  /// The state of the event when it has been built, else null.
  ChatState* getState(ChatState::ChatUIEvent event) const;
  engine::ListView* getList(ListIndex index) const { return lists_[index]; }
  engine::Button* getTab(ListIndex index) const { return tabs_[index]; }
  engine::Button* getCloseButton() const { return closeButton_; }
  engine::Button* getSendButton() const { return sendButton_; }
  engine::EditBox* getInputBox() const { return inputBox_; }
  engine::Widget* getLayout() const { return layout_; }

 protected:
  bool init();

 private:
  void buildLayout();
  void buildInput();
  void buildLists();
  std::unique_ptr<ChatState> makeState(ChatState::ChatUIEvent event);

  engine::Ref<engine::Widget> layout_;
  engine::Ref<engine::Widget> panel_;
  engine::Ref<engine::Button> tabs_[LIST_COUNT];
  engine::Ref<engine::Button> closeButton_;
  engine::Ref<engine::Button> sendButton_;
  engine::Ref<engine::EditBox> inputBox_;
  engine::Ref<engine::ListView> lists_[LIST_COUNT];
  ChatState* current_ = nullptr;
  std::map<ChatState::ChatUIEvent, std::unique_ptr<ChatState>> states_;
};
