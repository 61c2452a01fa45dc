#include "social/chat/chat_mgr.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/message_ids.h"
#include "data/records/daily_reset_info.h"
#include "data/records/role_info.h"
#include "journeys/veteran_fixture.h"
#include "kits/chat_kit.h"
#include "net/network_mgr.h"
#include "platform/engine/widgets/list_view.h"
#include "social/chat/chat_room.h"
#include "ui/text.h"
#include "ui/value_bundle.h"

namespace korve::test {
namespace {

using sandbox::kChatPeers;
using sandbox::StandInChatKit;

KvChatMgr& chat() { return *KvChatMgr::getInstance(); }
KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }

Json::Value parsed(const std::string& text) {
  Json::Value value;
  Json::Reader().parse(text, value);
  return value;
}

/// Keys of the received-message bundle that a usable body fills.
const char* const kBundleKeys[] = {KvChatMgr::KEY_MSG_CONTENT,          KvChatMgr::KEY_MSG_RECEIVER_TYPE,
                                   KvChatMgr::KEY_SENDER_NAME,          KvChatMgr::KEY_SENDER_COLOR,
                                   KvChatMgr::KEY_SENDER_LEVEL,         KvChatMgr::KEY_MSG_RECEIVE_TIME,
                                   KvChatMgr::KEY_SENDER_JOB,           KvChatMgr::KEY_SENDER_GAME_SERVERID,
                                   KvChatMgr::KEY_SENDER_CHAT_SERVERID, KvChatMgr::KEY_RECEIVER_NAME};

// An unusable message body yields a bundle without any of these keys rather than a null bundle, so
// callers may dereference the result and ask for keys.
bool isEmpty(const ValueBundle& bundle) {
  for (const char* key : kBundleKeys) {
    if (bundle.hasKey(key)) return false;
  }
  return true;
}

/// Everything the kit tells one listener, in order, by callback name.
struct Recorder : GotyeDelegate {
  std::vector<std::string> calls;
  std::vector<int> codes;
  // Sizes of the kit's friend list as seen from inside the callback. They show whether the list
  // has already changed when a listener is told.
  std::size_t friendsAtAdd = 0, friendsAtRemove = 0;
  // Must be set before a friend is added or removed, as both callbacks read the list through it.
  StandInChatKit* kit = nullptr;

  // Names and codes grow together, so the same index describes one callback in both vectors.
  void note(const char* name, int code) {
    calls.emplace_back(name);
    codes.push_back(code);
  }
  void onLogin(int code, const GotyeUser&) override { note("login", code); }
  void onGetRoomList(int code, int, const std::vector<GotyeRoom>&, const std::vector<GotyeRoom>&) override {
    note("rooms", code);
  }
  void onEnterRoom(int code, const GotyeRoom&) override { note("enter", code); }
  // Receiving carries no code; 0 fills the place to keep the two vectors in step.
  void onReceiveMessage(const GotyeMessage&) override { note("receive", 0); }
  void onSendMessage(int code, const GotyeMessage&) override { note("send", code); }
  void onAddFriend(int code, const GotyeUser&) override {
    friendsAtAdd = kit->getLocalFriendList()->size();
    note("add", code);
  }
  void onRemoveFriend(int code, const GotyeUser&) override {
    friendsAtRemove = kit->getLocalFriendList()->size();
    note("remove", code);
  }
  void onGetFriendList(int code, const std::vector<GotyeUser>&) override { note("friends", code); }
  void onSearchGroupList(int code, int, const std::vector<GotyeGroup>&, const std::vector<GotyeGroup>&) override {
    note("search", code);
  }
  void onCreateGroup(int code, const GotyeGroup&) override { note("create", code); }
};

TEST(ChatNames, AccountNamesReadBackAsPlayerIdAndJob) {
  // An account is the player id, the letter N and one digit of job. The ids run up to
  // 18446744073709551615, the whole unsigned 64-bit range. An empty part reads as 0, as in "N5"
  // and "12N", but without the N nothing is split and "77" gives 1, not 77.
  const struct {
    std::string account;
    std::uint64_t id;
    int job;
  } cases[] = {
      {"77N3", 77, 3},
      {"1234N2", 1234, 2},
      {"4300000001N1", 4300000001, 1},
      {"18446744073709551615N1", 18446744073709551615ULL, 1},
      {"77", 1, 1},  // no 'N': both read as 1
      {"", 1, 1},
      {"N5", 0, 5},
      {"12N", 12, 0},
      {"12N34", 12, 3},  // one character of job
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KvChatMgr::strCutServerID(c.account), c.id) << c.account;
    EXPECT_EQ(KvChatMgr::strCutJob(c.account), c.job) << c.account;
  }
}

TEST(ChatKit, AHostWithoutAKitRunsWithoutChat) {
  // With no kit set, getInstance() still gives an object to call: its login refuses and its friend
  // list is null, so callers have to check the results and not the instance.
  setGotyeAPI(nullptr);
  EXPECT_FALSE(KvChatMgr::initGotye());
  EXPECT_NE(GotyeAPI::getInstance()->login("1N1", nullptr), GotyeStatus::Accepted);
  EXPECT_EQ(GotyeAPI::getInstance()->getLocalFriendList(), nullptr);
}

