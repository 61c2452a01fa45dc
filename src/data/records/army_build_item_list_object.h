/*
 * A node that starts with an empty public vector, which callers fill and read directly; nothing
 * here rejects duplicates or null entries.
 */
#pragma once

#include <vector>

#include "data/records/army_build_item_object.h"
#include "platform/engine/core/object.h"
#include "platform/engine/scene/node.h"

/// The hall's donation options, in append order.
class KvArmyBuildItemListObject : public engine::Node {
 public:
  static KvArmyBuildItemListObject* create() { return engine::make<KvArmyBuildItemListObject>(); }
  std::vector<engine::Ref<KvArmyBuildItemObject>> Items;
};
