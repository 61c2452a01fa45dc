/*
 * Turns the answers that arrive as notifications into widget changes on the guild-battle screen,
 * and turns presses into requests. parseUI runs at registration and keeps weak references to the
 * labels, the list and the claim button; updateTitle later fills them from the first bundle. A
 * press on a stage row asks for the attempts left, and that answer opens the squad grid, whose
 * callbacks ask for the member chooser or for two slots to be swapped. Squad changes are not
 * applied here: their answers cause a fresh request for the squad, and its answer goes into the
 * adapter of the grid. gridShown links these paths, since it decides whether a stage may be chosen
 * and which grid has to go before a new one.
 */
#include "guild/battle/battle_mediator.h"

#include <string>

#include "battle/map/drop_pop.h"
#include "data/army_formulas.h"
#include "data/data_format_scheme.h"
#include "data/notification_names.h"
#include "data/records/army_fb_info_list_object.h"
#include "data/records/army_fb_main_object.h"
#include "data/records/army_fb_member_list_object.h"
#include "data/records/army_fb_member_matrix_object.h"
#include "data/records/army_info_object.h"
#include "data/tables/config_records.h"
#include "guild/battle/army_matrix.h"
#include "guild/battle/battle_widgets.h"
#include "guild/battle/fb_member_adapter.h"
#include "guild/lists/army_list_layer.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/layout_reader.h"
#include "ui/layers/body_layer.h"
#include "ui/popups/pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"
#include "ui/touch_listen.h"
#include "ui/value_bundle.h"

namespace {

using Keys = KvDataFormatScheme;

constexpr std::string_view kStageRow = "zel_stage_list_item_1.json";
constexpr std::string_view kTitlePicture = "table_corps_instance_2.png";
constexpr std::string_view kStageOpen = "font_battle_stage_not_done.png";
constexpr std::string_view kStageClosed = "font_corps_instance_closed.png";
constexpr engine::Color kOpenColour{24, 245, 123, 255};
constexpr engine::Color kClosedColour{239, 25, 25, 255};
constexpr float kCostFontSize = 24;
// The left margin in points that updateTitle gives to both text lines of a stage row.
constexpr float kRowTextX = 30;
constexpr engine::Size kDropSize{452, 400};
constexpr engine::Color kDropTitleColour{247, 234, 29, 255};
constexpr int kDropTitleSize = 26;
// The width taken for the chooser when openChooser centres it, and its fixed height above the
// bottom of the parent.
constexpr float kScreenWidth = 640, kChooserY = 90;

using guild::battle::kGrey;
using guild::battle::kWhite;
using guild::battle::setText;

/// Whether the button can be pressed, shown full or grey.
void setPressable(engine::Widget* button, bool pressable) {
  // Callers may hand over the target of a weak reference unchecked, as with get_, so null is
  // passed over here.
  if (button == nullptr) return;
  button->setTouchEnabled(pressable);
  button->setColor(pressable ? kWhite : kGrey);
}

}  // namespace

// Each name listed here has its branch in handleNotification; a new answer needs an entry in both
// places.
KvArmyBattleMediator::KvArmyBattleMediator()
    : Mediator(NAME, {note::V2M_Army_Start_Battle_CB, note::V2M_Army_Battle_FBGETREWARD_CB,
                      note::V2M_Army_Battle_FBInfo_CB, note::V2M_Army_Battle_FBMemberList_CB,
                      note::V2M_Army_Battle_Invite_CB, note::V2M_Army_Battle_GetMatrix_CB,
                      note::V2M_Army_Battle_ChooseMember_CB, note::V2M_Army_Battle_UnInvite_CB,
                      note::V2M_Army_Battle_StartFight_CB, note::V2M_Army_Battle_MatrixChangePos_CB}) {}

KvArmyBattleMediator::~KvArmyBattleMediator() = default;

KvArmyBattleMediator* KvArmyBattleMediator::create() { return engine::make<KvArmyBattleMediator>(); }

void KvArmyBattleMediator::onRegister() { parseUI(); }

