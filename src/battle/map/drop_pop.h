#pragma once

#include <string>
#include <string_view>

#include "platform/engine/drawing/nine_slice.h"
#include "platform/engine/scene/layer.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"

/// What a stage may drop: one cell per card and equipment item of the stage's drop set, four to a row, each with a
/// word for how likely it drops. Touching an item shows its detail; OK or a touch outside the panel closes it.
/// Used as `create`, `setBgLayoutSize`, `setTitle`, `setStageID`, `show`.
class KvDropPop : public engine::Layer {
 public:
  static constexpr int TAG_ITEM = 79650;
  static constexpr int TAG_CELL = 79649;
  static constexpr int TAG_OK = 79651;
  static constexpr int ItemsPerRow = 4;

  static KvDropPop* create();
  ~KvDropPop() override;

  /// An empty picture is the standard panel.
  KvDropPop* setBgLayoutSize(engine::Size size, std::string_view picture);
  KvDropPop* setTitle(std::string_view text, int fontSize, engine::Color color);
  /// Fills the list with the stage's drops; needs the panel, title and OK button made before.
  KvDropPop* setStageID(int stageId);
  void show();

  /// "爆率极低", "爆率低", "爆率普通", "爆率高", or empty outside 1 to 1000000.
  static std::string getString(long rate);
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  int getStageID() const { return stageId_; }
  engine::NineSlice* getBackground() const { return background_; }
  engine::Text* getTitle() const { return title_; }
  engine::Button* getOkButton() const { return okButton_; }
  engine::ListView* getList() const { return list_; }

 protected:
  bool init() { return true; }

 private:
  void closeOnOutsideTouch();
  void slideOut();
  void showDetail(engine::Widget& button);

  engine::Ref<engine::NineSlice> background_;
  engine::Ref<engine::Text> title_;
  engine::Ref<engine::Button> okButton_;
  engine::Ref<engine::ListView> list_;
  int stageId_ = 0;
};
