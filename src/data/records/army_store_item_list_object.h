/*
 * Holds the store's items in a public vector of counted references, so an item stays alive while
 * it is listed even if its creator lets go.
 */
#pragma once

#include <vector>

#include "data/records/army_store_item_object.h"
#include "platform/engine/core/object.h"
#include "platform/engine/scene/node.h"

/// The guild store's items, in append order.
class KvArmyStoreItemListObject : public engine::Node {
 public:
  static KvArmyStoreItemListObject* create() { return engine::make<KvArmyStoreItemListObject>(); }
  std::vector<engine::Ref<KvArmyStoreItemObject>> Items;
};
