/*
 * Runs a store request from tap to applied result. A local event is either answered from cached
 * data, passed to the payment, or turned into a purchase that records row, goods id and discounted
 * unit cost in members. The draw popup or count slider then supplies a count, the checks run, and
 * one request is sent. When the reply parses as Ok, the recorded row index selects how cards,
 * currencies and daily counters change. Those members therefore have to keep their values from the
 * purchase call until its reply is handled.
 */
#include "store/store_controller.h"

#include <algorithm>
#include <vector>

#include "app/scene_mgr.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/sentinels.h"
#include "quests/guide_helper.h"
#include "store/card_pop_up.h"
#include "store/choose_card_animation.h"
#include "store/iap_mgr.h"
#include "ui/popups/slider_pop.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

using Getter = std::int32_t (KvDailyResetInfo::*)() const;
using Setter = void (KvDailyResetInfo::*)(std::int32_t);

/// A daily counter: the key of replies 382 and 1034, the store index it limits, and its field.
struct DailyCounter {
  // The accessors are member pointers, so one lookup or loop can read and write whichever field a
  // row names.
  const char* key;
  int index;
  Getter get;
  Setter set;
};

// Lookup goes by index, so the row order is free. Every index from FirstGood to LastGood needs a
// row: without one `purchase` takes the count left as 0 and offers VIP instead of the slider. The
// horn, both bags and the white and gold draws have no row and so no daily limit.
constexpr DailyCounter kCounters[] = {
    {"buyEnergy", KvStoreController::Energy, &KvDailyResetInfo::getDailyBuyTiliTimes,
     &KvDailyResetInfo::setDailyBuyTiliTimes},
    {"buyCard", KvStoreController::DrawDaily, &KvDailyResetInfo::getDailyRandomCardTimes,
     &KvDailyResetInfo::setDailyRandomCardTimes},
    {"card740", 7, &KvDailyResetInfo::getDailyBuyCard740, &KvDailyResetInfo::setDailyBuyCard740},
    {"card745", 8, &KvDailyResetInfo::getDailyBuyCard745, &KvDailyResetInfo::setDailyBuyCard745},
    {"card741", 9, &KvDailyResetInfo::getDailyBuyCard741, &KvDailyResetInfo::setDailyBuyCard741},
    {"card746", 10, &KvDailyResetInfo::getDailyBuyCard746, &KvDailyResetInfo::setDailyBuyCard746},
    {"card769", 11, &KvDailyResetInfo::getDailyBuyCard769, &KvDailyResetInfo::setDailyBuyCard769},
    {"card770", 12, &KvDailyResetInfo::getDailyBuyCard770, &KvDailyResetInfo::setDailyBuyCard770},
    {"card779", 13, &KvDailyResetInfo::getDailyBuyCard779, &KvDailyResetInfo::setDailyBuyCard779},
    {"card780", 14, &KvDailyResetInfo::getDailyBuyCard780, &KvDailyResetInfo::setDailyBuyCard780},
    {"card781", 15, &KvDailyResetInfo::getDailyBuyCard781, &KvDailyResetInfo::setDailyBuyCard781},
    {"card782", 16, &KvDailyResetInfo::getDailyBuyCard782, &KvDailyResetInfo::setDailyBuyCard782},
};

// Null means the index has no daily limit. Otherwise the pointer is into the constant table and
// stays valid.
const DailyCounter* counterOf(int index) {
  const auto found = std::find_if(std::begin(kCounters), std::end(kCounters),
                                  [index](const DailyCounter& counter) { return counter.index == index; });
  return found == std::end(kCounters) ? nullptr : &*found;
}

// Both packs lie inside the FirstGood to LastGood range, so code that treats them differently from
// cards has to ask this before, or along with, the range test.
bool isCoinPack(int index) {
  return index == KvStoreController::CoinPack745 || index == KvStoreController::CoinPack746;
}

/// The VIP level's store discount; 1 without a table row.
float storeDiscount() {
  const KvVipInfo* vip = KvDataMgr::getInstance()->getVipInfo(-1);
  return vip ? vip->getStoreDiscount() : 1.0f;
}

// Without a role the balance counts as 0, so any positive cost is refused.
std::int64_t gems() {
  const KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  return role ? role->getMyGem() : 0;
}

}  // namespace

KvStoreController* KvStoreController::create() {
  return engine::makeWith<KvStoreController>(&KvStoreController::initDefault);
}

// An empty result means unlimited, while 0 means used up; callers have to keep the two apart.
// Index 4, the horn, gives an empty result; index 9 gives the card741 counter.
std::optional<int> KvStoreController::dailyLeft(const KvDailyResetInfo& daily, int index) {
  const DailyCounter* counter = counterOf(index);
  if (counter == nullptr) return std::nullopt;
  return (daily.*counter->get)();
}