/// The manager logged in to a fresh stand-in kit, for a role of player 1234, job 2, on server 7.
class ChatMgrTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The manager outlives every test; the kit's exit leaves it as new.
    KvChatMgr::exitGotye();
    // Returns false when no kit is set, so this also confirms that the base fixture has put one in
    // place.
    ASSERT_TRUE(KvChatMgr::initGotye());
    KvRoleInfo& me = role();
    me.setUserServerID(1234);
    me.setMyJob(2);
    me.setMyHeroName("小明");
    me.setMycolor(3);
    me.setMyHeroLevel(20);
    // VIP 1 may speak whatever the hero's level, so the level rule stays out of the way of cases
    // about something else.
    me.setMyVipLevel(1);
    KvDataMgr::getInstance()->setServerIndex(7);
  }
  void TearDown() override {
    // The manager lets go of the kit before the base fixture is taken down.
    KvChatMgr::exitGotye();
    AppTest::TearDown();
  }
  // login() returning true just says that the kit took the request; the wait covers the answer. A
  // failed ASSERT leaves this helper alone, and the calling test goes on.
  void logIn() {
    ASSERT_TRUE(chat().login(nullptr));
    ASSERT_TRUE(driver_.stepUntil([] { return !chat().isLoginPending(); }));
  }
  void enterRoom() {
    chat().enterRoom();
    // The request gives no result of its own, so the kit is asked whether the role has arrived.
    ASSERT_TRUE(driver_.stepUntil([this] { return chatKit_->isInRoom(chat().getRoom()); }));
  }
  /// The role in a guild of its own, whose group the kit holds.
  void ownGuild(std::uint64_t id) {
    // The army id comes first because groupName() is built from it. Owner id 1234 and job 2
    // together make "1234N2", the role's own account and the owner given to the group.
    role().setArmyID(id);
    role().setArmyOwnerID(1234);
    role().setArmyOwnerJob(2);
    chatKit_->addGroup(chat().groupName(), "1234N2");
  }
  // The receiver's account counts for private messages; room and group messages go to the
  // manager's current room or group whatever is passed here.
  void send(const std::string& text, GotyeChatTargetType type, const std::string& to = "") {
    chat().sendMsg(text, "", "阿强", "", to, type);
  }
  /// Waits out the cool-down of the last send.
  void coolDown() {
    // The cool-down runs out as frames pass. A send before that is refused with a toast and never
    // reaches the kit.
    ASSERT_TRUE(driver_.stepUntil([] { return chat().getSendCoolDown() == 0; }));
  }
};

TEST_F(ChatMgrTest, TheKitKnowsTheRoleByItsAccountAndTheServerByItsRoom) {
  logIn();
  EXPECT_EQ(chatKit_->account(), "1234N2");
  enterRoom();
  EXPECT_EQ(chat().getRoom().name, "server7");
  role().setArmyID(55);
  // The owner id is above 4294967296, so squeezing it into 32 bits would give "5032706N2" instead.
  role().setArmyOwnerID(4300000002);
  role().setArmyOwnerJob(2);
  EXPECT_EQ(chat().groupName(), "army55");
  EXPECT_EQ(chat().groupOwnerName(), "4300000002N2");
}

TEST_F(ChatMgrTest, EachChannelGetsTheBodyOfItsOwnKeys) {
  logIn();
  enterRoom();
  // The kit must hold the group before enterGroup() searches for it; an owner whose group is
  // missing would create one.
  ownGuild(55);
  chat().enterGroup();
  ASSERT_TRUE(driver_.stepUntil([] { return !chat().getGroup().name.empty(); }));

  const struct {
    GotyeChatTargetType type;
    std::string receiver;
    bool receiverNick;
  } cases[] = {
      {GotyeChatTargetType::Room, "server7", false},
      {GotyeChatTargetType::Group, "army55", false},
      {GotyeChatTargetType::User, "4300000001N1", true},
  };
  for (const auto& c : cases) {
    const std::size_t before = chatKit_->sent().size();
    // The same account is passed on all three channels, and just the private one may use it as the
    // receiver. The percent signs must come through literally.
    send("hi %s%n", c.type, "4300000001N1");
    ASSERT_EQ(chatKit_->sent().size(), before + 1) << c.receiver;
    const GotyeMessage& message = chatKit_->sent().back();
    EXPECT_EQ(message.receiver.type, c.type);
    EXPECT_EQ(message.receiver.name, c.receiver);
    const Json::Value body = parsed(message.text);
    std::vector<std::string> keys = {KvChatMgr::KEY_MESSAGE_JSONKEY_CONTENT, KvChatMgr::KEY_MESSAGE_JSONKEY_SENDERCOLOR,
                                     KvChatMgr::KEY_MESSAGE_JSONKEY_SENDERLEVEL,
                                     KvChatMgr::KEY_MESSAGE_JSONKEY_SENDERNICK};
    // getMemberNames() returns sorted names, and the receiver's nick sorts after the content and
    // before the sender's keys, hence position 1.
    if (c.receiverNick) keys.insert(keys.begin() + 1, KvChatMgr::KEY_MESSAGE_JSONKEY_RECEIVERNICK);
    EXPECT_EQ(body.getMemberNames(), keys) << message.text;
    EXPECT_EQ(body[KvChatMgr::KEY_MESSAGE_JSONKEY_CONTENT].asString(), "hi %s%n");
    EXPECT_EQ(body[KvChatMgr::KEY_MESSAGE_JSONKEY_SENDERNICK].asString(), "小明");
    EXPECT_EQ(body[KvChatMgr::KEY_MESSAGE_JSONKEY_SENDERCOLOR].asInt(), 3);
    EXPECT_EQ(body[KvChatMgr::KEY_MESSAGE_JSONKEY_SENDERLEVEL].asInt(), 20);
    if (c.receiverNick) {
      EXPECT_EQ(body[KvChatMgr::KEY_MESSAGE_JSONKEY_RECEIVERNICK].asString(), "阿强");
    }
    coolDown();
  }
}

