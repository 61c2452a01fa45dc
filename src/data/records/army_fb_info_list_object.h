/*
 * A node with a public vector of stage records; nothing here sorts, so whoever fills it must
 * append in stage-id order.
 */
#pragma once

#include <vector>

#include "data/tables/config_records.h"
#include "platform/engine/core/object.h"
#include "platform/engine/scene/node.h"

/// The guild-battle stages, in stage-id order.
class KvArmyFBInfoListObject : public engine::Node {
 public:
  static KvArmyFBInfoListObject* create() { return engine::make<KvArmyFBInfoListObject>(); }
  std::vector<engine::Ref<KvStageInfo>> Items;
};