// The sender is recorded before the dispatch because a load that finds its data cached notifies
// within this same call.
void KvStoreController::handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) {
  setSender(sender);
  switch (event) {
    case EventPay:
      KvIAPMgr::sharedInstance()->payForProduct(args.get<int>(0, -1));
      break;
    case msg::RechargeTable:
      loadRechargeTable();
      break;
    case msg::StoreItems:
      loadDailyCounters();
      break;
    case msg::StoreBuy:
      purchase(args.get<int>(0, -1));
      break;
    default:
      break;
  }
}

// The tables are requested only while one of them is absent. Cached or fetched, both ways end in
// the same notification, so the screen needs a single path for drawing the page.
void KvStoreController::loadRechargeTable() {
  const KvPurchaseInfo* info = data().getMyPurchaseInfo();
  if (info && !info->getGemTable().empty() && info->getFirstTable() != NotSent && !info->getExtraGemTable().empty()) {
    notifyUI(msg::RechargeTable, "");
    return;
  }
  send(msg::RechargeTable, engine::JsonObject{});
}

// Two counters stand for the whole set here, since `dailyCountersCB` fills all of them from one
// reply.
void KvStoreController::loadDailyCounters() {
  const KvDailyResetInfo* daily = data().getMyDailyResetInfo();
  if (!daily || daily->getDailyBuyTiliTimes() == NotSent || daily->getDailyRandomCardTimes() == NotSent) {
    send(msg::StoreItems, engine::JsonObject{});
    return;
  }
  notifyUI(msg::StoreItems, "");
}

// Starts a purchase and leaves its row in the members for the later callbacks. The discount is
// applied once, here, so the gem check and the later deduction use the same price.
void KvStoreController::purchase(int index) {
  const KvStoreItemInfo* row = data().getStoreItemInfo(index);
  // A row that the table lacks has no price or goods id: nothing can be bought.
  if (row == nullptr) return;
  storeIndex_ = index;
  goodsId_ = row->getItemID();
  unitCost_ = KvRoleInfo::discountedPrice(row->getPrice(), storeDiscount());
  // Cleared so that a count from an earlier slider purchase can't carry over; draws and single
  // items leave it at 0.
  count_ = 0;
  // Draws stop here until the popup hands back one or ten; the gem, bag and daily checks wait for
  // that count in `drawCards`.
  if (index == DrawWhite || index == DrawGold || index == DrawDaily) {
    if (KvCardPopUp* popup = KvCardPopUp::create()) {
      popup->setOnTenListener([this](int) { drawTen(); }, this)
          ->setOnOneListener([this](int) { drawOne(); }, this)
          ->show();
    }
    return;
  }
  const KvDailyResetInfo* daily = data().getMyDailyResetInfo();
  if (index >= FirstGood && index <= LastGood) {
    // With no daily record the count left is 0, which leads to the VIP offer rather than an
    // unlimited slider.
    askCount(daily ? dailyLeft(*daily, index).value_or(0) : 0, isCoinPack(index));
    return;
  }
  // Gems are tested before the energy limit, so a player short of both sees the gem toast.
  if (!gemsCover(unitCost_)) return;
  if (index == Energy && (!daily || daily->getDailyBuyTiliTimes() <= 0)) {
    offerVip(text("str_hint_notimes", "buy vip level"));
    return;
  }
  sendPurchase(0);
}

// The count left today becomes the slider's maximum. Gems and bag room are checked only after the
// player has picked a count.
void KvStoreController::askCount(int left, bool coins) {
  if (left <= 0) {
    offerVip(text("str_hint_notimes", "buy vip level"));
    return;
  }
  KvSliderPop* slider = KvSliderPop::create();
  if (!slider) return;
  slider->setMessage(text("str_hint_buytimes", "选择你想购买的次数"))
      ->setMaxNumber(left)
      ->setOnOkListener(
          [this, coins](int count) {
            if (coins) {
              buyCoins(count);
            } else {
              buyCards(count);
            }
          },
          this)
      ->show();
}

void KvStoreController::drawTen() { drawCards(TenDraws); }

void KvStoreController::drawOne() { drawCards(1); }

