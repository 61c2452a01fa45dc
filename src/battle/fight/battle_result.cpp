// The result half of the fight scene: the victory or defeat screen with its stars, coin count-up, experience bar,
// drops, share texts and arena reward cards, and the sweep's list of results.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/application_facade.h"
#include "battle/fight/battle_layer.h"
#include "battle/fight/turn_card_sprite.h"
#include "data/data_mgr.h"
#include "data/notification_names.h"
#include "data/safe_configure.h"
#include "growth/formulas.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/animation/armature.h"
#include "platform/engine/animation/armature_store.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/drawing/particle_system.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/layout_reader.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/loading_bar.h"
#include "platform/engine/widgets/text.h"
#include "quests/guide_helper.h"
#include "ui/action_util.h"
#include "ui/package/package_cell.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"

using namespace engine;

namespace {

constexpr const char* kLayout = "zel_battle_result_1.json";
constexpr const char* kWinFile = "ani_battleresult_win.ExportJson";
constexpr const char* kLoseFile = "ani_battleresult_lose.ExportJson";
constexpr const char* kWinArmature = "ani_battleresult_win";
constexpr const char* kLoseArmature = "ani_battleresult_lose";
constexpr float kStarZoom = 6.0f;
/// The coin count-up takes this many frames.
constexpr int kCoinSteps = 40;
// kZResult orders the result widget among the layer's own children, while the two values of 1000
// apply inside the result widget, where the armature and the reward cards are added.
constexpr int kZResult = 200;
constexpr int kZArmature = 1000;
constexpr int kZLotteryCard = 1000;
constexpr int kLotteryCards = 3;

// Fetches the role afresh at each use, so callers read levels and gems as they stand after earlier
// rewards. The pointer is dereferenced unchecked, so role info must exist before the result screen
// is built.
KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }

/// `part` of the next level's experience in whole percent; 0 where the next level needs none (the level cap).
int percentOf(int part, int colour, int level) {
  // The float division keeps the fraction until the final cast cuts it off: 50 of 200 gives 25,
  // and 1 of 3 gives 33. The result is not clamped, so a part larger than the whole yields more
  // than 100.
  const float whole = KvServerAlgUtil::getCharacterNextLevelExp(colour, level);
  return whole <= 0 ? 0 : static_cast<int>(static_cast<float>(part) / whole * 100);
}

// A null root or a label absent from the layout is skipped silently, which lets callers fill in
// panels without checking each name.
void setText(Widget* root, const char* name, const std::string& value) {
  if (auto* label = root ? root->findWidget<Text>(name) : nullptr) label->setString(value);
}

std::string heroLevelText() { return formatText("Lv.%ld", long{role().getMyHeroLevel()}); }

/// The share reward of the day, by how often the role has shared.
struct ShareReward {
  // Key of the localized hint line; the two amounts are display strings for labels, and nothing is
  // credited from them here.
  const char* key;
  const char* gems;
  const char* coins;
};

// The reward rises as the value falls from 3 to 1: 10, 15, then 20 gems. Any other value, 0
// included, shows zero amounts.
ShareReward shareRewardOf(int shareTimes) {
  switch (shareTimes) {
    case 3:
      return {"str_hint_share_1", "10", "100000"};
    case 2:
      return {"str_hint_share_2", "15", "150000"};
    case 1:
      return {"str_hint_share_3", "20", "200000"};
    default:
      return {"str_hint_share_4", "0", "0"};
  }
}

/// Turns a night picture by 1° every 0.1 s for ever.
void turnForever(Widget* night) {
  if (night == nullptr) return;
  night->setVisible(true);
  // At 1° per 0.1 s a full turn takes 36 s.
  night->runAction(act::forever(act::rotateBy(0.1f, 1)));
}

}  // namespace

// Entry point after playback. It fixes the outcome, loads the matching armature asynchronously and
// lets preloadCB build the screen once the load reports back.
void KvBattleLayer::showResult() {
  // The widget does not exist until the load has finished, so the separate request flag is what
  // stops a second call during that wait.
  if (resultWidget_ || resultRequested_) return;
  resultRequested_ = true;
  KvSound::getInstance()->stopBgm();
  // The value 1 means victory; every other value is treated as a defeat. It is also what onConfirm
  // later hands to the listener of a fight.
  result_ = resultData_.asInt();
  // The loaded flag is ignored on purpose of flow: the screen is built either way, and showOutcome
  // copes with an armature that cannot be created.
  armatureStore().addArmatureFileAsync(result_ == 1 ? kWinFile : kLoseFile, this,
                                       [this](bool /*loaded*/) { preloadCB(0); });
}

