#pragma once

#include <vector>

#include "data/records/army_member_info_object.h"
#include "platform/engine/core/object.h"
#include "platform/engine/scene/node.h"

/// The guild's members, or the players waiting for acceptance.
class KvArmyMemberListObject : public engine::Node {
 public:
  static KvArmyMemberListObject* create() { return engine::make<KvArmyMemberListObject>(); }
  using Entries = std::vector<engine::Ref<KvArmyMemberInfoObject>>;

  /// Removes and releases the first entry that is `member` itself; does nothing when it is not in the list.
  void removeMemberItem(KvArmyMemberInfoObject* member);

  Entries Items;
};
