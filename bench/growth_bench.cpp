#include <benchmark/benchmark.h>

#include "data/data_mgr.h"
#include "data/records/role_info.h"
#include "growth/equip/equip_body.h"
#include "growth/equip/equip_layer.h"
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
  data->setDataCachedType(data->getDataCachedType() | KvDataMgr::CachedEquips);
}

// The equipment screen opened on the hero and drawn once, as the hub's button opens it; the first opening, which
// loads the pictures, is not counted.
void OpenEquipmentWith500Items(benchmark::State& state) {
  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  engine::files().setResourceRoot(KORVE_RESOURCES_DIR);
  engine::stage().shutDown();
  engine::stage().setFrameSize({640, 960});
  engine::stage().setDesignSize({640, 960}, engine::FitPolicy::FixedWidth);
  engine::stage().startLoop();
  engine::Scene* scene = engine::Scene::create();
  engine::stage().runScene(scene);
  engine::NullRenderer renderer;
  stockRole();

  const auto open = [&] {
    KvEquipBody* body = KvEquipBody::create();
    body->setUIStyle(KvEquipBody::HeroStyle, nullptr);
    scene->addChild(body);
    engine::stage().runFrame(1.0f / 60, renderer);
    return body;
  };
  open()->removeFromParent();
  engine::stage().runFrame(1.0f / 60, renderer);
  for (auto _ : state) {
    KvEquipBody* body = open();
    state.PauseTiming();
    benchmark::DoNotOptimize(body->getLayer());
    body->removeFromParent();
    engine::stage().runFrame(1.0f / 60, renderer);
    state.ResumeTiming();
  }
  // TODO: the feeding screen (KvShenJiBody) with 500 owned cards, measured the same way (it comes with its feature).
  engine::stage().shutDown();
  KvDataMgr::destroyInstance();
  engine::drainFramePool();
  engine::setLogSink({});
}
BENCHMARK(OpenEquipmentWith500Items)->Unit(benchmark::kMillisecond);

}  // namespace
