#pragma once

#include <memory>
#include <string>

#include "data/records/base_item.h"
#include "growth/equip/equip_layer.h"
#include "growth/equip/equip_state.h"
#include "growth/lists/card_list_view.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/body_layer.h"

class KvEquipController;

/// The equipment screen: six body slots of the hero or of one card above the equipment package, the wearer's
/// portrait and values with the hints of a drag, and two tabs for the hero and the cards. Every action goes through
/// the equipment controller, whose results come back to `updateUI`.
class KvEquipBody : public KvBodyLayer {
 public:
  enum EquipUIStyle { HeroStyle = 0, CardStyle = 1 };
  static constexpr int TagPortrait = 2015;

  static KvEquipBody* create();
  KvEquipBody();
  /// Withdraws the screen's reply handlers, drops the stored replies of its own requests and deletes its state.
  ~KvEquipBody() override;

  void initContent() override;
  /// Installs the state of the style (the hero, or the card given) and asks for the equipment lists.
  KvEquipBody* setUIStyle(int style, KvServerBaseItemInfo* item);
  /// Replaces the current state: its `exit`, then the new state's `enter`. Nothing happens without a current state.
  void changeState(EquipState* state);
  void updateUI(int messageId, const std::string& text) override;
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  EquipState* getState() const { return state_.get(); }
  KvEquipController* getEquipController() const;
  KvEquipLayer* getLayer() const { return layer_; }
  engine::Button* getHeroTab() const { return firstButton_; }
  engine::Button* getCardTab() const { return secondButton_; }
  engine::Button* getPortrait() const { return portrait_; }
  engine::Widget* getInfoPanel() const { return info_; }
  engine::Text* getLevelText() const { return level_; }
  engine::Text* getLifeText() const { return life_; }
  engine::Text* getAtkText() const { return atk_; }
  engine::Text* getDefText() const { return def_; }
  engine::Text* getLifeHint() const { return lifeHint_; }
  engine::Text* getAtkHint() const { return atkHint_; }
  engine::Text* getDefHint() const { return defHint_; }
  void hideHints();

  KvCardListView* getCardList() const { return cardList_; }
  /// The open card picker; the package layer is hidden behind it.
  void setCardList(KvCardListView* list);
  /// Removes the card picker when it is open.
  void closeCardList();

 private:
  void initUiFromJsonFile();

  engine::Ref<engine::Button> portrait_;
  engine::Ref<engine::Widget> info_;
  engine::Ref<engine::Text> level_, life_, atk_, def_, lifeHint_, atkHint_, defHint_;
  engine::Ref<KvEquipLayer> layer_;
  engine::Ref<KvCardListView> cardList_;
  std::unique_ptr<EquipState> state_;
};
