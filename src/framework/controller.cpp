/*
 * Runs a new command for each notification whose name has a factory. Registering a name stores the
 * factory and puts one observer in the view. When the view delivers that name, the observer calls
 * `executeCommand`, which makes the command, runs it and lets go of it.
 */
#include "framework/controller.h"

#include <utility>

#include "framework/view.h"

namespace KORVE {

Controller::Controller() : view_(View::getInstance()) {}

Controller* Controller::getInstance() {
  // The reference is on the heap and is not deleted, so the controller is not destroyed during
  // static destruction at exit.
  static auto* const instance = new engine::Ref<Controller>(engine::makeRef<Controller>());
  return instance->get();
}

void Controller::registerCommand(const std::string& name, std::function<ICommand*()> factory) {
  const auto it = commands_.find(name);
  if (it != commands_.end() && it->second) return;
  // A name whose factory was empty already has its observer.
  const bool observed = it != commands_.end();
  commands_[name] = std::move(factory);
  if (view_ && !observed) {
    // The first `this` is the context by which `removeCommand` finds the observer, the second the
    // owner kept alive during a call.
    const auto observer = engine::makeRef<Observer>(
        [this](const INotification& notification) { executeCommand(notification); }, this, this);
    view_->registerObserver(name, observer);
  }
}

void Controller::removeCommand(const std::string& name) {
  if (commands_.erase(name) > 0 && view_) view_->removeObserver(name, this);
}

ICommand* Controller::retriveCommand(const std::string& name) {
  const auto it = commands_.find(name);
  if (it == commands_.end() || !it->second) return nullptr;
  // The copy keeps the function alive if the factory removes its own name while it runs.
  const auto factory = it->second;
  return factory();
}

void Controller::executeCommand(const INotification& notification) {
  const engine::Ref<ICommand> command = retriveCommand(notification.getNotificationName());
  if (command) command->execute(notification);
}

}  // namespace KORVE
