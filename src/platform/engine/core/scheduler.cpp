/*
 * Runs callbacks tied to an owner, and work posted from other threads, when update is called.
 * Callbacks live in entries_, each held by pointer so that it stays put while the list grows.
 * Withdrawing only marks an entry; sweep erases marked and ownerless ones, but not while updating_
 * is set, so the loop's indices stay valid. Posted work waits in posted_, which postedMutex_
 * guards.
 */
#include "platform/engine/core/scheduler.h"

#include <algorithm>

namespace engine {

namespace {

/// Tolerance for intervals that a stepped clock meets exactly.
constexpr float Slack = 1e-5f;

}  // namespace

struct Scheduler::Entry {
  const Object* ownerAddress = nullptr;
  WeakRef<const Object> owner;
  std::string key;
  Timing timing;
  Tick tick;
  float untilNext = 0;
  float sinceLast = 0;
  int runsLeft = Timing::Forever;
  bool paused = false;
  bool withdrawn = false;

  // An entry whose owner is gone counts as dead even if a new object has taken the same address.
  bool live() const { return !withdrawn && owner; }
};

// Defined here, where Entry is complete, because the list of unique_ptr needs its destructor.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Entry* Scheduler::find(const Object* owner, std::string_view key) const {
  for (const auto& entry : entries_) {
    if (entry->ownerAddress == owner && entry->key == key && entry->live()) return entry.get();
  }
  return nullptr;
}

void Scheduler::schedule(const Object* owner, std::string_view key, Timing timing, Tick tick) {
  if (!owner || !tick) return;
  if (Entry* existing = find(owner, key)) {
    // The countdown under way goes on; the new interval counts from the next run.
    existing->timing.interval = timing.interval;
    return;
  }
  auto entry = std::make_unique<Entry>();
  entry->ownerAddress = owner;
  entry->owner = owner;
  entry->key = std::string(key);
  entry->timing = timing;
  entry->tick = std::move(tick);
  entry->untilNext = timing.delay > 0 ? timing.delay : timing.interval;
  entry->runsLeft = timing.runs;
  if (timing.runs == 0) return;
  entries_.push_back(std::move(entry));
}

void Scheduler::unschedule(const Object* owner, std::string_view key) {
  if (Entry* entry = find(owner, key)) entry->withdrawn = true;
  sweep();
}

void Scheduler::unscheduleAll(const Object* owner) {
  for (auto& entry : entries_) {
    if (entry->ownerAddress == owner) entry->withdrawn = true;
  }
  sweep();
}

bool Scheduler::isScheduled(const Object* owner, std::string_view key) const { return find(owner, key) != nullptr; }

void Scheduler::setPaused(const Object* owner, bool paused) {
  for (auto& entry : entries_) {
    if (entry->ownerAddress == owner) entry->paused = paused;
  }
}

void Scheduler::post(std::function<void()> work) {
  if (!work) return;
  const std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(work));
}

void Scheduler::runPosted() {
  {
    const std::lock_guard lock(postedMutex_);
    if (posted_.empty()) return;
    // Swapped out so that the work runs without the lock and may itself post.
    running_.swap(posted_);
  }
  // Work posted meanwhile waits for the next frame.
  for (auto& work : running_) work();
  running_.clear();
}

void Scheduler::update(float elapsed) {
  runPosted();
  const bool outermost = !updating_;
  updating_ = true;
  // Entries added by a callback start in the next frame.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (!entry.live() || entry.paused) continue;
    entry.sinceLast += elapsed;
    entry.untilNext -= elapsed;
    // With an interval of 1 and frames of 0.3, the fourth frame leaves -0.2, so the next run is
    // due in 0.8 and the average rate holds.
    if (entry.untilNext > Slack) continue;
    // At most one run a frame: time that a long frame skips is not made up for.
    entry.untilNext = std::max(entry.untilNext + entry.timing.interval, entry.timing.interval > 0 ? Slack * 2 : 0.0f);
    const float since = entry.sinceLast;
    entry.sinceLast = 0;
    // Forever is negative and never counts down. The last run is withdrawn before its tick, so the
    // tick may schedule the same key afresh.
    if (entry.runsLeft > 0 && --entry.runsLeft == 0) entry.withdrawn = true;
    // Holds the owner until the tick returns, even if the tick drops the last other reference.
    const Ref<const Object> keep = entry.owner.lock();
    entry.tick(since);
  }
  if (outermost) {
    updating_ = false;
    sweep();
  }
}

void Scheduler::sweep() {
  if (updating_) return;
  std::erase_if(entries_, [](const auto& entry) { return !entry->live(); });
}

void Scheduler::clear() {
  for (auto& entry : entries_) entry->withdrawn = true;
  sweep();
  const std::lock_guard lock(postedMutex_);
  posted_.clear();
}

Scheduler& scheduler() {
  // Never destroyed, so that objects that die at exit may still withdraw from it.
  static auto* instance = new Scheduler;
  return *instance;
}

}  // namespace engine
