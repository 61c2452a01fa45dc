/*
 * Fills the list view of the battle body with one of four contents: the cities reached, the stages
 * of a city, the activities, or the stages of an activity. Each fill empties the list first, then
 * reads the table rows, loads an item layout and appends it with a fly-in delay. Ids travel in
 * widget tags: a row's main button carries its city, activity or stage id, and touches go to the
 * body's `buttonTouchHandler`. The fills keep no state between calls, so a change of progress or
 * time shows after the next fill.
 */
#include "battle/map/campaign_lists.h"

#include <algorithm>
#include <vector>

#include "battle/map/battle_body.h"
#include "battle/map/stage_stars.h"
#include "data/data_mgr.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/layout_reader.h"
#include "platform/engine/widgets/text.h"
#include "ui/text.h"

namespace campaign_lists {
namespace {

constexpr std::string_view kCityItem = "zel_city_list_item.json";
constexpr std::string_view kStageItem = "zel_stage_list_item_1.json";
constexpr std::string_view kFooter = "zel_stage_last_1.json";
constexpr std::string_view kDone = "font_battle_stage_done.png";
constexpr std::string_view kNotDone = "font_battle_stage_not_done.png";
constexpr engine::Color kOpenColor{24, 245, 123, 255};
constexpr engine::Color kClosedColor{239, 25, 25, 255};

void reportTo(KvBattleBody& body, engine::Widget* button) {
  if (!button) return;
  button->setTouchEnabled(true);
  // The listener holds a plain pointer to the body, so the body must outlive the button's
  // listener.
  button->addTouchEventListener(&body, [body = &body](engine::Widget* sender, engine::TouchEventType type) {
    body->buttonTouchHandler(sender, type);
  });
}

void setText(engine::Widget* root, std::string_view name, std::string_view value) {
  // A layout without the named text is passed over silently, so a renamed widget shows as a text
  // that is not filled in.
  if (auto* label = root->findWidget<engine::Text>(name)) label->setString(value);
}

/// Empties the list and scrolls it to the top.
engine::ListView* emptyList(KvBattleBody& body) {
  engine::ListView* list = body.getListview();
  // Without a list view the fill functions return at once, before they read a table.
  if (!list) return nullptr;
  list->removeAllItems();
  list->jumpToTop();
  return list;
}

void append(engine::ListView& list, engine::Widget* item, float delay) {
  // The item must not be null; the delay is in seconds from now, so callers raise it item by item
  // to get a staggered entry.
  item->requestAnimation(true, delay, engine::AnimationDirection::Right);
  list.pushBackCustomItem(item);
}

/// One stage row: name, energy, the drop and sweep buttons, and (for the campaign) stars, mark and special look.
engine::Widget* stageItem(KvBattleBody& body, const KvStageInfo& stage, int stageId, bool campaign, bool done,
                          bool last) {
  engine::Widget* item = engine::LayoutReader::load(kStageItem);
  if (!item) return nullptr;
  item->setTouchEnabled(true);
  setText(item, "ZEL_Stage_Item_Name", stage.getStageName());
  if (auto* energy = item->findWidget<engine::Text>("ZEL_Stage_Item_Tili")) {
    energy->setString(text("str_hint_tili", "Energy:%d", stage.getCostEnergy()));
    energy->setFontSize(24);
    energy->getRenderer()->enableShadow({2, -4}, 0.8f, 2);
  }
  auto* button = item->findWidget<engine::Button>("ZEL_Stage_Button");
  // Everything below sits inside this button, so without it the row keeps just its name and
  // energy.
  if (!button) return item;
  // The main button's tag is the stage id. The drop and sweep buttons get fixed tags instead,
  // which say what was touched but not for which stage.
  button->setTag(stageId);
  reportTo(body, button);
  if (campaign && last) {
    button->loadTextures("battle_stage_item_bkg_special_1.png", "battle_stage_item_bkg_special_2.png", {});
  }
  if (engine::Widget* drop = button->findWidget("bt_drop")) {
    drop->setTag(KvBattleBody::TAG_DROP);
    reportTo(body, drop);
  }
  if (engine::Widget* sweep = button->findWidget("bt_sweep")) {
    sweep->setTag(KvBattleBody::TAG_SWEEP);
    sweep->setVisible(true);
    reportTo(body, sweep);
  }
  // Activity rows get a mark too: they pass `done` as false and so show the not-done picture.
  if (auto* mark = button->findWidget<engine::ImageView>("ZEL_Stage_State")) mark->loadTexture(done ? kDone : kNotDone);
  if (campaign) {
    const int stars = stage_stars::saved(stageId);
    for (int star = 1; star <= 3; ++star) {
      // With 2 saved stars, Star_1 and Star_2 are shown and Star_3 is hidden; with 0 all three are
      // hidden.
      if (engine::Widget* image = button->findWidget(formatText("Star_%d", star))) image->setVisible(stars >= star);
    }
  }
  return item;
}

void appendFooter(engine::ListView& list, const std::string& name, const std::string& description) {
  engine::Widget* footer = engine::LayoutReader::load(kFooter);
  if (!footer) return;
  setText(footer, "title", name);
  setText(footer, "des", description);
  // The footer uses one step of delay however long the list is, so it flies in together with the
  // first row and not after the last.
  append(list, footer, kItemDelay);
}

}  // namespace

KvCityInfo* cityRow(int cityId, bool elite) {
  KvDataMgr* data = KvDataMgr::getInstance();
  KvCityInfo* row = elite ? data->getEliteCityInfo(cityId) : data->getCityInfo(cityId);
  // A row counts only with a real stage range: 1 to 10 passes, while 0 to 0 or 10 to 9 gives null.
  // Callers can therefore loop from LowID to UpperID without checking the bounds again.
  return row && row->getLowID() >= 1 && row->getUpperID() >= row->getLowID() ? row : nullptr;
}

KvStageInfo* stageRow(int stageId) {
  // Ids below 1 never reach the table, and a blank row is recognised by its empty stage name.
  KvStageInfo* row = stageId >= 1 ? KvDataMgr::getInstance()->getStageInfo(stageId) : nullptr;
  return row && !row->getStageName().empty() ? row : nullptr;
}

int cityCount(bool elite) {
  KvDataMgr* data = KvDataMgr::getInstance();
  const KvRoleInfo* role = data->getMyRoleInfo();
  const KvCityInfo* first = elite ? data->getEliteCityInfo(1) : data->getCityInfo(1);
  const int reached = elite ? role->getMyEliteCity() : role->getMyCity();
  // The first row holds the limit for the whole table: with 7 cities reached and a MaxCity of 5
  // the result is 5. Without that row it is 0, and `fillCities` adds nothing.
  return first ? std::min(reached, first->getMaxCity()) : 0;
}

bool isOpen(const KvActivityInfo& row, int weekday, int hour, int minute) {
  const int now = hour * 60 + minute;
  for (const auto& window : row.getActivityOpenData()) {
    // Just the window's day is reduced modulo 7, so `weekday` must come in as 0 to 6.
    if (!window || window->getWeek() % 7 != weekday) continue;
    const int start = window->getStartHour() * 60 + window->getStartMin();
    const int end = window->getEndHour() * 60 + window->getEndMin();
    // Times are compared as minutes since midnight: a window from 12:00 to 14:00 is 720 to 840, so
    // 14:00 is still open and 14:01 is not.
    if (start <= now && now <= end) return true;
  }
  return false;
}

std::string openDays(const KvActivityInfo& row) {
  std::string days;
  for (const auto& window : row.getActivityOpenData()) {
    if (!window) continue;
    if (!days.empty()) days += ",";
    // Days 7 and 0 use the same text key, `str_day_0`. Two windows on one day name that day twice.
    days += text(formatText("str_day_%d", window->getWeek() % 7), "week xxx");
  }
  return days;
}

void fillCities(KvBattleBody& body, bool elite) {
  engine::ListView* list = emptyList(body);
  if (!list) return;
  const int newest = cityCount(elite);
  int position = 0;
  // The newest city comes first, so the one being played is at the top without scrolling.
  for (int city = newest; city >= 1; --city) {
    const KvCityInfo* row = cityRow(city, elite);
    if (!row) continue;
    engine::Widget* item = engine::LayoutReader::load(kCityItem);
    if (!item) return;
    setText(item, "ZEL_City_Item_Name", row->getCityName());
    if (auto* button = item->findWidget<engine::Button>("ZEL_City_Button")) {
      button->setTag(city);
      reportTo(body, button);
    }
    if (auto* mark = item->findWidget<engine::ImageView>("ZEL_City_State")) {
      // Only the newest city reached counts as unfinished; progress has moved past the others.
      mark->loadTexture(city == newest ? kNotDone : kDone);
    }
    // `position` rises for added items only, so a skipped city leaves no pause: the first item
    // waits 0.13 seconds, the third 0.39.
    append(*list, item, ++position * kItemDelay);
  }
}

void fillStages(KvBattleBody& body, int cityId, bool elite) {
  engine::ListView* list = emptyList(body);
  if (!list) return;
  KvDataMgr* data = KvDataMgr::getInstance();
  const KvCityInfo* row = cityRow(cityId, elite);
  if (!row) return;
  const int current = elite ? data->getMyRoleInfo()->getMyEliteStage() : data->getMyRoleInfo()->getMyStage();
  // For a city with stages 11 to 20 and current stage 14, the rows are 14 down to 11 and only 14
  // is not done. With current stage 25 the rows are 20 down to 11, all done, and 20 gets the
  // special look. With current stage 10 only the footer is added.
  const int top = std::min(current, row->getUpperID());
  int position = 0;
  for (int stageId = top; stageId >= row->getLowID(); --stageId) {
    const KvStageInfo* stage = stageRow(stageId);
    if (!stage) continue;
    engine::Widget* item = stageItem(body, *stage, stageId, true, stageId != current, stageId == row->getUpperID());
    if (item) append(*list, item, ++position * kItemDelay);
  }
  appendFooter(*list, row->getCityName(), row->getCityDes());
}

void fillActivityStages(KvBattleBody& body, int activityId) {
  engine::ListView* list = emptyList(body);
  if (!list) return;
  KvDataMgr* data = KvDataMgr::getInstance();
  const KvActivityInfo* row = data->getActivityInfo(activityId);
  if (!row) return;
  // Activity stages ascend and do not depend on the player's progress.
  for (int stageId = row->getLowID(); stageId <= row->getUpperID(); ++stageId) {
    const KvStageInfo* stage = stageRow(stageId);
    if (!stage) continue;
    if (engine::Widget* item = stageItem(body, *stage, stageId, false, false, false)) {
      // The delay follows the id and not the number of rows added: with LowID 101, stage 103 waits
      // 0.39 seconds even if 102 has no row.
      append(*list, item, static_cast<float>(stageId - row->getLowID() + 1) * kItemDelay);
    }
  }
  appendFooter(*list, row->getCityName(), row->getCityDes());
}

void fillActivities(KvBattleBody& body) {
  engine::ListView* list = emptyList(body);
  if (!list) return;
  // The layout is loaded once and cloned per activity; the model itself is never put in the list.
  engine::Widget* model = engine::LayoutReader::load(kCityItem);
  if (!model) return;
  KvDataMgr* data = KvDataMgr::getInstance();
  const KvServerTime* clock = data->getMyServerTime();
  // Until a server clock is known, windows are judged as if it were 00:00 on day 0.
  const int weekday = clock ? clock->getWeek() : 0, hour = clock ? clock->getHour() : 0;
  const int minute = clock ? clock->getMin() : 0;
  std::vector<engine::Widget*> open, closed;
  for (int activity = 1; activity <= data->getActivityNumber(); ++activity) {
    const KvActivityInfo* row = data->getActivityInfo(activity);
    if (!row) continue;
    const bool isOpenNow = isOpen(*row, weekday, hour, minute);
    engine::Widget* item = model->clone();
    item->setTouchEnabled(true);
    if (auto* button = item->findWidget<engine::Button>("ZEL_City_Button")) {
      // The tag is the row's own city id, not the loop index.
      button->setTag(row->getCityID());
      reportTo(body, button);
      // A closed activity is dimmed by the disabled look.
      button->setTouchEnabled(isOpenNow);
      button->setEnabled(isOpenNow);
    }
    if (auto* hint = item->findWidget<engine::Text>("ZEL_City_Time_Hint")) {
      hint->setString(text("str_activity_hint", "%s open", openDays(*row)));
      hint->setTextColor(isOpenNow ? kOpenColor : kClosedColor);
    }
    if (engine::Widget* mark = item->findWidget("ZEL_City_State")) mark->setVisible(false);
    setText(item, "ZEL_City_Item_Name", row->getCityName());
    (isOpenNow ? open : closed).push_back(item);
  }
  // Open activities come before closed ones, and each group keeps its table order.
  open.insert(open.end(), closed.begin(), closed.end());
  // Delays start at 0 here, so the first activity enters at once.
  for (std::size_t k = 0; k < open.size(); ++k) append(*list, open[k], static_cast<float>(k) * kActivityDelay);
}

}  // namespace campaign_lists
