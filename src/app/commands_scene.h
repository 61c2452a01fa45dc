#pragma once

#include "framework/command.h"
#include "platform/engine/core/object.h"

/// "V2M_App_StartGame": shows the splash as the first scene.
class KvCommandStartGame : public KORVE::Command {
 public:
  static KvCommandStartGame* create() { return engine::make<KvCommandStartGame>(); }
  void execute(const KORVE::INotification& notification) override;
};

/// "V2M_App_StartLogin": fades to the login scene in 1 s, or runs it first when no scene runs yet.
class KvCommandStartLogin : public KORVE::Command {
 public:
  static KvCommandStartLogin* create() { return engine::make<KvCommandStartLogin>(); }
  void execute(const KORVE::INotification& notification) override;
};

/// "V2M_LotterCoin_Launch": nothing; the hub opens the gold-coin draw itself.
class KvCommandStartLotteryCoinUI : public KORVE::Command {
 public:
  static KvCommandStartLotteryCoinUI* create() { return engine::make<KvCommandStartLotteryCoinUI>(); }
};

/// "V2M_App_StartArmy": nothing; the hub opens the guild itself.
class KvCommandStartArmy : public KORVE::Command {
 public:
  static KvCommandStartArmy* create() { return engine::make<KvCommandStartArmy>(); }
};

/// "V2M_Army_Start_Store_Timer": starts the guild-store countdown at the seconds the content's `int` holds.
class KvCommandArmyStoreStartTimer : public KORVE::Command {
 public:
  static KvCommandArmyStoreStartTimer* create() { return engine::make<KvCommandArmyStoreStartTimer>(); }
  void execute(const KORVE::INotification& notification) override;
};

/// "V2M_Army_End_Store_Timer": stops the guild-store countdown.
class KvCommandArmyStoreStopTimer : public KORVE::Command {
 public:
  static KvCommandArmyStoreStopTimer* create() { return engine::make<KvCommandArmyStoreStopTimer>(); }
  void execute(const KORVE::INotification& notification) override;
};
