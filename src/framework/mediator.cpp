/*
 * Adds and removes a mediator's observers in the view, with the mediator itself as their context.
 */
#include "framework/mediator.h"

#include "framework/observer.h"
#include "framework/view.h"

namespace KORVE {

void Mediator::registerInterestsObservers() {
  IView* view = View::getInstance();
  // The loop runs over a copy, so a change to the member meanwhile cannot invalidate it.
  const std::vector<std::string> interests = interests_;
  for (const std::string& name : interests) {
    const auto observer = engine::makeRef<Observer>(
        [this](const INotification& notification) { handleNotification(notification); }, this, this);
    view->registerObserver(name, observer);
  }
}

void Mediator::removeAllObservers() {
  IView* view = View::getInstance();
  const std::vector<std::string> interests = interests_;
  // Only names listed now are removed, so the list must not change after registering.
  for (const std::string& name : interests) view->removeObserver(name, this);
}

}  // namespace KORVE
