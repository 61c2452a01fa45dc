#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/chat/gotye_api.h"
#include "platform/engine/core/object.h"

class KvLayerChatRoom;
class KvServerBaseItemInfo;
class ValueBundle;

/// The one bridge between the game and the chat kit: it names the kit's accounts, room and group after game data,
/// packs each text into a small JSON body, checks the sending rules, turns every kit message into a bundle for the
/// chat window and asks the game server for guild facts (1040), friends' details (1039) and hires (160, 161).
/// A process-wide singleton; it is the kit's only listener.
class KvChatMgr : public engine::Object, public GotyeDelegate {
 public:
  /// Friends' details by player id.
  using FriendDetails = std::map<std::uint64_t, engine::Ref<KvServerBaseItemInfo>>;

  // Keys of the chat body.
  static constexpr const char* KEY_MESSAGE_JSONKEY_SENDERNICK = "KEY_MESSAGE_JSONKEY_SENDERNICK";
  static constexpr const char* KEY_MESSAGE_JSONKEY_SENDERCOLOR = "KEY_MESSAGE_JSONKEY_SENDERCOLOR";
  static constexpr const char* KEY_MESSAGE_JSONKEY_SENDERLEVEL = "KEY_MESSAGE_JSONKEY_SENDERLEVEL";
  static constexpr const char* KEY_MESSAGE_JSONKEY_RECEIVERNICK = "KEY_MESSAGE_JSONKEY_RECEIVERNICK";
  static constexpr const char* KEY_MESSAGE_JSONKEY_CONTENT = "KEY_MESSAGE_JSONKEY_CONTENT";

  // Keys of the received-message bundle.
  static constexpr const char* KEY_MSG_CONTENT = "KEY_MSG_CONTENT";
  static constexpr const char* KEY_MSG_RECEIVER_TYPE = "KEY_MSG_RECEIVER_TYPE";
  static constexpr const char* KEY_SENDER_NAME = "KEY_SENDER_NAME";
  static constexpr const char* KEY_SENDER_COLOR = "KEY_SENDER_COLOR";
  static constexpr const char* KEY_SENDER_LEVEL = "KEY_SENDER_LEVEL";
  static constexpr const char* KEY_MSG_RECEIVE_TIME = "KEY_MSG_RECEIVE_TIME";
  static constexpr const char* KEY_SENDER_JOB = "KEY_SENDER_JOB";
  static constexpr const char* KEY_SENDER_GAME_SERVERID = "KEY_SENDER_GAME_SERVERID";
  static constexpr const char* KEY_SENDER_CHAT_SERVERID = "KEY_SENDER_CHAT_SERVERID";
  static constexpr const char* KEY_RECEIVER_NAME = "KEY_RECEIVER_NAME";

  // Keys of the chat window's own bundles.
  static constexpr const char* KEY_OBJECT = "KEY_OBJECT";
  static constexpr const char* KEY_FRIEND = "KEY_FRIEND";
  static constexpr const char* KEY_RECEIVER_INFO = "KEY_RECEIVER_INFO";
  static constexpr const char* KEY_RECEIVER_JOB = "KEY_RECEIVER_JOB";
  static constexpr const char* KEY_RECEIVER_COLOR = "KEY_RECEIVER_COLOR";
  static constexpr const char* KEY_RECEIVER_LEVEL = "KEY_RECEIVER_LEVEL";
  static constexpr const char* KEY_RECEIVER_GAME_SERVERID = "KEY_RECEIVER_GAME_SERVERID";
  static constexpr const char* KEY_RECEIVER_CHAT_SERVERID = "KEY_RECEIVER_CHAT_SERVERID";

  /// `KEY_MSG_RECEIVER_TYPE` of a guild message that came while the role has no guild.
  static constexpr int kNoGuildReceiverType = -1000;
  /// Seconds between two sends.
  static constexpr int kSendInterval = 2;
  /// `getMyEmployFreeTimes` before today's free hires are known.
  static constexpr int kFreeHiresUnknown = -9999;

  static KvChatMgr* getInstance();

  /// Starts the kit; false (after clearing its cache) when it did not start.
  static bool initGotye();
  static void exitGotye();

