#pragma once

#include "ui/controller/controller_interface.h"

/// Makes the feature controllers by type. The sender is not used: each controller takes its sender from `handEvent`.
class KvControllerFactory {
 public:
  enum ControllerType : int {
    STUDY_SKILL = 0,
    LOTERY = 1,
    STORE = 2,
    EQUIP = 3,
    BATTLE = 4,
    VIP = 5,
    ARENA = 6,
    EMPLOY = 7,
    TASK = 8,
    COMPOUND = 9,
    MAIN_SCENE = 10,
    SHENJI = 11,
    MATRIX = 12,
    FENJIE = 13,
    QIANGHUA = 14,
  };

  /// A new controller, or null for a number outside 0 to 14.
  static KvControllerInterface* createController(ControllerType type, KvMessageCB* sender);
};
