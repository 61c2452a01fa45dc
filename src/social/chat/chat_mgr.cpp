/*
 * Connects the game to the Gotye chat kit: login, the server's world room, the guild's group,
 * messages, friends and the hiring of a friend's hero. Most actions run in two steps, a request to
 * the kit or the game server and a callback that stores the result and informs the player by a
 * toast or the chat window. login sets the window and registers the manager as listener; reset
 * forgets window, room, group and friends together. Players are identified by account names built
 * from id and job, which the strCut methods take apart again.
 */
#include "social/chat/chat_mgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/message_ids.h"
#include "data/records/daily_reset_info.h"
#include "data/records/item_detail_info.h"
#include "data/records/role_info.h"
#include "data/tables/config_records.h"
#include "data/value_types.h"
#include "keys.h"
#include "platform/engine/core/scheduler.h"
#include "platform/engine/files/json.h"
#include "platform/java/activity.h"
#include "social/chat/chat_room.h"
#include "ui/controller/request.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"
#include "ui/value_bundle.h"

namespace {

constexpr const char* kCoolDownKey = "senderIntervalController";
/// The letter between the player id and the job in an account name.
constexpr char kAccountMark = 'N';

constexpr const char* kLoginFailed = "聊天室登录失败,请重试!";
constexpr const char* kGuildJoinFailed = "进入军团失败请登录军团后重试!";
constexpr const char* kFriendListFailed = "获取朋友列表失败";
constexpr const char* kAddFriendFailed = "添加好友失败请重试";
constexpr const char* kRemoveFriendFailed = "删除好友失败请重试";
constexpr const char* kRetry = "请重试!";

GotyeAPI& kit() { return *GotyeAPI::getInstance(); }
KvDataMgr& data() { return *KvDataMgr::getInstance(); }
KvRoleInfo* role() { return data().getMyRoleInfo(); }
void toast(const std::string& message) { KvPopUp::show(message); }

bool isOwner(const KvRoleInfo& info) { return info.getArmyOwnerID() == info.getUserServerID(); }

// Player 42 with job 3 becomes "42N3"; strCutServerID and strCutJob depend on this form.
std::string account(std::uint64_t playerId, std::int64_t job) {
  return fmt::format("{}{}{}", playerId, kAccountMark, job);
}

/// Texts and numbers of a chat body that another player wrote; a key of another type makes the body unusable.
bool readText(const engine::JsonView& body, const char* key, std::string& out) {
  const engine::JsonView value = body[key];
  // The output is written only when the type fits; otherwise the caller's variable keeps its
  // value.
  if (!value.isString()) return false;
  out = value.asString();
  return true;
}
bool readNumber(const engine::JsonView& body, const char* key, std::int32_t& out) {
  const engine::JsonView value = body[key];
  if (!value.isNumber()) return false;
  out = value.asInt();
  return true;
}

}  // namespace

KvChatMgr::KvChatMgr() = default;
KvChatMgr::~KvChatMgr() = default;

KvChatMgr* KvChatMgr::getInstance() {
  // Built once and never destroyed: the kit keeps it as its listener for the whole process.
  static const engine::Ref<KvChatMgr> instance = engine::makeRef<KvChatMgr>();
  return instance;
}

bool KvChatMgr::initGotye() {
  if (kit().init(std::string(keys::Chat), std::string(keys::PackageId)) != GotyeStatus::Ok) {
    kit().clearCache();
    return false;
  }
  kit().setJVM(engine::javaVM());
  return true;
}

void KvChatMgr::exitGotye() {
  kit().exit();
  // The kit's friend list, and everything learned under the last account, went with it.
  getInstance()->reset();
}

// Drops what belongs to one account, so that the next login starts without the old window, room,
// group or friends. The cool-down ends too, together with its timer.
void KvChatMgr::reset() {
  window_ = nullptr;
  loginPending_ = false;
  room_ = {};
  group_ = {};
  friends_ = nullptr;
  details_.clear();
  pending_.clear();
  coolDown_ = 0;
  engine::scheduler().unschedule(this, kCoolDownKey);
}

// Accounts and names.

std::string KvChatMgr::accountName() {
  const KvRoleInfo* info = role();
  return info != nullptr ? account(info->getUserServerID(), info->getMyJob()) : std::string();
}

