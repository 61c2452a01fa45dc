#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/object.h"

namespace engine {

/// The result of a share as the kit reports it: the platform shared to, the status (`ShareSucceeded` for a share
/// that went out; anything else failed or was cancelled) and the kit's own message.
using ShareCallback = std::function<void(int platform, int status, const std::string& message)>;

/// The status of a share that went out.
inline constexpr int ShareSucceeded = 200;
/// The status given when no share kit is installed.
inline constexpr int ShareUnavailable = 0;

/// One share board of the social-share kit, configured before it opens.
class ShareSocial {
 public:
  virtual ~ShareSocial() = default;

  /// The address that the shared post links to.
  virtual void setTargetUrl(const std::string& url) = 0;
  /// The messenger application that shares go through. The secret is the application's own: never log it.
  virtual void setWeiXinAppInfo(const std::string& appId, const std::string& appSecret) = 0;
  /// The platforms the board offers, by the kit's platform numbers.
  virtual void setPlatforms(const std::vector<int>& platforms) = 0;
  /// Opens the board with the text and a packaged picture; the kit calls `done` once, later, from any thread.
  virtual void openShare(const std::string& text, const std::string& picture, ShareCallback done) = 0;
};

/// The social-share kit as the game calls it. The host installs an implementation; on the desktop a stand-in.
class ShareKit {
 public:
  virtual ~ShareKit() = default;

  /// A share board for the application key (never log the key); null when the kit cannot make one.
  virtual std::shared_ptr<ShareSocial> create(const std::string& appKey) = 0;
};

/// Installs the kit that `shareKit` returns; null removes it.
void setShareKit(std::shared_ptr<ShareKit> kit);
/// The installed kit, or null when the host installed none.
std::shared_ptr<ShareKit> shareKit();

/// Opens a share board through the installed kit and delivers its result on the engine thread in a later frame, and
/// only while `owner` (if given) lives. Without a kit, or when the kit makes no board, the result is
/// `ShareUnavailable`, delivered the same way.
void openShareBoard(const std::string& appKey, const std::string& targetUrl, const std::string& weiXinAppId,
                    const std::string& weiXinSecret, const std::vector<int>& platforms, const std::string& text,
                    const std::string& picture, const Object* owner, ShareCallback done);

}  // namespace engine
