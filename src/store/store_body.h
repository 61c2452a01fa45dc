#pragma once

#include <string>

#include "platform/engine/widgets/list_view.h"
#include "ui/layers/body_layer.h"

/// The store: three tabs listing the card draws, the goods with their daily limits, and the gem top-ups, with prices
/// after the VIP discount. Each row's button hands its store index (or recharge position) to the store controller,
/// which checks and sends the purchase; every answer of the controller rebuilds the page shown.
class KvStoreBody : public KvBodyLayer {
 public:
  enum Page : int { CardsPage = 0, GoodsPage = 1, TopUpPage = 2 };
  /// The store indices of the goods page run from 3 up to this one, while the table has them.
  static constexpr int LastListedGood = 29;

  static KvStoreBody* create();

  void initTitle() override;
  void initContent() override;
  void updateUI(int messageId, const std::string& text) override;

  /// True shows the back button. Returns the body.
  KvStoreBody* setIsSubLayer(bool isSubLayer);
  /// Switches to the page at once, or after 0.1 s when `delayed`. Returns the body.
  KvStoreBody* setPageIndex(int page, bool delayed);
  void switchPageByIndex(int page);
  void switchTitleByIndex(int page);
  void switchListByIIndex(int page);
  void updateListByIIndex(int page);

  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
  void buttonTouch(int tag);

  int getCurrentPage() const { return currentPage_; }
  engine::ListView* getList() const { return list_; }

  /// "%d 打折后%d" of a price after the discount, or the plain price when there is none.
  static std::string priceText(int price, float discount);

 private:
  void initUiFromJsonFile();
  void delayShow();
  void showCardsPage();
  void showGoodsPage();
  void showTopUpPage();
  /// Tags the row's button, lets the row fly in over `seconds` and appends it.
  void appendRow(engine::Widget* row, int tag, float seconds);
  /// Writes the price into the text, with a red line through the plain price under a discount.
  static void showPrice(engine::Widget* button, engine::Widget* label, int price);

  int currentPage_ = -1;
  int requestedPage_ = 0;
  engine::Ref<engine::ListView> list_;
};
