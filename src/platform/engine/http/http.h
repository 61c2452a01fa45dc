#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/engine/core/object.h"

namespace engine {

/// What a GET asks for.
struct HttpRequest {
  std::string url;
  /// Seconds allowed for making the connection.
  double connectTimeout = 10;
  /// Seconds allowed for the whole transfer; 0 is no limit.
  double timeout = 30;
  /// When set, the body goes to this file instead of `HttpResponse::body`.
  std::string saveTo;
};

/// How a GET ended. `error` is empty when a reply arrived, whatever its status.
struct HttpResponse {
  int status = 0;
  std::string body;
  std::string error;
  bool cancelled = false;
  /// The body could not be written to `HttpRequest::saveTo`.
  bool fileFailed = false;

  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

/// Bytes received and expected so far; expected is 0 while unknown.
using HttpProgress = std::function<void(std::int64_t received, std::int64_t expected)>;

/// Runs a GET on the calling thread. `cancel`, when given, ends it early from any thread; `progress` is called on
/// the calling thread. Only "http" and "https" addresses are fetched.
HttpResponse fetch(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr,
                   const HttpProgress& progress = {});

/// Ends a GET started by `Http::get` early; its completion is then never called.
class HttpTransfer {
 public:
  void cancel() { cancelled_ = true; }
  bool isCancelled() const { return cancelled_; }
  /// The reply is in, and its completion has been handed to the engine thread.
  bool isFinished() const { return finished_; }

 private:
  friend class Http;
  std::atomic<bool> cancelled_ = false;
  std::atomic<bool> finished_ = false;
};

/// GETs on worker threads, each completed on the engine thread through the scheduler.
class Http {
 public:
  using Completion = std::function<void(const HttpResponse&)>;

  Http();
  /// Cancels whatever is under way and waits for the workers.
  ~Http();

  /// Starts a GET. `done` runs on the engine thread, and not at all when `owner` (if given) has gone by then or the
  /// transfer was cancelled. Call from the engine thread.
  std::shared_ptr<HttpTransfer> get(const Object* owner, HttpRequest request, Completion done);

  /// Cancels every transfer and waits for the workers.
  void shutdown();

 private:
  struct Delivery {
    WeakRef<const Object> owner;
    bool owned = false;
    Completion done;
  };
  struct Worker {
    std::thread thread;
    std::shared_ptr<HttpTransfer> transfer;
    std::atomic<bool> finished = false;
  };

  void reapFinished();

  std::mutex mutex_;
  std::list<Worker> workers_;
};

Http& http();

}  // namespace engine
