/*
 * Runs the skill screen as a state machine over one loaded layout. A button's tag is mapped to an
 * event, dispatch hands the event to the current state, and server replies come back through
 * updateUI as further events or as the first entry into the state. The show and set methods draw
 * the hero's skill, the drawn skill, the head and the flight effect from the shared player data.
 * States may replace themselves while they execute, so replaced ones are kept in retired_ until no
 * execution is left on the stack.
 */
#include "growth/skill/skill_body.h"

#include <algorithm>
#include <array>
#include <map>

#include "app/controller_factory.h"
#include "app/scene_mgr.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "growth/formulas.h"
#include "growth/lists/card_list_view.h"
#include "growth/skill/study_skill_controller.h"
#include "net/network_mgr.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/drawing/particle_system.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/layout_reader.h"
#include "quests/guide_helper.h"
#include "ui/action_util.h"
#include "ui/colors.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/multi_text_pop.h"
#include "ui/popups/pop_up.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr char kRowTemplate[] = "zel_hero_list_item_1.json";
constexpr char kAddPicture[] = "btn_compound_add.png";
constexpr float kAddScale = 1.5f;
constexpr float kFlyInSeconds = 0.2f;
constexpr float kFlightSeconds = 0.5f;
constexpr int kFlightZ = 100;
// White leaves a button's picture as it is; the grey multiplies it darker, which marks the button
// as unavailable.
constexpr engine::Color kActive{255, 255, 255, 255};
constexpr engine::Color kInactive{100, 100, 100, 255};
constexpr engine::Size kRulesSize{400, 500};
constexpr engine::Color kRulesColour{247, 234, 29, 255};

/// The upper panel's texts that a skill without a record leaves blank.
constexpr std::array<std::string_view, 8> kOwnerTexts = {"ZEL_Skill_Name",
                                                         "ZEL_Skill_Des",
                                                         "ZEL_Skill_Type_Title",
                                                         "ZEL_Skill_Type_Value",
                                                         "ZEL_Skill_ShuLian_Value",
                                                         "ZEL_Skill_ShuLian_P_v1",
                                                         "ZEL_Skill_ShuLian_P_v1_Copy0",
                                                         "ZEL_Skill_ShuLian_P_v1_Copy1"};
// The lower panel's texts for the drawn skill; showResetInfo colours them as a group and
// cleanResetUi blanks them.
constexpr std::array<std::string_view, 4> kDrawnTexts = {"ZEL_Skill_New", "ZEL_Skill_Des_New",
                                                         "ZEL_Skill_New_Type_Title", "ZEL_Skill_New_Type_Value"};

// Ties a button's name in the layout to the tag that kEvents and getButton use.
struct ButtonRow {
  std::string_view name;
  int tag;
};
// The order has no meaning, but a button added here also needs its tag in kEvents, or its touches
// lead to no event.
constexpr std::array<ButtonRow, 7> kButtons = {{{"ZEL_Skill_Button1", KvSkillBody::TagSkill1},
                                                {"ZEL_Skill_Button2", KvSkillBody::TagSkill2},
                                                {"ZEL_Skill_New_Tip", KvSkillBody::TagRules},
                                                {"ZEL_Skill_Reset", KvSkillBody::TagDraw},
                                                {"ZEL_Skill_Study", KvSkillBody::TagLearn},
                                                {"ZEL_Skill_New_Swallow", KvSkillBody::TagSwallow},
                                                {"ZEL_Skill_Evolve", KvSkillBody::TagEvolve}}};

/// The event of each button tag.
const std::map<int, SkillState::SkillUIEvent> kEvents = {{TAG_BODY_FIRST, SkillState::ShowHeroSkill1},
                                                         {KvSkillBody::TagSkill1, SkillState::ShowHeroSkill1},
                                                         {KvSkillBody::TagSkill2, SkillState::ShowHeroSkill2},
                                                         {TAG_BODY_SECOND, SkillState::ShowCardSkill},
                                                         {KvSkillBody::TagDraw, SkillState::Draw},
                                                         {KvSkillBody::TagLearn, SkillState::Learn},
                                                         {KvSkillBody::TagSwallow, SkillState::Swallow},
                                                         {KvSkillBody::TagEvolve, SkillState::Evolve},
                                                         {KvSkillBody::TagRules, SkillState::Rules},
                                                         {KvSkillBody::TagAdd, SkillState::PickCard}};

// Ignores a null label, so callers can pass a lookup result straight in even when the layout lacks
// that text.
void setText(engine::Text* label, std::string_view value) {
  if (label) label->setString(value);
}

}  // namespace