// Leaves the members empty when the view is no body layer or has no inner widget. The other
// methods therefore test what they take from these references instead of relying on a finished
// setup.
void KvArmyBattleMediator::parseUI() {
  body_ = dynamic_cast<KvBodyLayer*>(static_cast<KvLayerBase*>(getViewComponent()));
  KvBodyLayer* body = body_.get();
  if (body == nullptr || body->getSubWidget() == nullptr) return;
  engine::Widget* layout = body->getSubWidget();
  layout_ = layout;
  back_ = listenToBack(*body, this);
  if (engine::Button* title = body->getFirstButton()) {
    // The title is drawn as a picture, so the button's own text is emptied to keep it from showing
    // on top.
    title->loadTextures(kTitlePicture, {}, {});
    title->setTitleText("");
    title->setVisible(true);
  }
  stages_ = layout->findWidget<engine::ListView>("list_battle");
  // The model has to be in place before updateTitle runs, because pushBackDefaultItem builds the
  // stage rows from it.
  if (engine::ListView* list = stages_.get()) list->setItemModel(engine::LayoutReader::load(kStageRow));
  engine::Widget* panel = layout->findWidget("iv_bg");
  // A layout without the background panel is searched from its root, so the labels below are still
  // found by name.
  if (panel == nullptr) panel = layout;
  level_ = panel->findWidget<engine::Text>("tv_level");
  need_ = panel->findWidget<engine::Text>("tv_need");
  total_ = panel->findWidget<engine::Text>("tv_total");
  assist_ = panel->findWidget<engine::Text>("tv_assit");
  coin_ = panel->findWidget<engine::Text>("tv_coin");
  get_ = panel->findWidget<engine::Button>("bt_get");
  listenTo(get_.get(), this, TAG_GET);
}

// The content is an untyped pointer whose real type follows from the name alone: a bundle, an
// unsigned long long or an int. The casts cannot check this, so a sender that changes its content
// type must be changed together with the branch here.
void KvArmyBattleMediator::handleNotification(const KORVE::INotification& notification) {
  const std::string& name = notification.getNotificationName();
  void* content = notification.getContent();
  if (name == note::V2M_Army_Start_Battle_CB) {
    updateTitle(static_cast<ValueBundle*>(content));
  } else if (name == note::V2M_Army_Battle_FBGETREWARD_CB) {
    // Null content skips the sound and the popup, but the totals below are reset either way.
    if (const auto* coins = static_cast<const unsigned long long*>(content)) {
      KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
      KvPopUp::show(formatText("获得金币%llu", *coins), true);
    }
    // The claimed state is written straight into the labels without asking for new data. The
    // button stays grey until updateTitle finds coins to claim again.
    setText(assist_, formatText("累计助攻%u次", 0u));
    setText(coin_, "0");
    setPressable(get_.get(), false);
  } else if (name == note::V2M_Army_Battle_FBInfo_CB) {
    // A missing count is treated like zero: null, 0 and negative values show the popup, while 3
    // opens the grid with 3 attempts. openMatrix can thus rely on a count of at least 1.
    const auto* times = static_cast<const int*>(content);
    if (times == nullptr || *times < 1) {
      KvPopUp::show("今天的次数为0!", true);
    } else {
      openMatrix(*times);
    }
  } else if (name == note::V2M_Army_Battle_FBMemberList_CB) {
    openChooser(static_cast<ValueBundle*>(content));
  } else if (name == note::V2M_Army_Battle_Invite_CB || name == note::V2M_Army_Battle_UnInvite_CB) {
    // The two answers differ only in the state the pressed button ends up in: true after an
    // invitation, false after one is withdrawn.
    if (memberAdapter_) memberAdapter_->onInvited(name == note::V2M_Army_Battle_Invite_CB);
  } else if (name == note::V2M_Army_Battle_ChooseMember_CB || name == note::V2M_Army_Battle_StartFight_CB ||
             name == note::V2M_Army_Battle_MatrixChangePos_CB) {
    // None of these answers is read for a squad; the current one is requested and arrives as
    // GetMatrix_CB. ChooseMember_CB is also sent by the member adapter when its list is left, so
    // the grid catches up with the invitations made there.
    sendNotification(note::V2M_Army_Battle_GetMatrix, nullptr, "");
  } else if (name == note::V2M_Army_Battle_GetMatrix_CB) {
    const auto* bundle = static_cast<const ValueBundle*>(content);
    // An answer that arrives before any grid was opened has no adapter to go to and is dropped.
    if (bundle == nullptr || !matrixAdapter_) return;
    if (auto* squad = dynamic_cast<KvArmyFBMemberMatrixObject*>(bundle->getObject(Keys::CacheKey_FBInvited))) {
      matrixAdapter_->changeData(squad->Slots);
    }
    // The squad and the count are taken independently. Without the key test, a bundle that carries
    // only a squad would overwrite the attempts on the grid with whatever the lookup gives for a
    // missing key.
    if (bundle->hasKey(Keys::CacheKey_FBLeftTimes))
      matrixAdapter_->changeTimes(bundle->getUInt(Keys::CacheKey_FBLeftTimes));
  }
}

