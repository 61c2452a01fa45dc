#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/core/callback.h"
#include "platform/engine/drawing/nine_slice.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/scene/layer.h"
#include "platform/engine/scene/node.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/list_view.h"

/// The guild's management menu: a column of buttons on a panel, different for the leader and for a plain member,
/// with an OK button that closes it. It is modal: it claims every touch, and a touch that moves or ends outside its
/// panel closes it.
///
/// The guild screen opens it as
///   KvArmyManagerPop::create()->setBgLayoutSize({452, 400}, "")->setManagerType(leader ? Leader : Member)
///       ->setButtonClickCB(callback, owner)->show();
/// The callback hears every touch event of the action buttons (tags below) and should act on `Ended` only. After
/// the callback, members, dismiss and quit close the menu; notice and password leave it open behind the input
/// popup that the callback opens. What the guild screen's callback does, on `Ended`, after the click sound:
/// | tag | leader | member |
/// |---|---|---|
/// | `TAG_NOTICE` | the input popup, layout `Notice` | (locked) |
/// | `TAG_PASSWORD` | the input popup, layout `Password` | (locked) |
/// | `TAG_MEMBERS` | posts "V2M_Army_Get_MemberList" | (locked) |
/// | `TAG_DISMISS` | the input popup, layout `Dismiss` | (absent) |
/// | `TAG_QUIT` | (absent) | posts "V2M_Army_Start_Manager_Quit" |
class KvArmyManagerPop : public engine::Layer {
 public:
  enum ManagerType : int { Member = 0, Leader = 1 };
  enum ButtonTag : int {
    TAG_NOTICE = 2001,
    TAG_PASSWORD = 2002,
    TAG_MEMBERS = 2003,
    TAG_DISMISS = 2004,
    TAG_QUIT = 2005,
    TAG_OK = 2006,
  };
  using ClickCallback = std::function<void(engine::Widget* sender, engine::TouchEventType event)>;

  /// Null when the layer cannot be built.
  static KvArmyManagerPop* create();

  /// Sizes and centres the popup and builds its panel, OK button, title and button list. An empty picture name
  /// takes the standard detail panel. Call it before `setManagerType`.
  KvArmyManagerPop* setBgLayoutSize(engine::Size size, std::string_view picture);
  /// Fills the list: notice, password, members, then dismiss for the leader or quit for a member (whose first
  /// three are greyed and cannot be touched). Any other type keeps only the first three.
  KvArmyManagerPop* setManagerType(int type);
  /// With an owner, the callback does not run once the owner has gone.
  KvArmyManagerPop* setButtonClickCB(ClickCallback callback, const engine::Object* owner = nullptr);
  /// Puts the popup on the running scene.
  KvArmyManagerPop* show();

  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType event);

  int getManagerType() const { return managerType_; }
  engine::NineSlice* getBackground() const { return background_; }
  engine::Button* getOkButton() const { return okButton_; }
  engine::ListView* getListView() const { return listView_; }
  /// The action button of the tag, null when the list has none.
  engine::Button* getButton(int tag) const;

 protected:
  bool init();

 private:
  engine::Button* addActionButton(const engine::Button& model, int tag, std::string_view title);
  /// The modal listener's close: a claimed touch that moves or ends outside the panel.
  void closeIfOutside(const engine::Touch& touch);
  void close();

  engine::Callback<engine::Widget*, engine::TouchEventType> clickCallback_;
  engine::Ref<engine::NineSlice> background_;
  engine::Ref<engine::Button> okButton_;
  engine::Ref<engine::Sprite> title_;
  engine::Ref<engine::ListView> listView_;
  engine::Ref<engine::Node> touchGuard_;
  int managerType_ = -1;
  bool closing_ = false;
};
