/*
 * A node around a public vector that starts empty; callers add and remove members directly, and
 * availability is not checked here.
 */
#pragma once

#include <vector>

#include "data/records/army_member_info_object.h"
#include "platform/engine/core/object.h"
#include "platform/engine/scene/node.h"

/// The members available for the guild battle.
class KvArmyFBMemberListObject : public engine::Node {
 public:
  static KvArmyFBMemberListObject* create() { return engine::make<KvArmyFBMemberListObject>(); }
  std::vector<engine::Ref<KvArmyMemberInfoObject>> Items;
};
