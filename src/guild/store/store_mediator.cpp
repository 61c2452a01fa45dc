/*
 * Runs the guild store screen: parseUI finds the widgets, and from then on the screen changes
 * through touches and notifications. A tab touch records the kind and posts a request; the rows
 * and the lit tab follow when the answer reaches handleNotification. The goods records tie the
 * steps together: updateList hangs each one on its row's button, the buy request sends it out, and
 * updateListOneItem finds the row again by the same pointer. The countdown runs beside this: a
 * server clock answer starts it, ticks repaint it, and at zero the clock is asked for again.
 */
#include "guild/store/store_mediator.h"

#include <string>

#include "data/army_formulas.h"
#include "data/data_format_scheme.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/notification_names.h"
#include "data/records/army_info_object.h"
#include "data/records/army_store_item_list_object.h"
#include "data/records/army_store_item_object.h"
#include "data/records/base_item.h"
#include "data/records/item_detail_info.h"
#include "data/records/player_state.h"
#include "data/records/server_time_object.h"
#include "net/remote_proxy.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/layout_reader.h"
#include "ui/colors.h"
#include "ui/layers/body_layer.h"
#include "ui/package/package_cell.h"
#include "ui/popups/toast.h"
#include "ui/sound.h"
#include "ui/text.h"
#include "ui/touch_listen.h"
#include "ui/value_bundle.h"

namespace {

constexpr char kGoodsRow[] = "daoju_list_item_1.json";
constexpr engine::Color kCostColour{24, 245, 123, 255};
constexpr float kCostFontSize = 16;

/// The icons of the goods that are neither cards nor equipment, by item type.
struct GoodsIcon {
  KvArmyStoreItemObject::ItemType type;
  const char* picture;
};
constexpr GoodsIcon kGoodsIcons[] = {
    {KvArmyStoreItemObject::FreeHire, "icon_corps_store_item_guyong.png"},
    {KvArmyStoreItemObject::CardDraw, "icon_corps_store_item_xingyun.png"},
    {KvArmyStoreItemObject::CoinDraw, "icon_corps_store_item_diaoxiang.png"},
    {KvArmyStoreItemObject::SkillDraw, "icon_corps_store_item_shuaxin.png"},
    {KvArmyStoreItemObject::FreeArenaFight, "icon_corps_store_item_tiaozhan.png"},
};

void setText(const engine::WeakRef<engine::Text>& label, const std::string& value) {
  if (engine::Text* text = label.get()) text->setString(value);
}

engine::Text* textOf(engine::Widget* row, const char* name) { return row->findWidget<engine::Text>(name); }

template <class T>
T* recordOf(const ValueBundle& bundle, const std::string& key) {
  return dynamic_cast<T*>(bundle.getObject(key));
}

std::string timesLeft(const KvArmyStoreItemObject& item) {
  return formatText("军团还可购买%u次", item.getItemLeftTimes());
}

std::string costText(const KvArmyStoreItemObject& item) {
  // A limit of 0 names no store level. With a cost of 50 and a limit of 3 the text reads
  // 花费个人贡献度50(3级商店才能购买); with a limit of 0 the bracket is left out.
  const auto limit = static_cast<unsigned>(item.getItemLimit());
  if (limit != 0) {
    return formatText("花费个人贡献度%u(%u级商店才能购买)", item.getItemCostContribute(), limit);
  }
  return formatText("花费个人贡献度%u", item.getItemCostContribute());
}

/// A card or an equipment item in the holder, its name in the item's quality colour.
void showItemCell(engine::Widget* row, engine::Widget* holder, const KvArmyStoreItemObject& item, ItemType type) {
  // The goods record is no package item, so a temporary one is built from its extra ID and the
  // type. Both are set first, because the cell and the detail lookup below take this record as
  // their input.
  KvServerBaseItemInfo* info = KvServerBaseItemInfo::create();
  info->setItemLocalID(item.getItemExtraID());
  info->setItemServerType(type);
  KvPackageCell* cell = KvPackageCell::create();
  cell->hideBg();
  cell->setCellExtraShowType(KvPackageCell::Normal);
  cell->setItem(info, false);
  const engine::Size room = holder->getContentSize();
  cell->setPosition({room.width / 2, room.height / 2});
  // The cell becomes a child of the holder, which is why a card makes the holder transparent below
  // instead of invisible: hiding it would take the portrait along.
  holder->addNode(cell);
  // The card's portrait stands in for the holder's picture; equipment keeps it as a frame.
  if (type == ItemType::Card) holder->setOpacity(0);
  if (const KvItemDetailInfo* detail = KvDataMgr::getInstance()->getItemDetailInfoByID(info)) {
    if (engine::Text* name = textOf(row, "Item_1")) name->setTextColor(getColorById(detail->getItemLocalColor()));
  }
}

// Cards and equipment are drawn as package cells, the rest by a fixed picture from kGoodsIcons. A
// FreeHire item, for one, passes the switch and matches the table's first entry. A type that is in
// neither place has its holder hidden.
void showIcon(engine::Widget* row, const KvArmyStoreItemObject& item) {
  auto* holder = row->findWidget<engine::ImageView>("ImageView_191");
  if (holder == nullptr) return;
  switch (item.getItemType()) {
    case KvArmyStoreItemObject::Card:
      return showItemCell(row, holder, item, ItemType::Card);
    case KvArmyStoreItemObject::Equipment:
      return showItemCell(row, holder, item, ItemType::Equipment);
    default:
      break;
  }
  for (const GoodsIcon& icon : kGoodsIcons) {
    if (icon.type == item.getItemType()) return holder->loadTexture(icon.picture);
  }
  holder->setVisible(false);
}

}  // namespace

