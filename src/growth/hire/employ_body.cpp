/*
 * Shows the heroes on offer for hire, with a button in each row and one to refresh the offer.
 * initTitle creates the controller, to which initContent and the buttons pass their events.
 * Answers come back through updateUI: new offers build the layout if needed and refill the list,
 * and a hire marks the rows already taken. A row's index in the offer ties it all together, as it
 * is the button's tag, the value sent with a hire and the key for marking the row.
 */
#include "growth/hire/employ_body.h"

#include <string_view>

#include "app/controller_factory.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/records/item_detail_info.h"
#include "data/records/skill_info.h"
#include "data/tables/config_records.h"
#include "growth/detail/detail_fill.h"
#include "growth/hire/employ_controller.h"
#include "net/network_mgr.h"
#include "platform/engine/widgets/layout_reader.h"
#include "quests/guide_helper.h"
#include "ui/colors.h"
#include "ui/layers/loading.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr const char* kLayout = "zel_employ_1.json";
constexpr const char* kRowTemplate = "zel_hero_list_item_1.json";
constexpr const char* kFreeFace = "arena_font_btn_refresh.png";
constexpr const char* kUnlockFace = "arena_font_btn_unlock_refresh.png";
constexpr const char* kHiredRow = "evolution_list_item2_1.png";
/// The list stands this much right of its place in the layout.
constexpr float kListShift = 20;
constexpr float kSkillFontSize = 14;

// Names of the widgets inside the row template. They must match the template, because the rows are
// filled by looking them up.
constexpr std::string_view kName = "Hero_list_Item_Name";
constexpr std::string_view kCurColor = "Hero_List_Item_CurColor_Value";
constexpr std::string_view kMaxColor = "Hero_List_Item_MaxColor_Value";
constexpr std::string_view kAtk = "Hero_List_Item_Atk_Value";
constexpr std::string_view kDef = "Hero_List_Item_Def_Value";
constexpr std::string_view kLife = "Hero_List_Item_Life_Value";
constexpr std::string_view kLevel = "Hero_List_Item_Level_Value";
constexpr std::string_view kLevelLabel = "Hero_List_Item_Level_Label";
/// Room kept between the name and the level label.
constexpr float kNameGap = 8;
constexpr std::string_view kSkillLabel = "Hero_List_Item_Life_Skill";
constexpr std::string_view kSkill = "Hero_List_Item_Skill_Value";
constexpr std::string_view kHead = "Hero_List_Item_Head";
constexpr std::string_view kButton = "Hero_List_Item_Button";

/// The first skill (the second without a first) in the skill text, and "/second" in a copy just after it.
void fillSkills(engine::Widget* row, const KvItemDetailInfo& detail, const engine::JsonView& skills) {
  // The list is filled without this text if the template lacks it.
  auto* skillValue = row->findWidget<engine::Text>(kSkill);
  if (!skillValue) return;
  skillValue->setFontSize(kSkillFontSize);
  const KvSkillInfo* first = detail.getItemLocalSkillInfo01();
  const KvSkillInfo* second = detail.getItemLocalSkillInfo02();
  const KvSkillInfo* shown = first ? first : second;
  if (!shown) return;
  skillValue->setString(detail_fill::skillWithTec(shown->getSkillLocalName(), skills[0]["tec"].asInt()));
  skillValue->setTextColor(getColorById(shown->getSkillColor()));
  if (!second || !skillValue->getParent()) return;
  auto* copy = dynamic_cast<engine::Text*>(skillValue->clone());
  if (!copy) return;
  copy->setString("/" + detail_fill::skillWithTec(second->getSkillLocalName(), skills[1]["tec"].asInt()));
  copy->setTextColor(getColorById(second->getSkillColor()));
  // The offset uses the width of the text set above, so the copy can be placed only after that
  // string, its font size included, is final.
  const engine::Vec2 at = skillValue->getPosition();
  copy->setPosition({at.x + skillValue->getContentSize().width, at.y});
  skillValue->getParent()->addChild(copy);
}

/// A name with a talent is long: it shrinks to end before the level label.
void fitName(engine::Widget* row) {
  auto* name = row->findWidget<engine::Text>(kName);
  const engine::Widget* label = row->findWidget(kLevelLabel);
  if (!name || !label) return;
  // With the name at x = 100 and the label at x = 260, the room is 152, so a name 190 wide is
  // scaled by 0.8.
  const float room = label->getPosition().x - name->getPosition().x - kNameGap;
  const float width = name->getContentSize().width;
  // A name that fits keeps its size, and one with no room at all is left alone, since the scale
  // would be zero or negative.
  if (room > 0 && width > room) name->setScale(room / width);
}

}  // namespace