  /// Logs the role's chat account in and reports to `window`; false when the kit refused at once.
  bool login(KvLayerChatRoom* window);
  /// Stops reporting, logs out and forgets the room, group, friends and their details.
  void loginOut();

  void enterRoom();
  void enterGroup();
  /// Asks the server for the role's guild (1040), then searches its group.
  void getArmrInfo();
  void createGroup();
  void leaveGroup();
  void dissmissGroup();
  std::string groupName() const;
  std::string groupOwnerName() const;

  /// Sends `content` to the room, the group or the user `receiverAccount`; `senderNick` and `spare` are not read.
  void sendMsg(const std::string& content, const std::string& senderNick, const std::string& receiverNick,
               const std::string& spare, const std::string& receiverAccount, GotyeChatTargetType type);

  void getFriendList();
  void addFriend(const std::string& account);
  void deleteFriend(const std::string& account);
  /// Hires the hero of `friendInfo`, after the free hire count is known and the player agreed to the price.
  void hireFriend(KvServerBaseItemInfo* friendInfo);

  /// The player's account name of the role itself.
  static std::string accountName();
  /// The player id in an account name (1 without an 'N').
  static std::uint64_t strCutServerID(const std::string& account);
  /// The job in an account name (1 without an 'N').
  static int strCutJob(const std::string& account);
  /// The bundle for the window of a kit message; empty for a body that is not the game's.
  static ValueBundle* parserReceiveMsg(const GotyeMessage& message);

  KvLayerChatRoom* getWindow() const { return window_; }
  bool isLoginPending() const { return loginPending_; }
  const GotyeRoom& getRoom() const { return room_; }
  const GotyeGroup& getGroup() const { return group_; }
  const std::vector<GotyeUser>* getFriends() const { return friends_; }
  const FriendDetails& getFriendDetails() const { return details_; }
  const std::vector<GotyeUser>& getPendingDetails() const { return pending_; }
  int getSendCoolDown() const { return coolDown_; }

  // The kit's callbacks.
  void onLogin(int code, const GotyeUser& user) override;
  void onGetRoomList(int code, int page, const std::vector<GotyeRoom>& roomsOfPage,
                     const std::vector<GotyeRoom>& allRooms) override;
  void onEnterRoom(int code, const GotyeRoom& room) override;
  void onReceiveMessage(const GotyeMessage& message) override;
  void onSendMessage(int code, const GotyeMessage& message) override;
  void onAddFriend(int code, const GotyeUser& user) override;
  void onRemoveFriend(int code, const GotyeUser& user) override;
  void onGetFriendList(int code, const std::vector<GotyeUser>& friends) override;
  void onSearchGroupList(int code, int page, const std::vector<GotyeGroup>& groupsOfPage,
                         const std::vector<GotyeGroup>& allGroups) override;
  void onCreateGroup(int code, const GotyeGroup& group) override;
  void onJoinGroup(int code, const GotyeGroup& group) override;
  void onLeaveGroup(int code, const GotyeGroup& group) override;
  void onDismissGroup(int code, const GotyeGroup& group) override;

  KvChatMgr();
  ~KvChatMgr() override;

 private:
  /// Forgets everything that belongs to one login.
  void reset();
  /// The chat body of the role's text; `receiverNick` only for a private message.
  static std::string body(const std::string& content, const std::string* receiverNick);
  void senderIntervalController();
  void getArmrInfoCB(int messageId, std::string text);
  void getFriendDetailInfo();
  void getFriendDetailInfoCB(int messageId, std::string text);
  void showFriends();
  void getFreeHiresCB(int messageId, std::string text);
  void confirmHire(int freeHires, int price);
  void hireFriendCB(int messageId, std::string text);
  // What the window hears, while there is one.
  void tellLogin(bool success);
  void tellMessage(ValueBundle* bundle);
  void tellFriends();

  KvLayerChatRoom* window_ = nullptr;
  bool loginPending_ = false;
  GotyeRoom room_;
  GotyeGroup group_;
  const std::vector<GotyeUser>* friends_ = nullptr;
  FriendDetails details_;
  std::vector<GotyeUser> pending_;
  engine::Ref<KvServerBaseItemInfo> hireTarget_;
  int hirePrice_ = 0;
  int coolDown_ = 0;
};
