#include "social/share/umeng_facade.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app_fixture.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "kits/share_kit.h"
#include "net/network_mgr.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/files/files.h"
#include "platform/engine/scene/node.h"
#include "platform/share/share_kit.h"

namespace korve::test {
namespace {

/// The share on an empty scene with the stand-in kit installed and no server: what the board gets, what the kit's
/// result does, and how a stored reply of 1037 is applied.
class Share : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    kit_ = sandbox::installShareKitStandIn();
    // The observer node is only the key of this registration. The callback captures the fixture,
    // so TearDown has to remove it under the same node.
    engine::notifications().addObserver(observer_.get(), KvUMengFacade::ShareOk,
                                        [this](engine::Object*) { ++posted_; });
  }
  void TearDown() override {
    engine::notifications().removeAllObservers(observer_.get());
    // A result still under way is waited for and stepped through while the kit is installed and
    // the fixture is alive; only then is the kit taken out.
    kit_->waitForResults();
    driver_.step();
    engine::setShareKit(nullptr);
    // The network manager is shared between cases, so a request left open here would make
    // `asked()` true at the start of the next one.
    KvNetworkMgr::getInstance()->unRegisterHandler(msg::ShareReward);
    AppTest::TearDown();
  }
  static KvRoleInfo* role() { return KvDataMgr::getInstance()->getMyRoleInfo(); }
  /// Opens the board and waits for the kit's result to reach the engine thread.
  void share() {
    KvUMengFacade::getInstance()->openSDK();
    kit_->waitForResults();
    driver_.step();
  }
  static bool asked() { return KvNetworkMgr::getInstance()->hasHandler(msg::ShareReward); }
  bool loading() const { return scene()->getChildByTag(tag::Loading) != nullptr; }
  /// Applies a reply of 1037 as the network manager hands it over.
  void answer(const std::string& reply) {
    KvDataMgr::getInstance()->setMessageDataByID(msg::ShareReward, reply);
    KvUMengFacade::getInstance()->updateUI(msg::ShareReward, reply);
    driver_.step();
  }

  std::shared_ptr<sandbox::ShareKitStandIn> kit_;
  engine::Ref<engine::Node> observer_ = engine::Node::create();
  int posted_ = 0;
};

TEST_F(Share, TheBoardOffersTheTwoPlatformsWithTheDownloadAddressAndThePackagedPicture) {
  share();
  const auto boards = kit_->boards();
  ASSERT_EQ(boards.size(), 1u);
  const auto& board = boards.front();
  const std::string address = KvDataMgr::getInstance()->getShareURL();
  EXPECT_FALSE(address.empty());
  EXPECT_EQ(board.targetUrl, address);
  EXPECT_EQ(board.platforms, (std::vector<int>{0, 16}));
  EXPECT_EQ(board.text, "灵卫者手游来袭!下载地址:" + address);
  EXPECT_EQ(board.picture, "assets/screenshot1.jpg");
  EXPECT_TRUE(engine::files().exists(board.picture));
  EXPECT_TRUE(board.opened);
  // A share that went out asks for the reward behind the overlay.
  EXPECT_TRUE(asked());
  EXPECT_TRUE(loading());
}

TEST_F(Share, AShareThatFailedOrFoundNoKitOnlyTellsThePlayer) {
  for (const int status : {0, 201, -1, 500}) {
    SCOPED_TRACE(status);
    // The status is queued before the board opens, because `share()` already waits for the result.
    kit_->queueStatus(status);
    share();
    EXPECT_EQ(toastText(), "分享失败");
    EXPECT_FALSE(asked());
    EXPECT_FALSE(loading());
  }
  engine::setShareKit(nullptr);
  // Without a kit there is no result to wait for, so the facade is called directly and one step is
  // enough.
  KvUMengFacade::getInstance()->openSDK();
  driver_.step();
  EXPECT_EQ(toastText(), "分享失败");
  EXPECT_FALSE(asked());
}

TEST_F(Share, ARewardedShareCreditsGemsAndCoinsAndCountsDownTheSharesLeft) {
  // The last row starts at 0 and stays at 0: the count does not run below zero, and the reward is
  // still credited.
  const struct { int before, after; } cases[] = {{3, 2}, {2, 1}, {1, 0}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    role()->setShareTimes(c.before);
    // The balances are read anew in each round, since the credits of earlier rounds stay on the
    // role.
    const int gems = role()->getMyGem();
    const std::uint64_t coins = role()->getMyMoney();
    const int posted = posted_;
    share();
    ASSERT_TRUE(asked());
    answer(R"({"code":200,"data":{"gem":15,"coin":150000}})");
    EXPECT_EQ(toastText(), "分享成功");
    EXPECT_EQ(role()->getMyGem(), gems + 15);
    EXPECT_EQ(role()->getMyMoney(), coins + 150000);
    EXPECT_EQ(role()->getShareTimes(), c.after);
    EXPECT_EQ(posted_, posted + 1);
    EXPECT_FALSE(asked());
    EXPECT_FALSE(loading());
  }
}

TEST_F(Share, ARefusedOrUnreadableReplyShowsItsCodeAndChangesNothing) {
  const struct {
    const char* reply;
    const char* toast;
  } cases[] = {
      {R"({"code":560,"data":{"gem":15,"coin":150000}})", "错误信息:未知,错误代码:560"},
      {R"({"code":452})", "错误信息:未知,错误代码:452"},
      {"not json", "错误信息:服务器回复无法读取,错误代码:1"},
  };
  // Set once for all three replies, so a 2 after the last one shows that none of them was counted.
  role()->setShareTimes(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    const int gems = role()->getMyGem();
    const std::uint64_t coins = role()->getMyMoney();
    share();
    answer(c.reply);
    EXPECT_EQ(toastText(), c.toast);
    EXPECT_EQ(role()->getMyGem(), gems);
    EXPECT_EQ(role()->getMyMoney(), coins);
    EXPECT_EQ(role()->getShareTimes(), 2);
    EXPECT_EQ(posted_, 0);
    EXPECT_FALSE(asked());
    EXPECT_FALSE(loading());
  }
}

}  // namespace
}  // namespace korve::test
