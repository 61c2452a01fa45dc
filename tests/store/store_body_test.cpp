/*
 * Opens the store's pages and reads back what the player sees: row order, texts, pictures, limits
 * and tabs. Pages are built from the records in the data manager, so `SetUp` fills in the role,
 * the daily counters and the recharge table first, and a case changes them before it opens a page.
 * Where a counter is unknown, the page asks the network manager instead, and the registered
 * handler shows that. The last case goes through the scene manager, as other screens do.
 */
#include "store/store_body.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/scene_mgr.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "net/network_mgr.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/text.h"
#include "ui/text.h"

namespace korve::test {
namespace {

/// The store on screen for a role whose daily counters and recharge table are already known, so that every page is
/// built from the records.
class StoreBody : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    KvRoleInfo* role = KvRoleInfo::create();
    role->setMyGem(1000);
    data().setMyRoleInfo(role);
    KvDailyResetInfo* daily = data().getMyDailyResetInfo();
    // The three counters differ (7, 3 and 4), so a row that shows another row's count fails its
    // check.
    daily->setDailyRandomCardTimes(7);
    daily->setDailyBuyTiliTimes(3);
    daily->setDailyBuyCard746(4);
    setRecharge({60, 300}, {6, 0}, {6, 30}, 0);
  }
  void TearDown() override {
    // Requests left open in the shared network manager would make the next case believe that its
    // page had asked.
    for (const int id : {msg::RechargeTable, msg::StoreItems, msg::StoreBuy})
      KvNetworkMgr::getInstance()->unRegisterHandler(id);
    // The Ref is dropped before the step, so the page can go while the app is still up.
    body_ = nullptr;
    driver_.step();
    AppTest::TearDown();
  }
  static KvDataMgr& data() { return *KvDataMgr::getInstance(); }
  // The tables belong together by row number, and a case may give them different lengths on
  // purpose.
  static void setRecharge(std::vector<std::int32_t> gems, std::vector<std::int32_t> extra, std::vector<float> prices,
                          int first) {
    KvPurchaseInfo* info = data().getMyPurchaseInfo();
    info->setGemTable(std::move(gems));
    info->setExtraGemTable(std::move(extra));
    info->setCostTable(std::move(prices));
    info->setFirstTable(first);
  }
  // The page index is set before the body joins the scene; half a second of steps then lets the
  // rows be built.
  KvStoreBody* open(int page) {
    body_ = KvStoreBody::create();
    body_->setIsSubLayer(false)->setPageIndex(page, false);
    scene()->addChild(body_);
    driver_.step(30);
    return body_;
  }
  engine::Widget* row(int n) const { return body_->getList()->getItem(n); }
  static std::string textIn(engine::Widget* row, const char* name) {
    auto* label = row ? row->findWidget<engine::Text>(name) : nullptr;
    return label == nullptr ? "<none>" : !label->isVisible() ? "<hidden>" : label->getString();
  }
  // The button's tag tells which entry the row sells: the store index on the cards and goods
  // pages, the table row on the top-up page.
  static int tagOf(engine::Widget* row) { return row->findWidget("Item_Button")->getTag(); }

  engine::Ref<KvStoreBody> body_;
};

TEST_F(StoreBody, PricesShowTheDiscountAfterTheStruckPlainPrice) {
  struct Case {
    int price;
    float discount;
    std::string shown;
  };
  // 120 x 0.8 is 96. A discount of 1.0 shows the plain price alone, and 99 x 0.85 = 84.15 is shown
  // as 84.
  for (const Case& c : {Case{120, 0.8f, "120 打折后96"}, Case{120, 1.0f, "120"}, Case{99, 0.85f, "99 打折后84"}}) {
    EXPECT_EQ(KvStoreBody::priceText(c.price, c.discount), c.shown);
  }
  // At VIP 8 (a discount of 0.8) the daily draw of 55 gems carries the line through "55".
  data().getMyRoleInfo()->setMyVipLevel(8);
  open(KvStoreBody::CardsPage);
  engine::Widget* button = row(0)->findWidget("Item_Button");
  EXPECT_EQ(textIn(row(0), "Item_6"), "55 打折后44");
  const engine::Node* line = button->getChildByName("Item_Line");
  ASSERT_NE(line, nullptr);
  const auto* price = row(0)->findWidget<engine::Text>("Item_6");
  // The line covers only the old price: it is as wide as "55" in the label's font size plus 2, and
  // starts from the label's position moved by 1.
  EXPECT_FLOAT_EQ(line->getContentSize().width,
                  engine::Text::create("55", price->getFontSize())->getContentSize().width + 2);
  EXPECT_EQ(line->getPosition(), (price->getPosition() + engine::Vec2{1, 0}));
}

