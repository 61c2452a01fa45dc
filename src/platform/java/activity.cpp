/*
 * Keeps the installed activity and the virtual machine pointer behind one mutex, and queues
 * receipts for the game's handler. A receipt goes from verify through the scheduler into the
 * queue, and drain empties the queue while a handler is set. The queue and handler have no lock,
 * so setReceiptHandler belongs on the engine thread.
 */
#include "platform/java/activity.h"

#include <deque>
#include <mutex>
#include <utility>

#include "platform/engine/core/callback.h"
#include "platform/engine/core/scheduler.h"
#include "platform/java/desktop_activity.h"

namespace engine {
namespace {

std::mutex activityMutex;
std::shared_ptr<JavaActivity> installed;
void* virtualMachine = nullptr;

// Engine thread only: the handler and the receipts that are waiting for one.
struct Receipts {
  Callback<const std::string&> handler;
  std::deque<std::string> waiting;
};

Receipts& receipts() {
  static Receipts instance;
  return instance;
}

// Hands the waiting receipts to the handler, oldest first, for as long as there is one.
void drain() {
  Receipts& state = receipts();
  while (state.handler && !state.waiting.empty()) {
    // Moved out and popped before the handler runs, so the receipt being handled is no longer in
    // the queue.
    const std::string receipt = std::move(state.waiting.front());
    state.waiting.pop_front();
    state.handler(receipt);
  }
}

}  // namespace

std::shared_ptr<JavaActivity> getInstnce(const std::string&) {
  const std::lock_guard lock(activityMutex);
  if (!installed) installed = std::make_shared<DesktopActivity>();
  return installed;
}

void setJavaActivity(std::shared_ptr<JavaActivity> activity) {
  const std::lock_guard lock(activityMutex);
  installed = std::move(activity);
}

void* javaVM() {
  const std::lock_guard lock(activityMutex);
  return virtualMachine;
}

void setJavaVM(void* vm) {
  const std::lock_guard lock(activityMutex);
  virtualMachine = vm;
}

void setReceiptHandler(const Object* owner, ReceiptHandler handler) {
  Receipts& state = receipts();
  state.handler = owner ? Callback<const std::string&>(owner, std::move(handler))
                        : Callback<const std::string&>(std::move(handler));
  // Posted rather than called, so the handler does not run inside this setter.
  if (state.handler && !state.waiting.empty()) scheduler().post(drain);
}

void verify(std::string receipt) {
  scheduler().post([receipt = std::move(receipt)]() mutable {
    receipts().waiting.push_back(std::move(receipt));
    drain();
  });
}

}  // namespace engine
