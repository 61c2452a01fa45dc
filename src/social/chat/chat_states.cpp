/*
 * Decides what each chat tab does with the window's events. An event for another tab goes back to
 * the window through change(), along with its bundle, while touches, sends and messages run
 * through shared ChatState methods, to which a tab passes its own list, receiver type and popup
 * style. A message is offered to all built states, and showMessage keeps only those of the type it
 * is given. A touched name line or friend cell carries the player's record as its user object, and
 * from there the popup's buttons lead to the private tab or to the chat manager.
 */
#include "social/chat/chat_states.h"

#include <climits>
#include <cstddef>

#include "data/data_mgr.h"
#include "data/records/role_info.h"
#include "data/tables/config_records.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/layout_reader.h"
#include "platform/engine/widgets/text.h"
#include "social/chat/chat_mgr.h"
#include "social/chat/chat_room.h"
#include "ui/colors.h"
#include "ui/popups/pop_up.h"
#include "ui/text.h"

namespace {

constexpr float kLineFontSize = 24;
constexpr float kHeaderFontSize = 30;
constexpr float kCellNameFontSize = 20;
constexpr engine::Color kHeaderColor{24, 245, 123, 255};
constexpr engine::Color kContentColor{255, 255, 255, 255};
constexpr float kLineInset = 10;
// Has to match the row layout, whose cells are looked up as bt_1 to bt_4.
constexpr int kCellsPerRow = 4;
/// Room under each row of heads for the names that hang below them.
constexpr float kFriendRowMargin = 28;
constexpr char kFriendRow[] = "zel_drop_item_1.json";
constexpr char kUnknownNick[] = "未知的大人物";

KvRoleInfo* role() { return KvDataMgr::getInstance()->getMyRoleInfo(); }
KvChatMgr* chat() { return KvChatMgr::getInstance(); }

/// A text line of a list: top-left anchored, wrapping within `width`, growing downwards with its text.
engine::Text* makeLine(const std::string& text, float fontSize, engine::Color color, float width) {
  engine::Text* line = engine::Text::create(text, fontSize);
  line->setTextColor(color);
  line->setAnchorPoint({0, 1});
  line->setTextHorizontalAlignment(engine::HAlign::Left);
  line->setTextAreaSize({width, 0});
  return line;
}

/// The record that a touched name line or friend cell carries, or null.
KvServerBaseItemInfo* playerOf(ValueBundle* args) {
  auto* widget = args != nullptr ? dynamic_cast<engine::Node*>(args->getObject(KvChatMgr::KEY_OBJECT)) : nullptr;
  // Null for a name line without a record, as the role's own messages have, so touching one opens
  // no popup.
  return widget != nullptr ? dynamic_cast<KvServerBaseItemInfo*>(widget->getUserObject()) : nullptr;
}

/// A new record of the player who wrote the message, for the popup of its name line.
KvServerBaseItemInfo* senderOf(const ValueBundle& message) {
  KvServerBaseItemInfo* sender = KvServerBaseItemInfo::create();
  sender->setItemServerColor(message.getInt(KvChatMgr::KEY_SENDER_COLOR));
  sender->setItemServerJob(message.getInt(KvChatMgr::KEY_SENDER_JOB));
  sender->setItemServerNickName(message.getString(KvChatMgr::KEY_SENDER_NAME));
  sender->setItemServerID(static_cast<std::uint64_t>(message.getInt64(KvChatMgr::KEY_SENDER_GAME_SERVERID)));
  sender->setItemServerRank(message.getInt(KvChatMgr::KEY_SENDER_LEVEL));
  sender->setItemServerType(ItemType::HiredHero);
  // The account that the popup's buttons use: it addresses private messages and names the friend
  // to add or delete.
  sender->setChatServerName(message.getString(KvChatMgr::KEY_SENDER_CHAT_SERVERID));
  return sender;
}

long friendLimit() {
  const KvVipInfo* vip = KvDataMgr::getInstance()->getVipInfo(role()->getMyVipLevel());
  return vip != nullptr ? long{vip->getVipFriendGet()} : 0;
}

}  // namespace

// What every tab shares

bool ChatState::isOwnMessage(const ValueBundle& message) {
  // The sender's id comes from the kit's account name; the nick in the body is whatever the sender wrote.
  return message.hasKey(KvChatMgr::KEY_SENDER_GAME_SERVERID) &&
         static_cast<std::uint64_t>(message.getInt64(KvChatMgr::KEY_SENDER_GAME_SERVERID)) == role()->getUserServerID();
}

