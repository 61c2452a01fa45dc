/*
 * Fills the guild's list screen with members, applicants or log entries and turns taps on the rows
 * into notifications. Each `getView` sets the tabs, loads a row layout as the list's model and
 * adds a row per record. `rowButton` hangs the record on the button, and `buttonTouchHandler`
 * takes it off again and posts it. `cellClick` handles the tabs and the back button by asking for
 * the other list or leaving. Members and applicants start from an empty list each time, whereas
 * the log adds to what is there. All work on the layer's one list view, so a position set by one
 * stays until another changes it.
 */
#include "guild/lists/member_adapters.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "data/data_mgr.h"
#include "data/notification_names.h"
#include "growth/detail/detail_fill.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/layout_reader.h"
#include "platform/engine/widgets/text.h"
#include "ui/colors.h"
#include "ui/sound.h"
#include "ui/text.h"
#include "ui/touch_listen.h"

namespace {

constexpr std::string_view kMemberRow = "zel_member_item_1.json";
constexpr std::string_view kApplicantRow = "zel_army_check_item_1.json";
constexpr std::string_view kLogRow = "zel_army_dynamic_item_1.json";
constexpr engine::Vec2 kMemberListAt = {35, 40};
/// The applicant list sits 40 lower, under the reject-all button.
constexpr engine::Vec2 kApplicantListAt = {35, 0};
constexpr engine::Vec2 kRejectAllAt = {320, 600};
constexpr int kRejectAllZ = 0x7fff;
constexpr engine::Size kLastLogArea = {260, 30};
constexpr float kLastLogFontSize = 12;
constexpr engine::Color kLastLogColour = {24, 245, 123};

std::uint64_t playerId() {
  const KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  // Without role info the id is 0. `KvMemberAdapter::getView` compares it with the leader and
  // member ids to decide which buttons stay.
  return role ? role->getUserServerID() : 0;
}

// The row must not be null, which callers check after `pushRow`; a label missing from the layout
// is skipped.
void setText(engine::Widget* row, std::string_view name, const std::string& value) {
  if (auto* text = row->findWidget<engine::Text>(name)) text->setString(value);
}

void setShown(engine::Widget* widget, bool shown) {
  if (!widget) return;
  widget->setVisible(shown);
  // Touch goes with visibility, so a hidden button takes no taps.
  widget->setTouchEnabled(shown);
}

/// A row button that carries its row's record to the owner's handler.
template <class Owner>
engine::Widget* rowButton(engine::Widget* row, std::string_view name, int tag, engine::Object* record, Owner* owner) {
  // A layout without this button gives null, which `setShown` and the label lookup in the members'
  // list both accept.
  engine::Widget* button = row->findWidget(name);
  if (!button) return nullptr;
  // The record has to hang on the button, since the handler gets only the sender and its tag.
  button->setUserObject(record);
  button->setVisible(true);
  listenTo(button, owner, tag);
  return button;
}

/// The head of a player of that colour and job, in its quality frame.
void putHead(engine::Widget* row, std::int32_t colour, std::int32_t job) {
  // The head is built from an item record, so a temporary one is filled with just the colour, job
  // and type it needs.
  KvServerBaseItemInfo* item = KvServerBaseItemInfo::create();
  item->setItemServerColor(colour);
  item->setItemServerJob(job);
  item->setItemServerType(ItemType::OwnHero);
  detail_fill::putInside(row, "iv_head", KvDataMgr::getInstance()->constructHeadWihtFrame(item));
}

/// The force, and the gift level when the member's star soul has opened one.
std::string forceText(const KvArmyMemberInfoObject& member) {
  const KvSoulSTarLocalInfo* soul = KvDataMgr::getInstance()->getSousLocalInfo(int(member.getArmyMemberSoulNum()));
  // No star soul info or a gift of 0 gives the bare number. A force of 12000 with gift 2 reads
  // "12000(已开启2级天赋技能)".
  if (soul && soul->getGift() != 0) {
    return formatText("%llu(已开启%u级天赋技能)", member.getArmyMemberForce(), soul->getGift());
  }
  return formatText("%llu", member.getArmyMemberForce());
}

/// Empties the list and sets the row model; false without a list or a model.
bool startRows(engine::ListView* list, std::string_view rowLayout, bool clear) {
  if (!list) return false;
  // Clearing comes before the layout is loaded, so if loading fails the list is left empty rather
  // than showing old rows. With `clear` false the present rows stay, which the log needs.
  if (clear) list->removeAllItems();
  engine::Widget* model = engine::LayoutReader::load(rowLayout);
  if (!model) return false;
  list->setItemModel(model);
  return true;
}

engine::Widget* pushRow(engine::ListView* list) {
  list->pushBackDefaultItem();
  // The new row is the last: with four rows before, the count is 5 and the index 4.
  return list->getItem(list->getItemCount() - 1);
}

// The button is a child of the list's parent, not a list item, so `removeAllItems` does not take
// it away. The loop goes on until no child with the tag is left.
void removeRejectAll(engine::ListView* list) {
  engine::Node* parent = list ? list->getParent() : nullptr;
  if (!parent) return;
  while (engine::Node* button = parent->getChildByTag(TAG_ARMY_APPLY_REJECT_ALL)) parent->removeChild(button);
}

}  // namespace