// "42N3" gives 42. A name without the mark gives 1, while a mark with no digits before it gives 0.
std::uint64_t KvChatMgr::strCutServerID(const std::string& account) {
  const std::size_t mark = account.find(kAccountMark);
  if (mark == std::string::npos) return 1;
  std::uint64_t id = 0;
  // The leading digits; none, or too many for 64 bits, read as 0.
  const auto [end, error] = std::from_chars(account.data(), account.data() + mark, id);
  return error == std::errc() ? id : 0;
}

// Reads the single character after the mark: "42N3" gives 3, and a name that ends at the mark or
// goes on with a letter gives 0. Without a mark the result is 1.
int KvChatMgr::strCutJob(const std::string& account) {
  const std::size_t mark = account.find(kAccountMark);
  if (mark == std::string::npos) return 1;
  const char job = mark + 1 < account.size() ? account[mark + 1] : '\0';
  return job >= '0' && job <= '9' ? job - '0' : 0;
}

std::string KvChatMgr::groupName() const {
  const KvRoleInfo* info = role();
  // Guild 17 gives "army17"; without role data the name is "army0".
  return fmt::format("army{}", info != nullptr ? static_cast<std::int64_t>(info->getArmyID()) : 0);
}

// Built the same way as a player's own account, so it can be compared with the owner that the kit
// reports for a group.
std::string KvChatMgr::groupOwnerName() const {
  const KvRoleInfo* info = role();
  return info != nullptr ? account(info->getArmyOwnerID(), info->getArmyOwnerJob()) : std::string();
}

// Login.

bool KvChatMgr::login(KvLayerChatRoom* window) {
  // Window and listener are in place before the request goes out, so the answer finds both. An
  // immediate refusal takes both back.
  window_ = window;
  kit().addListener(*this);
  if (kit().login(accountName(), nullptr) != GotyeStatus::Accepted) {
    // The window is not built, so nothing may report to it.
    window_ = nullptr;
    kit().removeListener(*this);
    toast(kLoginFailed);
    return false;
  }
  kit().clearLocalRoomList();
  // Lets exactly one answer through: onLogin clears the flag and ignores further login events
  // until the next accepted login.
  loginPending_ = true;
  return true;
}

void KvChatMgr::loginOut() {
  // The manager stops listening before it logs out, so it does not hear the kit's answer to the
  // logout.
  kit().removeListener(*this);
  kit().logout();
  reset();
}

void KvChatMgr::onLogin(int code, const GotyeUser& /*user*/) {
  if (!loginPending_) return;
  loginPending_ = false;
  // Only these two codes count as a failed login; the window is told of success for any other.
  const bool refused = code == GotyeStatus::LoginRefused || code == GotyeStatus::LoginBanned;
  if (refused) toast(kLoginFailed);
  tellLogin(!refused);
}

// The world room.

void KvChatMgr::enterRoom() {
  const std::string name = fmt::format("server{}", data().getServerIndex());
  // The room is remembered by name, such as "server3" for server index 3. After a change of server
  // the name no longer fits, the list is requested, and onGetRoomList completes the entry.
  if (room_.name != name) {
    kit().reqRoomList(0);
  } else if (!kit().isInRoom(room_)) {
    kit().enterRoom(room_);
  }
}

void KvChatMgr::onGetRoomList(int code, int /*page*/, const std::vector<GotyeRoom>& /*roomsOfPage*/,
                              const std::vector<GotyeRoom>& allRooms) {
  if (code != GotyeStatus::Ok) {
    toast("进入聊天室失败,请重试!");
    return;
  }
  const std::string name = fmt::format("server{}", data().getServerIndex());
  const auto found =
      std::find_if(allRooms.begin(), allRooms.end(), [&](const GotyeRoom& room) { return room.name == name; });
  // When no room has this server's name, room_ stays as it was and nothing is entered.
  if (found == allRooms.end()) return;
  room_ = *found;
  if (!kit().isInRoom(room_)) kit().enterRoom(room_);
}

void KvChatMgr::onEnterRoom(int code, const GotyeRoom& /*room*/) {
  // Speaks up only for the listed failures; a successful entry passes silently.
  switch (code) {
    case GotyeStatus::RoomMissing:
      toast("聊天室不存在");
      break;
    case GotyeStatus::NotInRoom:
      toast("你不在聊天室中");
      break;
    case GotyeStatus::Muted:
    case GotyeStatus::MutedForLong:
      toast("你被禁言");
      break;
    default:
      break;
  }
}

