/*
 * Runs the guild screen: it binds the layout, turns touches into notifications and shows what the
 * answers bring. A touch goes by the sender's tag to an upgrade request, a sub-screen or another
 * button's action; an answer goes by name, first to handleDirectoryNotification and then to the
 * updates, lists and popups here. The tables kBuildings and kSubScreens hold what differs between
 * the four buildings. The view has three states, set by switchMain, switchSub(true) and
 * switchSub(false), and after a sub-screen or list has closed it depends on switchMain to bring
 * the buttons back.
 */
#include "guild/army_mediator.h"

#include <array>
#include <climits>
#include <string>

#include "data/army_formulas.h"
#include "data/data_format_scheme.h"
#include "data/data_mgr.h"
#include "data/notification_names.h"
#include "data/records/army_log_list_object.h"
#include "data/records/army_member_info_object.h"
#include "data/records/army_member_list_object.h"
#include "data/records/role_info.h"
#include "guild/army_layer.h"
#include "guild/battle/battle_mediator.h"
#include "guild/hall/hall_mediator.h"
#include "guild/lists/army_list_layer.h"
#include "guild/lists/member_adapters.h"
#include "guild/popups/manager_notice_pop.h"
#include "guild/popups/manager_pop.h"
#include "guild/store/store_mediator.h"
#include "guild/temple/temple_mediator.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/core/random.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/scene/stage.h"
#include "social/message_editor.h"
#include "ui/action_util.h"
#include "ui/layers/body_layer.h"
#include "ui/popups/pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"
#include "ui/touch_listen.h"
#include "ui/value_bundle.h"

