#pragma once

#include <functional>

#include "framework/notification.h"
#include "platform/engine/core/callback.h"

namespace KORVE {

/// A receiver of the notifications of one name, known by its context (the owner that registered it).
class IObserver : public IBase {
 public:
  virtual void notifyObserver(const INotification& notification) = 0;
  virtual bool compareNotifyContext(const void* context) const = 0;
};

/// Calls a function with each notification it is given.
///
/// An observer may also be tied to an owner object (a mediator, the controller): it then keeps the owner alive while
/// the function runs, so that a receiver may remove its own mediator and carry on, and it never calls after the owner
/// has gone.
class Observer : public IObserver {
 public:
  using Callable = std::function<void(const INotification&)>;

  Observer() = default;
  Observer(Callable callable, const void* context, const engine::Object* owner = nullptr);
  static Observer* create(Callable callable, const void* context);
  bool init(Callable callable, const void* context);

  /// Does nothing when the callable is empty.
  void notifyObserver(const INotification& notification) override;
  bool compareNotifyContext(const void* context) const override { return context == context_; }

 private:
  using Delivery = engine::Callback<const INotification&>;

  Delivery delivery_;
  const void* context_ = nullptr;
};

}  // namespace KORVE
