/*
 * Builds the rows of the member chooser and sends the invitations made in it. getView creates one
 * row per member and ties the member record to the row's button, whose tag says whether the next
 * press invites or withdraws. buttonTouchHandler reads both, remembers the button and sends the
 * request; the battle mediator passes the answer to onInvited, which flips that remembered button.
 * Leaving the list through cellClick makes the mediator fetch the squad again.
 */
#include "guild/battle/fb_member_adapter.h"

#include <cstdint>

#include "data/data_mgr.h"
#include "data/notification_names.h"
#include "data/records/base_item.h"
#include "data/tables/config_records.h"
#include "framework/facade.h"
#include "guild/battle/battle_widgets.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/layout_reader.h"
#include "platform/engine/widgets/text.h"
#include "ui/colors.h"
#include "ui/layers/body_layer.h"
#include "ui/sound.h"
#include "ui/text.h"
#include "ui/touch_listen.h"

namespace {

constexpr std::string_view kRow = "zel_member_item_1.json";
constexpr std::string_view kInvite = "font_corps_instance_invite.png";
constexpr std::string_view kUninvite = "font_corps_instance_invite_cancel.png";
constexpr engine::Vec2 kListAt{35, 40};
using guild::battle::kGrey;
using guild::battle::kWhite;
using guild::battle::setText;

// The adapter is no mediator and has no sendNotification of its own, so requests go through the
// facade.
void send(const std::string& name, void* content = nullptr) {
  KORVE::Facade::getInstance()->sendNotification(name, content, "");
}

void hide(engine::Widget* widget) {
  // Accepts null so that the result of a lookup can be passed in directly.
  if (widget == nullptr) return;
  widget->setVisible(false);
  widget->setTouchEnabled(false);
}

/// A row full or grey; its background picture carries the tint, the row's own panel draws nothing.
void tintRow(engine::Node* row, engine::Color colour) {
  // The row may be the parent of a button, which is null for a detached button and is known only
  // as a node; hence the test and the cast below.
  if (row == nullptr) return;
  row->setColor(colour);
  if (auto* widget = dynamic_cast<engine::Widget*>(row)) {
    if (engine::Widget* background = widget->findWidget("iv_bg")) background->setColor(colour);
  }
}

/// The invite button as asking along or sending back, and its row full or grey to match.
void showInvited(engine::Button& button, bool invited) {
  // Picture, tag and tint change together, because the tag is the state that buttonTouchHandler
  // acts on. For an invited member the button shows the cancel picture, carries TAG_UNINVITE and
  // stands in a grey row.
  if (auto* label = button.findWidget<engine::ImageView>("iv_info")) label->loadTexture(invited ? kUninvite : kInvite);
  button.setTag(invited ? KvFBMemberAdapter::TAG_UNINVITE : KvFBMemberAdapter::TAG_INVITE);
  tintRow(button.getParent(), invited ? kGrey : kWhite);
}

/// The member's head with its frame, fitted into the row's head picture.
void putHead(engine::Widget* row, const KvArmyMemberInfoObject& member) {
  engine::Widget* holder = row->findWidget("iv_head");
  if (holder == nullptr) return;
  // A temporary item that only carries colour, job and type to the head builder; it is not one of
  // the player's items.
  KvServerBaseItemInfo* item = KvServerBaseItemInfo::create();
  item->setItemServerColor(static_cast<std::int32_t>(member.getArmyMemberColor()));
  item->setItemServerJob(static_cast<std::int32_t>(member.getArmyMemberJob()));
  item->setItemServerType(ItemType::OwnHero);
  engine::Sprite* head = KvDataMgr::getInstance()->constructHeadWihtFrame(item);
  if (head == nullptr) return;
  const engine::Size room = holder->getContentSize();
  const engine::Size size = head->getContentSize();
  // The smaller ratio keeps the proportions and fits both sides: a head of 100 by 120 in room of
  // 80 by 80 is scaled by 80 / 120, giving about 67 by 80. Empty sizes are skipped, which also
  // avoids dividing by zero.
  if (size.width > 0 && size.height > 0 && room.width > 0 && room.height > 0) {
    head->setScale(std::min(room.width / size.width, room.height / size.height));
  }
  head->setPosition({room.width / 2, room.height / 2});
  holder->addChild(head);
}

/// The force, with the talent level that the member's star souls have opened.
std::string forceText(const KvArmyMemberInfoObject& member) {
  const auto force = static_cast<unsigned long long>(member.getArmyMemberForce());
  // The talent level is looked up by the number of souls. With force 52000 and level 3 the text is
  // "52000(已开启3级天赋技能)"; with no entry or level 0 it is just "52000".
  const KvSoulSTarLocalInfo* soul =
      KvDataMgr::getInstance()->getSousLocalInfo(static_cast<int>(member.getArmyMemberSoulNum()));
  if (soul != nullptr && soul->getGift() != 0) return formatText("%llu(已开启%u级天赋技能)", force, soul->getGift());
  return formatText("%llu", force);
}

}  // namespace

KvFBMemberAdapter* KvFBMemberAdapter::create() { return engine::make<KvFBMemberAdapter>(); }

