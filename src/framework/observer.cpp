/*
 * Wraps a function in a delivery, tied to an owner when one is given, and keeps the context only
 * for comparison.
 */
#include "framework/observer.h"

#include <utility>

namespace KORVE {

Observer::Observer(Callable callable, const void* context, const engine::Object* owner)
    : delivery_(owner ? Delivery(owner, std::move(callable)) : Delivery(std::move(callable))), context_(context) {}

Observer* Observer::create(Callable callable, const void* context) {
  return engine::makeWith<Observer>(&Observer::init, std::move(callable), context);
}

bool Observer::init(Callable callable, const void* context) {
  // This delivery has no owner, so a tie made by the constructor is dropped here.
  delivery_ = Delivery(std::move(callable));
  context_ = context;
  return true;
}

void Observer::notifyObserver(const INotification& notification) { delivery_(notification); }

}  // namespace KORVE