// Shared by fights and sweeps. It must run before any other result method that looks up widgets,
// because those search resultWidget_, and its setting also marks the screen as built for the
// guards in showResult, preloadCB and preloadSweepCB.
void KvBattleLayer::buildResultLayout() {
  resultWidget_ = LayoutReader::load(kLayout);
  // With an empty widget in place of a layout that failed to load, later lookups find nothing and
  // are skipped instead of dereferencing null.
  if (!resultWidget_) resultWidget_ = Widget::create();
  addChild(resultWidget_, kZResult);
  coinLabel_ = resultWidget_->findWidget<Text>("coin_value");
  for (auto [name, tag] : {std::pair{"Result_Confirm", int{TAG_CONFIRM}}, std::pair{"share_bt", int{TAG_SHARE}}}) {
    Widget* button = resultWidget_->findWidget(name);
    if (button == nullptr) continue;
    // buttonTouchHandler is shared by all these buttons, so the tag set here has to identify the
    // sender.
    button->setTag(tag);
    button->setTouchEnabled(true);
    button->addTouchEventListener(this,
                                  [this](Widget* sender, TouchEventType type) { buttonTouchHandler(sender, type); });
    button->setLocalZOrder(1);
  }
  shareText_ = resultWidget_->findWidget<Text>("share_tv");
  shareCoinText_ = resultWidget_->findWidget<Text>("share_coin_Copy0");
  shareGemText_ = resultWidget_->findWidget<Text>("share_gem");
  showShareMsg();
}

void KvBattleLayer::showOutcome(bool won, bool starsAfterWin) {
  Widget* success = resultWidget_->findWidget("night_success");
  Widget* fail = resultWidget_->findWidget("night_fail");
  Widget* night = won ? success : fail;
  // Both pictures may be absent; the one for the opposite outcome is hidden only if it was found.
  if (Widget* other = won ? fail : success) other->setVisible(false);
  turnForever(night);
  KvSound::getInstance()->playSfx(won ? KvSound::SfxVictory : KvSound::SfxFail);
  const char* file = won ? kWinFile : kLoseFile;
  armatureStore().addArmatureFile(file);
  Armature* armature = Armature::create(won ? kWinArmature : kLoseArmature);
  if (armature == nullptr) {
    // Without the armature nothing would report its end: the stars come at once.
    if (won && starsAfterWin) scheduleOnce("showStar", 0, [this](float) { showStar(); });
    return;
  }
  // The armature sits on the night picture, or at 320, 700 when there is none. A defeat is placed
  // 40 higher, so the fallback becomes 320, 740.
  const Vec2 at = night ? night->getPosition() : Vec2{320, 700};
  armature->setPosition(won ? at : Vec2{at.x, at.y + 40});
  armature->setAnchorPoint({0.5f, 0.5f});
  resultWidget_->addChild(armature, kZArmature);
  // Only a victory follows the fight's chosen speed: at speed 2 the scale is 2 * 0.6 = 1.2. A
  // defeat, or a layer without an action controller, plays at 0.6.
  const float playback = won && actionController_ ? actionController_->getSpeed() : 1.0f;
  armature->getAnimation()->setSpeedScale(playback * 0.6f);
  if (won && starsAfterWin) {
    // Registered before playByIndex so that the end of the animation is reported to movementCB,
    // which starts the star chain.
    armature->getAnimation()->setMovementEventCallFunc(
        this, [this](Armature* source, MovementEventType type, const std::string& movement) {
          movementCB(source, type, movement);
        });
  }
  armature->getAnimation()->playByIndex(0);
}

