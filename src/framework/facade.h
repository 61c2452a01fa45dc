#pragma once

#include <functional>
#include <string>

#include "framework/command.h"
#include "framework/mediator.h"
#include "framework/notifier.h"
#include "framework/proxy.h"

namespace KORVE {

class IController;
class IModel;
class IView;

/// The one place through which notifications are sent and proxies, commands and mediators are registered.
class IFacade : public INotifier {
 public:
  void sendNotification(const std::string& name, void* content, const std::string& type = "") override = 0;
  ~IFacade() override = default;
  virtual void registerProxy(IProxy* proxy) = 0;
  virtual void registerProxy(const std::string& name, IProxy* proxy) = 0;
  virtual IProxy* retrieveProxy(const std::string& name) = 0;
  virtual void removeProxy(const std::string& name) = 0;
  virtual void registerCommand(const std::string& name, std::function<ICommand*()> factory) = 0;
  virtual ICommand* retrieveCommand(const std::string& name) = 0;
  virtual void removeCommand(const std::string& name) = 0;
  virtual void registerMediator(IMediator* mediator) = 0;
  virtual IMediator* retrieveMediator(const std::string& name) = 0;
  virtual void removeMediator(const std::string& name) = 0;
  virtual void notifyObservers(const INotification& notification) = 0;
};

/// The facade over the model, the view and the controller. Each operation goes to one of them, and does nothing (or
/// returns null) while that one is not set.
///
/// A derived facade overrides the `initialize` operations and runs `initializeFacade()` from its own constructor.
class Facade : public IFacade {
 public:
  /// Publishes the instance first, so that sending works from inside the initialisation.
  Facade();
  ~Facade() override;

  /// Null until a facade has been built.
  static Facade* getInstance() { return instance_; }

  /// Delivers a notification with these values to every observer of the name before it returns.
  void sendNotification(const std::string& name, void* content, const std::string& type = "") override;
  void registerProxy(IProxy* proxy) override;
  void registerProxy(const std::string& name, IProxy* proxy) override;
  IProxy* retrieveProxy(const std::string& name) override;
  void removeProxy(const std::string& name) override;
  void registerCommand(const std::string& name, std::function<ICommand*()> factory) override;
  ICommand* retrieveCommand(const std::string& name) override;
  void removeCommand(const std::string& name) override;
  void registerMediator(IMediator* mediator) override;
  IMediator* retrieveMediator(const std::string& name) override;
  void removeMediator(const std::string& name) override;
  void notifyObservers(const INotification& notification) override;

  /// The model, then the view, then the controller.
  virtual void initializeFacade();
  /// Each takes its singleton, unless the member is already set.
  virtual void initializeController();
  virtual void initializeModel();
  virtual void initializeView();

 protected:
  IController* controller_ = nullptr;
  IModel* model_ = nullptr;
  IView* view_ = nullptr;

 private:
  static Facade* instance_;
};

}  // namespace KORVE
