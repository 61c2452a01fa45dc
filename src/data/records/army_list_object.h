#pragma once

#include <cstdint>
#include <vector>

#include "data/records/army_info_object.h"
#include "platform/engine/core/object.h"
#include "platform/engine/scene/node.h"

/// The guild list: every page fetched so far in order, and the records the last page added.
class KvArmyListObject : public engine::Node {
 public:
  static KvArmyListObject* create() { return engine::make<KvArmyListObject>(); }
  /// "V2M_Army_ArmyList_Updated" carries a pointer to a temporary `Entries` (or null), valid during the delivery.
  using Entries = std::vector<engine::Ref<KvArmyInfoObject>>;

  virtual std::uint32_t getApplyNumber() const { return ApplyNumber_; }
  virtual void setApplyNumber(std::uint32_t value) { ApplyNumber_ = value; }
  virtual bool getMoreLogsInServer() const { return MoreLogsInServer_; }
  virtual void setMoreLogsInServer(bool value) { MoreLogsInServer_ = value; }

  /// Every guild record fetched so far, page after page.
  Entries AllItems;
  /// The records added by the last page reply.
  Entries LastPage;

 private:
  std::uint32_t ApplyNumber_ = 0;
  bool MoreLogsInServer_ = true;
};
