// The formation layer's requests: moves between the grids and the slots (183), slot unlocks (184) and sales (261,
// and 2611 through the body's controller), with the checks before them and the cell changes after a good reply.
#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "app/scene_mgr.h"
#include "battle/formation/buzhen_layer.h"
#include "battle/formation/matrix_controller.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "growth/equip/move_equips_pop.h"
#include "quests/guide_helper.h"
#include "ui/controller/request.h"
#include "ui/layers/body_layer.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

/// The "type" of a move: 0 a card, 1 a hired hero, none for anything else.
constexpr int kCardMove = 0, kHiredMove = 1, kNoType = -1;

KvDataMgr& data() { return *KvDataMgr::getInstance(); }

/// Whether the cards wear equipment, so that the take-off popup stands in place of the sale.
bool takeOffFirst(const ItemList& cards) {
  // A true result means the popup is up and the caller must drop the sale. If the popup can't be
  // created, or show returns 0, the sale goes on.
  KvMoveEquipsPop* popup = KvMoveEquipsPop::create();
  return popup && popup->setRemoveCards(cards)->show() != 0;
}

// Used to let the Evolving state survive a move: equipDone and unequipDone set a new state only
// when this is false.
bool isEvolving(const KvServerBaseItemInfo* item) { return item->getItemServerState() == ItemState::Evolving; }

int moveType(const KvServerBaseItemInfo* item) {
  switch (item->getItemServerType()) {
    case ItemType::Card:
      return kCardMove;
    case ItemType::HiredHero:
      return kHiredMove;
    default:
      return kNoType;
  }
}

void toast(const std::string& message) { KvPopUp::show(message, true); }

/// The layer reads its replies itself: every code but 200 is shown, the quiet 452 of the standard check included.
bool accepted(int messageId) {
  const int result = KvRequest::check(messageId);
  if (result == KvRequest::Silent) KvRequest::showError(KvRequest::Silent);
  return result == KvRequest::Ok;
}

/// The name of a quality colour, as the unlock texts show it.
std::string colourName(int colour) { return text(formatText("str_equip_color_%d", colour), "xxx"); }

}  // namespace

void KvBuZhenLayer::refuse(const std::string& message) {
  toast(message);
  if (gRookieGuideEnabled) KvRookieGuideHelper::getInstance()->endTour();
}

bool KvBuZhenLayer::refuseWhilePackageFull() {
  // The move is dropped whatever the player answers, since this returns true while the popup is
  // still open.
  if (data().isCardPackageEmpty(0)) return false;
  if (KvConfirmPopUp* popup = KvConfirmPopUp::create()) {
    popup->setMessage(text("str_card_package_full", "卡包快满了,请先去清理!"))
        ->setOnOkListener(
            [this] {
              // Removing the body may release this layer while its own callback is running, so the
              // extra reference keeps it alive until the callback ends.
              const engine::Ref<KvBuZhenLayer> self(this);
              if (engine::Node* body = getParent()) body->removeFromParent();
              KvSceneMgr::showShenJi(nullptr);
            },
            this)
        ->setOnCancleListener([] {}, this)
        ->show();
  }
  return true;
}

void KvBuZhenLayer::requestMove(KvServerBaseItemInfo* item, int type, int from, int to,
                                void (KvBuZhenLayer::*handler)(int, std::string)) {
  // The reply handlers work on these two cells, not on the ids sent, so they must be set before
  // the request goes out.
  touched_ = getSourceCell();
  target_ = getTargetCell();
  engine::JsonObject body;
  body.set("id", item->getItemServerID());
  if (type != kNoType) body.set("type", type);
  // 0 stands for the grid on either side. A card dropped into slot 4 goes from 0 to 4, taken out
  // again from 4 to 0, and dragged from slot 4 to slot 7 from 4 to 7.
  body.set("from", from);
  body.set("to", to);
  KvRequest::send(msg::FormationChange, body, KvRequest::Handler(this, [this, handler](int id, std::string reply) {
                    (this->*handler)(id, reply);
                  }));
}