KvEmployBody* KvEmployBody::create() { return engine::makeWith<KvEmployBody>(&KvBodyLayer::initDefault); }

// Takes down the loading layer, then drops the handler and the stored message for the replies in
// kReplies, so that none of them is left registered when this body is gone.
KvEmployBody::~KvEmployBody() {
  KvLoading::remove(tag::Loading);
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  for (const int id : KvEmployController::kReplies) {
    network->unRegisterHandler(id);
    KvDataMgr::getInstance()->removeMessageDataByID(id);
  }
}

// Null if there is no controller or it is of another type, so callers must check.
KvEmployController* KvEmployBody::getEmployController() const {
  return dynamic_cast<KvEmployController*>(controller_.get());
}

// Turns the first button into a lit heading that cannot be pressed, then creates the controller.
// This has to come before initContent, which does nothing without one.
void KvEmployBody::initTitle() {
  if (firstButton_) {
    firstButton_->loadTextures("btn_table_guyong_1.png", "btn_table_guyong_2.png", {});
    firstButton_->setTitleText("");
    firstButton_->setVisible(true);
    firstButton_->setTouchEnabled(false);
    firstButton_->setBrightStyle(engine::Button::BrightStyle::Highlight);
  }
  controller_ = KvControllerFactory::createController(KvControllerFactory::EMPLOY, this);
  if (controller_) addChild(controller_);
}

// Builds nothing itself: the layout and the rows wait for updateUI to be called with the offers.
void KvEmployBody::initContent() {
  if (controller_) controller_->handEvent(msg::HireOffers, this);
}

void KvEmployBody::buildLayout() {
  engine::Widget* layout = engine::LayoutReader::load(kLayout);
  if (!layout || !content_) return;
  layout->setAnchorPoint({0, 0});
  layout->setPosition({0, 0});
  content_->addChild(layout);
  // updateUI takes this pointer as the sign that the layout exists. A failed load returns before
  // this line, so the next offers message tries again.
  subWidget_ = layout;
  timeHint_ = layout->findWidget<engine::Text>("Employ_TimeHint");
  refresh_ = layout->findWidget<engine::Button>("Employ_Refresh");
  refreshFace_ = layout->findWidget<engine::ImageView>("ImageView_135");
  list_ = layout->findWidget<engine::ListView>("Employ_List");
  if (refresh_) {
    // The refresh button shares its handler with the row buttons, whose tags count up from 0, so
    // this tag must not equal a row index.
    refresh_->setTag(kRefreshTag);
    refresh_->setTouchEnabled(true);
    refresh_->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  }
  if (list_) {
    list_->setDirection(engine::ScrollDirection::Vertical);
    list_->setPosition(list_->getPosition() + engine::Vec2{kListShift, 0});
  }
}

// HireOffers redraws the whole list, while Hire only marks rows and leaves the list and its scroll
// position as they are.
void KvEmployBody::updateUI(int messageId, const std::string& /*text*/) {
  if (messageId == msg::HireOffers) {
    if (!subWidget_) buildLayout();
    changeRefrshButtonState();
    if (list_) {
      // Emptied first, or a refreshed offer would be added below the old one.
      list_->removeAllItems();
      const KvEmployInfo* employ = KvDataMgr::getInstance()->getMyEmployInfo();
      // Without hire data an empty view is used, and the list stays empty.
      const engine::JsonView offer = employ ? employ->getMyEmployerData() : engine::JsonView();
      for (int index = 0; index < static_cast<int>(offer.size()); ++index) addOneListItem(list_, offer[index], index);
    }
    // Must follow the filling of the list, because it finds the rows by index. New offers may
    // already include hired heroes.
    changeListItemState();
    KvRookieGuideHelper::getInstance()->checkGroup();
  } else if (messageId == msg::Hire) {
    changeListItemState();
    KvRookieGuideHelper::getInstance()->checkGroup();
  }
}