// With list 2 the private tab's button is lit and takes no touch while its list shows; the other
// three get the opposite. As the open tab's button is dead, a state needs no case for its own tab;
// the private one has it for the popup's talk button.
void ChatState::chooseTab(int list) {
  for (int i = 0; i < KvLayerChatRoom::LIST_COUNT; ++i) {
    const auto index = static_cast<KvLayerChatRoom::ListIndex>(i);
    if (engine::Button* tab = window_->getTab(index)) {
      tab->setBrightStyle(i == list ? engine::Button::BrightStyle::Highlight : engine::Button::BrightStyle::Normal);
      tab->setTouchEnabled(i != list);
    }
    if (engine::ListView* view = window_->getList(index)) {
      view->setVisible(i == list);
      view->setTouchEnabled(i == list);
    }
  }
}

// The window exits this state during the call but keeps it in its map, so the call can return
// here.
void ChatState::change(ChatUIEvent event, ValueBundle* args) { window_->changeState(event, args); }

void ChatState::showMessage(ValueBundle* message, int list, GotyeChatTargetType type) {
  // A bundle without a receiver type, such as the empty one made of a body that is not the game's,
  // ends here, as do messages of the other kinds.
  if (message == nullptr || !message->hasKey(KvChatMgr::KEY_MSG_RECEIVER_TYPE) ||
      message->getInt(KvChatMgr::KEY_MSG_RECEIVER_TYPE) != static_cast<int>(type)) {
    return;
  }
  engine::ListView* view = window_->getList(static_cast<KvLayerChatRoom::ListIndex>(list));
  if (view == nullptr) return;
  const float width = view->getContentSize().width - kLineInset;
  // Nicks and texts are written by other players: they are only ever arguments, never formats.
  std::string nick = message->getString(KvChatMgr::KEY_SENDER_NAME);
  // Stands in for the heading only; senderOf copies the name from the bundle as it came.
  if (nick.empty()) nick = kUnknownNick;
  const std::string time = formatTime01(message->getUInt(KvChatMgr::KEY_MSG_RECEIVE_TIME));
  const bool own = isOwnMessage(*message);
  // Three forms: in the room or group a level 12 player Ann gives "[time](Ann Lv.12):", an own
  // private message to her "[time]你对Ann说:", and one from her "[time]Ann对你说:".
  std::string heading;
  if (type != GotyeChatTargetType::User) {
    heading = formatText("[%s](%s Lv.%d):", time, nick, message->getInt(KvChatMgr::KEY_SENDER_LEVEL));
  } else if (own) {
    heading = formatText("[%s]你对%s说:", time, std::string(message->getString(KvChatMgr::KEY_RECEIVER_NAME)));
  } else {
    heading = formatText("[%s]%s对你说:", time, nick);
  }
  engine::Text* name =
      makeLine(heading, kLineFontSize, getColorById(message->getInt(KvChatMgr::KEY_SENDER_COLOR)), width);
  name->setTouchEnabled(true);
  name->setTag(KvLayerChatRoom::TAG_CHAT_NAME);
  // Holds the window, not the state: a touch goes back through touchHandler as EVENT_TOUCH_PLAYER
  // to whichever tab is current.
  name->addTouchEventListener(window_, [window = window_](engine::Widget* sender, engine::TouchEventType event) {
    window->touchHandler(sender, event);
  });
  if (!own) name->setUserObject(senderOf(*message));
  view->pushBackCustomItem(name);
  view->pushBackCustomItem(
      makeLine(message->getString(KvChatMgr::KEY_MSG_CONTENT), kLineFontSize, kContentColor, width));
  window_->autoUpdateListToBottom();
}