KvSkillBody* KvSkillBody::create() { return engine::makeWith<KvSkillBody>(&KvSkillBody::initDefault); }

KvSkillBody::~KvSkillBody() {
  // A late reply (a reconnect lifts the overlay) must find no handler of this screen's controller.
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  for (const int id : KvStudySkillController::kReplies) network->unRegisterHandler(id, controller_);
  KvDataMgr* data = KvDataMgr::getInstance();
  for (const int id : {msg::SkillState, msg::SkillDraw, msg::SkillLearn}) data->removeMessageDataByID(id);
  // The states were built with a pointer to this body, so they are destroyed here, while the
  // body's members still exist, rather than during member destruction.
  retired_.clear();
  state_.reset();
}

void KvSkillBody::initContent() {
  // Created before the layout is built because setUIStyle sends its first request through it. As a
  // child it leaves the scene with the body.
  controller_ = KvControllerFactory::createController(KvControllerFactory::STUDY_SKILL, this);
  if (controller_) addChild(controller_);
  const auto handler = [this](engine::Widget* sender, engine::TouchEventType type) {
    buttonTouchHandler(sender, type);
  };
  if (firstButton_) {
    firstButton_->setVisible(true);
    firstButton_->setTitleText("");
    firstButton_->loadTextures("btn_levelup_table_character_1.png", "btn_levelup_table_character_2.png", {});
    firstButton_->addTouchEventListener(this, handler);
  }
  if (secondButton_) {
    secondButton_->setVisible(true);
    secondButton_->setTitleText("");
    secondButton_->loadTextures("btn_levelup_table_card_1.png", "btn_levelup_table_card_2.png", {});
    secondButton_->addTouchEventListener(this, handler);
  }
  initUIFromJsonFile();
}

// Loads the layout, finds its parts and wires the buttons. If the layout or the content widget is
// missing, nothing is built and subWidget_ is not set here; getText and getButton answer null for
// a null subWidget_, so later drawing calls pass without effect.
void KvSkillBody::initUIFromJsonFile() {
  engine::Widget* layout = engine::LayoutReader::load(kLayout);
  if (!layout || !content_) return;
  content_->addChild(layout);
  subWidget_ = layout;
  top_ = layout->findWidget("Panel_Top");
  bottom_ = layout->findWidget("Panel_Bottom");
  head_ = layout->findWidget("ZEL_Skill_Head");
  progress_ = layout->findWidget<engine::LoadingBar>("ZEL_Skill_ShuLian_Progress");
  const auto handler = [this](engine::Widget* sender, engine::TouchEventType type) {
    buttonTouchHandler(sender, type);
  };
  // The tags are set in code, so the layout only has to supply the names; a name it lacks is
  // skipped.
  for (const ButtonRow& row : kButtons) {
    if (auto* button = layout->findWidget<engine::Button>(row.name)) {
      button->setTag(row.tag);
      button->addTouchEventListener(this, handler);
      button->setTouchEnabled(true);
    }
  }
  KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  setText(getText("ZEL_Skill_Gem_Value"), formatText("%ld", static_cast<long>(role->getMyBaseStudySkillPrice())));
  showHeroHead();
  if (head_) {
    // The add button belongs to no layout file, which is why getButton treats TagAdd apart from
    // the table.
    if (engine::Button* add = engine::Button::create(kAddPicture)) {
      addButton_ = add;
      add->setScale(kAddScale);
      add->setTag(TagAdd);
      add->setPosition({head_->getWidth() / 2, head_->getHeight() / 2});
      add->addTouchEventListener(this, handler);
      head_->addChild(add);
      KvActionUtil::wrapFadeAction(add);
      // Starts hidden and untouchable; showAddButton changes both together, so an invisible button
      // cannot take a touch.
      showAddButton(false);
    }
  }
  if (bottom_) bottom_->requestAnimation(true, kFlyInSeconds, engine::AnimationDirection::Left);
  if (top_) top_->requestAnimation(true, kFlyInSeconds, engine::AnimationDirection::Right);
}

// Chooses the starting state for the hero or for a card and asks for the skill state. Must run
// after initContent: without the controller no request goes out, and the entry that follows its
// reply does not happen. A style other than these two leaves the state as it was.
void KvSkillBody::setUIStyle(int style, KvServerBaseItemInfo* item) {
  if (style == Hero) {
    state_ = std::make_unique<HeroSkill01State>(this, item);
  } else if (style == Card) {
    state_ = std::make_unique<CardSkill01State>(this, item);
  }
  // The state is entered once the skill state has arrived.
  if (controller_) controller_->handEvent(msg::SkillState, this);
}

