#pragma once

#include <string>

#include "framework/mediator.h"

/// Shows the error of a guild, draw or star-soul request as a toast. Server codes come from replies that were refused;
/// client codes from the remote proxy's own checks before it sends.
class KvCommonMediator : public KORVE::Mediator {
 public:
  /// Client codes posted by the remote proxy.
  enum ClientError : int {
    ERR_CARD_PACKAGE_FULL = 0x19831231,
    ERR_CONTRIBUTION_SHORT = 0x19831232,
    ERR_NO_TIMES_TODAY = 0x19831234,
    ERR_STORE_LEVEL_LOW = 0x19831235,
    ERR_EQUIP_PACKAGE_FULL = 0x19831236,
    ERR_BUILT_TODAY = 0x19831237,
    ERR_GOLD_SHORT = 0x19831238,
    ERR_STAGE_STARS_SHORT = 0x19831239,
    ERR_TEAM_FULL = 0x1983123A,
    ERR_GEM_SHORT = 0x1983123B,
  };

  KvCommonMediator();
  static KvCommonMediator* create();

  /// "V2M_ServerMessage_Error", whose content points to the `int` code.
  void handleNotification(const KORVE::INotification& notification) override;

  /// The text shown for a code.
  static std::string errorText(int code);
};