namespace {

using Keys = KvDataFormatScheme;

constexpr engine::Color kUsable{255, 255, 255, 255};
constexpr engine::Color kGreyed{100, 100, 100, 255};
constexpr char kArrowNormal[] = "btn_corps_levelup_1.png";
constexpr char kArrowPressed[] = "btn_corps_levelup_2.png";
constexpr char kBadgeFrame[] = "icon_status.png";
constexpr char kBadgeSheet[] = "ui_popup.plist";
/// The hall's arrow stands this much below the middle of its (taller) building.
constexpr float kHallArrowDrop = 100;
constexpr float kBadgeDrop = 40;
constexpr float kBadgeShift = 4;
constexpr float kArrowBob = 0.2f;
constexpr float kEntrySeconds = 0.2f;
constexpr float kEntryDip = 20;
// Width by which sub-screens and lists are centred; in 768 visible units they start at x = (768 -
// 640) / 2 = 64.
constexpr float kDesignWidth = 640;
constexpr engine::Size kManagerPopSize{452, 400};

/// A building of the main view: its upgrade arrow, and what its level-up costs.
struct Building {
  // Picks the building's level out of the guild's record, so one loop serves all four.
  std::uint32_t (KvArmyInfoObject::*level)() const;
  float base;
  // Used twice over: it finds the arrow below the building's button, and it tells the touch
  // handler which building to raise.
  int arrowTag;
  /// What "V2M_Army_Update_Level" names for it.
  int target;
};

// The order must match buildingButtons(), because updateArmyUI and setBuildingsTouchable pair the
// two by index.
constexpr std::array<Building, 4> kBuildings = {{
    {&KvArmyInfoObject::getArmyLevel, guild::HallBase, KvArmyMediator::TAG_ARROW_HALL,
     note::V2M_ARMY_UPDATE_LEVEL_HALL},
    {&KvArmyInfoObject::getArmyTempleLevel, guild::TempleBase, KvArmyMediator::TAG_ARROW_TEMPLE,
     note::V2M_ARMY_UPDATE_LEVEL_TEMPLE},
    {&KvArmyInfoObject::getArmyStoreLevel, guild::StoreBase, KvArmyMediator::TAG_ARROW_STORE,
     note::V2M_ARMY_UPDATE_LEVEL_STORE},
    {&KvArmyInfoObject::getArmyBattleleLevel, guild::BattleBase, KvArmyMediator::TAG_ARROW_BATTLE,
     note::V2M_ARMY_UPDATE_LEVEL_BATTLE},
}};

/// The building whose upgrade the arrow of the tag asks for, or null.
const Building* buildingOfArrow(int tag) {
  for (const Building& building : kBuildings) {
    if (building.arrowTag == tag) return &building;
  }
  return nullptr;
}

/// A sub-screen of the guild: its layout and the notification that starts it.
struct SubScreen {
  // The building's button carries this same tag, so a touch on it finds its screen directly.
  int tag;
  const char* layout;
  const char* start;
};

constexpr std::array<SubScreen, 4> kSubScreens = {{
    {KvArmyMediator::TAG_HALL, "zel_army_hall_1.json", note::V2M_Army_Start_Hall},
    {KvArmyMediator::TAG_BATTLE, "zel_army_battle_1.json", note::V2M_Army_Start_Battle},
    {KvArmyMediator::TAG_SHOP, "zel_army_store_1.json", note::V2M_Army_Start_Store},
    {KvArmyMediator::TAG_TEMPLE, "zel_army_temple_1.json", note::V2M_Army_Start_Temple},
}};

/// The sub-screen of a building's tag, or null.
const SubScreen* subScreenOf(int tag) {
  for (const SubScreen& screen : kSubScreens) {
    if (screen.tag == tag) return &screen;
  }
  return nullptr;
}

/// A new mediator for the sub-screen's body; null where none can be made.
KORVE::IMediator* subMediatorOf(int tag) {
  switch (tag) {
    case KvArmyMediator::TAG_HALL:
      return KvArmyHallMediator::create();
    case KvArmyMediator::TAG_BATTLE:
      return KvArmyBattleMediator::create();
    case KvArmyMediator::TAG_SHOP:
      return KvArmyStoreMediator::create();
    case KvArmyMediator::TAG_TEMPLE:
      return KvArmyTempleMediator::create();
    default:
      return nullptr;
  }
}

void setText(engine::Text* label, const std::string& value) {
  if (label != nullptr) label->setString(value);
}

const KvRoleInfo* role() { return KvDataMgr::getInstance()->getMyRoleInfo(); }

// Gives null for a missing bundle and for a record of another type, so the callers need a single
// test.
template <class T>
T* recordOf(ValueBundle* bundle, const std::string& key) {
  return bundle != nullptr ? dynamic_cast<T*>(bundle->getObject(key)) : nullptr;
}

/// Colours the node and what it draws: its pictures and captions.
void tint(engine::Node& node, engine::Color colour) {
  // Goes down through the whole tree below the node, so an arrow or badge hung on a button is
  // tinted with it.
  node.setColor(colour);
  for (engine::Node* child : node.getProtectedChildren()) tint(*child, colour);
  for (engine::Node* child : node.getChildren()) tint(*child, colour);
}

/// A bob of 2 to 5 seconds, so that the three islands never move together.
float islandPeriod() { return 2.0f + static_cast<float>(engine::randomInt(0, INT_MAX) & 3); }

}  // namespace

// The mediator is told of the names listed here and no others, so a new branch in
// handleNotification or handleDirectoryNotification needs its name in this list too.
KvArmyMediator::KvArmyMediator()
    : Mediator(NAME, {
                         note::V2M_Army_ArmyInfo_Updated,
                         note::V2M_Army_GeArmyInfo_CB,
                         note::V2M_Army_Sub_Exit_CB,
                         note::V2M_Army_ArmyList_Updated,
                         note::V2M_Army_MyMemberInfo_Updated,
                         note::V2M_Army_Apply_CB,
                         note::V2M_Army_Apply_CB_MAX,
                         note::V2M_Army_Apply_CB_Level,
                         note::V2M_Army_Cancle_CB,
                         note::V2M_Army_List_CB,
                         note::V2M_Army_Get_ApplyingMemberList_CB,
                         note::V2M_Army_Get_MemberList_CB,
                         note::V2M_Army_ApplyingMemberList_Pass_CB,
                         note::V2M_Army_ApplyingMemberList_Pass_CB_MAX,
                         note::V2M_Army_ApplyingMemberList_Reject_CB,
                         note::V2M_Army_Start_ManagerLeader_CB,
                         note::V2M_Army_Start_ManagerMember_CB,
                         note::V2M_Army_Start_Manager_Dismiss_CB,
                         note::V2M_Army_Start_Manager_Quit_CB,
                         note::V2M_Army_Start_Manager_Suc_CB,
                         note::V2M_Army_Update_Level_CB_LIMIT,
                         note::V2M_Army_Update_Level_CB_OK,
                         note::V2M_Army_LogList_CB_Server,
                         note::V2M_Army_LogList_CB_Cache,
                         note::V2M_Army_Search_CB,
                     }) {
  // The applicant badge is a frame of the popup sheet.
  engine::spriteFrames().addSheet(kBadgeSheet);
}

