/*
 * Passes each operation on to the model, the view or the controller. Sending wraps the values in a
 * notification and hands it to the view, which reaches mediators and commands alike, since both
 * listen through observers there. The three members stay null until `initializeFacade()` runs, and
 * calls made before that have no effect.
 */
#include "framework/facade.h"

#include <utility>

#include "framework/controller.h"
#include "framework/model.h"
#include "framework/view.h"

namespace KORVE {

Facade* Facade::instance_ = nullptr;

// The facade built last becomes the one `getInstance()` returns.
Facade::Facade() { instance_ = this; }

Facade::~Facade() {
  // With facades A and then B built, destroying A leaves B published; only the destruction of B
  // clears the pointer.
  if (instance_ == this) instance_ = nullptr;
}

void Facade::sendNotification(const std::string& name, void* content, const std::string& type) {
  // On the heap rather than the stack, so that a receiver that keeps a reference to it does no harm.
  const engine::Ref<Notification> notification = engine::makeRef<Notification>();
  notification->init(name, content, type);
  notifyObservers(*notification);
}

void Facade::registerProxy(IProxy* proxy) {
  if (model_) model_->registerProxy(proxy);
}

void Facade::registerProxy(const std::string& name, IProxy* proxy) {
  if (model_) model_->registerProxy(name, proxy);
}

IProxy* Facade::retrieveProxy(const std::string& name) { return model_ ? model_->retrieveProxy(name) : nullptr; }

void Facade::removeProxy(const std::string& name) {
  if (model_) model_->removeProxy(name);
}

void Facade::registerCommand(const std::string& name, std::function<ICommand*()> factory) {
  if (controller_) controller_->registerCommand(name, std::move(factory));
}

// Each call makes another command and does not execute it.
ICommand* Facade::retrieveCommand(const std::string& name) {
  return controller_ ? controller_->retriveCommand(name) : nullptr;
}

void Facade::removeCommand(const std::string& name) {
  if (controller_) controller_->removeCommand(name);
}

void Facade::registerMediator(IMediator* mediator) {
  if (view_) view_->registerMediator(mediator);
}

IMediator* Facade::retrieveMediator(const std::string& name) { return view_ ? view_->retrieveMediator(name) : nullptr; }

void Facade::removeMediator(const std::string& name) {
  if (view_) view_->removeMediator(name);
}

void Facade::notifyObservers(const INotification& notification) {
  if (view_) view_->notifyObservers(notification);
}

// These calls are virtual, and during a constructor they reach no override of a class derived
// further. That is why a derived facade runs this itself: from the base constructor its own
// overrides would be skipped.
void Facade::initializeFacade() {
  initializeModel();
  initializeView();
  initializeController();
}

void Facade::initializeController() {
  // The check keeps a controller that a subclass has set already, and makes a second
  // initialisation harmless.
  if (!controller_) controller_ = Controller::getInstance();
}

void Facade::initializeModel() {
  if (!model_) model_ = Model::getInstance();
}

void Facade::initializeView() {
  if (!view_) view_ = View::getInstance();
}

}  // namespace KORVE