// Leaves the current state and enters the next one. The old state may be the very object whose
// execute() is calling this, so it is moved to retired_ instead of being destroyed. Without a
// current state or a next one nothing happens.
void KvSkillBody::changeState(std::unique_ptr<SkillState> next) {
  if (!state_ || !next) return;
  state_->exit();
  retired_.push_back(std::move(state_));
  // The new state is in place before enter() runs, so whatever enter() triggers on this body
  // already meets the new state.
  state_ = std::move(next);
  state_->enter();
  // Outside a dispatch no execute() is running, and the old state can go at once; inside one,
  // dispatch does the clearing.
  if (executing_ == 0) retired_.clear();
}

// Sends one event to the current state. executing_ is a depth and not a flag, because a state may
// cause another dispatch while it executes: the inner call lowers it from 2 to 1 and keeps the
// retired states, and the outer one lowers it to 0 and frees them.
void KvSkillBody::dispatch(SkillState::SkillUIEvent event) {
  if (!state_) return;
  ++executing_;
  state_->execute(event, nullptr);
  if (--executing_ == 0) retired_.clear();
}

// Null before initContent, or when the factory gave a controller of another type.
KvStudySkillController* KvSkillBody::getSkillController() const {
  return dynamic_cast<KvStudySkillController*>(controller_.get());
}

// Finds a button by its tag through its layout name, at each call. Null for a tag outside the
// table or when no layout is loaded, so callers must check.
engine::Button* KvSkillBody::getButton(int tag) const {
  if (tag == TagAdd) return addButton_;
  for (const ButtonRow& row : kButtons) {
    if (row.tag == tag) return subWidget_ ? subWidget_->findWidget<engine::Button>(row.name) : nullptr;
  }
  return nullptr;
}

engine::Text* KvSkillBody::getText(std::string_view name) const {
  return subWidget_ ? subWidget_->findWidget<engine::Text>(name) : nullptr;
}

// Translates replies into state events. The skill state reply enters the state directly, since
// that is the entry setUIStyle put off; both kinds of swallow reply end in the same event.
void KvSkillBody::updateUI(int messageId, const std::string& /*text*/) {
  switch (messageId) {
    case msg::SkillState:
      KvRookieGuideHelper::getInstance()->checkGroup();
      // Drawn from the daily values before the state enters, so the number of draws is current
      // whatever state follows.
      showTimes();
      if (state_) state_->enter();
      break;
    case msg::SkillDraw:
      dispatch(SkillState::Drawn);
      break;
    case msg::SkillLearn:
      KvRookieGuideHelper::getInstance()->checkGroup();
      dispatch(SkillState::Learned);
      break;
    case msg::SkillEvolve:
      dispatch(SkillState::Evolved);
      break;
    case msg::SkillSwallow:
    case msg::SkillSwallowCard:
      dispatch(SkillState::Swallowed);
      break;
    default:
      break;
  }
}

// Handles the touches of the layout buttons, the two tab buttons and the add button, and acts only
// when the touch ends.
void KvSkillBody::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  // While a reply is awaited the touch gives a hint and no event, so a state cannot start a second
  // request or change under the first one.
  if (controller_ && controller_->getWorkingState()) {
    KvPopUp::show(text("str_hint_working", "请等待结果"), true);
    return;
  }
  const auto found = kEvents.find(sender->getTag());
  // A tag without an event is ignored after the button sound.
  if (found == kEvents.end()) return;
  if (found->first == TagDraw) KvRookieGuideHelper::getInstance()->clean();
  dispatch(found->second);
}

// Shows one attribute of a skill with its proficiency bonus, chosen in the order attack, defence,
// health: the first one the skill has wins. A base defence of 40 without attack and a defence
// bonus of 4 reads "40 +4". The skill must not be null; both callers check this first.
void KvSkillBody::setTypeTexts(KvSkillInfo* skill, int tec, engine::Text* title, engine::Text* value) {
  engine::Ref<AddedAttributes> bonus = KvServerAlgUtil::calcSkillTec(skill, tec);
  const AddedAttributes none;
  // A null bonus is replaced by a default AddedAttributes, so the branches below need no check of
  // their own.
  const AddedAttributes& add = bonus ? *bonus : none;
  if (skill->getBaseAtk() >= 1) {
    setText(title, text("str_skill_hint_atk", "技能攻击:"));
    setText(value, formatText("%ld +%d", static_cast<long>(skill->getBaseAtk()), add.atk));
  } else if (skill->getBaseDef() > 0) {
    setText(title, text("str_skill_hint_def", "技能防御:"));
    setText(value, formatText("%ld +%d", static_cast<long>(skill->getBaseDef()), add.def));
  } else if (skill->getBaseHP() > 0) {
    setText(title, text("str_skill_hint_hp", "技能加血:"));
    setText(value, formatText("%ld +%d", static_cast<long>(skill->getBaseHP()), add.hp));
  } else {
    // A skill with none of the three has no number to show, and an earlier skill's value must not
    // remain.
    setText(value, "");
  }
}