// Builds the screen of a single fight and credits its money, gems and drops. The guard at the top
// keeps a repeated callback from crediting them twice.
void KvBattleLayer::preloadCB(float /*delta*/) {
  if (resultWidget_) return;
  // Both star counters are set before showOutcome, since that call arranges for showStar to run
  // and showStar reads them.
  starsToShow_ = starData_.asInt();
  nextStar_ = 1;
  buildResultLayout();
  const bool won = result_ == 1;
  Widget* panel = resultWidget_->findWidget("panel_result");
  showOutcome(won, true);
  if (!won) showDefeatPanel(panel);

  KvDataMgr* data = KvDataMgr::getInstance();
  const bool hasDrop = dropData_.isObject();
  // An arena fight credits coins but shows no experience, drops or saved stars; a victory adds the
  // reward cards instead.
  if (battleType_ == BATTLE_ARENA) {
    setText(panel, "level_value", heroLevelText());
    if (hasDrop) {
      data->updateRoleInfoByType(ValueType::Money, dropData_["coin"].asInt());
      KvSound::getInstance()->playSfx(KvSound::SfxHeroUpgrade);
      setText(panel, "coin_value", "0");
      setText(panel, "exp_value", "0");
    }
    if (won) addLotteryCards();
    return;
  }
  if (battleType_ != BATTLE_STAGE && battleType_ != BATTLE_GUILD) return;
  if (!hasDrop) {
    setText(panel, "exp_value", "0");
    setText(panel, "level_value", heroLevelText());
  } else {
    // The experience was already applied by analyzeResult before playback, so this only displays
    // the stored calculation.
    showLevel(panel, levelUpData_, true);
    data->updateRoleInfoByType(ValueType::Money, dropData_["coin"].asInt());
    data->updateRoleInfoByType(ValueType::Gem, dropData_["gem"].asInt());
    if (shouldUpdateStar_) saveStars(starsToShow_);
    showDrops(panel, dropData_);
    KvSound::getInstance()->playSfx(KvSound::SfxHeroUpgrade);
  }
  // countCoin reads its running total back from the label, so the text must start as a plain
  // number.
  setText(panel, "coin_value", "0");
}

void KvBattleLayer::showDefeatPanel(Widget* panel) {
  if (panel == nullptr) return;
  // The bar shows the role's current experience here; for a fight with drops, showLevel runs
  // afterwards and sets it again.
  if (auto* bar = panel->findWidget<LoadingBar>("level_bar")) {
    bar->setPercent(static_cast<float>(percentOf(role().getMyCurExp(), role().getMycolor(), role().getMyHeroLevel())));
  }
  Widget* placeholder = panel->findWidget("ImageView_159");
  // The hints take the placeholder's position and hide it; without one they go to the middle of
  // the panel.
  Vec2 at{panel->getWidth() * 0.5f, panel->getHeight() * 0.5f};
  if (placeholder != nullptr) {
    at = placeholder->getPosition();
    placeholder->setVisible(false);
  }
  Text* first = Text::create(text("str_battle_failed_hint1", "很遗憾,您战败了..."), 28);
  first->setPosition(at);
  panel->addChild(first);
  Text* second = Text::create(
      text("str_battle_failed_hint2", "您可以通过升级卡牌,进化卡牌,抽高级技能,穿装备,雇佣队友来提升战斗力!"), 28);
  second->setTextAreaSize({400, 300});
  // Anchored at its top edge, the longer text grows downwards from below the first line: with the
  // first at y 500 and 28 high, its top is at 472.
  second->setAnchorPoint({0.5f, 1.0f});
  second->setPosition({at.x, at.y - first->getHeight()});
  panel->addChild(second);
}

// A null levelUp means no experience was added: the role's present level and bar are shown with a
// gain of 0.
void KvBattleLayer::showLevel(Widget* panel, KvUpgradeLevelData* levelUp, bool runBar) {
  if (panel == nullptr) return;
  auto* bar = panel->findWidget<LoadingBar>("level_bar");
  if (levelUp != nullptr) {
    setText(panel, "level_value", formatText("Lv.%d", levelUp->newLevel));
    // Each end is measured against its own level's requirement, the start against the old level
    // and the end against the new one, so the two percentages do not share a scale.
    const int from = percentOf(levelUp->oldExp, levelUp->color, levelUp->oldLevel);
    const int to = percentOf(levelUp->expLeft, levelUp->color, levelUp->newLevel);
    if (bar != nullptr) {
      if (runBar) {
        KvActionUtil* util = KvActionUtil::create();
        addChild(util);
        // The level difference tells the action how many level-ups lie between the two
        // percentages; going from level 4 to 6 passes 2.
        util->barProgressAction(bar, levelUp->newLevel - levelUp->oldLevel, from, to);
      } else {
        bar->setPercent(static_cast<float>(to));
      }
    }
    setText(panel, "exp_value", formatText("%d", levelUp->addedExp));
  } else {
    setText(panel, "level_value", heroLevelText());
    if (bar != nullptr) {
      bar->setPercent(
          static_cast<float>(percentOf(role().getMyCurExp(), role().getMycolor(), role().getMyHeroLevel())));
    }
    setText(panel, "exp_value", "0");
  }
}

