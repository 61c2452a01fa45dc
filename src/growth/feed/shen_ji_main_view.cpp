// The feeding view's screen part: the layout, the target and its values, the preview of a level-up and the choice of
// the cards to feed. Its requests are in shen_ji_main_view_requests.cpp.
#include "growth/feed/shen_ji_main_view.h"

#include <algorithm>

#include "data/data_mgr.h"
#include "data/refresh_names.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/widgets/layout_reader.h"
#include "ui/action_util.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

// Names of observed notifications; the constructor and the destructor share them, so that what is
// added is also removed.
constexpr std::string_view kEvolveDone = "cardevolvedone";
constexpr std::string_view kCompoundDone = "cardcompounddone";
// Draw order that keeps the feed and target cells above the layout.
constexpr int kCellZ = 99999;
constexpr float kFadeInSeconds = 2;
/// Each quality colour adds thirty levels to the cap.
constexpr int kLevelsPerColour = 30;
/// Auto-select takes cards up to this level, and cards of colours 1 and 2 at once.
constexpr int kAutoMaxLevel = 5;
/// Colours at or above it make auto-select ask for a second look.
constexpr int kHighColour = 4;
constexpr engine::Vec2 kTargetOffset{0, 30};

KvDataMgr& data() { return *KvDataMgr::getInstance(); }

void toast(const std::string& message) { KvPopUp::show(message, true); }

// Tells whether a card is tied up elsewhere and so may not be fed. The item is used without a null
// test, so callers must test it first.
bool busy(const KvServerBaseItemInfo* item) {
  const ItemState state = item->getItemServerState();
  return state == ItemState::Evolving || state == ItemState::Compounding || state == ItemState::InFormation;
}

std::string capText() { return text("str_hint_hero_can_not_shenji", "已达到最大等级，想继续提升，请去进化卡牌！"); }

/// A percentage of the way to the next level, in single precision and truncated.
float percentOf(int exp, float next) { return next > 0 ? float(int(float(exp) / next * 100.0f)) : 0.0f; }

}  // namespace

KvShenJiMainView* KvShenJiMainView::createWithContentSize(engine::Size size) {
  return engine::makeWith<KvShenJiMainView>(&KvShenJiMainView::initWithSize, size);
}

// A role refresh redraws only in the hero state, because in the card state the target's values
// come from the card. Finished evolves and compounds renew the cells in both states.
KvShenJiMainView::KvShenJiMainView() {
  engine::notifications().addObserver(this, kEvolveDone, [this](engine::Object* object) { cardEvolveDone(object); });
  engine::notifications().addObserver(this, kCompoundDone,
                                      [this](engine::Object* object) { cardCompoundDone(object); });
  engine::notifications().addObserver(this, refresh::RoleInfo, [this](engine::Object* /*object*/) {
    if (state_ == STATE_HERO) redrawUIByState(REDRAW_HERO);
  });
}

// The observers capture this view, so they must be removed before it is gone.
KvShenJiMainView::~KvShenJiMainView() {
  engine::notifications().removeObserver(this, kEvolveDone);
  engine::notifications().removeObserver(this, kCompoundDone);
  engine::notifications().removeObserver(this, refresh::RoleInfo);
}

