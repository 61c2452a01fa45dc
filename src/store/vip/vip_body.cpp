/*
 * Shows one VIP level at a time, with the player's progress, the level's privileges and its
 * rewards. Setup binds the layout's widgets, picks the level to view and asks the controller for
 * the VIP data; the answer and the refresh notification both redraw from the data manager. The
 * arrow buttons move `viewedLevel_` and redraw only the details. The reward button claims for the
 * level on view, which can differ from the player's own level.
 */
#include "store/vip/vip_body.h"

#include <algorithm>
#include <vector>

#include "app/controller_factory.h"
#include "app/scene_mgr.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/message_ids.h"
#include "data/records/base_item.h"
#include "data/records/item_detail_info.h"
#include "data/refresh_names.h"
#include "growth/gallery/illustration_item.h"
#include "growth/gallery/layer_illustration_detail.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/input/touch.h"
#include "platform/engine/widgets/layout_reader.h"
#include "store/vip/vip_controller.h"
#include "ui/action_util.h"
#include "ui/package/package_cell.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr const char* kLayout = "zelvip_1.json";
constexpr const char* kPrivilegeRow = "zel_vip_list_widget_1.json";
constexpr const char* kSlotNames[KvVipBody::SlotCount] = {"bg1", "bg2", "bg3"};
constexpr const char* kSlotTextNames[KvVipBody::SlotCount] = {"tv1", "tv2", "tv3"};
/// The reward picture inside its slot.
constexpr int kPictureTag = 4101;
constexpr float kGrowScale = 1.1f;
constexpr float kGrowSeconds = 0.2f;
/// The two discount entries before the battle speed are percentages; 100 means no discount.
constexpr int kNoDiscount = 100;

// Looked up anew on each use, so a redraw reads the current role record; without one the level
// counts as 0.
KvRoleInfo* role() { return KvDataMgr::getInstance()->getMyRoleInfo(); }
int vipLevel() { return role() ? role()->getMyVipLevel() : 0; }

}  // namespace

// The meaning of an entry depends on its distance from the end of the list. With 8 entries, index
// 7 is the battle speed, 5 and 6 are discounts, and 0 to 4 use the text key ending in their own
// index.
std::string KvVipBody::privilegeText(int level, int index, int count, int value) {
  if (index == count - 1) return text("str_hint_vip_battle_speed", "VIP%d开启%d倍速!", level, value);
  if (index == count - 3 || index == count - 2) {
    // Empty text tells the caller to leave the row out. A value of 85 goes on to be shown as 8.5.
    if (value == kNoDiscount) return {};
    return text(formatText("str_hint_vip_list_%d", index), "xxx %f", double(float(value) / 10.0f));
  }
  return text(formatText("str_hint_vip_list_%d", index), "xxx %d", value);
}

KvVipBody* KvVipBody::create() { return engine::makeWith<KvVipBody>(&KvVipBody::initBody); }

// The callback captures this body, so the destructor has to remove the observer under the same
// name; otherwise a later notification would run on a destroyed object.
KvVipBody::KvVipBody() {
  engine::notifications().addObserver(this, refresh::Vip, [this](engine::Object* sender) { refreshVip(sender); });
}

KvVipBody::~KvVipBody() { engine::notifications().removeObserver(this, refresh::Vip); }

// Widgets are bound before the controller sends its request, so an answer finds them ready to
// fill. A missing controller still leaves a usable body, just without data requests or claims.
bool KvVipBody::initBody() {
  if (!initWithMediator(nullptr)) return false;
  initUIFromJsonFile();
  controller_ = dynamic_cast<KvVipController*>(KvControllerFactory::createController(KvControllerFactory::VIP, this));
  if (controller_) {
    addChild(controller_);
    controller_->handEvent(msg::VipInfo, this);
  }
  return true;
}