TEST_F(ChatMgrTest, SendingIsRefusedInTheRulesOrder) {
  logIn();
  enterRoom();
  // The level is inclusive: 9 is refused and 10 may speak.
  role().setMyChatCondition(10);
  // The first rule that fails is the one told. At level 9 even an empty text gets the level toast;
  // at level 10 the same text is called empty. VIP 1 passes the level rule at level 1 but not the
  // one for empty texts, and a group message without a guild is refused last.
  const struct {
    int vip, level;
    std::string text;
    GotyeChatTargetType type;
    std::string toast;  // empty: sent
  } cases[] = {
      {0, 9, "hi", GotyeChatTargetType::Room, "VIP1及以上或者英雄等级达到10才能说话!"},
      {0, 9, "", GotyeChatTargetType::Room, "VIP1及以上或者英雄等级达到10才能说话!"},
      {0, 10, "", GotyeChatTargetType::Room, "消息不能为空!"},
      {1, 1, "", GotyeChatTargetType::Room, "消息不能为空!"},
      {0, 10, "hi", GotyeChatTargetType::Group, "请先加入一个军团!"},
      {1, 1, "hi", GotyeChatTargetType::Room, ""},
      {0, 10, "hi", GotyeChatTargetType::Room, ""},
  };
  for (const auto& c : cases) {
    role().setMyVipLevel(c.vip);
    role().setMyHeroLevel(c.level);
    const std::size_t before = chatKit_->sent().size();
    send(c.text, c.type);
    driver_.step();
    EXPECT_EQ(chatKit_->sent().size(), before + (c.toast.empty() ? 1 : 0)) << c.toast;
    EXPECT_EQ(toastText(), c.toast);
    // Without this a toast of one case would be read as the result of the next, and the cases that
    // expect none would fail.
    scene()->removeChildByTag(TAG_TOAST);
    coolDown();
  }
}

TEST_F(ChatMgrTest, ASecondMessageGoesOutTwoSecondsAfterTheFirst) {
  logIn();
  enterRoom();
  send("one", GotyeChatTargetType::Room);
  // The full interval is set within the send itself, before the kit has answered.
  EXPECT_EQ(chat().getSendCoolDown(), KvChatMgr::kSendInterval);
  driver_.step(60);  // one second
  send("two", GotyeChatTargetType::Room);
  driver_.step();
  EXPECT_EQ(toastText(), "发言不能太频繁!");
  ASSERT_EQ(chatKit_->sent().size(), 1U);
  // 60 + 1 + 60 = 121 frames have now passed since the first send, just over two seconds. The
  // refused second message did not start the interval again, or about half of it would still be
  // left.
  driver_.step(60);
  EXPECT_EQ(chat().getSendCoolDown(), 0);
  send("three", GotyeChatTargetType::Room);
  ASSERT_EQ(chatKit_->sent().size(), 2U);
  EXPECT_EQ(parsed(chatKit_->sent().back().text)[KvChatMgr::KEY_MESSAGE_JSONKEY_CONTENT].asString(), "three");
}

TEST_F(ChatMgrTest, AFailedSendIsToldAsARetryAndASentOneIsNot) {
  logIn();
  enterRoom();
  // Holds for one send: the kit takes the message and reports the failure through the callback,
  // and the next message goes out normally.
  chatKit_->setNextSendCode(GotyeStatus::Muted);
  send("hi", GotyeChatTargetType::Room);
  EXPECT_TRUE(driver_.stepUntil([this] { return toastText() == "请重试!"; }));
  scene()->removeChildByTag(TAG_TOAST);
  coolDown();
  send("hi", GotyeChatTargetType::Room);
  // Gives the kit's answer time to arrive, so that the missing toast means success and not that it
  // is still to come.
  driver_.step(3);
  EXPECT_EQ(toastText(), "");
  // A room the role is not in: the kit's own refusal.
  chat().loginOut();
  send("hi", GotyeChatTargetType::Room);
  // No frame has run since the send, so the refusal came back from the call itself. The toast asks
  // for a retry rather than complaining of the pace, although the last message went out three
  // frames earlier.
  EXPECT_EQ(toastText(), "请重试!");
}

TEST_F(ChatMgrTest, TheWindowShowsTheOwnMessageOnlyWhenItWentOut) {
  const engine::Ref<KvLayerChatRoom> window = KvLayerChatRoom::create();
  ASSERT_NE(window, nullptr);
  scene()->addChild(window);
  EXPECT_EQ(chat().getWindow(), window.get());
  engine::ListView* world = window->getList(KvLayerChatRoom::LIST_WORLD);
  // The world tab opens on the login, and a scripted player greets the room.
  ASSERT_TRUE(driver_.stepUntil([&] { return world->getItemCount() == 2; }));

  chatKit_->setNextSendCode(GotyeStatus::Muted);
  send("hi", GotyeChatTargetType::Room);
  ASSERT_TRUE(driver_.stepUntil([this] { return toastText() == "请重试!"; }));
  // The failed message was answered before this check, so the window has had its chance to add it
  // and did not.
  EXPECT_EQ(world->getItemCount(), 2);
  coolDown();
  send("hi", GotyeChatTargetType::Room);
  // The two earlier entries, the own message and a scripted player's answer make four.
  EXPECT_TRUE(driver_.stepUntil([&] { return world->getItemCount() == 4; }, 30));

  // Takes the window off the scene while the manager and the kit are still running.
  window->removeFromParent();
  driver_.step();
}

