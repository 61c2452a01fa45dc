/*
 * Tests one editor that serves both mails and world broadcasts. The mail test creates the editor
 * itself, while the broadcast tests open it from the hub's button. Each journey types, sends,
 * waits for the sandbox to receive the request and then checks the messages, the counts and
 * whether the editor stays or closes. Code that touches the sandbox's world directly holds its
 * mutex while doing so.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "data/sentinels.h"
#include "journeys/veteran_fixture.h"
#include "social/message_editor.h"
#include "store/store_body.h"

namespace korve::test {
namespace {

/// The veteran with one horn, writing mails and world broadcasts.
class MessageEditorJourney : public VeteranJourney {
 protected:
  void SetUp() override {
    VeteranJourney::SetUp();
    ASSERT_NE(enterHub([](sandbox::Role& role) { role.worldTalkTimes = 1; }), nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }

  // The editor is a direct child of the scene and is found by its type. Null means that it has
  // closed, which the tests wait for.
  KvMessageEditor* editor() const {
    for (engine::Node* child : scene()->getChildren()) {
      if (auto* found = dynamic_cast<KvMessageEditor*>(child)) return found;
    }
    return nullptr;
  }
  // The tap picks the box that receives the text, so it must come before the typing. A failed
  // assertion here leaves only this helper, not the calling test.
  void typeInto(engine::Node* box, const std::string& text) {
    ASSERT_NE(box, nullptr);
    driver_.tap(Driver::centreOf(*box));
    driver_.step();
    driver_.type(text);
  }
  bool waitForIdle() {
    return driver_.stepUntil([this] { return scene()->getChildByTag(tag::Loading) == nullptr; });
  }
  static Json::Value json(const std::string& text) {
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
  }
  // Here times is the total number of requests with this id, not the number of new ones: a second
  // send passes 2. The wait for idle lets the reply take effect before the caller checks it.
  void send(int id, int times) {
    driver_.tap(Driver::centreOf(*editor()->getSendButton()));
    ASSERT_TRUE(sandbox_.waitFor(id, std::chrono::seconds(5), times));
    ASSERT_TRUE(waitForIdle());
  }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }
};

TEST_F(MessageEditorJourney, AMailToAnUnknownReceiverStaysAndToAKnownOneIsDelivered) {
  KvMessageEditor::create()->setType(KvMessageEditor::Mail)->show();
  ASSERT_NE(editor(), nullptr);
  driver_.step(10);
  typeInto(editor()->getReceiverBox(), "0042");
  typeInto(editor()->getTitleBox(), "hi");
  typeInto(editor()->getContentBox(), "yo");
  shot("mail_editor");

  send(msg::SendMail, 1);
  Json::Value expected;
  // The typed "0042" goes out as the number 42, without its leading zeros.
  expected["receiverId"] = 42;
  expected["title"] = "hi";
  expected["content"] = "yo";
  EXPECT_EQ(json(lastBody(msg::SendMail)), expected);
  EXPECT_EQ(toastText(), "没有此收件人!");
  ASSERT_NE(editor(), nullptr) << "the editor stays with its input";
  EXPECT_EQ(editor()->getTitleBox()->getText(), "hi");

  {
    // The block releases the lock before the next send, so the world is not held while that
    // request is answered.
    const std::lock_guard lock(sandbox_.world().mutex());
    sandbox_.world().createRole("friend42", 7, 2, "好友").chrId = 42;
  }
  // Nothing is typed again: the second request uses the input that the refused one left in the
  // editor.
  send(msg::SendMail, 2);
  EXPECT_EQ(toastText(), "发送成功！");
  EXPECT_TRUE(driver_.stepUntil([this] { return editor() == nullptr; }));
  const std::lock_guard lock(sandbox_.world().mutex());
  const sandbox::Role* receiver = sandbox_.world().roleById(42);
  ASSERT_NE(receiver, nullptr);
  ASSERT_EQ(receiver->inbox.size(), 1u);
  EXPECT_EQ(receiver->inbox[0].title, "hi");
  EXPECT_EQ(receiver->inbox[0].content, "yo");
  EXPECT_EQ(receiver->unreadMail, 1);
}

TEST_F(MessageEditorJourney, TheLastHornIsSpentAndTheNextEditorOffersTheStore) {
  driver_.tap("Main_Body_Broadcast_Btn");
  ASSERT_TRUE(driver_.stepUntil([this] { return editor() != nullptr && editor()->isVisible(); }));
  EXPECT_EQ(count(msg::HornCount), 0) << "the role reply brought the count";
  EXPECT_EQ(editor()->getHornText()->getString(), "1");
  typeInto(editor()->getContentBox(), "hello");
  shot("broadcast_editor");
  send(msg::SendBroadcast, 1);
  EXPECT_EQ(json(lastBody(msg::SendBroadcast)), json(R"({"content":"hello"})"));
  EXPECT_TRUE(driver_.stepUntil([this] { return editor() == nullptr; }));
  // The broadcast takes the count from 1 to 0 on the client, and the sign-in at the end finds 0 on
  // the server as well.
  EXPECT_EQ(role().getMyBroadNumber(), 0);

  driver_.tap("Main_Body_Broadcast_Btn");
  // With a known count of 0 the editor opens together with the question and hides its send button,
  // again without asking the server for the count.
  ASSERT_TRUE(driver_.stepUntil([this] { return editor() != nullptr && confirmation() != nullptr; }));
  EXPECT_EQ(count(msg::HornCount), 0);
  EXPECT_EQ(editor()->getHornText()->getString(), "0");
  EXPECT_FALSE(editor()->getSendButton()->isVisible());
  EXPECT_EQ(confirmation()->getMessage(), "没有小喇叭了，请去商城购买!");
  shot("broadcast_no_horn");
  ASSERT_TRUE(answer(true));
  EXPECT_TRUE(driver_.stepUntil([this] { return editor() == nullptr; }));
  auto* store = dynamic_cast<KvStoreBody*>(KvSceneMgr::hubView()->getChildByTag(tag::HubStore));
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(driver_.stepUntil([store] { return store->getCurrentPage() == KvStoreBody::GoodsPage; }));
  EXPECT_EQ(signInAgain().role["worldTalkTimes"].asInt(), 0);
}

TEST_F(MessageEditorJourney, ARefusedHornCountLeavesAUsableEditorThatAsksAgain) {
  // NotSent marks the count as unknown, so opening the editor has to request it.
  role().setMyBroadNumber(NotSent);
  // The prepared refusal answers one request. The next one gets the sandbox role's real count,
  // which is 1.
  sandbox_.reply(msg::HornCount, R"({"code":500,"data":{}})");
  driver_.tap("Main_Body_Broadcast_Btn");
  ASSERT_TRUE(sandbox_.waitFor(msg::HornCount));
  ASSERT_TRUE(waitForIdle());
  ASSERT_NE(editor(), nullptr);
  EXPECT_TRUE(editor()->isVisible());
  EXPECT_EQ(toastText(), "错误信息:未知,错误代码:500");

  // Send asks for the count again and never runs the mail send; this time the count arrives.
  typeInto(editor()->getContentBox(), "hello");
  send(msg::HornCount, 2);
  EXPECT_EQ(count(msg::SendMail), 0);
  EXPECT_EQ(editor()->getHornCount(), 1);
  EXPECT_EQ(role().getMyBroadNumber(), 1);
  // The button now carries the broadcast tag, but the tap that fetched the count has not sent the
  // text.
  EXPECT_EQ(editor()->getSendButton()->getTag(), KvMessageEditor::TAG_SEND_BROADCAST);

  driver_.tap(Driver::centreOf(*editor()->getBackButton()));
  EXPECT_TRUE(driver_.stepUntil([this] { return editor() == nullptr; }));
  EXPECT_EQ(count(msg::SendBroadcast), 0);
}

TEST_F(MessageEditorJourney, ARefusedBroadcastEndsInTheNoHornOffer) {
  {
    const std::lock_guard lock(sandbox_.world().mutex());
    // Only the server's count drops to 0. The client still believes in 1 horn, so the editor opens
    // as usual and the refusal comes from the server.
    sandbox_.world().role("demo01", 7)->worldTalkTimes = 0;
  }
  driver_.tap("Main_Body_Broadcast_Btn");
  ASSERT_TRUE(driver_.stepUntil([this] { return editor() != nullptr && editor()->isVisible(); }));
  typeInto(editor()->getContentBox(), "hello");
  send(msg::SendBroadcast, 1);
  ASSERT_NE(editor(), nullptr);
  EXPECT_EQ(editor()->getHornText()->getString(), "0");
  EXPECT_TRUE(editor()->getSendButton()->isVisible()) << "a refusal leaves the send button as it was";
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(confirmation()->getMessage(), "没有小喇叭了，请去商城购买!");
  // Declining closes the editor as accepting does, but no store opens.
  ASSERT_TRUE(answer(false));
  EXPECT_TRUE(driver_.stepUntil([this] { return editor() == nullptr; }));
  EXPECT_EQ(KvSceneMgr::hubView()->getChildByTag(tag::HubStore), nullptr);
}

}  // namespace
}  // namespace korve::test
