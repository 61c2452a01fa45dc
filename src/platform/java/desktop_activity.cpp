/*
 * Stands in for the Java side by recording calls and fetching payment receipts over HTTP. payWanPu
 * starts one thread per payment and keeps it in pages_, and waitForReceipts joins those threads.
 * One mutex guards the records and the thread list.
 */
#include "platform/java/desktop_activity.h"

#include <thread>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/core/log.h"
#include "platform/engine/http/http.h"

namespace engine {

void DesktopActivity::updateAPK(const std::string& downloadUrl, const std::string& shareUrl) {
  {
    const std::lock_guard lock(mutex_);
    apkUpdates_.push_back({downloadUrl, shareUrl});
  }
  logWarning("A newer client is offered; the desktop build is not updated from here.");
}

// Destroying a std::thread that is still joinable ends the program, so the threads are joined
// before pages_ goes.
DesktopActivity::~DesktopActivity() { waitForReceipts(); }

bool DesktopActivity::payWanPu(const std::string& roleId, float price, const std::string& title,
                               const std::string& extra, const std::string& payUrl) {
  const std::lock_guard lock(mutex_);
  payments_.push_back({roleId, price, title, extra, payUrl});
  // The role id is decimal text and the price a number, so the query needs no escaping.
  HttpRequest page{
      .url = fmt::format("{}?role={}&price={}", payUrl, roleId, price), .connectTimeout = 5, .timeout = 10};
  // The thread owns its request and touches no member, so it runs without the mutex.
  pages_.emplace_back([page = std::move(page)] {
    const HttpResponse answer = fetch(page);
    if (answer.ok() && !answer.body.empty()) {
      verify(answer.body);
    } else {
      logWarning("The pay page gave no receipt.");
    }
  });
  return true;
}

void DesktopActivity::waitForReceipts() {
  std::vector<std::thread> pages;
  {
    const std::lock_guard lock(mutex_);
    // Swapped out under the lock and joined outside it, so payWanPu and the record getters are not
    // blocked while a page is slow.
    pages.swap(pages_);
  }
  for (std::thread& page : pages) page.join();
}

std::vector<DesktopActivity::ApkUpdate> DesktopActivity::apkUpdates() const {
  const std::lock_guard lock(mutex_);
  return apkUpdates_;
}

std::vector<DesktopActivity::Payment> DesktopActivity::payments() const {
  const std::lock_guard lock(mutex_);
  return payments_;
}

void DesktopActivity::deliverReceipt(std::string receipt) {
  std::thread java([receipt = std::move(receipt)]() mutable { verify(std::move(receipt)); });
  java.join();
}

}  // namespace engine
