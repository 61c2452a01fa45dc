#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/records/base_item.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/body_layer.h"

class KvHeCengListView;

/// The compound screen: the card that a fragment compounds into, its four material slots and the start button, or,
/// while a compound runs, its countdown and the button that finishes it at once. A slot opens the list of owned
/// fragments to pick from.
class KvHeCengBody : public KvBodyLayer {
 public:
  enum Tag { TagSpeedUp = 2001, TagConfirm = 2002 };
  static constexpr int kSlots = 4;

  static KvHeCengBody* create();
  ~KvHeCengBody() override;

  void initTitle() override;
  void initContent() override;
  void updateUI(int messageId, const std::string& text) override;
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  /// The goal of the fragment in the picture holder and the info texts; `withSlots` also fills the material slots.
  void showGoalCharacterViewWithConditionView(KvServerBaseItemInfo* fragment, bool withSlots);
  /// The running look for the compounding fragment.
  void showCardHeChengView(KvServerBaseItemInfo* compounding);
  /// The idle look; the goal stays shown.
  void cleanUI();
  /// A row of the open list was tapped: the fragment becomes the selection and the list goes.
  void updateUiFromListIndex(KvServerBaseItemInfo* fragment);
  /// One second of the running compound: the timer shows what is left; at 0 the server is asked again.
  void startCountDown(float elapsed);
  void resultAnimationDone(engine::Node* node);

  std::uint64_t getSelectedPackageId() const { return selectedPackageId_; }
  std::int64_t getSelectedCardId() const { return selectedCardId_; }
  float getSecondsLeft() const { return secondsLeft_; }
  KvHeCengListView* getList() const { return list_; }
  engine::Widget* getRoot() const { return root_; }
  engine::Button* getSlot(int index) const { return slots_[index]; }
  engine::Text* getSlotText(int index) const { return slotTexts_[index]; }
  engine::Text* getTimerText() const { return timerText_; }
  /// The success picture while it plays, else null.
  engine::Node* getResultPicture() const { return result_.get(); }

 private:
  void initUIFromJsonFile();
  void runCountDown();
  void stopCountDown();
  void finished();
  void showRunning(std::uint64_t packageId, std::int64_t cardId);
  void openList(const ItemList& fragments);
  void select(std::uint64_t packageId, std::int64_t cardId);

  engine::Ref<engine::Widget> root_;
  engine::Ref<engine::Widget> head_;
  engine::Ref<engine::Widget> info_;
  engine::Ref<engine::Widget> conditions_;
  engine::Ref<engine::Widget> timer_;
  engine::Ref<engine::Text> timerText_;
  engine::Ref<engine::Button> speedUp_;
  engine::Ref<engine::Button> confirm_;
  std::array<engine::Ref<engine::Button>, kSlots> slots_;
  std::array<engine::Ref<engine::Text>, kSlots> slotTexts_;
  engine::Ref<KvHeCengListView> list_;
  engine::WeakRef<engine::Node> result_;
  std::uint64_t selectedPackageId_ = 0;
  std::int64_t selectedCardId_ = 0;
  float secondsLeft_ = 0;
};
