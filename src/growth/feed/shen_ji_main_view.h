#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/records/item_detail_info.h"
#include "growth/formulas.h"
#include "platform/engine/files/json.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/loading_bar.h"
#include "platform/engine/widgets/text.h"
#include "ui/package/package_layer.h"

/// The feeding view: six feed cells and a target above the card package. The player drags cards into the feed cells
/// (or lets the view choose them), sees the experience they give, the gold it costs and the level and values they
/// lead to, and starts the level-up of the hero or of the card in the target cell; cards are also sold here, one by
/// one or by colour. The outcome of a level-up is worked out here from the preview, as the server works it out.
class KvShenJiMainView : public KvPackageLayer {
 public:
  enum ShenJiState { STATE_HERO = 0, STATE_CARD = 1, STATE_NONE = 2 };
  enum ShenJiRedrawState { REDRAW_HERO = 0, REDRAW_CARD = 1, REDRAW_PREVIEW = 2 };
  enum Tag { TAG_START = 122, TAG_AUTO = 123 };
  static constexpr int FeedCellCount = 6;

  static KvShenJiMainView* createWithContentSize(engine::Size size);
  KvShenJiMainView();
  ~KvShenJiMainView() override;

  /// Writes the owned cards back in the order of the cells; cards the screen never showed stay owned.
  void exitStage() override;
  /// Of the reply interface: nothing.
  void updateUI(int /*messageId*/, const std::string& /*text*/) override {}

  using KvPackageLayer::equip;
  using KvPackageLayer::sell;
  using KvPackageLayer::unEquip;

  void createBodyContent() override;
  void setBodyContentData(const ItemList& records) override;
  void equip(KvServerBaseItemInfo* item, KvServerBaseItemInfo* bodyItem, int bodySlot) override;
  void unEquip(KvServerBaseItemInfo* item, int bodySlot) override;
  void sell(KvServerBaseItemInfo* item) override;
  void msell(const KvPackageCellMgr::Colors& colours) override;
  void cardEvolveDone(engine::Object* object) override;
  void cardCompoundDone(engine::Object* object) override;

  void switchState(ShenJiState state);
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
  void redrawUIByState(ShenJiRedrawState state);
  void autoSelectCard();
  void startLevelUp();
  void messageCallBack(int messageId, std::string text);
  /// Applies an accepted level-up.
  void applyLevelUp(int messageId);
  void showAnimation();
  void animationMoveDone(engine::Node* particle);

  ShenJiState getState() const { return state_; }
  KvPackageCell* getFeedCell(int index) const;
  KvPackageCell* getTargetBodyCell() const { return targetCell_; }
  KvServerBaseItemInfo* getTarget() const { return target_; }
  KvUpgradeLevelData* getPreview() const { return preview_; }
  int getLevelUpPrice() const { return levelUpPrice_; }
  int getSalePrice() const { return salePrice_; }
  int getFedExp() const { return fedExp_; }
  int getFlightsStarted() const { return flightsStarted_; }
  int getFlightsArrived() const { return flightsArrived_; }
  engine::Text* getValueText(std::string_view name) const;
  engine::Button* getStartButton() const { return startButton_; }
  engine::Button* getAutoButton() const { return autoButton_; }

 private:
  bool heroAtCap() const;
  bool targetCardAtCap() const;
  static bool atCap(KvServerBaseItemInfo* card);
  void cleanUI();
  void clearTarget();
  void clearPreviewValues();
  void showZhuJiao();
  void showXiaoHuoBan();
  void showChosenInfo();
  void cacHintDataAndShow();
  bool feedable(KvServerBaseItemInfo* item) const;
  /// The cards in the feed cells, in cell order.
  ItemList fedCards() const;
  void send(int messageId, const engine::JsonObject& body);
  void renewRecords();

  engine::Ref<engine::Widget> layout_;
  engine::Ref<engine::ImageView> head_;
  engine::Ref<engine::Text> atkValue_, defValue_, lifeValue_, levelValue_, expValue_, coinValue_, maxValue_, atkAdd_,
      defAdd_, lifeAdd_, levelAdd_;
  engine::Ref<engine::LoadingBar> levelBar_, levelAddBar_;
  engine::Ref<engine::Button> startButton_, autoButton_;
  engine::Ref<KvPackageCell> targetCell_;

  ShenJiState state_ = STATE_NONE;
  engine::Ref<KvServerBaseItemInfo> target_;
  engine::Ref<KvItemDetailInfo> targetDetail_;
  engine::Ref<KvUpgradeLevelData> preview_;
  std::int32_t newAtk_ = 0, newDef_ = 0, newHp_ = 0;
  int levelUpPrice_ = 0;
  int salePrice_ = 0;
  int fedExp_ = 0;
  engine::Ref<AddedAttributes> additive_;
  int flightsStarted_ = 0, flightsArrived_ = 0;
  /// The cell of the card being sold.
  engine::Ref<KvPackageCell> sold_;
  /// The card being sold.
  engine::Ref<KvServerBaseItemInfo> soldCard_;
  /// What a level-up request was sent with, so that its reply applies to what was sent even when the screen changed
  /// in between (a reconnect lifts the overlay).
  struct SentLevelUp {
    int messageId = 0;
    engine::Ref<KvUpgradeLevelData> result;
    std::int32_t atk = 0, def = 0, hp = 0;
    int price = 0;
    engine::Ref<KvServerBaseItemInfo> target;
    ItemList cards;
  };
  std::optional<SentLevelUp> sentLevelUp_;
  /// The role record of the data manager that filled the view; another one means it was rebuilt since.
  engine::WeakRef<engine::Object> filledFor_;
};