// Rebuilds the whole list from members_, so a repeated call replaces the rows instead of adding to
// them. Without a list view it stops after setting the buttons.
void KvFBMemberAdapter::getView() {
  showFisrtButtonHideOther(true);
  engine::ListView* list = getListView();
  if (list == nullptr) return;
  list->setPosition(kListAt);
  list->removeAllItems();
  // This child belongs to the list's parent, so removing the items does not take it away.
  if (engine::Node* parent = list->getParent()) parent->removeChildByTag(TAG_REJECT_ALL);
  list->setItemModel(engine::LayoutReader::load(kRow));

  for (const auto& member : members_) {
    if (!member) continue;
    list->pushBackDefaultItem();
    engine::Widget* row = list->getItem(list->getItemCount() - 1);
    if (row == nullptr) continue;
    auto* apply = row->findWidget<engine::Button>("bt_apply");
    if (apply != nullptr) {
      // The press handler gets the member from here; a button without a record would be ignored
      // there.
      apply->setUserObject(member.get());
      apply->setVisible(true);
      listenTo(apply, this);
      // Comes after listenTo so that the invite or withdraw tag is the one that remains on the
      // button.
      showInvited(*apply, member->getArmyMemberInvited());
    }
    // Has to follow showInvited, which paints the row white for a member not yet invited. A member
    // with 0 assists left ends up grey and without a button, whatever the invited flag says.
    if (member->getArmyMemberLeftAssistTimes() == 0) {
      tintRow(row, kGrey);
      hide(apply);
    }
    hide(row->findWidget("bt_mail"));

    engine::Widget* rank = row->findWidget("tv_attributerank");
    engine::Widget* hint = row->findWidget("tv_hint_Copy3");
    if (rank != nullptr) rank->setVisible(false);
    if (hint != nullptr) hint->setVisible(false);
    // The assist count moves into the place of the rank caption hidden above. Both widgets must
    // exist, as the position is copied from one to the other.
    if (engine::Widget* assist = row->findWidget("tv_assist"); assist != nullptr && rank != nullptr) {
      assist->setPosition(rank->getPosition());
    }
    auto* bottom = row->findWidget<engine::Text>("tv_hint_bottom");
    if (bottom != nullptr && hint != nullptr) {
      bottom->setPosition(hint->getPosition());
      // It stands for the hidden caption now, so it takes the caption's size too.
      if (auto* caption = dynamic_cast<engine::Text*>(hint)) bottom->setFontSize(caption->getFontSize());
    }

    if (auto* name = row->findWidget<engine::Text>("tv_name")) {
      name->setString(formatText("%s Lv.%u", member->getArmyMemberName(), member->getArmyMemberLevel()));
      name->setTextColor(getColorById(member->getArmyMemberColor()));
    }
    setText(row, "tv_attack", forceText(*member));
    setText(row, "tv_arenarank", formatText("%llu", static_cast<unsigned long long>(member->getArmyMemberRanking())));
    // The casts give the argument exactly the type that %llu reads, whatever integer type the
    // record returns. A label missing from the row is passed over by setText.
    setText(row, "tv_attributeleft",
            formatText("%llu", static_cast<unsigned long long>(member->getArmyMemberContributeLeft())));
    setText(row, "tv_attributetotal",
            formatText("%llu", static_cast<unsigned long long>(member->getArmyMemberContributeTotal())));
    setText(row, "tv_attributerank",
            formatText("%llu", static_cast<unsigned long long>(member->getArmyMemberContriRanking())));
    setText(row, "tv_assist", formatText("%u", member->getArmyMemberLeftAssistTimes()));
    putHead(row, *member);
  }
}

void KvFBMemberAdapter::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || sender == nullptr) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  auto* member = dynamic_cast<KvArmyMemberInfoObject*>(sender->getUserObject());
  const int tag = sender->getTag();
  // Anything without a member or with another tag ends here, after the sound but before a request
  // is sent.
  if (member == nullptr || (tag != TAG_INVITE && tag != TAG_UNINVITE)) return;
  // Remembered before the request goes out, so that onInvited finds the button however soon the
  // answer comes.
  lastPressed_ = dynamic_cast<engine::Button*>(sender);
  send(tag == TAG_INVITE ? note::V2M_Army_Battle_Invite : note::V2M_Army_Battle_UnInvite, member);
}

// The answer brings only the new state, so the remembered button stands for the member. Without
// one nothing is redrawn; the member record itself is not changed here.
void KvFBMemberAdapter::onInvited(bool invited) {
  if (engine::Button* button = lastPressed_.get()) showInvited(*button, invited);
}

void KvFBMemberAdapter::cellClick(engine::Widget* sender) {
  if (sender == nullptr) return;
  switch (sender->getTag()) {
    case TAG_BODY_BACK: {
      // Removing the layer may release its hold on this adapter, so a reference is kept until the
      // handler is done.
      const engine::Ref<KvFBMemberAdapter> self(this);
      if (KvLayerArmyList* layer = getListLayer()) layer->removeFromParent();
      // Sent as if it were an answer: the mediator reacts by asking for the squad, and the grid
      // then shows the invitations made in this list.
      send(note::V2M_Army_Battle_ChooseMember_CB);
      break;
    }
    case TAG_BODY_SECOND:
      send(note::V2M_Army_Get_ApplyingMemberList);
      break;
    default:
      break;
  }
}
