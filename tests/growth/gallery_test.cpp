/*
 * Drives the card gallery in a running app: it shows a portrait for each card type, blackens those
 * the player lacks and opens a detail for a tapped card that is owned. The fixture puts its own
 * card table in front of the sample one, and open() installs a role with the owned ids before it
 * creates the gallery. Tests then send touches through the driver and step the app, since presses,
 * page turns and pictures take several frames.
 */
#include "growth/gallery/layer_illustration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "data/data_mgr.h"
#include "data/records/role_info.h"
#include "data/tables/held_table.h"
#include "growth/detail/card_detail.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/files/cipher.h"
#include "platform/engine/files/files.h"
#include "platform/engine/files/json.h"
#include "platform/engine/scene/stage.h"

namespace korve::test {
namespace {

/// A card table of 38 rows, the first 38 of the sample table, of which the last two are made fragments of card 3:
/// 36 card types, one more than a page holds.
class Gallery : public AppTest {
 protected:
  // The search paths are saved before the first assertion, because TearDown restores them even
  // when SetUp stops halfway.
  void SetUp() override {
    AppTest::SetUp();
    savedPaths_ = engine::files().getSearchPaths();
    const std::optional<TableRows> sample = TableRows::read("tb_item_card.json");
    ASSERT_TRUE(sample && sample->size() >= 38);
    engine::JsonValue rows = engine::JsonValue::array();
    for (int i = 0; i < 38; ++i) {
      engine::JsonValue row(sample->row(i));
      // Indices 36 and 37 are the cards with ids 37 and 38. A compoundGoalId makes a row a
      // fragment, which the gallery leaves out.
      if (i >= 36) row.set("compoundGoalId", 3);
      rows.append(row);
    }
    std::string bytes = rows.dump();
    // Enciphers the text in place, so the file written below has the same length as the JSON.
    engine::cipher::encipher({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()},
                             engine::cipher::resourceKey());
    const std::string folder = driver_.writablePath() + "tables/";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(engine::writeFile(folder + "tb_item_card.json", bytes));
    // The folder must come first, or the sample table of the same name would be found instead.
    engine::files().addSearchPathFirst(folder);
  }
  void TearDown() override {
    // Lets go of the gallery while the app that it lives in is still up.
    gallery_ = nullptr;
    engine::files().setSearchPaths(savedPaths_);
    AppTest::TearDown();
  }

  void open(std::vector<std::int32_t> owned) {
    KvRoleInfo* role = KvRoleInfo::create();
    role->setMyGallery(std::move(owned));
    KvDataMgr::getInstance()->setMyRoleInfo(role);
    gallery_ = KvLayerIllustration::create();
    ASSERT_NE(gallery_, nullptr);
    scene()->addChild(gallery_);
    driver_.step();
  }
  // The tag is the index in the whole gallery, not on the page: the first portrait of page 1 is
  // portrait(1, 35). Card ids are one higher than the index.
  engine::Node* portrait(int page, int index) const {
    return gallery_->getPageView()->getPage(page)->getNodeByTag(index);
  }
  // The detail is a child of the scene, not of the gallery; null means that none is open.
  KvCardDetail* detail() const {
    for (engine::Node* child : scene()->getChildren()) {
      if (auto* shown = dynamic_cast<KvCardDetail*>(child)) return shown;
    }
    return nullptr;
  }
  static bool black(const engine::Node* node) {
    const engine::Color colour = node->getColor();
    return colour.r == 0 && colour.g == 0 && colour.b == 0;
  }

  std::vector<std::string> savedPaths_;
  engine::Ref<KvLayerIllustration> gallery_;
};

// A page has 7 rows of 5, with 100 between columns and 108.333 between rows. Index 34 is row 6,
// column 4, so x is 50 + 400 = 450; index 35 starts again at the top left of the next page.
TEST_F(Gallery, ShowsEveryCardTypeButFragmentsOnPagesOfThirtyFive) {
  open({});
  const auto& entries = gallery_->getEntries();
  ASSERT_EQ(entries.size(), 36u);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i]->getItemId(), int(i) + 1);
    EXPECT_EQ(entries[i]->getItemSmallPic(), "card_head_" + std::to_string(i + 1) + ".png");
    EXPECT_EQ(entries[i]->getItemLargePic(), "card_" + std::to_string(i + 1) + ".png");
  }
  ASSERT_EQ(gallery_->getPageView()->getPageCount(), 2);
  EXPECT_EQ(gallery_->getPageView()->getPage(1)->getNodes().size(), 1u);
  EXPECT_EQ(portrait(1, 35)->getPosition(), (engine::Vec2{50, 700}));
  EXPECT_EQ(portrait(0, 6)->getPosition(), (engine::Vec2{150, 700 - 108.333f}));
  EXPECT_EQ(portrait(0, 34)->getPosition(), (engine::Vec2{450, 700 - 108.333f * 6}));
}

