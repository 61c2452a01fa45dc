#include "framework/view.h"

#include <vector>

namespace KORVE {

View* View::getInstance() {
  // Lives to the end of the process, and is never destroyed while anything may still post.
  static auto* const instance = new engine::Ref<View>(engine::makeRef<View>());
  return instance->get();
}

void View::registerObserver(const std::string& name, IObserver* observer) {
  if (observer) observers_.emplace(name, observer);
}

void View::removeObserver(const std::string& name, const void* context) {
  const auto [first, last] = observers_.equal_range(name);
  for (auto it = first; it != last; ++it) {
    if (it->second->compareNotifyContext(context)) {
      // Let the table settle before the observer's destructor runs.
      const engine::Ref<IObserver> removed = it->second;
      observers_.erase(it);
      return;
    }
  }
}

void View::notifyObservers(const INotification& notification) {
  const std::string name = notification.getNotificationName();
  std::vector<engine::Ref<IObserver>> receivers;
  const auto [first, last] = observers_.equal_range(name);
  for (auto it = first; it != last; ++it) receivers.push_back(it->second);

  // The references keep every receiver valid to the end of the delivery; one that an earlier receiver removed (by
  // closing its screen, say) is no longer called.
  for (const engine::Ref<IObserver>& observer : receivers) {
    if (isRegistered(name, observer)) observer->notifyObserver(notification);
  }
}

bool View::isRegistered(const std::string& name, const IObserver* observer) const {
  const auto [first, last] = observers_.equal_range(name);
  for (auto it = first; it != last; ++it) {
    if (it->second.get() == observer) return true;
  }
  return false;
}

void View::registerMediator(IMediator* mediator) {
  if (!mediator) return;
  const engine::Ref<IMediator> kept = mediator;
  const std::string name = mediator->getMediatorName();
  removeMediator(name);
  mediators_[name] = kept;
  mediator->registerInterestsObservers();
  mediator->onRegister();
}

IMediator* View::retrieveMediator(const std::string& name) {
  const auto it = mediators_.find(name);
  return it == mediators_.end() ? nullptr : it->second.get();
}

void View::removeMediator(const std::string& name) {
  const auto it = mediators_.find(name);
  if (it == mediators_.end()) return;
  const engine::Ref<IMediator> mediator = it->second;
  mediator->removeAllObservers();
  mediator->onRemove();
  // `onRemove` may have changed the table, so look again.
  const auto stored = mediators_.find(name);
  if (stored != mediators_.end() && stored->second.get() == mediator.get()) mediators_.erase(stored);
}

}  // namespace KORVE
