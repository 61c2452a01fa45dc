/*
 * Tests how controllers carry an event through to its reply without a server: a test raises the
 * event with handEvent, puts the reply's JSON into KvDataMgr under the message id and calls the
 * controller's reply handler by hand. SellController and RecordingView record what comes out, so
 * the checks read plain lists and sums. Other tests cover refusals and confirmations on the
 * running scene, the controller factory, the choice between the two forms of handEvent and the
 * typed reading of KvEventArgs.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/controller_factory.h"
#include "app/lotery_controller.h"
#include "app_fixture.h"
#include "data/hub_tags.h"
#include "ui/controller/controller_interface.h"

namespace korve::test {
namespace {

/// A view that records what its controller hands back.
struct RecordingView : KvMessageCB {
  std::vector<std::pair<int, std::string>> results;
  void updateUI(int messageId, const std::string& text) override { results.emplace_back(messageId, text); }
};

/// A controller written the way feature controllers are: an event sends, success changes something and tells the view.
class SellController : public KvControllerInterface {
 public:
  static SellController* create() { return engine::make<SellController>(); }

  int credited = 0;
  std::vector<int> classicReplies;
  std::vector<std::string> names;
  std::vector<bool> wrongTypes;

  void updateUI(int messageId, const std::string& /*text*/) override {
    classicReplies.push_back(standardParseStringByMessageID(messageId));
  }

  using KvControllerInterface::confirm;
  using KvControllerInterface::refuse;

 protected:
  void handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) override {
    // Set first, since notifyUI in the success step reports to this sender.
    setSender(sender);
    names.push_back(args.get<std::string>(1));
    wrongTypes.push_back(!args.at<std::string>(0).has_value());
    const long price = args.get<long>(0);
    if (event == 260) {
      // The step runs only when a successful reply arrives; price is captured by value because
      // args may be gone by then.
      request(260, {{"pkgId", price}}, [this, price](const engine::JsonView& data) {
        credited += static_cast<int>(price) + data["bonus"].asInt();
        notifyUI(260, "");
      });
    } else {
      send(event, {});
    }
  }
};

using Controller = AppTest;

// Must run before the handler, which is called with an empty text and finds the reply's body in
// KvDataMgr by id.
void storeReply(int id, const std::string& text) { KvDataMgr::getInstance()->setMessageDataByID(id, text); }

TEST_F(Controller, ASuccessfulReplyRunsTheSuccessStepAndTellsTheView) {
  RecordingView view;
  engine::Ref<SellController> controller = SellController::create();
  controller->handEvent(260, &view, 350, "剑");
  EXPECT_EQ(controller->names.back(), "剑");
  EXPECT_TRUE(controller->wrongTypes.back()) << "a number is never read as a text";

  const KvRequest::Handler handler = controller->replyHandler();
  // A failed reply: neither the success step nor the view hears of it, and the check of
  // classicReplies below shows that it does not reach updateUI either.
  storeReply(260, R"({"code":703})");
  handler(260, "");
  EXPECT_EQ(controller->credited, 0);
  EXPECT_TRUE(view.results.empty());

  controller->handEvent(260, &view, 350, "剑");
  storeReply(260, R"({"code":200,"data":{"bonus":5}})");
  handler(260, "");
  EXPECT_EQ(controller->credited, 355);
  ASSERT_EQ(view.results.size(), 1u);
  EXPECT_EQ(view.results[0].first, 260);
  EXPECT_EQ(controller->getLastReplyData()["bonus"].asInt(), 5);

  // The success above used up the request and no new event follows, so this reply has no step to
  // run; with one, credited would reach 355 + 350 + 9 = 714.
  storeReply(260, R"({"code":452,"data":{"bonus":9}})");
  handler(260, "");
  EXPECT_EQ(controller->credited, 355) << "a reply with no request pending goes to updateUI";
  EXPECT_EQ(controller->classicReplies, std::vector<int>{KvRequest::Silent});
  EXPECT_EQ(controller->getLastReplyData()["bonus"].asInt(), 5) << "452 leaves the last data as it was";
}

TEST_F(Controller, ALateReplyRunsNothingOnADestroyedController) {
  RecordingView view;
  KvRequest::Handler handler;
  {
    engine::Ref<SellController> controller = SellController::create();
    controller->handEvent(260, &view, 350, "剑");
    handler = controller->replyHandler();
  }
  // The frame pool may hold the new controller beyond its Ref; draining it destroys the controller
  // while the handler lives on.
  engine::drainFramePool();
  EXPECT_EQ(handler.owner(), nullptr);
  storeReply(260, R"({"code":200,"data":{}})");
  handler(260, "");  // the body and its controller were closed while the reply was awaited
  EXPECT_TRUE(view.results.empty());

  // Another screen registered the same id meanwhile: the gone controller's handler takes nothing from it.
  engine::Ref<SellController> newer = SellController::create();
  newer->handEvent(260, &view, 10, "盾");
  const KvRequest::Handler newerHandler = newer->replyHandler();
  // No new reply is stored: this call reads the body left from above, which shows that the old
  // handler did not consume it. Its data has no bonus, so credited is 10 + 0.
  newerHandler(260, "");
  EXPECT_EQ(newer->credited, 10);
}

