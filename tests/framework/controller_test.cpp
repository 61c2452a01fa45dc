/*
 * Checks that a notification's name leads to a command: the controller calls the factory
 * registered under that name, runs what it made and lets it go with the frame. The factories of
 * ControllerTest make CountingCommands, which write each run into the fixture's runs and track
 * themselves in statics that outlast a single test. Order against mediators is checked through the
 * log that the base fixture shares with its recorders.
 */
#include "framework/controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recorder.h"

namespace korve::test {
namespace {

using ::testing::ElementsAre;

/// Counts the commands that exist and records each run with the notification's content.
class CountingCommand : public KORVE::Command {
 public:
  CountingCommand(std::vector<std::string>& runs, std::string label) : runs_(runs), label_(std::move(label)) {
    ++alive;
  }
  ~CountingCommand() override { --alive; }

  void execute(const KORVE::INotification& notification) override {
    // Reads the content as an int with no null check, so each notification sent to this command
    // must carry a pointer to one.
    runs_.push_back(label_ + " " + notification.getNotificationName() + " " +
                    std::to_string(*static_cast<int*>(notification.getContent())) + " " + notification.getType());
    executed.push_back(this);
  }

  static inline int alive = 0;
  static inline std::vector<const void*> executed;

 private:
  std::vector<std::string>& runs_;
  std::string label_;
};

class ControllerTest : public FrameworkTest {
 protected:
  // A test may end with its command still registered. The factory captured this fixture, so it
  // must leave the controller before the fixture dies.
  ~ControllerTest() override { facade.removeCommand("Command_Name"); }

  std::function<KORVE::ICommand*()> factory(std::string label) {
    return [this, label] { return engine::make<CountingCommand>(runs, label); };
  }

  std::vector<std::string> runs;
};

TEST_F(ControllerTest, EachNotificationRunsANewCommandOfTheFirstFactory) {
  facade.registerCommand("Command_Name", factory("first"));
  facade.registerCommand("Command_Name", factory("second"));
  int one = 1;
  int two = 2;
  CountingCommand::executed.clear();
  facade.sendNotification("Command_Name", &one, "t");
  facade.sendNotification("Command_Name", &two);
  EXPECT_THAT(runs, ElementsAre("first Command_Name 1 t", "first Command_Name 2 "));
  ASSERT_EQ(CountingCommand::executed.size(), 2u);
  // Different addresses prove different commands only because the first one still lives when the
  // second is made; a freed address could be used again.
  EXPECT_NE(CountingCommand::executed[0], CountingCommand::executed[1]);
  // Both live to the end of the frame, and no longer.
  EXPECT_EQ(CountingCommand::alive, 2);
  engine::drainFramePool();
  EXPECT_EQ(CountingCommand::alive, 0);
}

TEST_F(ControllerTest, CommandsAndMediatorsRunInTheOrderOfRegistration) {
  add(Recorder::create("BeforeCommand", {"Command_Name"}, log));
  facade.registerCommand("Command_Name", [this] {
    log->push_back("command");
    return engine::make<KORVE::Command>();
  });
  add(Recorder::create("AfterCommand", {"Command_Name"}, log));
  // Drops the lines that registering the two recorders wrote.
  log->clear();
  send("Command_Name");
  EXPECT_THAT(*log, ElementsAre("BeforeCommand got Command_Name", "command", "AfterCommand got Command_Name"));
}

TEST_F(ControllerTest, RemovingACommandStopsItAndFreesTheName) {
  int value = 7;
  facade.registerCommand("Command_Name", factory("old"));
  facade.removeCommand("Command_Name");
  // Removing a name that was never registered must do nothing.
  facade.removeCommand("Command_Never");
  facade.sendNotification("Command_Name", &value);
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(facade.retrieveCommand("Command_Name"), nullptr);

  facade.registerCommand("Command_Name", factory("new"));
  facade.sendNotification("Command_Name", &value);
  EXPECT_THAT(runs, ElementsAre("new Command_Name 7 "));
}

}  // namespace
}  // namespace korve::test
