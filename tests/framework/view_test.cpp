/*
 * Checks how the view delivers a notification while its receivers add, remove and replace
 * mediators and commands. The tests share one picture: a delivery reaches, in order of
 * registration, the observers present when it began, leaving out those removed before their turn.
 * Typically a test registers Recorders, clears the log of the lines this wrote, sends, and
 * compares the log. Some tests drain the frame pool first, so that the view's table holds the last
 * reference to a mediator and its destruction shows in the log.
 */
#include "framework/view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "recorder.h"

namespace korve::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ViewTest = FrameworkTest;

TEST_F(ViewTest, DeliversInRegistrationOrderAndReregisteringMovesToTheBack) {
  add(Recorder::create("DeliveryA", {"Delivery_Order"}, log, "A"));
  add(Recorder::create("DeliveryB", {"Delivery_Order", "Delivery_Other"}, log, "B"));
  log->clear();
  send("Delivery_Order");
  send("Delivery_Unknown");
  EXPECT_THAT(*log, ElementsAre("A got Delivery_Order", "B got Delivery_Order"));

  facade.removeMediator("DeliveryA");
  add(Recorder::create("DeliveryA", {"Delivery_Order"}, log, "A"));
  // The frame still holds the removed A; draining destroys it here, and the clear below takes away
  // its last line.
  engine::drainFramePool();
  log->clear();
  send("Delivery_Order");
  EXPECT_THAT(*log, ElementsAre("B got Delivery_Order", "A got Delivery_Order"));
}

TEST_F(ViewTest, AnObserverAddedDuringADeliveryWaitsForTheNextOne) {
  Recorder* first = add(Recorder::create("LateFirst", {"Late_Name"}, log));
  first->onNotification = [this](const KORVE::INotification&) {
    // The handler runs in both deliveries; without this check the second would register LateSecond
    // again and replace it.
    if (!facade.retrieveMediator("LateSecond")) add(Recorder::create("LateSecond", {"Late_Name"}, log));
  };
  log->clear();
  send("Late_Name");
  EXPECT_THAT(*log, ElementsAre("LateFirst got Late_Name", "LateSecond registers interests", "LateSecond registered"));
  log->clear();
  send("Late_Name");
  EXPECT_THAT(*log, ElementsAre("LateFirst got Late_Name", "LateSecond got Late_Name"));
}

TEST_F(ViewTest, AReceiverThatClosesAnotherScreenSkipsItsMediator) {
  Recorder* closer = add(Recorder::create("Closer", {"Close_Name"}, log));
  add(Recorder::create("Closed", {"Close_Name"}, log));
  closer->onNotification = [this](const KORVE::INotification&) { facade.removeMediator("Closed"); };
  // Ends the frame's hold on both mediators, so that "Closed destroyed" is written within the
  // delivery.
  engine::drainFramePool();
  log->clear();
  send("Close_Name");
  // The closed mediator is gone at once: only the closer's reference from the table kept it.
  EXPECT_THAT(*log,
              ElementsAre("Closer got Close_Name", "Closed removes observers", "Closed removed", "Closed destroyed"));
}

TEST_F(ViewTest, AScreenOpenedAndClosedInOneFrameIsSkippedThoughStillAlive) {
  Recorder* closer = add(Recorder::create("OpenCloser", {"Open_Close"}, log));
  // Created in this frame: the frame still holds it after its removal.
  engine::WeakRef<Recorder> closed = add(Recorder::create("OpenClosed", {"Open_Close"}, log));
  closer->onNotification = [this](const KORVE::INotification&) { facade.removeMediator("OpenClosed"); };
  log->clear();
  send("Open_Close");
  // There was no drain, so the object outlives its removal; it must be skipped for being removed,
  // not for being dead.
  EXPECT_NE(closed.get(), nullptr);
  EXPECT_THAT(*log, ElementsAre("OpenCloser got Open_Close", "OpenClosed removes observers", "OpenClosed removed"));
}

TEST_F(ViewTest, ACommandReplacedByAnEarlierReceiverRunsFromTheNextDelivery) {
  const auto factory = [this](std::string label) {
    // The line is written when the factory is called, so the log shows which factory made a
    // command.
    return [this, label] {
      log->push_back(label + " command");
      return engine::make<KORVE::Command>();
    };
  };
  Recorder* replacer = add(Recorder::create("CommandReplacer", {"Replaced_Command"}, log));
  facade.registerCommand("Replaced_Command", factory("old"));
  bool replaced = false;
  replacer->onNotification = [&, this](const KORVE::INotification&) {
    // exchange returns the old value: false in the first delivery, which replaces the command, and
    // true in the second, which must leave the new command's observer in place.
    if (std::exchange(replaced, true)) return;
    facade.removeCommand("Replaced_Command");
    facade.registerCommand("Replaced_Command", factory("new"));
  };
  log->clear();
  send("Replaced_Command");
  // The old command's observer was removed, so neither factory runs in this delivery.
  EXPECT_THAT(*log, ElementsAre("CommandReplacer got Replaced_Command"));
  log->clear();
  send("Replaced_Command");
  // The fixture's end removes only mediators, and this factory captured the fixture.
  facade.removeCommand("Replaced_Command");
  EXPECT_THAT(*log, ElementsAre("CommandReplacer got Replaced_Command", "new command"));
}