// Collects the widgets and creates the cells. The feed cells are added before the target cell, and
// this order matters: getFeedCell reads the first FeedCellCount body cells, while equip and
// unEquip know the target by slot FeedCellCount + 1.
void KvShenJiMainView::createBodyContent() {
  // Remembers which role object the view was filled for; exitStage compares it before writing
  // cards back.
  filledFor_ = data().getMyRoleInfo();
  layout_ = engine::LayoutReader::load("zelshenji_1.json");
  // If the layout does not load, the widget members stay null, which is why their uses are
  // guarded.
  if (layout_) {
    addChild(layout_);
    head_ = layout_->findWidget<engine::ImageView>("ZEL_ShenJi_Head");
    atkValue_ = layout_->findWidget<engine::Text>("ZEL_ShenJi_Atk_Value");
    defValue_ = layout_->findWidget<engine::Text>("ZEL_ShenJi_Def_Value");
    lifeValue_ = layout_->findWidget<engine::Text>("ZEL_ShenJi_Life_Value");
    levelValue_ = layout_->findWidget<engine::Text>("ZEL_ShenJi_Level_Value");
    expValue_ = layout_->findWidget<engine::Text>("ZEL_ShenJi_Exp_Value");
    coinValue_ = layout_->findWidget<engine::Text>("ZEL_ShenJi_Coin_Value");
    maxValue_ = layout_->findWidget<engine::Text>("ZEL_ShenJi_Max_Value");
    atkAdd_ = layout_->findWidget<engine::Text>("ZEL_ShenJi_Atk_Add");
    defAdd_ = layout_->findWidget<engine::Text>("ZEL_ShenJi_Def_Add");
    lifeAdd_ = layout_->findWidget<engine::Text>("ZEL_ShenJi_Life_Add");
    levelAdd_ = layout_->findWidget<engine::Text>("ZEL_ShenJi_Level_Add_Value");
    levelBar_ = layout_->findWidget<engine::LoadingBar>("ZEL_ShenJi_Level_Bar");
    levelAddBar_ = layout_->findWidget<engine::LoadingBar>("ZEL_ShenJi_Level_Add_Bar");
    startButton_ = layout_->findWidget<engine::Button>("ZEL_ShenJi_Confirm_Button");
    autoButton_ = layout_->findWidget<engine::Button>("ZEL_ShenJi_Auto_Button");
  }
  if (levelAdd_) {
    levelAdd_->setLocalZOrder(10);
    levelAdd_->setFontSize(18);
  }
  if (levelValue_) levelValue_->setFontSize(18);
  if (levelAddBar_) levelAddBar_->setLocalZOrder(10);
  for (const auto& [button, tag] : {std::pair{startButton_.get(), TAG_START}, std::pair{autoButton_.get(), TAG_AUTO}}) {
    if (!button) continue;
    // Both buttons share one handler, which tells them apart by tag.
    button->setTag(tag);
    button->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  }

  const engine::Size size = getContentSize();
  const float w = size.width, h = size.height;
  // Two columns of three cells, measured from the centre. In a view of 640 by 640 the first cell
  // is at (120, 740), so the cells lie above the view's own top edge for the most part.
  const engine::Vec2 places[FeedCellCount] = {{w / 2 - 200, h / 2 + 420}, {w / 2 - 200, h / 2 + 320},
                                              {w / 2 - 200, h / 2 + 220}, {w / 2 + 200, h / 2 + 420},
                                              {w / 2 + 200, h / 2 + 320}, {w / 2 + 200, h / 2 + 220}};
  for (const engine::Vec2 place : places) {
    KvPackageCell* cell = KvPackageCell::create();
    if (!cell) continue;
    cell->setPosition(place);
    addChild(cell, kCellZ);
    addBodyCell(cell);
  }
  targetCell_ = KvPackageCell::create("card_bkg.png");
  if (targetCell_) {
    targetCell_->setCellShowType(KvPackageCell::CellType(1));
    // The target cell takes the head picture's place, 30 higher, since the two are shown in turn;
    // without a head a fixed place above the centre is used.
    targetCell_->setPosition((head_ ? head_->getPosition() : engine::Vec2{w / 2, h / 2 + 320}) + kTargetOffset);
    addChild(targetCell_, kCellZ);
    targetCell_->setVisible(false);
    addBodyCell(targetCell_);
  }
  if (engine::Text* title = getPackageText()) title->setString(text("str_title_cardpackage", "package"));
  // The casts give texts and the loading bar one common type, which the braced list needs.
  for (engine::Node* blinking :
       {static_cast<engine::Node*>(atkAdd_.get()), static_cast<engine::Node*>(defAdd_.get()),
        static_cast<engine::Node*>(lifeAdd_.get()), static_cast<engine::Node*>(levelAddBar_.get())}) {
    if (blinking) KvActionUtil::wrapFadeAction(blinking);
  }
  // The hero's extra values are worked out once here and added in showChosenInfo, so they stay
  // fixed while the view lives.
  additive_ = KvServerAlgUtil::calcAdditiveAttribute();
}

// Returns null for an index out of range or a cell that was not created, so callers test the
// result.
KvPackageCell* KvShenJiMainView::getFeedCell(int index) const {
  return index >= 0 && index < FeedCellCount && index < int(bodyCells_.size()) ? bodyCells_[index].get() : nullptr;
}

engine::Text* KvShenJiMainView::getValueText(std::string_view name) const {
  return layout_ ? layout_->findWidget<engine::Text>(name) : nullptr;
}