// The guild group.

void KvChatMgr::enterGroup() {
  const KvRoleInfo* info = role();
  if (info == nullptr) return;
  // Guild id 0 may only mean that the role data is behind, so the game server is asked before the
  // player is told to join a guild.
  if (info->getArmyID() == 0) {
    getArmrInfo();
  } else if (group_.owner != groupOwnerName() || group_.name != groupName()) {
    kit().reqSearchGroup(groupName(), 0);
  }
}

void KvChatMgr::getArmrInfo() {
  KvRequest::send(msg::ChatPlayerInfo, engine::JsonObject(),
                  KvRequest::Handler(this, [this](int id, std::string text) { getArmrInfoCB(id, std::move(text)); }));
}

void KvChatMgr::getArmrInfoCB(int /*messageId*/, std::string /*text*/) {
  engine::JsonView reply;
  if (KvRequest::check(msg::ChatPlayerInfo, &reply) != KvRequest::Ok) return;
  KvRoleInfo* info = role();
  if (info == nullptr) return;
  // The role must be updated before the search, because groupName and groupOwnerName read the
  // guild from it.
  info->setArmyID(reply["armyId"].asUInt64());
  info->setArmyOwnerID(reply["armyOwnerChrId"].asUInt64());
  info->setArmyOwnerJob(reply["armyOwnerJob"].asInt());
  info->setArmyOwnerName(reply["armyOwnerNick"].asString());
  if (info->getArmyID() != 0) {
    kit().reqSearchGroup(groupName(), 0);
  } else {
    toast("请先加入军团");
  }
}

void KvChatMgr::onSearchGroupList(int code, int /*page*/, const std::vector<GotyeGroup>& /*groupsOfPage*/,
                                  const std::vector<GotyeGroup>& allGroups) {
  const KvRoleInfo* info = role();
  if (info == nullptr) return;
  if (code != GotyeStatus::Ok) {
    // The guild's owner answers a failed search by creating the group; the toast appears for owner
    // and members alike.
    if (isOwner(*info)) createGroup();
    toast(kGuildJoinFailed);
    return;
  }
  const std::string name = groupName();
  const std::string owner = groupOwnerName();
  for (const GotyeGroup& group : allGroups) {
    // The name alone is not enough: a group counts only if the guild's leader also owns it.
    if (group.owner != owner || group.name != name) continue;
    group_ = group;
    // The owner only remembers the group; joining is for the other members.
    if (isOwner(*info)) break;
    kit().joinGroup(group_);
  }
}

void KvChatMgr::createGroup() {
  // Only the name is filled in, and group_ is left alone. The next enterGroup therefore searches
  // for the group and picks it up from the result.
  GotyeGroup group;
  group.name = groupName();
  kit().createGroup(group);
}

void KvChatMgr::leaveGroup() {
  // With guild id 0, sendMsg refuses guild messages at once and parserReceiveMsg withholds their
  // content, without waiting for the kit's answer.
  if (KvRoleInfo* info = role()) info->setArmyID(0);
  kit().leaveGroup(group_);
  // A later guild, or the same one again, is searched afresh.
  group_ = {};
}

void KvChatMgr::dissmissGroup() {
  // Works like leaveGroup: group_ is cleared only after the kit has been given it.
  if (KvRoleInfo* info = role()) info->setArmyID(0);
  kit().dismissGroup(group_);
  group_ = {};
}

void KvChatMgr::onCreateGroup(int code, const GotyeGroup& /*group*/) {
  toast(code == GotyeStatus::Ok ? "军团聊天频道创建成功" : "军团聊天频道创建不成功,请在聊天界面切换到军团重新创建!");
}

void KvChatMgr::onJoinGroup(int code, const GotyeGroup& /*group*/) {
  if (code != GotyeStatus::Ok) toast(kGuildJoinFailed);
}

void KvChatMgr::onLeaveGroup(int /*code*/, const GotyeGroup& /*group*/) {}

void KvChatMgr::onDismissGroup(int /*code*/, const GotyeGroup& /*group*/) {}

// Sending and receiving.

