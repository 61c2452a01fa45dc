#pragma once

#include <vector>

#include "data/records/temple_reward_item_object.h"
#include "platform/engine/core/object.h"
#include "platform/engine/scene/node.h"

/// The worship rewards: entry i for temple level i + 1.
class KvTempleRewardItemListObject : public engine::Node {
 public:
  static KvTempleRewardItemListObject* create() { return engine::make<KvTempleRewardItemListObject>(); }
  std::vector<engine::Ref<KvTempleRewardItemObject>> Items;
};
