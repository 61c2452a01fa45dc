/*
 * Fills the guild hall screen from notifications and turns taps on it into requests. On
 * registration `parseUI` looks up the widgets once and keeps weak references, so each later update
 * tests whether its widget is still there. Incoming bundles go through `handleNotification` to the
 * `update...` methods, while taps go through `buttonTouchHandler`, which posts a build or exit
 * notification or moves the options list. A build option's record travels on its own button, from
 * `updateBuildItems` to the build request. `percent_` is the scroll target that the arrows and the
 * first filling of the list share.
 */
#include "guild/hall/hall_mediator.h"

#include <string>

#include "data/army_formulas.h"
#include "data/data_format_scheme.h"
#include "data/notification_names.h"
#include "data/records/army_build_item_list_object.h"
#include "data/records/army_hall_log_list_object.h"
#include "data/records/army_info_object.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/layout_reader.h"
#include "ui/colors.h"
#include "ui/layers/body_layer.h"
#include "ui/popups/toast.h"
#include "ui/sound.h"
#include "ui/text.h"
#include "ui/touch_listen.h"
#include "ui/value_bundle.h"

namespace {

using Keys = KvDataFormatScheme;

constexpr char kOptionRow[] = "zel_army_hall_item_1.json";
constexpr char kTitlePicture[] = "table_corps_base_2.png";
constexpr float kLogFontSize = 16;
/// The options list moves a fifth of its way per arrow, over a second, at an even pace.
constexpr float kScrollStep = 20, kScrollSlack = 10, kScrollSeconds = 1.0F;

// For labels kept since `parseUI`: one that was not found or has gone is skipped, so callers need
// no test of their own.
void setText(const engine::WeakRef<engine::Text>& label, const std::string& value) {
  if (engine::Text* text = label.get()) text->setString(value);
}

// For labels looked up by name on the spot, used for the option rows; a missing parent or label is
// skipped.
void setText(engine::Widget* parent, const char* name, const std::string& value) {
  if (auto* label = parent != nullptr ? parent->findWidget<engine::Text>(name) : nullptr) label->setString(value);
}

/// One line of the log list, wrapped to the list's width.
engine::Text* logLine(const std::string& line, engine::Color colour, float width) {
  engine::Text* label = engine::Text::create(line, kLogFontSize);
  label->setTextColor(colour);
  label->setAnchorPoint({0, 1});
  label->setTextAreaSize({width, 0});
  label->setTextHorizontalAlignment(engine::HAlign::Left);
  return label;
}

}  // namespace

// These are the names that `handleNotification` has branches for; a new message needs an entry
// here as well as a branch there.
KvArmyHallMediator::KvArmyHallMediator()
    : Mediator(NAME, {note::V2M_Army_Start_Hall_CB, note::V2M_Army_Hall_Get_BuildItems_CB,
                      note::V2M_Army_Hall_Start_Build_VIPFAIL, note::V2M_Army_Hall_Start_Build_CB}) {}

KvArmyHallMediator* KvArmyHallMediator::create() { return engine::make<KvArmyHallMediator>(); }

// The view component must be set before registration, because `parseUI` reads it here and nowhere
// else.
void KvArmyHallMediator::onRegister() { parseUI(); }

void KvArmyHallMediator::parseUI() {
  // The `static_cast` holds only if the component was stored as a `KvLayerBase`. The
  // `dynamic_cast` then turns away a layer of another kind, which leaves every widget reference
  // empty and the later updates without effect.
  body_ = dynamic_cast<KvBodyLayer*>(static_cast<KvLayerBase*>(getViewComponent()));
  KvBodyLayer* body = body_.get();
  if (body == nullptr) return;
  listenToBack(*body, this, TagBack);
  if (engine::Button* title = body->getFirstButton()) {
    title->loadTextureNormal(kTitlePicture);
    title->setTitleText("");
    title->setVisible(true);
  }
  layout_ = body->getSubWidget();
  engine::Widget* layout = layout_.get();
  if (layout == nullptr) return;
  name_ = layout->findWidget<engine::Text>("tv_name");
  totalValue_ = layout->findWidget<engine::Text>("tv_total_build_value");
  // The cost label is searched for inside the detail panel, so without that panel `needValue_`
  // stays empty and the cost is not shown.
  if (engine::Widget* detail = layout->findWidget("iv_detail_bg")) {
    needValue_ = detail->findWidget<engine::Text>("tv_need_build_value");
  }
  logs_ = layout->findWidget<engine::ListView>("list_action");
  options_ = layout->findWidget<engine::ListView>("list_content");
  // The row model has to be in place before `updateBuildItems` calls `pushBackDefaultItem`, which
  // makes its rows from it.
  if (engine::ListView* options = options_.get()) {
    if (engine::Widget* row = engine::LayoutReader::load(kOptionRow)) options->setItemModel(row);
  }
  // The tags given here are the ones `buttonTouchHandler` switches on.
  listenTo(layout->findWidget("bt_left"), this, TagLeft);
  listenTo(layout->findWidget("bt_right"), this, TagRight);
}