std::string KvChatMgr::body(const std::string& content, const std::string* receiverNick) {
  // The caller must have checked that role data exists, as sendMsg does, because it is used here
  // without a test. The keys are the ones parserReceiveMsg requires; the receiver's nick is added
  // for private messages only.
  const KvRoleInfo* info = role();
  engine::JsonObject body{{KEY_MESSAGE_JSONKEY_SENDERNICK, info->getMyHeroName()},
                          {KEY_MESSAGE_JSONKEY_SENDERCOLOR, info->getMycolor()},
                          {KEY_MESSAGE_JSONKEY_SENDERLEVEL, info->getMyHeroLevel()},
                          {KEY_MESSAGE_JSONKEY_CONTENT, content}};
  if (receiverNick != nullptr) body.set(KEY_MESSAGE_JSONKEY_RECEIVERNICK, *receiverNick);
  return body.dump();
}

void KvChatMgr::sendMsg(const std::string& content, const std::string& /*senderNick*/, const std::string& receiverNick,
                        const std::string& /*spare*/, const std::string& receiverAccount, GotyeChatTargetType type) {
  const KvRoleInfo* info = role();
  if (info == nullptr) return;
  // Either condition is enough. With a required level of 10, a VIP 0 player of level 9 is refused,
  // while a VIP 1 player may speak at any level.
  if (info->getMyVipLevel() < 1 && info->getMyHeroLevel() < info->getMyChatCondition()) {
    toast(formatText("VIP1及以上或者英雄等级达到%ld才能说话!", static_cast<long>(info->getMyChatCondition())));
    return;
  }
  if (content.empty()) {
    toast("消息不能为空!");
    return;
  }
  // The checks up to here return before the cool-down is set, so a rejected attempt costs the
  // player no waiting time.
  if (coolDown_ > 0) {
    toast("发言不能太频繁!");
    return;
  }
  GotyeMessage message;
  switch (type) {
    case GotyeChatTargetType::Room:
      message = GotyeMessage::createTextMessage(room_, body(content, nullptr));
      break;
    case GotyeChatTargetType::Group:
      if (info->getArmyID() == 0) {
        toast("请先加入一个军团!");
        return;
      }
      message = GotyeMessage::createTextMessage(group_, body(content, nullptr));
      break;
    case GotyeChatTargetType::User:
      // The account addresses the receiver, while the nick travels in the body for display.
      message = GotyeMessage::createTextMessage(GotyeUser{receiverAccount}, body(content, &receiverNick));
      break;
  }
  // A message that the kit refuses at once gets no confirmation; the player is told here instead.
  if (kit().sendMessage(message) != GotyeStatus::Accepted) toast(kRetry);
  // Starts after a refused send as well, so repeated attempts are slowed down too.
  coolDown_ = kSendInterval;
  engine::scheduler().schedule(this, kCoolDownKey, engine::Timing{1, engine::Timing::Forever, 0},
                               [this](float) { senderIntervalController(); });
}

void KvChatMgr::senderIntervalController() {
  // A cool-down of 3 goes to 2, 1 and 0 in three ticks; the third one removes the timer.
  if (--coolDown_ > 0) return;
  coolDown_ = 0;
  engine::scheduler().unschedule(this, kCoolDownKey);
}

