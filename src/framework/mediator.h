#pragma once

#include <string>
#include <vector>

#include "framework/notification.h"
#include "framework/notifier.h"

namespace KORVE {

/// Connects a screen to the notifications it is interested in.
class IMediator : public IBase {
 public:
  virtual std::string getMediatorName() const = 0;
  virtual void setViewComponent(void* component) = 0;
  virtual void* getViewComponent() = 0;
  virtual void registerInterestsObservers() = 0;
  virtual void removeAllObservers() = 0;
  virtual void handleNotification(const INotification& notification) = 0;
  virtual void onRegister() = 0;
  virtual void onRemove() = 0;
};

/// Base of the game's mediators. A subclass fills the interest list and the name in its constructor and overrides
/// `handleNotification`, `onRegister` and `onRemove`.
class Mediator : public IMediator, public Notifier {
 public:
  std::string getMediatorName() const override { return mediatorName_; }
  void setViewComponent(void* component) override { viewComponent_ = component; }
  void* getViewComponent() override { return viewComponent_; }
  /// Registers with the view, for each interest in list order, an observer that calls `handleNotification`.
  void registerInterestsObservers() override;
  void removeAllObservers() override;
  void handleNotification(const INotification& /*notification*/) override {}
  void onRegister() override {}
  void onRemove() override {}

 protected:
  explicit Mediator(std::string name = {}, std::vector<std::string> interests = {})
      : interests_(std::move(interests)), mediatorName_(std::move(name)) {}

  /// Notification names, in the order they are registered.
  std::vector<std::string> interests_;
  std::string mediatorName_;

 private:
  /// The screen the mediator drives; not owned.
  void* viewComponent_ = nullptr;
};

}  // namespace KORVE
