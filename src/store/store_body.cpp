/*
 * Shows the shop as three pages in one list: card draws, goods and gem top-ups. Choosing a page
 * empties the list and asks the controller for that page's table; the rows are built when
 * updateUI() reports the answer, from what the data manager then holds. Each row's button carries
 * its store index or recharge position as tag, and the page that is open decides whether a press
 * becomes a purchase or a payment. The tabs, the back button and the row buttons share one touch
 * handler. initTitle() creates the controller and resets the page, so it must run before a page is
 * chosen.
 */
#include "store/store_body.h"

#include <algorithm>
#include <vector>

#include "app/controller_factory.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/layout_reader.h"
#include "platform/engine/widgets/text.h"
#include "quests/guide_helper.h"
#include "store/store_controller.h"
#include "ui/colors.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr const char* kLayout = "zel_store_1.json";
constexpr const char* kCardRow = "random_card_list_item_1.json";
constexpr const char* kGoodsRow = "daoju_list_item_1.json";
constexpr const char* kTopUpRow = "purchase_list_item_1.json";
constexpr const char* kStrikeLine = "store_price_line.png";
constexpr engine::Vec2 kListShift{32, 40};
constexpr float kListShrink = 60;
constexpr float kDelaySeconds = 0.1f;
constexpr float kRowSeconds = 0.13f;
constexpr float kGoodsRowSeconds = 0.1f;
constexpr float kDescriptionSize = 18;
constexpr float kLineHeight = 4;
constexpr engine::Color kLineColour{255, 0, 0, 255};

/// The tabs' pictures, normal and chosen, in page order.
constexpr const char* kTabs[3][2] = {{"btn_title_store_card_1.png", "btn_title_store_card_2.png"},
                                     {"btn_title_store_item_1.png", "btn_title_store_item_2.png"},
                                     {"btn_title_store_charge_1.png", "btn_title_store_charge_2.png"}};

/// The card pictures of the daily-limited goods, store indices 7 to 16.
constexpr int kGoodCards[] = {740, 745, 741, 746, 769, 770, 779, 780, 781, 782};

float storeDiscount() {
  const KvVipInfo* vip = KvDataMgr::getInstance()->getVipInfo(-1);
  // Without VIP data the factor is 1, which showPrice() and priceText() take as no discount.
  return vip ? vip->getStoreDiscount() : 1.0f;
}

engine::Text* textOf(engine::Widget* row, const char* name) {
  // Accepts a null row and passes null on, so callers test just the result.
  return row ? row->findWidget<engine::Text>(name) : nullptr;
}

void setText(engine::Widget* row, const char* name, const std::string& value) {
  if (engine::Text* label = textOf(row, name)) label->setString(value);
}

void showColour(engine::Widget* row, const char* name, int colour) {
  engine::Text* label = textOf(row, name);
  if (!label) return;
  label->setVisible(true);
  // One number picks both wording and tint: colour 3 reads the text "str_card_color_3" and is
  // painted with getColorById(3).
  label->setString(text(formatText("str_card_color_%d", colour), "xxx"));
  label->setTextColor(getColorById(colour));
}

void setPicture(engine::Widget* row, const char* name, const std::string& picture) {
  if (auto* image = row ? row->findWidget<engine::ImageView>(name) : nullptr) image->loadTexture(picture);
}

}  // namespace

KvStoreBody* KvStoreBody::create() { return engine::makeWith<KvStoreBody>(&KvBodyLayer::initDefault); }

void KvStoreBody::initTitle() {
  engine::Button* tabs[] = {firstButton_, secondButton_, thirdButton_};
  for (int page = 0; page < 3; ++page) {
    engine::Button* tab = tabs[page];
    if (!tab) continue;
    tab->loadTextures(kTabs[page][0], kTabs[page][1], {});
    tab->setTitleText("");
    tab->setVisible(true);
    tab->setTouchEnabled(true);
    tab->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  }
  controller_ = KvControllerFactory::createController(KvControllerFactory::STORE, this);
  // As a child of the body, the controller stays with the screen it serves.
  if (controller_) addChild(controller_);
  // No page has this number, so the first switch counts as a change and sends its request, even
  // for page 0.
  currentPage_ = -1;
  requestedPage_ = 0;
}

void KvStoreBody::initContent() { initUiFromJsonFile(); }

void KvStoreBody::initUiFromJsonFile() {
  engine::Widget* layout = engine::LayoutReader::load(kLayout);
  if (!layout || !content_) return;
  content_->addChild(layout);
  list_ = layout->findWidget<engine::ListView>("Item_List_1");
  if (!list_) return;
  list_->setDirection(engine::ScrollDirection::Vertical);
  list_->setPosition(list_->getPosition() + kListShift);
  const engine::Size size = list_->getContentSize();
  // Height alone is reduced: a list 700 high becomes 640, at an unchanged width.
  list_->setContentSize({size.width, size.height - kListShrink});
}