void KvShenJiMainView::switchState(ShenJiState state) {
  // Choosing the present state again changes nothing; in particular the target is not rebuilt.
  if (state == state_) return;
  state_ = state;
  if (state == STATE_HERO) redrawUIByState(REDRAW_HERO);
  if (state == STATE_CARD) redrawUIByState(REDRAW_CARD);
}

void KvShenJiMainView::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  if (sender->getTag() == TAG_START) startLevelUp();
  if (sender->getTag() == TAG_AUTO) autoSelectCard();
}

// A card is at its cap from 30 levels per colour on: colour 3 stops at level 90. No card, or no
// detail for it, counts as not at the cap.
bool KvShenJiMainView::atCap(KvServerBaseItemInfo* card) {
  const KvItemDetailInfo* detail = card ? data().getItemDetailInfoByID(card) : nullptr;
  return detail && card->getItemServerRank() >= kLevelsPerColour * detail->getItemLocalColor();
}

// The same limit for the hero, read from the role rather than from target_, so it follows role
// changes at once.
bool KvShenJiMainView::heroAtCap() const {
  const KvRoleInfo* role = data().getMyRoleInfo();
  return role && role->getMyHeroLevel() >= kLevelsPerColour * role->getMycolor();
}

bool KvShenJiMainView::targetCardAtCap() const {
  return targetCell_ && !targetCell_->isEmpty() && atCap(targetCell_->getServerItem());
}

// Brings the display to its neutral look: additions, experience and price hidden, values and bar
// at zero. cacHintDataAndShow makes the experience and price visible again.
void KvShenJiMainView::cleanUI() {
  for (engine::Text* hidden :
       {atkAdd_.get(), defAdd_.get(), lifeAdd_.get(), levelAdd_.get(), expValue_.get(), coinValue_.get()}) {
    if (hidden) hidden->setVisible(false);
  }
  if (levelAddBar_) levelAddBar_->setVisible(false);
  for (engine::Text* zero : {atkValue_.get(), defValue_.get(), lifeValue_.get(), levelValue_.get()}) {
    if (zero) zero->setString("0");
  }
  if (levelBar_) levelBar_->setPercent(0);
}

void KvShenJiMainView::clearPreviewValues() {
  preview_ = nullptr;
  newAtk_ = newDef_ = newHp_ = 0;
  levelUpPrice_ = 0;
  // The flight counters stay: the redraw after a level-up comes while the particles are still on their way.
  fedExp_ = 0;
}

// Forgets the target and everything derived from it; the cards in the feed cells stay where they
// are.
void KvShenJiMainView::clearTarget() {
  cleanUI();
  target_ = nullptr;
  targetDetail_ = nullptr;
  clearPreviewValues();
}

// Resets what the chosen state no longer shows, then always recomputes the hints from the feed
// cells. The hero and card cases replace the target, while the preview case keeps it and drops
// only the additions.
void KvShenJiMainView::redrawUIByState(ShenJiRedrawState state) {
  switch (state) {
    case REDRAW_HERO:
      if (head_) {
        head_->setVisible(true);
        KvActionUtil::fadeInaction(head_, kFadeInSeconds);
      }
      if (targetCell_) targetCell_->setVisible(false);
      // The old target must go before showZhuJiao sets the new one; the other way round the hero's
      // values would be wiped again.
      clearTarget();
      showZhuJiao();
      break;
    case REDRAW_CARD:
      if (head_) head_->setVisible(false);
      if (targetCell_) {
        targetCell_->setVisible(true);
        KvActionUtil::fadeInaction(targetCell_, kFadeInSeconds);
      }
      clearTarget();
      // With an empty target cell target_ stays null, so the hints below are limited to experience
      // and price.
      if (targetCell_ && !targetCell_->isEmpty()) showXiaoHuoBan();
      break;
    case REDRAW_PREVIEW:
      for (engine::Text* hidden : {atkAdd_.get(), defAdd_.get(), lifeAdd_.get(), levelAdd_.get()}) {
        if (hidden) hidden->setVisible(false);
      }
      if (levelAddBar_) levelAddBar_->setVisible(false);
      clearPreviewValues();
      break;
  }
  cacHintDataAndShow();
}

