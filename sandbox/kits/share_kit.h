#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/share/share_kit.h"

namespace sandbox {

/// The share kit on the desktop and in tests, where there is no social network: it records each board it opens and
/// reports the share's status from a thread of its own, as a kit does. A share goes out (200) unless a test queued
/// another status. The application key and the messenger secret are kept for tests to compare and never logged.
class ShareKitStandIn : public engine::ShareKit, public std::enable_shared_from_this<ShareKitStandIn> {
 public:
  /// One board as the game configured and opened it.
  struct Board {
    std::string appKey;
    std::string targetUrl;
    std::string weiXinAppId;
    std::string weiXinSecret;
    std::vector<int> platforms;
    std::string text;
    std::string picture;
    bool opened = false;
  };

  /// Waits for the results still being reported.
  ~ShareKitStandIn() override;

  std::shared_ptr<engine::ShareSocial> create(const std::string& appKey) override;

  /// The status that the next opened board reports; several are used in order.
  void queueStatus(int status);
  /// The boards made so far, oldest first.
  std::vector<Board> boards() const;
  /// Waits until every result reported so far has been handed over.
  void waitForResults();

  /// The platform number a result names: the first the board offered, or 0.
  static int platformOf(const Board& board) { return board.platforms.empty() ? 0 : board.platforms.front(); }

 private:
  class Social;
  friend class Social;

  void opened(std::size_t index, const Board& board, engine::ShareCallback done);

  mutable std::mutex mutex_;
  std::vector<Board> boards_;
  std::deque<int> statuses_;
  std::vector<std::thread> reporters_;
};

/// Installs a new stand-in as the share kit and returns it.
std::shared_ptr<ShareKitStandIn> installShareKitStandIn();

}  // namespace sandbox