void KvArmyBattleMediator::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  // Touches report several phases; acting on the end alone gives one request per press.
  if (type != engine::TouchEventType::Ended || sender == nullptr) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  // Removing the body unregisters this mediator; it stays alive to the end of the handler.
  const engine::Ref<KvArmyBattleMediator> self(this);
  // updateTitle attaches the stage to the row's button and to its drop button. The back and claim
  // buttons carry none, so they keep working while the grid stands.
  auto* stage = dynamic_cast<KvStageInfo*>(sender->getUserObject());
  // The squad grid lets touches outside its cells through to the stage rows behind it; while it stands, they choose
  // no other stage.
  if (stage != nullptr && gridShown()) return;
  switch (sender->getTag()) {
    case TAG_GET:
      sendNotification(note::V2M_Army_Battle_FBGETREWARD, nullptr, "");
      break;
    case TAG_BODY_BACK:
      if (KvBodyLayer* body = body_.get()) body->removeFromParent();
      sendNotification(note::V2M_Army_Sub_Exit_CB, nullptr, "");
      break;
    case TAG_DROP:
      if (stage == nullptr) break;
      if (KvDropPop* popup = KvDropPop::create()) {
        popup->setBgLayoutSize(kDropSize, "")
            ->setTitle("本关可能掉落", kDropTitleSize, kDropTitleColour)
            ->setStageID(stage->getStageID())
            ->show();
      }
      break;
    default:
      // Stage buttons are recognised by their attached record rather than by a tag, so they end up
      // in this default branch. The answer to this request decides between the popup and the grid.
      if (stage != nullptr) sendNotification(note::V2M_Army_Battle_FBInfo, stage, "");
      break;
  }
}

