/*
 * Takes the login screen from the empty form to the server list, with the account answer set by
 * the test and args() listing what the client sent. A tap first checks the form; only a valid one
 * puts up the loading overlay and sends a request. The answer comes some frames later, so the
 * tests wait for a visible effect instead of stepping a fixed number of frames. A good answer
 * hides the form and shows the servers, while a refusal or a newer client version leaves the form
 * in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/data_mgr.h"
#include "session_fixture.h"
#include "ui/layers/loading.h"
#include "ui/popups/toast.h"

namespace korve::test {
namespace {

using Login = SessionTest;

TEST_F(Login, RegisteringStoresTheAccountAndShowsTheServers) {
  KvLoginMediator* mediator = openLogin();
  ASSERT_NE(mediator, nullptr);
  EXPECT_FALSE(driver_.find("ZEL_Login_Confirm")->isVisible()) << "the form starts in login mode";
  saveShot(driver_, "login");
  driver_.tap("ZEL_Login_Register");
  EXPECT_EQ(mediator->getMode(), KvLoginMediator::ModeRegister);
  EXPECT_TRUE(driver_.find("ZEL_Login_Confirm")->isVisible());
  EXPECT_FALSE(driver_.find("ZEL_Login_Login")->isVisible());

  // Register mode has a confirm button of its own, so the button's name decides which kind of
  // request goes out.
  signIn("tester01", "secret99", "ZEL_Login_Confirm");
  ASSERT_TRUE(waitFor([&] { return serverListShown(); }));
  ASSERT_EQ(args().size(), 1u);
  EXPECT_EQ(args()[0], "register|tester01|secret99|4");
  EXPECT_EQ(scene()->getChildByTag(TAG_LOADING), nullptr);
  EXPECT_FALSE(mediator->getAccountBox()->isVisible());
  driver_.step(30);
  saveShot(driver_, "server_list");

  // A later run fills the form with what was stored.
  KvLoginMediator* again = openLogin();
  EXPECT_EQ(again->getAccountBox()->getText(), "tester01");
  EXPECT_EQ(again->getPasswordBox()->getText(), "secret99");
  // The new screen opens in login mode although the account was just made in register mode.
  EXPECT_EQ(again->getMode(), KvLoginMediator::ModeLogin);
}

TEST_F(Login, TheFormIsCheckedBeforeAnythingIsSent) {
  struct Case {
    const char* account;
    const char* password;
    const char* toast;
  };
  // The first two are one character short of the minimum of 6. The last account has exactly 30
  // characters and its password exactly 6, so both lengths pass and the space is what gets
  // refused. The Chinese password gets the message about characters, not the one about length.
  const Case cases[] = {
      {"abcde", "secret99", "帐号的字符数6-30!"},
      {"abcdef", "12345", "密码的字符数6-20!"},
      {"abc_def", "secret99", "用户名或密码包含非法字符!"},
      {"abcdef", "秘密秘密", "用户名或密码包含非法字符!"},
      {"abcdefghijklmnopqrstuvwxyz1234", "abc de", "用户名或密码包含非法字符!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    KvLoginMediator* mediator = openLogin();
    mediator->getAccountBox()->setText(c.account);
    mediator->getPasswordBox()->setText(c.password);
    driver_.tap("ZEL_Login_Login");
    EXPECT_EQ(toastText(), c.toast);
    // No overlay means that the tap did not start a request.
    EXPECT_EQ(scene()->getChildByTag(TAG_LOADING), nullptr);
  }
  // An empty box: no reaction at all.
  KvLoginMediator* mediator = openLogin();
  mediator->getAccountBox()->setText("abcdef");
  driver_.tap("ZEL_Login_Login");
  EXPECT_EQ(toastText(), "");
  // Gives a request time to turn up before the test concludes that none was sent.
  driver_.step(30);
  EXPECT_TRUE(args().empty());
  // The boxes take no more than their limits.
  typeInto(mediator->getAccountBox(), std::string(40, 'a'));
  EXPECT_EQ(mediator->getAccountBox()->getText().size(), 30u);
}

// Servers fill rows of two, starting from the end of the reply: 3 and 2, then 1 alone. Server 2
// has a character, so it also gets the recent row on top.
TEST_F(Login, TheServerListShowsRecentServersFirstAndEveryServerFromTheLast) {
  setAccountReply(accountReply(
      R"([{"id": 1, "name": "一区", "state": 0, "character": 0}, {"id": 2, "name": "二区", "state": 1, "character": 1},)"
      R"( {"id": 3, "name": "三区", "state": 2, "character": 0}])"));
  KvLoginMediator* mediator = openLogin();
  signIn("abcdef", "secret99", "ZEL_Login_Login");
  ASSERT_TRUE(waitFor([&] { return serverListShown(); }));
  EXPECT_EQ(args()[0], "login|abcdef|secret99|4");

  engine::ScrollView* list = mediator->getServerList();
  // Rows from the top: the recent one (server 2 alone), then all (3 and 2, then 1 alone).
  std::vector<engine::Widget*> rows;
  // Keeps the children that hold an Item_Left, which leaves out whatever else the list contains.
  for (engine::Node* child : list->getInnerContainer()->getChildren()) {
    if (auto* row = dynamic_cast<engine::Widget*>(child); row && row->findWidget("Item_Left")) rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 3u);
  // The vertical axis points up, so the largest y is the top row.
  std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->getPosition().y > b->getPosition().y; });
  const auto item = [](engine::Widget* row, const char* name) { return row->findWidget<engine::Button>(name); };
  // A button's tag is the server's id.
  EXPECT_EQ(item(rows[0], "Item_Left")->getTag(), 2);
  EXPECT_FALSE(item(rows[0], "Item_Right")->isVisible());
  EXPECT_EQ(item(rows[1], "Item_Left")->getTag(), 3);
  EXPECT_EQ(item(rows[1], "Item_Right")->getTag(), 2);
  EXPECT_EQ(item(rows[2], "Item_Left")->getTag(), 1);
  EXPECT_FALSE(item(rows[2], "Item_Right")->isVisible());
  EXPECT_EQ(item(rows[1], "Item_Left")->getTitleText(), "三区");
  EXPECT_FALSE(item(rows[1], "Item_Left")->isTouchEnabled()) << "state 2 cannot be picked";
  const auto picture = [](engine::Widget* row, const char* name) {
    return row->findWidget<engine::ImageView>(name)->getPictureName();
  };
  // The picture number is the state plus 2: state 2 shows 4, state 1 shows 3 and state 0 shows 2.
  EXPECT_EQ(picture(rows[1], "Item_Left_Image"), "login_serverlist_status_4.png");
  EXPECT_EQ(picture(rows[1], "Item_Right_Image"), "login_serverlist_status_3.png");
  EXPECT_EQ(picture(rows[2], "Item_Left_Image"), "login_serverlist_status_2.png");
}

TEST_F(Login, RefusalsAndANewerClientKeepTheForm) {
  setAccountReply(R"({"code": 3})");
  openLogin();
  signIn("abcdef", "secret99", "ZEL_Login_Login");
  ASSERT_TRUE(waitFor([&] { return scene()->getChildByTag(TAG_LOADING) == nullptr; }));
  EXPECT_EQ(toastText(), text("str_error_3", "网络错误！请稍后重试!"));
  EXPECT_FALSE(serverListShown());

  // The searched text is 10 characters long, so the replacement swaps the version 4 for 5 in
  // place. Both calls build the same text, which makes the position found in one valid for the
  // other.
  setAccountReply(accountReply("[]").replace(accountReply("[]").find("\"clver\": 4"), 10, "\"clver\": 5"));
  // The refused login left the account and password in the boxes, so a tap is enough to send
  // again.
  driver_.tap("ZEL_Login_Login");
  ASSERT_TRUE(waitFor([&] { return confirmation() != nullptr; }));
  EXPECT_EQ(confirmation()->getMessage(), text("str_new_client_version", "客户端版本过期，请更新！"));
  ASSERT_NE(confirmation()->getCancelButton(), nullptr);
  EXPECT_TRUE(answer(false));
  EXPECT_FALSE(serverListShown());
  EXPECT_TRUE(login()->getAccountBox()->isVisible());
}

TEST_F(Login, ALoginScreenThatHasGoneClearsItsResultCallback) {
  openLogin();
  signIn("abcdef", "secret99", "ZEL_Login_Login");
  // Shows that the callback was set, so that finding it empty below means the screen cleared it. A
  // callback left behind would call into a destroyed screen when the answer came.
  EXPECT_TRUE(KvNetworkMgr::getInstance()->loginResultCallback);
  driver_.show(engine::Scene::create());
  driver_.step();
  EXPECT_FALSE(KvNetworkMgr::getInstance()->loginResultCallback);
}

}  // namespace
}  // namespace korve::test
