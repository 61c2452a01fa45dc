#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kits/chat_peers.h"
#include "platform/chat/gotye_api.h"
#include "platform/engine/core/object.h"

namespace sandbox {

/// How the stand-in chat kit behaves.
struct ChatKitOptions {
  /// Seconds between two lines of idle talk in the world room; 0 for none.
  float idleTalkSeconds = 40;
  /// Seconds before a scripted player answers.
  float answerSeconds = 1.5f;
  /// The public rooms, one for each game server.
  std::vector<std::string> rooms = {"server1", "server2", "server3", "server4", "server5",
                                    "server6", "server7", "server8", "server9"};
};

/// A chat kit without a network: the chat service is in memory, and the scripted players of `kChatPeers` talk in
/// the world room, answer what is said to them there, in private and in guild groups, and accept friend requests.
///
/// Like the kit it stands in for, it answers a request that it takes with `GotyeStatus::Accepted` and calls the
/// listeners back later, in a later frame on the engine thread, with 0 for success. The sender hears only
/// `onSendMessage`, never an echo; the local friend list has taken a change before `onAddFriend` or
/// `onRemoveFriend` comes; a group search that finds nothing answers with a non-zero code.
class StandInChatKit final : public GotyeAPI {
 public:
  explicit StandInChatKit(ChatKitOptions options = {});
  ~StandInChatKit() override;
  StandInChatKit(const StandInChatKit&) = delete;
  StandInChatKit& operator=(const StandInChatKit&) = delete;

  int init(const std::string& appKey, const std::string& packageName) override;
  void setJVM(void* javaVM) override;
  void clearCache() override;
  void exit() override;
  void addListener(GotyeDelegate& listener) override;
  void removeListener(GotyeDelegate& listener) override;
  int login(const std::string& account, const char* password) override;
  int logout() override;
  void clearLocalRoomList() override;
  int reqRoomList(int page) override;
  bool isInRoom(const GotyeRoom& room) override;
  int enterRoom(const GotyeRoom& room) override;
  int reqSearchGroup(const std::string& name, int page) override;
  int createGroup(const GotyeGroup& group) override;
  int joinGroup(const GotyeGroup& group) override;
  int leaveGroup(const GotyeGroup& group) override;
  int dismissGroup(const GotyeGroup& group) override;
  int reqFriendList() override;
  const std::vector<GotyeUser>* getLocalFriendList() override;
  int reqAddFriend(const GotyeUser& user) override;
  int reqRemoveFriend(const GotyeUser& user) override;
  int sendMessage(const GotyeMessage& message) override;

  // What tests and the host read and script.

  /// The account of a scripted player.
  static std::string accountOf(const ChatPeer& peer);
  /// The chat body that a game client writes, as the scripted players write theirs.
  static std::string bodyOf(const ChatPeer& peer, const std::string& content, const std::string* receiverNick);

  bool started() const { return started_; }
  bool loggedIn() const { return loggedIn_; }
  const std::string& account() const { return account_; }
  std::size_t listenerCount() const { return listeners_.size(); }
  /// The messages that went out, as stamped, in order.
  const std::vector<GotyeMessage>& sent() const { return sent_; }
  /// The service's friends of an account.
  const std::vector<GotyeUser>& friendsOf(const std::string& account) { return service_.friends[account]; }
  /// The service's groups, in the order they were made.
  const std::vector<GotyeGroup>& groups() const { return service_.groups; }
  /// The members' accounts of the group with that id; empty for none.
  std::vector<std::string> membersOf(std::uint64_t groupId) const;
  /// Adds a group to the service as if its owner had made it.
  GotyeGroup addGroup(const std::string& name, const std::string& owner);

  /// The code of the next `onLogin` (once); 0 by default.
  void setNextLoginCode(int code) { nextLoginCode_ = code; }
  /// The code of the next `onSendMessage` (once), whatever the message.
  void setNextSendCode(int code) { nextSendCode_ = code; }
  /// A message from a scripted player to the logged-in account, a room or a group, delivered in the next frame.
  void say(const ChatPeer& peer, const GotyeChatTarget& target, const std::string& content);
  /// Any message, body and all, delivered in the next frame to the listeners that may hear it.
  void deliver(GotyeMessage message);

 private:
  struct Member {
    std::uint64_t groupId;
    std::string account;
  };
  /// What the chat service keeps beyond one run of the kit.
  struct Service {
    std::vector<GotyeGroup> groups;
    std::vector<Member> members;
    std::map<std::string, std::vector<GotyeUser>> friends;
  };
  /// Owns the kit's timed work, so that none of it runs once the kit has gone.
  class Timekeeper;

  /// Runs `work` in the next frame, unless the kit has gone by then.
  template <class Work>
  void later(Work work);
  /// Runs `work` after `seconds`, unless the kit has gone or logged out by then.
  template <class Work>
  void after(float seconds, Work work);
  template <class Call>
  void tell(Call call);

  GotyeGroup* group(std::uint64_t id);
  bool isMember(std::uint64_t groupId, const std::string& account) const;
  std::uint32_t now() const;
  GotyeMessage stamp(GotyeMessage message, const std::string& sender);
  /// Whether the listeners may hear a message now: logged in, and in the room or group it goes to.
  bool reaches(const GotyeMessage& message) const;
  void answer(const GotyeMessage& message);
  void startIdleTalk();
  std::vector<GotyeRoom> roomList() const;

  ChatKitOptions options_;
  std::shared_ptr<bool> alive_;
  engine::Ref<Timekeeper> timekeeper_;
  int timerCount_ = 0;
  bool started_ = false;
  bool loggedIn_ = false;
  bool everLoggedIn_ = false;
  std::string account_;
  /// Bumped by every login and logout; scripted answers of an earlier session are dropped.
  int session_ = 0;
  std::vector<GotyeDelegate*> listeners_;
  std::optional<GotyeRoom> room_;
  std::vector<GotyeUser> localFriends_;
  std::vector<GotyeMessage> sent_;
  std::uint64_t nextId_ = 1;
  int nextLoginCode_ = GotyeStatus::Ok;
  std::optional<int> nextSendCode_;
  std::size_t idleLine_ = 0;
  std::size_t answerer_ = 0;
  Service service_;
};

/// Makes a new stand-in the process's chat kit and returns it.
std::shared_ptr<StandInChatKit> installStandInChatKit(ChatKitOptions options = {});

}  // namespace sandbox