// Wraps the role in a temporary record, so that the hero passes through the same display and
// preview code as a card. The current experience is included because the hint for the maximum
// reads it from the target.
void KvShenJiMainView::showZhuJiao() {
  const KvRoleInfo* role = data().getMyRoleInfo();
  if (!role) return;
  KvServerBaseItemInfo* hero = KvServerBaseItemInfo::create();
  hero->setItemServerType(ItemType::HiredHero);
  hero->setItemServerColor(role->getMycolor());
  hero->setItemServerJob(role->getMyJob());
  hero->setItemServerRank(role->getMyHeroLevel());
  hero->setItemServerCurExp(role->getMyCurExp());
  setBodyContentData({engine::Ref<KvServerBaseItemInfo>(hero)});
}

void KvShenJiMainView::showXiaoHuoBan() {
  if (targetCell_ && !targetCell_->isEmpty()) setBodyContentData({engine::Ref(targetCell_->getServerItem())});
}

void KvShenJiMainView::setBodyContentData(const ItemList& records) {
  // An empty list leaves the former target in place; of a longer one only the first record is
  // used.
  if (records.empty()) return;
  target_ = records.front();
  targetDetail_ = data().getItemDetailInfoByID(target_);
  showChosenInfo();
}

void KvShenJiMainView::showChosenInfo() {
  if (!target_ || !targetDetail_) return;
  const int level = targetDetail_->getItemLocalLevel(), colour = targetDetail_->getItemLocalColor();
  // At the cap there is no next level to progress to, so the bar stays at 0: level 60 for colour
  // 2.
  const bool capped = level == kLevelsPerColour * colour;
  int atk = targetDetail_->getItemLocalAtk(), def = targetDetail_->getItemLocalDef(),
      hp = targetDetail_->getItemLocalHp();
  float percent = 0;
  if (state_ == STATE_CARD) {
    if (!capped)
      percent = percentOf(target_->getItemServerCurExp(), KvServerAlgUtil::getCardNextLevelExp(colour, level));
  } else if (const KvRoleInfo* role = data().getMyRoleInfo()) {
    // The picture follows job and colour: job 2 and colour 3 load "hero_2_3.png".
    if (head_) head_->loadTexture(formatText("hero_%ld_%ld.png", long(role->getMyJob()), long(role->getMycolor())));
    // Only the hero has these extra values; a card shows its detail's values unchanged.
    if (additive_) {
      atk += additive_->atk;
      def += additive_->def;
      hp += additive_->hp;
    }
    if (!capped)
      percent = percentOf(role->getMyCurExp(),
                          KvServerAlgUtil::getCharacterNextLevelExp(role->getMycolor(), role->getMyHeroLevel()));
  }
  if (levelBar_) levelBar_->setPercent(percent);
  if (atkValue_) atkValue_->setString(formatText("%d", atk));
  if (defValue_) defValue_->setString(formatText("%d", def));
  if (lifeValue_) lifeValue_->setString(formatText("%d", hp));
  if (levelValue_) levelValue_->setString(formatText("%ld", long(level)));
}

