/*
 * Checks the facade's life and its table of proxies. A facade is published while it initialises
 * and withdrawn when it is destroyed, and the operations tried on one that was never initialised
 * do nothing. CountedProxy counts its living objects in an int owned by the test, so a test can
 * tell who still holds a proxy: the frame, until engine::drainFramePool(), or the model, until the
 * proxy is replaced or removed.
 */
#include "framework/facade.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/model.h"
#include "framework/view.h"
#include "recorder.h"

namespace korve::test {
namespace {

using ::testing::ElementsAre;

class CountedProxy : public KORVE::Proxy {
 public:
  explicit CountedProxy(int& alive) : alive_(alive) { ++alive_; }
  ~CountedProxy() override { --alive_; }

 private:
  int& alive_;
};

/// A game's facade: its overrides run, in the base's order, when its constructor initialises it.
class GameFacade : public KORVE::Facade {
 public:
  // The overrides run because this call comes from GameFacade's own constructor; from the base's
  // constructor the base versions would run. log_ is bound by then, and they write to it.
  explicit GameFacade(Log& log) : log_(log) { initializeFacade(); }

  void initializeModel() override {
    log_.push_back("model");
    Facade::initializeModel();
    // The view is not set yet, so this reaches nobody.
    sendNotification("Facade_Init", nullptr, "from model");
  }
  void initializeView() override {
    log_.push_back("view");
    Facade::initializeView();
  }
  void initializeController() override {
    log_.push_back("controller");
    Facade::initializeController();
    // The facade is published before its initialisation, and its view is set by now, so a notifier reaches it.
    KORVE::Notifier().sendNotification("Facade_Init", nullptr, "from controller");
  }

 private:
  Log& log_;
};

TEST(Facade, SendingWithoutAFacadeDoesNothing) {
  ASSERT_EQ(KORVE::Facade::getInstance(), nullptr);
  KORVE::Notifier notifier;
  notifier.sendNotification("Facade_Nobody", nullptr);
  EXPECT_EQ(KORVE::Notifier::getFacde(), nullptr);
}

TEST(Facade, ADerivedFacadeInitialisesModelViewControllerAndIsPublishedFirst) {
  Log log;
  int heard = 0;
  // The address of heard serves as the observer's context, the key by which removeObserver finds
  // it again; left in place, the callback would refer to a local that is gone after the test.
  KORVE::View::getInstance()->registerObserver("Facade_Init", KORVE::Observer::create([&](auto&) { ++heard; }, &heard));
  {
    GameFacade facade(log);
    EXPECT_EQ(KORVE::Notifier::getFacde(), &facade);
    EXPECT_THAT(log, ElementsAre("model", "view", "controller"));
  }
  EXPECT_EQ(KORVE::Facade::getInstance(), nullptr);
  KORVE::View::getInstance()->removeObserver("Facade_Init", &heard);
  // Only the controller's notification: the model's was sent before the facade had its view.
  EXPECT_EQ(heard, 1);
}

TEST(Facade, EveryOperationIsANoOpWithoutItsTarget) {
  KORVE::Facade facade;  // not initialised
  int alive = 0;
  facade.registerProxy("Proxy_Name", engine::make<CountedProxy>(alive));
  facade.registerCommand("Facade_Command", [] { return engine::make<KORVE::Command>(); });
  facade.registerMediator(
      engine::make<Recorder>("Facade_Mediator", std::vector<std::string>{}, std::make_shared<Log>()));
  facade.sendNotification("Facade_Command", nullptr);
  EXPECT_EQ(facade.retrieveProxy("Proxy_Name"), nullptr);
  EXPECT_EQ(facade.retrieveCommand("Facade_Command"), nullptr);
  EXPECT_EQ(facade.retrieveMediator("Facade_Mediator"), nullptr);
  engine::drainFramePool();
  // Nothing retained the proxy, so the end of the frame frees it.
  EXPECT_EQ(alive, 0);
}

using ModelTest = FrameworkTest;

TEST_F(ModelTest, ProxiesAreHeldUntilReplacedOrRemoved) {
  int alive = 0;
  auto* first = engine::make<CountedProxy>(alive);
  facade.registerProxy("Proxy_Name", first);
  engine::drainFramePool();
  EXPECT_EQ(facade.retrieveProxy("Proxy_Name"), first);

  auto* second = engine::make<CountedProxy>(alive);
  facade.registerProxy("Proxy_Name", second);
  engine::drainFramePool();
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(facade.retrieveProxy("Proxy_Name"), second);

  facade.removeProxy("Proxy_Missing");
  EXPECT_EQ(facade.retrieveProxy("Proxy_Missing"), nullptr);
  EXPECT_EQ(alive, 1);
  facade.removeProxy("Proxy_Name");
  // The frame let go of this proxy at the last drain, so the model's reference was the only one
  // and removal frees it at once.
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(facade.retrieveProxy("Proxy_Name"), nullptr);
}

TEST_F(ModelTest, TheBaseProxyHasNoNameSoRegistersUnderTheEmptyOne) {
  int alive = 0;
  auto* proxy = engine::make<CountedProxy>(alive);
  facade.registerProxy(proxy);
  EXPECT_EQ(facade.retrieveProxy(""), proxy);
  EXPECT_EQ(proxy->getData(), nullptr);
  facade.removeProxy("");
  // This proxy was made in the current frame, which holds it even after its removal, so the count
  // falls to 0 only with the drain.
  engine::drainFramePool();
  EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace korve::test