void KvBattleLayer::showDrops(Widget* panel, const JsonView& drop) {
  KvDataMgr* data = KvDataMgr::getInstance();
  int place = 1;
  // Every drop is credited; only those with a place in the layout are shown.
  const auto showAt = [&](ItemType type, int localId) {
    Widget* slot = panel ? panel->findWidget(formatText("iv%d", place++)) : nullptr;
    if (slot == nullptr) return;
    KvServerBaseItemInfo* item = KvServerBaseItemInfo::create();
    item->setItemServerType(type);
    item->setItemLocalID(localId);
    KvPackageCell* cell = KvPackageCell::create();
    cell->hideBg();
    cell->setCellExtraShowType(KvPackageCell::Normal);
    cell->setItem(item, false);
    cell->setPosition({slot->getWidth() * 0.5f, slot->getHeight() * 0.5f});
    slot->addNode(cell);
  };
  for (const JsonView& card : drop["card"].elements()) {
    // Crediting comes before showing, so a missing panel or slot cannot cost the player the item.
    data->addCards(card["pkgId"].asUInt64(), card["cardId"].asInt());
    showAt(ItemType::Card, card["cardId"].asInt());
  }
  for (const JsonView& equip : drop["equip"].elements()) {
    data->addEquipToPackage(equip["pkgId"].asUInt64(), equip["equipId"].asInt());
    showAt(ItemType::Equipment, equip["equipId"].asInt());
  }
}

void KvBattleLayer::saveStars(int stars) {
  KvSafeConfigure* settings = KvSafeConfigure::defaultConfigure();
  // The key combines user and stage, so each user of the device keeps separate stars; stage 12
  // starts from "stageStar12".
  const std::string key = settings->makeUserKey(formatText("stageStar%ld", long{stage_}));
  const int saved = settings->getIntegerForKey(key.c_str(), 0);
  // An equal or lower result changes nothing and sends no notification.
  if (saved >= stars) return;
  settings->setIntegerForKey(key.c_str(), stars, true);
  // Only the improvement is reported: 3 stars over a saved 1 sends 2. The notification carries a
  // pointer to this local, which is valid only until the method returns, so a receiver that needs
  // the number later must copy it.
  int gained = stars - saved;
  KvApplicationFacade::getInstance()->sendNotification(note::V2M_Soul_StarChange, &gained, "");
}

void KvBattleLayer::movementCB(Armature* /*armature*/, MovementEventType type, const std::string& /*movement*/) {
  // Other movement events are ignored, so the stars wait until the victory animation has
  // completed.
  if (type == MovementEventType::Complete) showStar();
}

void KvBattleLayer::showStar() {
  // The flag gates the whole chain: when it is off, neither the stars nor the coin count-up start
  // from here.
  if (!shouldUpdateStar_) return;
  Widget* background = resultWidget_ ? resultWidget_->findWidget("bg_iv") : nullptr;
  while (nextStar_ <= starsToShow_) {
    Widget* star = background ? background->findWidget(formatText("star_%d", nextStar_)) : nullptr;
    // Advanced before the null check, because the continue below would otherwise repeat the same
    // number for ever.
    ++nextStar_;
    // The layout has three stars; a larger number from the server pops only those.
    if (star == nullptr) continue;
    // The sparkle's burst of 0.44 s is its file's emission duration.
    if (ParticleSystem* sparkle = ParticleSystem::create("stars.plist")) {
      sparkle->setAnchorPoint({0, 0});
      sparkle->setPosition(star->getPosition());
      sparkle->setAutoRemoveOnFinish(true);
      background->addChild(sparkle, star->getLocalZOrder() + 1);
    }
    // The layout's scale is read before the star is enlarged, as it is the value the star shrinks
    // back to.
    const float scale = star->getScale();
    star->setScale(kStarZoom);
    // Each star takes 1/7 s to shrink plus a 0.1 s pause, then calls showStar again for the next;
    // three stars take about 0.73 s before the coins start.
    star->runAction(act::sequence({act::show(), act::scaleTo(1.0f / 7, scale), act::call([this] { playStarSound(); }),
                                   act::delay(0.1f), act::call([this] { showStar(); })}));
    return;
  }
  // Reached when no star is left, or at once for zero stars. countCoin uses the label unchecked,
  // so it is scheduled only when the label exists.
  if (coinLabel_) schedule("countCoin", 0, [this](float delta) { countCoin(delta); });
}

