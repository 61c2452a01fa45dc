/*
 * Gives each package test a driver, a scene and a fresh data manager, along with helpers that
 * build item records and name the picture of a node. A test makes records, hands them to cells or
 * layers, adds these to the scene and steps the driver. The data manager is a singleton, so it is
 * destroyed on both sides of a test and no state carries over.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/records/base_item.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/scene/layer.h"
#include "support/driver.h"

/// A screen with the sample tables, and items of the kinds a package holds.
class PackageFixture : public ::testing::Test {
 protected:
  PackageFixture() {
    KvDataMgr::destroyInstance();
    // Hired heroes and stones show pictures that the sample art leaves to later screens: heads stand in for them.
    alias("hero_head_1_3.png", "card_head_4.png");
    alias("card_head_772.png", "card_head_5.png");
  }
  ~PackageFixture() override { KvDataMgr::destroyInstance(); }

  static KvDataMgr& data() { return *KvDataMgr::getInstance(); }

  static void alias(std::string_view name, std::string_view existing) {
    // If the existing picture can't be made into a sprite, no alias is added and nothing is
    // reported.
    if (engine::Sprite* sprite = engine::Sprite::create(existing))
      engine::spriteFrames().addFrame(name, sprite->getFrame());
  }

  // Rank, job and colour get fixed values that suit most tests; a test that needs others sets them
  // on the returned record.
  static KvServerBaseItemInfo* item(ItemType type, std::uint64_t packageId, int localId,
                                    ItemState state = ItemState::Idle) {
    KvServerBaseItemInfo* made = KvServerBaseItemInfo::create();
    made->setItemServerType(type);
    made->setItemServerID(packageId);
    made->setItemLocalID(localId);
    made->setItemServerState(state);
    made->setItemServerRank(1);
    made->setItemServerJob(1);
    made->setItemServerColor(3);
    return made;
  }
  static KvServerBaseItemInfo* card(std::uint64_t packageId, int localId, ItemState state = ItemState::Idle) {
    return item(ItemType::Card, packageId, localId, state);
  }
  static KvServerBaseItemInfo* equipment(std::uint64_t packageId, int localId) {
    return item(ItemType::Equipment, packageId, localId);
  }
  static KvServerBaseItemInfo* hiredHero(std::uint64_t packageId, ItemState state = ItemState::Idle) {
    return item(ItemType::HiredHero, packageId, 1, state);
  }

  /// Cards 1 to 6 in turn, package ids from `firstId`.
  static ItemList cards(int count, std::uint64_t firstId = 1) {
    ItemList list;
    for (int i = 0; i < count; ++i) list.emplace_back(card(firstId + i, i % 6 + 1));
    return list;
  }

  // Null and nodes that aren't sprites both give "", so a missing badge can be passed in directly.
  static std::string pictureOf(engine::Node* node) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite ? sprite->getPictureName() : "";
  }

  // Stands before the scene because members are built in the order of their declaration, so the
  // driver is up when Scene::create() runs.
  korve::test::Driver driver;
  engine::Scene* scene = engine::Scene::create();
};
