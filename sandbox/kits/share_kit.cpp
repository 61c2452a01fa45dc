/*
 * Records what each share board was given and reports a result from a background thread. create
 * reserves a slot in boards_, a Social gathers its settings in its own copy, and openShare passes
 * that copy to opened, which fills the slot, picks a status and starts a thread for the callback.
 * mutex_ guards boards_, statuses_ and reporters_.
 */
#include "kits/share_kit.h"

#include <utility>

namespace sandbox {

/// One board of the stand-in: it keeps what the game set and hands the board to the kit when opened.
class ShareKitStandIn::Social : public engine::ShareSocial {
 public:
  Social(std::shared_ptr<ShareKitStandIn> kit, std::size_t index, std::string appKey)
      : kit_(std::move(kit)), index_(index) {
    board_.appKey = std::move(appKey);
  }

  void setTargetUrl(const std::string& url) override { board_.targetUrl = url; }
  void setWeiXinAppInfo(const std::string& appId, const std::string& appSecret) override {
    board_.weiXinAppId = appId;
    board_.weiXinSecret = appSecret;
  }
  void setPlatforms(const std::vector<int>& platforms) override { board_.platforms = platforms; }
  void openShare(const std::string& text, const std::string& picture, engine::ShareCallback done) override {
    board_.text = text;
    board_.picture = picture;
    board_.opened = true;
    kit_->opened(index_, board_, std::move(done));
  }

 private:
  std::shared_ptr<ShareKitStandIn> kit_;
  std::size_t index_;
  Board board_;
};

// The threads must be joined before reporters_ is destroyed, because destroying a joinable
// std::thread ends the program.
ShareKitStandIn::~ShareKitStandIn() { waitForResults(); }

std::shared_ptr<engine::ShareSocial> ShareKitStandIn::create(const std::string& appKey) {
  std::size_t index = 0;
  {
    const std::lock_guard lock(mutex_);
    index = boards_.size();
    boards_.push_back({appKey});
  }
  // The board keeps the kit alive while the game holds it.
  return std::make_shared<Social>(shared_from_this(), index, appKey);
}

void ShareKitStandIn::opened(std::size_t index, const Board& board, engine::ShareCallback done) {
  const std::lock_guard lock(mutex_);
  // Until now the slot held only the app key, so boards() does not show the settings of a board
  // that was never opened.
  if (index < boards_.size()) boards_[index] = board;
  int status = engine::ShareSucceeded;
  // Queued statuses are used up in order, one for each opening; an empty queue means success.
  if (!statuses_.empty()) {
    status = statuses_.front();
    statuses_.pop_front();
  }
  const int platform = platformOf(board);
  reporters_.emplace_back([done = std::move(done), platform, status] {
    done(platform, status, status == engine::ShareSucceeded ? "shared" : "not shared");
  });
}

void ShareKitStandIn::queueStatus(int status) {
  const std::lock_guard lock(mutex_);
  statuses_.push_back(status);
}

std::vector<ShareKitStandIn::Board> ShareKitStandIn::boards() const {
  const std::lock_guard lock(mutex_);
  return boards_;
}

void ShareKitStandIn::waitForResults() {
  std::vector<std::thread> reporters;
  {
    const std::lock_guard lock(mutex_);
    // Moved out so that the joins happen without the lock: a callback that calls boards() or
    // queueStatus() would otherwise wait for it for ever.
    reporters.swap(reporters_);
  }
  for (std::thread& reporter : reporters) reporter.join();
}

std::shared_ptr<ShareKitStandIn> installShareKitStandIn() {
  auto kit = std::make_shared<ShareKitStandIn>();
  engine::setShareKit(kit);
  return kit;
}

}  // namespace sandbox