// The names here are the ones handleNotification has a branch for. A name missing from this list
// is not delivered, so a new branch there needs an entry here too.
KvArmyStoreMediator::KvArmyStoreMediator()
    : Mediator(NAME, {note::V2M_Army_Start_Store_CB_Special, note::V2M_Army_Start_Store_CB_Normal, note::V2M_1S_TIMER,
                      note::V2M_Get_SERVERTIMER_CB, note::V2M_Army_Start_Store_Buy_CB}) {}

KvArmyStoreMediator* KvArmyStoreMediator::create() { return engine::make<KvArmyStoreMediator>(); }

void KvArmyStoreMediator::onRegister() { parseUI(); }

void KvArmyStoreMediator::onRemove() {
  // The store can also leave with the guild screen (an expulsion, a dismissal): its countdown must not tick on alone.
  // Back stops it itself, after the body has gone.
  if (!leaving_) sendNotification(note::V2M_Army_End_Store_Timer, nullptr, "");
}

// Counts down to 00:01:00 of the next day. At 23:59:30 the clock stands at 86370 seconds, so 86460
// - 86370 gives 90; at noon the result is 43260, or 12 hours and one minute.
int KvArmyStoreMediator::secondsToRefresh(int hour, int minute, int second) {
  return RefreshOffset - (hour * 3600 + minute * 60 + second);
}

void KvArmyStoreMediator::parseUI() {
  // The first cast is unchecked, so the view component has to be a KvLayerBase. The second yields
  // null for a layer that is not a KvBodyLayer, and then nothing is wired up or requested.
  body_ = dynamic_cast<KvBodyLayer*>(static_cast<KvLayerBase*>(getViewComponent()));
  KvBodyLayer* body = body_.get();
  if (body == nullptr) return;
  root_ = body->getSubWidget();
  back_ = listenToBack(*body, this);
  if ((title1_ = body->getFirstButton()).get() != nullptr) {
    title1_->loadTextures("table_corps_store_special_1.png", "table_corps_store_special_2.png", {});
    title1_->setTitleText("");
    title1_->setVisible(true);
    listenTo(title1_.get(), this);
  }
  if ((title2_ = body->getSecondButton()).get() != nullptr) {
    title2_->loadTextures("btn_title_store_item_1.png", "btn_title_store_item_2.png", {});
    title2_->setTitleText("");
    title2_->setVisible(true);
    listenTo(title2_.get(), this);
  }
  if (engine::Widget* root = root_.get()) {
    rank_ = root->findWidget<engine::Text>("tv_rank");
    total_ = root->findWidget<engine::Text>("tv_total");
    need_ = root->findWidget<engine::Text>("tv_need");
    if (engine::Widget* background = root->findWidget("iv_bg")) time_ = background->findWidget<engine::Text>("tv_time");
    list_ = root->findWidget<engine::ListView>("list_store");
  }
  if (engine::ListView* list = list_.get()) {
    engine::Ref<engine::Widget> model = engine::LayoutReader::load(kGoodsRow);
    list->setItemModel(model.get());
  }
  if (const KvServerTime* clock = KvDataMgr::getInstance()->getMyServerTime()) {
    setText(time_, formatTime(secondsToRefresh(clock->getHour(), clock->getMin(), clock->getSec())));
  }
  // Sent last, when time_ is set, so the answer finds its label even if it comes within this call.
  sendNotification(note::V2M_Get_SERVERTIMER, nullptr, "");
}