// The three records are used independently: a missing guild or assist record leaves its labels as
// they were, and a missing stage list leaves the rows alone.
void KvArmyBattleMediator::updateTitle(ValueBundle* bundle) {
  if (bundle == nullptr) return;
  const auto* guild = dynamic_cast<KvArmyInfoObject*>(bundle->getObject(Keys::CacheKey_ArmyInfo));
  const auto* assists = dynamic_cast<KvArmyFBMainObject*>(bundle->getObject(Keys::CacheKey_FBMain));
  const auto* stages = dynamic_cast<KvArmyFBInfoListObject*>(bundle->getObject(Keys::CacheKey_FBListInfo));
  // Without a guild record the level counts as 0, so any stage with a limit above 0 is shown as
  // locked.
  const std::uint32_t battleLevel = guild != nullptr ? guild->getArmyBattleleLevel() : 0;
  if (assists != nullptr) {
    setText(assist_, formatText("累计助攻%u次", assists->getFBAssistTimes()));
    setText(coin_, formatText("%llu", static_cast<unsigned long long>(assists->getFBAssistCoins())));
  }
  if (guild != nullptr) {
    setText(level_, formatText("%u", battleLevel));
    setText(total_, formatText("%llu", static_cast<unsigned long long>(guild->getArmyContributeLeft())));
    setText(need_,
            formatText("%llu", static_cast<unsigned long long>(guild::levelUpCost(battleLevel, guild::BattleBase))));
  }
  // Runs outside the test above on purpose of the result: with no assist record the button goes
  // grey, just as it does with 0 coins.
  setPressable(get_.get(), assists != nullptr && assists->getFBAssistCoins() != 0);

  engine::ListView* list = stages_.get();
  if (list == nullptr || stages == nullptr) return;
  // A second answer shows the stages again rather than twice.
  list->removeAllItems();
  for (const auto& stage : stages->Items) {
    if (!stage) continue;
    list->pushBackDefaultItem();
    // The row just added is the last one, so its index is the count less one; with 4 rows it is
    // index 3.
    engine::Widget* row = list->getItem(list->getItemCount() - 1);
    if (row == nullptr) continue;
    row->setTouchEnabled(true);
    auto* button = row->findWidget<engine::Button>("ZEL_Stage_Button");
    if (button == nullptr) continue;
    // The record attached here is what buttonTouchHandler reads back to learn which stage was
    // pressed.
    button->setUserObject(stage.get());
    listenTo(button, this);
    if (engine::Widget* drop = button->findWidget("bt_drop")) {
      drop->setUserObject(stage.get());
      listenTo(drop, this, TAG_DROP);
    }
    auto* name = button->findWidget<engine::Text>("ZEL_Stage_Item_Name");
    if (name != nullptr) name->setString(stage->getStageName());
    auto* cost = button->findWidget<engine::Text>("ZEL_Stage_Item_Tili");
    if (cost != nullptr) {
      cost->getRenderer()->enableShadow({2, -4}, 0.8f, 2);
      cost->setFontSize(kCostFontSize);
    }
    // The campaign centres a short energy text; the battle level a locked stage needs is longer, so both lines start
    // at the row's left margin, and the mark and the drop button move right into the place of the sweep button,
    // which guild stages do not have.
    for (engine::Text* line : {name, cost}) {
      if (line == nullptr) continue;
      // With the anchor at the left edge, x is where the text begins, so a longer string grows to
      // the right only. The height from the layout is kept.
      line->setAnchorPoint({0, 0.5f});
      line->setPosition({kRowTextX, line->getPosition().y});
    }
    engine::Widget* sweep = button->findWidget("bt_sweep");
    engine::Widget* drop = button->findWidget("bt_drop");
    if (sweep != nullptr && drop != nullptr) {
      // The mark shifts by the distance the drop button is about to travel: with the drop button
      // at x 400 and the sweep button at 500, it moves 100 to the right. This has to come before
      // the drop button is moved, since afterwards the difference would be zero.
      if (engine::Widget* mark = button->findWidget("ZEL_Stage_State")) {
        mark->setPosition(mark->getPosition() + (sweep->getPosition() - drop->getPosition()));
      }
      drop->setPosition(sweep->getPosition());
    }
    auto* state = button->findWidget<engine::ImageView>("ZEL_Stage_State");
    // Reaching the limit is enough: at battle level 5 a stage with limit 5 is open and one with
    // limit 6 is locked.
    const bool locked = battleLevel < stage->getLimitLevel();
    if (state != nullptr) state->loadTexture(locked ? kStageClosed : kStageOpen);
    // A locked row takes no press, so no request for its attempts is sent. The call changes only
    // the row's button; the touch setting of the drop button inside it is left alone.
    setPressable(button, !locked);
    if (cost != nullptr) {
      cost->setTextColor(locked ? kClosedColour : kOpenColour);
      // The same line serves two purposes: the level still needed on a locked stage, the
      // contribution it costs on an open one.
      cost->setString(locked ? formatText("需要军团远征等级达到Lv%u", stage->getLimitLevel())
                             : formatText("贡献:%u", stage->getCostContribute()));
    }
  }
}