// Members

void KvMemberAdapter::getView() {
  // Starts with both tabs shown; the leader test in the loop hides the second one for everybody
  // else.
  showFisrtButtonHideOther(false);
  engine::ListView* list = getListView();
  if (!list) return;
  // The applicants' list moves the shared list view to y 0, so it is put back at 40 here.
  list->setPosition(kMemberListAt);
  removeRejectAll(list);
  if (!startRows(list, kMemberRow, true)) return;
  const std::uint64_t me = playerId();
  for (const engine::Ref<KvArmyMemberInfoObject>& member : members_) {
    if (!member) continue;
    engine::Widget* row = pushRow(list);
    if (!row) continue;
    // Every row first gets both buttons, and the tests at the end of the loop hide those that do
    // not apply.
    engine::Widget* kick = rowButton(row, "bt_apply", TAG_ARMY_MEMBER_KICK, member.get(), this);
    if (auto* label = kick ? kick->findWidget<engine::ImageView>("iv_info") : nullptr) {
      label->loadTexture("font_corps_member_kick.png");
    }
    engine::Widget* mail = rowButton(row, "bt_mail", TAG_ARMY_MEMBER_MAIL, member.get(), this);
    putHead(row, std::int32_t(member->getArmyMemberColor()), std::int32_t(member->getArmyMemberJob()));

    // A member is the leader when his mail id equals the leader id, which each member record
    // carries.
    const bool isLeaderRow = member->getArmyMemberMailID() == member->getArmyMemberLeaderID();
    // Both formats take the same name and level, so only the suffix differs.
    setText(row, "tv_name",
            formatText(isLeaderRow ? "%s Lv.%u(军团长)" : "%s Lv.%u", member->getArmyMemberName(),
                       member->getArmyMemberLevel()));
    setText(row, "tv_attack", forceText(*member));
    setText(row, "tv_arenarank", formatText("%llu", member->getArmyMemberRanking()));
    setText(row, "tv_attributetotal", formatText("%llu", member->getArmyMemberContributeTotal()));
    setText(row, "tv_attributeleft", formatText("%llu", member->getArmyMemberContributeLeft()));
    setText(row, "tv_attributerank", formatText("%llu", member->getArmyMemberContriRanking()));
    if (auto* lastLog = row->findWidget<engine::Text>("tv_hint_bottom")) {
      lastLog->setTextAreaSize(kLastLogArea);
      lastLog->setTextVerticalAlignment(engine::VAlign::Top);
      lastLog->setFontSize(kLastLogFontSize);
      lastLog->setTextColor(kLastLogColour);
      lastLog->setString(member->getArmyMemberLastLog());
    }

    // Only the leader may kick, and only he sees the applicants.
    if (member->getArmyMemberLeaderID() != me) {
      // With leader 7 and player 9, every row loses its kick button. With player 7 as leader, only
      // his own row does, through the next test.
      setShown(kick, false);
      // Repeated for each row with the same result, as long as the records name the same leader.
      showFisrtButtonHideOther(true);
    }
    // Nobody can mail or kick himself, so the player's own row keeps neither button.
    if (member->getArmyMemberMailID() == me) {
      setShown(mail, false);
      setShown(kick, false);
    }
  }
}

void KvMemberAdapter::cellClick(engine::Widget* sender) {
  if (!sender) return;
  // Only asks for the applicants; the tabs and rows do not change here. The first tab needs no
  // case, as it is the selected one and takes no touch.
  if (sender->getTag() == TAG_BODY_SECOND) post(note::V2M_Army_Get_ApplyingMemberList);
  if (sender->getTag() == TAG_BODY_BACK) post(note::V2M_Army_Sub_Exit_CB);
}

void KvMemberAdapter::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  // The kick confirmation keeps the record alive, so it travels as an object.
  engine::Object* member = sender->getUserObject();
  // Posted as an `engine::Object*`. The content is untyped on its way, so a receiver must cast it
  // back to exactly that type before going on to the member record.
  if (sender->getTag() == TAG_ARMY_MEMBER_MAIL) post(note::V2M_Army_MemberList_SendMail, member);
  if (sender->getTag() == TAG_ARMY_MEMBER_KICK) post(note::V2M_Army_MemberList_Kick, member);
}

// Applicants

