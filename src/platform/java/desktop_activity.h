#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/java/activity.h"

namespace engine {

/// The Java activity on the desktop, where there is no Java side: it records what the game asked of it, and can hand
/// a receipt back through `verify` the way the Java side does, from a thread of its own.
class DesktopActivity : public JavaActivity {
 public:
  struct ApkUpdate {
    std::string downloadUrl;
    std::string shareUrl;
  };
  struct Payment {
    std::string roleId;
    float price = 0;
    std::string title;
    std::string extra;
    std::string payUrl;
  };

  /// Records the addresses; there is no client to fetch on the desktop.
  void updateAPK(const std::string& downloadUrl, const std::string& shareUrl) override;
  /// Records the payment; no money moves and no receipt follows by itself.
  void payWanPu(const std::string& roleId, float price, const std::string& title, const std::string& extra,
                const std::string& payUrl) override;

  std::vector<ApkUpdate> apkUpdates() const;
  std::vector<Payment> payments() const;

  /// Calls `verify` with the receipt on a thread of its own, and returns once that call has returned.
  static void deliverReceipt(std::string receipt);

 private:
  mutable std::mutex mutex_;
  std::vector<ApkUpdate> apkUpdates_;
  std::vector<Payment> payments_;
};

}  // namespace engine