// Works out what feeding the chosen cards would bring, in stages. The fed experience and its price
// are shown even without a target, the maximum needs a target, and the level preview needs a
// target and some experience. The stored results are cleared first, so an early return leaves no
// old preview behind.
void KvShenJiMainView::cacHintDataAndShow() {
  preview_ = nullptr;
  newAtk_ = newDef_ = newHp_ = 0;
  levelUpPrice_ = 0;
  int exp = 0;
  for (int i = 0; i < FeedCellCount; ++i) {
    KvPackageCell* cell = getFeedCell(i);
    if (!cell || cell->isEmpty()) continue;
    const KvItemDetailInfo* detail = data().getItemDetailInfoByID(cell->getServerItem());
    // Truncated after each card, as the server adds them.
    exp = int(float(exp) + (detail ? detail->getItemLocalswallowExp() : 0.0f));
  }
  fedExp_ = exp;
  const bool known = target_ && targetDetail_;
  // With no target the price is reckoned for colour 1.
  const int colour = known ? targetDetail_->getItemLocalColor() : 1;
  const int level = known ? targetDetail_->getItemLocalLevel() : 0;
  levelUpPrice_ = KvServerAlgUtil::getUpgradePrice(exp, colour);
  if (coinValue_) {
    coinValue_->setString(formatText("%d", levelUpPrice_));
    coinValue_->setVisible(true);
  }
  if (expValue_) {
    expValue_->setString(formatText("%d", exp));
    expValue_->setVisible(true);
  }
  if (!known) return;
  const KvRoleInfo* role = data().getMyRoleInfo();
  if (maxValue_)
    maxValue_->setString(formatText("%d", KvServerAlgUtil::getMaxExp(colour, level, target_->getItemServerCurExp())));
  // No fed experience means no preview, but the maximum above has been updated already.
  if (exp == 0) return;

  // Cards and the hero have separate level calculations, chosen by the target's type. The hero's
  // present experience comes from the role, or is 0 without one.
  const bool card = target_->getItemServerType() == ItemType::Card;
  const int heroExp = role ? role->getMyCurExp() : 0;
  preview_ = card ? KvServerAlgUtil::getCardNewLevel(level, colour, target_->getItemServerCurExp(), exp)
                  : KvServerAlgUtil::getCharacterNewLevel(level, colour, heroExp, exp);
  if (!preview_) return;

  // A scratch record with the target's identity at the predicted level; looking up its detail
  // gives the values after the level-up without touching the real card.
  KvServerBaseItemInfo* after = KvServerBaseItemInfo::create();
  after->setItemServerType(target_->getItemServerType());
  after->setItemLocalID(target_->getItemLocalID());
  after->setItemServerColor(target_->getItemServerColor());
  after->setItemServerJob(target_->getItemServerJob());
  after->setItemServerRank(preview_->newLevel);
  // The target's values include what it wears, so the record at the new level wears the same.
  after->setEquipments(target_->getEquipments());
  if (const KvItemDetailInfo* detail = data().getItemDetailInfoByID(after)) {
    newAtk_ = detail->getItemLocalAtk();
    newDef_ = detail->getItemLocalDef();
    newHp_ = detail->getItemLocalHp();
  }
  engine::logDebug("calc ShenJi atk {} def {} hp {}", newAtk_, newDef_, newHp_);

  // Experience that does not reach a new level moves only the added bar; the four additions stay
  // hidden.
  if (preview_->newLevel != target_->getItemServerRank()) {
    for (engine::Text* shown : {atkAdd_.get(), defAdd_.get(), lifeAdd_.get(), levelAdd_.get()}) {
      if (shown) shown->setVisible(true);
    }
  }
  if (levelAddBar_) levelAddBar_->setVisible(true);
  // The hero's extra values are in neither side, so the difference is the pure gain: 150 after
  // against 120 now shows "+30".
  if (atkAdd_) atkAdd_->setString(formatText("+%ld", long(newAtk_ - targetDetail_->getItemLocalAtk())));
  if (defAdd_) defAdd_->setString(formatText("+%ld", long(newDef_ - targetDetail_->getItemLocalDef())));
  if (lifeAdd_) lifeAdd_->setString(formatText("+%ld", long(newHp_ - targetDetail_->getItemLocalHp())));
  if (levelAdd_) levelAdd_->setString(formatText("+%ld", long(preview_->newLevel - level)));
  float percent = 0;
  // Reaching the cap leaves the added bar at 0. Otherwise it shows the remainder on the way to the
  // following level: 50 left of 200 needed gives 25.
  if (preview_->newLevel != kLevelsPerColour * colour) {
    const float next = state_ == STATE_HERO ? KvServerAlgUtil::getCharacterNextLevelExp(
                                                  role ? role->getMycolor() : colour, preview_->newLevel)
                                            : KvServerAlgUtil::getCardNextLevelExp(colour, preview_->newLevel);
    percent = percentOf(preview_->expLeft, next);
  }
  if (levelAddBar_) levelAddBar_->setPercent(percent);
}

