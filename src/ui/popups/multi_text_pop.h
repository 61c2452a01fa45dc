#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/drawing/sprite.h"
#include "platform/engine/scene/layer.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"

/// A panel with a title and a scrolling list of text lines, such as the notice board. Set up in the order
/// `setBgLayoutSize`, `setTitle`, `setMsg`, then `show`. A touch that ends outside the panel closes it, and touches
/// still reach the screen beneath; OK closes it with a dip and a flight upwards.
class KvMultiTextPop : public engine::Layer {
 public:
  static KvMultiTextPop* create() { return engine::make<KvMultiTextPop>(); }

  /// An empty picture name is the standard panel.
  KvMultiTextPop* setBgLayoutSize(engine::Size size, std::string_view picture);
  KvMultiTextPop* setTitle(std::string_view text, float fontSize, engine::Color color);
  /// Lines in the order of their numbers. With `headings`, every odd line number above 0 is a heading: centred,
  /// green, 4 points larger, with a blank line before it.
  KvMultiTextPop* setMsg(const std::map<int, std::string>& lines, float fontSize, engine::Color color, bool headings);
  KvMultiTextPop* show();

  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  engine::Sprite* getBackground() const { return background_; }
  engine::Text* getTitle() const { return title_; }
  engine::Button* getOkButton() const { return okButton_; }
  engine::ListView* getList() const { return list_; }

 private:
  engine::Ref<engine::Sprite> background_;
  engine::Ref<engine::Text> title_;
  engine::Ref<engine::Button> okButton_;
  engine::Ref<engine::ListView> list_;
};
