#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/object.h"

namespace engine {

/// When a scheduled callback runs. The default is every frame, for ever.
struct Timing {
  static constexpr int Forever = -1;

  /// Seconds between runs; 0 is every frame. A callback runs at most once a frame.
  float interval = 0;
  /// How many runs in all.
  int runs = Forever;
  /// Seconds before the first run; 0 means one interval.
  float delay = 0;
};

/// Runs timed callbacks, and work handed over by other threads, on the engine thread.
///
/// A callback is known by its owner and a key, and never runs after its owner has gone. Nodes use
/// `Node::schedule`, which also waits for the stage; this class serves any object, on stage or not.
class Scheduler {
 public:
  using Tick = std::function<void(float elapsed)>;

  Scheduler();
  ~Scheduler();

  /// Scheduling a key again keeps the one callback and its progress, and only takes over the new interval.
  void schedule(const Object* owner, std::string_view key, Timing timing, Tick tick);
  void unschedule(const Object* owner, std::string_view key);
  void unscheduleAll(const Object* owner);
  bool isScheduled(const Object* owner, std::string_view key) const;

  /// Stops or continues the time of the callbacks that `owner` has now.
  void setPaused(const Object* owner, bool paused);

  /// Runs `work` on the engine thread in the next frame, in the order of posting. Safe from any thread.
  void post(std::function<void()> work);

  void update(float elapsed);
  void clear();

 private:
  struct Entry;

  Entry* find(const Object* owner, std::string_view key) const;
  void runPosted();
  void sweep();

  std::vector<std::unique_ptr<Entry>> entries_;
  /// While callbacks run, withdrawn entries are only marked, and swept afterwards.
  bool updating_ = false;
  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> running_;
};

Scheduler& scheduler();

}  // namespace engine