KvStoreBody* KvStoreBody::setIsSubLayer(bool isSubLayer) {
  // The back button is set up just for a body opened on top of another screen; pressing it removes
  // this body.
  if (isSubLayer && backButton_) {
    backButton_->setVisible(true);
    backButton_->setTouchEnabled(true);
    backButton_->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  }
  return this;
}

KvStoreBody* KvStoreBody::setPageIndex(int page, bool delayed) {
  // Kept in a member because the timer reads it when it fires: if a second page is asked for
  // within the 0.1 seconds, the later one is shown.
  requestedPage_ = page;
  if (delayed) {
    scheduleOnce("delayShow", kDelaySeconds, [this](float) { delayShow(); });
  } else {
    switchPageByIndex(page);
  }
  return this;
}

void KvStoreBody::delayShow() { switchPageByIndex(requestedPage_); }

void KvStoreBody::switchPageByIndex(int page) {
  // The tabs are set even if the page is already open; the return below spares the list and the
  // request.
  switchTitleByIndex(page);
  if (page == currentPage_) return;
  currentPage_ = page;
  // The old rows go at once: their tags mean store indices or recharge positions of the old page.
  if (list_) list_->removeAllItems();
  switchListByIIndex(page);
}

void KvStoreBody::switchTitleByIndex(int page) {
  // A number outside the three pages leaves the tabs as they are. switchPageByIndex() still
  // empties the list for it, and no request follows.
  if (page < CardsPage || page > TopUpPage) return;
  engine::Button* tabs[] = {firstButton_, secondButton_, thirdButton_};
  for (int tab = 0; tab < 3; ++tab) {
    if (!tabs[tab]) continue;
    tabs[tab]->setBrightStyle(tab == page ? engine::Button::BrightStyle::Highlight
                                          : engine::Button::BrightStyle::Normal);
  }
}

void KvStoreBody::switchListByIIndex(int page) {
  if (!controller_) return;
  // Draws and goods come from the same store table, so both pages send the same message and its
  // answer is shown on whichever page is open.
  if (page == CardsPage || page == GoodsPage) {
    controller_->handEvent(msg::StoreItems, this);
  } else if (page == TopUpPage) {
    controller_->handEvent(msg::RechargeTable, this);
  }
}

void KvStoreBody::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  // The fixed tags are tested first and anything else is taken for a row, so a store index or
  // recharge position must not equal one of these four.
  switch (sender->getTag()) {
    case TAG_BODY_FIRST:
      switchPageByIndex(CardsPage);
      break;
    case TAG_BODY_SECOND:
      switchPageByIndex(GoodsPage);
      break;
    case TAG_BODY_THIRD:
      switchPageByIndex(TopUpPage);
      break;
    case TAG_BODY_BACK:
      removeFromParent();
      break;
    default:
      buttonTouch(sender->getTag());
      break;
  }
}

void KvStoreBody::buttonTouch(int tag) {
  if (!controller_) return;
  // The tag's meaning depends on the page: a store index for draws and goods, a position counted
  // from 0 for top-ups. Tag 2 on the top-up page pays for the third row.
  switch (currentPage_) {
    case GoodsPage:
      controller_->handEvent(msg::StoreBuy, this, tag);
      break;
    case TopUpPage:
      controller_->handEvent(KvStoreController::EventPay, this, tag);
      break;
    case CardsPage:
      controller_->handEvent(msg::StoreBuy, this, tag);
      // Runs as soon as the purchase has been handed to the controller, without waiting for the
      // server's answer.
      KvRookieGuideHelper::getInstance()->checkGroup();
      break;
    default:
      break;
  }
}

void KvStoreBody::updateUI(int messageId, const std::string& /*text*/) {
  switch (messageId) {
    case msg::StoreItems:
      // Uses the page open now, not the one that asked, because the player may have changed tabs
      // while the answer was on its way.
      updateListByIIndex(currentPage_);
      KvRookieGuideHelper::getInstance()->checkGroup();
      break;
    case msg::StoreBuy:
      // Redraws the rows after a purchase so that the daily counts left are read afresh.
      updateListByIIndex(currentPage_);
      break;
    case msg::RechargeTable:
      updateListByIIndex(TopUpPage);
      break;
    default:
      break;
  }
}

