#pragma once

#include <climits>
#include <vector>

#include "growth/gallery/illustration_item.h"
#include "growth/gallery/layer_illustration_detail.h"
#include "platform/engine/core/object.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/input/touch.h"
#include "platform/engine/scene/layer.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/page_view.h"
#include "platform/engine/widgets/text.h"

/// The card gallery: every card type of the card table (fragments aside) as small portraits on pages of 35, with the
/// number of types the player has owned against the total. Types never owned are black silhouettes in a grey frame;
/// tapping an owned one opens its card detail.
class KvLayerIllustration : public engine::Layer {
 public:
  static constexpr int PerPage = 35;
  static constexpr int Columns = 5;
  static constexpr int NoSelection = INT_MIN;
  enum ButtonTag { TagPrevious = 101, TagNext = 102 };

  static KvLayerIllustration* create();
  ~KvLayerIllustration() override;
  bool init();

  void enterStage() override;
  void exitStage() override;

  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
  void pageViewHandler(engine::PageView* sender, engine::PageView::Event event);

  const std::vector<engine::Ref<KvIllustrationItem>>& getEntries() const { return entries_; }
  engine::PageView* getPageView() const { return pageView_; }
  int getCurrentPage() const { return currentPage_; }
  int getSelectedIndex() const { return selected_; }
  engine::Sprite* getBackground() const { return background_; }
  engine::Text* getProgress() const { return progress_; }
  /// The number of entries whose card the player has owned.
  int ownedCount() const;

  /// The portraits made so far and not yet let go; emptied when a gallery leaves the stage or goes.
  static std::vector<engine::Ref<engine::Sprite>>& portraits();

 private:
  void loadEntries();
  void buildScreen();
  void buildPages();
  bool touchBegan(const engine::Touch& touch);
  void touchEnded(const engine::Touch& touch);
  engine::Node* currentPageChild(int tag) const;

  std::vector<engine::Ref<KvIllustrationItem>> entries_;
  engine::Ref<engine::Sprite> background_;
  engine::Ref<engine::Text> progress_;
  engine::Ref<engine::PageView> pageView_;
  int currentPage_ = 0;
  int selected_ = NoSelection;
};
