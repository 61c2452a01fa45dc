#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/callback.h"

namespace engine {

/// Named notifications, delivered at once in the order of subscription. Observers may post, subscribe and
/// unsubscribe while they run; a subscription ends with its owner.
class NotificationCenter {
 public:
  using Observer = Callback<Object*>::Function;

  /// An owner has one subscription to a name; a second one is ignored.
  void addObserver(const Object* owner, std::string_view name, Observer observer);
  void removeObserver(const Object* owner, std::string_view name);
  void removeAllObservers(const Object* owner);

  void post(std::string_view name, Object* payload = nullptr);
  void clear();

 private:
  struct Subscription {
    std::string name;
    const Object* owner = nullptr;
    Callback<Object*> callback;
    /// Set at withdrawal, so that a delivery under way skips it.
    bool withdrawn = false;
  };

  template <class Predicate>
  void removeIf(Predicate predicate);

  std::vector<std::shared_ptr<Subscription>> subscriptions_;
};

NotificationCenter& notifications();

}  // namespace engine