void KvBattleLayer::playStarSound() { KvSound::getInstance()->playSfx(KvSound::SfxStarCount); }

void KvBattleLayer::countCoin(float /*delta*/) {
  const int target = dropData_["coin"].asInt();
  // Integer division: 1000 coins give steps of 25 and reach the target on the 40th frame, while
  // fewer than 40 give a step of 0 and show the total at once.
  const int step = target / kCoinSteps;
  const int value = std::atoi(coinLabel_->getString().c_str()) + step;
  if (step > 0 && value < target) {
    coinLabel_->setString(formatText("%d", value));
    KvSound::getInstance()->playSfx(KvSound::SfxCoinCount);
    return;
  }
  // Writing the exact target covers the remainder that the equal steps leave, and unscheduling
  // ends the per-frame calls.
  coinLabel_->setString(formatText("%d", target));
  unschedule("countCoin");
}

// Runs when the layout is built and again from shareCB, so the labels follow the role's current
// share count.
void KvBattleLayer::showShareMsg() {
  const ShareReward reward = shareRewardOf(role().getShareTimes());
  if (shareText_) shareText_->setString(text(reward.key, "今日分享获得:"));
  if (shareGemText_) shareGemText_->setString(reward.gems);
  if (shareCoinText_) shareCoinText_->setString(reward.coins);
}

void KvBattleLayer::shareCB() { showShareMsg(); }

void KvBattleLayer::onConfirm() {
  // Holds a reference until the method ends, since the listener or removeFromParent may release
  // the last other one while members are still in use.
  const Ref<KvBattleLayer> keep = this;
  KvSound::getInstance()->playBgm(KvSound::BgmTheme02, true);
  // A sweep reports 1 if at least one fight was won and -1 otherwise; a fight reports the server's
  // own result value.
  if (onResultDisappear_) onResultDisappear_(battleType_ == BATTLE_SWEEP ? sweepResult_ : result_);
  notifications().removeObserver(this, kShareNotification);
  removeFromParent();
  KvRookieGuideHelper::getInstance()->checkGroup();
}

void KvBattleLayer::addLotteryCards() {
  const float middle = std::trunc(resultWidget_->getWidth() * 0.5f);
  for (int i = 0; i < kLotteryCards; ++i) {
    KvTurnCardSprite* card =
        KvTurnCardSprite::create("arena_result_lottery_item_bkg_2.png", "arena_result_lottery_item_bkg_1.png", 1.0f);
    if (card == nullptr) continue;
    const float width = card->getWidth();
    // Centres the row of three on the middle card: with a middle of 320 and a width of 150, x is
    // 170, 320 and 470.
    card->setPosition({middle - width + static_cast<float>(i) * width, 260});
    // The tags run from 1403 to 1405, matching TAG_LOTTERY_FIRST to TAG_LOTTERY_LAST.
    card->setTag(TAG_LOTTERY_FIRST + i);
    card->setTouchEnabled(true);
    card->addTouchEventListener(this,
                                [this](Widget* sender, TouchEventType type) { buttonTouchHandler(sender, type); });
    resultWidget_->addChild(card, kZLotteryCard);
  }
}

// The first card is free, and the role's second and third prices apply after one and two opened
// cards.
int KvBattleLayer::lotteryPriceOf(int opened) {
  switch (opened) {
    case 1:
      return role().get_MyArenaLotteryPrice2();
    case 2:
      return role().get_MyArenaLotteryPrice3();
    default:
      return 0;
  }
}

void KvBattleLayer::onLottery(Widget* sender) {
  auto* card = dynamic_cast<KvTurnCardSprite*>(sender);
  if (card == nullptr) return;
  lotteryPrice_ = lotteryPriceOf(lotteryCount_);
  // The card reference keeps the sprite alive while the popup is open, and the price is copied
  // because another tap may overwrite lotteryPrice_. Counting and disabling happen here, so
  // cancelling leaves the card touchable and the next price unchanged.
  const auto open = [this, card = Ref<KvTurnCardSprite>(card), price = lotteryPrice_] {
    ++lotteryCount_;
    card->setTouchEnabled(false);
    card->openCard(price);
  };
  if (lotteryPrice_ == 0) {
    open();
    return;
  }
  KvConfirmPopUp* popup = KvConfirmPopUp::create();
  if (popup == nullptr) return;
  popup->setMessage(text("str_arena_lottery_hint", "此次抽奖花费宝石%d", lotteryPrice_))
      ->setOnOkListener(
          [open, price = lotteryPrice_] {
            // The gems are checked on confirmation, so the balance counts as it is at that moment
            // and not when the popup opened.
            if (role().getMyGem() < price) {
              KvPopUp::show(text("str_hint_nogem", "no enough gem"));
              return;
            }
            open();
          },
          this)
      ->setOnCancleListener([] {}, this)
      ->show();
}