void KvStoreBody::updateListByIIndex(int page) {
  if (!list_) return;
  // The page is rebuilt from nothing, so a repeated answer does not double the rows.
  list_->removeAllItems();
  switch (page) {
    case CardsPage:
      showCardsPage();
      break;
    case GoodsPage:
      showGoodsPage();
      // Returns past the common jump to the top because showGoodsPage() decides that itself: it
      // jumps when its loop runs to the end, not when it stops at a gap.
      return;
    case TopUpPage:
      showTopUpPage();
      break;
    default:
      return;
  }
  list_->jumpToTop();
}

void KvStoreBody::appendRow(engine::Widget* row, int tag, float seconds) {
  // A row whose layout lacks the button is still listed, but nothing can be bought from it.
  if (engine::Widget* button = row->findWidget("Item_Button")) {
    button->setTag(tag);
    button->setTouchEnabled(true);
    button->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  }
  // Callers pass a longer time for each further row, so the rows glide in one behind the other.
  row->requestAnimation(true, seconds, engine::AnimationDirection::Right);
  list_->pushBackCustomItem(row);
}

void KvStoreBody::showCardsPage() {
  // The model serves as a pattern and does not join the list itself; each row is a clone, and the
  // reference releases the model when the function ends.
  engine::Ref<engine::Widget> model = engine::LayoutReader::load(kCardRow);
  if (!model) return;
  const KvDailyResetInfo* daily = KvDataMgr::getInstance()->getMyDailyResetInfo();
  const int indices[] = {KvStoreController::DrawDaily, KvStoreController::DrawGold, KvStoreController::DrawWhite};
  for (int k = 0; k < 3; ++k) {
    const int index = indices[k];
    const KvStoreItemInfo* item = KvDataMgr::getInstance()->getStoreItemInfo(index);
    engine::Widget* row = model->clone();
    setPicture(row, "Item_Card",
               index == KvStoreController::DrawWhite ? "icon_store_card_item_bai.png" : "icon_store_card_item_wan.png");
    setPicture(row, "Item_1", formatText("font_store_card_%d.png", index));
    // The daily draw names two fixed colours, 3 and 4, hides the third field and shows how many
    // draws are left today.
    if (index == KvStoreController::DrawDaily) {
      showColour(row, "Item_2", 3);
      showColour(row, "Item_3", 4);
      if (engine::Text* third = textOf(row, "Item_4")) third->setVisible(false);
      if (engine::Text* times = textOf(row, "Item_5")) {
        times->setVisible(true);
        times->setString(
            text("str_store_buy_times", "今日还可购买%d次!", daily ? daily->getDailyRandomCardTimes() : 0));
      }
    } else {
      // The other draws name three colours in a row, starting one above their index: index 2 would
      // put colours 3, 4 and 5 in Item_2, Item_3 and Item_4.
      for (int n = 0; n < 3; ++n) showColour(row, formatText("Item_%d", n + 2).c_str(), index + 1 + n);
      if (engine::Text* times = textOf(row, "Item_5")) times->setVisible(false);
    }
    // Without its table row a draw shows no price, and the controller buys nothing for it.
    if (item != nullptr) {
      showPrice(row->findWidget("Item_Button"), textOf(row, "Item_6"), item->getPrice());
    } else {
      setText(row, "Item_6", "");
    }
    appendRow(row, index, float(k + 1) * kRowSeconds);
  }
}

void KvStoreBody::showGoodsPage() {
  engine::Ref<engine::Widget> model = engine::LayoutReader::load(kGoodsRow);
  if (!model) return;
  KvDataMgr* data = KvDataMgr::getInstance();
  const KvDailyResetInfo* daily = data->getMyDailyResetInfo();
  for (int index = KvStoreController::Energy; index <= LastListedGood; ++index) {
    const KvStoreItemInfo* item = data->getStoreItemInfo(index);
    // The goods end at the first gap of the table, and the list stays where it was.
    if (item == nullptr) return;
    engine::Widget* row = model->clone();
    setText(row, "Item_1", item->getName());
    if (engine::Text* description = textOf(row, "Item_2")) {
      description->setString(item->getDes());
      description->setFontSize(kDescriptionSize);
    }
    engine::Text* times = textOf(row, "Item_3");
    // Energy and the goods from FirstGood to LastGood have a daily limit; the rest hide the count.
    const bool limited = index == KvStoreController::Energy ||
                         (index >= KvStoreController::FirstGood && index <= KvStoreController::LastGood);
    if (index >= KvStoreController::FirstGood && index <= KvStoreController::LastGood) {
      // The picture table starts at FirstGood and needs an entry for each index up to LastGood.
      // With the first at 7, index 9 reads entry 2, which is 741, and loads "card_head_741.png".
      setPicture(row, "ImageView_191",
                 formatText("card_head_%d.png", kGoodCards[index - KvStoreController::FirstGood]));
    } else if (index != KvStoreController::Energy) {
      setPicture(row, "ImageView_191", formatText("icon_store_item_%d.png", index));
    }
    if (times) {
      times->setVisible(limited);
      if (limited) {
        // Missing daily data, or an index without a count, shows as 0 left.
        const int left = daily ? KvStoreController::dailyLeft(*daily, index).value_or(0) : 0;
        times->setString(text("str_store_buy_times", "今日还可购买%d次!", left));
      }
    }
    showPrice(row->findWidget("Item_Button"), textOf(row, "Item_4"), item->getPrice());
    // Index 3 takes 0.1 seconds to glide in, index 4 takes 0.2, and so on.
    appendRow(row, index, float(index - 2) * kGoodsRowSeconds);
  }
  list_->jumpToTop();
}

