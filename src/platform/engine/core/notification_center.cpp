/*
 * Keeps subscriptions in one list, in order of arrival, and delivers a post by walking a snapshot
 * of those that match the name. The snapshot shares ownership of the entries, so they outlast a
 * removal during delivery, and their `withdrawn` flag tells the delivery to skip them.
 */
#include "platform/engine/core/notification_center.h"

#include <algorithm>

namespace engine {

template <class Predicate>
void NotificationCenter::removeIf(Predicate predicate) {
  std::erase_if(subscriptions_, [&](const std::shared_ptr<Subscription>& subscription) {
    if (!predicate(*subscription)) return false;
    subscription->withdrawn = true;
    return true;
  });
}

void NotificationCenter::addObserver(const Object* owner, std::string_view name, Observer observer) {
  if (!owner || !observer) return;
  // Drops entries whose owner has gone. Owners are compared by address, so a new object at a dead
  // one's address would otherwise be taken for a subscriber already present.
  removeIf([](const Subscription& subscription) { return !subscription.callback; });
  for (const auto& subscription : subscriptions_) {
    if (subscription->owner == owner && subscription->name == name) return;
  }
  auto subscription = std::make_shared<Subscription>();
  subscription->name = std::string(name);
  subscription->owner = owner;
  subscription->callback = Callback<Object*>(owner, std::move(observer));
  subscriptions_.push_back(std::move(subscription));
}

void NotificationCenter::removeObserver(const Object* owner, std::string_view name) {
  removeIf([&](const Subscription& subscription) { return subscription.owner == owner && subscription.name == name; });
}

// Compares the stored address without following it, so it also matches when the callback already
// reads its owner as gone.
void NotificationCenter::removeAllObservers(const Object* owner) {
  removeIf([&](const Subscription& subscription) { return subscription.owner == owner; });
}

void NotificationCenter::post(std::string_view name, Object* payload) {
  // The receivers as they stand now; those added meanwhile hear the next post.
  std::vector<std::shared_ptr<Subscription>> receivers;
  for (const auto& subscription : subscriptions_) {
    if (subscription->name == name) receivers.push_back(subscription);
  }
  for (const auto& receiver : receivers) {
    // Tested right before each call, because an earlier receiver may have withdrawn this one.
    if (!receiver->withdrawn) receiver->callback(payload);
  }
}

void NotificationCenter::clear() {
  removeIf([](const Subscription&) { return true; });
}

NotificationCenter& notifications() {
  // Never destroyed, so that objects that die at exit may still withdraw from it.
  static auto* instance = new NotificationCenter;
  return *instance;
}

}  // namespace engine
