#pragma once

#include <functional>
#include <utility>

#include "platform/engine/core/object.h"

namespace engine {

/// A callable that dies with its owner: what every dispatcher stores.
///
/// A call runs a copy of the callable and keeps the owner alive meanwhile, so the callee may withdraw the callback
/// or remove its own screen and carry on. One made without an owner runs for as long as it is kept; one given a null
/// owner never runs.
template <class... Args>
class Callback {
 public:
  using Function = std::function<void(Args...)>;

  Callback() = default;
  explicit Callback(Function function) : function_(std::move(function)) {}
  Callback(const Object* owner, Function function) : owner_(owner), function_(std::move(function)), owned_(true) {}

  /// Null once the owner has gone, and for a callback made without one.
  const Object* owner() const { return owner_.get(); }
  explicit operator bool() const { return function_ && (!owned_ || owner_); }

  /// Does nothing when the callback is empty or its owner has gone.
  void operator()(Args... args) const {
    if (!*this) return;
    const Ref<const Object> owner = owner_.lock();
    const Function function = function_;
    function(std::forward<Args>(args)...);
  }

 private:
  WeakRef<const Object> owner_;
  Function function_;
  bool owned_ = false;
};

/// Calls a copy of a stored function, if there is one, so that the callee may replace it.
template <class Function, class... Args>
void callCopy(const Function& stored, Args&&... args) {
  if (!stored) return;
  const Function function = stored;
  function(std::forward<Args>(args)...);
}

}  // namespace engine
