#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "data/tables/config_records.h"
#include "journeys/veteran_fixture.h"
#include "kits/chat_kit.h"
#include "platform/engine/widgets/text.h"
#include "social/chat/chat_friend_pop.h"
#include "social/chat/chat_mgr.h"
#include "social/chat/chat_room.h"
#include "ui/colors.h"

namespace korve::test {
namespace {

/// The veteran, in no guild, with the chat window that the hub built at start-up.
class ChatJourney : public VeteranJourney {
 protected:
  // A fatal failure here keeps the test body from running, so the body may use window() unchecked.
  // The last wait also asks for a current state, because the private tab is later recognised by
  // comparing states.
  void SetUp() override {
    VeteranJourney::SetUp();
    ASSERT_NE(enterHub([](sandbox::Role& role) { role.vipLevel = 1; }), nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
    ASSERT_TRUE(driver_.stepUntil([this] { return window() != nullptr && window()->getCurrentState() != nullptr; }));
  }

  KvLayerChatRoom* window() const { return hub() ? hub()->getChildByTag<KvLayerChatRoom>(tag::HubChat) : nullptr; }
  KvChatFriendPop* popup() const {
    for (engine::Node* child : scene()->getChildren()) {
      if (auto* pop = dynamic_cast<KvChatFriendPop*>(child)) return pop;
    }
    return nullptr;
  }
  // Items of other widget types are skipped, so the result can be shorter than the list: the
  // friend tab holds two items, yet yields one line. A chat message fills two entries, its heading
  // and then its text.
  std::vector<std::string> lines(KvLayerChatRoom::ListIndex list) const {
    std::vector<std::string> texts;
    for (const auto& item : window()->getList(list)->getItems()) {
      if (auto* text = dynamic_cast<engine::Text*>(item.get())) texts.push_back(text->getString());
    }
    return texts;
  }
  // A failed ASSERT leaves just this helper and the caller goes on, which is why popup() is
  // asserted before its buttons are fetched.
  void tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    driver_.tap(Driver::centreOf(*node));
    driver_.step();
  }
  bool waitForToast(const std::string& text) {
    return driver_.stepUntil([&] { return toastText() == text; });
  }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }
};

TEST_F(ChatJourney, TalkingAddingAFriendAndHiringTheirHeroByTouch) {
  KvLayerChatRoom* chat = window();
  EXPECT_FALSE(chat->isVisible());
  driver_.tap("Main_Button_Talk");
  driver_.step();
  ASSERT_TRUE(chat->isVisible());
  ASSERT_TRUE(driver_.stepUntil([] { return KvChatMgr::getInstance()->getRoom().name == "server7"; }));

  // The role's own line, from the kit's confirmation.
  tap(chat->getInputBox());
  driver_.type("hi");
  tap(chat->getSendButton());
  ASSERT_TRUE(driver_.stepUntil([&] { return lines(KvLayerChatRoom::LIST_WORLD).size() == 2; }));
  ASSERT_EQ(chatKit_->sent().size(), 1U);
  const GotyeMessage& sent = chatKit_->sent().back();
  EXPECT_EQ(sent.receiver.type, GotyeChatTargetType::Room);
  EXPECT_EQ(sent.receiver.name, "server7");
  Json::Value body;
  ASSERT_TRUE(Json::Reader().parse(sent.text, body));
  // JsonCpp returns member names sorted, so the expected keys stand in sorted order, and an extra
  // or missing key fails the comparison.
  EXPECT_EQ(body.getMemberNames(),
            (std::vector<std::string>{
                KvChatMgr::KEY_MESSAGE_JSONKEY_CONTENT, KvChatMgr::KEY_MESSAGE_JSONKEY_SENDERCOLOR,
                KvChatMgr::KEY_MESSAGE_JSONKEY_SENDERLEVEL, KvChatMgr::KEY_MESSAGE_JSONKEY_SENDERNICK}));
  EXPECT_EQ(body[KvChatMgr::KEY_MESSAGE_JSONKEY_CONTENT].asString(), "hi");
  // The time comes from the sent message itself, so the expected heading does not depend on when
  // the test runs.
  const std::string heading =
      "[" + formatTime01(sent.date) + "](" + nickname_ + " Lv." + std::to_string(role().getMyHeroLevel()) + "):";
  EXPECT_EQ(lines(KvLayerChatRoom::LIST_WORLD), (std::vector<std::string>{heading, "hi"}));
  // At once again: too soon.
  tap(chat->getSendButton());
  EXPECT_EQ(toastText(), "发言不能太频繁!");
  EXPECT_EQ(chatKit_->sent().size(), 1U);

  // Another player talks; his name opens the popup, which adds him.
  const sandbox::ChatPeer& peer = sandbox::kChatPeers[0];
  chatKit_->say(peer, KvChatMgr::getInstance()->getRoom(), "大家好");
  ASSERT_TRUE(driver_.stepUntil([&] { return lines(KvLayerChatRoom::LIST_WORLD).size() == 4; }));
  driver_.step(20);
  shot("chat_world");
  // Items 0 and 1 are the role's heading and "hi"; item 2 is the peer's heading.
  tap(chat->getList(KvLayerChatRoom::LIST_WORLD)->getItem(2));
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->getNameText()->getString(), peer.nickname);
  shot("chat_player_popup");
  tap(popup()->getAddOrDeleteButton());
  EXPECT_TRUE(waitForToast("添加好友成功"));