// Decides whether a card may go into a body cell. Each refusal shows its reason and returns before
// equipDone, so a new rule has to be placed ahead of that call.
void KvShenJiMainView::equip(KvServerBaseItemInfo* item, KvServerBaseItemInfo* /*bodyItem*/, int bodySlot) {
  if (!item) return;
  const bool toTarget = bodySlot == FeedCellCount + 1;
  if (state_ == STATE_HERO) {
    if (heroAtCap()) return toast(capText());
    if (busy(item)) return toast(text("str_hint_can_not_swallow", "卡片不能被吞噬！"));
    equipDone();
    redrawUIByState(REDRAW_PREVIEW);
    return;
  }
  if (state_ != STATE_CARD) return;
  if (targetCardAtCap()) return toast(capText());
  if (toTarget) {
    // A card chosen as the target is tested for what would stop it from levelling: its own cap, or
    // being a fragment.
    if (atCap(item)) return toast(capText());
    if (data().isFragment(item)) return toast(text("str_hint_hero_can_not_shenji_frag", "此卡牌不能升级！"));
    equipDone();
    // A new target needs the full card redraw; a newly fed card changes only the preview.
    redrawUIByState(REDRAW_CARD);
    return;
  }
  if (busy(item)) return toast(text("str_hint_can_not_swallow", "卡片不能被吞噬！"));
  equipDone();
  redrawUIByState(REDRAW_PREVIEW);
}

void KvShenJiMainView::unEquip(KvServerBaseItemInfo* /*item*/, int bodySlot) {
  // Taking out the target card clears its values first, so the redraw below finds no target and
  // shows just experience and price.
  if (state_ == STATE_CARD && bodySlot == FeedCellCount + 1) clearTarget();
  unequipDone();
  redrawUIByState(REDRAW_PREVIEW);
}

bool KvShenJiMainView::feedable(KvServerBaseItemInfo* item) const {
  // The null test has to stay first, since busy reads the item directly.
  return item && !busy(item) && !data().isFortuneCard(item) && !data().isStrenthenStone(item);
}

// Fills the empty feed cells in two passes. The first takes cards of colours 1 and 2 up to level 5
// at once and sets aside experience cards and colours 3 to 6. The second uses those for cells
// still empty, experience cards first and then by rising colour. Cards the player has already
// placed are left alone.
void KvShenJiMainView::autoSelectCard() {
  if ((state_ == STATE_HERO && heroAtCap()) || (state_ == STATE_CARD && targetCardAtCap())) return toast(capText());
  KvPackageCellMgr* grid = getPackageMgr();
  if (!grid) return;
  const KvPackageCellMgr::Cells cells = grid->getCells();
  // Experience cards, then colours 3 to 6: the cards kept for the second pass.
  ItemList lists[5];
  // The package cells of the cards set aside, under the same list index, so that the second pass
  // can empty the cell it takes from.
  std::vector<KvPackageCell*> sources[5];
  int filled = 0;
  bool moved = false, high = false;
  const auto take = [&](KvPackageCell* feed, KvPackageCell* from) {
    // Colour and item are read from the source cell, so it may be cleared only after the feed cell
    // has the item.
    const int colour = data().getCardColorByID(from->getServerItem());
    if (colour >= kHighColour) high = true;
    feed->setItem(from->getServerItem(), false);
    from->clearItem();
    ++filled;
    moved = true;
  };

  // The position is shared by all feed cells, so each package cell is looked at once at most. The
  // scan ends when no feed cell is left to fill, and cards beyond that point are not set aside.
  std::size_t next = 0;
  for (int i = 0; i < FeedCellCount && next < cells.size(); ++i) {
    KvPackageCell* feed = getFeedCell(i);
    if (!feed || !feed->isEmpty()) continue;
    while (next < cells.size()) {
      KvPackageCell* cell = cells[next++];
      KvServerBaseItemInfo* item = cell->getServerItem();
      if (!feedable(item)) continue;
      if (data().isExpCard(item)) {
        lists[0].emplace_back(item);
        sources[0].push_back(cell);
        continue;
      }
      const int colour = data().getCardColorByID(item);
      const int level = item->getItemServerRank();
      if (colour >= 3 && colour <= 6 && level <= kAutoMaxLevel) {
        // Colour 3 goes to list 1 and colour 6 to list 4; list 0 is for experience cards, which
        // are accepted at any level.
        lists[colour - 2].emplace_back(item);
        sources[colour - 2].push_back(cell);
      } else if ((colour == 1 || colour == 2) && level <= kAutoMaxLevel) {
        take(feed, cell);
        break;
      }
    }
  }
  // Stops once this call has filled as many cards as there are feed cells; with cells occupied
  // beforehand, the empty test inside does the limiting.
  for (int list = 0; list < 5 && filled <= FeedCellCount - 1; ++list) {
    std::size_t at = 0;
    for (int i = 0; i < FeedCellCount && at < sources[list].size(); ++i) {
      KvPackageCell* feed = getFeedCell(i);
      // The position in the list moves on only when a card is placed, so an occupied cell skips no
      // card.
      if (feed && feed->isEmpty()) take(feed, sources[list][at++]);
    }
  }
  if (!moved) return toast(text("str_hint_auto_failed", "没有找到低级的卡牌，请手动选者吞噬的卡牌！"));
  // One card of colour 4 or above is enough. The cards are already in the feed cells when the
  // popup appears.
  if (high) {
    if (KvConfirmPopUp* popup = KvConfirmPopUp::create()) {
      popup->setMessage(text("str_hint_highrangcard", "有高级别的卡片被选中了，请再次确认一下!"))->show();
    }
  }
  redrawUIByState(REDRAW_PREVIEW);
}

