/*
 * Builds the world the growth detail tests run in: the constructor resets the shared data manager,
 * fills in a role and puts a scene on the test driver, and the destructor resets the data again.
 * Static factories make item records that share one set of defaults and then override what their
 * kind needs. The text and colour readers look widgets up by name in a layout and report a missing
 * one as a test failure without stopping the test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/records/base_item.h"
#include "platform/engine/scene/layer.h"
#include "platform/engine/widgets/text.h"
#include "platform/engine/widgets/widget.h"
#include "quests/guide_helper.h"
#include "support/driver.h"
#include "ui/colors.h"
#include "ui/sound.h"

/// A running scene with the sample tables, the player's role, and items of every kind that the detail popups show.
class DetailFixture : public ::testing::Test {
 protected:
  // The member initialisers have already made the driver and the scene when this body runs. The
  // data manager is destroyed before the role is stored, since a later reset would take the role
  // with it.
  DetailFixture() {
    KvDataMgr::destroyInstance();
    gRookieGuideEnabled = false;
    KvRoleInfo* role = KvRoleInfo::create();
    role->setMyHeroName("龙骑士");
    role->setMyJob(3);
    role->setMycolor(5);
    role->setMyHeroLevel(42);
    role->setMyAtk(1234);
    role->setMyDef(567);
    role->setMyHP(8901);
    role->setMySkill01(1);
    // Zero stands for an empty skill slot, so the hero is expected to show one skill and not two.
    role->setMySkill02(0);
    data().setMyRoleInfo(role);
    driver.show(scene);
  }
  ~DetailFixture() override {
    gRookieGuideEnabled = false;
    KvDataMgr::destroyInstance();
  }

  static KvDataMgr& data() { return *KvDataMgr::getInstance(); }

  // Every kind starts with rank 7, job 1 and colour 3. A factory must override whichever of these
  // its kind should not have: hiredHero(), for example, ends with rank 5, job 2 and colour 4.
  static KvServerBaseItemInfo* item(ItemType type, std::uint64_t packageId, int localId) {
    KvServerBaseItemInfo* made = KvServerBaseItemInfo::create();
    made->setItemServerType(type);
    made->setItemServerID(packageId);
    made->setItemLocalID(localId);
    made->setItemServerRank(7);
    made->setItemServerJob(1);
    made->setItemServerColor(3);
    return made;
  }
  /// Card 2 of the table: "少年赵云·二阶", a green warrior that can become blue, with a skill, at level 7.
  static KvServerBaseItemInfo* card(std::uint64_t packageId = 11, int localId = 2) {
    KvServerBaseItemInfo* made = item(ItemType::Card, packageId, localId);
    made->setItemServerTec(3);
    return made;
  }
  /// Equipment 3 of the table: "蓝战剑", the warrior's blue sword, enhanced twice.
  static KvServerBaseItemInfo* sword(std::uint64_t packageId = 21) {
    KvServerBaseItemInfo* made = item(ItemType::Equipment, packageId, 3);
    made->setStrengthenRank(2);
    return made;
  }
  static KvServerBaseItemInfo* ownHero() {
    KvServerBaseItemInfo* made = item(ItemType::OwnHero, 0, 1);
    made->setItemServerJob(3);
    made->setItemServerColor(5);
    return made;
  }
  /// A purple mage for hire at level 5, with two skills.
  static KvServerBaseItemInfo* hiredHero() {
    KvServerBaseItemInfo* made = item(ItemType::HiredHero, 31, 1);
    made->setItemServerNickName("雇来的法师");
    made->setItemServerJob(2);
    made->setItemServerColor(4);
    made->setItemServerRank(5);
    made->setItemServerSkill01(4);
    made->setItemServerSkill02(9);
    made->setItemServerTec(3);
    made->setItemServerTec1(4);
    return made;
  }

  // A null layout takes the same path as a missing widget: one non-fatal failure that carries the
  // name, then null for the caller to handle.
  static engine::Text* textWidget(engine::Widget* layout, std::string_view name) {
    auto* widget = layout ? layout->findWidget<engine::Text>(name) : nullptr;
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  static std::string textOf(engine::Widget* layout, std::string_view name) {
    engine::Text* widget = textWidget(layout, name);
    return widget ? widget->getString() : "";
  }
  static engine::Color colourOf(engine::Widget* layout, std::string_view name) {
    engine::Text* widget = textWidget(layout, name);
    return widget ? widget->getTextColor() : engine::Color{};
  }
  /// The "%ld" of a number, as the panels write stats.
  static std::string number(long value) { return std::to_string(value); }

  // Counts the button sound among the sounds the driver has recorded; each comparison adds 1 when
  // it is true and 0 when it is not.
  int clicks() const {
    const std::string click = KvSound::getInstance()->sfxFile(KvSound::SfxButton06);
    int count = 0;
    for (const std::string& sound : driver.sounds()) count += sound == click;
    return count;
  }

  // Declared before the scene, so the driver is constructed first and destroyed last.
  korve::test::Driver driver;
  engine::Scene* scene = engine::Scene::create();
};
