#include <benchmark/benchmark.h>

#include "data/data_mgr.h"
#include "data/records/role_info.h"
#include "growth/equip/equip_body.h"
#include "growth/equip/equip_layer.h"
#include "growth/feed/shen_ji_body.h"
#include "platform/engine/core/log.h"
#include "platform/engine/files/files.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/layer.h"
#include "platform/engine/scene/stage.h"

namespace {

constexpr int kItems = 500;

/// A role of job 2 with a package of 500 items of every kind, the lists and the worn ids already loaded.
void stockRole() {
  KvDataMgr* data = KvDataMgr::getInstance();
  KvRoleInfo* role = KvRoleInfo::create();
  role->setMyJob(2);
  role->setMycolor(3);
  role->setMyEquipTotalPackageSize(kItems);
  role->setEquipCached(true);
  data->setMyRoleInfo(role);
  ItemList package;
  for (int i = 0; i < kItems; ++i) {
    KvServerBaseItemInfo* item = KvServerBaseItemInfo::create();
    item->setItemServerType(ItemType::Equipment);
    item->setItemServerID(10000 + i);
    item->setItemLocalID(i % 108 + 1);
    item->setStrengthenRank(i % 10);
    package.emplace_back(item);
  }
  data->setequipsOnPackage(package);
  role->setMyCardTotalPackageSize(kItems);
  for (int i = 0; i < kItems; ++i) data->addCards(20000 + i, i % 738 + 1);
  data->setDataCachedType(data->getDataCachedType() | KvDataMgr::CachedEquips | KvDataMgr::CachedCards);
}

/// Starts an empty stage with the packed resources and the stocked role.
engine::Scene* startStage() {
  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  engine::files().setResourceRoot(KORVE_RESOURCES_DIR);
  engine::stage().shutDown();
  engine::stage().setFrameSize({640, 960});
  engine::stage().setDesignSize({640, 960}, engine::FitPolicy::FixedWidth);
  engine::stage().startLoop();
  engine::Scene* scene = engine::Scene::create();
  engine::stage().runScene(scene);
  stockRole();
  return scene;
}

void stopStage() {
  engine::stage().shutDown();
  KvDataMgr::destroyInstance();
  engine::drainFramePool();
  engine::setLogSink({});
}

/// Times `open` (which adds a screen to the scene and draws one frame), after one opening that loads the pictures.
template <class Open>
void timeOpening(benchmark::State& state, engine::NullRenderer& renderer, Open open) {
  open()->removeFromParent();
  engine::stage().runFrame(1.0f / 60, renderer);
  for (auto _ : state) {
    engine::Node* body = open();
    state.PauseTiming();
    benchmark::DoNotOptimize(body);
    body->removeFromParent();
    engine::stage().runFrame(1.0f / 60, renderer);
    state.ResumeTiming();
  }
}

// The equipment screen opened on the hero and drawn once, as the hub's button opens it; the first opening, which
// loads the pictures, is not counted.
void OpenEquipmentWith500Items(benchmark::State& state) {
  engine::Scene* scene = startStage();
  engine::NullRenderer renderer;
  timeOpening(state, renderer, [&] {
    KvEquipBody* body = KvEquipBody::create();
    body->setUIStyle(KvEquipBody::HeroStyle, nullptr);
    scene->addChild(body);
    engine::stage().runFrame(1.0f / 60, renderer);
    return body;
  });
  stopStage();
}
BENCHMARK(OpenEquipmentWith500Items)->Unit(benchmark::kMillisecond);

// The feeding screen opened on the hero with 500 owned cards, measured the same way.
void OpenFeedingWith500Cards(benchmark::State& state) {
  engine::Scene* scene = startStage();
  engine::NullRenderer renderer;
  timeOpening(state, renderer, [&] {
    KvShenJiBody* body = KvShenJiBody::create();
    scene->addChild(body);
    engine::stage().runFrame(1.0f / 60, renderer);
    return body;
  });
  stopStage();
}
BENCHMARK(OpenFeedingWith500Cards)->Unit(benchmark::kMillisecond);

}  // namespace
