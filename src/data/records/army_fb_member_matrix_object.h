#pragma once

#include <map>

#include "data/records/army_member_info_object.h"
#include "platform/engine/core/object.h"
#include "platform/engine/scene/node.h"

/// The guild-battle formation.
class KvArmyFBMemberMatrixObject : public engine::Node {
 public:
  static KvArmyFBMemberMatrixObject* create() { return engine::make<KvArmyFBMemberMatrixObject>(); }
  /// Slot (0 to 8) → the member standing there; an absent slot is empty.
  std::map<unsigned, engine::Ref<KvArmyMemberInfoObject>> Slots;
};