// Fills the upper panel for a skill id, its proficiency level and its experience. An id without a
// record blanks the panel and hides the bar and its title, which is how an empty skill slot
// appears; the next call with a known id shows both again.
void KvSkillBody::showOwnerSkillInfo(int skillId, int tec, std::uint32_t exp) {
  KvSkillInfo* skill = KvDataMgr::getInstance()->getSkillInfo(skillId);
  engine::Text* tecTitle = getText("ZEL_Skill_ShuLian_Title");
  if (skill == nullptr) {
    for (const std::string_view name : kOwnerTexts) setText(getText(name), " ");
    if (progress_) progress_->setVisible(false);
    if (tecTitle) tecTitle->setVisible(false);
    return;
  }
  // A white skill is shown green.
  const engine::Color colour = getColorById(std::max(2, skill->getSkillColor()));
  for (const std::string_view name : kOwnerTexts) {
    if (engine::Text* label = getText(name)) label->setTextColor(colour);
  }
  if (tecTitle) tecTitle->setTextColor(colour);
  setText(getText("ZEL_Skill_Name"), skill->getSkillLocalName());
  setText(getText("ZEL_Skill_Des"), skill->getSkillLocalDes());
  setTypeTexts(skill, tec, getText("ZEL_Skill_Type_Title"), getText("ZEL_Skill_Type_Value"));
  // The experience is measured against the level after the current one, so the call asks for tec +
  // 1: at level 3 it asks for level 4.
  const int next = KvServerAlgUtil::calcSkillNextTecExp(tec + 1);
  setText(getText("ZEL_Skill_ShuLian_Value"), formatText("%ld", static_cast<long>(tec)));
  setText(getText("ZEL_Skill_ShuLian_P_v1"), formatText("%u", exp));
  setText(getText("ZEL_Skill_ShuLian_P_v1_Copy0"), "/");
  setText(getText("ZEL_Skill_ShuLian_P_v1_Copy1"), formatText("%u", static_cast<unsigned>(next)));
  if (progress_) {
    // Converted to float before dividing, as a whole-number division would give 0 until the level
    // is full. The result is cut to whole percent and capped: 150 of 400 gives 37.5 and shows 37,
    // while 500 of 400 gives 125 and shows 100.
    const float percent = static_cast<float>(exp) / static_cast<float>(next) * 100.0f;
    progress_->setPercent(percent > 100.0f ? 100.0f : static_cast<float>(static_cast<int>(percent)));
    progress_->setVisible(true);
  }
  if (tecTitle) tecTitle->setVisible(true);
}

// Fills the lower panel with the drawn skill that the daily values name. An id without a record
// leaves the texts untouched; blanking them is the job of cleanResetUi.
void KvSkillBody::showResetInfo() {
  KvDailyResetInfo* daily = KvDataMgr::getInstance()->getMyDailyResetInfo();
  KvSkillInfo* skill = KvDataMgr::getInstance()->getSkillInfo(static_cast<int>(daily->getskillNewID()));
  if (skill == nullptr) return;
  const engine::Color colour = getColorById(std::max(2, skill->getSkillColor()));
  setText(getText("ZEL_Skill_Des_New"), skill->getSkillLocalDes());
  setText(getText("ZEL_Skill_New"), skill->getSkillLocalName());
  // Level 0, because a drawn skill has no proficiency of its own yet.
  setTypeTexts(skill, 0, getText("ZEL_Skill_New_Type_Title"), getText("ZEL_Skill_New_Type_Value"));
  for (const std::string_view name : kDrawnTexts) {
    if (engine::Text* label = getText(name)) label->setTextColor(colour);
  }
}

void KvSkillBody::cleanResetUi() {
  for (const std::string_view name : kDrawnTexts) setText(getText(name), " ");
}

