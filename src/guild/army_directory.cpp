// The guild directory of the guild screen: the paged list of guilds to join (with apply and cancel buttons on each
// row) or to look at (the ranking list), and the application by a typed guild id.

#include <sstream>
#include <string>

#include "data/army_formulas.h"
#include "data/notification_names.h"
#include "guild/army_mediator.h"
#include "guild/popups/manager_notice_pop.h"
#include "platform/engine/drawing/color_layer.h"
#include "platform/engine/widgets/layout_reader.h"
#include "ui/popups/pop_up.h"
#include "ui/text.h"
#include "ui/touch_listen.h"

namespace {

constexpr char kRowModel[] = "zel_army_detail_item_1.json";
/// The directory leaves this much of the layout's height to the title and the bottom row.
constexpr float kDirectoryHeightCut = 165;
constexpr engine::Vec2 kDirectoryPosition{20, 100};
constexpr float kRowMargin = 2;
constexpr engine::Color kDirectoryShade{100, 100, 100, 100};

void setText(engine::Widget& row, const char* name, const std::string& value) {
  if (auto* label = row.findWidget<engine::Text>(name)) label->setString(value);
}

/// A row's apply and cancel buttons, under its background.
struct RowButtons {
  // Null when the row has no background or no such button, so users of the pair test each of them.
  engine::Button* apply = nullptr;
  engine::Button* cancel = nullptr;
};

RowButtons buttonsOf(engine::Widget& row) {
  engine::Widget* background = row.findWidget("iv_bg");
  if (background == nullptr) return {};
  return {background->findWidget<engine::Button>("bt_apply"), background->findWidget<engine::Button>("bt_cancle")};
}

void showButton(engine::Button* button, bool shown) {
  if (button == nullptr) return;
  button->setVisible(shown);
  button->setTouchEnabled(shown);
}

}  // namespace

// Returns true for each name it knows, even when there was nothing to show, so that
// handleNotification goes no further; false passes the name on. The content differs by name: a
// list of guilds, one guild's record, or nothing that is read.
bool KvArmyMediator::handleDirectoryNotification(const std::string& name, void* content) {
  if (name == note::V2M_Army_ArmyList_Updated) {
    const auto* guilds = static_cast<const KvArmyListObject::Entries*>(content);
    if (guilds == nullptr) {
      KvPopUp::show("没有军团存在!");
      return true;
    }
    // An empty first page opens no directory. With one already open, an empty page adds no rows
    // and the list stays.
    if (!armyListView_ && guilds->empty()) return true;
    if (!armyListView_) createArmyListView();
    updateArmyListContent(armyListView_, *guilds);
  } else if (name == note::V2M_Army_Apply_CB) {
    switchSub(true);
    updateArmyListContentButtonState(armyListView_, static_cast<KvArmyInfoObject*>(content));
  } else if (name == note::V2M_Army_Cancle_CB) {
    updateArmyListContentButtonState(armyListView_, static_cast<KvArmyInfoObject*>(content));
  } else if (name == note::V2M_Army_Apply_CB_MAX) {
    KvPopUp::show("只能同时申请三个军团!");
  } else if (name == note::V2M_Army_Apply_CB_Level) {
    KvPopUp::show("英雄达到45级才能申请!");
  } else if (name == note::V2M_Army_Search_CB) {
    KvPopUp::show("申请成功等待审核!");
  } else {
    return false;
  }
  return true;
}

void KvArmyMediator::openDirectory(int mode) {
  // Stored before the request goes out, because the answer builds its rows by this mode.
  directoryMode_ = mode;
  sendNotification(note::V2M_Army_List, nullptr, "");
}

// Without a layout the result is null and armyListView_ stays null; updateArmyListContent accepts
// that and adds no rows.
engine::ListView* KvArmyMediator::createArmyListView() {
  engine::Widget* layout = layout_;
  if (layout == nullptr) return nullptr;
  engine::ListView* list = engine::ListView::create();
  list->setTouchEnabled(true);
  list->setBounceEnabled(true);
  list->setVisible(true);
  const engine::Size size = layout->getContentSize();
  // A layout 960 high leaves 960 - 165 = 795 for the list.
  list->setContentSize({size.width, size.height - kDirectoryHeightCut});
  list->setPosition(kDirectoryPosition);
  list->setGravity(engine::ListGravity::CenterVertical);
  list->setItemsMargin(kRowMargin);
  list->addEventListener(this,
                         [this](engine::ScrollView* sender, engine::ScrollEvent event) { scrollCB(sender, event); });
  // The shade behind the rows.
  engine::ColorLayer* shade = engine::ColorLayer::create(kDirectoryShade);
  // Read back from the list, so the list's own size has to be set by now.
  shade->setContentSize(list->getContentSize());
  list->addNode(shade, -1);
  layout->addChild(list, DirectoryZ);
  armyListView_ = list;
  return list;
}