void KvStoreBody::showTopUpPage() {
  engine::Ref<engine::Widget> model = engine::LayoutReader::load(kTopUpRow);
  const KvPurchaseInfo* info = KvDataMgr::getInstance()->getMyPurchaseInfo();
  if (!model || !info) return;
  const std::vector<std::int32_t> gems = info->getGemTable();
  const std::vector<std::int32_t> extras = info->getExtraGemTable();
  const std::vector<float> prices = info->getCostTable();
  const bool first = info->getFirstTable() == 1;
  // Only the positions that all three tables have can be shown and paid for.
  const std::size_t rows = std::min({gems.size(), extras.size(), prices.size()});
  for (std::size_t n = 0; n < rows; ++n) {
    engine::Widget* row = model->clone();
    const int gem = gems[n];
    const int extra = extras[n];
    setText(row, "Item_Value_1", text("str_purchase_item_gem", "%d宝石", gem));
    // Testing gem also keeps the division below from a zero divisor.
    if (extra != 0 && gem != 0) {
      // The fraction is cut off, not rounded: 50 extra on 300 gems is 16.67 and shows as 16.
      const int percent = static_cast<int>(float(extra) / float(gem) * 100);
      setText(row, "Item_Value_2", text("str_purchase_item_gaingem_extra", "获得%d宝石，赠送%d%%", gem, percent));
    } else {
      setText(row, "Item_Value_2", text("str_purchase_item_gaingem", "获得%d宝石!", gem));
    }
    if (engine::Text* bonus = textOf(row, "Item_Value_3")) {
      bonus->setVisible(first);
      // The first top-up's bonus is announced as the row's gems and extra together, 350 for 300 +
      // 50.
      if (first) bonus->setString(text("str_purchase_item_firstgem", "首次充值额外赠送%d宝石!", gem + extra));
    }
    setText(row, "Item_Value_4", formatText("%f元", double(prices[n])));
    // The tag is the position in the three tables, the same number that the controller later
    // receives with EventPay.
    appendRow(row, int(n), float(n + 1) * kRowSeconds);
  }
}

std::string KvStoreBody::priceText(int price, float discount) {
  // An exact comparison works here because 1.0f is just what storeDiscount() returns when there is
  // no VIP data.
  if (discount == 1.0f) return formatText("%ld", long(price));
  return text("str_purchase_item_discout", "%d 打折后%d", price, KvRoleInfo::discountedPrice(price, discount));
}

void KvStoreBody::showPrice(engine::Widget* button, engine::Widget* label, int price) {
  auto* text = dynamic_cast<engine::Text*>(label);
  if (!text) return;
  const float discount = storeDiscount();
  // The plain price is set first so that its width can be measured for the line; the last
  // statement then replaces it with the full text. In the other order the line would run under the
  // discounted price as well.
  text->setString(formatText("%ld", long(price)));
  if (discount != 1.0f && button) {
    // A strike-through of the plain price, which the discounted one follows.
    const float width = text->getContentSize().width;
    engine::ImageView* line = engine::ImageView::create(kStrikeLine);
    line->setScale9Enabled(true);
    line->setContentSize({width + 2, kLineHeight});
    line->setColor(kLineColour);
    line->setAnchorPoint({0, 0.5f});
    // Placed by the label's own coordinates, so the label has to be a direct child of the button
    // that receives the line. A label at x = 100 whose price is 40 wide gets a line from 101, 42
    // long.
    line->setPosition({text->getPosition().x + 1, text->getPosition().y});
    line->setName("Item_Line");
    // The line belongs to the row's button and goes when the row goes. Rows are fresh clones on
    // each rebuild, so lines do not pile up.
    button->addChild(line);
  }
  text->setString(priceText(price, discount));
}
