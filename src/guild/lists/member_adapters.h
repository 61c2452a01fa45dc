#pragma once

#include <vector>

#include "data/records/army_log_object.h"
#include "guild/lists/army_list_layer.h"

/// Tags of the guild list's row buttons. The row notifications carry the row's record: "V2M_Army_MemberList_SendMail"
/// and "V2M_Army_MemberList_Kick" as an `engine::Object*`, "V2M_Army_ApplyingMemberList_Pass" and "_Reject" as a
/// `KvArmyMemberInfoObject*`; "V2M_Army_ApplyingMemberList_Reject_All" carries nothing.
enum KvArmyListTag {
  TAG_ARMY_MEMBER_MAIL = 1002,
  TAG_ARMY_MEMBER_KICK = 1003,
  TAG_ARMY_APPLY_PASS = 1004,
  TAG_ARMY_APPLY_REJECT = 1005,
  TAG_ARMY_APPLY_REJECT_ALL = 1006,
};

/// The guild's members: mail to each, and for the leader a kick button on every other member and the applicants tab.
class KvMemberAdapter : public KvLayerArmyListApater {
 public:
  static KvMemberAdapter* create() { return engine::make<KvMemberAdapter>(); }

  void getView() override;
  void cellClick(engine::Widget* sender) override;
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
};

/// The players waiting to join, each with pass and reject, and one button that rejects them all.
class KvApplyingMemberAdapter : public KvLayerArmyListApater {
 public:
  static KvApplyingMemberAdapter* create() { return engine::make<KvApplyingMemberAdapter>(); }

  void getView() override;
  void cellClick(engine::Widget* sender) override;
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
};

/// The guild log. Its rows are only ever appended: the next page comes when the list bounces at its bottom.
class KvArmyLogAdapter : public KvLayerArmyListApater {
 public:
  using Logs = std::vector<engine::Ref<KvArmyLogObject>>;

  static KvArmyLogAdapter* create() { return engine::make<KvArmyLogAdapter>(); }

  /// The entries to append on `getView`; kept.
  void setLogData(const Logs& logs) { logs_ = logs; }
  const Logs& getLogData() const { return logs_; }

  void getView() override;
  void cellClick(engine::Widget* sender) override;
  void scrollCB(engine::ScrollView* sender, engine::ScrollEvent event) override;

 private:
  Logs logs_;
};