TEST_F(ChatMgrTest, OnlyABodyOfTheGamesShapeFillsTheBundle) {
  // The last argument is the receiver's nick; null leaves that key out, which suits a room or
  // group message but not a private one.
  const std::string good = StandInChatKit::bodyOf(kChatPeers[1], "你好 %s %n", nullptr);
  GotyeMessage room = GotyeMessage::createTextMessage(GotyeRoom{1, "server7"}, good);
  room.sender.name = "4300000002N2";
  room.date = 1'800'000'123;
  const engine::Ref<ValueBundle> bundle = KvChatMgr::parserReceiveMsg(room);
  EXPECT_EQ(bundle->getString(KvChatMgr::KEY_MSG_CONTENT), std::string("你好 %s %n"));
  // The receiver type tells the channels apart: 0 is a private message, 1 the room and 2 the
  // guild.
  EXPECT_EQ(bundle->getInt(KvChatMgr::KEY_MSG_RECEIVER_TYPE), 1);
  EXPECT_EQ(bundle->getString(KvChatMgr::KEY_SENDER_NAME), std::string("月影"));
  EXPECT_EQ(bundle->getInt(KvChatMgr::KEY_SENDER_COLOR), 4);
  EXPECT_EQ(bundle->getInt(KvChatMgr::KEY_SENDER_LEVEL), 32);
  EXPECT_EQ(bundle->getUInt(KvChatMgr::KEY_MSG_RECEIVE_TIME), 1'800'000'123U);
  // Job and player id are not part of the body. They are cut from the sender's account,
  // "4300000002N2", just as the time comes from the message's date.
  EXPECT_EQ(bundle->getInt(KvChatMgr::KEY_SENDER_JOB), 2);
  EXPECT_EQ(bundle->getInt64(KvChatMgr::KEY_SENDER_GAME_SERVERID), 4300000002);
  EXPECT_EQ(bundle->getString(KvChatMgr::KEY_SENDER_CHAT_SERVERID), std::string("4300000002N2"));
  EXPECT_FALSE(bundle->hasKey(KvChatMgr::KEY_RECEIVER_NAME));

  const std::string nick = "小明";
  GotyeMessage mine =
      GotyeMessage::createTextMessage(GotyeUser{"1234N2"}, StandInChatKit::bodyOf(kChatPeers[0], "hi", &nick));
  EXPECT_EQ(KvChatMgr::parserReceiveMsg(mine)->getString(KvChatMgr::KEY_RECEIVER_NAME), nick);

  // The first four are no JSON object at all. The others spoil one key each: a number as nick, a
  // string as colour, an array as level, an object as content, and finally no content.
  const std::string bad[] = {
      "not json",
      "[1, 2]",
      "\"text\"",
      "",
      R"({"KEY_MESSAGE_JSONKEY_SENDERNICK":7,"KEY_MESSAGE_JSONKEY_SENDERCOLOR":1,"KEY_MESSAGE_JSONKEY_SENDERLEVEL":1,"KEY_MESSAGE_JSONKEY_CONTENT":"x"})",
      R"({"KEY_MESSAGE_JSONKEY_SENDERNICK":"a","KEY_MESSAGE_JSONKEY_SENDERCOLOR":"1","KEY_MESSAGE_JSONKEY_SENDERLEVEL":1,"KEY_MESSAGE_JSONKEY_CONTENT":"x"})",
      R"({"KEY_MESSAGE_JSONKEY_SENDERNICK":"a","KEY_MESSAGE_JSONKEY_SENDERCOLOR":1,"KEY_MESSAGE_JSONKEY_SENDERLEVEL":[],"KEY_MESSAGE_JSONKEY_CONTENT":"x"})",
      R"({"KEY_MESSAGE_JSONKEY_SENDERNICK":"a","KEY_MESSAGE_JSONKEY_SENDERCOLOR":1,"KEY_MESSAGE_JSONKEY_SENDERLEVEL":1,"KEY_MESSAGE_JSONKEY_CONTENT":{}})",
      R"({"KEY_MESSAGE_JSONKEY_SENDERNICK":"a","KEY_MESSAGE_JSONKEY_SENDERCOLOR":1,"KEY_MESSAGE_JSONKEY_SENDERLEVEL":1})",
  };
  for (const std::string& text : bad) {
    // Only the text changes, so sender, date and room stay good and the body alone is to blame for
    // the empty bundle.
    room.text = text;
    EXPECT_TRUE(isEmpty(*KvChatMgr::parserReceiveMsg(room))) << text;
  }
  // A private body without the receiver's nick is not the game's either.
  mine.text = good;
  EXPECT_TRUE(isEmpty(*KvChatMgr::parserReceiveMsg(mine)));
}

TEST_F(ChatMgrTest, AGuildMessageWhileInNoGuildIsMarkedForNoTab) {
  // The body is a good one in both halves of this test; the role's guild id alone decides the
  // outcome.
  GotyeMessage message = GotyeMessage::createTextMessage(GotyeGroup{9, "army55", "1N1"},
                                                         StandInChatKit::bodyOf(kChatPeers[2], "hi", nullptr));
  role().setArmyID(0);
  const engine::Ref<ValueBundle> none = KvChatMgr::parserReceiveMsg(message);
  // Such a message is not treated as unusable: the bundle carries the special type and nothing
  // else, so the content cannot end up in a tab.
  EXPECT_EQ(none->getInt(KvChatMgr::KEY_MSG_RECEIVER_TYPE), KvChatMgr::kNoGuildReceiverType);
  EXPECT_FALSE(none->hasKey(KvChatMgr::KEY_MSG_CONTENT));
  role().setArmyID(55);
  EXPECT_EQ(KvChatMgr::parserReceiveMsg(message)->getInt(KvChatMgr::KEY_MSG_RECEIVER_TYPE), 2);
}

// Whether the kit takes a login and how the login ends are two answers. All four codes come after
// an accepted request and end the wait, but 400 and 700 alone raise a toast.
TEST_F(ChatMgrTest, ALoginAnsweredWithARefusalIsToldAndAnyOtherCodeIsNot) {
  for (const int code : {400, 700, 0, 5}) {
    chatKit_->setNextLoginCode(code);
    ASSERT_TRUE(chat().login(nullptr));
    EXPECT_TRUE(chat().isLoginPending());
    ASSERT_TRUE(driver_.stepUntil([] { return !chat().isLoginPending(); }));
    EXPECT_EQ(toastText(), code == 400 || code == 700 ? "聊天室登录失败,请重试!" : "") << code;
    scene()->removeChildByTag(TAG_TOAST);
    // Resets the manager so that the next code meets a fresh login.
    chat().loginOut();
  }
  // Refused at once: no kit that has not started takes a login.
  chatKit_->exit();
  EXPECT_FALSE(chat().login(nullptr));
  EXPECT_EQ(toastText(), "聊天室登录失败,请重试!");
}

TEST_F(ChatMgrTest, LoggingOutForgetsRoomGroupFriendsAndDetails) {
  logIn();
  enterRoom();
  ownGuild(55);
  chat().enterGroup();
  ASSERT_TRUE(driver_.stepUntil([] { return !chat().getGroup().name.empty(); }));
  chat().getFriendList();
  // The friend list is null until it has been loaded, which differs from a loaded list without
  // friends.
  ASSERT_TRUE(driver_.stepUntil([] { return chat().getFriends() != nullptr; }));

  chat().loginOut();
  EXPECT_EQ(chat().getWindow(), nullptr);
  EXPECT_EQ(chat().getRoom(), GotyeRoom{});
  EXPECT_EQ(chat().getGroup(), GotyeGroup{});
  // Back to null rather than empty: a stale or empty list would be taken as loaded, and adding a
  // friend would be checked against it.
  EXPECT_EQ(chat().getFriends(), nullptr);
  EXPECT_TRUE(chat().getFriendDetails().empty());
  EXPECT_TRUE(chat().getPendingDetails().empty());
  // The manager has also taken itself off the kit's listeners, so late answers cannot fill the
  // cleared state again.
  EXPECT_EQ(chatKit_->listenerCount(), 0U);
  EXPECT_FALSE(chatKit_->loggedIn());
}

TEST_F(ChatMgrTest, LeavingTheGuildEmptiesTheGroupSoThatTheNextOneIsSearchedAgain) {
  logIn();
  // A guild of someone else: the role joins its group.
  role().setArmyID(55);
  role().setArmyOwnerID(4300000001);
  role().setArmyOwnerJob(1);
  const GotyeGroup guild = chatKit_->addGroup("army55", "4300000001N1");
  chat().enterGroup();
  // The group's owner counts as a member, so the role is the second one.
  ASSERT_TRUE(driver_.stepUntil([&] { return chatKit_->membersOf(guild.id).size() == 2; }));
  EXPECT_EQ(chat().getGroup(), guild);

  chat().leaveGroup();
  // The manager's own state is cleared within the call, while the kit needs some frames to drop
  // the member.
  EXPECT_EQ(role().getArmyID(), 0U);
  EXPECT_EQ(chat().getGroup(), GotyeGroup{});
  ASSERT_TRUE(driver_.stepUntil([&] { return chatKit_->membersOf(guild.id).size() == 1; }));

  // Back in the same guild: searched and joined again.
  role().setArmyID(55);
  chat().enterGroup();
  EXPECT_TRUE(driver_.stepUntil([&] { return chatKit_->membersOf(guild.id).size() == 2; }));
  EXPECT_EQ(chat().getGroup(), guild);
}

TEST_F(ChatMgrTest, AnOwnerWhoseGroupIsMissingCreatesIt) {
  logIn();
  // No group is added to the kit here. The search finds nothing, and as owner 1234 with job 2 is
  // the role's own account, the manager creates "army56".
  role().setArmyID(56);
  role().setArmyOwnerID(1234);
  role().setArmyOwnerJob(2);
  chat().enterGroup();
  ASSERT_TRUE(driver_.stepUntil([this] { return chatKit_->groups().size() == 1; }));
  EXPECT_EQ(chatKit_->groups()[0].name, "army56");
  EXPECT_EQ(chatKit_->groups()[0].owner, "1234N2");
  EXPECT_TRUE(driver_.stepUntil([this] { return toastText() == "军团聊天频道创建成功"; }));
}

TEST_F(ChatMgrTest, TheStandInKitAnswersLaterAndAsTheGameExpects) {
  Recorder recorder;
  recorder.kit = chatKit_.get();
  StandInChatKit& kit = *chatKit_;
  kit.addListener(recorder);
  EXPECT_EQ(kit.init("", ""), 0);
  EXPECT_EQ(kit.login("1234N2", nullptr), GotyeStatus::Accepted);
  EXPECT_TRUE(recorder.calls.empty());  // never within the request
  driver_.step();
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"login"});
  EXPECT_EQ(recorder.codes.back(), GotyeStatus::Ok);

  // Two requests in one frame: the size kept is the one seen by the last callback, so it has to be
  // 2.
  EXPECT_EQ(kit.reqAddFriend(GotyeUser{"4300000001N1"}), GotyeStatus::Accepted);
  EXPECT_EQ(kit.reqAddFriend(GotyeUser{"4300000002N2"}), GotyeStatus::Accepted);
  driver_.step();
  EXPECT_EQ(recorder.friendsAtAdd, 2U);
  EXPECT_EQ(kit.reqRemoveFriend(GotyeUser{"4300000002N2"}), GotyeStatus::Accepted);
  driver_.step();
  // Already down to one inside the callback, so a listener may redraw from the list straight away.
  EXPECT_EQ(recorder.friendsAtRemove, 1U);
  EXPECT_EQ(recorder.codes.back(), GotyeStatus::Ok);
  // Removing someone who is no longer a friend is still answered, with a code other than Ok.
  kit.reqRemoveFriend(GotyeUser{"4300000002N2"});
  driver_.step();
  EXPECT_NE(recorder.codes.back(), GotyeStatus::Ok);

  kit.reqSearchGroup("army404", 0);
  driver_.step();
  EXPECT_EQ(recorder.calls.back(), "search");
  EXPECT_NE(recorder.codes.back(), GotyeStatus::Ok);

  // The sender hears its send and, later, a scripted player's answer; never its own message again.
  kit.enterRoom(GotyeRoom{7, "server7"});
  driver_.step();
  // Drops what was recorded so far, so that the next check sees the send by itself.
  recorder.calls.clear();
  kit.sendMessage(
      GotyeMessage::createTextMessage(GotyeRoom{7, "server7"}, StandInChatKit::bodyOf(kChatPeers[0], "hi", nullptr)));
  driver_.step();
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"send"});
  ASSERT_EQ(kit.sent().size(), 1U);
  EXPECT_EQ(kit.sent()[0].sender.name, "1234N2");
  // 240 frames are four seconds, enough for the scripted players to speak.
  driver_.step(240);
  EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "receive"), 2);  // the greeting and the answer
  // The kit holds on to listeners, and this one lives on the stack, so it must be taken out before
  // the test returns.
  kit.removeListener(recorder);
}

