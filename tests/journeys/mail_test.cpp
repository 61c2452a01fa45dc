/*
 * Plays one mail journey by touch against the sandbox: list, read, take, leave, return and sign in
 * again. The helpers look the screen up afresh at each call, so no pointer to it is kept while it
 * closes and reopens. The checks compare what the widgets show, what the role record holds and
 * which requests the sandbox received. The steps depend on their order, because the request counts
 * add up over the whole journey.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "journeys/veteran_fixture.h"
#include "social/mail/mail_body.h"

namespace korve::test {
namespace {

/// The veteran, with two unread mails counted and the system's welcome gift (mail 501: 300 coins, 20 gems) in the
/// inbox, at the mail screen.
class MailJourney : public VeteranJourney {
 protected:
  void SetUp() override {
    VeteranJourney::SetUp();
    ASSERT_NE(enterHub([](sandbox::Role&) {}), nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }

  // Null while there is no hub view or no mail screen in it, which is what the waits for opening
  // and leaving rely on.
  static KvMailBody* body() {
    engine::Node* hub = KvSceneMgr::hubView();
    return hub ? dynamic_cast<KvMailBody*>(hub->getChildByTag(tag::HubMail)) : nullptr;
  }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }
  static Json::Value json(const std::string& text) {
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
  }
  bool waitForIdle() {
    return driver_.stepUntil([this] { return scene()->getChildByTag(tag::Loading) == nullptr; });
  }
  /// Opens the mail screen and waits for its rows to settle.
  void openScreen() {
    driver_.tap("Main_Bottom_Friend_Btn");
    ASSERT_TRUE(driver_.stepUntil([] { return body() != nullptr; }));
    // The lambda uses body() unchecked, so the wait for the screen has to come first.
    ASSERT_TRUE(driver_.stepUntil([] { return body()->getMailList()->getListView()->getItemCount() == 1; }));
    ASSERT_TRUE(waitForIdle());
    driver_.step(60);
  }
  void tapFirstRow() {
    engine::Widget* row = body()->getMailList()->getListView()->getItem(0);
    ASSERT_NE(row, nullptr);
    driver_.tap(Driver::centreOf(*row->findWidget("Item_Button")));
    // The detail must also have a parent: a panel that exists but is not attached does not count
    // as open.
    ASSERT_TRUE(driver_.stepUntil([] {
      return body()->getMailList()->getDetail() != nullptr &&
             body()->getMailList()->getDetail()->getParent() != nullptr;
    }));
    driver_.step(10);
  }
  // Steps a single frame and does not wait for a server, so a caller that expects a request must
  // wait for it itself.
  void take() {
    driver_.tap(Driver::centreOf(*body()->getMailList()->getDetail()->findWidget("read_get")));
    driver_.step();
  }
};

TEST_F(MailJourney, TheWelcomeGiftIsReadAndTakenOnceAndThenComesFromTheDevice) {
  EXPECT_EQ(role().getUnReadMailNum(), 2);
  openScreen();
  EXPECT_EQ(count(msg::MailCount), 1);
  EXPECT_EQ(json(lastBody(msg::MailList)), json(R"({"page":1})"));
  engine::Widget* row = body()->getMailList()->getListView()->getItem(0);
  EXPECT_EQ(row->findWidget<engine::Text>("Item_Title_Value")->getString(), "开服礼包");
  EXPECT_EQ(row->findWidget<engine::Text>("Item_Sender_time_value")->getString(), "2026-12-28");
  EXPECT_EQ(body()->getIdText()->getString(), "你的ID: " + std::to_string(role().getUserServerID()));
  shot("mail_list");

  tapFirstRow();
  EXPECT_EQ(json(lastBody(msg::MailRead)), json(R"({"mailId":501})"));
  EXPECT_EQ(role().getUnReadMailNum(), 1);
  EXPECT_EQ(body()->getMailList()->getCoin(), 300);
  EXPECT_EQ(body()->getMailList()->getGem(), 20);
  EXPECT_FALSE(body()->getMailList()->getDetail()->findWidget("read_huifu")->isTouchEnabled());
  shot("mail_opened");

  // Read before the tap, so that the differences below are the gift alone.
  const std::uint64_t coins = role().getMyMoney();
  const int gems = role().getMyGem();
  take();
  ASSERT_TRUE(sandbox_.waitFor(msg::MailTake));
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(json(lastBody(msg::MailTake)), json(R"({"mailId":501})"));
  EXPECT_EQ(toastText(), "领取成功!");
  EXPECT_EQ(role().getMyMoney(), coins + 300);
  EXPECT_EQ(role().getMyGem(), gems + 20);
  shot("mail_taken");
  // The refusal comes without a second request, so the client itself knows that the gift is gone.
  take();
  EXPECT_EQ(toastText(), "此邮件已经领取");
  EXPECT_EQ(count(msg::MailTake), 1);

  // Away and back: the count matches the stored list, and the mail comes from its kept file.
  driver_.tap("Main_Bottom_Home_Btn");
  ASSERT_TRUE(driver_.stepUntil([] { return body() == nullptr; }));
  openScreen();
  tapFirstRow();
  EXPECT_EQ(count(msg::MailCount), 2);
  EXPECT_EQ(count(msg::MailList), 1);
  EXPECT_EQ(count(msg::MailRead), 1);
  take();
  EXPECT_EQ(toastText(), "此邮件已经领取");

  // Three taps on the take button have credited the gift once.
  const SignIn again = signInAgain();
  EXPECT_EQ(again.role["coin"].asUInt64(), coin_ + 300);
  EXPECT_EQ(again.role["gem"].asInt(), gem_ + 20);
}

}  // namespace
}  // namespace korve::test
