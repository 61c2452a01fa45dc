/*
 * Runs the guild temple screen, whose numbers come from notifications: a touch posts a request,
 * and handleNotification paints what the answer's bundle holds. updateTemple is shared by the
 * opening answer and a successful worship, so both refresh the cost and the worships left in one
 * way. The rewards are an overlay made on demand: showRewards lays a list over the layout and
 * fills it with a row per temple level. While it is open rewardList_ is not null, and back() uses
 * just that to choose between closing the overlay and leaving the screen.
 */
#include "guild/temple/temple_mediator.h"

#include <climits>
#include <string>

#include "data/army_formulas.h"
#include "data/data_format_scheme.h"
#include "data/item_types.h"
#include "data/notification_names.h"
#include "data/records/army_info_object.h"
#include "data/records/base_item.h"
#include "data/records/temple_main_object.h"
#include "data/records/temple_reward_item_list_object.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/layout_reader.h"
#include "ui/layers/body_layer.h"
#include "ui/package/package_cell.h"
#include "ui/popups/toast.h"
#include "ui/sound.h"
#include "ui/text.h"
#include "ui/touch_listen.h"
#include "ui/value_bundle.h"

namespace {

using Keys = KvDataFormatScheme;

constexpr char kRewardRow[] = "zel_army_temple_item_1.json";
constexpr char kTitlePicture[] = "table_corps_temple_2.png";
constexpr char kSlotPicture[] = "equip_package_item.png";
constexpr float kAmountFontSize = 20;
constexpr engine::Color kCoinColour{247, 234, 29, 255};
constexpr engine::Color kAmountColour{24, 245, 123, 255};
/// The reward list covers the screen, a little to the right, above everything on it.
constexpr engine::Vec2 kRewardListPosition{40, 0};
constexpr float kRewardListMargin = 2;
constexpr int kRewardListZ = 10000;

void setText(const engine::WeakRef<engine::Text>& label, const std::string& value) {
  if (engine::Text* text = label.get()) text->setString(value);
}

/// The amount under a reward's picture, centred on its bottom edge.
engine::Text* amountLabel(const std::string& amount, engine::Color colour, float width) {
  // The width must be that of the node the label will be added to, as the position counts in that
  // node's space: 90 gives (45, 0).
  engine::Text* label = engine::Text::create(amount, kAmountFontSize);
  label->setTextColor(colour);
  label->setPosition({width / 2, 0});
  return label;
}

/// A slot with an icon on it and its amount: the gold or the energy of a reward.
engine::ImageView* iconSlot(const char* icon, const std::string& amount, engine::Color colour) {
  engine::ImageView* slot = engine::ImageView::create(kSlotPicture);
  const engine::Size size = slot->getContentSize();
  if (engine::Sprite* picture = engine::Sprite::create(icon)) {
    picture->setPosition(size.center());
    slot->addNode(picture);
  }
  slot->addChild(amountLabel(amount, colour, size.width));
  return slot;
}

/// A slot with a card's portrait and the number of such cards.
engine::ImageView* cardSlot(unsigned cardId, unsigned count) {
  engine::ImageView* slot = engine::ImageView::create(kSlotPicture);
  const engine::Size size = slot->getContentSize();
  KvPackageCell* cell = KvPackageCell::create();
  cell->hideBg();
  cell->setCellExtraShowType(KvPackageCell::Normal);
  // The cell shows package records, so the bare card ID is wrapped in one; ID and type are both
  // set before the record goes to setItem.
  KvServerBaseItemInfo* card = KvServerBaseItemInfo::create();
  card->setItemLocalID(static_cast<int>(cardId));
  card->setItemServerType(ItemType::Card);
  cell->setItem(card, false);
  cell->setPosition(size.center());
  slot->addNode(cell);
  // Measured by the cell and not the slot, because the label becomes the cell's child.
  engine::Text* label = amountLabel(formatText("%u", count), kAmountColour, cell->getContentSize().width);
  // The highest order an int can hold keeps the number in front of the portrait and whatever else
  // the cell holds.
  cell->addChild(label, INT_MAX);
  return slot;
}

}  // namespace