void KvArmyMediator::closeDirectory() {
  if (armyListView_) armyListView_->removeFromParent();
  armyListView_ = nullptr;
  // newPanel_ stands until updateArmyUI receives a guild record. While it does, the player has no
  // guild and the bottom buttons stay off.
  if (!newPanel_) switchBottom(true);
}

void KvArmyMediator::showAppliedState(engine::Widget& row, bool applied) {
  const RowButtons buttons = buttonsOf(row);
  showButton(buttons.apply, !applied);
  showButton(buttons.cancel, applied);
}

// Appends one row for each guild and clears nothing, so a further page goes below the earlier ones
// and a guild handed in twice gets two rows.
void KvArmyMediator::updateArmyListContent(engine::ListView* listView, const KvArmyListObject::Entries& guilds) {
  switchSub(true);
  if (listView == nullptr) return;
  // Loaded once per call and cloned for each row.
  const engine::Ref<engine::Widget> model = engine::LayoutReader::load(kRowModel);
  if (!model) return;
  for (const engine::Ref<KvArmyInfoObject>& guild : guilds) {
    if (guild == nullptr) continue;
    engine::Widget* row = model->clone();
    const RowButtons buttons = buttonsOf(*row);
    const std::pair<engine::Button*, int> tagged[] = {{buttons.apply, TAG_ROW_APPLY}, {buttons.cancel, TAG_ROW_CANCLE}};
    for (const auto& [button, tag] : tagged) {
      if (button == nullptr) continue;
      // The applied state below decides which of the two can be touched.
      listenTo(button, this, tag);
      // This record is what the touch handler sends with an apply or cancel, and what
      // updateArmyListContentButtonState finds the row by.
      button->setUserObject(guild.get());
    }
    if (directoryMode_ == RankingMode) {
      showButton(buttons.apply, false);
      showButton(buttons.cancel, false);
    } else {
      showAppliedState(*row, guild->getArmyApplyed());
    }

    const std::uint32_t level = guild->getArmyLevel();
    setText(*row, "tv_armyname", guild->getArmyName());
    setText(*row, "tv_armylevel", formatText("Lv.%u", static_cast<unsigned>(level)));
    setText(*row, "tv_armyranklist", formatText("%u", static_cast<unsigned>(guild->getArmyRankList())));
    setText(*row, "tv_leadername", guild->getArmyOwnerName());
    setText(*row, "tv_member",
            formatText("%u/%u", static_cast<unsigned>(guild->getArmyMemberNumbers()),
                       static_cast<unsigned>(guild::memberCap(level))));
    setText(*row, "tv_armyattack", formatText("%llu", static_cast<unsigned long long>(guild->getArmyForce())));
    setText(*row, "tv_notice", guild->getArmyNotice());
    listView->pushBackCustomItem(row);
  }
}

// Rows are matched by the record's address, so the answer must carry the very object the row was
// built from; another object for the same guild changes nothing. The first match ends the search.
void KvArmyMediator::updateArmyListContentButtonState(engine::ListView* listView, KvArmyInfoObject* record) {
  if (listView == nullptr || record == nullptr) return;
  for (const engine::Ref<engine::Widget>& row : listView->getItems()) {
    const RowButtons buttons = buttonsOf(*row);
    if (buttons.apply == nullptr || buttons.apply->getUserObject() != record) continue;
    showAppliedState(*row, record->getArmyApplyed());
    return;
  }
}

// Dragging past the last row asks for more guilds.
void KvArmyMediator::scrollCB(engine::ScrollView* /*sender*/, engine::ScrollEvent event) {
  if (event == engine::ScrollEvent::BounceBottom) sendNotification(note::V2M_Army_List_More, nullptr, "");
}

// Skips leading blanks and reads decimal digits: "42" gives 42, while "abc", an empty text and a
// number too large for 64 bits give nullopt.
std::optional<std::uint64_t> KvArmyMediator::parseArmyId(const std::string& typed) {
  std::istringstream in(typed);
  std::uint64_t id = 0;
  if (!(in >> id)) return std::nullopt;
  return id;
}

void KvArmyMediator::showSearchPop() {
  showInputPop(KvArmyManagerNoticePop::SearchId, [this](const std::string& typed) {
    std::optional<std::uint64_t> id = parseArmyId(typed);
    if (!id) {
      KvPopUp::show("ID只能是数字!");
      return;
    }
    // The content points into this callback's own variable, so a receiver has to take the number
    // before sendNotification returns.
    sendNotification(note::V2M_Army_Search, &*id, "");
  });
}
