#pragma once

#include <vector>

#include "platform/engine/core/geometry.h"
#include "platform/engine/drawing/color_layer.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/text.h"

/// The reveal after a card draw: a card pack opens, a burst of light, then the drawn cards appear one after the
/// other. Each card opens its detail when touched; the OK button closes the reveal. It stands above everything and
/// takes every touch, so nothing beneath it can be pressed.
class KvChooseCardAnimation : public engine::ColorLayer {
 public:
  static constexpr int TAG_OK = 1000;
  static constexpr int Z_ORDER = 1000;

  static KvChooseCardAnimation* create();

  /// The drawn cards' ids, in the order of the reply.
  KvChooseCardAnimation* setCardID(std::vector<int> ids);
  /// Builds the reveal on the running scene and starts it.
  void show();

  void showLight();
  void showCard();
  void calcPos();
  void showCardByID(int id, engine::Vec2 position, float delay, bool several);
  void playStarSound(engine::Sprite* card);
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  const std::vector<int>& getCardIDs() const { return cardIds_; }
  const std::vector<engine::Vec2>& getPositions() const { return positions_; }
  engine::Text* getNameLabel() const { return nameLabel_; }
  engine::Sprite* getPack() const { return pack_; }
  engine::Button* getOkButton() const { return okButton_; }
  /// The revealed card of that id, or null.
  engine::Sprite* getCard(int id) const;

 protected:
  bool init();

 private:
  /// From now on a touch on the card opens its detail.
  void listenForDetail(engine::Sprite* card);
  /// Opens the detail of card type `id` when the touch lies on the card; true when it does (the touch is then
  /// taken, whether a detail opens or not).
  bool openDetail(engine::Sprite* card, int id, engine::Vec2 location);

  std::vector<int> cardIds_;
  std::vector<engine::Vec2> positions_;
  engine::Ref<engine::Text> nameLabel_;
  engine::Ref<engine::Sprite> pack_;
  engine::Ref<engine::Button> okButton_;
};
