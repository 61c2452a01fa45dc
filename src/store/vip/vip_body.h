#pragma once

#include <string>

#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/loading_bar.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/layer_base.h"

class KvVipController;

/// The VIP page: the player's level and the gems still to buy for the level viewed, that level's privileges and its
/// one-time reward, paged with two arrows from level 1 to 12. Taking the reward goes through the VIP controller.
class KvVipBody : public KvLayerBase {
 public:
  enum Tag : int { TagTopUp = 131, TagLeft = 133, TagRight = 134, TagReward = 135 };
  static constexpr int MinLevel = 1;
  static constexpr int MaxLevel = 12;
  /// Players above this VIP level open the page on it.
  static constexpr int HighestOpened = 10;

  static KvVipBody* create();
  KvVipBody();
  ~KvVipBody() override;

  void initUIFromJsonFile();
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
  void lastLevel();
  void nextLevel();
  void updateUI(int messageId, const std::string& text) override;
  void refreshVip(engine::Object* sender);

  /// The privilege line of entry `index` of a row's `count` values at `level`, or "" when the entry is not listed.
  static std::string privilegeText(int level, int index, int count, int value);

  void showCurLevelInfo();
  void showLevelDetails();

  int getViewedLevel() const { return viewedLevel_; }
  KvVipController* getController() const { return controller_; }
  engine::Widget* getLayout() const { return layout_; }
  engine::ListView* getList() const { return list_; }
  engine::Button* getRewardButton() const { return rewardButton_; }
  engine::ImageView* getSlot(int index) const { return slots_[index]; }
  engine::Text* getSlotText(int index) const { return slotTexts_[index]; }
  static constexpr int SlotCount = 3;

 private:
  bool initBody();
  engine::Button* bindButton(const char* name, int tag);
  /// Puts one reward into the next free slot, or into the last slot once all are taken.
  void fillSlot(int& next, const std::string& picture, const std::string& caption);
  void showCardReward(engine::ImageView* slot, int cardId);

  int viewedLevel_ = MinLevel;
  engine::Ref<engine::Widget> layout_;
  engine::Ref<engine::ImageView> levelImage_;
  engine::Ref<engine::LoadingBar> levelBar_;
  engine::Ref<engine::Text> levelText_;
  engine::Ref<engine::Text> nextHint_;
  engine::Ref<engine::ImageView> nextImage_;
  engine::Ref<engine::Text> titleHint_;
  engine::Ref<engine::Text> bottomHint_;
  engine::Ref<engine::ListView> list_;
  engine::Ref<engine::ImageView> slots_[SlotCount];
  engine::Ref<engine::Text> slotTexts_[SlotCount];
  engine::Ref<engine::Button> rewardButton_;
  engine::Ref<KvVipController> controller_;
  /// The slot that listens for touches on the reward card, at most one.
  engine::WeakRef<engine::Node> cardSlot_;
};
