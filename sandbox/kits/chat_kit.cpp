/*
 * Answers chat requests from state in memory and scripts the other players' lines. A request is
 * accepted or refused at once, and listeners are called from jobs posted through later; scripted
 * answers wait in after, then pass through say, stamp and deliver. Whether a message may be heard
 * is decided by reaches when its job runs, not when it was made. service_ plays the server side
 * and is kept across logout and exit, while localFriends_ is the client's copy of one account's
 * list. init must come before login, and login before the other requests.
 */
#include "kits/chat_kit.h"

#include <fmt/format.h>
#include <json/json.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <sstream>
#include <utility>

#include "platform/engine/core/clock.h"
#include "platform/engine/core/scheduler.h"
#include "social/chat/chat_mgr.h"

namespace sandbox {

namespace {

/// The code of a request refused at once, and of a callback's failure that has no code of its own.
constexpr int kRefused = 1;

constexpr std::array kIdleLines = {"有人一起打副本吗?", "今天的竞技场好难打。", "军团招人，欢迎加入!",
                                   "刚抽到一张紫卡，开心!"};
constexpr std::array kRoomAnswers = {"哈哈，说得好!", "同意!", "欢迎欢迎!"};
constexpr const char* kGreeting = "大家好，欢迎来到聊天室!";
constexpr const char* kGroupAnswer = "收到，一起加油!";

/// The nick in a chat body that the game wrote; empty when the body is not the game's.
std::string senderNick(const std::string& body) {
  Json::Value value;
  std::istringstream input(body);
  Json::CharReaderBuilder reader;
  std::string errors;
  // Stops at a body that is not JSON, or is JSON but no object, because a lookup by key is valid
  // only on an object. Past this point a missing or non-text nick also gives an empty string.
  if (!Json::parseFromStream(reader, input, &value, &errors) || !value.isObject()) return {};
  const Json::Value& nick = value[KvChatMgr::KEY_MESSAGE_JSONKEY_SENDERNICK];
  return nick.isString() ? nick.asString() : std::string();
}

}  // namespace

// Has no members: its identity alone groups the timers, so that the destructor and logout can each
// cancel them with one call.
class StandInChatKit::Timekeeper : public engine::Object {};

StandInChatKit::StandInChatKit(ChatKitOptions options)
    : options_(std::move(options)), alive_(std::make_shared<bool>(true)), timekeeper_(engine::makeRef<Timekeeper>()) {}

// Cancels the timers only. Jobs already posted by later stay queued; they hold a weak pointer to
// alive_, which expires as the members are destroyed.
StandInChatKit::~StandInChatKit() { engine::scheduler().unscheduleAll(timekeeper_); }

// Joins id and job with the letter N, so id 4300000001 with job 1 becomes "4300000001N1". Group
// membership and private answers are matched on this exact text.
std::string StandInChatKit::accountOf(const ChatPeer& peer) { return fmt::format("{}N{}", peer.chrId, peer.job); }

std::string StandInChatKit::bodyOf(const ChatPeer& peer, const std::string& content, const std::string* receiverNick) {
  Json::Value body(Json::objectValue);
  body[KvChatMgr::KEY_MESSAGE_JSONKEY_SENDERNICK] = peer.nickname;
  body[KvChatMgr::KEY_MESSAGE_JSONKEY_SENDERCOLOR] = peer.color;
  body[KvChatMgr::KEY_MESSAGE_JSONKEY_SENDERLEVEL] = peer.level;
  body[KvChatMgr::KEY_MESSAGE_JSONKEY_CONTENT] = content;
  // Null leaves the key out, while an empty nick is still written as an empty string. say passes
  // null for rooms and groups.
  if (receiverNick != nullptr) body[KvChatMgr::KEY_MESSAGE_JSONKEY_RECEIVERNICK] = *receiverNick;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, body);
}

// Timing and delivery.

template <class Work>
void StandInChatKit::later(Work work) {
  // The work captures the raw kit pointer, so the flag is tested before it runs. Capturing alive_
  // itself would keep the flag alive and make the test pass every time.
  engine::scheduler().post([alive = std::weak_ptr<bool>(alive_), work = std::move(work)]() mutable {
    if (!alive.expired()) work();
  });
}

