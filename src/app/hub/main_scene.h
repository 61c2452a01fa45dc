#pragma once

#include <map>
#include <string>

#include "platform/engine/core/geometry.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/loading_bar.h"
#include "platform/engine/widgets/text.h"
#include "social/broadcast/broad_cast_pop.h"
#include "ui/layers/layer_base.h"

class KvControllerInterface;

/// The hub: the title bar with the role's values, the home body with the hero and the ring of feature buttons, and the
/// bottom bar. Every feature opens as a body, a child of the hub, in place of the one before. The hub owns the
/// controller that runs the start-up requests, follows the role record through engine notifications and counts down
/// to the next energy point.
class KvMainScene : public KvLayerBase {
 public:
  /// The mark on the task and mail buttons.
  static constexpr int MarkTag = 19197;
  static constexpr char MarkPicture[] = "icon_status.png";
  static constexpr char Layout[] = "zelmainpage_1.json";

  KvMainScene();
  ~KvMainScene() override;
  static KvMainScene* create();
  /// A scene holding a new hub with the tag 300; null when the hub cannot be made.
  static engine::Scene* buildScene();

  bool init();
  void enterStage() override;
  void exitStage() override;
  void updateUI(int messageId, const std::string& text) override;

  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
  void switchUIByTag(int tag);
  /// Removes the feature bodies and the loading overlay; the chat window, the guild layer and the broadcast strip stay.
  void cleanUI();
  void sendCommandToController(int event);

  void initChat();
  void launchBattle();
  void launchSkill();
  void launchArena();
  void launchMail();
  void launchStore();
  void launchEquip();
  void launchBuZhen();
  void launchShenJi();
  void launchJinHua();
  void launchHeCeng();
  void launchEmploy();
  void launchBroadcast();
  void launchTask();
  void launchChouJinBi();
  void launchVip();
  void launchSetting();
  void launchGallery();
  void launchFenJie();
  void launchQiangHua();
  void launchJunTuan();
  void launchSoul();
  void launchChat();

  // Status display (main_scene_status.cpp).
  void refreshRoleInfo();
  void refreshGold();
  void refreshGem();
  void refreshAtk();
  void refreshDef();
  void refreshHp();
  void refreshLevel();
  void refreshMainTexture();
  void refreshHeroExp();
  void refreshHeroColor() {}
  void refreshTiLi();
  void refreshSkill();
  void refreshVip();
  void NewTaskCompleted();
  void NoTaskCompleted();
  void UnreadMail();
  void popMessageNo();
  void popMessageUnNo();
  void popMessage(float elapsed);
  void updateTiLi(float elapsed);
  void getTiLi();

  KvControllerInterface* getController() const { return controller_.get(); }
  engine::Widget* getMainLayout() const { return mainLayout_.get(); }
  engine::Widget* getHomeBody() const { return homeBody_.get(); }
  engine::Vec2 getBodyAnchor() const { return bodyAnchor_; }
  int getCurrentTag() const { return currentTag_; }
  int getEnergySecondsLeft() const { return energySecondsLeft_; }
  bool isEnergyTickScheduled() const;
  KvBroadCastPop* getBroadcastStrip() const { return broadcastStrip_; }

 private:
  void initUI();
  void initTitle();
  void initBody();
  void initBottom();
  void initController();
  void registerObservers();
  /// Connects a button of the layout to `buttonTouchHandler` under its tag; null when the layout lacks it.
  engine::Button* bindButton(engine::Widget* parent, const char* name, int tag);
  /// Hides the home body before a feature body takes its place.
  void hideHomeBody();
  /// Adds a body to the hub at `position` with its z-order and tag; a null body adds nothing.
  bool placeBody(engine::Node* body, int z, int tag, engine::Vec2 position, bool dropIn);
  void playBodyEntrance();
  void addMark(engine::Button* button, float y);
  /// Shows the broadcast strip `offset` points above the title bar's system-message text (the hub's top without
  /// it), at local z-order `z`, with or without its cover.
  void placeBroadcastStrip(float offset, int z, bool cover);

  engine::Ref<KvControllerInterface> controller_;
  engine::Ref<engine::Widget> mainLayout_;
  engine::Ref<engine::Widget> homeBody_;
  engine::Vec2 bodyAnchor_;

  engine::Text* lifeValue_ = nullptr;
  engine::Text* attackValue_ = nullptr;
  engine::Text* defenceValue_ = nullptr;
  engine::Text* levelValue_ = nullptr;
  engine::LoadingBar* expBar_ = nullptr;
  engine::ImageView* heroPicture_ = nullptr;
  engine::Text* skill1Value_ = nullptr;
  engine::Text* skill2Value_ = nullptr;

  engine::Text* systemMessage_ = nullptr;
  engine::Text* nameText_ = nullptr;
  engine::Text* goldText_ = nullptr;
  engine::Text* gemText_ = nullptr;
  engine::Text* vipExpText_ = nullptr;
  engine::Text* energyText_ = nullptr;
  engine::Text* energyTime_ = nullptr;
  engine::LoadingBar* vipBar_ = nullptr;
  engine::LoadingBar* energyBar_ = nullptr;
  engine::ImageView* vipIcon_ = nullptr;
  engine::Ref<KvBroadCastPop> broadcastStrip_;

  /// The home body's buttons by tag, and where the layout put them (the fly-in ends there).
  std::map<int, engine::Button*> bodyButtons_;
  std::map<int, engine::Vec2> bodyButtonHomes_;
  engine::Button* taskButton_ = nullptr;
  engine::Button* mailButton_ = nullptr;

  int energySecondsLeft_ = 0;
  int currentTag_ = 0;
};
