#pragma once

#include "data/records/base_item.h"
#include "platform/chat/gotye_types.h"
#include "social/chat/chat_friend_pop.h"
#include "ui/value_bundle.h"

class KvLayerChatRoom;

/// What one tab of the chat window does with the window's events. The window owns its states, builds each on first
/// use and keeps it until it goes, so a tab's receiver and list survive a change of tab.
class ChatState {
 public:
  enum ChatUIEvent : int {
    EVENT_WORLD = 0,
    EVENT_ARMY = 1,
    /// Bundle: none, or `KEY_RECEIVER_INFO` with the player to talk to.
    EVENT_PRIVATE = 2,
    EVENT_FRIEND = 3,
    /// Bundle: `KEY_OBJECT` with the touched name line or friend cell.
    EVENT_TOUCH_PLAYER = 4,
    EVENT_SEND = 6,
    /// Bundle: the message as the chat manager parsed it.
    EVENT_MESSAGE = 7,
    /// Bundle: `KEY_FRIEND` with the friends' details.
    EVENT_FRIEND_LIST = 8,
  };

  explicit ChatState(KvLayerChatRoom* window) : window_(window) {}
  virtual KvServerBaseItemInfo* getReceiverInfo() const { return receiver_; }
  virtual void setReceiverInfo(KvServerBaseItemInfo* receiver) { receiver_ = receiver; }
  virtual ~ChatState() = default;
  virtual void enter(ValueBundle* args) = 0;
  virtual void execute(ChatUIEvent event, ValueBundle* args) = 0;
  virtual void exit() = 0;

  ChatState(const ChatState&) = delete;
  ChatState& operator=(const ChatState&) = delete;

  /// Whether the message was written by the role itself, by the sender's player id.
  static bool isOwnMessage(const ValueBundle& message);

 protected:
  /// The tab of the list is chosen and only its list shows; the other tabs take touches.
  void chooseTab(int list);
  /// A tab change, passing the event's bundle on.
  void change(ChatUIEvent event, ValueBundle* args);
  /// Appends the message's name and text lines to the list when it is addressed to `type`.
  void showMessage(ValueBundle* message, int list, GotyeChatTargetType type);
  /// The player popup of a touched name line or friend cell that carries a player record.
  void openPlayerPopup(ValueBundle* args, KvChatFriendPop::ChatPopUIType style);
  /// The input line's text, to the room, the group or the receiver.
  void send(GotyeChatTargetType type);

  KvLayerChatRoom* window_;
  engine::Ref<KvServerBaseItemInfo> receiver_;
};

/// The world room of the server.
class WorldChatState : public ChatState {
 public:
  using ChatState::ChatState;
  void enter(ValueBundle* args) override;
  void execute(ChatUIEvent event, ValueBundle* args) override;
  void exit() override {}
};

/// The guild's group; entering it joins the group, or asks for the guild first.
class ArmyChatState : public ChatState {
 public:
  using ChatState::ChatState;
  void enter(ValueBundle* args) override;
  void execute(ChatUIEvent event, ValueBundle* args) override;
  void exit() override {}
};

/// Private messages, to and from one chosen receiver at a time.
class PrivateChatState : public ChatState {
 public:
  using ChatState::ChatState;
  void enter(ValueBundle* args) override;
  void execute(ChatUIEvent event, ValueBundle* args) override;
  void exit() override {}
};

/// The friend list: a count and rows of four heads, each opening the friend popup.
class FriendChatState : public ChatState {
 public:
  using ChatState::ChatState;
  void enter(ValueBundle* args) override;
  void execute(ChatUIEvent event, ValueBundle* args) override;
  void exit() override {}

 private:
  void rebuildFriendList(ValueBundle* args);
};