TEST_F(StoreBody, TheCardPageListsTheDailyDrawFirstWithItsColoursAndTimesLeft) {
  open(KvStoreBody::CardsPage);
  ASSERT_EQ(body_->getList()->getItemCount(), 3);
  // The rows run against the store index, with the daily draw, index 2, on top.
  EXPECT_EQ(std::vector<int>({tagOf(row(0)), tagOf(row(1)), tagOf(row(2))}), std::vector<int>({2, 1, 0}));
  const std::string blue = text("str_card_color_3", ""), purple = text("str_card_color_4", "");
  EXPECT_EQ(textIn(row(0), "Item_2"), blue);
  EXPECT_EQ(textIn(row(0), "Item_3"), purple);
  // A row uses either Item_3 or Item_4 for its second colour, and the daily draw uses Item_3. Its
  // 7 below comes from the counter in `SetUp`.
  EXPECT_EQ(textIn(row(0), "Item_4"), "<hidden>");
  EXPECT_EQ(textIn(row(0), "Item_5"), "今日还可购买7次!");
  EXPECT_EQ(textIn(row(2), "Item_2"), text("str_card_color_1", ""));
  EXPECT_EQ(textIn(row(2), "Item_4"), blue);
  // This draw has no daily limit, so the line with the times left is hidden; without a discount
  // its price is the bare number.
  EXPECT_EQ(textIn(row(2), "Item_5"), "<hidden>");
  EXPECT_EQ(textIn(row(2), "Item_6"), "20");
  EXPECT_EQ(row(2)->findWidget<engine::ImageView>("Item_Card")->getPictureName(), "icon_store_card_item_bai.png");
  EXPECT_EQ(row(1)->findWidget<engine::ImageView>("Item_1")->getPictureName(), "font_store_card_1.png");
}

TEST_F(StoreBody, TheGoodsPageListsTheTableFromEnergyOnWithTheDailyLimits) {
  open(KvStoreBody::GoodsPage);
  ASSERT_EQ(body_->getList()->getItemCount(), 14);
  // The draws with indices 0 to 2 are left out, so row 0 is index 3 and row 7 is index 10.
  EXPECT_EQ(tagOf(row(0)), 3);
  EXPECT_EQ(textIn(row(0), "Item_3"), "今日还可购买3次!");
  EXPECT_EQ(textIn(row(1), "Item_3"), "<hidden>");
  // An ordinary good takes its picture from its store index, here 4, while the card pack further
  // down shows the card's head.
  EXPECT_EQ(row(1)->findWidget<engine::ImageView>("ImageView_191")->getPictureName(), "icon_store_item_4.png");
  // Index 10 sells the pack of card 746, with its own counter.
  EXPECT_EQ(tagOf(row(7)), 10);
  EXPECT_EQ(row(7)->findWidget<engine::ImageView>("ImageView_191")->getPictureName(), "card_head_746.png");
  EXPECT_EQ(textIn(row(7), "Item_3"), "今日还可购买4次!");
  EXPECT_EQ(textIn(row(7), "Item_1"), data().getStoreItemInfo(10)->getName());
}