// All refusals come before the request, so a refused drop changes no cell and sends nothing.
void KvBuZhenLayer::equip(KvServerBaseItemInfo* item, KvServerBaseItemInfo* slotItem, int slot) {
  if (!item || refuseWhilePackageFull()) return;
  if (slotItem && slotItem->getItemServerType() == ItemType::OwnHero) {
    toast(text("str_hint_matrix_limit", "limited operation"));
    return;
  }
  if (item->getItemServerState() == ItemState::Compounding) {
    toast(text("str_hint_matrix_limit_compound", "正在合成不能上阵！"));
    return;
  }
  if (data().isFragment(item)) {
    toast(text("str_hint_matrix_limit_fragment", "此卡牌不能上阵！"));
    return;
  }
  if (item->getItemServerType() == ItemType::HiredHero) {
    // The formation takes one hired hero at most. The whole formation is searched, so a second one
    // is refused even when it is dropped on the slot of the first.
    for (const auto& cell : bodyCells_) {
      const KvServerBaseItemInfo* occupant = cell->getServerItem();
      if (occupant && occupant->getItemServerType() == ItemType::HiredHero) {
        toast(text("str_hint_matrix_employer_limit", "limited operation"));
        return;
      }
    }
  }
  requestMove(item, moveType(item), 0, slot, &KvBuZhenLayer::equipCB);
}

// The item needs a place in a grid, hence the same room check as in equip. The own hero has no
// grid and can only change slots.
void KvBuZhenLayer::unEquip(KvServerBaseItemInfo* item, int slot) {
  if (!item || refuseWhilePackageFull()) return;
  if (item->getItemServerType() == ItemType::OwnHero) {
    toast(text("str_hint_matrix_limit", "limited operation"));
    return;
  }
  requestMove(item, moveType(item), slot, 0, &KvBuZhenLayer::unEquipCB);
}

// No room check is needed, as nothing enters or leaves a grid.
void KvBuZhenLayer::switchCellInMartrix(KvServerBaseItemInfo* item, KvServerBaseItemInfo* /*other*/, int from, int to) {
  if (!item) return;
  // Everything but a card is sent as type 1 here, the own hero included, whereas moveType would
  // give it no type.
  requestMove(item, item->getItemServerType() == ItemType::Card ? kCardMove : kHiredMove, from, to,
              &KvBuZhenLayer::switchCellInMartrixCB);
}

// Nothing was moved when the request was sent, so a refused reply needs no undoing. The same holds
// for the two handlers below.
void KvBuZhenLayer::equipCB(int messageId, std::string /*text*/) {
  if (accepted(messageId)) equipDone();
}

void KvBuZhenLayer::unEquipCB(int messageId, std::string /*text*/) {
  if (accepted(messageId)) unequipDone();
}

void KvBuZhenLayer::switchCellInMartrixCB(int messageId, std::string /*text*/) {
  if (accepted(messageId)) switchDone();
}

void KvBuZhenLayer::returnToGrid(KvServerBaseItemInfo* item) {
  // Whatever is not a hired hero is treated as a card.
  const bool card = item->getItemServerType() != ItemType::HiredHero;
  KvPackageCellMgr* grid = card ? getPackageMgr() : getExtraPackageMgr();
  if (!grid) return;
  // The player should see where the item lands, so its grid is brought to the front first.
  if (grid != getActivePackageMgr()) {
    if (card) {
      switchToMyPackage();
    } else {
      switchToMyEmployPackage();
    }
  }
  KvPackageCell* free = nullptr;
  if (card) {
    free = grid->getEmptyCell(true);
  } else if ((free = grid->getEmptyCell(false))) {
    // For hired heroes the page is turned here. The grid is given the cell's index among all its
    // cells, not a page number, and the page indicator must then be updated to match.
    const auto cells = grid->getCells();
    const auto at = std::find(cells.begin(), cells.end(), engine::Ref<KvPackageCell>(free));
    grid->switchPageByCellIndex(int(at - cells.begin()), false);
    updateIndicator();
  }
  // If no cell is empty, the item is shown nowhere. writeBack still keeps it owned, because it is
  // in the list copied before the rebuild.
  if (free) free->setItem(item, false);
}