void KvSkillBody::showTimes() {
  const KvDailyResetInfo* daily = KvDataMgr::getInstance()->getMyDailyResetInfo();
  setText(getText("ZEL_Skill_Times_Value"), formatText("%ld", static_cast<long>(daily->getskillPayTimes())));
}

// Checks a draw locally and then requests it. The order decides which message the player sees:
// first a drawn skill that is still unused, then no draws left, then too few gems. Only when all
// three pass does the event reach the controller.
void KvSkillBody::resetSkill() {
  KvDataMgr* data = KvDataMgr::getInstance();
  const KvDailyResetInfo* daily = data->getMyDailyResetInfo();
  // An id other than 0 means a drawn skill is still waiting to be learned or swallowed, and a new
  // draw has to wait for that.
  if (daily->getskillNewID() != 0) {
    KvPopUp::show(text("str_skill_hint_use", "请先使用已经抽取的技能!"), true);
    return;
  }
  if (daily->getskillPayTimes() <= 0) {
    if (KvConfirmPopUp* popup = KvConfirmPopUp::create()) {
      // The popup may outlive this screen, so its listener holds only a weak reference. If the
      // body is already gone, the VIP screen is still shown.
      const engine::WeakRef<KvSkillBody> self(this);
      popup->setMessage(text("str_hint_skill_notimes", "vip level less"))
          ->setOnOkListener([self] {
            if (KvSkillBody* body = self.get()) body->removeFromParent();
            KvSceneMgr::showVip();
          })
          ->setOnCancleListener([] {})
          ->show();
    }
    return;
  }
  if (data->getMyRoleInfo()->getMyGem() < data->getMyRoleInfo()->getMyBaseStudySkillPrice()) {
    KvPopUp::show(text("str_hint_nogem", "no enough gem"), true);
    return;
  }
  if (controller_) controller_->handEvent(msg::SkillDraw, this, std::uint64_t{1});
}

void KvSkillBody::showHint() {
  static constexpr std::array<std::pair<const char*, const char*>, 5> kLines = {{
      {"str_skill_hint1", "1:点<抽技能>按钮可以随机抽取一个1-4级的技能!"},
      {"str_skill_hint2", "2:点<确定学习>按钮可以让主角学习该技能!"},
      {"str_skill_hint3",
       "3:点<吞噬技能>按钮能够将抽取到的技能转化为经验值以增加主角技能的熟练度!被吞噬技能的等级越高,获得的经验越多!"
       "技能熟练度等级每提升1级,技能效果将增加10%!"},
      {"str_skill_hint4", "4:点<进化技能>按钮能够提升技能的颜色等级,从而增加技能的基础属性!需要消耗强化石!"},
      {"str_skill_hint5",
       "5:吞噬1级别技能可以获得100点熟练度！吞噬2级技能可以获得300点熟练度！吞噬3级技能可以获得600点熟练度！吞噬4级技能"
       "可以获得1200点熟练度！吞噬5级技能可以获得2400点熟练度！吞噬6级技能可以获得4800点熟练度！"},
  }};
  // Keyed from 1 to 5 to match the numbers in the texts; the map keeps the keys sorted, so the
  // lines stay in this order.
  std::map<int, std::string> lines;
  for (std::size_t i = 0; i < kLines.size(); ++i)
    lines[static_cast<int>(i) + 1] = text(kLines[i].first, kLines[i].second);
  if (KvMultiTextPop* popup = KvMultiTextPop::create()) {
    popup->setBgLayoutSize(kRulesSize, "")
        ->setTitle(text("str_hint", "提示"), 26, kRulesColour)
        ->setMsg(lines, 22, kRulesColour, false)
        ->show();
  }
}

// Sends a particle from the drawn skill's description to the hero's and lets animationMoveDone
// finish with a burst. Without either text or the effect it simply does not play, and no state
// depends on its end.
void KvSkillBody::showAnimation() {
  engine::Text* from = getText("ZEL_Skill_Des_New");
  engine::Text* to = getText("ZEL_Skill_Des");
  if (!from || !to) return;
  engine::ParticleSystem* particle = engine::ParticleSystem::create("effect_levelup_fly.plist");
  if (!particle) return;
  particle->setAutoRemoveOnFinish(true);
  // The two texts sit in different parents, so each centre goes through world space into this
  // body's space, where the particle lives. For a text 200 wide and 40 high the local point is
  // (100, 20).
  particle->setPosition(convertToNodeSpace(from->convertToWorldSpace({from->getWidth() / 2, from->getHeight() / 2})));
  addChild(particle, kFlightZ);
  const engine::Vec2 target = convertToNodeSpace(to->convertToWorldSpace({to->getWidth() / 2, to->getHeight() / 2}));
  // The action ends half a second later, when the body may be gone; the weak reference then turns
  // the callback into nothing.
  const engine::WeakRef<KvSkillBody> self(this);
  particle->runAction(engine::act::sequence(
      {engine::act::moveTo(kFlightSeconds, target), engine::act::callWithNode([self](engine::Node* node) {
         if (KvSkillBody* body = self.get()) body->animationMoveDone(node);
       })}));
}

