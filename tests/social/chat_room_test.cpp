#include "social/chat/chat_room.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "data/records/role_info.h"
#include "platform/engine/widgets/text.h"
#include "social/chat/chat_friend_pop.h"
#include "social/chat/chat_mgr.h"
#include "ui/colors.h"

namespace korve::test {
namespace {

TEST(ChatTime, AMomentShowsAsTheLocalTimeOfDay) {
  const char* zone = getenv("TZ");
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
  for (const auto& [seconds, shown] : cases) EXPECT_EQ(formatTime01(seconds), shown) << seconds;
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
  EXPECT_EQ(formatTime01(0), "08:00:00");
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
  KvChatFriendPop* open(KvChatFriendPop::ChatPopUIType style) {
    KvServerBaseItemInfo* player = KvServerBaseItemInfo::create();
    player->setItemServerNickName("阿飞%s%n");
    player->setItemServerRank(12);
    KvChatFriendPop* popup = KvChatFriendPop::create();
    popup->setItemServerInfo(player)->setUIStyle(style);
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
  popup->setItemServerInfo(nullptr);
  EXPECT_EQ(popup->getNameText()->getString(), "阿飞%s%n");
  EXPECT_EQ(popup->getPosition(), (engine::Vec2{100, 300}));
}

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
    const engine::Ref<KvChatFriendPop> popup = open(c.style);
    engine::Button* button = c.button == KvChatFriendPop::TAG_TALK            ? popup->getTalkButton()
                             : c.button == KvChatFriendPop::TAG_ADD_OR_DELETE ? popup->getAddOrDeleteButton()
                                                                              : popup->getEmployButton();
    driver_.tap(Driver::centreOf(*button));
    driver_.step();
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
  EXPECT_TRUE(ran_.empty());
  EXPECT_NE(popup->getParent(), nullptr);
  // Outside: it closes, running nothing.
  driver_.tap({600, 900});
  driver_.step();
  EXPECT_TRUE(ran_.empty());
  EXPECT_EQ(popup->getParent(), nullptr);
}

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
  popup->show({630, 950});
  const engine::Size size = popup->getContentSize();
  EXPECT_EQ(popup->getPosition(), (engine::Vec2{640 - size.width, 960 - size.height}));
}

}  // namespace
}  // namespace korve::test
