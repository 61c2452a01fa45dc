/*
 * Builds the rows of the list from which a fragment is picked for compounding. getView clones the
 * row template, fills it from the fragment's record and table entry, and gives its button the data
 * index as a tag. A tap reads that tag back, fetches the record again and passes it to the
 * compound screen, which takes the selection and removes this list.
 */
#include "growth/compound/he_ceng_list_view.h"

#include <string>
#include <utility>

#include "data/data_mgr.h"
#include "growth/compound/he_ceng_body.h"
#include "growth/detail/detail_fill.h"
// The evolve list needs its body complete.
#include "growth/evolve/jinhua_body.h"
#include "growth/evolve/jinhua_list_view.h"
#include "platform/engine/widgets/text.h"
#include "quests/guide_helper.h"
#include "ui/colors.h"
#include "ui/layers/loading.h"
#include "ui/package/package_cell.h"
#include "ui/sound.h"
#include "ui/text.h"

using detail_fill::colorName;
using detail_fill::setText;

namespace {

// Added once more for each further row, so rows come in one after another: with firstIndex 20, row
// 20 gets 0.13 and row 22 gets 0.39.
constexpr float kRowStep = 0.13f;
constexpr float kLabelGap = 4;
constexpr std::pair<const char*, const char*> kLabelled[] = {
    {"Hero_List_Item_CurColor_Label", "Hero_List_Item_CurColor_Value"},
    {"Hero_List_Item_MaxColor_Label", "Hero_List_Item_MaxColor_Value"},
    {"Hero_List_Item_Level_Label", "Hero_List_Item_Level_Value"}};

}  // namespace

KvHeCengListView* KvHeCengListView::createWithContentSize(engine::Size size) {
  return engine::makeWith<KvHeCengListView>(&KvListLayer::initWithSize, size);
}

KvHeCengListView::~KvHeCengListView() { KvLoading::remove(); }

engine::Widget* KvHeCengListView::getView(int index, int firstIndex) {
  KvServerBaseItemInfo* record = getDataByIndex(index);
  engine::Widget* model = getItemModel();
  engine::Widget* row = model ? model->clone() : nullptr;
  // Without a template the result is null; without a record it is the bare clone, with no texts
  // and no listener.
  if (!record || !row) return row;
  row->setVisible(true);
  row->requestAnimation(true, float(index - firstIndex + 1) * kRowStep, engine::AnimationDirection::Right);
  setText(row, "Hero_List_Item_CurColor_Label", text("str_title_compound_color", "合成颜色:"));
  setText(row, "Hero_List_Item_MaxColor_Label", text("str_title_compound_potential", "进化潜力:"));
  setText(row, "Hero_List_Item_Level_Label", text("str_title_number", "数量:"));
  // The compound's labels are longer than the template's: each value follows its label.
  for (const auto& [label, value] : kLabelled) {
    const auto* name = row->findWidget<engine::Text>(label);
    engine::Widget* shown = row->findWidget(value);
    // Has to follow the label texts set above, as it uses their width: a label at 100 that is 80
    // wide puts its value at 184.
    if (name && shown) shown->setPositionX(name->getPosition().x + name->getContentSize().width + kLabelGap);
  }
  if (const KvItemDetailInfo* detail = KvDataMgr::getInstance()->getItemDetailInfoByID(record)) {
    const long colour = detail->getItemLocalColor();
    const engine::Color ink = getColorById(colour);
    setText(row, "Hero_list_Item_Name", detail->getItemLocalName(), ink);
    setText(row, "Hero_List_Item_CurColor_Value", colorName(colour), ink);
    setText(row, "Hero_List_Item_Atk_Value", std::to_string(detail->getItemLocalAtk()));
    setText(row, "Hero_List_Item_Def_Value", std::to_string(detail->getItemLocalDef()));
    setText(row, "Hero_List_Item_Life_Value", std::to_string(detail->getItemLocalHp()));
    // The table's number goes over a fixed 4, so 3 reads as 3/4.
    setText(row, "Hero_List_Item_Level_Value", formatText("%ld/4", long(detail->getItemLocalNumbers())), ink);
    setText(row, "Hero_List_Item_MaxColor_Value", colorName(detail->getItemLocalMaxColor()),
            getColorById(detail->getItemLocalMaxColor()));
    KvJinHuaListView::showSkills(row, *detail);
  }
  detail_fill::putPlainCell(row, "Hero_List_Item_Head", record);
  if (engine::Widget* button = row->findWidget("Hero_List_Item_Button")) {
    button->setTouchEnabled(true);
    button->setVisible(true);
    // Carries the index in the whole data set, not the place on the screen, which is what
    // getDataByIndex expects in the listener.
    button->setTag(index);
    button->addTouchEventListener(this, [this](engine::Widget* sender, engine::TouchEventType type) {
      if (type != engine::TouchEventType::Ended) return;
      KvSound::getInstance()->playSfx(KvSound::SfxButton06);
      KvServerBaseItemInfo* picked = getDataByIndex(sender->getTag());
      KvHeCengBody* body = body_.get();
      if (!body || !picked) return;
      // The call below takes the list off the screen and clears the body's reference to it. This
      // one keeps the list alive until its own listener has returned.
      engine::Ref<KvHeCengListView> keep(this);
      body->updateUiFromListIndex(picked);
      KvRookieGuideHelper::getInstance()->checkGroup();
    });
  }
  return row;
}
