#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/data_mgr.h"
#include "platform/engine/core/log.h"
#include "platform/engine/files/cipher.h"
#include "platform/engine/files/files.h"

namespace {

namespace fs = std::filesystem;

// The sample tables, stored enciphered in a folder of their own as the pack stores them.
class SampleTables {
 public:
  SampleTables() {
    std::string pattern = (fs::temp_directory_path() / "korve-bench-tables-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    const fs::path assets = fs::path(__FILE__).parent_path() / ".." / "assets" / "tables";
    for (const auto& entry : fs::directory_iterator(assets)) {
      std::string bytes = engine::readFile(entry.path().string()).value_or("");
      engine::cipher::encipher({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()},
                               engine::cipher::resourceKey());
      engine::writeFile(folder_ + "/" + entry.path().filename().string(), bytes);
    }
    engine::files().setResourceRoot(folder_);
  }
  ~SampleTables() {
    KvDataMgr::destroyInstance();
    engine::drainFramePool();
    fs::remove_all(folder_);
  }

 private:
  std::string folder_;
};

// One row of the largest held table, all over it: a row costs the same wherever it is.
void TableRowLookup(benchmark::State& state) {
  SampleTables tables;
  KvDataMgr* data = KvDataMgr::getInstance();
  const engine::Ref<KvServerBaseItemInfo> card = KvServerBaseItemInfo::create();
  card->setItemServerType(ItemType::Card);
  int id = 0;
  for (auto _ : state) {
    card->setItemLocalID(id++ % 782 + 1);
    benchmark::DoNotOptimize(data->getCardColorByID(card));
  }
}
BENCHMARK(TableRowLookup);

// A whole stage record, built from its row.
void StageRecord(benchmark::State& state) {
  SampleTables tables;
  KvDataMgr* data = KvDataMgr::getInstance();
  int id = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(data->getStageInfo(id % 275 + 1));
    if (++id % 1000 == 0) engine::drainFramePool();
  }
}
BENCHMARK(StageRecord);

// The detail of a card wearing six enhanced items: the heaviest item detail.
void CardDetailWithSixItems(benchmark::State& state) {
  SampleTables tables;
  KvDataMgr* data = KvDataMgr::getInstance();
  std::vector<std::uint64_t> worn;
  for (std::uint64_t id = 1; id <= 6; ++id) {
    auto* item = KvServerBaseItemInfo::create();
    item->setItemServerID(id);
    item->setItemLocalID(static_cast<int>(id * 17));
    item->setItemServerType(ItemType::Equipment);
    item->setStrengthenRank(10);
    data->addEquipToBody(item);
    worn.push_back(id);
  }
  auto* card = KvServerBaseItemInfo::create();
  card->setItemServerType(ItemType::Card);
  card->setItemLocalID(600);
  card->setItemServerRank(40);
  card->setEquipments(worn);
  const engine::Ref<KvServerBaseItemInfo> held = card;
  int calls = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(data->getItemDetailInfoByID(held));
    if (++calls % 1000 == 0) engine::drainFramePool();
  }
}
BENCHMARK(CardDetailWithSixItems);

}  // namespace
