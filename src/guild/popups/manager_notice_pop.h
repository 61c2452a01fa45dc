#pragma once

#include <functional>
#include <string>

#include "platform/engine/core/callback.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/edit_box.h"
#include "platform/engine/widgets/widget.h"
#include "ui/layers/pop_base.h"

/// The guild's modal text-input popup, in one of four layouts: the guild notice, a password change (old, new, new
/// again), the dismiss password, or a guild id to apply to. OK checks the input, hands the texts to the listener
/// that is set, and closes the popup; a failed check shows a toast and closes it without calling anything.
/// Passwords are masked and only ever handed to the listener.
///
/// Used as
///   KvArmyManagerNoticePop::create()->setLayoutType(KvArmyManagerNoticePop::Notice)
///       ->setOnOkListener1([](const std::string& notice) { ... }, owner)->show();
/// `Password` hands (old, new, new again) to `setOnOkListener3`; `Notice`, `Dismiss` and `SearchId` hand their one
/// text to `setOnOkListener1`. A `SearchId` text holds digits only. The texts live for the call only (the popup closes
/// right after it): a listener that posts a pointer to one may do so, as the post is over when it returns, but must
/// copy what it keeps. A listener never runs for an empty or mismatched input.
///
/// The guild screen's uses:
/// | layout | listener | posts |
/// |---|---|---|
/// | `Notice` | 1 | "V2M_Army_Start_Manager_Notice" with a pointer to the text |
/// | `Password` | 3 | "V2M_Army_Start_Manager_Pass" with a bundle of "p1" old, "p2" new, "p3" new again |
/// | `Dismiss` | 1 | "V2M_Army_Start_Manager_Dismiss" with a pointer to the password |
/// | `SearchId` | 1 | reads the id from the text, then "V2M_Army_Search" with a pointer to it |
class KvArmyManagerNoticePop : public KvPopBase {
 public:
  enum LayoutType : int { Notice = 0, Password = 1, Dismiss = 2, SearchId = 3 };
  enum ButtonTag : int { TAG_OK = 1001, TAG_CANCLE = 1002 };
  // The boxes' limits are guild_input::kLongLength (the notice) and kShortLength (a password or an id).

  using Listener1 = std::function<void(const std::string& text)>;
  using Listener3 = std::function<void(const std::string& first, const std::string& second, const std::string& third)>;

  /// Null when the layer cannot be built.
  static KvArmyManagerNoticePop* create();

  /// Keeps the type and builds the layout and its boxes. A type above 3 builds nothing: such a popup has no layout
  /// or buttons and must not be shown.
  KvArmyManagerNoticePop* setLayoutType(int type);
  /// With an owner, the listener does not run once the owner has gone.
  KvArmyManagerNoticePop* setOnOkListener1(Listener1 listener, const engine::Object* owner = nullptr);
  KvArmyManagerNoticePop* setOnOkListener3(Listener3 listener, const engine::Object* owner = nullptr);
  /// Puts the popup on the running scene.
  KvArmyManagerNoticePop* show();

  /// Reads the boxes into the texts and checks them for the layout; a refusal shows its toast.
  bool checkWordsLeagle();
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType event);

  int getLayoutType() const { return layoutType_; }
  engine::Widget* getLayout() const { return layout_; }
  engine::Button* getOkButton() const { return okButton_; }
  engine::Button* getCancelButton() const { return cancelButton_; }
  /// The notice box of layout 0.
  engine::EditBox* getNoticeBox() const { return noticeBox_; }
  /// The boxes in the order of their texts: the old, new and repeated password of layout 1; the password or the id
  /// of layouts 2 and 3 is the first. Null where the layout has none.
  engine::EditBox* getFirstBox() const { return firstBox_; }
  engine::EditBox* getSecondBox() const { return secondBox_; }
  engine::EditBox* getThirdBox() const { return thirdBox_; }

 protected:
  bool init();

 private:
  void initUI(int type);
  engine::EditBox* makeBox(const char* anchorName, int kind);
  engine::Button* bindButton(const char* name, int tag);
  void close();

  int layoutType_ = -1;
  engine::Ref<engine::Widget> layout_;
  engine::Ref<engine::Button> okButton_;
  engine::Ref<engine::Button> cancelButton_;
  engine::Ref<engine::EditBox> noticeBox_;
  engine::Ref<engine::EditBox> firstBox_;
  engine::Ref<engine::EditBox> secondBox_;
  engine::Ref<engine::EditBox> thirdBox_;
  std::string first_;
  std::string second_;
  std::string third_;
  engine::Callback<const std::string&> listener1_;
  engine::Callback<const std::string&, const std::string&, const std::string&> listener3_;
};
