#pragma once

#include <string>

#include "framework/mediator.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/edit_box.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/scroll_view.h"
#include "ui/layers/layer_base.h"

/// Drives the login screen: the account form in its two modes (sign in, register), the answer of the account
/// server, and the list of game servers that replaces the form after a successful answer.
class KvLoginMediator : public KORVE::Mediator {
 public:
  static constexpr char NAME[] = "KvLoginMediator";
  enum Mode : int { ModeLogin = 0, ModeRegister = 1 };
  enum ButtonTag : int { TagLogin = 1001, TagRegister = 1002, TagConfirm = 1003, TagBack = 1004 };
  /// Server ids that can be picked; a button tag in this range is a server.
  static constexpr int MAX_SERVER_ID = 999;

  KvLoginMediator();
  static KvLoginMediator* create();

  void onRegister() override;
  void onRemove() override;

  bool parseUI();
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
  void changeUIByType();
  void startLogin();
  void startRegister();
  void getWordsFromEdit();
  void initServerList();
  void updateAPk();

  int getMode() const { return mode_; }
  engine::EditBox* getAccountBox() const { return account_; }
  engine::EditBox* getPasswordBox() const { return password_; }
  engine::ScrollView* getServerList() const { return serverList_; }

 private:
  /// What the account server answered, for the account and password that were sent.
  void loginResult(bool ok, int code, int clientVersion, const std::string& account, const std::string& password);
  engine::Button* bindButton(const char* name, int tag);
  engine::EditBox* makeBox(engine::Vec2 position, int maxLength, const std::string& placeholder, bool password);
  void addDecoration();

  KvLayerBase* view_ = nullptr;
  engine::Ref<engine::Widget> layout_;
  int mode_ = ModeLogin;
  engine::Ref<engine::Button> login_;
  engine::Ref<engine::Button> register_;
  engine::Ref<engine::Button> confirm_;
  engine::Ref<engine::Button> back_;
  engine::Ref<engine::EditBox> account_;
  engine::Ref<engine::EditBox> password_;
  engine::Ref<engine::ImageView> serverBackground_;
  engine::Ref<engine::ScrollView> serverList_;
  /// Whether the network manager's login-result callback is this mediator's, to be cleared when it goes.
  bool ownsLoginCallback_ = false;
};