KvArmyMediator* KvArmyMediator::create() { return engine::make<KvArmyMediator>(); }

// The view component has to be set before the mediator is registered, because parseUI reads it
// right away.
void KvArmyMediator::onRegister() { parseUI(); }

void KvArmyMediator::onRemove() {
  // Popups of this screen stand on the running scene; none outlives it.
  if (engine::Node* pop = managerPop_.get()) pop->removeFromParent();
  if (engine::Node* pop = inputPop_.get()) pop->removeFromParent();
}

// Building the screen.

void KvArmyMediator::parseUI() {
  view_ = dynamic_cast<KvLayerArmy*>(static_cast<KvLayerBase*>(getViewComponent()));
  KvLayerArmy* view = view_.get();
  if (view == nullptr) return;
  layout_ = view->getSubWidget();

  // The entrance starts hidden at y = 960, slides to 0, dips to -20 and comes back, at 0.2 seconds
  // a step, so animationDone is called after about 0.6 seconds.
  view->setVisible(false);
  view->setPosition({0, 960});
  view->runAction(engine::act::sequence({
      engine::act::show(),
      engine::act::moveTo(kEntrySeconds, {0, 0}),
      engine::act::moveBy(kEntrySeconds, {0, -kEntryDip}),
      engine::act::moveBy(kEntrySeconds, {0, kEntryDip}),
      engine::act::call([self = engine::WeakRef<KvArmyMediator>(this)] {
        // Held weakly, so the action does not keep the mediator alive and skips the call once it
        // is gone.
        if (KvArmyMediator* mediator = self.get()) mediator->animationDone();
      }),
  }));

  // The order counts: switchSub works on the bound widgets, and the bottom buttons stay off until
  // the guild's answer calls switchMain.
  bindWidgets();
  switchSub(true);
  sendNotification(note::V2M_Army_GeArmyInfo, nullptr, "");
}

void KvArmyMediator::bindWidgets() {
  engine::Widget* layout = layout_;
  if (layout == nullptr) return;
  // Holds the buttons for a player without a guild; updateArmyUI removes it when a guild record
  // arrives.
  newPanel_ = layout->findWidget("Panel_new");
  if (engine::Widget* panel = newPanel_) {
    listenTo(panel->findWidget("bt_new"), this, TAG_NEW);
    listenTo(panel->findWidget("bt_apply"), this, TAG_APPLY);
    listenTo(panel->findWidget("bt_search"), this, TAG_SEARCH);
  }
  backButton_ = layout->findWidget<engine::Button>("bt_back");
  managerButton_ = layout->findWidget<engine::Button>("bt_manager");
  memberButton_ = layout->findWidget<engine::Button>("bt_member");
  actionButton_ = layout->findWidget<engine::Button>("bt_action");
  hallButton_ = layout->findWidget<engine::Button>("bt_hall");
  listenTo(backButton_, this, TAG_BACK);
  listenTo(managerButton_, this, TAG_MANAGER);
  listenTo(memberButton_, this, TAG_MEMBER);
  listenTo(actionButton_, this, TAG_ACTION);
  listenTo(hallButton_, this, TAG_HALL);
  listenTo(layout->findWidget("bt_ranklist"), this, TAG_RANKLIST);
  listenTo(layout->findWidget("bt_hire"), this, TAG_HIRE);

  // The three islands bob, each at its own pace, with their buildings on them.
  struct Island {
    const char* image;
    const char* button;
    int tag;
    // Says which field receives the button, so that the loop can fill a different one for each
    // island.
    engine::Ref<engine::Button> KvArmyMediator::*member;
  };
  const Island islands[] = {
      {"iv_left", "bt_battle", TAG_BATTLE, &KvArmyMediator::battleButton_},
      {"iv_right", "bt_temp", TAG_TEMPLE, &KvArmyMediator::templeButton_},
      {"iv_bottom", "bt_shop", TAG_SHOP, &KvArmyMediator::shopButton_},
  };
  for (const Island& island : islands) {
    engine::Widget* image = layout->findWidget(island.image);
    if (image == nullptr) continue;
    KvActionUtil::upDown(image, islandPeriod());
    // Sought below the island's picture, which makes the button bob along with it.
    this->*island.member = image->findWidget<engine::Button>(island.button);
    listenTo(this->*island.member, this, island.tag);
  }

  noticeBoard_ = layout->findWidget("iv_gonggao_bg");
  noticeText_ = noticeBoard_ ? noticeBoard_->findWidget<engine::Text>("tv_hint") : nullptr;
  personPanel_ = layout->findWidget("iv_person_bg");
  if (engine::Widget* panel = personPanel_) {
    personCoin_ = panel->findWidget<engine::Text>("tv_person_coin");
    personGem_ = panel->findWidget<engine::Text>("tv_person_gem");
    personBuild_ = panel->findWidget<engine::Text>("tv_person_build");
  }
  detailPanel_ = layout->findWidget("iv_detail_bg");
  if (engine::Widget* panel = detailPanel_) {
    memberText_ = panel->findWidget<engine::Text>("tv_member");
    nameText_ = panel->findWidget<engine::Text>("tv_name");
    teamText_ = panel->findWidget<engine::Text>("tv_team");
    personText_ = panel->findWidget<engine::Text>("tv_person");
    idText_ = panel->findWidget<engine::Text>("tv_id");
  }
}