KvArmyTempleMediator::KvArmyTempleMediator()
    : Mediator(NAME,
               {note::V2M_Army_Start_Temple_CB, note::V2M_Army_Temple_GetReward_CB, note::V2M_Army_Temple_Worship_CB_OK,
                note::V2M_Army_Temple_Worship_CB_NoCondTimes, note::V2M_Army_Temple_Worship_CB_NoCondContri}) {}

KvArmyTempleMediator* KvArmyTempleMediator::create() { return engine::make<KvArmyTempleMediator>(); }

void KvArmyTempleMediator::onRegister() { parseUI(); }

void KvArmyTempleMediator::parseUI() {
  body_ = dynamic_cast<KvBodyLayer*>(static_cast<KvLayerBase*>(getViewComponent()));
  KvBodyLayer* body = body_.get();
  if (body == nullptr) return;
  // The tag lets buttonTouchHandler tell back from the other buttons. This comes before the layout
  // is checked, so that the screen can be left even if the layout is missing.
  listenToBack(*body, this, TagBack);
  if (engine::Button* title = body->getFirstButton()) {
    // The title gets one picture for both states and no listener here: it serves as a heading, not
    // as a button to act on.
    title->loadTextures(kTitlePicture, kTitlePicture, {});
    title->setTitleText("");
    title->setVisible(true);
  }
  layout_ = body->getSubWidget();
  engine::Widget* layout = layout_.get();
  if (layout == nullptr) return;
  if (engine::Widget* frame = layout->findWidget("iv_bg")) {
    reward_ = frame->findWidget<engine::Button>("bt_reward");
    start_ = frame->findWidget<engine::Button>("bt_start");
    rank_ = frame->findWidget<engine::Text>("tv_rank");
    total_ = frame->findWidget<engine::Text>("tv_total");
    need_ = frame->findWidget<engine::Text>("tv_need");
  }
  listenTo(reward_.get(), this, TagReward);
  listenTo(start_.get(), this, TagStart);
  // These two are looked up from the layout itself, outside the frame's block, so a missing frame
  // does not lose them.
  gem_ = layout->findWidget<engine::Text>("tv_gem");
  times_ = layout->findWidget<engine::Text>("tv_times");
}

void KvArmyTempleMediator::handleNotification(const KORVE::INotification& notification) {
  const std::string& name = notification.getNotificationName();
  // The cast is unchecked and the content may be null: the branches that read the bundle test it
  // first, and the two refusals at the end do without it.
  auto* bundle = static_cast<ValueBundle*>(notification.getContent());
  if (name == note::V2M_Army_Start_Temple_CB) {
    if (bundle == nullptr) return;
    updateTemple(*bundle);
    if (const auto* guild = dynamic_cast<KvArmyInfoObject*>(bundle->getObject(Keys::CacheKey_ArmyInfo))) {
      const std::uint32_t level = guild->getArmyTempleLevel();
      setText(rank_, formatText("%u", level));
      setText(total_, formatText("%llu", static_cast<unsigned long long>(guild->getArmyContributeLeft())));
      // The cost is computed here from the level, with the temple's base, and not taken from the
      // record.
      setText(need_, formatText("%llu", static_cast<unsigned long long>(guild::levelUpCost(level, guild::TempleBase))));
    }
  } else if (name == note::V2M_Army_Temple_GetReward_CB) {
    if (bundle != nullptr) showRewards(*bundle);
  } else if (name == note::V2M_Army_Temple_Worship_CB_OK) {
    KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
    KvToast::show("参拜成功,获得神灵奖励!");
    if (bundle != nullptr) updateTemple(*bundle);
  } else if (name == note::V2M_Army_Temple_Worship_CB_NoCondTimes) {
    KvToast::show("次数用完了,提升VIP等级可以获得额外的次数!");
  } else if (name == note::V2M_Army_Temple_Worship_CB_NoCondContri) {
    KvToast::show("没有贡献度了,去建设军团吧!");
  }
}

void KvArmyTempleMediator::updateTemple(const ValueBundle& bundle) {
  const auto* temple = dynamic_cast<KvTempleMainObject*>(bundle.getObject(Keys::CacheKey_Temple_Main));
  if (temple == nullptr) return;
  setText(gem_, formatText("%u", temple->getTempleCostContribute()));
  setText(times_, formatText("%u", temple->getTempleLeftTimes()));
}

