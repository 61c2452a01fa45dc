#pragma once

#include <functional>
#include <string>

#include "arena/enemy_equip_layer.h"
#include "arena/enemy_matrix_layer.h"
#include "platform/engine/files/json.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/body_layer.h"

class KvArenaController;

/// The arena screen: the player's rank, daily reward and refresh freeze in a header, and two tabs of rival rows (the
/// rivals to fight, the top ten). A row's buttons fight the rival or open its formation, from which the rival hero's
/// equipment opens; the back button closes those views one at a time.
class KvArenaBody : public KvBodyLayer {
 public:
  static KvArenaBody* create();
  KvArenaBody();
  ~KvArenaBody() override;

  void initTitle() override;
  void initContent() override;
  /// 360 (and 365 for the top ten) show the list of the tab, 362 the reward button, 363 and 364 the rival views.
  void updateUI(int messageId, const std::string& text) override;
  /// The refresh freeze, every second from the global timer.
  void updateFrozeTimeHint(int seconds) override;

  /// The arena controller; the rival views send it events 107 and 364.
  KvArenaController* getController() const;

  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
  void specialMatrixButtonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  void enterArena();
  void rewardArena();
  void fightArena();
  void changeRewardButtonState();
  void changeRefrshButtonState();

  int getTab() const { return tab_; }
  int getSelectedRow() const { return selectedRow_; }
  engine::ListView* getRivalList() const { return rivalList_; }
  engine::ListView* getTopTenList() const { return topTenList_; }
  /// Whether the rival's formation view, and over it the equipment view, are open.
  bool isFormationOpen() const { return formationOpen_; }
  bool isEquipmentOpen() const { return equipmentOpen_; }
  KvEnemyMatrixLayer* getMatrixLayer() const { return matrixLayer_; }
  KvEnemyEquipLayer* getEquipLayer() const { return equipLayer_; }
  engine::Widget* getLayout() const { return root_; }

 private:
  void enterArenaCB();
  void getTenRankCB();
  void showList(int tab);
  bool buildLayout();
  void addOneListItem(engine::ListView* list, const engine::JsonView& row, int index);
  void showRivalView(int messageId);
  /// Puts a rival view over the content panel.
  void placeRivalView(engine::Node* view);
  void setTabsTouchable(bool touchable);
  /// Asks first; OK runs only while the screen lives.
  void confirm(const std::string& message, std::function<void()> onOk);
  const engine::JsonView& rowsOfTab() const;

  engine::Widget* rowModel();

  int tab_ = 0;
  int selectedRow_ = 0;
  int ranking_ = 0;
  int freeTimes_ = 0;
  int received_ = 0;
  engine::JsonView rivalRows_;
  engine::JsonView topTenRows_;

  engine::Ref<engine::Widget> root_;
  engine::Ref<engine::Widget> headBg_;
  engine::Ref<engine::Text> rankValue_;
  engine::Ref<engine::Text> timeHint_;
  engine::Ref<engine::Text> gemValue_;
  engine::Ref<engine::Text> coinValue_;
  engine::Ref<engine::Button> refreshButton_;
  engine::Ref<engine::ImageView> refreshLabel_;
  engine::Ref<engine::Button> rewardButton_;
  engine::Ref<engine::ImageView> rewardLabel_;
  engine::Ref<engine::ListView> rivalList_;
  engine::Ref<engine::ListView> topTenList_;
  engine::Ref<KvEnemyMatrixLayer> matrixLayer_;
  engine::Ref<KvEnemyEquipLayer> equipLayer_;
  engine::Ref<engine::Widget> rowModel_;
  bool formationOpen_ = false;
  bool equipmentOpen_ = false;
};