template <class Work>
void StandInChatKit::after(float seconds, Work work) {
  // The counter gives each delayed job its own key, kit1, kit2 and so on, so answers that overlap
  // in time do not share one.
  const std::string key = fmt::format("kit{}", ++timerCount_);
  engine::scheduler().schedule(timekeeper_, key, engine::Timing{seconds, 1, 0},
                               [this, session = session_, work = std::move(work)](float) mutable {
                                 // Testing loggedIn_ alone would not be enough: a second login
                                 // without a logout cancels no timers, but it does raise session_
                                 // above the number copied when the job was scheduled.
                                 if (loggedIn_ && session == session_) work();
                               });
}

template <class Call>
void StandInChatKit::tell(Call call) {
  // A listener removed by an earlier one in the same round hears nothing more.
  const std::vector<GotyeDelegate*> listeners = listeners_;
  // Walks the copy because a callback may add or remove listeners, which would invalidate
  // iterators into listeners_. One added during a round hears only from the next round on.
  for (GotyeDelegate* listener : listeners) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) call(*listener);
  }
}

std::uint32_t StandInChatKit::now() const {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(engine::wallClock().time_since_epoch());
  return static_cast<std::uint32_t>(seconds.count());
}

GotyeMessage StandInChatKit::stamp(GotyeMessage message, const std::string& sender) {
  // Messages and groups draw on the same counter: if a group takes 1, the next message gets 2. An
  // id, sender or date that the caller had set is overwritten.
  message.id = nextId_++;
  message.sender.name = sender;
  message.date = now();
  return message;
}

// Rooms are matched by name, groups by id through the account's membership in service_. A receiver
// type outside the three cases is not heard.
bool StandInChatKit::reaches(const GotyeMessage& message) const {
  if (!loggedIn_) return false;
  switch (message.receiver.type) {
    case GotyeChatTargetType::User:
      return message.receiver.name == account_;
    case GotyeChatTargetType::Room:
      return room_ && room_->name == message.receiver.name;
    case GotyeChatTargetType::Group:
      return isMember(message.receiver.id, account_);
  }
  return false;
}

void StandInChatKit::deliver(GotyeMessage message) {
  later([this, message = std::move(message)] {
    // The check belongs inside the job: a logout, or a move to another room, between the post and
    // this moment drops the message.
    if (reaches(message)) tell([&](GotyeDelegate& listener) { listener.onReceiveMessage(message); });
  });
}

void StandInChatKit::say(const ChatPeer& peer, const GotyeChatTarget& target, const std::string& content) {
  GotyeChatTarget to = target;
  std::string receiverNick;
  if (to.type == GotyeChatTargetType::User) {
    // An empty user name stands for the logged-in account. The player's nick is not stored by the
    // kit, so it is read from the body of the last message in sent_, and is empty before the first
    // one.
    if (to.name.empty()) to.name = account_;
    receiverNick = senderNick(sent_.empty() ? std::string() : sent_.back().text);
  }
  const std::string body = bodyOf(peer, content, to.type == GotyeChatTargetType::User ? &receiverNick : nullptr);
  deliver(stamp(GotyeMessage::createTextMessage(to, body), accountOf(peer)));
}

// Start and accounts.

int StandInChatKit::init(const std::string& /*appKey*/, const std::string& /*packageName*/) {
  started_ = true;
  return GotyeStatus::Ok;
}

void StandInChatKit::setJVM(void* /*javaVM*/) {}

void StandInChatKit::clearCache() {}

void StandInChatKit::exit() {
  // Posts onLogout, but the listeners are cleared before that job runs, so only one registered
  // again in the meantime would hear it. sent_, service_ and nextId_ are left as they are for the
  // next init.
  logout();
  listeners_.clear();
  localFriends_.clear();
  everLoggedIn_ = false;
  started_ = false;
}

