#pragma once

#include "data/records/base_item.h"
#include "growth/equip/equip_controller.h"
#include "ui/value_bundle.h"

class KvEquipBody;

/// Whose equipment the equipment screen shows, and what its tabs, portrait and drags do for that wearer. The screen
/// owns its current state; `changeState` replaces it.
class EquipState {
 public:
  /// The screen's events: tabs, replies that reached it, the portrait and the package layer's gestures.
  enum EquipUIEvent : int {
    ShowHero = 0,
    ShowCard = 1,
    WornKnown = 2,
    PickCard = 3,
    SellOne = 4,
    SellByColours = 5,
    HintTakeOff = 6,
    HintPutOn = 7,
    HideHints = 8,
    Equip = 9,
    UnEquip = 10,
    EquipDone = 11,
    UnEquipDone = 12,
  };

  EquipState(KvEquipBody* screen, KvServerBaseItemInfo* card);
  virtual KvServerBaseItemInfo* getCardInfo() const { return card_; }
  virtual void setCardInfo(KvServerBaseItemInfo* card) { card_ = card; }
  virtual ~EquipState();
  virtual void enter() = 0;
  virtual void execute(EquipUIEvent event, ValueBundle* args) = 0;
  virtual void exit() = 0;
  virtual void changeUI() = 0;

  EquipState(const EquipState&) = delete;
  EquipState& operator=(const EquipState&) = delete;

 protected:
  KvEquipBody* screen_;
  engine::Ref<KvServerBaseItemInfo> card_;
  engine::Ref<KvEquipController> controller_;
};

/// The hero's equipment: asks for the hero's worn ids and shows the role's values.
class HeroEquipState : public EquipState {
 public:
  using EquipState::EquipState;
  void enter() override;
  void execute(EquipUIEvent event, ValueBundle* args) override;
  void exit() override {}
  void changeUI() override;
};

/// One card's equipment: the portrait picks the card from a list, and the card's own worn ids are used.
class CardEquipState : public EquipState {
 public:
  using EquipState::EquipState;
  void enter() override;
  void execute(EquipUIEvent event, ValueBundle* args) override;
  void exit() override;
  void changeUI() override;

 private:
  void openPicker();
  void picked(KvServerBaseItemInfo* card);
  void showCard();
};
