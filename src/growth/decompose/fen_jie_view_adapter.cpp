/*
 * Builds the rows of the decompose pick list and records which are ticked. getView clones the row
 * model, fills in one item and tags its check box with the row index; selectedStateEvent uses that
 * tag to update selected_, and onOkCB hands all rows and the ticks to the screen. Because ticks
 * are held by index, the data must keep its order while the list is in use.
 */
#include "growth/decompose/fen_jie_view_adapter.h"

#include <algorithm>
#include <string_view>

#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/records/item_detail_info.h"
#include "data/records/skill_info.h"
#include "growth/decompose/fen_jie_body.h"
#include "growth/detail/detail_fill.h"
#include "platform/engine/widgets/text.h"
#include "ui/colors.h"
#include "ui/package/package_cell.h"
#include "ui/popups/pop_up.h"
#include "ui/text.h"

namespace {

constexpr std::string_view kName = "Hero_list_Item_Name";
constexpr std::string_view kAtk = "Hero_List_Item_Atk_Value";
constexpr std::string_view kDef = "Hero_List_Item_Def_Value";
constexpr std::string_view kLife = "Hero_List_Item_Life_Value";
constexpr std::string_view kSkillLabel = "Hero_List_Item_Life_Skill";
constexpr std::string_view kSkill = "Hero_List_Item_Skill_Value";
constexpr std::string_view kHead = "Hero_List_Item_Head";
constexpr std::string_view kCheckBox = "Hero_List_Item_CB";
constexpr std::string_view kButton = "Hero_List_Item_Button";

}  // namespace

engine::Widget* KvFenJieViewAdapter::getView(int index) {
  KvServerBaseItemInfo* record = getDataByIndex(index);
  engine::Widget* model = getItemModel();
  // Without a record or a model there is no row, and the caller gets null.
  if (!record || !model) return nullptr;
  // The model itself stays untouched, as each row is cloned from it.
  engine::Widget* row = model->clone();
  row->setVisible(true);

  if (const KvItemDetailInfo* detail = KvDataMgr::getInstance()->getItemDetailInfoByID(record)) {
    detail_fill::setText(row, kName, detail->getItemLocalName(), getColorById(detail->getItemLocalColor()));
    detail_fill::setText(row, kAtk, formatText("%ld", long(detail->getItemLocalAtk())));
    detail_fill::setText(row, kDef, formatText("%ld", long(detail->getItemLocalDef())));
    detail_fill::setText(row, kLife, formatText("%ld", long(detail->getItemLocalHp())));
  }
  if (record->getItemServerType() == ItemType::Equipment) {
    // Equipment has no skill: neither the label nor its placeholder show.
    for (const std::string_view name : {kSkillLabel, kSkill}) {
      if (engine::Widget* widget = row->findWidget(name)) widget->setVisible(false);
    }
  } else {
    fillSkills(row, record);
  }
  detail_fill::putPlainCell(row, kHead, record);

  if (auto* box = row->findWidget<engine::CheckBox>(kCheckBox)) {
    box->setTag(index);
    // The tick comes from selected_, so a row that is built again shows it again. It is set before
    // the listener is added, so restoring it is not taken for a tap.
    box->setSelected(std::find(selected_.begin(), selected_.end(), index) != selected_.end());
    box->setTouchEnabled(true);
    box->addEventListener(
        this, [this](engine::CheckBox* sender, engine::CheckBox::Event event) { selectedStateEvent(sender, event); });
  }
  if (engine::Widget* button = row->findWidget(kButton)) {
    button->setTouchEnabled(false);
    button->setVisible(true);
    button->setTag(index);
  }
  return row;
}

void KvFenJieViewAdapter::fillSkills(engine::Widget* row, KvServerBaseItemInfo* record) {
  const KvItemDetailInfo* detail = KvDataMgr::getInstance()->getItemDetailInfoByID(record);
  auto* skillText = row->findWidget<engine::Text>(kSkill);
  if (!detail || !skillText) return;
  const KvSkillInfo* first = detail->getItemLocalSkillInfo01();
  const KvSkillInfo* second = detail->getItemLocalSkillInfo02();
  // The first skill is preferred and the second steps in when there is no first. With neither, the
  // text of the template stays.
  const KvSkillInfo* shown = first ? first : second;
  if (!shown) return;
  skillText->setString(shown->getSkillLocalName());
  skillText->setTextColor(getColorById(shown->getSkillColor()));
  if (!first || !second || !skillText->getParent()) return;
  // Two skills need two texts, as each name has its own colour; the clone takes over the look of
  // the first.
  auto* copy = dynamic_cast<engine::Text*>(skillText->clone());
  if (!copy) return;
  copy->setString(formatText("%s", second->getSkillLocalName()));
  copy->setTextColor(getColorById(second->getSkillColor()));
  const engine::Vec2 at = skillText->getPosition();
  // Measured after the first name was set, so the offset fits it: at x 100 with a width of 80, the
  // second name is placed at x 180.
  copy->setPosition({at.x + skillText->getContentSize().width, at.y});
  skillText->getParent()->addChild(copy);
}

void KvFenJieViewAdapter::onOkCB() {
  // The screen is held weakly and may be gone by now; then the ticks are dropped.
  KvFenJieBody* screen = screen_.get();
  if (!screen) return;
  ItemList records;
  records.reserve(std::size_t(getDataSize()));
  // All rows are passed, not just the ticked ones, because the indexes in selected_ refer to the
  // full list.
  for (int i = 0; i < getDataSize(); ++i) records.emplace_back(getDataByIndex(i));
  screen->updateUiFromList(records, selected_);
}

void KvFenJieViewAdapter::selectedStateEvent(engine::CheckBox* sender, engine::CheckBox::Event event) {
  if (!sender) return;
  const int index = sender->getTag();
  const auto found = std::find(selected_.begin(), selected_.end(), index);
  if (event == engine::CheckBox::Event::Unselected) {
    // The other ticks keep their order: {4, 9, 2} without 9 is {4, 2}.
    if (found != selected_.end()) selected_.erase(found);
    return;
  }
  // An index is stored once at most; a duplicate would use up one of the places and put the item
  // into the choice twice.
  if (found != selected_.end()) return;
  if (int(selected_.size()) >= MaxSelected) {
    // The box already shows its tick when the event arrives, so the 21st has to be unticked again
    // to agree with selected_.
    sender->setSelected(false);
    KvPopUp::show(text("str_hint_decom_hint_num", "最多同时分解%d个物品", MaxSelected));
    return;
  }
  selected_.push_back(index);
}
