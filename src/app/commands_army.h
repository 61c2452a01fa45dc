#pragma once

#include "framework/command.h"
#include "platform/engine/core/object.h"

/// "V2M_Army_New": checks the founding level, asks to spend the gems, then opens the guild-creation popup. The values
/// used when the dialogs are answered are those read when the command ran.
class KvCommandArmyNew : public KORVE::Command {
 public:
  static KvCommandArmyNew* create() { return engine::make<KvCommandArmyNew>(); }
  void execute(const KORVE::INotification& notification) override;
};

/// "V2M_Army_MemberList_Kick": asks before expelling a member. The content is the member record, passed as an
/// `engine::Object*`; the confirmation keeps it alive until it closes, whatever becomes of the list.
class KvCommandArmyMemberListKick : public KORVE::Command {
 public:
  static KvCommandArmyMemberListKick* create() { return engine::make<KvCommandArmyMemberListKick>(); }
  void execute(const KORVE::INotification& notification) override;
};

/// "V2M_Army_MemberList_SendMail": opens the mail editor addressed to the member in the content; null opens nothing.
class KvCommandArmyMemberListMail : public KORVE::Command {
 public:
  static KvCommandArmyMemberListMail* create() { return engine::make<KvCommandArmyMemberListMail>(); }
  void execute(const KORVE::INotification& notification) override;
};
