#include "platform/engine/core/object.h"

#include <atomic>
#include <vector>

namespace engine {

namespace {

std::atomic<std::size_t> liveObjects{0};

/// Two lists that take turns, so that a steady frame reuses their storage.
struct FramePool {
  std::vector<Ref<const Object>> kept;
  std::vector<Ref<const Object>> draining;
};

FramePool& framePool() {
  static auto* pool = new FramePool;
  return *pool;
}

}  // namespace

Object::Object() { ++liveObjects; }

Object::~Object() {
  if (liveness_) *liveness_ = false;
  --liveObjects;
}

std::size_t Object::liveCount() { return liveObjects.load(); }

void Object::release() const {
  if (--references_ > 0) return;
  // Weak references read as null before any destructor runs.
  if (liveness_) *liveness_ = false;
  delete this;
}

const std::shared_ptr<bool>& Object::liveness() const {
  if (!liveness_) liveness_ = std::make_shared<bool>(true);
  return liveness_;
}

void keepForFrame(Ref<const Object> object) {
  if (object) framePool().kept.push_back(std::move(object));
}

void drainFramePool() {
  FramePool& pool = framePool();
  // Destructors may keep further objects for the frame; those go in the next round.
  while (!pool.kept.empty()) {
    pool.kept.swap(pool.draining);
    pool.draining.clear();
  }
}

}  // namespace engine