void KvArmyHallMediator::handleNotification(const KORVE::INotification& notification) {
  const std::string& name = notification.getNotificationName();
  if (name == note::V2M_Army_Start_Hall_CB || name == note::V2M_Army_Hall_Get_BuildItems_CB) {
    // The content arrives untyped, so whoever posts either of these two names must pass a
    // `ValueBundle`; the cast cannot notice anything else.
    const auto* bundle = static_cast<const ValueBundle*>(notification.getContent());
    if (bundle == nullptr) return;
    if (name == note::V2M_Army_Hall_Get_BuildItems_CB) {
      if (const auto* options =
              dynamic_cast<KvArmyBuildItemListObject*>(bundle->getObject(Keys::CacheKey_Hall_BuildItems))) {
        updateBuildItems(*options);
      }
      return;
    }
    // Without a guild record the name and values stay as they were, but the log below is still
    // refreshed.
    if (const auto* guild = dynamic_cast<KvArmyInfoObject*>(bundle->getObject(Keys::CacheKey_ArmyInfo)))
      updateHall(*guild);
    // An empty log comes without a list, and shows as one.
    updateBuildLogs(dynamic_cast<KvArmyHallLogListObject*>(bundle->getObject(Keys::CacheKey_Hall_Logs)));
  } else if (name == note::V2M_Army_Hall_Start_Build_VIPFAIL) {
    // Here the content is a pointer to an `int`, the VIP level needed, and not a bundle. A level
    // of 3 shows "VIP3才能使用此项目".
    const auto* level = static_cast<const int*>(notification.getContent());
    if (level != nullptr) KvToast::show(formatText("VIP%u才能使用此项目", static_cast<unsigned>(*level)));
  } else if (name == note::V2M_Army_Hall_Start_Build_CB) {
    KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
    KvToast::show("建设成功!");
  }
}

void KvArmyHallMediator::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  // Only the end of a touch counts, so one tap gives one sound and one action.
  if (type != engine::TouchEventType::Ended || sender == nullptr) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  switch (sender->getTag()) {
    case TagBuild:
      // Sends the record that `updateBuildItems` hung on this button. Cost and VIP level are not
      // tested here; a refusal over the VIP level comes back as its own notification.
      sendNotification(note::V2M_Army_Hall_Start_Build, sender->getUserObject(), "");
      break;
    case TagLeft:
      // The slack decides when to snap to the end. From 20, 20 - 10 is not below 0, so the target
      // is 20 - 20 = 0; from 0, 0 - 10 is below 0 and the target stays 0.
      scrollTo(percent_ - kScrollSlack < 0 ? 0 : percent_ - kScrollStep);
      break;
    case TagRight:
      // The same at the other end: from 80, 80 + 10 is within 100 and gives 100; from 100, 110 is
      // over and the target stays 100. Starting at 0, the arrows thus stop only at multiples of
      // 20.
      scrollTo(percent_ + kScrollSlack > 100 ? 100 : percent_ + kScrollStep);
      break;
    case TagBack: {
      // The body's leaving the stage unregisters this mediator: post first from a held reference.
      const engine::Ref<KvArmyHallMediator> self(this);
      if (KvBodyLayer* body = body_.get()) body->removeFromParent();
      sendNotification(note::V2M_Army_Sub_Exit_CB, nullptr, "");
      break;
    }
    default:
      break;
  }
}