  // The friend tab asks for the friend's details and shows him.
  tap(chat->getTab(KvLayerChatRoom::LIST_FRIEND));
  ASSERT_TRUE(sandbox_.waitFor(msg::ChatPlayers));
  EXPECT_EQ(lastBody(msg::ChatPlayers), R"({"chrIdLst":[)" + std::to_string(peer.chrId) + "]}");
  // The limit is read from the VIP table for the role's level, so a change of that table leaves
  // the expected text right.
  const long limit = KvDataMgr::getInstance()->getVipInfo(role().getMyVipLevel())->getVipFriendGet();
  engine::ListView* friends = chat->getList(KvLayerChatRoom::LIST_FRIEND);
  // Two items: the count line and the friend's cell. The cell is not a plain text, so lines()
  // returns the count line alone.
  ASSERT_TRUE(driver_.stepUntil([&] { return friends->getItemCount() == 2; }));
  EXPECT_EQ(lines(KvLayerChatRoom::LIST_FRIEND), (std::vector<std::string>{"好友数量:1/" + std::to_string(limit)}));
  driver_.step(20);
  shot("chat_friends");

  // His cell opens the friend popup; hire, OK.
  tap(friends->getItem(1)->findWidget("bt_1"));
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->getUIStyle(), KvChatFriendPop::TYPE_FRIEND);
  shot("chat_friend_popup");
  tap(popup()->getEmployButton());
  ASSERT_TRUE(driver_.stepUntil([this] { return confirmation() != nullptr; }));
  ASSERT_TRUE(answer(true));
  ASSERT_TRUE(sandbox_.waitFor(msg::Hire));
  EXPECT_EQ(lastBody(msg::Hire), R"({"hireId":)" + std::to_string(peer.chrId) + "}");
  EXPECT_TRUE(waitForToast("雇佣成功!"));

  // Talk opens the private tab with him; the own line names him, and his answer comes back there.
  tap(friends->getItem(1)->findWidget("bt_1"));
  ASSERT_NE(popup(), nullptr);
  tap(popup()->getTalkButton());
  ASSERT_EQ(chat->getCurrentState(), chat->getState(ChatState::EVENT_PRIVATE));
  // The world line started a cool-down, and a tap during it is refused with a toast, as seen
  // above; the private line has to wait until it reaches 0.
  ASSERT_TRUE(driver_.stepUntil([] { return KvChatMgr::getInstance()->getSendCoolDown() == 0; }));
  // Nothing is typed here: the box still holds "hi".
  tap(chat->getSendButton());
  ASSERT_TRUE(driver_.stepUntil([&] { return lines(KvLayerChatRoom::LIST_PRIVATE).size() >= 4; }));
  const std::vector<std::string> talk = lines(KvLayerChatRoom::LIST_PRIVATE);
  EXPECT_EQ(chatKit_->sent().back().receiver.name, sandbox::StandInChatKit::accountOf(peer));
  EXPECT_EQ(talk[0], "[" + formatTime01(chatKit_->sent().back().date) + "]你对" + peer.nickname + "说:");
  EXPECT_EQ(talk[1], "hi");
  // The test has no date for the answer, so its heading is searched for the name instead of
  // compared whole.
  EXPECT_NE(talk[2].find(std::string(peer.nickname) + "对你说:"), std::string::npos) << talk[2];
  driver_.step(20);
  shot("chat_private");

  // The guild tab without a guild asks the server, which knows none.
  tap(chat->getTab(KvLayerChatRoom::LIST_ARMY));
  ASSERT_TRUE(sandbox_.waitFor(msg::ChatPlayerInfo));
  EXPECT_TRUE(waitForToast("请先加入军团"));
  driver_.step(20);
  shot("chat_guild");
  // Leaves the private tab selected, the state expected after the window is reopened.
  tap(chat->getTab(KvLayerChatRoom::LIST_PRIVATE));

  // Closing only hides the window; the chat button brings it back as it was.
  const std::size_t worldLines = lines(KvLayerChatRoom::LIST_WORLD).size();
  tap(chat->getCloseButton());
  EXPECT_FALSE(chat->isVisible());
  driver_.tap("Main_Button_Talk");
  driver_.step();
  EXPECT_TRUE(chat->isVisible());
  EXPECT_EQ(chat->getCurrentState(), chat->getState(ChatState::EVENT_PRIVATE));
  EXPECT_EQ(lines(KvLayerChatRoom::LIST_WORLD).size(), worldLines);
}

}  // namespace
}  // namespace korve::test
