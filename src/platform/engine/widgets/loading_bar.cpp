#include "platform/engine/widgets/loading_bar.h"

#include <algorithm>
#include <string>

#include "platform/engine/render/renderer.h"

namespace engine {

LoadingBar* LoadingBar::create(std::string_view name, float percent, TextureSource source) {
  LoadingBar* bar = create();
  bar->loadTexture(name, source);
  bar->setPercent(percent);
  return bar;
}

void LoadingBar::loadTexture(std::string_view name, TextureSource source) {
  if (!picture_.load(*this, name, source, scale9_, -1)) return;
  if (!explicitSize_ && !picture_.empty()) Node::setContentSize(picture_.naturalSize());
  picture_.fit(getContentSize());
}

void LoadingBar::setPercent(float percent) { percent_ = std::clamp(percent, 0.0f, 100.0f); }

void LoadingBar::setScale9Enabled(bool enabled) {
  if (scale9_ == enabled) return;
  scale9_ = enabled;
  if (!picture_.empty()) loadTexture(std::string(picture_.name()), picture_.source());
}

void LoadingBar::setContentSize(Size size) {
  explicitSize_ = true;
  Node::setContentSize(size);
  picture_.fit(size);
}

void LoadingBar::visit(Renderer& renderer, const DrawState& parent) {
  if (!isVisible()) return;
  // The shown part is a clip of the whole picture, so the bar's ends keep their shape.
  const Size size = getContentSize();
  const float shown = size.width * percent_ / 100;
  const Rect local{{direction_ == Direction::Left ? 0 : size.width - shown, 0}, {shown, size.height}};
  const Transform toWorld = parent.transform * getTransformToParent();
  renderer.pushClip(toWorld.apply(local));
  Widget::visit(renderer, parent);
  renderer.popClip();
}

void LoadingBar::copyProperties(const Widget& from) {
  const auto& other = static_cast<const LoadingBar&>(from);
  scale9_ = other.scale9_;
  if (!other.picture_.empty()) loadTexture(other.picture_.name(), other.picture_.source());
  Widget::copyProperties(from);
  percent_ = other.percent_;
  direction_ = other.direction_;
}

}  // namespace engine
