/*
 * Checks how the sandbox server turns a payment into gems: the pay page issues a receipt for a
 * role and a price, and message 381 redeems it for the logged-in role. Both work on one `World`,
 * so a receipt issued by `pay` is known to the later `ask`. Replies are read as JSON and compared
 * with the role's own gems and experience.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <sstream>
#include <string>

#include "game_replies.h"
#include "purchase.h"
#include "world.h"

namespace korve::test {
namespace {

/// The sandbox's pay page and receipt check, for the veteran on server 1 (VIP 3 with 150 experience, 880 gems, who
/// has topped up before).
class ReceiptReplies : public ::testing::Test {
 protected:
  ReceiptReplies() {
    std::string token;
    EXPECT_EQ(world_.login("demo01", "demo01", token), sandbox::World::kOk);
    login_ = {"demo01", token, 1};
  }
  // Sends the body as message 381 under the current `login_`; a case changes that member to speak
  // for another account or server.
  Json::Value ask(const std::string& body) {
    Json::Value reply;
    std::istringstream in(replies_.answer(381, body, login_));
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &reply, &errors));
    return reply;
  }
  static std::string receiptBody(const std::string& receipt) {
    return R"({"iap_data":")" + receipt + R"(","platformId":2,"channelId":0})";
  }
  /// The receipt of a payment of `price` yuan for the role, or "" with the page's refusal.
  std::string pay(const sandbox::Role& role, const std::string& price) {
    int status = 0;
    std::string receipt = sandbox::payPage(world_, std::to_string(role.chrId), price, status);
    // Every call also checks the status: 400 must come with an empty receipt and 200 with a filled
    // one.
    EXPECT_EQ(status, receipt.empty() ? 400 : 200);
    return receipt;
  }
  sandbox::Role& veteran(int server = 1) { return *world_.role("demo01", server); }

  // Declared before `replies_`, which is built from it. The clock is fixed, so no result depends
  // on the time of the run.
  sandbox::World world_{3, [] { return std::int64_t{1'800'000'000}; }};
  sandbox::GameReplies replies_{world_, {}};
  sandbox::Login login_;
};

TEST_F(ReceiptReplies, ThePayPageIssuesReceiptsOnlyForKnownRolesAndPricesOfTheTable) {
  int status = 0;
  EXPECT_EQ(sandbox::payPage(world_, "999999", "6", status), "");
  EXPECT_EQ(status, 400);
  for (const char* price : {"7", "", "6yuan", "-6"}) EXPECT_EQ(pay(veteran(), price), "") << price;
  // Five refusals came before, yet the first receipt is r1: a refused payment uses up no number.
  // The price is compared by value, so "6.0" is accepted like "6".
  EXPECT_EQ(pay(veteran(), "6"), "r1");
  EXPECT_EQ(pay(veteran(), "6.0"), "r2");
  EXPECT_EQ(pay(veteran(), "648"), "r3");
}

TEST_F(ReceiptReplies, AReceiptIsCreditedOnceAndOnlyWhenThePayPageIssuedIt) {
  const std::string receipt = pay(veteran(), "30");
  EXPECT_EQ(ask(receiptBody("r9"))["code"].asInt(), 581);
  // The wrong platform is refused without spending the receipt, which is still credited below.
  EXPECT_EQ(ask(R"({"iap_data":")" + receipt + R"(","platformId":1,"channelId":0})")["code"].asInt(), 400);
  EXPECT_EQ(veteran().gem, 880);

  const Json::Value reply = ask(receiptBody(receipt));
  ASSERT_EQ(reply["code"].asInt(), 200);
  EXPECT_EQ(reply["data"]["gem"].asInt(), 330) << "the row's gems and its extra";
  // The 30 yuan bring 300 experience on top of the 150 the role had.
  EXPECT_EQ(reply["data"]["vipCurExp"].asInt(), 450);
  EXPECT_EQ(reply["data"]["vipLevel"].asInt(), 3) << "a level is never lost";
  EXPECT_EQ(veteran().gem, 880 + 330);

  EXPECT_EQ(ask(receiptBody(receipt))["code"].asInt(), 583);
  EXPECT_EQ(veteran().gem, 880 + 330);
  EXPECT_EQ(veteran().vipExp, 450);
}

TEST_F(ReceiptReplies, AFirstTopUpBringsItsGemsTwiceAndRaisesTheVipLevelByTheTable) {
  std::string token;
  ASSERT_EQ(world_.registerAccount("newbie", "pw", token), sandbox::World::kOk);
  sandbox::Role& role = world_.createRole("newbie", 1, 1, "新人");
  login_ = {"newbie", token, 1};

  const Json::Value first = ask(receiptBody(pay(role, "30")));
  ASSERT_EQ(first["code"].asInt(), 200);
  // The row gives 330 gems, doubled to 660 by the first top-up. The second payment brings a plain
  // 60, and experience reaches 300 + 60 = 360.
  EXPECT_EQ(first["data"]["gem"].asInt(), 660);
  EXPECT_EQ(first["data"]["vipLevel"].asInt(), 2) << "300 experience is VIP 2";
  const Json::Value second = ask(receiptBody(pay(role, "6")));
  EXPECT_EQ(second["data"]["gem"].asInt(), 60);
  EXPECT_EQ(second["data"]["vipCurExp"].asInt(), 360);
}

TEST_F(ReceiptReplies, AReceiptPaidForAnotherRoleCreditsThatRole) {
  const int gems = veteran(7).gem;
  const std::string receipt = pay(veteran(7), "6");
  // The sender on server 1 gets code 584 and no gems, while the role on server 7, for which the
  // receipt was paid, gets its 60.
  EXPECT_EQ(ask(receiptBody(receipt))["code"].asInt(), 584);
  EXPECT_EQ(veteran(1).gem, 880);
  EXPECT_EQ(veteran(7).gem, gems + 60);

  // Asking again as the paid role shows that the receipt was already spent by the request from
  // server 1.
  login_.server = 7;
  EXPECT_EQ(ask(receiptBody(receipt))["code"].asInt(), 583);
  EXPECT_EQ(veteran(7).gem, gems + 60);
}

}  // namespace
}  // namespace korve::test