void KvArmyMediator::animationDone() { engine::notifications().post("Sub_Show_Broad_Message"); }

// Buttons.

void KvArmyMediator::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || sender == nullptr) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  const int tag = sender->getTag();
  // Arrows are looked up first and sub-screens second; their tags are done with before the switch
  // below, which handles the rest.
  if (const Building* building = buildingOfArrow(tag)) {
    // A copy, because the content is passed as a pointer to a changeable value and the table is
    // constant. It ends with this block, so receivers must read it during the call.
    int target = building->target;
    sendNotification(note::V2M_Army_Update_Level, &target, "");
    return;
  }
  if (subScreenOf(tag) != nullptr) {
    openSubScreen(tag);
    return;
  }
  switch (tag) {
    case TAG_BACK:
      // Back has two meanings: with the directory open it closes that, and the next press leaves
      // the guild screen.
      if (armyListView_) {
        closeDirectory();
      } else {
        leaveGuildScreen();
      }
      break;
    case TAG_ACTION:
      sendNotification(note::V2M_Army_LogList, nullptr, "");
      break;
    case TAG_MEMBER:
      sendNotification(note::V2M_Army_Get_MemberList, nullptr, "");
      break;
    case TAG_MANAGER:
      sendNotification(note::V2M_Army_Start_Manager, nullptr, "");
      break;
    case TAG_NEW:
      sendNotification(note::V2M_Army_New, nullptr, "");
      break;
    case TAG_APPLY:
      openDirectory(JoinMode);
      break;
    case TAG_RANKLIST:
      openDirectory(RankingMode);
      break;
    case TAG_ROW_APPLY:
      // updateArmyListContent hung the row's guild on the button, and it travels on as the
      // content.
      sendNotification(note::V2M_Army_Apply, dynamic_cast<KvArmyInfoObject*>(sender->getUserObject()), "");
      break;
    case TAG_ROW_CANCLE:
      sendNotification(note::V2M_Army_Cancle, dynamic_cast<KvArmyInfoObject*>(sender->getUserObject()), "");
      break;
    case TAG_SEARCH:
      showSearchPop();
      break;
    case TAG_HIRE: {
      // Taken from the labels as updateArmyUI wrote them, so the name includes the level: a guild
      // Wolves of level 3 with the id 42 is announced as "Wolves Lv.3" and "42".
      const std::string name = nameText_ ? nameText_->getString() : std::string();
      const std::string id = idText_ ? idText_->getString() : std::string();
      if (KvMessageEditor* editor = KvMessageEditor::create()) {
        editor->setType(KvMessageEditor::Broadcast)
            ->setMsg(formatText("军团(%s)ID(%s)诚邀豪杰加入!", name, id))
            ->show();
      }
      break;
    }
    default:
      break;
  }
}

