#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "framework/mediator.h"
#include "framework/observer.h"

namespace KORVE {

/// Delivers notifications to observers and keeps the registered mediators.
class IView : public IBase {
 public:
  virtual void registerObserver(const std::string& name, IObserver* observer) = 0;
  virtual void removeObserver(const std::string& name, const void* context) = 0;
  virtual void notifyObservers(const INotification& notification) = 0;
  virtual void registerMediator(IMediator* mediator) = 0;
  virtual IMediator* retrieveMediator(const std::string& name) = 0;
  virtual void removeMediator(const std::string& name) = 0;
};

/// The view. It owns its observers, which stay in registration order within one name, and holds a reference on each
/// registered mediator.
class View : public IView {
 public:
  static View* getInstance();

  /// Adds the observer behind those already registered under the name; no duplicate check.
  void registerObserver(const std::string& name, IObserver* observer) override;
  /// Removes the first observer of the name whose context matches; none is fine.
  void removeObserver(const std::string& name, const void* context) override;
  /// Calls the observers of the notification's name that were registered when the delivery began, in registration
  /// order, skipping any that an earlier receiver removed.
  void notifyObservers(const INotification& notification) override;
  /// Replaces any mediator of the same name, then registers the interests and runs `onRegister`.
  void registerMediator(IMediator* mediator) override;
  IMediator* retrieveMediator(const std::string& name) override;
  /// Removes the mediator's observers, runs its `onRemove` and lets it go; a name not registered is ignored.
  void removeMediator(const std::string& name) override;

 private:
  bool isRegistered(const std::string& name, const IObserver* observer) const;

  std::multimap<std::string, engine::Ref<IObserver>> observers_;
  std::unordered_map<std::string, engine::Ref<IMediator>> mediators_;
};

}  // namespace KORVE