void KvApplyingMemberAdapter::getView() {
  showSecondButtonHideOther(false);
  engine::ListView* list = getListView();
  if (!list) return;
  // Emptied here, ahead of the layout, so old applicants go even if the row layout cannot be
  // loaded; `startRows` is therefore told not to clear.
  list->removeAllItems();
  list->setPosition(kApplicantListAt);

  // One reject-all button, bound to the adapter of the latest reply.
  removeRejectAll(list);
  if (engine::Node* parent = list->getParent()) {
    if (engine::Button* rejectAll =
            engine::Button::create("btn_corps_member_reject_all_1.png", "btn_corps_member_reject_all_2.png")) {
      // The handler is bound to this adapter, so a button left from an earlier one would answer to
      // the wrong object; hence the removal just before.
      listenTo(rejectAll, this);
      rejectAll->setPosition(kRejectAllAt);
      // The tag given here does two jobs: `buttonTouchHandler` recognises the tap by it, and
      // `removeRejectAll` finds the button by it.
      parent->addChild(rejectAll, kRejectAllZ, TAG_ARMY_APPLY_REJECT_ALL);
    }
  }

  // If the layout fails, the reject-all button is already in place and stays without any rows.
  if (!startRows(list, kApplicantRow, false)) return;
  for (const engine::Ref<KvArmyMemberInfoObject>& applicant : members_) {
    if (!applicant) continue;
    engine::Widget* row = pushRow(list);
    if (!row) continue;
    rowButton(row, "bt_pass", TAG_ARMY_APPLY_PASS, applicant.get(), this);
    rowButton(row, "bt_reject", TAG_ARMY_APPLY_REJECT, applicant.get(), this);
    setText(row, "tv_name", formatText("%s Lv.%u", applicant->getArmyMemberName(), applicant->getArmyMemberLevel()));
    setText(row, "tv_attack", formatText("%llu", applicant->getArmyMemberForce()));
    setText(row, "tv_rank", formatText("%llu", applicant->getArmyMemberRanking()));
    putHead(row, std::int32_t(applicant->getArmyMemberColor()), std::int32_t(applicant->getArmyMemberJob()));
  }
}

void KvApplyingMemberAdapter::cellClick(engine::Widget* sender) {
  if (!sender) return;
  if (sender->getTag() == TAG_BODY_FIRST) post(note::V2M_Army_Get_MemberList);
  if (sender->getTag() == TAG_BODY_BACK) post(note::V2M_Army_Sub_Exit_CB);
}

void KvApplyingMemberAdapter::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  // The reject-all button carries no record, so null is normal here and is tested only in the two
  // cases that need one. Those post a `KvArmyMemberInfoObject*`, the type a receiver must cast
  // back to.
  auto* applicant = dynamic_cast<KvArmyMemberInfoObject*>(sender->getUserObject());
  switch (sender->getTag()) {
    case TAG_ARMY_APPLY_PASS:
      if (applicant) post(note::V2M_Army_ApplyingMemberList_Pass, applicant);
      break;
    case TAG_ARMY_APPLY_REJECT:
      if (applicant) post(note::V2M_Army_ApplyingMemberList_Reject, applicant);
      break;
    case TAG_ARMY_APPLY_REJECT_ALL:
      post(note::V2M_Army_ApplyingMemberList_Reject_All);
      break;
    default:
      break;
  }
}

// Log

void KvArmyLogAdapter::getView() {
  // The log has a single tab, so the second is hidden and `cellClick` only has to know the back
  // button.
  showFisrtButtonHideOther(true);
  setFirstButtonTexture("table_corps_log_2.png");
  engine::ListView* list = getListView();
  // Nothing is cleared, so `logs_` should hold just the new page: with 20 rows shown and 10
  // entries set, the list grows to 30, and a second call with the same entries would add them
  // again.
  if (!startRows(list, kLogRow, false)) return;
  for (const engine::Ref<KvArmyLogObject>& entry : logs_) {
    if (!entry) continue;
    engine::Widget* row = pushRow(list);
    if (!row) continue;
    putHead(row, entry->getArmyLogNickColor(), entry->getArmyLogJob());
    if (auto* name = row->findWidget<engine::Text>("tv_name")) {
      name->setString(entry->getArmyLogNickName());
      // The same colour id frames the head and tints the name.
      name->setTextColor(getColorById(entry->getArmyLogNickColor()));
    }
    setText(row, "tv_time", entry->getArmyLogTime());
    setText(row, "Label_1009", entry->getArmyLogContent());
  }
}

void KvArmyLogAdapter::cellClick(engine::Widget* sender) {
  if (sender && sender->getTag() == TAG_BODY_BACK) post(note::V2M_Army_Sub_Exit_CB);
}

void KvArmyLogAdapter::scrollCB(engine::ScrollView* /*sender*/, engine::ScrollEvent event) {
  // Other scroll events are ignored. The request carries no page number, so whoever answers must
  // know which page comes next.
  if (event == engine::ScrollEvent::BounceBottom) post(note::V2M_Army_LogList_More);
}