// Makes the mediator first, since the body is created with it, and changes the view's state after
// that; a tag without a mediator thus changes nothing on the screen.
void KvArmyMediator::openSubScreen(int tag) {
  const SubScreen* screen = subScreenOf(tag);
  KvLayerArmy* view = view_.get();
  if (screen == nullptr || view == nullptr) return;
  KORVE::IMediator* mediator = subMediatorOf(tag);
  if (mediator == nullptr) return;
  switchSub(false);
  KvBodyLayer* body = KvBodyLayer::create(screen->layout, mediator, true);
  if (body == nullptr) {
    // Undoes switchSub(false); without it the back button and the buildings would stay dead with
    // no sub-screen to close.
    switchMain();
    return;
  }
  body->setPosition({(engine::visibleSize().width - kDesignWidth) / 2, SubScreenY});
  view->addChild(body, SubScreenZ);
  // The store is started with a number and the other three with their body, so a receiver must
  // know which content its own notification carries.
  if (tag == TAG_SHOP) {
    int kind = 0;
    sendNotification(screen->start, &kind, "");
  } else {
    sendNotification(screen->start, body, "");
  }
}

void KvArmyMediator::leaveGuildScreen() {
  // Removing the view can drop the last reference to this mediator while the method still runs;
  // this one keeps it alive to the end.
  const engine::Ref<KvArmyMediator> keep(this);
  sendNotification(note::V2M_InvalidCache, nullptr, "");
  // Removing the view removes this mediator, whose onRemove takes the popups along.
  if (const engine::Ref<KvLayerArmy> view = view_.get()) view->removeFromParent();
  engine::notifications().post("Main_Show_Broad_Message");
}

// Notifications.

void KvArmyMediator::handleNotification(const KORVE::INotification& notification) {
  const std::string& name = notification.getNotificationName();
  void* content = notification.getContent();
  // Meant for the branches below that take a bundle. The cast tests nothing, so the pointer must
  // not be used for a notification whose content is of another kind.
  auto* bundle = static_cast<ValueBundle*>(content);
  // Asked first, because directory answers carry guild records or lists instead of bundles.
  if (handleDirectoryNotification(name, content)) return;

  if (name == note::V2M_Army_ArmyInfo_Updated) {
    updateArmyUI(bundle);
  } else if (name == note::V2M_Army_MyMemberInfo_Updated) {
    updateMemberUI(bundle);
  } else if (name == note::V2M_Army_GeArmyInfo_CB) {
    switchMain();
  } else if (name == note::V2M_Army_Sub_Exit_CB) {
    // Forgotten as well as removed, so that the next list gets a new layer.
    if (armyListLayer_) armyListLayer_->removeFromParent();
    armyListLayer_ = nullptr;
    switchMain();
  } else if (name == note::V2M_Army_Get_MemberList_CB) {
    showMemberList(bundle);
  } else if (name == note::V2M_Army_Get_ApplyingMemberList_CB || name == note::V2M_Army_ApplyingMemberList_Pass_CB ||
             name == note::V2M_Army_ApplyingMemberList_Reject_CB) {
    // Accepting or rejecting an applicant ends here too, so the list is built again from the
    // answer's bundle.
    showApplicantList(bundle);
  } else if (name == note::V2M_Army_LogList_CB_Cache) {
    showLogList(bundle, true);
  } else if (name == note::V2M_Army_LogList_CB_Server) {
    showLogList(bundle, false);
  } else if (name == note::V2M_Army_Start_ManagerLeader_CB) {
    showManagerPop(1);
  } else if (name == note::V2M_Army_Start_ManagerMember_CB) {
    showManagerPop(0);
  } else if (name == note::V2M_Army_Start_Manager_Dismiss_CB || name == note::V2M_Army_Start_Manager_Quit_CB) {
    leaveGuildScreen();
  } else if (name == note::V2M_Army_Start_Manager_Suc_CB) {
    KvPopUp::show("修改成功!");
  } else if (name == note::V2M_Army_ApplyingMemberList_Pass_CB_MAX) {
    KvPopUp::show("军团已经满员!");
  } else if (name == note::V2M_Army_Update_Level_CB_LIMIT) {
    KvPopUp::show("等级不能超过大厅的等级，请先升级大厅的等级!");
  } else if (name == note::V2M_Army_Update_Level_CB_OK) {
    KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
    KvPopUp::show("升级成功!");
  }
}

