#include "platform/java/desktop_activity.h"

#include <thread>
#include <utility>

#include "platform/engine/core/log.h"

namespace engine {

void DesktopActivity::updateAPK(const std::string& downloadUrl, const std::string& shareUrl) {
  {
    const std::lock_guard lock(mutex_);
    apkUpdates_.push_back({downloadUrl, shareUrl});
  }
  logWarning("A newer client is offered; the desktop build is not updated from here.");
}

void DesktopActivity::payWanPu(const std::string& roleId, float price, const std::string& title,
                               const std::string& extra, const std::string& payUrl) {
  const std::lock_guard lock(mutex_);
  payments_.push_back({roleId, price, title, extra, payUrl});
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
