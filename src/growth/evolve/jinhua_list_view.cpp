/*
 * Builds the rows of the card list from which a card is picked for evolving. For each index
 * getView loads a fresh row layout, fills it from the record and its detail, and adds the head
 * picture with a state badge. The row's button carries the index as its tag; a finished tap turns
 * it back into a record and passes that to the body, which is held weakly.
 */
#include "growth/evolve/jinhua_list_view.h"

#include "data/data_mgr.h"
#include "growth/detail/detail_fill.h"
#include "growth/evolve/jinhua_body.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/layout_reader.h"
#include "platform/engine/widgets/text.h"
#include "ui/colors.h"
#include "ui/layers/loading.h"

using detail_fill::colorName;
using detail_fill::setText;

namespace {

constexpr const char* kRowLayout = "zel_hero_list_item_1.json";
constexpr float kRowStep = 0.05f;

}  // namespace

KvJinHuaListView* KvJinHuaListView::createWithContentSize(engine::Size size) {
  return engine::makeWith<KvJinHuaListView>(&KvListLayer::initWithSize, size);
}

KvJinHuaListView::~KvJinHuaListView() { KvLoading::remove(); }

void KvJinHuaListView::showSkills(engine::Widget* row, const KvItemDetailInfo& detail) {
  const KvSkillInfo* first = detail.getItemLocalSkillInfo01();
  const KvSkillInfo* second = detail.getItemLocalSkillInfo02();
  // Either skill may be missing; with neither, the text keeps what the layout gave it.
  const KvSkillInfo* shown = first ? first : second;
  auto* skill = row ? row->findWidget<engine::Text>("Hero_List_Item_Skill_Value") : nullptr;
  if (!skill || !shown) return;
  skill->setString(shown->getSkillLocalName());
  skill->setTextColor(getColorById(shown->getSkillColor()));
  if (!first || !second) return;
  // The copy is made after the first name is set, because its place depends on that name's width:
  // a text at x 100 that is 40 wide puts the second name at 140.
  if (auto* copy = dynamic_cast<engine::Text*>(skill->clone())) {
    copy->setString(second->getSkillLocalName());
    copy->setTextColor(getColorById(second->getSkillColor()));
    copy->setPositionX(skill->getPosition().x + skill->getContentSize().width);
    skill->getParent()->addChild(copy);
  }
}

engine::Widget* KvJinHuaListView::getView(int index, int firstIndex) {
  KvServerBaseItemInfo* record = getDataByIndex(index);
  engine::Widget* row = engine::LayoutReader::load(kRowLayout);
  // A row without a record is returned unfilled; a layout that failed to load gives null.
  if (!record || !row) return row;
  // The value counts from the first row of the batch, starting at one step: index 7 with
  // firstIndex 5 gives 3 * 0.05 = 0.15.
  row->requestAnimation(true, float(index - firstIndex + 1) * kRowStep, engine::AnimationDirection::Right);
  KvDataMgr* data = KvDataMgr::getInstance();
  const KvItemDetailInfo* detail = data->getItemDetailInfoByID(record);
  // Without a detail the texts stay as the layout has them, while the head and the button are
  // still set up.
  if (detail) {
    const engine::Color color = getColorById(detail->getItemLocalColor());
    setText(row, "Hero_list_Item_Name", detail->getItemLocalName(), color);
    setText(row, "Hero_List_Item_CurColor_Value", colorName(detail->getItemLocalColor()), color);
    setText(row, "Hero_List_Item_MaxColor_Value", colorName(detail->getItemLocalMaxColor()),
            getColorById(detail->getItemLocalMaxColor()));
    setText(row, "Hero_List_Item_Atk_Value", std::to_string(detail->getItemLocalAtk()));
    setText(row, "Hero_List_Item_Def_Value", std::to_string(detail->getItemLocalDef()));
    setText(row, "Hero_List_Item_Life_Value", std::to_string(detail->getItemLocalHp()));
    setText(row, "Hero_List_Item_Level_Value", std::to_string(detail->getItemLocalLevel()), color);
    showSkills(row, *detail);
  }
  if (engine::Widget* head = row->findWidget("Hero_List_Item_Head")) {
    if (engine::Sprite* picture = data->constructHeadWihtFrame(record)) {
      const engine::Size size = head->getContentSize();
      picture->setPosition({size.width / 2, size.height / 2});
      head->addNode(picture);
      // Only these two states have a badge; a card in any other state shows the bare picture.
      const char* badge = record->getItemServerState() == ItemState::Compounding   ? "font_card_status_hechengzhong.png"
                          : record->getItemServerState() == ItemState::InFormation ? "font_card_status_zhenfazhong.png"
                                                                                   : nullptr;
      if (badge) {
        if (engine::Sprite* mark = engine::Sprite::create(badge)) {
          mark->setPosition({size.width / 2, 15});
          // Order 1 keeps the badge above the head picture.
          head->addNode(mark, 1);
        }
      }
    }
  }
  if (auto* button = row->findWidget("Hero_List_Item_Button")) {
    button->setTouchEnabled(true);
    button->setVisible(true);
    button->setTag(index);
    button->addTouchEventListener(this, [this](engine::Widget* sender, engine::TouchEventType type) {
      if (type != engine::TouchEventType::Ended) return;
      // The record is looked up at the tap, not when the row was built, so a list that has changed
      // gives its present entry, and a null one is ignored.
      KvServerBaseItemInfo* picked = getDataByIndex(sender->getTag());
      if (KvJinHuaBody* body = body_.get(); body && picked) body->pickFromList(picked);
    });
  }
  return row;
}