TEST_F(Gallery, CountsTheOwnedCardTypesAndShowsTheOthersBlackInAGreyFrame) {
  // Repeated ids, a fragment and ids of no card type do not count.
  open({3, 3, 37, 0, 999, 5});
  EXPECT_EQ(gallery_->getProgress()->getString(), "2/36");
  for (const int owned : {2, 4}) EXPECT_FALSE(black(portrait(0, owned))) << owned;
  engine::Node* unowned = portrait(0, 0);
  EXPECT_TRUE(black(unowned));
  auto* frame = dynamic_cast<engine::Sprite*>(unowned->getChildByTag(1));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getPictureName(), "head_frame_1.png");
  EXPECT_EQ(frame->getColor().r, 166);
}

TEST_F(Gallery, OnlyATapThatStartsAndEndsOnAnOwnedCardOpensItsDetail) {
  open({3, 8});
  // A press shrinks an owned card a little, never one not owned; lifting the finger on the latter opens nothing.
  const auto press = [this](int index) {
    const engine::Vec2 at = Driver::centreOf(*portrait(0, index));
    // The steps give the shrinking time to show before the scale is read. Cancelling instead of
    // lifting ends the press without a tap, and the longer wait lets the portrait settle for the
    // next press.
    engine::stage().touchDown(1, at);
    driver_.step(8);
    const float scale = portrait(0, index)->getScale();
    engine::stage().touchCancel(1);
    driver_.step(40);
    return scale;
  };
  EXPECT_LT(press(2), 1);
  EXPECT_EQ(press(0), 1);
  driver_.tap(Driver::centreOf(*portrait(0, 0)));
  driver_.step(40);
  EXPECT_EQ(detail(), nullptr);

  // From card 3 down onto card 8, below it: nothing opens.
  driver_.drag(Driver::centreOf(*portrait(0, 2)), Driver::centreOf(*portrait(0, 7)));
  driver_.step(40);
  EXPECT_EQ(detail(), nullptr);

  driver_.tap(Driver::centreOf(*portrait(0, 2)));
  ASSERT_TRUE(driver_.stepUntil([this] { return detail() != nullptr; }));
  KvServerBaseItemInfo* card = detail()->getItemServerInfo();
  EXPECT_EQ(card->getItemLocalID(), 3);
  EXPECT_EQ(card->getItemServerType(), ItemType::Card);
  EXPECT_EQ(gallery_->getSelectedIndex(), KvLayerIllustration::NoSelection);
}

TEST_F(Gallery, PageButtonsTurnWithinThePagesOnly) {
  open({});
  engine::Node* background = gallery_->getBackground();
  const auto button = [background](int tag) { return Driver::centreOf(*background->getChildByTag(tag)); };
  const std::size_t sounds = driver_.sounds().size();
  // At the first page the button still clicks, hence one more sound, but the page stays.
  driver_.tap(button(KvLayerIllustration::TagPrevious));
  driver_.step(30);
  EXPECT_EQ(gallery_->getCurrentPage(), 0);
  EXPECT_EQ(driver_.sounds().size(), sounds + 1);

  driver_.tap(button(KvLayerIllustration::TagNext));
  ASSERT_TRUE(driver_.stepUntil([this] { return gallery_->getCurrentPage() == 1; }));
  driver_.tap(button(KvLayerIllustration::TagNext));
  driver_.step(30);
  EXPECT_EQ(gallery_->getCurrentPage(), 1);
  driver_.tap(button(KvLayerIllustration::TagPrevious));
  EXPECT_TRUE(driver_.stepUntil([this] { return gallery_->getCurrentPage() == 0; }));
}

TEST_F(Gallery, PortraitsTakeTheirPicturesAsTheyArriveUntilTheGalleryLeaves) {
  open({});
  ASSERT_EQ(KvLayerIllustration::portraits().size(), 36u);
  engine::Node* first = portrait(0, 0);
  ASSERT_TRUE(driver_.stepUntil([first] { return static_cast<engine::Sprite*>(first)->getFrame() != nullptr; }));
  EXPECT_EQ(static_cast<engine::Sprite*>(first)->getFrame(), engine::spriteFrames().find("card_head_1.png"));

  // gallery_ still holds a reference here, so the list must be emptied when the gallery leaves the
  // scene, not when it is destroyed.
  gallery_->removeFromParent();
  driver_.step();
  EXPECT_TRUE(KvLayerIllustration::portraits().empty());
}

}  // namespace
}  // namespace korve::test
