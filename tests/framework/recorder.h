/*
 * Gives the framework tests a mediator that logs its own life and a fixture that cleans up after
 * it. A test creates a Recorder on the fixture's log, passes it to add(), sends notifications and
 * compares the log's lines and their order. The lines come in call order, since a hook writes its
 * line before it calls the base or the optional action.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/facade.h"
#include "framework/mediator.h"

namespace korve::test {

using Log = std::vector<std::string>;

/// A mediator that writes each hook it runs into a log, and runs optional actions on notification and registration.
class Recorder : public KORVE::Mediator {
 public:
  // The base is initialised first, so the name has already moved into Mediator, and an empty label
  // has to take it back from getMediatorName().
  Recorder(std::string name, std::vector<std::string> interests, std::shared_ptr<Log> log, std::string label = {})
      : Mediator(std::move(name), std::move(interests)),
        log_(std::move(log)),
        label_(label.empty() ? getMediatorName() : std::move(label)) {}
  ~Recorder() override { log_->push_back(label_ + " destroyed"); }

  static Recorder* create(std::string name, std::vector<std::string> interests, std::shared_ptr<Log> log,
                          std::string label = {}) {
    return engine::make<Recorder>(std::move(name), std::move(interests), std::move(log), std::move(label));
  }

  void registerInterestsObservers() override {
    log_->push_back(label_ + " registers interests");
    Mediator::registerInterestsObservers();
  }
  void removeAllObservers() override {
    log_->push_back(label_ + " removes observers");
    Mediator::removeAllObservers();
  }
  void handleNotification(const KORVE::INotification& notification) override {
    log_->push_back(label_ + " got " + notification.getNotificationName());
    if (onNotification) onNotification(notification);
  }
  void onRegister() override {
    log_->push_back(label_ + " registered");
    if (whenRegistered) whenRegistered();
  }
  void onRemove() override { log_->push_back(label_ + " removed"); }

  std::function<void(const KORVE::INotification&)> onNotification;
  std::function<void()> whenRegistered;

 private:
  // Shared, because the destructor still writes a line, which may come after the test has dropped
  // its own log.
  std::shared_ptr<Log> log_;
  std::string label_;
};

/// A facade over the framework's singletons that lives for one test.
class FrameworkTest : public ::testing::Test {
 protected:
  FrameworkTest() { facade.initializeFacade(); }
  ~FrameworkTest() override {
    // A name may stand here twice or be removed already; removing an unknown one does nothing.
    for (const std::string& name : registered_) facade.removeMediator(name);
    // Ends the frame here, so that objects made by one test do not live on into the next.
    engine::drainFramePool();
  }

  /// Registers a mediator that the test's end removes again, since the view outlives the test.
  Recorder* add(Recorder* mediator) {
    registered_.push_back(mediator->getMediatorName());
    facade.registerMediator(mediator);
    return mediator;
  }

  void send(const std::string& name, void* content = nullptr) { facade.sendNotification(name, content); }

  KORVE::Facade facade;
  std::shared_ptr<Log> log = std::make_shared<Log>();

 private:
  std::vector<std::string> registered_;
};

}  // namespace korve::test