void KvBuZhenLayer::equipDone() {
  // Taking the cells out of the fields means that a second call finds nothing to move.
  const engine::Ref<KvPackageCell> source = std::exchange(touched_, nullptr);
  const engine::Ref<KvPackageCell> slot = std::exchange(target_, nullptr);
  if (!source || !slot || source->isEmpty()) return;
  // Both items are held by reference here, because the cells let go of them below while they are
  // still needed.
  const engine::Ref<KvServerBaseItemInfo> item = source->getServerItem();
  const engine::Ref<KvServerBaseItemInfo> occupant = slot->getServerItem();
  // Clearing the source before the occupant goes back leaves at least one empty cell for it, even
  // in a full grid, when both items belong to the same grid.
  source->clearItem();
  if (!isEvolving(item)) item->setItemServerState(ItemState::InFormation);
  slot->setItem(item, true);
  data().addMatrix(item->getItemLocalID(), item->getItemServerID());
  if (occupant) {
    if (!isEvolving(occupant)) occupant->setItemServerState(ItemState::Idle);
    data().removeMatrixInfo(occupant);
    returnToGrid(occupant);
  }
}

void KvBuZhenLayer::unequipDone() {
  const engine::Ref<KvPackageCell> slot = std::exchange(touched_, nullptr);
  target_ = nullptr;
  if (!slot || slot->isEmpty()) return;
  // The reference keeps the item usable after clearItem, for returnToGrid and removeMatrixInfo.
  const engine::Ref<KvServerBaseItemInfo> item = slot->getServerItem();
  if (!isEvolving(item)) item->setItemServerState(ItemState::Idle);
  slot->clearItem();
  returnToGrid(item);
  data().removeMatrixInfo(item);
}

void KvBuZhenLayer::switchDone() {
  const engine::Ref<KvPackageCell> from = std::exchange(touched_, nullptr);
  const engine::Ref<KvPackageCell> to = std::exchange(target_, nullptr);
  // No item state is set here, since whatever was in the formation stays in it.
  switchCell(from, to);
}

void KvBuZhenLayer::sell(KvServerBaseItemInfo* item) {
  if (!item) return;
  if (item->getItemServerType() == ItemType::HiredHero) {
    toast(text("str_hint_sell_employ_limit", "limited operation"));
    return;
  }
  const ItemState state = item->getItemServerState();
  // A card in a slot, evolving or being compounded is still in use and can't be sold.
  if (state == ItemState::InFormation || state == ItemState::Evolving || state == ItemState::Compounding) {
    toast(text("str_hint_can_not_sell", "卡片不能被卖掉！"));
    return;
  }
  std::string message = "卖掉这件!";
  // Reset first, so that an item without detail data is sold with a price of 0 and the plain
  // message, not with the price of the previous sale.
  salePrice_ = 0;
  if (const KvItemDetailInfo* detail = data().getItemDetailInfoByID(item)) {
    salePrice_ = static_cast<std::int32_t>(detail->getItemLocalSoldPrice());
    message = text("str_hint_card_sell", "卖掉这件你将获得%d金币", salePrice_);
  }
  // A card that wears equipment is offered the take-off instead; the player sells it again once it is bare.
  if (takeOffFirst({engine::Ref<KvServerBaseItemInfo>(item)})) return;
  // Set only after the take-off check, so a sale that ends there leaves the remembered cell alone.
  touched_ = getSourceCell();
  // The popup may stay open for a while; the captured reference keeps the record alive until its
  // id is sent.
  const engine::Ref<KvServerBaseItemInfo> sold(item);
  if (KvConfirmPopUp* popup = KvConfirmPopUp::create()) {
    popup->setMessage(message)
        ->setOnOkListener(
            [this, sold] {
              engine::JsonObject body;
              body.set("pkgId", sold->getItemServerID());
              KvRequest::send(msg::SellCard, body,
                              KvRequest::Handler(this, [this](int id, std::string reply) { sellCB(id, reply); }));
            },
            this)
        ->setOnCancleListener([] {}, this)
        ->show();
  }
}

void KvBuZhenLayer::sellCB(int messageId, std::string /*text*/) {
  // Taken out before the check, so a refused sale forgets its cell too.
  const engine::Ref<KvPackageCell> cell = std::exchange(touched_, nullptr);
  if (!accepted(messageId)) return;
  // The card leaves the owned list at once, or the package would stay as full as before until the screen reopens.
  if (cell && !cell->isEmpty()) {
    data().removeCards(cell->getServerItem());
    cell->clearItem();
  }
  // The price is the one read when the popup was built, not a value from the reply.
  sellDone(salePrice_);
}