void KvArmyMediator::updateArmyUI(ValueBundle* bundle) {
  const KvArmyInfoObject* army = recordOf<KvArmyInfoObject>(bundle, Keys::CacheKey_ArmyInfo);
  if (army == nullptr) return;
  if (newPanel_) {
    newPanel_->removeFromParent();
    newPanel_ = nullptr;
  }
  const std::uint32_t level = army->getArmyLevel();
  setText(nameText_, formatText("%s Lv.%d", army->getArmyName(), static_cast<int>(level)));
  setText(teamText_, formatText("%llu", static_cast<unsigned long long>(army->getArmyContributeLeft())));
  setText(memberText_, formatText("%u/%u", static_cast<unsigned>(army->getArmyMemberNumbers()),
                                  static_cast<unsigned>(guild::memberCap(level))));
  setText(noticeText_, army->getArmyNotice());
  setText(idText_, formatText("%llu", static_cast<unsigned long long>(army->getArmyServerID())));

  const KvRoleInfo* me = role();
  // Upgrade arrows are for the owner. For anyone else the loop does not run, so arrows are neither
  // added nor taken away.
  if (me != nullptr && army->getArmyOwnerID() == me->getUserServerID()) {
    const std::array<engine::Button*, 4> buttons = buildingButtons();
    for (std::size_t i = 0; i < kBuildings.size(); ++i) {
      const Building& building = kBuildings[i];
      const std::uint32_t buildingLevel = (army->*building.level)();
      // Exactly enough will do: at a cost of 500 the arrow shows with 500 contributions left and
      // not with 499.
      const bool affordable = guild::levelUpCost(buildingLevel, building.base) <= army->getArmyContributeLeft();
      // The level limit is inclusive: a building at MaxUpgradableLevel can still get its arrow,
      // one a level above cannot.
      updateButtonWithArrow(buttons[i], affordable && buildingLevel <= guild::MaxUpgradableLevel, building.arrowTag);
    }
  }

  engine::Button* members = memberButton_;
  // The badge is the last part of this method, and this return and the ones below end all of it;
  // work that does not concern the badge belongs above.
  if (members == nullptr) return;
  if (army->getArmyRequestNum() >= 1) {
    // One badge is enough; a further update must not stack a second on it.
    if (members->getChildByTag(TAG_BADGE) != nullptr) return;
    engine::Sprite* badge = engine::Sprite::createWithFrameName(kBadgeFrame);
    if (badge == nullptr) return;
    const engine::Size size = members->getContentSize();
    // Measured down from the button's top: a button 120 high with a badge of 30 puts the badge at
    // y = 120 - 30 - 40 = 50.
    badge->setPosition({badge->getPosition().x + kBadgeShift, size.height - badge->getHeight() - kBadgeDrop});
    badge->setTag(TAG_BADGE);
    members->addChild(badge);
    KvActionUtil::upDown(badge, kArrowBob);
  } else if (engine::Node* badge = members->getChildByTag(TAG_BADGE)) {
    badge->stopAllActions();
    badge->removeFromParent();
  }
}

// Brings the button to the wanted state whatever it was before: a second arrow is never added, and
// hiding one that is not there does nothing. updateArmyUI can therefore call it on each guild
// update.
void KvArmyMediator::updateButtonWithArrow(engine::Button* button, bool show, int tag) {
  if (button == nullptr) return;
  if (!show) {
    if (engine::Node* arrow = button->getChildByTag(tag)) {
      arrow->stopAllActions();
      arrow->removeFromParent();
    }
    return;
  }
  if (button->getChildByTag(tag) != nullptr) return;
  engine::Button* arrow = engine::Button::create(kArrowNormal, kArrowPressed);
  listenTo(arrow, this, tag);
  // An arrow that appears while a sub-screen or list is open stays as untouchable as its building.
  arrow->setTouchEnabled(button->isTouchEnabled());
  KvActionUtil::upDown(arrow, kArrowBob);
  const engine::Size size = button->getContentSize();
  // In a button of 200 by 300 the arrow stands at (100, 150), but for the hall at (100, 50).
  const float drop = tag == TAG_ARROW_HALL ? kHallArrowDrop : 0;
  arrow->setPosition({size.width / 2, size.height / 2 - drop});
  button->addChild(arrow);
}