TEST_F(ViewTest, AMediatorThatRemovesItselfLivesUntilItsHandlerReturns) {
  Recorder* self = add(Recorder::create("SelfRemover", {"Self_Name"}, log));
  add(Recorder::create("Bystander", {"Self_Name"}, log));
  engine::WeakRef<Recorder> weak = self;
  bool aliveAfterRemoval = false;
  self->onNotification = [&, self](const KORVE::INotification&) {
    facade.removeMediator("SelfRemover");
    aliveAfterRemoval = weak.get() != nullptr;
    self->setViewComponent(nullptr);  // still usable
  };
  // From here the view's table alone holds the mediator, so what keeps it alive after its own
  // removal must be the delivery.
  engine::drainFramePool();
  log->clear();
  send("Self_Name");
  EXPECT_TRUE(aliveAfterRemoval);
  EXPECT_EQ(weak.get(), nullptr);
  // The destroyed line stands before Bystander's: the last reference is dropped as soon as the
  // handler returns, not when the delivery ends.
  EXPECT_THAT(*log, ElementsAre("SelfRemover got Self_Name", "SelfRemover removes observers", "SelfRemover removed",
                                "SelfRemover destroyed", "Bystander got Self_Name"));
}

TEST_F(ViewTest, ReplacingAMediatorRemovesTheOldOneCompletelyFirst) {
  add(Recorder::create("Replaced", {"Replace_One"}, log, "M1"));
  engine::drainFramePool();
  log->clear();
  add(Recorder::create("Replaced", {"Replace_Two"}, log, "M2"));
  EXPECT_THAT(*log, ElementsAre("M1 removes observers", "M1 removed", "M1 destroyed", "M2 registers interests",
                                "M2 registered"));
  log->clear();
  send("Replace_One");
  send("Replace_Two");
  EXPECT_THAT(*log, ElementsAre("M2 got Replace_Two"));
}

TEST_F(ViewTest, ARequestAnsweredDuringOnRegisterReachesTheMediator) {
  auto* mediator = Recorder::create("Eager", {"Eager_CB"}, log);
  // Set before add(), which runs it; the answer arrives because the interests are registered
  // before onRegister.
  mediator->whenRegistered = [mediator] { mediator->sendNotification("Eager_CB", nullptr); };
  add(mediator);
  EXPECT_THAT(*log, ElementsAre("Eager registers interests", "Eager registered", "Eager got Eager_CB"));
}

TEST_F(ViewTest, RemovedMediatorsHearNothingAndUnknownNamesAreIgnored) {
  add(Recorder::create("Leaving", {"Leave_Name"}, log));
  facade.removeMediator("Leaving");
  facade.removeMediator("NeverRegistered");
  log->clear();
  send("Leave_Name");
  EXPECT_THAT(*log, IsEmpty());
  EXPECT_EQ(facade.retrieveMediator("Leaving"), nullptr);
}

TEST_F(ViewTest, RemoveObserverTakesOnlyTheFirstMatchOfItsContext) {
  KORVE::View* view = KORVE::View::getInstance();
  int context = 0;
  int other = 0;
  std::vector<int> calls;
  for (int i : {1, 2}) {
    view->registerObserver("Context_Name", KORVE::Observer::create([&, i](auto&) { calls.push_back(i); }, &context));
  }
  view->registerObserver("Context_Name", KORVE::Observer::create([&](auto&) { calls.push_back(3); }, &other));
  // Takes the observer that adds 1; the one that adds 2 has the same context and stays.
  view->removeObserver("Context_Name", &context);
  // No observer was registered with this context, so nothing goes.
  view->removeObserver("Context_Name", &calls);
  send("Context_Name");
  EXPECT_THAT(calls, ElementsAre(2, 3));
  // The observers write to locals of this test, so the ones left must go before it returns.
  view->removeObserver("Context_Name", &context);
  view->removeObserver("Context_Name", &other);
}

}  // namespace
}  // namespace korve::test
