#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/object.h"
#include "platform/engine/core/scheduler.h"
#include "platform/engine/scene/node.h"
#include "platform/java/activity.h"
#include "platform/java/desktop_activity.h"

namespace {

using engine::DesktopActivity;

class JavaStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::scheduler().clear();
    engine::setJavaActivity(nullptr);
  }
  void TearDown() override {
    // The handler goes first because it refers to locals of the finished test; the update then
    // runs work that is still queued without reaching it.
    engine::setReceiptHandler(nullptr, {});
    engine::scheduler().update(0);
    engine::scheduler().clear();
  }
};

TEST_F(JavaStandIn, RecordsUpdatesAndPaymentsWithTheirArguments) {
  const auto activity = std::dynamic_pointer_cast<DesktopActivity>(engine::getInstnce(""));
  ASSERT_TRUE(activity) << "the desktop stand-in is the default activity";
  EXPECT_EQ(engine::getInstnce(""), activity);

  // The shell characters in the address must come back below as plain text, unchanged.
  engine::getInstnce()->updateAPK("http://h/apk; rm -rf /", "http://h/share");
  // No pay page answers there, so no receipt follows.
  EXPECT_TRUE(engine::getInstnce()->payWanPu("9007199254740993", 6.5f, "购买60宝石", "", "http://127.0.0.1:9/pay"));
  activity->waitForReceipts();

  const std::vector<DesktopActivity::ApkUpdate> updates = activity->apkUpdates();
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].downloadUrl, "http://h/apk; rm -rf /");
  EXPECT_EQ(updates[0].shareUrl, "http://h/share");
  const std::vector<DesktopActivity::Payment> payments = activity->payments();
  ASSERT_EQ(payments.size(), 1u);
  const DesktopActivity::Payment& payment = payments[0];
  // This id is 2^53 + 1, which a double cannot hold, so it survives only if it stays text all the
  // way.
  EXPECT_EQ(payment.roleId, "9007199254740993");
  EXPECT_FLOAT_EQ(payment.price, 6.5f);
  EXPECT_EQ(payment.title, "购买60宝石");
  EXPECT_EQ(payment.extra, "");
  EXPECT_EQ(payment.payUrl, "http://127.0.0.1:9/pay");
}

TEST_F(JavaStandIn, AnActivityOfTheAppReplacesTheStandIn) {
  struct Recording : engine::JavaActivity {
    int updates = 0;
    void updateAPK(const std::string&, const std::string&) override { ++updates; }
    bool payWanPu(const std::string&, float, const std::string&, const std::string&, const std::string&) override {
      return true;
    }
  };
  const auto own = std::make_shared<Recording>();
  engine::setJavaActivity(own);
  engine::getInstnce()->updateAPK("a", "b");
  EXPECT_EQ(own->updates, 1);
  engine::setJavaActivity(nullptr);
  EXPECT_TRUE(std::dynamic_pointer_cast<DesktopActivity>(engine::getInstnce()));
}

TEST_F(JavaStandIn, AReceiptFromAnotherThreadIsHandledOnTheEngineThreadInTheNextFrame) {
  // Held until the end of the test, because a handler whose owner is gone gets no receipts.
  const engine::Ref<engine::Node> owner = engine::Node::create();
  std::vector<std::string> seen;
  std::thread::id handledOn;
  engine::setReceiptHandler(owner, [&](const std::string& receipt) {
    seen.push_back(receipt);
    handledOn = std::this_thread::get_id();
  });

  // These four bytes are not valid UTF-8 and have to arrive exactly as they were delivered.
  DesktopActivity::deliverReceipt(std::string("\xb9\xba\xc2\xf2", 4));
  DesktopActivity::deliverReceipt("second");
  // Even a delivery made on the engine thread itself, as here, must wait for the next update.
  EXPECT_TRUE(seen.empty()) << "the Java thread must not run the game's work";
  engine::scheduler().update(0);
  EXPECT_EQ(seen, (std::vector<std::string>{std::string("\xb9\xba\xc2\xf2", 4), "second"}));
  EXPECT_EQ(handledOn, std::this_thread::get_id());
}

TEST_F(JavaStandIn, ReceiptsWithoutALiveHandlerWaitAndKeepTheirOrder) {
  std::vector<std::string> seen;
  {
    // The node dies at the end of this block and leaves behind a handler whose owner no longer
    // exists.
    const engine::Ref<engine::Node> gone = engine::makeRef<engine::Node>();
    engine::setReceiptHandler(gone, [&](const std::string& receipt) { seen.push_back("gone:" + receipt); });
  }
  DesktopActivity::deliverReceipt("first");
  // With no live owner the receipt must neither run the old handler nor be lost.
  engine::scheduler().update(0);
  EXPECT_TRUE(seen.empty());

  const engine::Ref<engine::Node> owner = engine::Node::create();
  DesktopActivity::deliverReceipt("second");
  engine::setReceiptHandler(owner, [&](const std::string& receipt) { seen.push_back(receipt); });
  engine::scheduler().update(0);
  // Both receipts came before the new handler was set, so one update hands over the backlog in
  // order of delivery. The old handler would have shown itself by the prefix "gone:".
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
