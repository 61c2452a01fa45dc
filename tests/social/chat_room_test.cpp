#include "social/chat/chat_room.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "data/records/role_info.h"
#include "platform/chat/gotye_api.h"
#include "platform/engine/widgets/text.h"
#include "social/chat/chat_friend_pop.h"
#include "social/chat/chat_mgr.h"
#include "ui/colors.h"

namespace korve::test {
namespace {

// The time zone is process-wide, so the test changes it and puts it back at the end. The checks
// are EXPECT rather than ASSERT, which lets a mismatch still reach the restoring code instead of
// leaking UTC or Shanghai time into later tests.
TEST(ChatTime, AMomentShowsAsTheLocalTimeOfDay) {
  const char* zone = getenv("TZ");
  // Copied into a string because the pointer from getenv() may stop being valid once setenv()
  // changes the same variable. The pointer itself is used later just for its null check.
  const std::string saved = zone != nullptr ? zone : "";
  setenv("TZ", "UTC", 1);
  tzset();
  const struct {
    std::uint32_t seconds;
    const char* shown;
  } cases[] = {
      {0, "00:00:00"},           {3661, "01:01:01"}, {86399, "23:59:59"}, {86400 + 9 * 3600 + 5 * 60 + 7, "09:05:07"},
      {4294967295U, "06:28:15"},
  };
  // Whole days drop out: 86400 + 32707 seconds shows as 09:05:07. The largest 32-bit value is
  // 49710 days plus 23295 seconds, hence 06:28:15; read as a signed -1 it would give 23:59:59
  // instead.
  for (const auto& [seconds, shown] : cases) EXPECT_EQ(formatTime01(seconds), shown) << seconds;
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
  EXPECT_EQ(formatTime01(0), "08:00:00");
  // An unset TZ and an empty one are different settings, so a variable that was absent is removed
  // again rather than set to an empty string.
  if (zone != nullptr) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

/// A popup on an empty scene, with a record and a log of the callables that ran.
class ChatFriendPopTest : public AppTest {
 protected:
  // Opens a popup for a level 12 player at (100, 300) and steps once. The nick contains printf
  // conversions, so using it as a format string would alter the shown text. The callables capture
  // the fixture and write to its log; callers keep the returned pointer in a Ref.
  KvChatFriendPop* open(KvChatFriendPop::ChatPopUIType style) {
    KvServerBaseItemInfo* player = KvServerBaseItemInfo::create();
    player->setItemServerNickName("阿飞%s%n");
    player->setItemServerRank(12);
    KvChatFriendPop* popup = KvChatFriendPop::create();
    popup->setItemServerInfo(player)->setUIStyle(style);
    // Logs the nick as well, which proves that the popup hands its own record to the callable. The
    // other three log just a fixed word.
    popup->setTalkCB([this](KvServerBaseItemInfo* p) { ran_.push_back("talk:" + p->getItemServerNickName()); });
    popup->setAddCB([this](KvServerBaseItemInfo*) { ran_.emplace_back("add"); });
    popup->setDeleteCB([this](KvServerBaseItemInfo*) { ran_.emplace_back("delete"); });
    popup->setEmployCB([this](KvServerBaseItemInfo*) { ran_.emplace_back("employ"); });
    popup->show({100, 300});
    driver_.step();
    return popup;
  }
  std::vector<std::string> ran_;
};

TEST_F(ChatFriendPopTest, ShowsTheNickAsWrittenAndTheLevel) {
  const engine::Ref<KvChatFriendPop> popup = open(KvChatFriendPop::TYPE_STRANGER);
  EXPECT_EQ(popup->getNameText()->getString(), "阿飞%s%n");
  EXPECT_EQ(popup->getLevelText()->getString(), "(Lv.12)");
  // A null record leaves the texts of the previous one standing instead of clearing them.
  popup->setItemServerInfo(nullptr);
  EXPECT_EQ(popup->getNameText()->getString(), "阿飞%s%n");
  EXPECT_EQ(popup->getPosition(), (engine::Vec2{100, 300}));
}

// Covers the talk and add-or-delete buttons in both styles, where the second runs "add" for a
// stranger and "delete" for a friend. Hiring appears for the friend style alone, since the
// stranger's button is disabled.
TEST_F(ChatFriendPopTest, EachButtonRunsItsCallableWithTheRecordAndCloses) {
  const struct {
    KvChatFriendPop::ChatPopUIType style;
    int button;
    const char* ran;
  } cases[] = {
      {KvChatFriendPop::TYPE_STRANGER, KvChatFriendPop::TAG_TALK, "talk:阿飞%s%n"},
      {KvChatFriendPop::TYPE_STRANGER, KvChatFriendPop::TAG_ADD_OR_DELETE, "add"},
      {KvChatFriendPop::TYPE_FRIEND, KvChatFriendPop::TAG_TALK, "talk:阿飞%s%n"},
      {KvChatFriendPop::TYPE_FRIEND, KvChatFriendPop::TAG_ADD_OR_DELETE, "delete"},
      {KvChatFriendPop::TYPE_FRIEND, KvChatFriendPop::TAG_EMPLOY, "employ"},
  };
  for (const auto& c : cases) {
    ran_.clear();
    // The Ref keeps the popup alive after the tap has taken it off the scene, so its parent can
    // still be read below.
    const engine::Ref<KvChatFriendPop> popup = open(c.style);
    engine::Button* button = c.button == KvChatFriendPop::TAG_TALK            ? popup->getTalkButton()
                             : c.button == KvChatFriendPop::TAG_ADD_OR_DELETE ? popup->getAddOrDeleteButton()
                                                                              : popup->getEmployButton();
    driver_.tap(Driver::centreOf(*button));
    driver_.step();
    // Comparing the whole log, emptied at the start of the round, shows that one callable ran,
    // that it ran once, and that no other ran with it.
    EXPECT_EQ(ran_, std::vector<std::string>{c.ran}) << c.style << "/" << c.button;
    EXPECT_EQ(popup->getParent(), nullptr);
  }
}

TEST_F(ChatFriendPopTest, AStrangerCannotBeHiredAndTouchesBesideTheButtonsRunNothing) {
  const engine::Ref<KvChatFriendPop> popup = open(KvChatFriendPop::TYPE_STRANGER);
  EXPECT_FALSE(popup->getEmployButton()->isEnabled());
  driver_.tap(Driver::centreOf(*popup->getEmployButton()));
  driver_.step();
  // Inside the popup on its name: it stays.
  driver_.tap(Driver::centreOf(*popup->getNameText()));
  driver_.step();
  // Checked after both taps, so it covers the disabled hire button as well as the name: neither
  // runs a callable nor closes the popup.
  EXPECT_TRUE(ran_.empty());
  EXPECT_NE(popup->getParent(), nullptr);
  // Outside: it closes, running nothing.
  driver_.tap({600, 900});
  driver_.step();
  EXPECT_TRUE(ran_.empty());
  EXPECT_EQ(popup->getParent(), nullptr);
}

// Tapping delete with no callable set must still close the popup. The record is also left at its
// defaults here, unlike the one made by open().
TEST_F(ChatFriendPopTest, AnUnsetCallableIsSkippedAndTheFriendStyleSwapsTheButton) {
  const engine::Ref<KvChatFriendPop> popup = KvChatFriendPop::create();
  popup->setItemServerInfo(KvServerBaseItemInfo::create())->setUIStyle(KvChatFriendPop::TYPE_FRIEND)->show({0, 0});
  driver_.step();
  EXPECT_TRUE(popup->getEmployButton()->isEnabled());
  driver_.tap(Driver::centreOf(*popup->getAddOrDeleteButton()));
  driver_.step();
  EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(ChatFriendPopTest, APopupAtTheEdgeStaysWhollyOnScreen) {
  const engine::Ref<KvChatFriendPop> popup = open(KvChatFriendPop::TYPE_FRIEND);
  // Moves the popup that is already showing. No step follows, so the position must be corrected
  // within show() itself.
  popup->show({630, 950});
  const engine::Size size = popup->getContentSize();
  // On the 640 by 960 screen the position is pulled back until the popup's far edges meet the
  // screen's. A popup 200 wide, for example, would land at x = 440 rather than 630.
  EXPECT_EQ(popup->getPosition(), (engine::Vec2{640 - size.width, 960 - size.height}));
}

/// A kit that accepts every request and answers none, so that the window's reactions are driven by the test alone.
class QuietKit : public GotyeAPI {
 public:
  int init(const std::string&, const std::string&) override { return 0; }
  void setJVM(void*) override {}
  void clearCache() override {}
  void exit() override {}
  // The listener is not stored, so the kit has no way to report anything back. Accepting a login
  // here therefore leads nowhere until a test calls onLogin().
  void addListener(GotyeDelegate&) override {}
  void removeListener(GotyeDelegate&) override {}
  int login(const std::string&, const char*) override { return GotyeStatus::Accepted; }
  int logout() override { return 0; }
  void clearLocalRoomList() override {}
  int reqRoomList(int) override { return GotyeStatus::Accepted; }
  bool isInRoom(const GotyeRoom&) override { return false; }
  int enterRoom(const GotyeRoom&) override { return GotyeStatus::Accepted; }
  int reqSearchGroup(const std::string&, int) override { return GotyeStatus::Accepted; }
  int createGroup(const GotyeGroup&) override { return GotyeStatus::Accepted; }
  int joinGroup(const GotyeGroup&) override { return GotyeStatus::Accepted; }
  int leaveGroup(const GotyeGroup&) override { return GotyeStatus::Accepted; }
  int dismissGroup(const GotyeGroup&) override { return GotyeStatus::Accepted; }
  int reqFriendList() override { return GotyeStatus::Accepted; }
  // Points at a member that stays empty, so the result is a valid list without friends and lives
  // as long as the kit.
  const std::vector<GotyeUser>* getLocalFriendList() override { return &friends_; }
  int reqAddFriend(const GotyeUser&) override { return GotyeStatus::Accepted; }
  int reqRemoveFriend(const GotyeUser&) override { return GotyeStatus::Accepted; }
  // Keeps a copy of each message, so a test can check the receiver after the tap that sent it.
  int sendMessage(const GotyeMessage& message) override {
    sent.push_back(message);
    return GotyeStatus::Accepted;
  }

  std::vector<GotyeMessage> sent;

 private:
  std::vector<GotyeUser> friends_;
};

/// The role 500 ("我") in a logged-in window on an empty scene, in the world tab.
class ChatRoomTest : public AppTest {
 protected:
  // Differs from 77, the default sender in message(), so messages count as another player's unless
  // a test passes this id.
  static constexpr std::uint64_t kOwnId = 500;

  // The kit has to be installed before create(), which logs in through it. The role is filled in
  // first too, and its VIP level 1 is what the friend limit is later looked up by. If the ASSERT
  // fails, the test body is skipped but TearDown() still runs.
  void SetUp() override {
    AppTest::SetUp();
    kit_ = std::make_shared<QuietKit>();
    setGotyeAPI(kit_);
    KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
    role->setUserServerID(kOwnId);
    role->setMyHeroName("我");
    role->setMyHeroLevel(30);
    role->setMyVipLevel(1);
    window_ = KvLayerChatRoom::create();
    ASSERT_NE(window_, nullptr);
    scene()->addChild(window_);
    window_->onLogin(true);
    driver_.step();
  }
  void TearDown() override {
    // The window is null when SetUp() stopped at its ASSERT. It is taken down first, and
    // loginOut() runs while the kit is still installed.
    if (window_) window_->removeFromParent();
    window_ = nullptr;
    driver_.step();
    KvChatMgr::getInstance()->loginOut();
    setGotyeAPI(nullptr);
    AppTest::TearDown();
  }

  /// A message bundle as the chat manager makes it.
  static ValueBundle* message(int type, const char* nick, const char* content, std::uint64_t sender = 77,
                              const char* receiver = "我") {
    ValueBundle* bundle = ValueBundle::create();
    // The type picks the tab: 0 is private, 1 the world and 2 the guild.
    bundle->putInt(KvChatMgr::KEY_MSG_RECEIVER_TYPE, type);
    bundle->putString(KvChatMgr::KEY_MSG_CONTENT, content);
    bundle->putString(KvChatMgr::KEY_SENDER_NAME, nick);
    bundle->putInt(KvChatMgr::KEY_SENDER_COLOR, 3);
    bundle->putInt(KvChatMgr::KEY_SENDER_LEVEL, 25);
    bundle->putUInt(KvChatMgr::KEY_MSG_RECEIVE_TIME, 3661);
    bundle->putInt(KvChatMgr::KEY_SENDER_JOB, 2);
    bundle->putInt64(KvChatMgr::KEY_SENDER_GAME_SERVERID, static_cast<std::int64_t>(sender));
    // The chat id is text built from the game id, so sender 77 becomes "77N2". This is the name a
    // private reply is later addressed to.
    bundle->putString(KvChatMgr::KEY_SENDER_CHAT_SERVERID, (std::to_string(sender) + "N2").c_str());
    if (type == 0) bundle->putString(KvChatMgr::KEY_RECEIVER_NAME, receiver);
    return bundle;
  }
  /// The texts of a list's lines, in order.
  std::vector<std::string> lines(KvLayerChatRoom::ListIndex list) const {
    std::vector<std::string> texts;
    for (const auto& item : window_->getList(list)->getItems()) {
      // Items that are not texts are skipped. A chat message adds two texts, a header and its
      // content, so three messages give six entries.
      if (auto* text = dynamic_cast<engine::Text*>(item.get())) texts.push_back(text->getString());
    }
    return texts;
  }
  // The index counts list items, not messages: the header of the second message is at 2, not 1.
  engine::Widget* line(KvLayerChatRoom::ListIndex list, int index) const {
    return window_->getList(list)->getItem(index);
  }
  // Looks through the scene's direct children, since the popup is added there and not inside the
  // window. Gives null when none is open.
  KvChatFriendPop* popup() const {
    for (engine::Node* child : scene()->getChildren()) {
      if (auto* pop = dynamic_cast<KvChatFriendPop*>(child)) return pop;
    }
    return nullptr;
  }
  void tapTab(KvLayerChatRoom::ListIndex tab) {
    driver_.tap(Driver::centreOf(*window_->getTab(tab)));
    driver_.step();
  }
  // Formats the same 3661 seconds that message() puts in its bundles, so the expected headers
  // follow the time zone of the machine running the test.
  static std::string time() { return formatTime01(3661); }

  std::shared_ptr<QuietKit> kit_;
  engine::Ref<KvLayerChatRoom> window_;
};

TEST_F(ChatRoomTest, EachTabShowsOnlyTheMessagesAddressedToIt) {
  window_->onReceiveMessage(message(1, "张三", "大家好"));
  // Arrives before the guild tab was first opened and is dropped, not stored: after the tab is
  // opened below, the list holds just the later message. Private messages behave differently and
  // wait for their tab.
  window_->onReceiveMessage(message(2, "李四", "军团集合"));
  // Neither the no-guild type nor a bundle without any keys may add a line to a list.
  window_->onReceiveMessage(message(KvChatMgr::kNoGuildReceiverType, "", ""));
  window_->onReceiveMessage(ValueBundle::create());
  EXPECT_EQ(lines(KvLayerChatRoom::LIST_WORLD), (std::vector<std::string>{"[" + time() + "](张三 Lv.25):", "大家好"}));
  EXPECT_TRUE(lines(KvLayerChatRoom::LIST_ARMY).empty());
  EXPECT_TRUE(lines(KvLayerChatRoom::LIST_PRIVATE).empty());
  EXPECT_EQ(line(KvLayerChatRoom::LIST_WORLD, 0)->getTag(), KvLayerChatRoom::TAG_CHAT_NAME);
  EXPECT_EQ(dynamic_cast<engine::Text*>(line(KvLayerChatRoom::LIST_WORLD, 0))->getTextColor(), getColorById(3));
  // Once the guild tab has been built, it shows the group's messages.
  tapTab(KvLayerChatRoom::LIST_ARMY);
  // With an empty nick, the header falls back to a fixed name for an unknown player.
  window_->onReceiveMessage(message(2, "", "军团集合"));
  EXPECT_EQ(lines(KvLayerChatRoom::LIST_ARMY),
            (std::vector<std::string>{"[" + time() + "](未知的大人物 Lv.25):", "军团集合"}));
  EXPECT_EQ(lines(KvLayerChatRoom::LIST_WORLD).size(), 2U);
}

TEST_F(ChatRoomTest, APrivateMessageBeforeThePrivateTabWasOpenedWaitsInIt) {
  // Makes sure the private state does not exist yet; otherwise the test would not exercise the
  // waiting.
  ASSERT_EQ(window_->getState(ChatState::EVENT_PRIVATE), nullptr);
  window_->onReceiveMessage(message(0, "张三", "在吗"));
  tapTab(KvLayerChatRoom::LIST_PRIVATE);
  EXPECT_EQ(lines(KvLayerChatRoom::LIST_PRIVATE), (std::vector<std::string>{"[" + time() + "]张三对你说:", "在吗"}));
  EXPECT_TRUE(window_->getList(KvLayerChatRoom::LIST_PRIVATE)->isVisible());
  EXPECT_FALSE(window_->getList(KvLayerChatRoom::LIST_WORLD)->isVisible());
}

TEST_F(ChatRoomTest, OwnMessagesAreKnownByTheSenderIdNotByTheNick) {
  // Another player who calls himself by the role's own name.
  window_->onReceiveMessage(message(0, "我", "冒充", 77));
  // The role's own, sent to 张三.
  window_->onReceiveMessage(message(0, "我", "你好", kOwnId, "张三"));
  window_->onReceiveMessage(message(1, "我", "世界好", kOwnId));
  EXPECT_EQ(lines(KvLayerChatRoom::LIST_PRIVATE),
            (std::vector<std::string>{"[" + time() + "]我对你说:", "冒充", "[" + time() + "]你对张三说:", "你好"}));
  // The header of another player's line carries a record built from the bundle, which the popup
  // and a private reply work from. The header of an own message, at index 2, carries none.
  auto* other = dynamic_cast<KvServerBaseItemInfo*>(line(KvLayerChatRoom::LIST_PRIVATE, 0)->getUserObject());
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->getItemServerID(), 77U);
  EXPECT_EQ(other->getChatServerName(), "77N2");
  EXPECT_EQ(other->getItemServerRank(), 25);
  EXPECT_EQ(other->getItemServerType(), ItemType::HiredHero);
  EXPECT_EQ(line(KvLayerChatRoom::LIST_PRIVATE, 2)->getUserObject(), nullptr);
  // The own world line shows the own nick and opens no popup.
  EXPECT_EQ(lines(KvLayerChatRoom::LIST_WORLD), (std::vector<std::string>{"[" + time() + "](我 Lv.25):", "世界好"}));
  driver_.step(20);
  driver_.tap(Driver::centreOf(*line(KvLayerChatRoom::LIST_WORLD, 0)));
  driver_.step();
  EXPECT_EQ(popup(), nullptr);
}

TEST_F(ChatRoomTest, WhatAnotherPlayerWroteIsShownAsItStands) {
  const std::string invalid = "坏\xff\xfe字";
  const std::string longText(3000, 'x');
  window_->onReceiveMessage(message(1, "%s%n%d", "100%s %n %x"));
  window_->onReceiveMessage(message(1, "甲", invalid.c_str()));
  window_->onReceiveMessage(message(1, "乙", longText.c_str()));
  driver_.step();
  const std::vector<std::string> shown = lines(KvLayerChatRoom::LIST_WORLD);
  // Three messages give six lines, so the one with bytes that are not valid UTF-8 must still
  // produce its header and content. Index 5 is the content of the third message, which has to
  // arrive uncut at 3000 characters.
  ASSERT_EQ(shown.size(), 6U);
  EXPECT_EQ(shown[0], "[" + time() + "](%s%n%d Lv.25):");
  EXPECT_EQ(shown[1], "100%s %n %x");
  EXPECT_EQ(shown[5], longText);
}

TEST_F(ChatRoomTest, TalkingToAPlayerOpensThePrivateTabWithThemAsReceiver) {
  window_->onReceiveMessage(message(1, "张三", "大家好"));
  driver_.step(20);
  driver_.tap(Driver::centreOf(*line(KvLayerChatRoom::LIST_WORLD, 0)));
  driver_.step();
  KvChatFriendPop* pop = popup();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->getUIStyle(), KvChatFriendPop::TYPE_STRANGER);
  driver_.tap(Driver::centreOf(*pop->getTalkButton()));
  driver_.step();
  ASSERT_EQ(window_->getCurrentState(), window_->getState(ChatState::EVENT_PRIVATE));
  KvServerBaseItemInfo* receiver = window_->getCurrentState()->getReceiverInfo();
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(receiver->getChatServerName(), "77N2");
  // Away and back by the tab button: the receiver stays, and a send goes to them.
  tapTab(KvLayerChatRoom::LIST_WORLD);
  tapTab(KvLayerChatRoom::LIST_PRIVATE);
  // Compares pointers: the state keeps the very same record across the tab change, not an equal
  // copy.
  EXPECT_EQ(window_->getCurrentState()->getReceiverInfo(), receiver);
  window_->getInputBox()->setText("hello");
  driver_.tap(Driver::centreOf(*window_->getSendButton()));
  driver_.step();
  ASSERT_EQ(kit_->sent.size(), 1U);
  // The address comes from the sender's chat id in the received bundle, carried through the
  // header's record and the popup to the private tab.
  EXPECT_EQ(kit_->sent[0].receiver.name, "77N2");
  EXPECT_EQ(kit_->sent[0].receiver.type, GotyeChatTargetType::User);
  // The input keeps its text.
  EXPECT_EQ(window_->getInputBox()->getText(), "hello");
}

TEST_F(ChatRoomTest, APrivateSendWithoutReceiverIsRefusedAndTheInputTakesFortyCharacters) {
  tapTab(KvLayerChatRoom::LIST_PRIVATE);
  window_->getInputBox()->setText("hi");
  driver_.tap(Driver::centreOf(*window_->getSendButton()));
  driver_.step();
  EXPECT_EQ(toastText(), "请先选择要私聊的对象");
  EXPECT_TRUE(kit_->sent.empty());
  std::string fifty;
  for (int i = 0; i < 50; ++i) fifty += "字";
  window_->getInputBox()->setText(fifty);
  // The limit counts characters, not bytes. Each of these takes three bytes in UTF-8, so 40 of the
  // 50 leave 120 bytes.
  EXPECT_EQ(window_->getInputBox()->getText(), fifty.substr(0, 40 * 3));
}

TEST_F(ChatRoomTest, TheFriendListShowsTheCountAndRowsOfFourHeads) {
  tapTab(KvLayerChatRoom::LIST_FRIEND);
  KvChatMgr::FriendDetails friends;
  for (std::uint64_t id = 1; id <= 5; ++id) {
    KvServerBaseItemInfo* record = KvServerBaseItemInfo::create();
    record->setItemServerID(id);
    record->setItemServerNickName("友" + std::to_string(id));
    record->setItemServerRank(static_cast<int>(10 + id));
    record->setItemServerColor(2);
    record->setItemServerJob(1);
    record->setChatServerName(std::to_string(id) + "N1");
    friends[id] = record;
  }
  window_->onGetFriendList(&friends);
  driver_.step();
  engine::ListView* list = window_->getList(KvLayerChatRoom::LIST_FRIEND);
  // One line for the count plus rows of four: five friends need two rows, which makes three items.
  // The fifth friend is thus the first button of item 2, and the button after it has no record.
  ASSERT_EQ(list->getItemCount(), 3);
  const long limit = KvDataMgr::getInstance()->getVipInfo(1)->getVipFriendGet();
  EXPECT_EQ(dynamic_cast<engine::Text*>(list->getItem(0))->getString(), "好友数量:5/" + std::to_string(limit));
  auto* fifth = list->getItem(2)->findWidget<engine::Button>("bt_1");
  EXPECT_EQ(fifth->getTag(), KvLayerChatRoom::TAG_FRIEND_CELL);
  EXPECT_EQ(fifth->getUserObject(), friends[5].get());
  EXPECT_EQ(list->getItem(2)->findWidget("bt_2")->getUserObject(), nullptr);
  // A friend's popup offers delete and hire.
  driver_.tap(Driver::centreOf(*list->getItem(1)->findWidget("bt_1")));
  driver_.step();
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->getUIStyle(), KvChatFriendPop::TYPE_FRIEND);
  EXPECT_EQ(popup()->getItemServerInfo(), friends[1].get());
  // A list that arrives while another tab is open is not the friend tab's business.
  popup()->removeFromParent();
  tapTab(KvLayerChatRoom::LIST_WORLD);
  friends.erase(1);
  window_->onGetFriendList(&friends);
  // Four friends would fit in one row and give two items, so a count of three shows that the list
  // was not rebuilt.
  EXPECT_EQ(list->getItemCount(), 3);
}

TEST_F(ChatRoomTest, HidingAndShowingKeepsTheListsAndTheTab) {
  window_->onReceiveMessage(message(1, "张三", "大家好"));
  tapTab(KvLayerChatRoom::LIST_PRIVATE);
  driver_.tap(Driver::centreOf(*window_->getCloseButton()));
  driver_.step();
  EXPECT_FALSE(window_->isVisible());
  // Hiding also moves the window two screen widths aside, to x = 1280; showing it again has to
  // undo that.
  EXPECT_EQ(window_->getPosition().x, 2 * 640.0f);
  window_->setVisible(true);
  EXPECT_EQ(window_->getPosition(), (engine::Vec2{0, 0}));
  EXPECT_EQ(window_->getLocalZOrder(), KvLayerChatRoom::kShownZOrder);
  EXPECT_EQ(window_->getCurrentState(), window_->getState(ChatState::EVENT_PRIVATE));
  EXPECT_EQ(lines(KvLayerChatRoom::LIST_WORLD).size(), 2U);
  EXPECT_EQ(window_->getTab(KvLayerChatRoom::LIST_PRIVATE)->getBrightStyle(), engine::Button::BrightStyle::Highlight);
  // The open tab is highlighted and takes no touches, so it cannot be selected a second time,
  // while the other tabs stay tappable.
  EXPECT_FALSE(window_->getTab(KvLayerChatRoom::LIST_PRIVATE)->isTouchEnabled());
  EXPECT_TRUE(window_->getTab(KvLayerChatRoom::LIST_WORLD)->isTouchEnabled());
}

TEST_F(ChatRoomTest, AFailedLoginRemovesTheWindow) {
  // SetUp() has already reported a successful login, so this failure reaches a window that is
  // fully built. The fixture's Ref keeps it alive for the parent check.
  window_->onLogin(false);
  EXPECT_EQ(window_->getParent(), nullptr);
}

/// A kit that refuses the login at once.
class RefusingKit : public QuietKit {
 public:
  int login(const std::string&, const char*) override { return 1; }
};

using ChatRoomLoginTest = AppTest;

// Runs on the plain application fixture, because the chat room fixture would already have created
// a window with an accepting kit. It therefore has to remove its kit itself.
TEST_F(ChatRoomLoginTest, AWindowWhoseLoginIsRefusedAtOnceIsNotBuilt) {
  setGotyeAPI(std::make_shared<RefusingKit>());
  EXPECT_EQ(KvLayerChatRoom::create(), nullptr);
  EXPECT_EQ(toastText(), "聊天室登录失败,请重试!");
  // The manager must not be left pointing at the window whose creation failed.
  EXPECT_EQ(KvChatMgr::getInstance()->getWindow(), nullptr);
  setGotyeAPI(nullptr);
}

}  // namespace
}  // namespace korve::test