// A widget the layout lacks stays null, which is why the drawing code tests each one before use.
void KvVipBody::initUIFromJsonFile() {
  layout_ = engine::LayoutReader::load(kLayout);
  if (!layout_) return;
  setContentSize(layout_->getContentSize());
  layout_->setPosition({0, 0});
  addChild(layout_);
  levelImage_ = layout_->findWidget<engine::ImageView>("VIP_Level_Value_Image");
  levelBar_ = layout_->findWidget<engine::LoadingBar>("VIP_Level_Value_Bar");
  levelText_ = layout_->findWidget<engine::Text>("VIP_Level_Value_Text");
  nextHint_ = layout_->findWidget<engine::Text>("VIP_Level_Hint_Next_Value");
  nextImage_ = layout_->findWidget<engine::ImageView>("VIP_Level_NextValue_Image");
  titleHint_ = layout_->findWidget<engine::Text>("Vip_Content_Title_Hint");
  bottomHint_ = layout_->findWidget<engine::Text>("Vip_Content_Bottom_Hint");
  list_ = layout_->findWidget<engine::ListView>("Vip_Content_ListView");
  if (list_) {
    list_->setVisible(true);
    list_->setDirection(engine::ScrollDirection::Vertical);
  }
  for (int n = 0; n < SlotCount; ++n) {
    slots_[n] = layout_->findWidget<engine::ImageView>(kSlotNames[n]);
    slotTexts_[n] = layout_->findWidget<engine::Text>(kSlotTextNames[n]);
  }
  bindButton("Vip_ChongZhi_Button", TagTopUp);
  bindButton("Vip_Left_Button", TagLeft);
  bindButton("Vip_Right_Button", TagRight);
  rewardButton_ = bindButton("Vip_Get_Reward", TagReward);
  const int level = vipLevel();
  // Opens on the level after the player's own, limited to HighestOpened: level 0 views 1, and a
  // player at HighestOpened or above views HighestOpened.
  viewedLevel_ = level > HighestOpened - 1 ? HighestOpened : level + 1;
}

// Needs `layout_` to be loaded. The tag set here is what `buttonTouchHandler` switches on, so each
// button needs its own.
engine::Button* KvVipBody::bindButton(const char* name, int tag) {
  auto* button = layout_->findWidget<engine::Button>(name);
  if (!button) return nullptr;
  button->setTag(tag);
  button->setTouchEnabled(true);
  button->addTouchEventListener(
      this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  return button;
}

void KvVipBody::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  switch (sender->getTag()) {
    case TagTopUp:
      // Removal may release this body, so nothing after it in this branch touches a member; the
      // store is opened through a static call.
      removeFromParent();
      KvSceneMgr::showStore(2, false);
      break;
    case TagLeft:
      lastLevel();
      break;
    case TagRight:
      nextLevel();
      break;
    case TagReward:
      // Sends the level on view, which the player may have reached long ago.
      if (controller_) controller_->handEvent(msg::VipReward, this, viewedLevel_);
      break;
    default:
      break;
  }
}

// Does nothing at MinLevel. Above it, only the details are redrawn; the progress bar keeps what it
// last showed.
void KvVipBody::lastLevel() {
  if (viewedLevel_ < MinLevel + 1) return;
  --viewedLevel_;
  showLevelDetails();
}

// The upper counterpart, stopping at MaxLevel, which is a separate bound from the HighestOpened
// used for the opening view.
void KvVipBody::nextLevel() {
  if (viewedLevel_ > MaxLevel - 1) return;
  ++viewedLevel_;
  showLevelDetails();
}

void KvVipBody::updateUI(int messageId, const std::string& /*text*/) {
  switch (messageId) {
    case msg::VipInfo:
      showCurLevelInfo();
      showLevelDetails();
      break;
    case msg::VipReward:
      // The button is shut at once so the same view can't claim again. The next `showLevelDetails`
      // sets its state anew from the role's reward list.
      if (rewardButton_) {
        rewardButton_->setTouchEnabled(false);
        rewardButton_->setEnabled(false);
      }
      for (const engine::Ref<engine::ImageView>& slot : slots_) {
        if (slot) KvActionUtil::scaleFromTinyToLarge(slot, kGrowScale, kGrowSeconds);
      }
      break;
    default:
      break;
  }
}