// The member's remaining contribution appears twice, in the detail panel and in the person panel;
// coins and gems come from the role record instead.
void KvArmyMediator::updateMemberUI(ValueBundle* bundle) {
  const auto* me = recordOf<KvArmyMemberInfoObject>(bundle, Keys::CacheKey_ArmyMyMemberInfo);
  if (me == nullptr) return;
  const std::string left = formatText("%llu", static_cast<unsigned long long>(me->getArmyMemberContributeLeft()));
  setText(personText_, left);
  setText(personBuild_, left);
  if (const KvRoleInfo* info = role()) {
    setText(personCoin_, formatText("%llu", static_cast<unsigned long long>(info->getMyMoney())));
    setText(personGem_, formatText("%ld", static_cast<long>(info->getMyGem())));
  }
}

// View modes.

void KvArmyMediator::setUsable(engine::Widget* button, bool usable) {
  if (button == nullptr) return;
  // Touch and colour change together, so a button greyed here is one that takes no touch.
  button->setTouchEnabled(usable);
  tint(*button, usable ? kUsable : kGreyed);
}

// The person panel and the notice board take turns: the flag shows one and hides the other.
void KvArmyMediator::switchTitle(bool flag) {
  if (personPanel_) personPanel_->setVisible(!flag);
  if (noticeBoard_) noticeBoard_->setVisible(flag);
}

void KvArmyMediator::switchBottom(bool flag) {
  setUsable(managerButton_, flag);
  setUsable(memberButton_, flag);
  setUsable(actionButton_, flag);
}

// The full view, and the way back from either form of switchSub. It has to run when a sub-screen
// or list closes.
void KvArmyMediator::switchMain() {
  switchTitle(true);
  switchBottom(true);
  setUsable(backButton_, true);
  setBuildingsTouchable(true);
}

// True is for the first view and the directory: the notice board shows, and the back button and
// the buildings keep their state. False is for sub-screens and lists and shows the person panel.
// The bottom buttons go off in both, and a call with true does not undo one with false; switchMain
// does.
void KvArmyMediator::switchSub(bool flag) {
  switchTitle(flag);
  switchBottom(false);
  if (!flag) {
    setUsable(backButton_, false);
    // Sub-screens and lists let touches through where they draw nothing; the buildings below must not take them.
    setBuildingsTouchable(false);
  }
}

void KvArmyMediator::setBuildingsTouchable(bool touchable) {
  const std::array<engine::Button*, 4> buttons = buildingButtons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    engine::Button* button = buttons[i];
    if (button == nullptr) continue;
    // Touch alone is switched here, without the grey of setUsable, so the buildings look the same.
    button->setTouchEnabled(touchable);
    // The arrow is a button of its own and would still take touches if its building alone were
    // switched off.
    if (auto* arrow = button->getChildByTag<engine::Widget>(kBuildings[i].arrowTag)) arrow->setTouchEnabled(touchable);
  }
}

// Management.

void KvArmyMediator::showManagerPop(int type) {
  // The type is 1 for the leader and 0 for an ordinary member, as the two answers in
  // handleNotification pass it.
  KvArmyManagerPop* pop = KvArmyManagerPop::create();
  if (pop == nullptr) return;
  pop->setBgLayoutSize(kManagerPopSize, "")
      ->setManagerType(type)
      ->setButtonClickCB(
          [this](engine::Widget* sender, engine::TouchEventType event) { managerButtonClicked(sender, event); }, this)
      ->show();
  managerPop_ = pop;
}

// For popups that ask for a single text: the guild search, the notice and the dismissal. Testing
// the text is left to the caller's onOk.
void KvArmyMediator::showInputPop(int layout, const std::function<void(const std::string&)>& onOk) {
  KvArmyManagerNoticePop* pop = KvArmyManagerNoticePop::create();
  if (pop == nullptr) return;
  pop->setLayoutType(layout)->setOnOkListener1(onOk, this)->show();
  inputPop_ = pop;
}

