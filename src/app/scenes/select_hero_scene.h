#pragma once

#include <string>

#include "platform/engine/drawing/label.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/scene/layer.h"
#include "platform/engine/widgets/edit_box.h"
#include "platform/engine/widgets/menu.h"
#include "ui/layers/layer_bg.h"

/// Role creation: the player picks one of three heroes, names the role in a small dialog and sends 102; on success
/// the tutorial starts with the prologue.
class KvSelectHeroScene : public KvLayerBg {
 public:
  static constexpr int MAX_NAME_LENGTH = 10;

  KvSelectHeroScene();
  ~KvSelectHeroScene() override;
  static KvSelectHeroScene* create();
  /// A scene holding a new role-creation view.
  static engine::Scene* buildScene();
  bool init();

  void FirstPerson();
  void SecondPerson();
  void ThridPerson();
  /// Opens the name dialog.
  void EnterName();
  /// Checks the nickname and sends 102.
  void enterMain();
  void updateUI(int messageId, const std::string& text) override;

  int getJob() const { return job_; }
  engine::MenuItemImage* getOkItem() const { return okItem_; }
  engine::MenuItemImage* getNameOkItem() const { return nameOkItem_; }
  engine::MenuItemImage* getHeroButton(int job) const { return heroButtons_[job - 1]; }
  engine::EditBox* getNameBox() const { return nameBox_; }
  engine::Label* getDescription() const { return description_; }
  engine::Sprite* getHeroPicture() const { return heroPicture_; }

 private:
  void choose(int job);
  /// Lets the player try another name after a refusal or a lost link.
  void enableDialog();
  void onLinkLost(int messageId, std::string text);

  int job_ = 1;
  engine::Ref<engine::MenuItemImage> okItem_;
  engine::Ref<engine::MenuItemImage> nameOkItem_;
  engine::Ref<engine::Label> description_;
  engine::Ref<engine::Sprite> heroPicture_;
  engine::Ref<engine::MenuItemImage> heroButtons_[3];
  engine::Ref<engine::EditBox> nameBox_;
  engine::Ref<engine::Sprite> background_;
  bool awaiting_ = false;
};