void KvArmyStoreMediator::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || sender == nullptr) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  // The handler may close the screen: keep it for the call.
  const engine::Ref<KvArmyStoreMediator> self(this);
  switch (sender->getTag()) {
    case TAG_BODY_FIRST:
      kind_ = KvArmyStoreItemObject::Special;
      sendNotification(note::V2M_Army_Start_Store, &kind_, "");
      return;
    case TAG_BODY_SECOND:
      kind_ = KvArmyStoreItemObject::Normal;
      sendNotification(note::V2M_Army_Start_Store, &kind_, "");
      return;
    case TAG_BODY_BACK:
      // Set before the body goes, because its removal can lead to onRemove, which would otherwise
      // post the end of the countdown as well, ahead of the one below.
      leaving_ = true;
      if (KvBodyLayer* body = body_.get()) body->removeFromParent();
      sendNotification(note::V2M_Army_End_Store_Timer, nullptr, "");
      sendNotification(note::V2M_Army_Sub_Exit_CB, nullptr, "");
      return;
    default:
      // Any other tag is taken for a row's buy button, whose user object is the goods record that
      // updateList attached. A further button on this screen therefore needs a case of its own
      // above.
      sendNotification(note::V2M_Army_Start_Store_Buy, sender->getUserObject(), "");
      return;
  }
}

void KvArmyStoreMediator::handleNotification(const KORVE::INotification& notification) {
  const std::string& name = notification.getNotificationName();
  if (name == note::V2M_Army_Start_Store_CB_Special || name == note::V2M_Army_Start_Store_CB_Normal) {
    // The tab follows the answer's name and not kind_, so the lit title matches the rows that are
    // about to be shown.
    switchTitle(name == note::V2M_Army_Start_Store_CB_Special);
    updateList(true, static_cast<ValueBundle*>(notification.getContent()));
  } else if (name == note::V2M_Get_SERVERTIMER_CB) {
    const auto* bundle = static_cast<ValueBundle*>(notification.getContent());
    const auto* clock =
        bundle != nullptr ? recordOf<KvServerTimeObject>(*bundle, KvDataFormatScheme::CacheKey_ServerTime) : nullptr;
    if (clock == nullptr) return;
    int seconds = secondsToRefresh(clock->getHour(), clock->getMin(), clock->getSec());
    setText(time_, formatTime(seconds));
    sendNotification(note::V2M_Army_Start_Store_Timer, &seconds, "");
  } else if (name == note::V2M_1S_TIMER) {
    const auto* seconds = static_cast<const int*>(notification.getContent());
    if (seconds == nullptr) return;
    if (*seconds > 0) return setText(time_, formatTime(*seconds));
    // At zero the old countdown ends first, since the clock answer requested last starts a new
    // one. Only the special goods are asked for again, and only while they are the kind chosen; a
    // normal list stays as it is.
    sendNotification(note::V2M_Army_End_Store_Timer, nullptr, "");
    if (kind_ == KvArmyStoreItemObject::Special) sendNotification(note::V2M_Army_Start_Store, &kind_, "");
    sendNotification(note::V2M_Get_SERVERTIMER, nullptr, "");
  } else if (name == note::V2M_Army_Start_Store_Buy_CB) {
    updateListOneItem(static_cast<KvArmyStoreItemObject*>(notification.getContent()),
                      notification.getType() == KvRemoteProxy::StoreSoldOutType);
  }
}