// Shows the time left while it is positive. At zero or below it blanks the text and picks the
// button's picture again.
void KvEmployBody::updateFrozeTimeHint(int seconds) {
  if (seconds > 0) {
    if (timeHint_) timeHint_->setString(formatTime(seconds));
    return;
  }
  // The picture depends on the stored freeze time, not on the seconds passed in, so that value
  // must be up to date by now.
  changeRefrshButtonState();
  if (timeHint_) timeHint_->setString(" ");
}

void KvEmployBody::changeRefrshButtonState() {
  if (!refreshFace_) return;
  const KvEmployInfo* employ = KvDataMgr::getInstance()->getMyEmployInfo();
  // A freeze time of 1 or more counts as frozen; without hire data the free picture is shown.
  const bool frozen = employ && employ->getMyFrozeTime() >= 1;
  refreshFace_->loadTexture(frozen ? kUnlockFace : kFreeFace);
}

// Marks the rows of heroes already hired. Marking a row again changes nothing, so it can run after
// either message.
void KvEmployBody::changeListItemState() {
  const KvEmployInfo* employ = KvDataMgr::getInstance()->getMyEmployInfo();
  if (!list_ || !employ) return;
  for (const std::int32_t index : employ->getMyEmployedListIndex()) {
    engine::Widget* row = list_->getItem(index);
    auto* button = row ? row->findWidget<engine::Button>(kButton) : nullptr;
    // An index with no row, or a row with no button, is skipped.
    if (!button) continue;
    // With touch off, the same hero cannot be hired again from this row.
    button->setTouchEnabled(false);
    button->loadTextures(kHiredRow, kHiredRow, {});
  }
}

void KvEmployBody::addOneListItem(engine::ListView* list, const engine::JsonView& row, int index) {
  engine::Widget* item = engine::LayoutReader::load(kRowTemplate);
  if (!list || !item) return;
  // The time grows with the index, so the rows come in one after another: the third row, index 2,
  // gets three times kRowSeconds.
  item->requestAnimation(true, static_cast<float>(index + 1) * kRowSeconds, engine::AnimationDirection::Right);
  if (auto* button = item->findWidget<engine::Button>(kButton)) {
    button->setTouchEnabled(true);
    button->setVisible(true);
    // The index is what buttonTouchHandler sends to the controller as the hero to hire.
    button->setTag(index);
    button->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  }
  if (auto* label = item->findWidget<engine::Text>(kSkillLabel)) label->setFontSize(kSkillFontSize);

  KvDataMgr* data = KvDataMgr::getInstance();
  // Held in a reference because it is used twice, for the detail lookup and for the head picture
  // at the end.
  const engine::Ref<KvServerBaseItemInfo> hero = detail_fill::heroOfRow(row);
  // Without a detail record the texts stay as the template has them, but the row still gets its
  // head and its button.
  if (const KvItemDetailInfo* detail = data->getItemDetailInfoByID(hero)) {
    const long color = detail->getItemLocalColor();
    const long maxColor = detail->getItemLocalMaxColor();
    const engine::Color quality = getColorById(color);
    detail_fill::setText(item, kName, detail_fill::nameWithTalent(*detail, row["soul"].asInt()), quality);
    // Comes after the name is set, since it measures the finished text.
    fitName(item);
    detail_fill::setText(item, kCurColor, detail_fill::colorName(color), quality);
    detail_fill::setText(item, kAtk, formatText("%ld", long(detail->getItemLocalAtk())));
    detail_fill::setText(item, kDef, formatText("%ld", long(detail->getItemLocalDef())));
    detail_fill::setText(item, kLife, formatText("%ld", long(detail->getItemLocalHp())));
    detail_fill::setText(item, kLevel, formatText("%ld", long(detail->getItemLocalLevel())), quality);
    detail_fill::setText(item, kMaxColor, detail_fill::colorName(maxColor), getColorById(maxColor));
    fillSkills(item, *detail, row["skill"]);
  }
  detail_fill::putInside(item, kHead, data->constructHeadWihtFrame(hero));
  // Rows are added in the order of the offer, which lets changeListItemState find them by index.
  list->pushBackCustomItem(item);
}

// Acts when the finger lifts, and does nothing without a controller. The refresh tag is tested
// first, and other tags are taken as row indexes.
void KvEmployBody::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender || !controller_) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  if (sender->getTag() == kRefreshTag) {
    controller_->handEvent(KvEmployController::kRefresh, this);
  } else if (sender->getTag() >= 0) {
    controller_->handEvent(msg::Hire, this, static_cast<std::uint64_t>(sender->getTag()));
  }
}
