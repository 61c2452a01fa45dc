#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/java/activity.h"

namespace engine {

/// The Java activity on the desktop, where there is no Java side: it records what the game asked of it, and hands
/// receipts back through `verify` the way the Java side does, from a thread of its own.
class DesktopActivity : public JavaActivity {
 public:
  /// Waits for the payments under way.
  ~DesktopActivity() override;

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
  /// Records the payment and, on a thread of its own, asks the pay page at `payUrl` (GET with "role" and "price")
  /// for the payment's receipt; a page that answers hands its body to `verify`. No money moves on the desktop: the
  /// sandbox's pay page issues the receipt that its game server credits once.
  bool payWanPu(const std::string& roleId, float price, const std::string& title, const std::string& extra,
                const std::string& payUrl) override;

  std::vector<ApkUpdate> apkUpdates() const;
  std::vector<Payment> payments() const;
  /// Waits until every receipt asked for so far has been handed to `verify` or refused by the pay page.
  void waitForReceipts();

  /// Calls `verify` with the receipt on a thread of its own, and returns once that call has returned.
  static void deliverReceipt(std::string receipt);

 private:
  mutable std::mutex mutex_;
  std::vector<ApkUpdate> apkUpdates_;
  std::vector<Payment> payments_;
  std::vector<std::thread> pages_;
};

}  // namespace engine