// The shown tab takes no touches, so tapping it cannot request the same goods again. The other one
// is enabled in the same call, which leaves the way back open.
void KvArmyStoreMediator::switchTitle(bool special) {
  engine::Button* shown = special ? title1_.get() : title2_.get();
  engine::Button* other = special ? title2_.get() : title1_.get();
  if (shown != nullptr) {
    shown->setTouchEnabled(false);
    shown->setBrightStyle(engine::Button::BrightStyle::Highlight);
  }
  if (other != nullptr) {
    other->setTouchEnabled(true);
    other->setBrightStyle(engine::Button::BrightStyle::Normal);
  }
}

void KvArmyStoreMediator::updateList(bool /*flag*/, ValueBundle* bundle) {
  engine::ListView* list = list_.get();
  if (bundle == nullptr || list == nullptr) return;
  // The old rows go before the records are checked: a bundle without a goods list leaves the list
  // empty, while one without a guild record leaves the three labels as they were.
  list->removeAllItems();
  if (const auto* army = recordOf<KvArmyInfoObject>(*bundle, KvDataFormatScheme::CacheKey_ArmyInfo)) {
    setText(rank_, formatText("%u", army->getArmyStoreLevel()));
    setText(total_, formatText("%llu", static_cast<unsigned long long>(army->getArmyContributeLeft())));
    setText(need_, formatText("%llu", static_cast<unsigned long long>(
                                          guild::levelUpCost(army->getArmyStoreLevel(), guild::StoreBase))));
  }
  const auto* goods = recordOf<KvArmyStoreItemListObject>(*bundle, KvDataFormatScheme::CacheKey_ArmyStoreList);
  if (goods == nullptr) return;
  for (const engine::Ref<KvArmyStoreItemObject>& item : goods->Items) {
    if (item == nullptr) continue;
    list->pushBackDefaultItem();
    engine::Widget* row = list->getItem(list->getItemCount() - 1);
    if (row == nullptr) continue;
    if (engine::Widget* button = row->findWidget("Item_Button")) {
      button->setUserObject(item.get());
      listenTo(button, this);
    }
    for (const char* unused : {"ImageView_194", "Item_Gem"}) {
      if (engine::Widget* badge = row->findWidget(unused)) badge->setVisible(false);
    }
    if (engine::Text* name = textOf(row, "Item_1")) name->setString(item->getItemName());
    if (engine::Text* description = textOf(row, "Item_2")) description->setString(item->getItemDes());
    engine::Text* times = textOf(row, "Item_3");
    if (times != nullptr) {
      times->setString(timesLeft(*item));
      times->setVisible(true);
    }
    if (engine::Text* cost = textOf(row, "Item_4")) {
      // The cost goes to the line of the purchases left, and they take the price's place at the top right.
      if (times != nullptr) {
        // The price's place is saved first, as the next line overwrites it. Each row is new from
        // the model, so the swap happens once; on a reused row it would undo itself.
        const engine::Vec2 priceAt = cost->getPosition();
        cost->setPosition(times->getPosition());
        times->setPosition(priceAt);
      }
      cost->setTextColor(kCostColour);
      cost->setFontSize(kCostFontSize);
      cost->setString(costText(*item));
    }
    showIcon(row, *item);
  }
}

void KvArmyStoreMediator::updateListOneItem(KvArmyStoreItemObject* item, bool soldOut) {
  engine::ListView* list = list_.get();
  if (item == nullptr || list == nullptr) return;
  for (const engine::Ref<engine::Widget>& row : list->getItems()) {
    engine::Widget* button = row != nullptr ? row->findWidget("Item_Button") : nullptr;
    // Rows are matched by address, so the answer must carry the very record given to the button.
    // An equal copy would match no row, and neither number, sound nor toast would follow.
    if (button == nullptr || button->getUserObject() != item) continue;
    if (engine::Text* times = textOf(row.get(), "Item_3")) times->setString(timesLeft(*item));
    // A refusal of a sold-out item only shows that none is left; the error toast tells the rest.
    if (soldOut) return;
    KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
    KvToast::show("购买成功!");
    return;
  }
}