void KvSkillBody::animationMoveDone(engine::Node* particle) {
  // Removed before the lookups below, so the flown particle goes away even when the target text
  // cannot be found.
  if (particle) particle->removeFromParent();
  engine::Text* to = getText("ZEL_Skill_Des");
  engine::Widget* parent = to ? dynamic_cast<engine::Widget*>(to->getParent()) : nullptr;
  if (!parent) return;
  if (engine::ParticleSystem* burst = engine::ParticleSystem::create("effect_levelup_done.plist")) {
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(to->getPosition());
    // The burst joins the text's own parent, because getPosition() is given in that parent's
    // space; one z step higher draws it over the text.
    parent->addNode(burst, to->getLocalZOrder() + 1);
  }
}

// The look and the touch are set apart, so a chosen button can be shown as pressed and still
// accept touches, or refuse them.
void KvSkillBody::setChosen(engine::Button* button, bool chosen, bool touchable) {
  if (!button) return;
  button->setBrightStyle(chosen ? engine::Button::BrightStyle::Highlight : engine::Button::BrightStyle::Normal);
  button->setTouchEnabled(touchable);
}

// Switches learning and evolving together. The colours follow the touch state, so a button that
// does not react also looks that way.
void KvSkillBody::setHeroButtonsActive(bool active) {
  for (const int tag : {TagLearn, TagEvolve}) {
    if (engine::Button* button = getButton(tag)) {
      button->setTouchEnabled(active);
      button->setTitleColor(active ? kActive : kInactive);
      button->setColor(active ? kActive : kInactive);
    }
  }
}

void KvSkillBody::showAddButton(bool shown) {
  if (!addButton_) return;
  addButton_->setVisible(shown);
  addButton_->setTouchEnabled(shown);
}

void KvSkillBody::showHead(KvServerBaseItemInfo* item) {
  if (!head_) return;
  // The old picture is cleared even when no item follows, so a null item empties the head.
  head_->removeAllNodes();
  if (!item) return;
  if (engine::Sprite* picture = KvDataMgr::getInstance()->constructHeadWihtFrame(item)) {
    picture->setPosition({head_->getWidth() / 2, head_->getHeight() / 2});
    head_->addNode(picture);
  }
}

// The role is no item, so a temporary one carries just the colour, job and type that the head
// picture is built from here.
void KvSkillBody::showHeroHead() {
  const KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  engine::Ref<KvServerBaseItemInfo> hero = KvServerBaseItemInfo::create();
  hero->setItemServerColor(role->getMycolor());
  hero->setItemServerJob(role->getMyJob());
  hero->setItemServerType(ItemType::OwnHero);
  showHead(hero);
}

// Opens the card list over the content and hands the chosen card to picked. An earlier list is
// closed first, so at most one is open. The list does not close itself; whoever supplies picked
// calls closeCardList.
void KvSkillBody::openCardList(const ItemList& cards, std::function<void(KvServerBaseItemInfo*)> picked) {
  closeCardList();
  KvCardListView* list =
      KvCardListView::createWithContentSize(content_ ? content_->getContentSize() : getContentSize());
  if (!list) return;
  cardList_ = list;
  if (content_) {
    // The list takes the content's position and size and hangs in the frame, so it covers the
    // content area; 50 places it above siblings with a lower z order.
    list->setPosition(content_->getPosition());
    frame_->addChild(list, 50);
  } else {
    addChild(list, 50);
  }
  // Set before the rows are built, so a touch on the first row already finds its callback.
  list->setItemClickCB(std::move(picked));
  list->setDataSet(cards, 20, 10, engine::LayoutReader::load(kRowTemplate));
}

// Can be called without an open list, and also from within picked: the list's touch handler keeps
// the list and a copy of the callback alive until the call returns.
void KvSkillBody::closeCardList() {
  if (!cardList_) return;
  cardList_->removeFromParent();
  cardList_ = nullptr;
}