// The sender is ignored: everything shown is read again from the data manager, for the level
// already on view.
void KvVipBody::refreshVip(engine::Object* /*sender*/) {
  showCurLevelInfo();
  showLevelDetails();
}

// Measures the player's experience against the requirement of the viewed level, while the level
// picture shows the player's own level.
void KvVipBody::showCurLevelInfo() {
  KvVipInfo* row = KvDataMgr::getInstance()->getVipInfo(viewedLevel_);
  const int level = vipLevel();
  const std::int64_t exp = role() ? role()->getMyVipExp() : 0;
  const std::int64_t next = row ? row->getNextExp() : 0;
  if (levelImage_) levelImage_->loadTexture(formatText("icon_VIP%ld.png", long(level)));
  if (levelText_) levelText_->setString(formatText("%ld/%ld", long(exp), long(next)));
  // The player may stand beyond the level viewed, and a missing row needs nothing: the bar stays within its ends.
  const float percent = next <= 0 ? 100.0f : float(exp) / float(next) * 100.0f;
  if (levelBar_) levelBar_->setPercent(std::clamp(percent, 0.0f, 100.0f));
  if (nextHint_) nextHint_->setString(text("str_hint_vip_next", "%d宝石", int(std::max<std::int64_t>(0, next - exp))));
  if (nextImage_) nextImage_->loadTexture(formatText("icon_VIP%d.png", viewedLevel_));
}

// Rebuilds the privilege list, reward slots and button from scratch, so nothing of the previously
// viewed level remains. A level without a table row gives an empty list and empty slots.
void KvVipBody::showLevelDetails() {
  KvVipInfo* row = KvDataMgr::getInstance()->getVipInfo(viewedLevel_);
  const int level = viewedLevel_;
  if (titleHint_) titleHint_->setString(text("str_hint_vip_title_content", "VIP%d特权", level));
  if (bottomHint_) {
    bottomHint_->setString(text("str_hint_vip_leiji", "累积充值%d宝石升级到VIP%d", row ? row->getNextExp() : 0, level));
  }
  if (list_) {
    list_->removeAllItems();
    engine::Ref<engine::Widget> model = engine::LayoutReader::load(kPrivilegeRow);
    const std::vector<int> values = row ? row->DailyLimits : std::vector<int>{};
    const int count = int(values.size());
    for (int i = 0; model && i < count; ++i) {
      // Zero entries are skipped, but the index and full count still go to `privilegeText`, so
      // leaving rows out doesn't shift which entries are read as discounts or battle speed.
      if (values[i] == 0) continue;
      const std::string line = privilegeText(level, i, count, values[i]);
      if (line.empty()) continue;
      engine::Widget* item = model->clone();
      if (auto* label = item->findWidget<engine::Text>("Vip_List_Widget_Value")) label->setString(line);
      list_->pushBackCustomItem(item);
    }
    list_->jumpToTop();
  }
  // The touch listener sits on the slot, not on the card cell, so removing the slot's children
  // would leave it behind. It is taken off before the slots are refilled.
  if (engine::Node* slot = cardSlot_.get()) slot->removeTouchListener();
  cardSlot_ = nullptr;
  for (int n = 0; n < SlotCount; ++n) {
    if (slots_[n]) slots_[n]->removeAllChildren();
    if (slotTexts_[n]) slotTexts_[n]->setString("");
  }
  if (row) {
    // Rewards close up from the left: a level with coins and a card but no gems puts the coins in
    // slot 0 and the card in slot 1.
    int next = 0;
    if (row->getVipGemGet() >= 1) fillSlot(next, "icon_gem.png", formatText("%ld", long(row->getVipGemGet())));
    if (row->getVipCoinGet() > 0) fillSlot(next, "icon_coin.png", formatText("%ld", long(row->getVipCoinGet())));
    if (row->getVipBroadGet() > 0) {
      fillSlot(next, "icon_store_item_4.png", formatText("%ld", long(row->getVipBroadGet())));
    }
    // The index is limited because three earlier rewards leave `next` at SlotCount. The card then
    // shares the last slot, drawn above its picture.
    if (row->getVipCardGet() > 0) showCardReward(slots_[std::min(next, SlotCount - 1)], row->getVipCardGet());
  }
  if (!rewardButton_) return;
  const std::vector<std::int32_t> taken = role() ? role()->getMyVipReward() : std::vector<std::int32_t>{};
  // A level that the server's list does not cover counts as not taken.
  const bool isTaken = std::size_t(level) < taken.size() && taken[std::size_t(level)] == 1;
  // There are three states: not reached is disabled, reached and unclaimed can be tapped, and
  // already claimed stays enabled in look but ignores touches.
  if (vipLevel() < level) {
    rewardButton_->setTouchEnabled(false);
    rewardButton_->setEnabled(false);
  } else {
    rewardButton_->setEnabled(true);
    rewardButton_->setTouchEnabled(!isTaken);
  }
}