TEST_F(StoreBody, TheTopUpPageShowsGemsBonusesAndPricesOfTheRowsAllTablesHave) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> gems, extra;
    std::vector<float> prices;
    int first;
    std::vector<std::vector<std::string>> rows;  // the four values of each row
  };
  // A bonus of 6 on 60 gems reads as 10%, and the first top-up adds 60 + 6 = 66. Three gem rows
  // with two prices give two rows. With 0 gems there is no share to work out, so the bonus is left
  // out of the text although the table has one.
  const Case cases[] = {
      {"a bonus, none, and a third row without its price",
       {60, 300, 980},
       {6, 0, 100},
       {6, 30},
       0,
       {{"60宝石", "获得60宝石，赠送10%", "<hidden>", "6.000000元"},
        {"300宝石", "获得300宝石!", "<hidden>", "30.000000元"}}},
      {"the first top-up bonus",
       {60},
       {6},
       {6},
       1,
       {{"60宝石", "获得60宝石，赠送10%", "首次充值额外赠送66宝石!", "6.000000元"}}},
      {"a row of no gems", {0}, {6}, {1}, 0, {{"0宝石", "获得0宝石!", "<hidden>", "1.000000元"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round rebuilds the fixture. The framework's own `SetUp` and `TearDown` run around the
    // loop as well, so both must bear being called twice in a row.
    SetUp();
    setRecharge(c.gems, c.extra, c.prices, c.first);
    open(KvStoreBody::TopUpPage);
    ASSERT_EQ(body_->getList()->getItemCount(), int(c.rows.size()));
    for (std::size_t n = 0; n < c.rows.size(); ++n) {
      EXPECT_EQ(tagOf(row(int(n))), int(n));
      for (int value = 0; value < 4; ++value) {
        // The labels are numbered from 1, the values from 0.
        EXPECT_EQ(textIn(row(int(n)), formatText("Item_Value_%d", value + 1).c_str()), c.rows[n][value]);
      }
    }
    TearDown();
  }
}

TEST_F(StoreBody, ChangingThePageEmptiesTheListAndTheShownTabAsksNothing) {
  // The counters are not known: the goods tab must ask, and its rows stay away until the answer.
  open(KvStoreBody::TopUpPage);
  ASSERT_EQ(body_->getList()->getItemCount(), 2);
  // The value -9999 marks a counter as not known, which is what makes the goods page ask.
  data().getMyDailyResetInfo()->setDailyBuyTiliTimes(-9999);
  driver_.tap(Driver::centreOf(*body_->getSecondButton()));
  EXPECT_EQ(body_->getCurrentPage(), KvStoreBody::GoodsPage);
  EXPECT_EQ(body_->getList()->getItemCount(), 0);
  ASSERT_TRUE(KvNetworkMgr::getInstance()->hasHandler(msg::StoreItems));
  // A refusal ends the request but brings no counters, so the list has to stay empty.
  KvNetworkMgr::getInstance()->send(msg::StoreItems, R"({"code":500})");
  driver_.step();
  EXPECT_EQ(body_->getList()->getItemCount(), 0);
  // A second touch on the shown tab asks nothing more.
  driver_.tap(Driver::centreOf(*body_->getSecondButton()));
  EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::StoreItems));
  // Touched once more to show that repeated touches on the shown tab do not ask either.
  driver_.tap(Driver::centreOf(*body_->getSecondButton()));
  EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::StoreItems));
}

TEST_F(StoreBody, OtherScreensOpenItOnAPageWithABackButtonInPlaceOfAnOpenStore) {
  engine::Node* hub = engine::Node::create();
  // The scene manager is given no parent, so the hub has to stand in the scene under its tag
  // before the store is shown.
  scene()->addChild(hub, 0, tag::HubView);
  KvSceneMgr::showStore(KvStoreBody::CardsPage, false);
  // The second call finds a store already open and must replace it; the single child and the goods
  // page below show that.
  KvSceneMgr::showStore(KvStoreBody::GoodsPage, true);
  auto* store = dynamic_cast<KvStoreBody*>(hub->getChildByTag(tag::HubStore));
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(hub->getChildren().size(), 1u);
  EXPECT_EQ(store->getCurrentPage(), -1) << "the page comes after 0.1 s";
  // Twelve steps are 0.2 s, past the delay of 0.1 s after which the page is set.
  driver_.step(12);
  EXPECT_EQ(store->getCurrentPage(), KvStoreBody::GoodsPage);
  EXPECT_EQ(store->getList()->getItemCount(), 14);
  ASSERT_TRUE(store->getBackButton()->isVisible());
  driver_.step(30);
  driver_.tap(Driver::centreOf(*store->getBackButton()));
  EXPECT_EQ(hub->getChildByTag(tag::HubStore), nullptr);
}

}  // namespace
}  // namespace korve::test