void KvArmyHallMediator::scrollTo(float percent) {
  // Stored even when the list is missing, and written only here: it is the last target an arrow
  // chose, not a position read back from the list.
  percent_ = percent;
  if (engine::ListView* options = options_.get()) {
    options->scrollToPercentHorizontal(percent_, kScrollSeconds, false);
  }
}

void KvArmyHallMediator::updateHall(const KvArmyInfoObject& guild) {
  setText(name_, formatText("%s Lv.%u", guild.getArmyName(), guild.getArmyLevel()));
  setText(totalValue_, formatText("%llu", static_cast<unsigned long long>(guild.getArmyContributeLeft())));
  // The cost is worked out from the guild's present level with the hall's base value, not read
  // from the record.
  setText(
      needValue_,
      formatText("%llu", static_cast<unsigned long long>(guild::levelUpCost(guild.getArmyLevel(), guild::HallBase))));
}

void KvArmyHallMediator::updateBuildLogs(const KvArmyHallLogListObject* logs) {
  engine::ListView* list = logs_.get();
  if (list == nullptr) return;
  // The log is rebuilt from nothing each time, and emptied before the null test so that a missing
  // list clears the old lines.
  list->removeAllItems();
  if (logs == nullptr) return;
  const float width = list->getContentSize().width;
  for (const auto& log : logs->Items) {
    if (log == nullptr) continue;
    // Each log entry takes two list items: its name in the colour its id stands for, then the
    // construction value it added, in white.
    list->pushBackCustomItem(logLine(log->getLogName(), getColorById(log->getLogColor()), width));
    list->pushBackCustomItem(logLine(
        text("str_army_build_armycon", "增加%llu点军团建设度", static_cast<unsigned long long>(log->getLogContri())),
        engine::White, width));
  }
}

void KvArmyHallMediator::updateBuildItems(const KvArmyBuildItemListObject& options) {
  engine::ListView* list = options_.get();
  // The options are built once; a later answer leaves them as they are.
  if (list == nullptr || list->getItemCount() > 0) return;
  for (const auto& option : options.Items) {
    if (option == nullptr) continue;
    list->pushBackDefaultItem();
    // The row just added is the last one: after the first push the count is 1 and the index 0.
    engine::Widget* row = list->getItem(list->getItemCount() - 1);
    engine::Widget* frame = row != nullptr ? row->findWidget("iv_bg") : nullptr;
    if (frame == nullptr) continue;
    setText(frame, "tv_title", option->getBuildName());
    if (engine::Widget* build = frame->findWidget("bt_build")) {
      // Ties the record to the button, so the tap handler needs no index into the list.
      build->setUserObject(option.get());
      listenTo(build, this, TagBuild);
    }
    auto* icon = frame->findWidget<engine::ImageView>("iv_item");
    // Coins are looked at first, so an option with both prices shows only the coins. With neither,
    // the icon and the first hint stay as the row layout has them.
    if (option->getBuildCostCoin() != 0) {
      if (icon != nullptr) icon->loadTexture("icon_coin.png");
      setText(frame, "tv_hint_1",
              text("str_army_build_costcoint", "消耗%llu金币",
                   static_cast<unsigned long long>(option->getBuildCostCoin())));
    } else if (option->getBuildCostGem() != 0) {
      if (icon != nullptr) icon->loadTexture("icon_gem.png");
      setText(frame, "tv_hint_1", text("str_army_build_costgem", "消耗%u宝石", option->getBuildCostGem()));
    }
    setText(frame, "tv_hint_2",
            text("str_army_build_armycon", "增加%llu点军团建设度",
                 static_cast<unsigned long long>(option->getBuildArmyContri())));
    setText(frame, "tv_hint_3",
            text("str_army_build_personcon", "增加%llu点个人贡献度",
                 static_cast<unsigned long long>(option->getBuildMemberContri())));
  }
  // An arrow tapped before the options came has already moved `percent_`. Two taps to the right
  // make it 40, and the new list then scrolls there; without a tap it goes to 0.
  list->scrollToPercentHorizontal(percent_, kScrollSeconds, false);
}
