#include "framework/observer.h"

#include <utility>

namespace KORVE {

Observer::Observer(Callable callable, const void* context, const engine::Object* owner)
    : callable_(std::move(callable)), context_(context), owner_(owner), owned_(owner != nullptr) {}

Observer* Observer::create(Callable callable, const void* context) {
  return engine::makeWith<Observer>(&Observer::init, std::move(callable), context);
}

bool Observer::init(Callable callable, const void* context) {
  callable_ = std::move(callable);
  context_ = context;
  return true;
}

void Observer::notifyObserver(const INotification& notification) {
  if (!callable_) return;
  const engine::Ref<const engine::Object> owner = owner_.lock();
  if (owned_ && !owner) return;
  // A copy, so that the observer may be removed, and destroyed, by its own call.
  const Callable callable = callable_;
  callable(notification);
}

}  // namespace KORVE