void KvArmyMediator::managerButtonClicked(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || sender == nullptr) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  switch (sender->getTag()) {
    case KvArmyManagerPop::TAG_NOTICE:
      showInputPop(KvArmyManagerNoticePop::Notice, [this](const std::string& notice) {
        // The callback's text is constant and the content pointer is not, hence the copy; it ends
        // with the callback, so receivers read it during the call.
        std::string text = notice;
        sendNotification(note::V2M_Army_Start_Manager_Notice, &text, "");
      });
      break;
    case KvArmyManagerPop::TAG_PASSWORD: {
      // Three texts need another listener than showInputPop sets, so this popup is built here, and
      // inputPop_ has to be set separately for onRemove to find it.
      KvArmyManagerNoticePop* pop = KvArmyManagerNoticePop::create();
      if (pop == nullptr) return;
      pop->setLayoutType(KvArmyManagerNoticePop::Password)
          ->setOnOkListener3(
              [this](const std::string& old, const std::string& fresh, const std::string& again) {
                // p1 is the old password, p2 the new one and p3 its repetition; whether the last
                // two agree is not tested here.
                ValueBundle* passwords = ValueBundle::create();
                passwords->putString("p1", old.c_str());
                passwords->putString("p2", fresh.c_str());
                passwords->putString("p3", again.c_str());
                sendNotification(note::V2M_Army_Start_Manager_Pass, passwords, "");
              },
              this)
          ->show();
      inputPop_ = pop;
      break;
    }
    case KvArmyManagerPop::TAG_MEMBERS:
      sendNotification(note::V2M_Army_Get_MemberList, nullptr, "");
      break;
    case KvArmyManagerPop::TAG_DISMISS:
      // The typed password goes along with the request, and the screen closes when the dismissal
      // is answered.
      showInputPop(KvArmyManagerNoticePop::Dismiss, [this](const std::string& password) {
        std::string typed = password;
        sendNotification(note::V2M_Army_Start_Manager_Dismiss, &typed, "");
      });
      break;
    case KvArmyManagerPop::TAG_QUIT:
      sendNotification(note::V2M_Army_Start_Manager_Quit, nullptr, "");
      break;
    default:
      break;
  }
}

// Lists.

void KvArmyMediator::showInListLayer(KvLayerArmyListApater* adapter) {
  KvLayerArmy* view = view_.get();
  if (view == nullptr || adapter == nullptr) return;
  // One layer serves all lists: the first call makes and places it, later ones swap the adapter.
  // The callers fill the adapter before they hand it over.
  if (!armyListLayer_) {
    armyListLayer_ = KvLayerArmyList::create();
    if (!armyListLayer_) return;
    armyListLayer_->setContext(view, {(engine::visibleSize().width - kDesignWidth) / 2, SubScreenY});
  }
  armyListLayer_->setAdapter(adapter);
  armyListLayer_->show();
}

void KvArmyMediator::showMemberList(ValueBundle* bundle) {
  const auto* members = recordOf<KvArmyMemberListObject>(bundle, Keys::CacheKey_MemberList);
  if (members == nullptr) return;
  // Comes after the null test, so an answer without a record does not leave the buttons off with
  // no list open.
  switchSub(false);
  KvMemberAdapter* adapter = KvMemberAdapter::create();
  adapter->setData(members->Items);
  showInListLayer(adapter);
}

void KvArmyMediator::showApplicantList(ValueBundle* bundle) {
  const auto* applicants = recordOf<KvArmyMemberListObject>(bundle, Keys::CacheKey_ApplyingMemberList);
  if (applicants == nullptr) return;
  KvApplyingMemberAdapter* adapter = KvApplyingMemberAdapter::create();
  adapter->setData(applicants->Items);
  showInListLayer(adapter);
}

void KvArmyMediator::showLogList(ValueBundle* bundle, bool wholeCache) {
  const auto* logs = recordOf<KvArmyLogListObject>(bundle, Keys::CacheKey_ArmyLogList);
  if (logs == nullptr) return;
  switchSub(false);
  KvArmyLogAdapter* adapter = KvArmyLogAdapter::create();
  // An answer from the cache fills the list with all entries, one from the server with the last
  // page.
  adapter->setLogData(wholeCache ? logs->AllItems : logs->LastPage);
  showInListLayer(adapter);
}