// Uses the slot at `next` and advances it, even when that slot's widget is missing, so later
// rewards keep their places. `next` never passes SlotCount, and further rewards land in the last
// slot.
void KvVipBody::fillSlot(int& next, const std::string& picture, const std::string& caption) {
  const int index = std::min(next, SlotCount - 1);
  next = std::min(next + 1, SlotCount);
  engine::ImageView* slot = slots_[index];
  if (!slot) return;
  // A later reward sharing the last slot covers the picture of the earlier one.
  slot->removeChildByTag(kPictureTag);
  if (engine::ImageView* image = engine::ImageView::create(picture)) {
    const engine::Size size = slot->getContentSize();
    image->setPosition({size.width * 0.5f, size.height * 0.5f});
    slot->addChild(image, 0, kPictureTag);
  }
  if (slotTexts_[index]) slotTexts_[index]->setString(caption);
}

// Builds a rank 1 card item for display only, puts its cell in the slot and makes the slot open
// the card's detail view on touch.
void KvVipBody::showCardReward(engine::ImageView* slot, int cardId) {
  if (!slot) return;
  KvServerBaseItemInfo* card = KvServerBaseItemInfo::create();
  card->setItemLocalID(cardId);
  card->setItemServerType(ItemType::Card);
  card->setItemServerRank(1);
  KvPackageCell* cell = KvPackageCell::create();
  if (!cell) return;
  cell->setItem(card, false);
  cell->hideBg();
  const engine::Size size = slot->getContentSize();
  cell->setPosition({size.width * 0.5f, size.height * 0.5f});
  slot->addChild(cell, 1);
  // The listener can outlive the cell, which goes with the slot's children on a redraw. A weak
  // reference lets the handler see that the cell is gone and decline the touch.
  const engine::WeakRef<KvPackageCell> weak = cell;
  engine::TouchListener listener;
  listener.began = [weak, cardId](const engine::Touch& touch) {
    KvPackageCell* touched = weak.get();
    if (!touched || !touched->isVisible() || !touched->containsWorldPoint(touch.location)) return false;
    KvSound::getInstance()->playSfx(KvSound::SfxButton06);
    KvServerBaseItemInfo* shown = touched->getServerItem();
    KvItemDetailInfo* detail = shown ? KvDataMgr::getInstance()->getItemDetailInfoByID(shown) : nullptr;
    // The detail view opens only for a card whose compound goal id is 0. Other cards still play
    // the sound and claim the touch.
    if (detail && detail->getItemLocalCompoundGoalId() == 0) {
      KvLayerIllustrationDetail::show(KvIllustrationItem::create(cardId, detail->getItemLocalColor(),
                                                                 formatText("card_head_%d.png", cardId),
                                                                 formatText("card_%d.png", cardId)));
    }
    return true;
  };
  listener.moved = [](const engine::Touch&) {};
  listener.ended = [](const engine::Touch&) {};
  listener.cancelled = [](const engine::Touch&) {};
  slot->setTouchListener(std::move(listener));
  // Remembered so that the next `showLevelDetails` can find the slot and take its listener off.
  cardSlot_ = slot;
}