// A sweep: several fights at once, shown as a list of results without playback.

void KvBattleLayer::startSweep(float /*delta*/) { showSweepResult(); }

void KvBattleLayer::showSweepResult() {
  KvSound::getInstance()->stopBgm();
  role().setMySweepLastTime(resultData_["time"].asInt());
  // Starts as a defeat: an empty list or one without a win stays at -1. Results 1 and 0 with stars
  // 2 and 0 give an overall win with 2 best stars.
  sweepResult_ = -1;
  sweepBestStars_ = 0;
  for (const JsonView& fight : resultData_["result"].elements()) {
    if (fight["result"].asInt() == 1) sweepResult_ = 1;
    sweepBestStars_ = std::max(sweepBestStars_, fight["star"].asInt());
  }
  // The summary must be complete by now, because it selects which armature is loaded.
  armatureStore().addArmatureFileAsync(sweepResult_ == 1 ? kWinFile : kLoseFile, this,
                                       [this](bool /*loaded*/) { preloadSweepCB(0); });
}

void KvBattleLayer::preloadSweepCB(float /*delta*/) {
  if (resultWidget_) return;
  buildResultLayout();
  Widget* background = resultWidget_->findWidget("bg_iv");
  Widget* templateRow = resultWidget_->findWidget("panel_result");
  auto* list = resultWidget_->findWidget<ListView>("list_result");
  // The panel that shows a single fight serves as the template here: it is hidden, and a clone of
  // it is made for each fight.
  if (templateRow) templateRow->setVisible(false);
  if (list) list->setVisible(true);
  const bool won = sweepResult_ == 1;
  // False keeps the star chain and coin count-up from starting; the best stars are switched on
  // directly below, and each won row gets its coin total at once.
  showOutcome(won, false);
  if (won && background) {
    for (int star = 1; star <= sweepBestStars_; ++star) {
      if (Widget* image = background->findWidget(formatText("star_%d", star))) image->setVisible(true);
    }
  }
  if (templateRow == nullptr) return;

  int index = 0;
  for (const JsonView& fight : resultData_["result"].elements()) {
    Widget* row = templateRow->clone();
    // The template was hidden above, so each clone has to be made visible explicitly.
    row->setVisible(true);
    if (list) list->pushBackCustomItem(row);
    setText(row, "tv_time", text("str_sweep_result_row", "第%d次战斗结果", index + 1));
    coinLabel_ = row->findWidget<Text>("coin_value");
    if (fight["result"].asInt() == 1) {
      showSweepWin(row, fight);
    } else {
      showDefeatPanel(row);
      setText(row, "coin_value", "0");
      setText(row, "exp_value", "0");
      setText(row, "level_value", heroLevelText());
    }
    ++index;
  }
}

// Credits one won fight and fills its row. Fights are handled in list order, so the experience of
// one row is already in the role when the next row computes its starting level.
void KvBattleLayer::showSweepWin(Widget* row, const JsonView& fight) {
  KvDataMgr* data = KvDataMgr::getInstance();
  const JsonView drop = fight["dropout"];
  const int coins = drop["coin"].asInt();
  // The level cap is 30 times the colour value, so colour 3 stops at level 90. There no experience
  // is added and the row shows the present level with a gain of 0.
  if (role().getMyHeroLevel() != role().getMycolor() * 30) {
    KvUpgradeLevelData* levelUp = applyExperience(drop["exp"].asInt());
    if (levelUp != nullptr && levelUp->newLevel > levelUp->oldLevel) {
      KvSound::getInstance()->playSfx(KvSound::SfxHeroUpgrade);
    }
    showLevel(row, levelUp, true);
  } else {
    showLevel(row, nullptr, false);
  }
  data->updateRoleInfoByType(ValueType::Money, coins);
  data->updateRoleInfoByType(ValueType::Gem, drop["gem"].asInt());
  // With nothing saved, fights of 2 and then 3 stars report gains of 2 and 1, so the total sent
  // matches the best result.
  saveStars(fight["star"].asInt());
  showDrops(row, drop);
  setText(row, "coin_value", formatText("%d", coins));
}
