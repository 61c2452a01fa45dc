#pragma once

#include <vector>

#include "data/records/army_log_object.h"
#include "platform/engine/core/object.h"
#include "platform/engine/scene/node.h"

/// The guild log pages: every entry fetched so far and the entries of the last page.
class KvArmyLogListObject : public engine::Node {
 public:
  static KvArmyLogListObject* create() { return engine::make<KvArmyLogListObject>(); }
  using Entries = std::vector<engine::Ref<KvArmyLogObject>>;

  virtual bool getMoreLogsInServer() const { return MoreLogsInServer_; }
  virtual void setMoreLogsInServer(bool value) { MoreLogsInServer_ = value; }

  /// Appends `entry` to the last page and the whole list unless its id repeats one on the last, partly filled page
  /// of 20.
  void addArmyItem(KvArmyLogObject* entry);

  Entries AllItems;
  Entries LastPage;

 private:
  bool MoreLogsInServer_ = true;
};