// Bag room, daily limit and gems are checked in that order, and the first failure decides which
// message appears. `count_` stays untouched because `drawCB` counts the cards in the reply.
void KvStoreController::drawCards(int count) {
  if (!bagHolds(count)) return;
  if (storeIndex_ == DrawDaily) {
    const KvDailyResetInfo* daily = data().getMyDailyResetInfo();
    const int left = daily ? daily->getDailyRandomCardTimes() : 0;
    // With 9 draws left a ten-draw is refused here, while a single draw still passes the next
    // test.
    if (count == TenDraws && left <= TenDraws - 1) {
      offerVip(text("str_hint_noenoughtimes", "今日可使用次数不够十次，提升vip等级获得足够次数"));
      return;
    }
    if (left <= 0) {
      offerVip(text("str_hint_notimes", "buy vip level"));
      return;
    }
  }
  // The count is widened before multiplying so the product is computed in 64 bits. Ten draws at 90
  // need 900 gems.
  if (!gemsCover(std::int64_t(count) * unitCost_)) return;
  sendPurchase(count);
}

// `unitCost_` stays the price of one card, because `cardsCB` multiplies it by the number of cards
// delivered.
void KvStoreController::buyCards(int count) {
  if (!bagHolds(count)) return;
  if (!gemsCover(std::int64_t(count) * unitCost_)) return;
  count_ = count;
  sendPurchase(count);
}

void KvStoreController::buyCoins(int count) {
  // From here to the next `purchase` the member holds a total: 4 packs at 50 make it 200, and
  // `coinsCB` spends those 200 without multiplying again.
  unitCost_ = count * unitCost_;
  if (!gemsCover(unitCost_)) return;
  count_ = count;
  sendPurchase(count);
}

// Draws and slider goods send their count; energy, horn and bags pass 0 and send the goods id
// alone.
void KvStoreController::sendPurchase(int count) {
  engine::JsonObject body{{"goods_id", goodsId_}};
  if (count > 0) body = engine::JsonObject{{"goods_id", goodsId_}, {"count", count}};
  send(msg::StoreBuy, body);
}

// An exact balance is enough: 500 gems cover a cost of 500.
bool KvStoreController::gemsCover(std::int64_t cost) {
  if (cost <= gems()) return true;
  refuse(text("str_hint_nogem", "no enough gem"));
  return false;
}

// A true answer from the data manager means the cards fit; false leads to the offer to clear the
// bag.
bool KvStoreController::bagHolds(int cards) {
  if (data().isCardPackageEmpty(cards)) return true;
  offerBag();
  return false;
}

void KvStoreController::offerVip(const std::string& message) {
  confirm(message, [this] {
    // The store goes, and this controller with it once the popup's call has returned.
    if (engine::Node* store = getParent()) store->removeFromParent();
    // A static call, so it needs nothing from this controller after the store's removal.
    KvSceneMgr::showVip();
  });
}

void KvStoreController::offerBag() {
  confirm(text("str_card_package_full", "卡包快满了,请先去清理!"), [this] {
    if (engine::Node* store = getParent()) store->removeFromParent();
    KvSceneMgr::showShenJi(nullptr);
  });
}

// Foreign message ids are dropped before parsing. Parsing has to come before the dispatch because
// the handlers read the parsed reply, and any result but Ok ends here with no gems spent and no
// counters changed.
void KvStoreController::updateUI(int messageId, const std::string& /*text*/) {
  if (messageId != msg::RechargeTable && messageId != msg::StoreItems && messageId != msg::StoreBuy) return;
  if (standardParseStringByMessageID(messageId) != KvRequest::Ok) return;
  switch (messageId) {
    case msg::RechargeTable:
      rechargeTableCB();
      break;
    case msg::StoreItems:
      dailyCountersCB();
      break;
    default:
      purchaseCB();
      break;
  }
}

// Stores all four parts of the reply before notifying, so the page is rebuilt from a complete set.
// An empty gem or extra table makes the next `loadRechargeTable` ask again.
void KvStoreController::rechargeTableCB() {
  const engine::JsonView& reply = getLastReplyData();
  KvPurchaseInfo* info = data().getMyPurchaseInfo();
  if (!info) return;
  std::vector<std::int32_t> gemTable, extraTable;
  std::vector<float> prices;
  for (const engine::JsonView& gem : reply["table"].elements()) gemTable.push_back(gem.asInt());
  for (const engine::JsonView& extra : reply["reward"].elements()) extraTable.push_back(extra.asInt());
  for (const engine::JsonView& price : reply["rmb"].elements()) prices.push_back(price.asFloat());
  info->setGemTable(std::move(gemTable));
  info->setExtraGemTable(std::move(extraTable));
  info->setFirstTable(reply["first"].asInt());
  info->setCostTable(std::move(prices));
  notifyUI(msg::RechargeTable, "");
}

void KvStoreController::dailyCountersCB() {
  const engine::JsonView& reply = getLastReplyData();
  if (KvDailyResetInfo* daily = data().getMyDailyResetInfo()) {
    // Walks the same table that `changeDaily` uses, so a counter added there is loaded and
    // decremented without further code.
    for (const DailyCounter& counter : kCounters) (daily->*counter.set)(reply[counter.key].asInt());
  }
  notifyUI(msg::StoreItems, "");
}