// A sale by colour is not sent from here. The cards found serve only for the take-off check; the
// controller collects the ids from the grid again by the same colours, sends them and handles the
// reply. If the parent is not a body with a matrix controller, nothing happens.
void KvBuZhenLayer::msell(const KvPackageCellMgr::Colors& colours) {
  KvPackageCellMgr* grid = getPackageMgr();
  if (!grid) return;
  const ItemList cards = grid->getPkgsByColor(colours);
  if (takeOffFirst(cards)) return;
  auto* body = dynamic_cast<KvBodyLayer*>(getParent());
  auto* controller = body ? dynamic_cast<KvMatrixController*>(body->getController()) : nullptr;
  if (controller) controller->handEvent(msg::SellCards, body, std::set<int>(colours.begin(), colours.end()));
}

void KvBuZhenLayer::lockedCellTouched(KvPackageCell* cell) {
  lockCell_ = cell;
  checkLock();
}

void KvBuZhenLayer::checkLock() {
  // A slot that has been opened in the meantime offers nothing.
  if (!lockCell_ || !lockCell_->isLock()) return;
  const int eye = static_cast<int>(lockCell_->getPosInBody());
  const KvRoleInfo* role = data().getMyRoleInfo();
  // The role's unlock table is keyed by the slot number as text, so slot 5 is looked up under "5".
  const engine::JsonView entry = role ? role->getMatrixUnLock()[std::to_string(eye)] : engine::JsonView();
  const int level = entry["level"].asInt();
  const int colour = entry["color"].asInt();
  unlockPrice_ = entry["price"].asInt();
  lockEye_ = eye;

  std::string message = " ";
  // The level takes precedence: an entry with level 20 and colour 3 asks for level 20 alone, and
  // the check on confirming follows the same rule.
  if (level > 0) {
    message = text("str_hint_matrix_lock", "人物达到%d级，花费%d宝石解锁", level, unlockPrice_);
  } else if (colour > 0) {
    message = text("str_hint_matrix_lock_color", "人物进化到%s，花费%d宝石解锁", colourName(colour), unlockPrice_);
  }
  if (KvConfirmPopUp* popup = KvConfirmPopUp::create()) {
    popup->setMessage(message)
        ->setOnOkListener(
            [this, level, colour] {
              KvRookieGuideHelper::getInstance()->clean();
              // The role is read again on confirming, as level, colour and gems may have changed
              // while the popup was open.
              const KvRoleInfo* now = data().getMyRoleInfo();
              if (!now) return;
              // Reaching the bound is enough: for level 20, a hero of level 19 is refused and one
              // of level 20 passes. Likewise 50 gems cover a price of 50.
              if (level > 0 && now->getMyHeroLevel() < level) {
                refuse(text("str_hint_matrix_level_lack", "请将主角升级到%d级", level));
              } else if (level <= 0 && now->getMycolor() < colour) {
                refuse(text("str_hint_matrix_color_lack", "请将主角进化到%s", colourName(colour)));
              } else if (now->getMyGem() < unlockPrice_) {
                refuse(text("str_hint_nogem", "no enough gem"));
              } else {
                engine::JsonObject body;
                body.set("eye", lockEye_);
                KvRequest::send(msg::UnlockSlot, body, KvRequest::Handler(this, [this](int id, std::string reply) {
                                  checkLockCB(id, reply);
                                }));
              }
            },
            this)
        ->setOnCancleListener([] {}, this)
        ->show();
  }
  KvRookieGuideHelper::getInstance()->checkGroup();
}

void KvBuZhenLayer::checkLockCB(int messageId, std::string /*text*/) {
  KvRookieGuideHelper::getInstance()->checkGroup();
  // The slot is released on any reply; after a refusal the player has to touch it again.
  const engine::Ref<KvPackageCell> cell = std::exchange(lockCell_, nullptr);
  if (!accepted(messageId)) {
    // The tour's next step needs the open slot, which did not come.
    if (gRookieGuideEnabled) KvRookieGuideHelper::getInstance()->endTour();
    return;
  }
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  toast(text("str_hint_matrix_lock_succes", "解锁成功"));
  // The price is deducted locally from the stored gems: a price of 50 is booked as -50.
  data().updateRoleInfoByType(ValueType::Gem, -unlockPrice_);
  // From now on writeBack stores this slot as open, since it asks the cell whether it is locked.
  if (cell) cell->setUnLock();
}
