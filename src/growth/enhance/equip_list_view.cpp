/*
 * Builds the rows of an equipment pick list and passes a tapped row's record to the owner. Each
 * row is a clone of the list's item model, with the labels equipment has no use for hidden, its
 * texts filled from the detail record and a plain cell as picture. The row's button carries the
 * index as its tag, and the touch handler uses that tag to find the record again.
 */
#include "growth/enhance/equip_list_view.h"

#include "data/data_mgr.h"
#include "growth/detail/detail_fill.h"
#include "growth/formulas.h"
#include "platform/engine/widgets/text.h"
#include "ui/colors.h"
#include "ui/layers/loading.h"
#include "ui/package/package_cell.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

/// Seconds of fly-in per row of a batch.
constexpr float kRowFlySeconds = 0.13f;
// With their labels go the values beside them, which equipment does not have.
constexpr const char* kHiddenTexts[] = {"Hero_List_Item_CurColor_Label", "Hero_List_Item_MaxColor_Label",
                                        "Hero_List_Item_Level_Label",    "Hero_List_Item_Life_Skill",
                                        "Hero_List_Item_CurColor_Value", "Hero_List_Item_MaxColor_Value",
                                        "Hero_List_Item_Level_Value",    "Hero_List_Item_Skill_Value"};

void setRowText(engine::Widget* row, const char* name, const std::string& value) {
  if (auto* label = row->findWidget<engine::Text>(name)) label->setString(value);
}

}  // namespace

KvEquipListView* KvEquipListView::createWithContentSize(engine::Size size) {
  return engine::makeWith<KvEquipListView>(&KvListLayer::initWithSize, size);
}

KvEquipListView::~KvEquipListView() { KvLoading::remove(TAG_LOADING); }

// Gives null when the index has no record or no row model is set. An item without a detail record
// still gets a row with picture and button, only its texts stay as the model has them.
engine::Widget* KvEquipListView::getView(int index, int firstIndex) {
  KvServerBaseItemInfo* item = getDataByIndex(index);
  engine::Widget* model = getItemModel();
  if (item == nullptr || model == nullptr) return nullptr;
  engine::Widget* row = model->clone();
  row->setVisible(true);
  // Later rows of a batch take longer, so they arrive one after another: index 7 in a batch
  // starting at 5 gets 3 * 0.13 = 0.39 seconds.
  row->requestAnimation(true, float(index - firstIndex + 1) * kRowFlySeconds, engine::AnimationDirection::Right);
  for (const char* name : kHiddenTexts) {
    if (engine::Widget* hidden = row->findWidget(name)) hidden->setVisible(false);
  }
  KvDataMgr* data = KvDataMgr::getInstance();
  if (const KvItemDetailInfo* detail = data->getItemDetailInfoByID(item)) {
    if (auto* name = row->findWidget<engine::Text>("Hero_list_Item_Name")) {
      name->setString(detail->getItemLocalName());
      name->setTextColor(getColorById(detail->getItemLocalColor()));
    }
    // Without a bonus record each stat still shows both terms, such as "100+0".
    const engine::Ref<AddedAttributes> add = KvServerAlgUtil::getEquipRankAdd(item, item->getStrengthenRank());
    const auto stat = [](long base, int part) { return formatText("%ld+%d", base, part); };
    setRowText(row, "Hero_List_Item_Atk_Value", stat(detail->getItemLocalAtk(), add ? add->atk : 0));
    setRowText(row, "Hero_List_Item_Def_Value", stat(detail->getItemLocalDef(), add ? add->def : 0));
    setRowText(row, "Hero_List_Item_Life_Value", stat(detail->getItemLocalHp(), add ? add->hp : 0));
  }
  detail_fill::putPlainCell(row, "Hero_List_Item_Head", item);
  if (engine::Widget* button = row->findWidget("Hero_List_Item_Button")) {
    button->setTouchEnabled(true);
    button->setVisible(true);
    // The tag has to match the index given to `getDataByIndex`, as it is all the handler gets to
    // identify the row.
    button->setTag(index);
    button->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { rowTouched(sender, type); });
  }
  return row;
}

void KvEquipListView::rowTouched(engine::Widget* sender, engine::TouchEventType type) {
  // Only a finished tap counts; the other touch phases pass without sound or action.
  if (type != engine::TouchEventType::Ended || sender == nullptr) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  // The record is looked up at tap time and held by a reference, so it stays valid through the
  // callable even if the list lets go of it.
  engine::Ref<KvServerBaseItemInfo> item = getDataByIndex(sender->getTag());
  if (item && click_) {
    // The callable usually closes this list; it runs from a copy that outlives that.
    const ItemClick click = click_;
    click(item);
  }
}
