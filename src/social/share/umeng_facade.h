#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/object.h"

/// The share after a fight: opens the share kit's board with the promotional text, the download address and the
/// packaged picture, and on a share that went out asks the server for the day's share reward (1037), credits it and
/// posts "ShareOK". One process-wide instance; the kit's result arrives on the engine thread.
class KvUMengFacade : public engine::Object {
 public:
  static constexpr const char* ShareOk = "ShareOK";
  static constexpr const char* ScreenShot = "assets/screenshot1.jpg";
  /// The platforms the board offers, by the kit's numbers.
  static const std::vector<int>& platforms();

  static KvUMengFacade* getInstance();

  /// Opens the share board; called by the fight result's share button.
  void openSDK();
  /// The kit's result: 200 asks for the reward, anything else only tells the player.
  void shareCallback(int platform, int status, const std::string& message);
  /// Asks the server for the share reward.
  void startShare();
  /// The reply handler of 1037.
  void updateUI(int messageId, std::string text);

  static std::string getScreenShot() { return ScreenShot; }
  /// The text shared: the promotion with the download address.
  static std::string shareText();
};