TEST_F(Controller, ARefusalShowsWhyAndEndsTheTour) {
  KvRookieGuideHelper::getInstance()->startTour();
  for (int i = 0; i < 16; ++i) KvRookieGuideHelper::getInstance()->checkGroup();  // the hire confirmation's step
  SellController::refuse("金币不足!");
  EXPECT_EQ(toastText(), "金币不足!");
  EXPECT_FALSE(gRookieGuideEnabled);
  EXPECT_EQ(scene()->getChildByTag(tag::GuideStep), nullptr) << "no spotlight over a closed popup";
}

TEST_F(Controller, NotifyWithoutASenderDoesNothing) {
  engine::Ref<SellController> controller = SellController::create();
  controller->notifyUI(260, "x");  // must not crash
  RecordingView view;
  controller->setSender(&view);
  controller->notifyUI(261, "text");
  // One result, not two: the call made before there was a sender is dropped, not kept for later.
  ASSERT_EQ(view.results.size(), 1u);
  EXPECT_EQ(view.results[0], (std::pair<int, std::string>{261, "text"}));
}

TEST_F(Controller, AConfirmationRunsOnOkOnlyWhileItsControllerLives) {
  bool ran = false;
  {
    engine::Ref<SellController> controller = SellController::create();
    controller->confirm("卖掉?", [&] { ran = true; });
  }
  engine::drainFramePool();
  // answer returns false without a popup, so this also shows that the confirmation outlived its
  // controller.
  ASSERT_TRUE(answer(true));
  EXPECT_FALSE(ran);
  EXPECT_EQ(confirmation(), nullptr) << "OK still closes the popup";

  engine::Ref<SellController> controller = SellController::create();
  controller->confirm("卖掉?", [&] { ran = true; });
  ASSERT_TRUE(answer(false));
  EXPECT_FALSE(ran);
  controller->confirm("卖掉?", [&] { ran = true; });
  ASSERT_TRUE(answer(true));
  EXPECT_TRUE(ran);
}

TEST_F(Controller, TheFactoryMakesTheLotteryControllerAndNothingOutsideItsTable) {
  EXPECT_NE(
      dynamic_cast<KvLoteryController*>(KvControllerFactory::createController(KvControllerFactory::LOTERY, nullptr)),
      nullptr);
  EXPECT_EQ(KvControllerFactory::createController(static_cast<KvControllerFactory::ControllerType>(15), nullptr),
            nullptr);
  EXPECT_EQ(KvControllerFactory::createController(static_cast<KvControllerFactory::ControllerType>(-1), nullptr),
            nullptr);
}

/// A controller with both forms of events, as the equipment controller has.
class BundleController : public KvControllerInterface {
 public:
  using KvControllerInterface::handEvent;
  // This override would hide the base's other handEvent forms by name; the using-declaration above
  // keeps them callable.
  void handEvent(int event, ValueBundle* /*args*/) override { bundles.push_back(event); }
  void updateUI(int /*messageId*/, const std::string& /*text*/) override {}

  std::vector<int> events, bundles;

 protected:
  void handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& /*args*/) override {
    events.push_back(event);
    EXPECT_EQ(sender, nullptr);
  }
};

TEST_F(Controller, AnEventWithoutASenderReachesTheArgumentFormNotTheBundleForm) {
  auto controller = engine::makeRef<BundleController>();
  // A bare nullptr could stand for a sender or a bundle; it must count as a sender, and only a
  // pointer typed as ValueBundle* picks the bundle form.
  controller->handEvent(7, nullptr);
  controller->handEvent(8, nullptr, 3L);
  controller->handEvent(9, static_cast<ValueBundle*>(nullptr));
  EXPECT_EQ(controller->events, (std::vector<int>{7, 8}));
  EXPECT_EQ(controller->bundles, std::vector<int>{9});
}

TEST(EventArgs, ReadsArgumentsByTheirTypesAndNothingElse) {
  struct Record : engine::Node {};
  struct Other : engine::Node {};
  engine::WeakRef<Record> alive;
  KvEventArgs args;
  {
    engine::Ref<Record> record = engine::makeRef<Record>();
    // Watches the record without holding it, so after the block it is alive only if args kept it.
    alive = record.get();
    // 3000000000 is above the largest 32-bit int, 2147483647, so reading it back intact shows that
    // it was not squeezed through one.
    args = KvEventArgs(7, 3000000000ULL, 2.5, "名字", record.get(), nullptr, true);
  }
  EXPECT_EQ(args.size(), 7u);
  EXPECT_EQ(args.get<int>(0), 7);
  EXPECT_EQ(args.get<long>(0), 7);
  EXPECT_EQ(args.get<unsigned long long>(1), 3000000000ULL);
  EXPECT_DOUBLE_EQ(args.get<double>(2), 2.5);
  EXPECT_EQ(args.get<std::string>(3), "名字");
  ASSERT_NE(alive.get(), nullptr) << "the event keeps its record alive";
  EXPECT_EQ(args.get<Record*>(4), alive.get());
  EXPECT_EQ(args.get<engine::Node*>(4), alive.get()) << "read through a base";
  EXPECT_FALSE(args.at<Other*>(4).has_value()) << "never as an unrelated record";
  // A bare nullptr names no record type, yet it must read as a null Record.
  EXPECT_EQ(args.get<Record*>(5), nullptr);
  EXPECT_TRUE(args.get<bool>(6));

  EXPECT_FALSE(args.at<std::string>(0).has_value());
  EXPECT_FALSE(args.at<int>(3).has_value());
  EXPECT_FALSE(args.at<int>(7).has_value()) << "past the last argument";
  EXPECT_EQ(args.get<int>(9, -1), -1);
}

}  // namespace
}  // namespace korve::test