// Turns a chat message into the bundle the window reads. Unusable messages give an empty bundle,
// so whoever receives it must expect missing keys.
ValueBundle* KvChatMgr::parserReceiveMsg(const GotyeMessage& message) {
  ValueBundle* bundle = ValueBundle::create();
  // The body is written by another player's client: anything but the game's own shape is shown nowhere.
  const std::optional<engine::JsonView> body = engine::JsonView::parse(message.text);
  if (!body || !body->isObject()) return bundle;
  const GotyeChatTargetType type = message.receiver.type;
  if (type != GotyeChatTargetType::User && type != GotyeChatTargetType::Room && type != GotyeChatTargetType::Group) {
    return bundle;
  }
  const KvRoleInfo* info = role();
  if (type == GotyeChatTargetType::Group && (info == nullptr || info->getArmyID() == 0)) {
    // The special receiver type is the only entry, so the window can tell this case apart without
    // getting any of the message's content.
    bundle->putInt(KEY_MSG_RECEIVER_TYPE, kNoGuildReceiverType);
    return bundle;
  }
  // Everything is read into locals first, so the bundle is filled either completely or not at all.
  std::string content, nick, receiverNick;
  std::int32_t colour = 0, level = 0;
  const bool usable =
      readText(*body, KEY_MESSAGE_JSONKEY_CONTENT, content) && readText(*body, KEY_MESSAGE_JSONKEY_SENDERNICK, nick) &&
      readNumber(*body, KEY_MESSAGE_JSONKEY_SENDERCOLOR, colour) &&
      readNumber(*body, KEY_MESSAGE_JSONKEY_SENDERLEVEL, level) &&
      (type != GotyeChatTargetType::User || readText(*body, KEY_MESSAGE_JSONKEY_RECEIVERNICK, receiverNick));
  // One missing or wrongly typed key rejects the whole message; the receiver's nick is required
  // only in private ones.
  if (!usable) return bundle;
  const std::string& sender = message.sender.name;
  bundle->putString(KEY_MSG_CONTENT, content.c_str());
  bundle->putInt(KEY_MSG_RECEIVER_TYPE, static_cast<int>(type));
  bundle->putString(KEY_SENDER_NAME, nick.c_str());
  bundle->putInt(KEY_SENDER_COLOR, colour);
  bundle->putInt(KEY_SENDER_LEVEL, level);
  bundle->putUInt(KEY_MSG_RECEIVE_TIME, message.date);
  // Job and player id come from the account name the kit delivers, not from the body, which the
  // sender's client composed.
  bundle->putInt(KEY_SENDER_JOB, strCutJob(sender));
  bundle->putInt64(KEY_SENDER_GAME_SERVERID, static_cast<std::int64_t>(strCutServerID(sender)));
  bundle->putString(KEY_SENDER_CHAT_SERVERID, sender.c_str());
  if (type == GotyeChatTargetType::User) bundle->putString(KEY_RECEIVER_NAME, receiverNick.c_str());
  return bundle;
}

void KvChatMgr::onReceiveMessage(const GotyeMessage& message) {
  // Without a window the message is dropped unparsed; nothing is kept for later.
  if (window_ != nullptr) tellMessage(parserReceiveMsg(message));
}

void KvChatMgr::onSendMessage(int code, const GotyeMessage& message) {
  // Only a message that went out is shown as the player's own.
  if (code != GotyeStatus::Ok) {
    toast(kRetry);
    return;
  }
  // The player's own message takes the same path as a received one, so the window handles a single
  // format.
  if (window_ != nullptr) tellMessage(parserReceiveMsg(message));
}

// Friends.

void KvChatMgr::getFriendList() {
  // Once the list is known the kit is not asked again; only missing details are fetched.
  if (friends_ != nullptr) {
    getFriendDetailInfo();
    return;
  }
  if (kit().reqFriendList() != GotyeStatus::Accepted) toast(kFriendListFailed);
}

void KvChatMgr::onGetFriendList(int code, const std::vector<GotyeUser>& /*friends*/) {
  if (code != GotyeStatus::Ok) {
    toast(kFriendListFailed);
    return;
  }
  // The list comes from the kit's local store rather than from the callback's argument. The
  // pointer is valid only as long as the kit keeps that list, which is why reset clears it.
  friends_ = kit().getLocalFriendList();
  getFriendDetailInfo();
}

void KvChatMgr::getFriendDetailInfo() {
  // Rebuilt on each call, because the reply is matched to this list by position.
  pending_.clear();
  if (friends_ != nullptr) {
    for (const GotyeUser& user : *friends_) {
      // Friends whose details are already stored are left out, so repeated openings ask the server
      // only about new ones.
      if (!details_.contains(strCutServerID(user.name))) pending_.push_back(user);
    }
  }
  if (pending_.empty()) {
    // With nothing to ask, the window is served at once from the stored details.
    tellFriends();
    return;
  }
  std::vector<std::uint64_t> ids;
  ids.reserve(pending_.size());
  // The order must stay that of pending_: entry i of the reply describes pending_[i].
  for (const GotyeUser& user : pending_) ids.push_back(strCutServerID(user.name));
  KvRequest::send(
      msg::ChatPlayers, engine::JsonObject{{"chrIdLst", ids}},
      KvRequest::Handler(this, [this](int id, std::string text) { getFriendDetailInfoCB(id, std::move(text)); }));
}

