#pragma once

#include <string_view>

#include "platform/engine/widgets/picture.h"
#include "platform/engine/widgets/widget.h"

namespace engine {

/// A container widget: clear, filled with a colour, or backed by a picture stretched as a nine-slice; it may keep
/// its children within its rectangle. The root of most layouts.
class Panel : public Widget {
 public:
  Panel();
  static Panel* create() { return make<Panel>(); }

  void setBackgroundColor(Color color);
  Color getBackgroundColor() const { return fill_; }
  void setBackgroundImage(std::string_view name, TextureSource source = TextureSource::File);
  void setClippingEnabled(bool enabled) { clipping_ = enabled; }
  bool isClippingEnabled() const { return clipping_; }

  void setContentSize(Size size) override;
  void visit(Renderer& renderer, const DrawState& parent) override;

 protected:
  Widget* createInstance() const override { return Panel::create(); }
  void copyProperties(const Widget& from) override;
  bool clipsChildren() const override { return clipping_; }
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  Picture background_;
  Color fill_{0, 0, 0, 0};
  bool clipping_ = false;
};

}  // namespace engine