TEST_F(ChatMgrTest, AScriptedPlayerAnswersAPrivateMessage) {
  logIn();
  GotyeMessage answer;
  // Keeps the last received message, copied into a variable of the test that can be read after the
  // callback is over.
  struct Catcher : GotyeDelegate {
    GotyeMessage* out;
    explicit Catcher(GotyeMessage* to) : out(to) {}
    void onReceiveMessage(const GotyeMessage& message) override { *out = message; }
  } catcher(&answer);
  chatKit_->addListener(catcher);
  send("在吗?", GotyeChatTargetType::User, "4300000001N1");
  ASSERT_TRUE(driver_.stepUntil([&] { return !answer.text.empty(); }));
  const engine::Ref<ValueBundle> bundle = KvChatMgr::parserReceiveMsg(answer);
  // A private message carries both names: the scripted player as sender and the role's hero name
  // as receiver.
  EXPECT_EQ(bundle->getInt(KvChatMgr::KEY_MSG_RECEIVER_TYPE), 0);
  EXPECT_EQ(bundle->getString(KvChatMgr::KEY_SENDER_NAME), std::string("风行者"));
  EXPECT_EQ(bundle->getString(KvChatMgr::KEY_RECEIVER_NAME), std::string("小明"));
  EXPECT_EQ(bundle->getInt64(KvChatMgr::KEY_SENDER_GAME_SERVERID), 4300000001);
  // Both the catcher and the message it writes to end with this test.
  chatKit_->removeListener(catcher);
}

