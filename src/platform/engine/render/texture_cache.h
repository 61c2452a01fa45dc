#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "platform/engine/core/callback.h"
#include "platform/engine/render/renderer.h"

namespace engine {

/// The pictures read so far, by file name. Reading happens on the engine thread, or for `loadAsync` on a worker
/// thread whose result is handed back through the scheduler.
class TextureCache {
 public:
  TextureCache();
  ~TextureCache();

  /// The texture of the file, read on first use. Null, with a log line naming the file, when it is absent or
  /// malformed; a failure is not remembered, so a file that arrives later can still be read.
  Texture* get(std::string_view file);
  /// Whether the file has been read.
  bool contains(std::string_view file) const;
  /// Keeps a texture made otherwise, such as from pixels, under a name.
  void add(std::string_view name, Texture* texture);

  /// Reads the file on the worker thread and calls `done` once on the engine thread, in a later frame, with the
  /// texture or null; not at all when `owner` has gone by then.
  void loadAsync(std::string_view file, const Object* owner, std::function<void(Texture*)> done);

  void remove(std::string_view name);
  /// Forgets every texture; those still shown stay alive with their sprites.
  void clear();

 private:
  struct Job {
    std::string file;
    Callback<Texture*> done;
  };

  void work();

  std::unordered_map<std::string, Ref<Texture>> textures_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread worker_;
};

TextureCache& textureCache();

}  // namespace engine
