/*
 * Checks the popup that previews what a stage may drop: the word for a drop rate, the rows of item
 * cells, the detail behind a cell and the two ways to close. The popup tests run in the app's
 * scene, where open creates the popup, gives it its stage, shows it and steps one frame before
 * anything is read. The drops are found from the stage through its drop id, and cellOf then picks
 * a cell by its row and its slot, counted from 1.
 */
#include "battle/map/drop_pop.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/app_fixture.h"
#include "data/data_mgr.h"
#include "growth/detail/card_detail.h"
#include "platform/engine/files/cipher.h"
#include "platform/engine/files/files.h"
#include "ui/package/package_cell.h"

namespace korve::test {
namespace {

class DropPreview : public AppTest {
 protected:
  KvDropPop* open(int stageId) {
    KvDropPop* popup = KvDropPop::create();
    popup->setBgLayoutSize({452, 400}, "")
        ->setTitle("本关可能掉落", 26, {247, 234, 29, 255})
        ->setStageID(stageId)
        ->show();
    driver_.step();
    return popup;
  }
  // Null when the row has no such button or the button holds no cell; the test of the spare slot
  // relies on the second case.
  static KvPackageCell* cellOf(engine::Widget* row, int slot) {
    auto* button = row->findWidget<engine::Widget>("bt_" + std::to_string(slot));
    return button ? dynamic_cast<KvPackageCell*>(button->getNodeByTag(KvDropPop::TAG_CELL)) : nullptr;
  }
};

TEST(DropRateWord, NamesEachBandAndNothingOutsideThem) {
  // A band begins at its lower bound: 4999 still has the lowest word and 5000 the next. A rate of
  // 0 or less, or above 1000000, gives an empty word and not that of the nearest band.
  const std::pair<long, const char*> cases[] = {
      {-5, ""},
      {0, ""},
      {1, "爆率极低"},
      {4999, "爆率极低"},
      {5000, "爆率低"},
      {9999, "爆率低"},
      {10000, "爆率普通"},
      {19999, "爆率普通"},
      {20000, "爆率高"},
      {1000000, "爆率高"},
      {1000001, ""},
  };
  for (const auto& [rate, word] : cases) EXPECT_EQ(KvDropPop::getString(rate), word) << rate;
}

TEST_F(DropPreview, ListsTheCardsFirstThenTheEquipmentFourToARow) {
  const KvDropInfo* drops =
      KvDataMgr::getInstance()->getDropInfo(KvDataMgr::getInstance()->getStageInfo(7)->getDropID());
  ASSERT_NE(drops, nullptr);
  std::vector<std::pair<ItemType, int>> expected;
  for (const auto& [id, rate] : drops->CardRates) expected.push_back({ItemType::Card, id});
  for (const auto& [id, rate] : drops->EquipRates) expected.push_back({ItemType::Equipment, id});
  // The test needs exactly one full row, so it stops here if the stage's drops are not four.
  ASSERT_EQ(expected.size(), 4u);

  KvDropPop* popup = open(7);
  ASSERT_EQ(popup->getList()->getItemCount(), 1);
  engine::Widget* row = popup->getList()->getItem(0);
  for (int slot = 1; slot <= 4; ++slot) {
    KvPackageCell* cell = cellOf(row, slot);
    ASSERT_NE(cell, nullptr) << slot;
    EXPECT_EQ(cell->getServerItem()->getItemServerType(), expected[slot - 1].first) << slot;
    EXPECT_EQ(cell->getServerItem()->getItemLocalID(), expected[slot - 1].second) << slot;
  }
  EXPECT_EQ(popup->getTitle()->getString(), "本关可能掉落");
  EXPECT_EQ(popup->getParent(), scene());

  // An item's touch shows its detail.
  driver_.tap(Driver::centreOf(*row->findWidget("bt_1")));
  driver_.step();
  KvCardDetail* detail = nullptr;
  // The detail is added to the scene itself, beside the popup, so it is looked for among the
  // scene's direct children.
  for (engine::Node* child : scene()->getChildren()) {
    if (auto* shown = dynamic_cast<KvCardDetail*>(child)) detail = shown;
  }
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getItemServerInfo()->getItemLocalID(), expected[0].second);
}

TEST_F(DropPreview, FiveCardsAndTwoEquipmentFillASecondRowAndLeaveItsLastSlotAsItWas) {
  // Stage 7's drop row, replaced by one of five cards and two equipment items in a folder searched first.
  const int dropId = KvDataMgr::getInstance()->getStageInfo(7)->getDropID();
  ASSERT_GE(dropId, 1);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("korve-drops-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::string table = "[";
  // The rows carry no id: a drop id is the row's place in the table, counted from 1. Writing the
  // same row dropId times puts one at the place that stage 7 asks for.
  for (int row = 1; row <= dropId; ++row) {
    // The first list holds the ids and the third their rates in the same order, so card 5 has
    // 20000, the lowest rate with the word 爆率高, while the other cards stay in the lowest band.
    table += std::string(row > 1 ? "," : "") +
             R"({"equip": "[[8,14],[1,1],[100,200]]", "card": "[[1,2,3,4,5],[1,1,1,1,1],[1,2,3,4,20000]]"})";
  }
  table += "]";
  const std::string name = "tb_dropout_config.json";
  // The table has to be stored the way the loader expects a file of this name, so it is enciphered
  // in place before it is written.
  if (engine::cipher::isEnciphered(name)) {
    engine::cipher::encipher({reinterpret_cast<std::uint8_t*>(table.data()), table.size()},
                             engine::cipher::resourceKey());
  }
  ASSERT_TRUE(engine::writeFile((folder / name).string(), table));
  const std::vector<std::string> searched = engine::files().getSearchPaths();
  // The folder goes in front so that its table hides the pack's, and the old paths stay behind it
  // because the popup still needs its other files.
  std::vector<std::string> first = {folder.string()};
  first.insert(first.end(), searched.begin(), searched.end());
  engine::files().setSearchPaths(first);
  KvDropPop* popup = open(7);
  // The popup has taken its drops by now, so the paths can be put back and the folder removed.
  // Doing this before the first check keeps a failed assertion from leaving them to later tests.
  engine::files().setSearchPaths(searched);
  std::filesystem::remove_all(folder);

  ASSERT_EQ(popup->getList()->getItemCount(), 2);
  // Pairs of row index and item id. The slot follows from k: items 0 to 3 fill row 0, and items 4
  // to 6 take slots 1 to 3 of row 1, so the equipment follows the fifth card in the same row.
  const std::pair<int, int> expected[] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 5}, {1, 8}, {1, 14}};
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    KvPackageCell* cell = cellOf(popup->getList()->getItem(expected[k].first), static_cast<int>(k % 4) + 1);
    ASSERT_NE(cell, nullptr) << k;
    EXPECT_EQ(cell->getServerItem()->getItemServerType(), k < 5 ? ItemType::Card : ItemType::Equipment) << k;
    EXPECT_EQ(cell->getServerItem()->getItemLocalID(), expected[k].second) << k;
  }
  KvPackageCell* fifth = cellOf(popup->getList()->getItem(1), 1);
  std::string word;
  for (engine::Node* child : fifth->getChildren()) {
    if (auto* text = dynamic_cast<engine::Text*>(child)) word = text->getString();
  }
  EXPECT_EQ(word, "爆率高") << "the fifth card keeps its own rate";
  // Seven items in two rows of four leave one button over. It stays in the row, but has neither a
  // cell nor the tag of an item.
  engine::Widget* spare = popup->getList()->getItem(1)->findWidget("bt_4");
  ASSERT_NE(spare, nullptr);
  EXPECT_EQ(cellOf(popup->getList()->getItem(1), 4), nullptr);
  EXPECT_NE(spare->getTag(), KvDropPop::TAG_ITEM);
}

