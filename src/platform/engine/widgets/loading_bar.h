#pragma once

#include <string_view>

#include "platform/engine/widgets/picture.h"
#include "platform/engine/widgets/widget.h"

namespace engine {

/// A bar picture shown from one side up to a percentage of its width.
class LoadingBar : public Widget {
 public:
  enum class Direction { Left = 0, Right = 1 };

  static LoadingBar* create() { return make<LoadingBar>(); }
  static LoadingBar* create(std::string_view name, float percent = 0, TextureSource source = TextureSource::File);

  void loadTexture(std::string_view name, TextureSource source = TextureSource::File);
  /// Kept within 0 to 100.
  void setPercent(float percent);
  float getPercent() const { return percent_; }
  /// The side the bar grows from.
  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }
  void setScale9Enabled(bool enabled);

  void setContentSize(Size size) override;
  void visit(Renderer& renderer, const DrawState& parent) override;

 protected:
  Widget* createInstance() const override { return LoadingBar::create(); }
  void copyProperties(const Widget& from) override;

 private:
  Picture picture_;
  float percent_ = 0;
  Direction direction_ = Direction::Left;
  bool scale9_ = false;
  bool explicitSize_ = false;
};

}  // namespace engine
