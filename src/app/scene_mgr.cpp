/*
 * Changes the running scene and hangs overlay bodies on the hub of the running one. The launchers
 * for login, hero choice, first story and main build a scene and pass it through switchTo, which
 * decides between a first run, a fade and a direct swap; the splash goes straight to the stage.
 * The overlay methods look for the hub, create a body and leave the removal of the old one, the
 * placing and the tag to placeOnHub.
 */
#include "app/scene_mgr.h"

#include "app/hub/main_scene.h"
#include "app/scenes/login_ui.h"
#include "app/scenes/select_hero_scene.h"
#include "app/scenes/splash.h"
#include "battle/story/first_story_scene.h"
#include "data/hub_tags.h"
#include "growth/equip/equip_body.h"
#include "growth/evolve/jinhua_body.h"
#include "growth/feed/shen_ji_body.h"
#include "platform/engine/scene/stage.h"
#include "quests/guide_helper.h"
#include "store/store_body.h"
#include "store/vip/vip_body.h"

namespace {

/// Offsets of the overlays from the design origin.
constexpr engine::Vec2 kStoreOffset{0, 100};
constexpr engine::Vec2 kVipOffset{0, 80};
constexpr engine::Vec2 kJinHuaOffset{0, 100};
constexpr engine::Vec2 kShenJiOffset{0, 270};
constexpr engine::Vec2 kEquipOffset{0, 100};

}  // namespace

engine::Scene* KvSceneMgr::switchTo(engine::Scene* scene, float fadeSeconds) {
  if (scene == nullptr) return nullptr;
  engine::Stage& stage = engine::stage();
  // With no scene running there is nothing to fade from, so the first scene starts at once even if
  // a fade was asked for.
  if (stage.getRunningScene() == nullptr) {
    stage.runScene(scene);
  } else if (fadeSeconds > 0) {
    stage.fadeToScene(scene, fadeSeconds);
  } else {
    stage.runScene(scene);
  }
  return scene;
}

engine::Scene* KvSceneMgr::launchSplash() {
  KvSceneSplash* scene = KvSceneSplash::scene();
  if (scene != nullptr) engine::stage().runScene(scene);
  return scene;
}

engine::Scene* KvSceneMgr::showLogin(float fadeSeconds) {
  // The tour cannot go on over another role's hub, so the login screen ends it.
  KvRookieGuideHelper::getInstance()->endTour();
  return switchTo(KvLoginUI::buildScene(), fadeSeconds);
}

engine::Scene* KvSceneMgr::restartGame() { return showLogin(0); }

engine::Scene* KvSceneMgr::launchLogin() { return showLogin(1.0f); }

engine::Scene* KvSceneMgr::launchSelectHero() { return switchTo(KvSelectHeroScene::buildScene()); }

engine::Scene* KvSceneMgr::launchFirstStory() { return switchTo(KvFirstStoryScene::makeScene()); }

engine::Scene* KvSceneMgr::launchMain() { return switchTo(KvMainScene::buildScene()); }

engine::Vec2 KvSceneMgr::designOrigin() {
  // Half of what the screen shows beyond the design on each axis: 720 × 1280 visible gives (40,
  // 160). A smaller screen gives negative values, which still centre the design.
  const engine::Size visible = engine::visibleSize();
  return {(visible.width - 640) / 2, (visible.height - 960) / 2};
}

engine::Node* KvSceneMgr::hubView() {
  engine::Scene* scene = engine::runningScene();
  return scene != nullptr ? scene->getChildByTag(tag::HubView) : nullptr;
}

bool KvSceneMgr::placeOnHub(engine::Node* body, int tag, int z, engine::Vec2 offset,
                            std::optional<engine::Vec2> anchor) {
  engine::Node* hub = hubView();
  if (hub == nullptr) return false;
  // The old child goes before the body is checked, so a body that could not be created still
  // closes the overlay open under this tag.
  hub->removeChildByTag(tag);
  if (body == nullptr) return false;
  if (anchor) body->setAnchorPoint(*anchor);
  const engine::Vec2 origin = designOrigin();
  body->setPosition({origin.x + offset.x, origin.y + offset.y});
  hub->addChild(body, z, tag);
  return true;
}

void KvSceneMgr::showStore(int pageIndex, bool isSubLayer) {
  // placeOnHub checks this too; asking first avoids creating a body that has nowhere to go.
  if (hubView() == nullptr) return;
  KvStoreBody* body = KvStoreBody::create();
  if (body) body->setIsSubLayer(isSubLayer)->setPageIndex(pageIndex, true);
  placeOnHub(body, tag::HubStore, zorder::HubStore, kStoreOffset, engine::Vec2{0, 0});
}

void KvSceneMgr::showVip() {
  if (hubView() == nullptr) return;
  placeOnHub(KvVipBody::create(), tag::HubVip, zorder::HubBody, kVipOffset, engine::Vec2{0, 0});
}

bool KvSceneMgr::showJinHua(KvServerBaseItemInfo* /*item*/) {
  // Stricter than the store, VIP and equipment overlays: the hub child must really be a
  // KvMainScene, not just carry the tag. A null hub casts to null, so both cases return false.
  if (dynamic_cast<KvMainScene*>(hubView()) == nullptr) return false;
  // The item is not handed on: the body opens on its own default tab.
  engine::Node* body = KvJinHuaBody::create();
  return placeOnHub(body, tag::HubJinHua, zorder::HubBody, kJinHuaOffset);
}

bool KvSceneMgr::showShenJi(KvServerBaseItemInfo* /*item*/) {
  if (dynamic_cast<KvMainScene*>(hubView()) == nullptr) return false;
  return placeOnHub(KvShenJiBody::create(), tag::HubShenJi, zorder::HubBody, kShenJiOffset);
}

void KvSceneMgr::showEquip(KvServerBaseItemInfo* item) {
  if (hubView() == nullptr) return;
  // Style 1 shows a card's equipment, style 0 the hero's.
  KvEquipBody* body = KvEquipBody::create();
  if (body) body->setUIStyle(item != nullptr ? KvEquipBody::CardStyle : KvEquipBody::HeroStyle, item);
  placeOnHub(body, tag::HubEquip, zorder::HubBody, kEquipOffset, engine::Vec2{0, 0});
}