void StandInChatKit::addListener(GotyeDelegate& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void StandInChatKit::removeListener(GotyeDelegate& listener) { std::erase(listeners_, &listener); }

int StandInChatKit::login(const std::string& account, const char* /*password*/) {
  if (!started_ || account.empty()) return kRefused;
  ++session_;
  account_ = account;
  everLoggedIn_ = true;
  localFriends_ = service_.friends[account_];
  // Takes the scripted code and puts success back, so one login is affected. A scripted failure
  // still sets account_ and loads the friend list, but leaves loggedIn_ false.
  const int code = std::exchange(nextLoginCode_, GotyeStatus::Ok);
  loggedIn_ = code == GotyeStatus::Ok;
  later([this, code] {
    const GotyeUser user{account_};
    tell([&](GotyeDelegate& listener) { listener.onLogin(code, user); });
  });
  return GotyeStatus::Accepted;
}

int StandInChatKit::logout() {
  if (!loggedIn_) return kRefused;
  ++session_;
  loggedIn_ = false;
  room_.reset();
  engine::scheduler().unscheduleAll(timekeeper_);
  // Goes through later because after would drop it: loggedIn_ is already false.
  later([this] { tell([](GotyeDelegate& listener) { listener.onLogout(GotyeStatus::Ok); }); });
  return GotyeStatus::Ok;
}

// Rooms.

std::vector<GotyeRoom> StandInChatKit::roomList() const {
  std::vector<GotyeRoom> rooms;
  for (std::size_t i = 0; i < options_.rooms.size(); ++i) {
    // Ids count from 1 in the order of the options, so by default "server1" gets 1 and "server9"
    // gets 9.
    rooms.push_back({static_cast<std::uint32_t>(i + 1), options_.rooms[i]});
  }
  return rooms;
}

void StandInChatKit::clearLocalRoomList() {}

int StandInChatKit::reqRoomList(int page) {
  if (!loggedIn_) return kRefused;
  later([this, page] {
    // Every room fits on the first page.
    const std::vector<GotyeRoom> all = roomList();
    // A page other than 0 is still a success: it comes back empty, with the full list beside it.
    const std::vector<GotyeRoom> ofPage = page == 0 ? all : std::vector<GotyeRoom>();
    tell([&](GotyeDelegate& listener) { listener.onGetRoomList(GotyeStatus::Ok, page, ofPage, all); });
  });
  return GotyeStatus::Accepted;
}

bool StandInChatKit::isInRoom(const GotyeRoom& room) { return loggedIn_ && room_ && room_->name == room.name; }

int StandInChatKit::enterRoom(const GotyeRoom& room) {
  if (!loggedIn_) return kRefused;
  const std::vector<GotyeRoom> rooms = roomList();
  const bool known =
      std::any_of(rooms.begin(), rooms.end(), [&](const GotyeRoom& listed) { return listed.name == room.name; });
  // Set before onEnterRoom comes, so a room message sent right after this call is already
  // accepted. An unknown name leaves the player in the former room.
  if (known) room_ = room;
  later([this, room, known] {
    const int code = known ? GotyeStatus::Ok : GotyeStatus::RoomMissing;
    tell([&](GotyeDelegate& listener) { listener.onEnterRoom(code, room); });
  });
  if (known) {
    after(options_.answerSeconds, [this, room] { say(kChatPeers[0], room, kGreeting); });
    startIdleTalk();
  }
  return GotyeStatus::Accepted;
}

void StandInChatKit::startIdleTalk() {
  if (options_.idleTalkSeconds <= 0) return;
  const int session = session_;
  engine::scheduler().schedule(timekeeper_, "idle", engine::Timing{options_.idleTalkSeconds}, [this, session](float) {
    // The room is looked up on each run, so the talk follows the player into another room.
    if (!loggedIn_ || session != session_ || !room_) return;
    // Three players and four lines share one counter, so the pairs repeat after 12 turns: count 3
    // gives the first player the fourth line, and count 4 gives the second player the first line.
    const ChatPeer& peer = kChatPeers[idleLine_ % std::size(kChatPeers)];
    say(peer, *room_, kIdleLines[idleLine_ % kIdleLines.size()]);
    ++idleLine_;
  });
}

// Groups.

GotyeGroup* StandInChatKit::group(std::uint64_t id) {
  const auto found = std::find_if(service_.groups.begin(), service_.groups.end(),
                                  [id](const GotyeGroup& group) { return group.id == id; });
  return found == service_.groups.end() ? nullptr : &*found;
}

bool StandInChatKit::isMember(std::uint64_t groupId, const std::string& account) const {
  return std::any_of(service_.members.begin(), service_.members.end(),
                     [&](const Member& member) { return member.groupId == groupId && member.account == account; });
}

std::vector<std::string> StandInChatKit::membersOf(std::uint64_t groupId) const {
  std::vector<std::string> accounts;
  for (const Member& member : service_.members) {
    if (member.groupId == groupId) accounts.push_back(member.account);
  }
  return accounts;
}

GotyeGroup StandInChatKit::addGroup(const std::string& name, const std::string& owner) {
  GotyeGroup group;
  group.id = nextId_++;
  group.name = name;
  group.owner = owner;
  service_.groups.push_back(group);
  // isMember looks only at this list and not at the group's owner field, so without this entry
  // owners could not send to their own group.
  service_.members.push_back({group.id, owner});
  return group;
}

int StandInChatKit::reqSearchGroup(const std::string& name, int page) {
  if (!loggedIn_) return kRefused;
  later([this, name, page] {
    std::vector<GotyeGroup> found;
    // Names must match exactly and need not be unique, so several groups may be found. The page
    // does not divide the result; it is only handed back.
    std::copy_if(service_.groups.begin(), service_.groups.end(), std::back_inserter(found),
                 [&](const GotyeGroup& group) { return group.name == name; });
    const int code = found.empty() ? GotyeStatus::NotFound : GotyeStatus::Ok;
    tell([&](GotyeDelegate& listener) { listener.onSearchGroupList(code, page, found, found); });
  });
  return GotyeStatus::Accepted;
}

int StandInChatKit::createGroup(const GotyeGroup& wanted) {
  if (!loggedIn_) return kRefused;
  later([this, wanted] {
    // With an empty name the callback gets the request back unchanged. Otherwise addGroup's result
    // replaces it, and only the name is taken from the request.
    GotyeGroup made = wanted;
    int code = kRefused;
    if (!wanted.name.empty()) {
      made = addGroup(wanted.name, account_);
      // A scripted player belongs to every guild, so that someone answers there.
      service_.members.push_back({made.id, accountOf(kChatPeers[2])});
      code = GotyeStatus::Ok;
    }
    tell([&](GotyeDelegate& listener) { listener.onCreateGroup(code, made); });
  });
  return GotyeStatus::Accepted;
}

int StandInChatKit::joinGroup(const GotyeGroup& wanted) {
  if (!loggedIn_) return kRefused;
  later([this, wanted] {
    int code = GotyeStatus::NotFound;
    if (group(wanted.id) != nullptr) {
      // Joining twice succeeds but adds no second entry.
      if (!isMember(wanted.id, account_)) service_.members.push_back({wanted.id, account_});
      code = GotyeStatus::Ok;
    }
    tell([&](GotyeDelegate& listener) { listener.onJoinGroup(code, wanted); });
  });
  return GotyeStatus::Accepted;
}

int StandInChatKit::leaveGroup(const GotyeGroup& wanted) {
  if (!loggedIn_) return kRefused;
  later([this, wanted] {
    // Read before the erase, after which every leave would look like NotFound. An owner who leaves
    // loses only the membership: the group and its owner field stay.
    const int code = isMember(wanted.id, account_) ? GotyeStatus::Ok : GotyeStatus::NotFound;
    std::erase_if(service_.members,
                  [&](const Member& member) { return member.groupId == wanted.id && member.account == account_; });
    tell([&](GotyeDelegate& listener) { listener.onLeaveGroup(code, wanted); });
  });
  return GotyeStatus::Accepted;
}

int StandInChatKit::dismissGroup(const GotyeGroup& wanted) {
  if (!loggedIn_) return kRefused;
  later([this, wanted] {
    const GotyeGroup* found = group(wanted.id);
    // No such group gives NotFound, someone else's gives kRefused, and one's own gives Ok. This is
    // settled before the erase, which leaves found unusable.
    int code = found == nullptr ? GotyeStatus::NotFound : found->owner != account_ ? kRefused : GotyeStatus::Ok;
    if (code == GotyeStatus::Ok) {
      std::erase_if(service_.groups, [&](const GotyeGroup& group) { return group.id == wanted.id; });
      std::erase_if(service_.members, [&](const Member& member) { return member.groupId == wanted.id; });
    }
    tell([&](GotyeDelegate& listener) { listener.onDismissGroup(code, wanted); });
  });
  return GotyeStatus::Accepted;
}

// Friends.

int StandInChatKit::reqFriendList() {
  if (!loggedIn_) return kRefused;
  later([this] {
    // The lookup creates an empty list for an account not seen before, so a new player gets an
    // empty list and success.
    localFriends_ = service_.friends[account_];
    tell([&](GotyeDelegate& listener) { listener.onGetFriendList(GotyeStatus::Ok, localFriends_); });
  });
  return GotyeStatus::Accepted;
}

// The flag is set even by a login scripted to fail and survives logout, so the list stays readable
// until exit. The pointer leads to the kit's own vector, so later changes show through it.
const std::vector<GotyeUser>* StandInChatKit::getLocalFriendList() { return everLoggedIn_ ? &localFriends_ : nullptr; }

int StandInChatKit::reqAddFriend(const GotyeUser& user) {
  if (!loggedIn_) return kRefused;
  later([this, user] {
    // The scripted players, like anyone, accept at once; no one befriends themselves.
    const bool fine = !user.name.empty() && user.name != account_;
    std::vector<GotyeUser>& friends = service_.friends[account_];
    // Adding an existing friend reports success and keeps the single entry.
    if (fine && std::find(friends.begin(), friends.end(), user) == friends.end()) friends.push_back(user);
    localFriends_ = friends;
    const int code = fine ? GotyeStatus::Ok : kRefused;
    tell([&](GotyeDelegate& listener) { listener.onAddFriend(code, user); });
  });
  return GotyeStatus::Accepted;
}

int StandInChatKit::reqRemoveFriend(const GotyeUser& user) {
  if (!loggedIn_) return kRefused;
  later([this, user] {
    std::vector<GotyeUser>& friends = service_.friends[account_];
    // The number of entries removed decides the code: zero means the user was no friend.
    const auto removed = std::erase(friends, user);
    localFriends_ = friends;
    const int code = removed > 0 ? GotyeStatus::Ok : GotyeStatus::NotFound;
    tell([&](GotyeDelegate& listener) { listener.onRemoveFriend(code, user); });
  });
  return GotyeStatus::Accepted;
}

// Messages.

int StandInChatKit::sendMessage(const GotyeMessage& message) {
  if (!loggedIn_) return kRefused;
  const GotyeMessage stamped = stamp(message, account_);
  // From here on a rejection reaches the caller only through onSendMessage; the return value is
  // Accepted whatever this code becomes.
  int code = GotyeStatus::Ok;
  switch (stamped.receiver.type) {
    case GotyeChatTargetType::User:
      if (stamped.receiver.name.empty()) code = GotyeStatus::NotFound;
      break;
    case GotyeChatTargetType::Room:
      if (!room_ || room_->name != stamped.receiver.name) code = GotyeStatus::NotInRoom;
      break;
    case GotyeChatTargetType::Group:
      if (!isMember(stamped.receiver.id, account_)) code = GotyeStatus::NotFound;
      break;
  }
  // The scripted code replaces the computed one in both directions: a scripted Ok makes a message
  // to a room not entered count as sent, so it is recorded and answered too.
  if (nextSendCode_) code = *std::exchange(nextSendCode_, std::nullopt);
  if (code == GotyeStatus::Ok) sent_.push_back(stamped);
  later([this, code, stamped] { tell([&](GotyeDelegate& listener) { listener.onSendMessage(code, stamped); }); });
  if (code == GotyeStatus::Ok) answer(stamped);
  return GotyeStatus::Accepted;
}

void StandInChatKit::answer(const GotyeMessage& message) {
  const GotyeChatTarget& to = message.receiver;
  switch (to.type) {
    case GotyeChatTargetType::Room: {
      const ChatPeer& peer = kChatPeers[answerer_++ % std::size(kChatPeers)];
      // The counter has already moved on, so the line runs one ahead of the player: from 0 the
      // first player says the second line, and from 2 the third player says the first.
      const std::string line = kRoomAnswers[answerer_ % kRoomAnswers.size()];
      // The peer may be held by reference because kChatPeers lasts as long as the program; the
      // target and line are copied, since the message may be gone when the timer fires.
      after(options_.answerSeconds, [this, &peer, to, line] { say(peer, to, line); });
      break;
    }
    case GotyeChatTargetType::Group:
      for (const ChatPeer& peer : kChatPeers) {
        if (!isMember(to.id, accountOf(peer))) continue;
        after(options_.answerSeconds, [this, &peer, to] { say(peer, to, kGroupAnswer); });
        // One answer is enough, so the first scripted member found ends the search. Where
        // createGroup's added player is the only one, that is 4300000003N3.
        break;
      }
      break;
    case GotyeChatTargetType::User:
      for (const ChatPeer& peer : kChatPeers) {
        if (accountOf(peer) != to.name) continue;
        // The nick is read now, from this very message, and the finished line is what waits for
        // the timer. A name that matches no scripted player gets no answer, though the message
        // counts as sent.
        const std::string line = fmt::format("你好，{}! 我正在打副本，稍后再聊。", senderNick(message.text));
        after(options_.answerSeconds, [this, &peer, line] { say(peer, GotyeUser{account_}, line); });
        break;
      }
      break;
  }
}

std::shared_ptr<StandInChatKit> installStandInChatKit(ChatKitOptions options) {
  auto kit = std::make_shared<StandInChatKit>(std::move(options));
  setGotyeAPI(kit);
  return kit;
}

}  // namespace sandbox