/// The veteran in the hub against the sandbox, with the chat logged in.
class ChatServerTest : public VeteranJourney {
 protected:
  void SetUp() override {
    VeteranJourney::SetUp();
    ASSERT_NE(enterHub([](sandbox::Role&) {}), nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
    // There is no initGotye() here: entering the hub must have started the kit by itself.
    ASSERT_TRUE(chatKit_->started());
    ASSERT_TRUE(chat().login(nullptr));
    ASSERT_TRUE(driver_.stepUntil([] { return !chat().isLoginPending(); }));
  }
  void TearDown() override {
    // Logs out first, so the manager holds no friends or group when the next journey begins.
    chat().loginOut();
    VeteranJourney::TearDown();
  }
  /// A friend's record as the friend list makes it.
  static engine::Ref<KvServerBaseItemInfo> friendRecord(const sandbox::ChatPeer& peer) {
    engine::Ref<KvServerBaseItemInfo> record = KvServerBaseItemInfo::create();
    record->setChatServerName(StandInChatKit::accountOf(peer));
    record->setItemServerID(peer.chrId);
    record->setItemServerJob(peer.job);
    record->setItemServerColor(peer.color);
    // The peer's level is stored in the record's rank field; the 1039 reply fills the same field
    // from its second value.
    record->setItemServerRank(peer.level);
    record->setItemServerNickName(peer.nickname);
    record->setItemServerType(ItemType::HiredHero);
    return record;
  }
};

TEST_F(ChatServerTest, FriendsDetailsComeFrom1039InTheFriendListsOrder) {
  chatKit_->reqAddFriend(GotyeUser{StandInChatKit::accountOf(kChatPeers[1])});
  chatKit_->reqAddFriend(GotyeUser{StandInChatKit::accountOf(kChatPeers[0])});
  chatKit_->reqAddFriend(GotyeUser{"77N3"});
  // The adds are answered in a later frame, and the friend list asked for next has to hold all
  // three.
  driver_.step(2);
  // The server knows only the first two; a short reply leaves the third at colour 1, rank 1 and no nick.
  sandbox_.reply(msg::ChatPlayers, R"({"code":200,"data":[[4,32,"月影"],[0,1,"风行者"]]})");
  chat().getFriendList();
  ASSERT_TRUE(driver_.stepUntil([] { return chat().getFriendDetails().size() == 3; }));
  // The ids go out in the order in which the friends were added. The reply has no ids of its own,
  // so a row belongs to the friend at the same position.
  EXPECT_EQ(lastBody(msg::ChatPlayers), R"({"chrIdLst":[4300000002,4300000001,77]})");
  const KvChatMgr::FriendDetails& details = chat().getFriendDetails();
  const KvServerBaseItemInfo& second = *details.at(4300000001);
  // The row says colour 0, and the record holds 1: the colour is raised to the lowest level.
  EXPECT_EQ(second.getItemServerColor(), 1);
  EXPECT_EQ(second.getItemServerRank(), 1);
  EXPECT_EQ(second.getItemServerNickName(), "风行者");
  // The job is not in the reply either; it comes from the account, "4300000001N1".
  EXPECT_EQ(second.getItemServerJob(), 1);
  EXPECT_EQ(second.getChatServerName(), "4300000001N1");
  const KvServerBaseItemInfo& third = *details.at(77);
  EXPECT_EQ(third.getItemServerColor(), 1);
  EXPECT_EQ(third.getItemServerJob(), 3);
  EXPECT_EQ(third.getItemServerNickName(), "");
  EXPECT_EQ(details.at(4300000002)->getItemServerColor(), 4);

  // Known friends are not asked again; a removed one leaves the details.
  chat().getFriendList();
  // Leaves time for a second request to go out, so the count of one proves that none was made.
  driver_.step(3);
  EXPECT_EQ(count(msg::ChatPlayers), 1);
  chat().deleteFriend("77N3");
  EXPECT_TRUE(driver_.stepUntil([] { return chat().getFriendDetails().size() == 2; }));
  EXPECT_EQ(toastText(), "删除好友成功");
}

TEST_F(ChatServerTest, FriendsAreAddedOnlyBelowTheLimitAndOnce) {
  // Before the list was loaded, nothing is checked.
  chat().addFriend("4300000001N1");
  ASSERT_TRUE(driver_.stepUntil([this] { return toastText() == "添加好友成功"; }));
  chat().getFriendList();
  ASSERT_TRUE(driver_.stepUntil([] { return chat().getFriendDetails().size() == 1; }));
  chat().addFriend("4300000001N1");
  EXPECT_EQ(toastText(), "已经是好友");
  const int limit = KvDataMgr::getInstance()->getVipInfo(role().getMyVipLevel())->getVipFriendGet();
  ASSERT_GT(limit, 1);
  // Fills the list one by one, waiting for each friend to arrive because the limit is checked
  // against the loaded list. With a limit of 5 and one friend present, i runs from 1 to 4 and adds
  // 5001N1 to 5004N1.
  for (int i = static_cast<int>(chat().getFriends()->size()); i < limit; ++i) {
    chat().addFriend(fmt::format("{}N1", 5000 + i));
    ASSERT_TRUE(driver_.stepUntil([&] { return static_cast<int>(chat().getFriends()->size()) == i + 1; }));
  }
  // Clears the toast of the last successful add, so the next one read belongs to the refusal.
  scene()->removeChildByTag(TAG_TOAST);
  chat().addFriend("9999N1");
  EXPECT_EQ(toastText(), "已经达到添加好友的上限,可以提升VIP等级来增加好友上限!");
  driver_.step(3);
  // The refusal is made before the kit is asked: some frames later the list is still at the limit.
  EXPECT_EQ(static_cast<int>(chat().getFriends()->size()), limit);
}

TEST_F(ChatServerTest, TheSandboxAnswersDetailsOfItsScriptedPlayers) {
  chatKit_->reqAddFriend(GotyeUser{StandInChatKit::accountOf(kChatPeers[2])});
  driver_.step(2);
  chat().getFriendList();
  ASSERT_TRUE(driver_.stepUntil([] { return chat().getFriendDetails().size() == 1; }));
  // No reply is scripted in this case, so the values come from the sandbox's own handling of the
  // request.
  const KvServerBaseItemInfo& peer = *chat().getFriendDetails().begin()->second;
  EXPECT_EQ(peer.getItemServerNickName(), kChatPeers[2].nickname);
  EXPECT_EQ(peer.getItemServerColor(), kChatPeers[2].color);
  EXPECT_EQ(peer.getItemServerRank(), kChatPeers[2].level);
}

TEST_F(ChatServerTest, HiringAFriendSendsItsWhole64BitIdAndAddsTheHero) {
  KvDailyResetInfo& daily = *KvDataMgr::getInstance()->getMyDailyResetInfo();
  // Today's free hires are not known after the sign-in: 160 brings them, and the hire goes on.
  ASSERT_EQ(daily.getMyEmployFreeTimes(), KvChatMgr::kFreeHiresUnknown);
  const engine::Ref<KvServerBaseItemInfo> peer = friendRecord(kChatPeers[0]);
  // The first call has no number of free hires to offer, so it asks the server and shows the
  // question once the answer is in.
  chat().hireFriend(peer);
  ASSERT_TRUE(driver_.stepUntil([this] { return confirmation() != nullptr; }));
  EXPECT_EQ(lastBody(msg::HireOffers), R"({"pay":0})");
  const int freeHires = daily.getMyEmployFreeTimes();
  ASSERT_GT(freeHires, 0);
  const std::size_t hired = KvDataMgr::getInstance()->getTotalEmployers().size();
  const std::uint64_t coins = role().getMyMoney();
  // Copied before answering, because the question is compared with the outcome after its window
  // has been dealt with.
  const std::string question = confirmation()->getMessage();
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(sandbox_.waitFor(msg::Hire));
  // The id needs more than 32 bits and must reach the server as a whole number.
  EXPECT_EQ(lastBody(msg::Hire), R"({"hireId":4300000001})");
  ASSERT_TRUE(driver_.stepUntil([this] { return toastText() == "雇佣成功!"; }));
  EXPECT_EQ(daily.getMyEmployFreeTimes(), freeHires - 1);
  ASSERT_EQ(KvDataMgr::getInstance()->getTotalEmployers().size(), hired + 1);
  // The price is taken from the coins that are really gone and then looked for in the question, so
  // the test holds whatever the hire costs.
  const std::uint64_t price = coins - role().getMyMoney();
  EXPECT_GT(price, 0U);
  EXPECT_NE(question.find(std::to_string(freeHires)), std::string::npos) << question;
  EXPECT_NE(question.find(std::to_string(price)), std::string::npos) << question;
  std::uint64_t serverCoins = 0;
  {
    // The sandbox's world is guarded by a mutex; the inner block releases it before the
    // comparison.
    const std::lock_guard lock(sandbox_.world().mutex());
    serverCoins = sandbox_.world().role("demo01", 7)->coin;
  }
  // Client and server each reckon the price for themselves, and the two balances must agree
  // afterwards.
  EXPECT_EQ(serverCoins, role().getMyMoney());
}

TEST_F(ChatServerTest, AFriendWithoutATableRowIsNeverOffered) {
  engine::Ref<KvServerBaseItemInfo> stranger = friendRecord(kChatPeers[0]);
  // No table row fits job 9 with colour 99, so there is no hero to name or price.
  stranger->setItemServerJob(9);
  stranger->setItemServerColor(99);
  // A known number of free hires rules out the other two reasons for having no question: waiting
  // for the server and having none left.
  KvDataMgr::getInstance()->getMyDailyResetInfo()->setMyEmployFreeTimes(3);
  chat().hireFriend(stranger);
  driver_.step(2);
  EXPECT_EQ(confirmation(), nullptr);
  EXPECT_EQ(count(msg::Hire), 0);
}

TEST_F(ChatServerTest, UnknownFreeHiresAreFetchedFirstAndNoneLeftIsToldSo) {
  KvDailyResetInfo& daily = *KvDataMgr::getInstance()->getMyDailyResetInfo();
  daily.setMyEmployFreeTimes(KvChatMgr::kFreeHiresUnknown);
  // Scripted before the hire, so the request for the free hires gets this answer instead of the
  // sandbox's own.
  sandbox_.reply(msg::HireOffers, R"({"code":200,"data":{"times":0}})");
  chat().hireFriend(friendRecord(kChatPeers[1]));
  const std::string noneLeft = text("str_hint_employ_notimes", "buy vip level");
  ASSERT_TRUE(driver_.stepUntil([this, &noneLeft] { return toastText() == noneLeft; }));
  EXPECT_EQ(lastBody(msg::HireOffers), R"({"pay":0})");
  // Zero is a known number and is stored as such; it ends in the hint, where the unknown value
  // ends in a request.
  EXPECT_EQ(daily.getMyEmployFreeTimes(), 0);
  EXPECT_EQ(confirmation(), nullptr);
}

TEST_F(ChatServerTest, TheGuildChannelAsksTheServerWhenTheRoleHasNoGuild) {
  role().setArmyID(0);
  chat().enterGroup();
  ASSERT_TRUE(driver_.stepUntil([this] { return toastText() == "请先加入军团"; }));
  // The request needs no argument: the body is empty, and the answer is about the role that asks.
  EXPECT_EQ(lastBody(msg::ChatPlayerInfo), "{}");

  // In a guild: the facts are stored and its group is searched (none yet: the owner is someone else).
  sandbox_.reply(
      msg::ChatPlayerInfo,
      R"({"code":200,"data":{"armyId":8589934593,"armyOwnerChrId":4300000002,"armyOwnerJob":2,"armyOwnerNick":"月影"}})");
  // Name and owner have to match the scripted facts: army id 8589934593 gives the name, owner
  // 4300000002 with job 2 the account.
  const GotyeGroup guild = chatKit_->addGroup("army8589934593", "4300000002N2");
  chat().enterGroup();
  ASSERT_TRUE(driver_.stepUntil([] { return chat().getGroup().id != 0; }));
  // The id is 2 to the power of 33 plus 1; kept in 32 bits it would have become 1.
  EXPECT_EQ(role().getArmyID(), 8589934593U);
  EXPECT_EQ(role().getArmyOwnerName(), "月影");
  EXPECT_EQ(chat().getGroup(), guild);
}

TEST_F(ChatServerTest, TheSandboxNamesTheRolesGuildAndItsLeader) {
  sandbox::GuildMember leader;
  std::uint64_t guildId = 0;
  {
    sandbox::World& world = sandbox_.world();
    const std::lock_guard lock(world.mutex());
    sandbox::Guild& guild = world.guilds().front();
    sandbox::GuildMember me;
    me.chrId = world.role("demo01", 7)->chrId;
    // Makes the role a member on the server alone; the client still believes that it has no guild
    // and has to ask.
    guild.members.push_back(me);
    guildId = guild.id;
    // Read after the insertion, which may move the members, and copied, so it stays usable once
    // the lock is gone. The first member is taken to be the leader.
    leader = guild.members.front();
  }
  role().setArmyID(0);
  chat().enterGroup();
  // The stored guild id marks the arrival of the answer; the leader's facts come with it and are
  // compared next.
  ASSERT_TRUE(driver_.stepUntil([&] { return role().getArmyID() == guildId; }));
  EXPECT_EQ(role().getArmyOwnerID(), leader.chrId);
  EXPECT_EQ(role().getArmyOwnerJob(), leader.job);
  EXPECT_EQ(role().getArmyOwnerName(), leader.nickname);
  // Its leader has never made the guild's group, and only a leader may.
  EXPECT_TRUE(driver_.stepUntil([this] { return toastText() == "进入军团失败请登录军团后重试!"; }));
  EXPECT_TRUE(chatKit_->groups().empty());
}

}  // namespace
}  // namespace korve::test