// Friends can be deleted or hired, strangers added, and both can be talked to. Nothing opens when
// the touched widget carries no record.
void ChatState::openPlayerPopup(ValueBundle* args, KvChatFriendPop::ChatPopUIType style) {
  KvServerBaseItemInfo* player = playerOf(args);
  if (player == nullptr) return;
  KvChatFriendPop* popup = KvChatFriendPop::create();
  if (popup == nullptr) return;
  KvLayerChatRoom* window = window_;
  popup->setItemServerInfo(player)->setUIStyle(style)->setTalkCB(
      [window](KvServerBaseItemInfo* record) {
        // Asked for when the button is pressed, not when the popup opens, since the tab may have
        // changed. Outside the private tab EVENT_PRIVATE switches to it with this bundle; inside,
        // it just sets the receiver.
        ChatState* current = window->getCurrentState();
        if (current == nullptr) return;
        ValueBundle* talk = ValueBundle::create();
        talk->putObject(KvChatMgr::KEY_RECEIVER_INFO, record);
        current->execute(EVENT_PRIVATE, talk);
      },
      window);
  if (style == KvChatFriendPop::TYPE_FRIEND) {
    popup->setDeleteCB([](KvServerBaseItemInfo* record) { chat()->deleteFriend(record->getChatServerName()); }, window);
    popup->setEmployCB([](KvServerBaseItemInfo* record) { chat()->hireFriend(record); }, window);
  } else {
    popup->setAddCB([](KvServerBaseItemInfo* record) { chat()->addFriend(record->getChatServerName()); }, window);
  }
  auto* widget = dynamic_cast<engine::Node*>(args->getObject(KvChatMgr::KEY_OBJECT));
  const engine::Node* parent = widget->getParent();
  // A widget's position is relative to its parent, hence the conversion to world space before the
  // popup is placed.
  popup->show(parent != nullptr ? parent->convertToWorldSpace(widget->getPosition()) : widget->getPosition());
}

// Room and group messages need no receiver; a private one needs the player chosen earlier and
// otherwise ends in a prompt. The text is passed on as it is, even empty, because the sending
// rules are checked in sendMsg.
void ChatState::send(GotyeChatTargetType type) {
  const engine::EditBox* input = window_->getInputBox();
  const std::string content = input != nullptr ? input->getText() : std::string();
  const std::string ownNick = role()->getMyHeroName();
  if (type != GotyeChatTargetType::User) {
    chat()->sendMsg(content, ownNick, "", "", "", type);
    return;
  }
  if (!receiver_) {
    KvPopUp::show("请先选择要私聊的对象");
    return;
  }
  chat()->sendMsg(content, ownNick, receiver_->getItemServerNickName(), "", receiver_->getChatServerName(), type);
}

// The world room

void WorldChatState::enter(ValueBundle* /*args*/) {
  chooseTab(KvLayerChatRoom::LIST_WORLD);
  chat()->enterRoom();
}

void WorldChatState::execute(ChatUIEvent event, ValueBundle* args) {
  switch (event) {
    case EVENT_ARMY:
    case EVENT_PRIVATE:
    case EVENT_FRIEND:
      // Passes args on, because the popup's talk button sends EVENT_PRIVATE with the chosen
      // player, whom PrivateChatState::enter reads from the bundle.
      change(event, args);
      break;
    case EVENT_TOUCH_PLAYER:
      openPlayerPopup(args, KvChatFriendPop::TYPE_STRANGER);
      break;
    case EVENT_SEND:
      send(GotyeChatTargetType::Room);
      break;
    case EVENT_MESSAGE:
      showMessage(args, KvLayerChatRoom::LIST_WORLD, GotyeChatTargetType::Room);
      break;
    default:
      break;
  }
}

// The guild group

void ArmyChatState::enter(ValueBundle* /*args*/) {
  chooseTab(KvLayerChatRoom::LIST_ARMY);
  chat()->enterGroup();
}

void ArmyChatState::execute(ChatUIEvent event, ValueBundle* args) {
  switch (event) {
    case EVENT_WORLD:
    case EVENT_PRIVATE:
    case EVENT_FRIEND:
      change(event, args);
      break;
    case EVENT_TOUCH_PLAYER:
      openPlayerPopup(args, KvChatFriendPop::TYPE_STRANGER);
      break;
    case EVENT_SEND:
      send(GotyeChatTargetType::Group);
      break;
    case EVENT_MESSAGE:
      // The Group type keeps room and private messages, which this state is offered too, out of
      // the guild list.
      showMessage(args, KvLayerChatRoom::LIST_ARMY, GotyeChatTargetType::Group);
      break;
    default:
      break;
  }
}

// Private messages

void PrivateChatState::enter(ValueBundle* args) {
  chooseTab(KvLayerChatRoom::LIST_PRIVATE);
  // Goes through EVENT_PRIVATE so that arriving with a player and choosing one while the tab is
  // open set the receiver in the same place; a plain tab press brings null args.
  execute(EVENT_PRIVATE, args);
}

