#include "platform/engine/widgets/panel.h"

#include "platform/engine/render/renderer.h"

namespace engine {

Panel::Panel() { setAnchorPoint(anchor::BottomLeft); }

void Panel::setBackgroundColor(Color color) { fill_ = color; }

void Panel::setBackgroundImage(std::string_view name, TextureSource source) {
  background_.load(*this, name, source, true, -1);
  background_.fit(getContentSize());
}

void Panel::setContentSize(Size size) {
  Widget::setContentSize(size);
  background_.fit(size);
}

void Panel::draw(Renderer& renderer, const DrawState& state) {
  if (fill_.a == 0) return;
  const Color color{fill_.r, fill_.g, fill_.b, std::uint8_t(fill_.a * state.opacity / 255)};
  renderer.fillRect(state.transform, getContentSize(), color);
}

void Panel::visit(Renderer& renderer, const DrawState& parent) {
  if (!clipping_ || !isVisible()) {
    Widget::visit(renderer, parent);
    return;
  }
  renderer.pushClip((parent.transform * getTransformToParent()).apply(Rect{{}, getContentSize()}));
  Widget::visit(renderer, parent);
  renderer.popClip();
}

void Panel::copyProperties(const Widget& from) {
  const auto& other = static_cast<const Panel&>(from);
  if (!other.background_.empty()) setBackgroundImage(other.background_.name(), other.background_.source());
  Widget::copyProperties(from);
  fill_ = other.fill_;
  clipping_ = other.clipping_;
}

}  // namespace engine