void KvChatMgr::getFriendDetailInfoCB(int /*messageId*/, std::string /*text*/) {
  engine::JsonView reply;
  if (KvRequest::check(msg::ChatPlayers, &reply) != KvRequest::Ok) return;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const GotyeUser& user = pending_[i];
    // A missing entry, like a colour or rank below 2, reads as 1.
    const engine::JsonView entry = reply[i];
    // A short reply still yields a record for each pending friend, with an empty nick and colour
    // and rank 1. Such a friend then counts as known and is not requested again.
    const bool present = static_cast<int>(i) < reply.size();
    const int colour = present ? std::max(1, entry[0].asInt()) : 1;
    const int rank = present ? std::max(1, entry[1].asInt()) : 1;
    KvServerBaseItemInfo* record = KvServerBaseItemInfo::create();
    record->setChatServerName(user.name);
    record->setItemServerNickName(present ? entry[2].asString() : std::string());
    record->setItemServerColor(colour);
    record->setItemServerID(strCutServerID(user.name));
    record->setItemServerJob(strCutJob(user.name));
    record->setItemServerRank(rank);
    record->setItemServerType(ItemType::HiredHero);
    // The key is the player id cut from the account name, the same one getFriendDetailInfo looks
    // up and onRemoveFriend erases.
    details_[record->getItemServerID()] = record;
  }
  tellFriends();
}

void KvChatMgr::addFriend(const std::string& account) {
  // Both checks need the loaded list; without it the request goes straight to the kit.
  if (friends_ != nullptr) {
    const bool known =
        std::any_of(friends_->begin(), friends_->end(), [&](const GotyeUser& user) { return user.name == account; });
    if (known) {
      toast("已经是好友");
      return;
    }
    const KvRoleInfo* info = role();
    const KvVipInfo* vip = info != nullptr ? data().getVipInfo(info->getMyVipLevel()) : nullptr;
    // With a limit of 20, the twentieth friend can be added and the next one is refused. Without a
    // VIP row no limit is applied.
    if (vip != nullptr && static_cast<std::int64_t>(friends_->size()) >= vip->getVipFriendGet()) {
      toast("已经达到添加好友的上限,可以提升VIP等级来增加好友上限!");
      return;
    }
  }
  if (kit().reqAddFriend(GotyeUser{account}) != GotyeStatus::Accepted) toast(kAddFriendFailed);
}

void KvChatMgr::onAddFriend(int code, const GotyeUser& /*user*/) {
  toast(code == GotyeStatus::Ok ? "添加好友成功" : kAddFriendFailed);
}

void KvChatMgr::deleteFriend(const std::string& account) {
  if (kit().reqRemoveFriend(GotyeUser{account}) != GotyeStatus::Accepted) toast(kRemoveFriendFailed);
}

void KvChatMgr::onRemoveFriend(int code, const GotyeUser& user) {
  if (code != GotyeStatus::Ok) {
    toast(kRemoveFriendFailed);
    return;
  }
  // The details go before the list is evaluated again, so the window receives a map without this
  // player. If friends_ still named the player, the details would count as missing and be
  // requested again.
  details_.erase(strCutServerID(user.name));
  getFriendDetailInfo();
  toast("删除好友成功");
}

// Hiring a friend's hero.

void KvChatMgr::hireFriend(KvServerBaseItemInfo* friendInfo) {
  // Stored before any request, because getFreeHiresCB starts this method again with it once the
  // number of hires is known.
  hireTarget_ = friendInfo;
  if (friendInfo == nullptr) return;
  KvDailyResetInfo* daily = data().getMyDailyResetInfo();
  if (daily == nullptr) return;
  const int freeHires = daily->getMyEmployFreeTimes();
  // This value marks a count that has not been fetched, so it must be handled before the test for
  // used-up hires.
  if (freeHires == kFreeHiresUnknown) {
    KvRequest::send(
        msg::HireOffers, engine::JsonObject{{"pay", 0}},
        KvRequest::Handler(this, [this](int id, std::string text) { getFreeHiresCB(id, std::move(text)); }));
    return;
  }
  if (freeHires < 1) {
    toast(text("str_hint_employ_notimes", "buy vip level"));
    return;
  }
  // Without a table row for the friend's job or colour there is no price to ask.
  const KvItemDetailInfo* detail = data().getItemDetailInfoByID(friendInfo);
  if (detail == nullptr) return;
  confirmHire(freeHires, detail->getItemLocalHirePrice());
}

