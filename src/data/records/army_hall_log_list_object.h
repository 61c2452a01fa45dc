/*
 * Keeps the donation log as a public vector of counted references, so a line stays alive for as
 * long as it is listed.
 */
#pragma once

#include <vector>

#include "data/records/army_hall_log_object.h"
#include "platform/engine/core/object.h"
#include "platform/engine/scene/node.h"

/// The hall's donation log, in append order.
class KvArmyHallLogListObject : public engine::Node {
 public:
  static KvArmyHallLogListObject* create() { return engine::make<KvArmyHallLogListObject>(); }
  std::vector<engine::Ref<KvArmyHallLogObject>> Items;
};
