#include "platform/engine/http/http.h"

#include <curl/curl.h>

#include <cstdio>
#include <string_view>

#include "platform/engine/core/callback.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/scheduler.h"

namespace engine {
namespace {

struct Transfer {
  const std::atomic<bool>* cancel = nullptr;
  const HttpProgress* progress = nullptr;
  std::string* body = nullptr;
  std::FILE* file = nullptr;
  bool fileFailed = false;
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer.file) {
    if (std::fwrite(data, 1, bytes, transfer.file) != bytes) {
      transfer.fileFailed = true;
      return 0;
    }
  } else {
    transfer.body->append(data, bytes);
  }
  return bytes;
}

int onProgress(void* user, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(user);
  if (transfer.cancel && transfer.cancel->load()) return 1;
  if (transfer.progress && *transfer.progress) (*transfer.progress)(received, expected);
  return 0;
}

void initialiseCurl() {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
}

long milliseconds(double seconds) { return seconds > 0 ? long(seconds * 1000) : 0; }

}  // namespace

HttpResponse fetch(const HttpRequest& request, const std::atomic<bool>* cancel, const HttpProgress& progress) {
  initialiseCurl();
  HttpResponse response;
  Transfer transfer{cancel, &progress, &response.body};
  if (!request.saveTo.empty()) {
    transfer.file = std::fopen(request.saveTo.c_str(), "wb");
    if (!transfer.file) {
      response.fileFailed = true;
      response.error = "cannot create " + request.saveTo;
      return response;
    }
  }

  CURL* curl = curl_easy_init();
  if (!curl) {
    if (transfer.file) std::fclose(transfer.file);
    response.error = "no HTTP client";
    return response;
  }
  char message[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(request.connectTimeout));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, milliseconds(request.timeout));
  // Without a total limit, a peer that stops sending still ends the transfer.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 30L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);

  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (transfer.file && std::fclose(transfer.file) != 0) transfer.fileFailed = true;

  response.status = int(status);
  response.fileFailed = transfer.fileFailed;
  if (code == CURLE_ABORTED_BY_CALLBACK) {
    response.cancelled = true;
    response.error = "cancelled";
  } else if (transfer.fileFailed) {
    response.error = "cannot write " + request.saveTo;
  } else if (code != CURLE_OK) {
    response.error = message[0] ? message : curl_easy_strerror(code);
  }
  return response;
}

Http::Http() {
  // The scheduler must outlive the workers that post to it.
  scheduler();
  initialiseCurl();
}

Http::~Http() { shutdown(); }

std::shared_ptr<HttpTransfer> Http::get(const Object* owner, HttpRequest request, Completion done) {
  reapFinished();
  auto transfer = std::make_shared<HttpTransfer>();
  // Made here on the engine thread. The worker only moves it into the posted work, even when cancelled, so the
  // callable and whatever it holds are released on the engine thread too.
  Delivery delivery{WeakRef<const Object>(owner), owner != nullptr, std::move(done)};

  const std::lock_guard lock(mutex_);
  Worker& worker = workers_.emplace_back();
  worker.transfer = transfer;
  worker.thread =
      std::thread([&worker, transfer, request = std::move(request), delivery = std::move(delivery)]() mutable {
        HttpResponse response = fetch(request, &transfer->cancelled_);
        scheduler().post([transfer, delivery = std::move(delivery), response = std::move(response)] {
          if (transfer->isCancelled()) return;
          const Ref<const Object> keep = delivery.owner.lock();
          if (delivery.owned && !keep) return;
          callCopy(delivery.done, response);
        });
        transfer->finished_ = true;
        worker.finished = true;
      });
  return transfer;
}

void Http::reapFinished() {
  const std::lock_guard lock(mutex_);
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (it->finished) {
      it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

void Http::shutdown() {
  std::list<Worker> workers;
  {
    const std::lock_guard lock(mutex_);
    workers.splice(workers.end(), workers_);
  }
  for (Worker& worker : workers) worker.transfer->cancel();
  for (Worker& worker : workers) worker.thread.join();
}

Http& http() {
  static Http instance;
  return instance;
}

}  // namespace engine
