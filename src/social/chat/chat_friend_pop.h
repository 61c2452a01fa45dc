#pragma once

#include <functional>

#include "data/records/base_item.h"
#include "platform/engine/core/callback.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/text.h"
#include "platform/engine/widgets/widget.h"
#include "ui/layers/pop_base.h"

/// The small popup beside a touched player name or friend cell: the player's nick and level, and talk, add or delete
/// friend, and hire. It knows nothing of chat: each button hands the popup's player record to the callable its opener
/// set, then the popup closes. A touch that ends outside the popup closes it and runs nothing.
class KvChatFriendPop : public KvPopBase {
 public:
  /// A player met in chat, or a friend.
  enum ChatPopUIType : int { TYPE_STRANGER = 0, TYPE_FRIEND = 2 };
  enum ButtonTag : int { TAG_TALK = 1001, TAG_ADD_OR_DELETE = 1002, TAG_EMPLOY = 1003 };
  using Action = std::function<void(KvServerBaseItemInfo* player)>;

  /// Null when its layout cannot be loaded.
  static KvChatFriendPop* create();

  /// Shows the record's nick and level; a null record leaves the texts as they are.
  KvChatFriendPop* setItemServerInfo(KvServerBaseItemInfo* player);
  KvChatFriendPop* setUIStyle(ChatPopUIType style);
  /// With an owner, the callable does not run once the owner has gone.
  KvChatFriendPop* setTalkCB(Action action, const engine::Object* owner = nullptr);
  KvChatFriendPop* setAddCB(Action action, const engine::Object* owner = nullptr);
  KvChatFriendPop* setDeleteCB(Action action, const engine::Object* owner = nullptr);
  KvChatFriendPop* setEmployCB(Action action, const engine::Object* owner = nullptr);
  /// The popup's lower left corner stands at the point, in world coordinates, on the running scene.
  KvChatFriendPop* show(engine::Vec2 point);

  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  KvServerBaseItemInfo* getItemServerInfo() const { return player_; }
  ChatPopUIType getUIStyle() const { return style_; }
  engine::Widget* getLayout() const { return layout_; }
  engine::Text* getNameText() const { return nameText_; }
  engine::Text* getLevelText() const { return levelText_; }
  engine::Button* getTalkButton() const { return talkButton_; }
  engine::Button* getAddOrDeleteButton() const { return addOrDeleteButton_; }
  engine::Button* getEmployButton() const { return employButton_; }

 protected:
  bool init();

 private:
  using Stored = engine::Callback<KvServerBaseItemInfo*>;

  engine::Button* bindButton(engine::Widget* panel, const char* name, int tag);
  Stored store(Action action, const engine::Object* owner);
  void closeIfOutside(const engine::Touch& touch);

  engine::Ref<KvServerBaseItemInfo> player_;
  ChatPopUIType style_ = TYPE_STRANGER;
  Stored employ_;
  Stored talk_;
  Stored add_;
  Stored delete_;
  engine::Ref<engine::Widget> layout_;
  engine::Ref<engine::Text> nameText_;
  engine::Ref<engine::Text> levelText_;
  engine::Ref<engine::Button> talkButton_;
  engine::Ref<engine::Button> addOrDeleteButton_;
  engine::Ref<engine::Button> employButton_;
};