void PrivateChatState::execute(ChatUIEvent event, ValueBundle* args) {
  switch (event) {
    case EVENT_WORLD:
    case EVENT_ARMY:
    case EVENT_FRIEND:
      change(event, args);
      break;
    case EVENT_PRIVATE:
      // Without a player, the tab keeps the receiver it had.
      if (args != nullptr && args->hasKey(KvChatMgr::KEY_RECEIVER_INFO)) {
        if (auto* receiver = dynamic_cast<KvServerBaseItemInfo*>(args->getObject(KvChatMgr::KEY_RECEIVER_INFO))) {
          setReceiverInfo(receiver);
        }
      }
      break;
    case EVENT_TOUCH_PLAYER:
      openPlayerPopup(args, KvChatFriendPop::TYPE_STRANGER);
      break;
    case EVENT_SEND:
      send(GotyeChatTargetType::User);
      break;
    case EVENT_MESSAGE:
      // Showing a message does not change the receiver: to answer a new sender, the player touches
      // the name and chooses to talk.
      showMessage(args, KvLayerChatRoom::LIST_PRIVATE, GotyeChatTargetType::User);
      break;
    default:
      break;
  }
}

// Friends

void FriendChatState::enter(ValueBundle* /*args*/) {
  chooseTab(KvLayerChatRoom::LIST_FRIEND);
  // Only asks; the rows of the last visit stay until the answer comes back as EVENT_FRIEND_LIST.
  chat()->getFriendList();
}

void FriendChatState::execute(ChatUIEvent event, ValueBundle* args) {
  switch (event) {
    case EVENT_WORLD:
    case EVENT_ARMY:
    case EVENT_PRIVATE:
      change(event, args);
      break;
    case EVENT_TOUCH_PLAYER:
      openPlayerPopup(args, KvChatFriendPop::TYPE_FRIEND);
      break;
    case EVENT_FRIEND_LIST:
      rebuildFriendList(args);
      break;
    default:
      break;
  }
}

// Rebuilds the header and the rows from nothing, in ascending order of player id, as the map keeps
// them. Without the friends or the list view it returns before clearing, so the old rows stay.
void FriendChatState::rebuildFriendList(ValueBundle* args) {
  auto* friends =
      args != nullptr ? static_cast<KvChatMgr::FriendDetails*>(args->getParam(KvChatMgr::KEY_FRIEND)) : nullptr;
  engine::ListView* view = window_->getList(KvLayerChatRoom::LIST_FRIEND);
  if (friends == nullptr || view == nullptr) return;
  view->removeAllItems();
  view->setItemsMargin(kFriendRowMargin);
  const float width = view->getContentSize().width - kLineInset;
  view->pushBackCustomItem(
      makeLine(formatText("好友数量:%lu/%ld", static_cast<unsigned long>(friends->size()), friendLimit()),
               kHeaderFontSize, kHeaderColor, width));
  engine::Ref<engine::Widget> row;
  std::size_t index = 0;
  for (const auto& [id, record] : *friends) {
    // Cells count from 1: index 5 gives 5 % 4 + 1 = 2, the second cell of the second row. A row is
    // loaded at index 0, 4, 8 and so on, so nine friends take three rows.
    const int cell = static_cast<int>(index % kCellsPerRow) + 1;
    if (cell == 1) {
      row = engine::LayoutReader::load(kFriendRow);
      if (!row) return;
      view->pushBackCustomItem(row);
    }
    // Counted before the checks below, so a friend that is skipped leaves its cell unused and the
    // later ones keep their places.
    ++index;
    auto* button = row->findWidget<engine::Button>(formatText("bt_%d", cell));
    if (button == nullptr || !record) continue;
    button->setTag(KvLayerChatRoom::TAG_FRIEND_CELL);
    button->setTouchEnabled(true);
    button->addTouchEventListener(window_, [window = window_](engine::Widget* sender, engine::TouchEventType event) {
      window->touchHandler(sender, event);
    });
    record->setItemServerType(ItemType::HiredHero);
    // Without a head the name, its child, is missing too, but the cell still gets the record and
    // opens the popup.
    if (engine::Sprite* head = KvDataMgr::getInstance()->constructHeadWihtFrame(record)) {
      const engine::Size cellSize = button->getContentSize();
      head->setPosition({cellSize.width * 0.5f, cellSize.height * 0.5f});
      button->addNode(head);
      engine::Label* name = engine::Label::create(
          formatText("%s Lv.%ld", record->getItemServerNickName(), long{record->getItemServerRank()}),
          kCellNameFontSize);
      name->setColor(getColorById(record->getItemServerColor()));
      // The name hangs below the head: a label 24 high is placed at y = -12, in the room that
      // kFriendRowMargin leaves between rows.
      name->setPosition({head->getContentSize().width * 0.5f, -name->getContentSize().height * 0.5f});
      head->addChild(name, INT_MAX);
    }
    button->setUserObject(record);
  }
}