void KvArmyTempleMediator::showRewards(ValueBundle& bundle) {
  engine::Widget* layout = layout_.get();
  if (layout == nullptr) return;
  // Made when the rewards are first shown, and again after back() has closed them.
  if (rewardList_.get() == nullptr) {
    engine::ListView* list = engine::ListView::create();
    list->setTouchEnabled(true);
    list->setBounceEnabled(true);
    list->setVisible(true);
    list->setContentSize(layout->getContentSize());
    list->setPosition(kRewardListPosition);
    list->setGravity(engine::ListGravity::CenterVertical);
    list->setItemsMargin(kRewardListMargin);
    layout->addChild(list, kRewardListZ);
    // A weak reference: the layout holds the list from addChild on, so the assignment comes after
    // that.
    rewardList_ = list;
  }
  updateRewardListContent(rewardList_.get(), &bundle);
}

void KvArmyTempleMediator::updateRewardListContent(engine::ListView* listView, ValueBundle* bundle) {
  if (listView == nullptr || bundle == nullptr) return;
  const auto* rewards =
      dynamic_cast<KvTempleRewardItemListObject*>(bundle->getObject(Keys::CacheKey_Temple_RewardItems));
  const engine::Ref<engine::Widget> model = engine::LayoutReader::load(kRewardRow);
  if (rewards == nullptr || model == nullptr) return;
  int level = 0;
  for (const auto& reward : rewards->Items) {
    // The level is the entry's place, counted from 1, and goes up before anything can skip: with a
    // null third entry, row 3 has its heading and no slots, and the fourth still reads 4.
    ++level;
    engine::Widget* row = model->clone();
    listView->pushBackCustomItem(row);
    if (auto* hint = row->findWidget<engine::Text>("tv_hint")) hint->setString(formatText("%d级神殿参拜奖励", level));
    auto* items = row->findWidget<engine::ListView>("tv_list");
    if (items == nullptr || reward == nullptr) continue;
    items->setGravity(engine::ListGravity::CenterVertical);
    // An amount of 0 gets no slot: 5000 coins, no energy and two kinds of cards make three slots,
    // in that order.
    if (reward->getTempleRewardCoin() != 0) {
      items->pushBackCustomItem(
          iconSlot("icon_coin.png", formatText("%llu", static_cast<unsigned long long>(reward->getTempleRewardCoin())),
                   kCoinColour));
    }
    if (reward->getTempleRewardEnergy() != 0) {
      items->pushBackCustomItem(
          iconSlot("icon_store_item_3.png", formatText("%u", reward->getTempleRewardEnergy()), kAmountColour));
    }
    for (const auto& [cardId, count] : reward->Cards) items->pushBackCustomItem(cardSlot(cardId, count));
  }
}

void KvArmyTempleMediator::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || sender == nullptr) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  // The requests carry no body, and the numbers on the screen do not change until an answer comes.
  switch (sender->getTag()) {
    case TagStart:
      sendNotification(note::V2M_Army_Temple_Worship, nullptr, "");
      break;
    case TagReward:
      sendNotification(note::V2M_Army_Temple_GetReward, nullptr, "");
      break;
    case TagBack:
      back();
      break;
    default:
      break;
  }
}

void KvArmyTempleMediator::back() {
  // The rewards close first; the temple stays.
  if (engine::ListView* list = rewardList_.get()) {
    // Clearing the reference along with the removal makes the next back take the other path and
    // leave the screen, and lets showRewards build a new list.
    list->removeFromParent();
    rewardList_ = nullptr;
    return;
  }
  // The body's leaving the stage unregisters this mediator: post from a held reference.
  const engine::Ref<KvArmyTempleMediator> self(this);
  // The body goes before the exit is posted, so whoever handles that finds this screen already off
  // the stage.
  if (KvBodyLayer* body = body_.get()) body->removeFromParent();
  sendNotification(note::V2M_Army_Sub_Exit_CB, nullptr, "");
}
