/*
 * Keeps one texture per name in `textures_`, which has no lock and so belongs to the engine
 * thread. `loadAsync` queues jobs under `mutex_`, and a worker started by the first one that
 * misses the cache reads the pixels, then posts a closure that makes and stores the texture. The
 * destructor raises `stopping_`, wakes the worker and joins it.
 */
#include "platform/engine/render/texture_cache.h"

#include <memory>

#include "platform/engine/core/scheduler.h"
#include "platform/engine/render/image_file.h"

namespace engine {

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the lock, or the worker could test the flag, miss the notification and sleep on,
    // leaving the join waiting.
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

Texture* TextureCache::get(std::string_view file) {
  if (auto found = textures_.find(std::string(file)); found != textures_.end()) return found->second;
  Image image = loadImage(file);
  if (image.empty()) return nullptr;
  Ref<Texture> texture = makeRef<Texture>(std::move(image), std::string(file));
  textures_[std::string(file)] = texture;
  return texture;
}

bool TextureCache::contains(std::string_view file) const { return textures_.contains(std::string(file)); }

void TextureCache::add(std::string_view name, Texture* texture) {
  if (texture) textures_[std::string(name)] = texture;
}

void TextureCache::loadAsync(std::string_view file, const Object* owner, std::function<void(Texture*)> done) {
  Callback<Texture*> callback(owner, std::move(done));
  if (auto found = textures_.find(std::string(file)); found != textures_.end()) {
    // Posted even on a hit, so `done` does not run inside `loadAsync`.
    scheduler().post([callback, texture = found->second] { callback(texture); });
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back({std::string(file), std::move(callback)});
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  }
  wake_.notify_one();
}

void TextureCache::remove(std::string_view name) { textures_.erase(std::string(name)); }

void TextureCache::clear() { textures_.clear(); }

void TextureCache::work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    // Jobs still queued are dropped.
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Reading runs unlocked, so `loadAsync` can queue more meanwhile.
    lock.unlock();
    // Only the pixels are made here: objects are counted on the engine thread.
    auto image = std::make_shared<Image>(loadImage(job.file));
    scheduler().post([this, job = std::move(job), image] {
      Texture* texture = nullptr;
      // The same file may have been queued twice or read by `get` meanwhile; the texture already
      // stored wins.
      if (auto found = textures_.find(job.file); found != textures_.end()) {
        texture = found->second;
      } else if (!image->empty()) {
        Ref<Texture> made = makeRef<Texture>(std::move(*image), job.file);
        textures_[job.file] = made;
        texture = made;
      }
      job.done(texture);
    });
    lock.lock();
  }
}

TextureCache& textureCache() {
  static TextureCache cache;
  return cache;
}

}  // namespace engine
