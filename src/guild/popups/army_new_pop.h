#pragma once

#include <functional>
#include <string>

#include "platform/engine/core/callback.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/edit_box.h"
#include "platform/engine/widgets/widget.h"
#include "ui/layers/pop_base.h"

/// The modal popup that founds a guild: name, password twice (masked) and declaration. OK checks that all are
/// filled and that the passwords agree, hands (name, password, declaration) to the listener and closes; a failed
/// check shows a toast and closes it without calling anything.
///
/// Used as KvArmyNewPop::create()->setOnOkListener([](const std::string& name, const std::string& password,
/// const std::string& declaration) { ... })->show(); the texts live for the call only. The founding command opens
/// it after its level, gem and confirmation checks.
class KvArmyNewPop : public KvPopBase {
 public:
  enum ButtonTag : int { TAG_OK = 1001, TAG_CANCLE = 1002 };
  // The boxes' limits are guild_input::kLongLength (the declaration) and kShortLength (name and passwords).

  using Listener =
      std::function<void(const std::string& name, const std::string& password, const std::string& declaration)>;

  /// Null when the popup cannot be built.
  static KvArmyNewPop* create();

  /// With an owner, the listener does not run once the owner has gone.
  KvArmyNewPop* setOnOkListener(Listener listener, const engine::Object* owner = nullptr);
  /// Puts the popup on the running scene.
  KvArmyNewPop* show();

  /// Reads the boxes into the texts and checks them; a refusal shows its toast.
  bool checkWordsLeagle();
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType event);

  engine::Widget* getLayout() const { return layout_; }
  engine::Button* getOkButton() const { return okButton_; }
  engine::Button* getCancelButton() const { return cancelButton_; }
  engine::EditBox* getNameBox() const { return nameBox_; }
  engine::EditBox* getPasswordBox() const { return passwordBox_; }
  engine::EditBox* getRepeatBox() const { return repeatBox_; }
  engine::EditBox* getDeclarationBox() const { return declarationBox_; }

 protected:
  bool init();

 private:
  void initUI();
  engine::Button* bindButton(const char* name, int tag);
  void close();

  engine::Ref<engine::Widget> layout_;
  engine::Ref<engine::Button> okButton_;
  engine::Ref<engine::Button> cancelButton_;
  engine::Ref<engine::EditBox> nameBox_;
  engine::Ref<engine::EditBox> passwordBox_;
  engine::Ref<engine::EditBox> repeatBox_;
  engine::Ref<engine::EditBox> declarationBox_;
  std::string name_;
  std::string password_;
  std::string declaration_;
  engine::Callback<const std::string&, const std::string&, const std::string&> listener_;
};
