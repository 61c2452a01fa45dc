#include "platform/share/share_kit.h"

#include <map>
#include <mutex>
#include <utility>

#include "platform/engine/core/callback.h"
#include "platform/engine/core/scheduler.h"

namespace engine {
namespace {

using Delivery = Callback<int, int, const std::string&>;

std::mutex kitMutex;
std::shared_ptr<ShareKit> installed;

// Engine thread only: the results still awaited, by number. The kit's callback carries only the number, so that
// nothing of the game is copied or released on the kit's thread.
std::map<unsigned, Delivery>& awaited() {
  static std::map<unsigned, Delivery> boards;
  return boards;
}
unsigned lastBoard = 0;

void deliver(unsigned board, int platform, int status, const std::string& message) {
  const auto found = awaited().find(board);
  if (found == awaited().end()) return;
  const Delivery delivery = std::move(found->second);
  awaited().erase(found);
  delivery(platform, status, message);
}

}  // namespace

void setShareKit(std::shared_ptr<ShareKit> kit) {
  const std::lock_guard lock(kitMutex);
  installed = std::move(kit);
}

std::shared_ptr<ShareKit> shareKit() {
  const std::lock_guard lock(kitMutex);
  return installed;
}

void openShareBoard(const std::string& appKey, const std::string& targetUrl, const std::string& weiXinAppId,
                    const std::string& weiXinSecret, const std::vector<int>& platforms, const std::string& text,
                    const std::string& picture, const Object* owner, ShareCallback done) {
  const unsigned board = ++lastBoard;
  awaited().emplace(board, owner ? Delivery(owner, std::move(done)) : Delivery(std::move(done)));
  // The kit may answer on a thread of its own; the result always reaches the game on the engine thread.
  ShareCallback toEngine = [board](int platform, int status, const std::string& message) {
    scheduler().post([board, platform, status, message] { deliver(board, platform, status, message); });
  };
  const std::shared_ptr<ShareKit> kit = shareKit();
  const std::shared_ptr<ShareSocial> social = kit ? kit->create(appKey) : nullptr;
  if (!social) {
    toEngine(0, ShareUnavailable, "");
    return;
  }
  social->setTargetUrl(targetUrl);
  social->setWeiXinAppInfo(weiXinAppId, weiXinSecret);
  social->setPlatforms(platforms);
  social->openShare(text, picture, std::move(toEngine));
}

}  // namespace engine