// The reply is matched to its purchase only through `storeIndex_`. Where the page is told to
// rebuild, the daily counter is lowered first so the rebuilt row shows the new count.
void KvStoreController::purchaseCB() {
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  const std::string bought = text("str_store_buy_success", "购买成功");
  switch (storeIndex_) {
    case DrawDaily:
      // An eleven-card reply lowers the counter by min(11, 10) = 10, so the extra card uses up no
      // daily draw.
      changeDaily(DrawDaily, -std::min(getLastReplyData().size(), TenDraws));
      notifyUI(msg::StoreBuy, "");
      drawCB();
      break;
    case DrawWhite:
    case DrawGold:
      drawCB();
      break;
    case Energy:
      toast(bought);
      changeDaily(Energy, -1);
      data().updateRoleInfoByType(ValueType::CurEnergy, EnergyBought);
      spendGems(unitCost_);
      notifyUI(msg::StoreBuy, "");
      break;
    case Horn:
      toast(bought);
      data().updateRoleInfoByType(ValueType::BroadNumber, 1);
      spendGems(unitCost_);
      break;
    case EquipBag:
      toast(bought);
      data().updateRoleInfoByType(ValueType::EquipTotalPackageSize, BagRoomBought);
      spendGems(unitCost_);
      break;
    case CardBag:
      toast(bought);
      data().updateRoleInfoByType(ValueType::CardTotalPackageSize, BagRoomBought);
      spendGems(unitCost_);
      break;
    default:
      // Tested before the range, which would otherwise send indices 8 and 10 to the card handler.
      if (isCoinPack(storeIndex_)) {
        coinsCB();
      } else if (storeIndex_ >= FirstGood && storeIndex_ <= LastGood) {
        cardsCB();
      }
      break;
  }
}

// Adds each card under its own package id and charges for cards received rather than asked for.
// Repeated card ids stay in the list, so the reveal gets one entry per card.
void KvStoreController::drawCB() {
  KvSound::getInstance()->playSfx(KvSound::SfxPickCard);
  std::vector<int> ids;
  for (const engine::JsonView& card : getLastReplyData().elements()) {
    data().addCards(card["pkgId"].asUInt64(), card["cardId"].asInt());
    ids.push_back(card["cardId"].asInt());
  }
  // At most ten draws are paid for: an eleventh card is a gift.
  spendGems(std::int64_t(std::min(int(ids.size()), TenDraws)) * unitCost_);
  if (KvChooseCardAnimation* reveal = KvChooseCardAnimation::create()) reveal->setCardID(ids)->show();
  KvRookieGuideHelper::getInstance()->clean();
}

// The reply carries one card id and a list of package ids, one per copy. The list's length drives
// both the counter and the charge: 3 packages at 40 lower the limit by 3 and cost 120 gems.
void KvStoreController::cardsCB() {
  toast(text("str_store_buy_success", "购买成功"));
  const engine::JsonView& reply = getLastReplyData();
  const int cardId = reply["cardId"].asInt();
  const std::vector<engine::JsonView> packages = reply["pkgId"].elements();
  for (const engine::JsonView& package : packages) data().addCards(package.asUInt64(), cardId);
  const int bought = int(packages.size());
  changeDaily(storeIndex_, -bought);
  spendGems(std::int64_t(bought) * unitCost_);
  notifyUI(msg::StoreBuy, "");
}

void KvStoreController::coinsCB() {
  const std::int64_t coin = getLastReplyData()["coin"].asInt64();
  data().updateRoleInfoByType(ValueType::Money, coin);
  toast(text("str_hint_coin", "获得金币:%d", coin));
  // The reply is read only for the coins gained, so the number of packs comes from the count saved
  // in `buyCoins`.
  changeDaily(storeIndex_, -count_);
  notifyUI(msg::StoreBuy, "");
  // The cost is the slider's total here.
  spendGems(unitCost_);
}

// `change` is added, so a purchase passes a negative number. An index without a counter, or a
// missing daily record, changes nothing.
void KvStoreController::changeDaily(int index, int change) {
  KvDailyResetInfo* daily = data().getMyDailyResetInfo();
  const DailyCounter* counter = counterOf(index);
  if (daily && counter) (daily->*counter->set)((daily->*counter->get)() + change);
}

// Takes a positive cost and negates it, since the role update is given a signed change.
void KvStoreController::spendGems(std::int64_t spent) { data().updateRoleInfoByType(ValueType::Gem, -spent); }
