#pragma once

#include <string>

#include "data/hub_tags.h"
#include "data/records/base_item.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/button.h"
#include "ui/layers/pop_base.h"

/// Takes off, in one request, every item worn by cards that are about to be consumed. The acting screen calls
/// `create()->setRemoveCards(cards)->show()` and goes on with its own action only when `show` returns 0 (the cards
/// are bare); otherwise the popup asks first, and the player repeats the action once the items are in the package.
class KvMoveEquipsPop : public KvPopBase {
 public:
  static constexpr int TAG_OK = 99999;
  static constexpr int TAG_CANCEL = 100000;
  /// Its tag and z-order on the running scene.
  static constexpr int TAG_POPUP = tag::ConfirmPopUp;
  static constexpr int Z_ORDER = zorder::ConfirmPopUp;

  /// Built but not shown; null when the layer cannot be built.
  static KvMoveEquipsPop* create();
  /// Withdraws a pending take-off request's handler.
  ~KvMoveEquipsPop() override;

  /// Keeps a copy of the list.
  KvMoveEquipsPop* setRemoveCards(const ItemList& cards);
  /// 0 when the cards wear nothing (nothing is shown); otherwise puts the question on the running scene and returns 1.
  int show();
  /// The items worn by all the cards.
  int getNeedPackageSize() const;

  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
  void ok();
  void cancle();
  /// Sends 108 naming the cards.
  void move();
  void moveCB(int messageId, std::string text);

  const ItemList& getRemoveCards() const { return cards_; }
  engine::Label* getMessageLabel() const { return messageLabel_; }
  engine::Sprite* getBackground() const { return background_; }
  engine::Button* getOkButton() const { return okButton_; }
  engine::Button* getCancelButton() const { return cancelButton_; }

 protected:
  bool init();

 private:
  engine::Button* makeButton(const char* normal, const char* pressed, int tag);
  void close();

  ItemList cards_;
  engine::Ref<engine::Sprite> background_;
  engine::Ref<engine::Label> messageLabel_;
  engine::Ref<engine::Button> okButton_;
  engine::Ref<engine::Button> cancelButton_;
  bool pending_ = false;
};