TEST_F(DropPreview, AStageWithoutItsRowShowsAnEmptyList) {
  KvDropPop* popup = open(9999);
  EXPECT_EQ(popup->getList()->getItemCount(), 0);
  EXPECT_EQ(popup->getParent(), scene());
}

TEST_F(DropPreview, ATouchOutsideClosesAtOnceAndOkSlidesItAway) {
  // A popup that has left the scene is gone by the next frame.
  const auto closed = [](const engine::WeakRef<KvDropPop>& popup) { return !popup || !popup->getParent(); };
  // The references are weak so that the test does not keep a closed popup alive; closed accepts
  // both a popup that is gone and one that has only left its parent.
  const engine::WeakRef<KvDropPop> popup = open(7);
  driver_.tap(Driver::centreOf(*popup->getBackground()));
  EXPECT_FALSE(closed(popup)) << "a touch on the panel keeps it";
  // This point lies outside the panel. The popup must be closed without a further step, whereas OK
  // leaves it in the scene for some frames while it slides.
  driver_.tap({320, 40});
  EXPECT_TRUE(closed(popup));

  const engine::WeakRef<KvDropPop> second = open(7);
  driver_.tap(Driver::centreOf(*second->getOkButton()));
  driver_.step(2);
  EXPECT_FALSE(closed(second)) << "it slides first";
  EXPECT_TRUE(driver_.stepUntil([&] { return closed(second); }, 60));
}

}  // namespace
}  // namespace korve::test