void KvShenJiMainView::cardEvolveDone(engine::Object* /*object*/) { renewRecords(); }

void KvShenJiMainView::cardCompoundDone(engine::Object* /*object*/) { renewRecords(); }

void KvShenJiMainView::renewRecords() {
  // A compound replaces the card's record in the data manager; the cell takes the new one, or it would go on showing
  // (and feeding) the old fragment.
  const auto renew = [](KvPackageCell* cell) {
    KvServerBaseItemInfo* item = cell->getServerItem();
    if (!item) return;
    if (item->getItemServerType() == ItemType::Card) {
      // The server ID is the link between the old record and the one now held; a card no longer
      // held gives no replacement here.
      KvServerBaseItemInfo* current = data().getCard(item->getItemServerID());
      if (current && current != item) cell->setItem(current, false);
    }
    // The cell is redrawn even when its record is the same object, since the record's contents may
    // have changed.
    cell->setCellDirty(true);
  };
  for (const auto& cell : bodyCells_) renew(cell);
  if (KvPackageCellMgr* grid = getPackageMgr()) {
    for (const auto& cell : grid->getCells()) renew(cell);
  }
}

// Lists the cards in the feed cells, in cell order. The target is not among them, because it lies
// behind the feed cells in bodyCells_.
ItemList KvShenJiMainView::fedCards() const {
  ItemList cards;
  for (int i = 0; i < FeedCellCount; ++i) {
    KvPackageCell* cell = getFeedCell(i);
    if (cell && !cell->isEmpty()) cards.emplace_back(cell->getServerItem());
  }
  return cards;
}

// Writes the cards back to the data manager in the order the screen leaves them: body cells,
// package cells, then owned cards that no cell showed. With A, B, C, D owned, C in a feed cell,
// and B and a sold X in the package, the result is C, B, A, D.
void KvShenJiMainView::exitStage() {
  KvPackageLayer::exitStage();
  // At a restart the data manager is a new one by now: the old account's holdings stay out of it.
  if (!filledFor_ || filledFor_.get() != data().getMyRoleInfo()) return;
  KvDataMgr& store = data();
  // Taken before the store is emptied, as it decides both which shown cards are still owned and
  // which owned cards were not shown.
  const ItemList before = store.getTotalCards();
  ItemList cards;
  for (const auto& cell : bodyCells_) {
    if (!cell->isEmpty()) cards.emplace_back(cell->getServerItem());
  }
  if (KvPackageCellMgr* grid = getPackageMgr()) {
    for (const auto& cell : grid->getCells()) {
      if (!cell->isEmpty()) cards.emplace_back(cell->getServerItem());
    }
  }
  // Fed and sold cards left the owned list with their reply; whatever no cell showed is still owned.
  const auto owned = [&](const KvServerBaseItemInfo* item) {
    return std::any_of(before.begin(), before.end(),
                       [&](const auto& kept) { return kept->getItemServerID() == item->getItemServerID(); });
  };
  // Cards are compared by server ID and not by pointer, because a renewed card can be another
  // object with the same ID.
  std::erase_if(cards, [&](const auto& item) { return !owned(item); });
  for (const auto& item : before) {
    const bool shown = std::any_of(cards.begin(), cards.end(), [&](const auto& kept) {
      return kept->getItemServerID() == item->getItemServerID();
    });
    // The list grows while it is searched, so an ID that occurs twice among the remaining cards is
    // added once.
    if (!shown) cards.emplace_back(item);
  }
  // The local list holds references to the records, which keeps them alive between the clearing
  // and the refill.
  store.cleanCards();
  store.setTotalCards(cards);
}
