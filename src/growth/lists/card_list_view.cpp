/*
 * Builds the rows of a card picking list and reports the picked card through a callback. The base
 * list asks getView for a row by index; the row is cloned from the template, filled from the
 * card's detail record, and given its head picture and badge. The index travels as the button's
 * tag, and buttonTouchHandler uses it to find the card again. The callback may destroy the list,
 * so the handler holds on to what it still needs.
 */
#include "growth/lists/card_list_view.h"

#include <string_view>

#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/records/item_detail_info.h"
#include "data/records/skill_info.h"
#include "growth/detail/detail_fill.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/text.h"
#include "ui/colors.h"
#include "ui/layers/loading.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr std::string_view kName = "Hero_list_Item_Name";
constexpr std::string_view kCurColor = "Hero_List_Item_CurColor_Value";
constexpr std::string_view kMaxColor = "Hero_List_Item_MaxColor_Value";
constexpr std::string_view kAtk = "Hero_List_Item_Atk_Value";
constexpr std::string_view kDef = "Hero_List_Item_Def_Value";
constexpr std::string_view kLife = "Hero_List_Item_Life_Value";
constexpr std::string_view kLevel = "Hero_List_Item_Level_Value";
constexpr std::string_view kSkill = "Hero_List_Item_Skill_Value";
constexpr std::string_view kHead = "Hero_List_Item_Head";
constexpr std::string_view kButton = "Hero_List_Item_Button";

/// The first skill's name in the skill text, and the second's in a copy just after it.
void fillSkills(engine::Widget* row, const KvItemDetailInfo& detail) {
  auto* skillText = row->findWidget<engine::Text>(kSkill);
  const KvSkillInfo* first = detail.getItemLocalSkillInfo01();
  const KvSkillInfo* second = detail.getItemLocalSkillInfo02();
  // A card with only a second skill shows that one in the first place; a card with neither keeps
  // the template's text.
  const KvSkillInfo* shown = first ? first : second;
  if (!skillText || !shown) return;
  skillText->setString(shown->getSkillLocalName());
  skillText->setTextColor(getColorById(shown->getSkillColor()));
  // Without a first skill the text already names the second; it is not shown twice.
  if (!first || !second) return;
  // Cloned after the first name has been set, so the copy starts from the same style and the width
  // used below is that of the final text.
  auto* copy = dynamic_cast<engine::Text*>(skillText->clone());
  if (!copy || !skillText->getParent()) return;
  copy->setString(formatText("%s", second->getSkillLocalName()));
  copy->setTextColor(getColorById(second->getSkillColor()));
  const engine::Vec2 at = skillText->getPosition();
  // The second name starts where the first ends: a text at x 100 with a width of 60 puts the copy
  // at x 160. This lines up when the text is anchored at its left edge.
  copy->setPosition({at.x + skillText->getContentSize().width, at.y});
  skillText->getParent()->addChild(copy);
}

/// The head in its colour frame, with the badge of a compounding card or a card in the formation.
void fillHead(engine::Widget* row, KvServerBaseItemInfo* card) {
  engine::Widget* head = row->findWidget(kHead);
  if (!head) return;
  engine::Sprite* picture = KvDataMgr::getInstance()->constructHeadWihtFrame(card);
  if (!picture) return;
  const engine::Size room = head->getContentSize();
  picture->setPosition({room.width / 2, room.height / 2});
  head->addNode(picture);
  // A card in any other state keeps a null badge and gets no mark.
  const char* badge = nullptr;
  if (card->getItemServerState() == ItemState::Compounding) {
    badge = KvCardListView::CompoundBadge;
  } else if (card->getItemServerState() == ItemState::InFormation) {
    badge = KvCardListView::FormationBadge;
  }
  if (!badge) return;
  if (engine::Sprite* mark = engine::Sprite::create(badge)) {
    const engine::Size size = picture->getContentSize();
    mark->setPosition({size.width / 2, size.height / 2});
    // The mark is a child of the picture, not of the head widget, so it is centred by the
    // picture's size and moves with it.
    picture->addChild(mark);
  }
}

}  // namespace

KvCardListView* KvCardListView::createWithContentSize(engine::Size size) {
  return engine::makeWith<KvCardListView>(&KvCardListView::initWithSize, size);
}

KvCardListView::~KvCardListView() {
  // The screen removes the list when a card was picked; the overlay of a request sent meanwhile goes with it.
  KvLoading::remove(tag::Loading);
}

KvCardListView* KvCardListView::setItemClickCB(ItemClickCB callback) {
  itemClickCB_ = std::move(callback);
  return this;
}

// Gives null when the index has no card or no template is set. Otherwise the caller gets a fresh
// row; the template itself is only cloned, never changed.
engine::Widget* KvCardListView::getView(int index, int first) {
  KvServerBaseItemInfo* card = getDataByIndex(index);
  engine::Widget* model = getItemModel();
  if (!card || !model) return nullptr;
  engine::Widget* row = model->clone();
  row->setVisible(true);
  // The delay counts from the batch's first row, not from the top of the list. With first 20, row
  // 20 waits 0.05 seconds and row 22 waits 3 * 0.05 = 0.15, so later batches do not start ever
  // later.
  row->requestAnimation(true, float(index - first + 1) * RowDelay, engine::AnimationDirection::Right);

  if (auto* button = row->findWidget<engine::Button>(kButton)) {
    button->setTouchEnabled(true);
    button->setVisible(true);
    button->setTag(index);
    button->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  }

  // Without a detail record the texts stay as in the template, but the row still gets its button
  // and head.
  if (const KvItemDetailInfo* detail = KvDataMgr::getInstance()->getItemDetailInfoByID(card)) {
    const long color = detail->getItemLocalColor();
    const long maxColor = detail->getItemLocalMaxColor();
    // The current colour tints the name, the colour name and the level; the maximum colour's name
    // is tinted by its own value.
    const engine::Color quality = getColorById(color);
    detail_fill::setText(row, kName, detail->getItemLocalName(), quality);
    detail_fill::setText(row, kCurColor, detail_fill::colorName(color), quality);
    detail_fill::setText(row, kMaxColor, detail_fill::colorName(maxColor), getColorById(maxColor));
    detail_fill::setText(row, kAtk, formatText("%ld", long(detail->getItemLocalAtk())));
    detail_fill::setText(row, kDef, formatText("%ld", long(detail->getItemLocalDef())));
    detail_fill::setText(row, kLife, formatText("%ld", long(detail->getItemLocalHp())));
    detail_fill::setText(row, kLevel, formatText("%ld", long(detail->getItemLocalLevel())), quality);
    fillSkills(row, *detail);
  }
  fillHead(row, card);
  return row;
}

void KvCardListView::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  if (!itemClickCB_) return;
  // The screen may remove the list in the callback.
  const engine::Ref<KvCardListView> self = this;
  // The callback is copied because it may replace itemClickCB_ or drop the list while it runs,
  // which would otherwise destroy the function being executed. The tag is looked up only now, and
  // an index without a card calls nothing.
  const ItemClickCB callback = itemClickCB_;
  if (KvServerBaseItemInfo* card = getDataByIndex(sender->getTag())) callback(card);
}