void KvArmyBattleMediator::openMatrix(int times) {
  KvBodyLayer* body = body_.get();
  if (body == nullptr || body->getParent() == nullptr) return;
  // One grid at a time, and the adapter of the one shown.
  if (KvLayerArmyMatrix* shown = gridShown()) shown->removeFromParent();
  matrixAdapter_ = KvLayerArmyMatrixApater::create();
  // The adapter keeps these callbacks and the mediator keeps the adapter, so a strong reference
  // here would form a cycle that holds both alive. The weak one is tested at each call.
  const engine::WeakRef<KvArmyBattleMediator> self(this);
  // The cell plays no part: a tap on any of them asks for the same member list.
  matrixAdapter_->setClick(true, [self](KvPackageCell* /*cell*/) {
    if (KvArmyBattleMediator* mediator = self.get()) {
      mediator->sendNotification(note::V2M_Army_Battle_FBMemberList, nullptr, "");
    }
  });
  matrixAdapter_->setTouch(true, [self](long from, long to, int /*event*/) {
    KvArmyBattleMediator* mediator = self.get();
    if (mediator == nullptr) return;
    // A drop from slot 2 onto slot 5 is sent as FromPos 2 and ToPos 5. The squad map is not
    // touched here; the new order shows once the answer has led to a fresh squad.
    ValueBundle* positions = ValueBundle::create();
    positions->putUInt(Keys::CacheKey_FromPos, static_cast<std::uint32_t>(from));
    positions->putUInt(Keys::CacheKey_ToPos, static_cast<std::uint32_t>(to));
    mediator->sendNotification(note::V2M_Army_Battle_MatrixChangePos, positions, "");
  });
  KvLayerArmyMatrix* grid = KvLayerArmyMatrix::create();
  // On this early return the new adapter has been given no grid, so gridShown reports none and the
  // stage rows stay usable.
  if (grid == nullptr) return;
  grid->setAdapter(matrixAdapter_);
  grid->show(body->getParent(), body->getPosition());
  // The count is known already and is at least 1, so the cast keeps its value. The squad is not
  // known yet and is requested last, when the adapter and the grid are ready for the answer.
  matrixAdapter_->changeTimes(static_cast<unsigned>(times));
  sendNotification(note::V2M_Army_Battle_GetMatrix, nullptr, "");
}

// A bundle without a member list, or a screen that is already off its parent, changes nothing; a
// chooser that is open then stays open.
void KvArmyBattleMediator::openChooser(ValueBundle* bundle) {
  const auto* list = bundle != nullptr
                         ? dynamic_cast<KvArmyFBMemberListObject*>(bundle->getObject(Keys::CacheKey_FBMemberListInfo))
                         : nullptr;
  KvBodyLayer* body = body_.get();
  if (list == nullptr || body == nullptr || body->getParent() == nullptr) return;
  // One chooser at a time, as with the grid.
  if (KvLayerArmyList* shown = memberAdapter_ ? memberAdapter_->getListLayer() : nullptr) {
    if (shown->getParent() != nullptr) shown->removeFromParent();
  }
  memberAdapter_ = KvFBMemberAdapter::create();
  // The members are set before the list receives the adapter, so getView finds them whenever the
  // list asks for its rows.
  memberAdapter_->setData(list->Items);
  KvLayerArmyList* chooser = KvLayerArmyList::create();
  if (chooser == nullptr) return;
  // Centres the list across the visible width: at 960 it starts at (960 - 640) / 2 = 160, at 640
  // it starts at 0.
  chooser->setContext(body->getParent(), {(engine::visibleSize().width - kScreenWidth) / 2, kChooserY});
  chooser->setAdapter(memberAdapter_);
  chooser->show();
}

// The adapter outlives its grid, and a grid taken off the screen may still exist for a while.
// Having a parent is therefore what counts as shown.
KvLayerArmyMatrix* KvArmyBattleMediator::gridShown() const {
  KvLayerArmyMatrix* grid = matrixAdapter_ ? matrixAdapter_->getContext() : nullptr;
  return grid != nullptr && grid->getParent() != nullptr ? grid : nullptr;
}