void KvChatMgr::getFreeHiresCB(int /*messageId*/, std::string /*text*/) {
  engine::JsonView reply;
  if (KvRequest::check(msg::HireOffers, &reply) != KvRequest::Ok) return;
  if (KvDailyResetInfo* daily = data().getMyDailyResetInfo()) daily->setMyEmployFreeTimes(reply["times"].asInt());
  hireFriend(hireTarget_);
}

void KvChatMgr::confirmHire(int freeHires, int price) {
  KvConfirmPopUp* confirm = KvConfirmPopUp::create();
  if (confirm == nullptr) return;
  // The dialog holds its own reference to the record, so it hires the friend it was opened for
  // even if hireTarget_ has changed by then.
  const engine::Ref<KvServerBaseItemInfo> target = hireTarget_;
  confirm->setMessage(text("str_hint_employ_money", "times %d gold %d", freeHires, price))
      ->setOnOkListener(
          [this, target, price] {
            const KvRoleInfo* info = role();
            if (info == nullptr) return;
            // Money is checked when OK is pressed, not when the dialog opens, so spending in
            // between counts. The max matters because a negative price cast to unsigned would
            // become a huge number that no balance could reach.
            if (info->getMyMoney() < static_cast<std::uint64_t>(std::max(0, price))) {
              toast(text("str_hint_nomoney", "no enough money"));
              return;
            }
            // Put back from the captured values, because hireFriendCB reads the target and the
            // price from the members.
            hireTarget_ = target;
            hirePrice_ = price;
            KvRequest::send(
                msg::Hire, engine::JsonObject{{"hireId", target->getItemServerID()}},
                KvRequest::Handler(this, [this](int id, std::string text) { hireFriendCB(id, std::move(text)); }));
          },
          this)
      ->show();
}

void KvChatMgr::hireFriendCB(int /*messageId*/, std::string /*text*/) {
  engine::JsonView reply;
  if (KvRequest::check(msg::Hire, &reply) != KvRequest::Ok) return;
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  KvDataMgr& mgr = data();
  // The server has already accepted the hire; this brings the local copy in line. One hire and the
  // price are taken off together, and only while the local count is above 0, so it does not become
  // negative.
  if (KvDailyResetInfo* daily = mgr.getMyDailyResetInfo(); daily != nullptr && daily->getMyEmployFreeTimes() > 0) {
    daily->setMyEmployFreeTimes(daily->getMyEmployFreeTimes() - 1);
    // The change is a signed difference: a price of 500 is passed as -500.
    mgr.updateRoleInfoByType(ValueType::Money, -static_cast<std::int64_t>(hirePrice_));
  }
  // The hired hero is a new record, so the friend's own entry is not altered. Looks, rank and job
  // are copied from the friend, while the id and the two skills come from the reply.
  if (const KvServerBaseItemInfo* target = hireTarget_) {
    const engine::JsonView skills = reply["skill"];
    KvServerBaseItemInfo* hero = KvServerBaseItemInfo::create();
    hero->setItemServerType(ItemType::HiredHero);
    hero->setItemServerRank(target->getItemServerRank());
    hero->setItemServerJob(target->getItemServerJob());
    hero->setItemServerNickName(target->getItemServerNickName());
    hero->setItemServerColor(target->getItemServerColor());
    hero->setItemServerID(reply["id"].asUInt64());
    hero->setItemServerSkill01(skills[0]["skillId"].asInt());
    hero->setItemServerTec(skills[0]["tec"].asInt());
    hero->setItemServerSkill02(skills[1]["skillId"].asInt());
    hero->setItemServerTec1(skills[1]["tec"].asInt());
    mgr.addEmployers(hero);
  }
  toast(text("str_store_emplpy_success", "雇佣成功!"));
}

// What the chat window hears.

void KvChatMgr::tellLogin(bool success) {
  // The window is null after reset and after a refused login, so each of these three methods
  // checks it before reporting.
  if (window_ == nullptr) return;
  window_->onLogin(success);
}

void KvChatMgr::tellMessage(ValueBundle* bundle) {
  if (window_ == nullptr) return;
  window_->onReceiveMessage(bundle);
}

void KvChatMgr::tellFriends() {
  if (window_ == nullptr) return;
  // Hands over the address of the manager's own map, not a copy, so later changes to details_ are
  // visible through it.
  window_->onGetFriendList(&details_);
}
