/*
 * Checks how reward slots and item grids are filled with views. One helper turns an item kind and
 * a number into either a package cell or an icon with an amount, and the tests inspect what it
 * attached to the slot. Another lays ready-made nodes out in rows and columns. The added content
 * is read through getNodes(), which does not list the count text that slot() adds as a child.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "data/item_types.h"
#include "data/records/base_item.h"
#include "platform/engine/drawing/color_layer.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/scene/layer.h"
#include "platform/engine/widgets/text.h"
#include "platform/engine/widgets/widget.h"
#include "support/driver.h"
#include "ui/appear_view_util.h"
#include "ui/package/package_cell.h"

namespace {

using engine::Vec2;

class ItemViews : public ::testing::Test {
 protected:
  ItemViews() { driver.show(engine::Scene::create()); }

  /// A reward slot with its count text, as the layouts have them.
  engine::Widget* slot() {
    // Each call points label at the new slot's text, so checks on label concern the slot made
    // last.
    engine::Widget* widget = engine::Widget::create();
    widget->setContentSize({120, 120});
    label = engine::Text::create("0", 24);
    label->setName("Label_Count");
    widget->addChild(label);
    driver.scene()->addChild(widget);
    return widget;
  }

  korve::test::Driver driver;
  engine::Text* label = nullptr;
};

TEST_F(ItemViews, EquipmentAndCardsShowInACellOfTheirOwn) {
  engine::Widget* equip = slot();
  // For equipment the number 12 is the item's local id and 3 its strengthen rank.
  KvAppearViewUtil::construcView(equip, 12, KvAppearViewUtil::Equipment, "Label_Count", 3, KvAppearViewUtil::SizeSmall);
  ASSERT_EQ(equip->getNodes().size(), 1u);
  auto* cell = dynamic_cast<KvPackageCell*>(equip->getNodes().front());
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(cell->getServerItem(), nullptr);
  EXPECT_EQ(cell->getServerItem()->getItemLocalID(), 12);
  EXPECT_EQ(cell->getServerItem()->getItemServerType(), ItemType::Equipment);
  EXPECT_EQ(cell->getServerItem()->getStrengthenRank(), 3);
  EXPECT_EQ(cell->getCellExtraShowType(), KvPackageCell::Normal);
  ASSERT_NE(cell->getBackground(), nullptr);
  EXPECT_EQ(cell->getBackground()->getOpacity(), 0);
  // An id is not an amount, so the count text keeps its initial "0".
  EXPECT_EQ(label->getString(), "0");

  engine::Widget* card = slot();
  KvAppearViewUtil::construcView(card, 2, KvAppearViewUtil::Card, "Label_Count", 5, KvAppearViewUtil::SizeLarge);
  ASSERT_EQ(card->getNodes().size(), 1u);
  auto* cardCell = dynamic_cast<KvPackageCell*>(card->getNodes().front());
  ASSERT_NE(cardCell, nullptr);
  EXPECT_EQ(cardCell->getServerItem()->getItemServerType(), ItemType::Card);
  // The rank of 5 passed above is not taken over for a card.
  EXPECT_EQ(cardCell->getServerItem()->getStrengthenRank(), 0);
}

TEST_F(ItemViews, CoinsGemsAndStoreItemsShowTheirIconAndAmount) {
  struct Case {
    KvAppearViewUtil::ViewItemType type;
    const char* picture;
    bool countOnTop;
  };
  const Case cases[] = {
      {KvAppearViewUtil::Coin, "icon_coin.png", true},
      {KvAppearViewUtil::Gem, "icon_gem.png", true},
      {KvAppearViewUtil::StoreItem3, "icon_store_item_3.png", false},
      {KvAppearViewUtil::StoreItem4, "icon_store_item_4.png", false},
  };
  for (const Case& c : cases) {
    engine::Widget* widget = slot();
    KvAppearViewUtil::construcView(widget, 350, c.type, "Label_Count", 0, KvAppearViewUtil::SizeMiddle);
    ASSERT_EQ(widget->getNodes().size(), 1u) << c.picture;
    auto* icon = dynamic_cast<engine::Sprite*>(widget->getNodes().front());
    ASSERT_NE(icon, nullptr) << c.picture;
    EXPECT_EQ(icon->getPictureName(), c.picture);
    EXPECT_EQ(label->getString(), "350") << c.picture;
    // Comparing two booleans checks both directions: the text must be raised to the top for coins
    // and gems, and must not be for the store items.
    EXPECT_EQ(label->getLocalZOrder() == INT_MAX, c.countOnTop) << c.picture;
  }

  // A missing count text and an unknown kind are passed over.
  engine::Widget* widget = slot();
  // No child has this name, so the icon is added but no text changes.
  KvAppearViewUtil::construcView(widget, 7, KvAppearViewUtil::Gem, "Label_Absent", 0, KvAppearViewUtil::SizeSmall);
  EXPECT_EQ(widget->getNodes().size(), 1u);
  // The value 9 matches no kind, so nothing is added and the count of 1 comes from the call
  // before.
  KvAppearViewUtil::construcView(widget, 7, KvAppearViewUtil::ViewItemType(9), "Label_Count", 0,
                                 KvAppearViewUtil::SizeSmall);
  EXPECT_EQ(widget->getNodes().size(), 1u);
  EXPECT_EQ(label->getString(), "0");
}

TEST_F(ItemViews, AGridFillsRowsFromTheTopLeftAndScalesToTheLargerRatio) {
  engine::Widget* widget = engine::Widget::create();
  widget->setContentSize({400, 200});
  // The references keep the nodes alive while they have no parent.
  std::vector<engine::Ref<engine::Node>> nodes;
  for (int i = 0; i < 5; ++i) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(i == 4 ? engine::Size{50, 25} : engine::Size{50, 50});
    nodes.emplace_back(node);
  }
  KvAppearViewUtil::construcGridView(widget, {}, 4, 2);
  EXPECT_TRUE(widget->getNodes().empty());
  // Four columns and two rows split 400 by 200 into cells of 100 by 100. Nodes sit at the cell
  // centres and y grows upwards, so the first row is at 150 and the fifth node starts the second
  // row at (50, 50).
  KvAppearViewUtil::construcGridView(widget, nodes, 4, 2);
  ASSERT_EQ(widget->getNodes().size(), 5u);
  const Vec2 expected[] = {{50, 150}, {150, 150}, {250, 150}, {350, 150}, {50, 50}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(nodes[i]->getPosition(), expected[i]) << i;
  EXPECT_FLOAT_EQ(nodes[0]->getScale(), 2);
  // The last node is 50 by 25, so its ratios are 100 / 50 = 2 and 100 / 25 = 4. Taking the larger
  // one fills the cell's height and makes the node 200 wide, wider than its cell.
  EXPECT_FLOAT_EQ(nodes[4]->getScale(), 4);
}

}  // namespace
