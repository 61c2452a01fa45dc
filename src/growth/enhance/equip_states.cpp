/*
 * Drives the enhance screen through two states, one for enhancing and one for advancing an item.
 * The screen's events arrive at `execute`, which switches tab, opens the rules or the pick list,
 * sends the request to the controller, or plays the result animation and redraws. Both states work
 * on the same screen and hand the chosen item on when the tab changes, so a pick survives the
 * switch.
 */
#include "growth/enhance/equip_states.h"

#include <map>
#include <string>

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "growth/enhance/qiang_hua_body.h"
#include "ui/controller/controller_interface.h"
#include "ui/popups/multi_text_pop.h"
#include "ui/text.h"

namespace {

constexpr engine::Size kRulesSize{400, 500};
constexpr engine::Color kRulesColour{247, 234, 29, 255};

struct RuleLine {
  const char* key;
  const char* fallback;
};

constexpr RuleLine kRules[] = {
    {"str_qh_hint1", "1:点击<+>进入选择界面，选择您想强化或进阶的装备!"},
    {"str_qh_hint2",
     "2:强化装备时需要两个相同颜色的强化石才能开始强化!强化等级有上限,达到最大等级以后只有进阶才能继续强化!"},
    {"str_qh_hint3", "3:强化白色(最大10级),绿色(最大20级),蓝色(最大30级)装备时使用蓝色强化石!"},
    {"str_qh_hint4", "4:强化紫色(最大40级)装备时使用紫色强化石!"},
    {"str_qh_hint5", "5:强化橙色(最大50级)装备时使用橙色强化石!"},
    {"str_qh_hint6", "6:强化红色装备时使用红色强化石!"},
    {"str_qh_hint7", "7:白色装备进阶需要4个绿色进阶石!"},
    {"str_qh_hint8", "8:绿色装备进阶需要4个蓝色进阶石!"},
    {"str_qh_hint9", "9:蓝色装备进阶需要4个紫色进阶石!"},
    {"str_qh_hint10", "10:紫色装备进阶需要4个橙色进阶石!"},
    {"str_qh_hint11", "11:橙色装备进阶需要4个红色进阶石!"},
    {"str_qh_hint12", "12:白色、绿色装备强化等级每提升一级，装备属性增加5%!"},
    {"str_qh_hint13", "13:蓝色、紫色装备强化等级每提升一级，装备属性增加10%!"},
    {"str_qh_hint14", "14:橙色装备强化等级每提升一级，装备属性增加12%!"},
    {"str_qh_hint15", "15:红色装备强化等级每提升一级，装备属性增加15%!"},
};

}  // namespace

// The controller is fetched once here; a state made without a screen has none, and its start
// requests are then skipped.
BaseEquipState::BaseEquipState(KvQiangHuaBody* screen, KvServerBaseItemInfo* item)
    : screen_(screen), item_(item), controller_(screen ? screen->getController() : nullptr) {}

void BaseEquipState::showRules() {
  // The map is keyed from 1 upward, so its ordering keeps the rules in the order of the table;
  // each text falls back to the built-in wording.
  std::map<int, std::string> lines;
  int number = 1;
  for (const RuleLine& line : kRules) lines[number++] = text(line.key, line.fallback);
  KvMultiTextPop* popup = KvMultiTextPop::create();
  if (!popup) return;
  popup->setBgLayoutSize(kRulesSize, "")
      ->setTitle(text("str_hint", "提示"), 26, kRulesColour)
      ->setMsg(lines, 22, kRulesColour, false)
      ->show();
}

void BaseEquipState::openPickList() {
  // The callable holds a plain pointer to this state, so it may run only while this state exists.
  // The pick is stored before the redraw, because `refresh` draws the stored item.
  screen_->openPickList([this](KvServerBaseItemInfo* item) {
    setCardInfo(item);
    refresh();
  });
}

void QiangHuaState::enter() {
  // The widgets are laid out for this tab first and then filled from the item.
  screen_->placeForEnhance();
  refresh();
}

void QiangHuaState::refresh() { screen_->updateQiangHuaUI(item_); }

void QiangHuaState::execute(EquipUIEvent event, ValueBundle* /*args*/) {
  switch (event) {
    case AdvanceTab:
      // The new state is built from this one's screen and item before the change begins, and
      // nothing here reads a member afterwards, when this state may have been replaced.
      screen_->changeState(std::make_unique<JinJieState>(screen_, item_));
      break;
    case Rules:
      showRules();
      break;
    case ItemButton:
      openPickList();
      break;
    case Start:
      if (controller_) {
        // Id 0 is sent when no item is chosen. The stone colour is read from the screen at the
        // moment of the tap.
        controller_->handEvent(msg::Enhance, screen_, item_ ? item_->getItemServerID() : std::uint64_t(0),
                               screen_->getStoneColor());
      }
      break;
    case Succeeded:
      screen_->showAnimation(2);
      refresh();
      break;
    // This tab is already open, so its own event does nothing.
    case EnhanceTab:
      break;
  }
}

void JinJieState::enter() {
  screen_->placeForAdvance();
  refresh();
}

void JinJieState::refresh() { screen_->updateJinJieUI(item_); }

// Mirrors the enhancing state with the tab events swapped, its own message and its own animation
// number.
void JinJieState::execute(EquipUIEvent event, ValueBundle* /*args*/) {
  switch (event) {
    case EnhanceTab:
      screen_->changeState(std::make_unique<QiangHuaState>(screen_, item_));
      break;
    case Rules:
      showRules();
      break;
    case ItemButton:
      openPickList();
      break;
    case Start:
      if (controller_) {
        controller_->handEvent(msg::Advance, screen_, item_ ? item_->getItemServerID() : std::uint64_t(0),
                               screen_->getStoneColor());
      }
      break;
    case Succeeded:
      screen_->showAnimation(4);
      // The item is drawn again so that the screen shows its values after the success.
      refresh();
      break;
    case AdvanceTab:
      break;
  }
}
