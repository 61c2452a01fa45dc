/*
 * Turns a touch's horizontal position into a whole percent and shows it with a bar, a stretched
 * progress bar and a ball. Loading a texture, resizing and setting the percent all end in
 * `refresh`, which lays out the parts from the content size and the percent. Touches come in
 * through `follow`, the one place that calls the listener.
 */
#include "platform/engine/widgets/slider.h"

#include <algorithm>
#include <cmath>

#include <string>

namespace engine {

Slider::Slider() { setTouchEnabled(true); }

void Slider::loadBarTexture(std::string_view name, TextureSource source) {
  bar_.load(*this, name, source, false, -1);
  // The base version is called so that `explicitSize_` stays false and a later bar texture can
  // size the slider again.
  if (!explicitSize_ && !bar_.empty()) Node::setContentSize(bar_.naturalSize());
  refresh();
}

void Slider::loadProgressBarTexture(std::string_view name, TextureSource source) {
  if (!progress_) {
    progress_ = LoadingBar::create();
    progress_->setAnchorPoint(anchor::BottomLeft);
    addProtectedChild(progress_, 0);
  }
  progress_->loadTexture(name, source);
  progressName_ = std::string(name);
  progressSource_ = source;
  refresh();
}

void Slider::loadSlidBallTexture(std::string_view name, TextureSource source) {
  ball_.load(*this, name, source, false, 1);
  refresh();
}

void Slider::setPercent(int percent) {
  percent_ = std::clamp(percent, 0, 100);
  refresh();
}

void Slider::addEventListener(const Object* owner, Listener listener) {
  listener_ = Callback<Slider*, Event>(owner, std::move(listener));
}

void Slider::setContentSize(Size size) {
  explicitSize_ = true;
  Node::setContentSize(size);
  refresh();
}

void Slider::follow(const Touch& touch) {
  const float width = getContentSize().width;
  if (width <= 0) return;
  // With a width of 200, x = 51 gives 25.5 and rounds to 26; x = -10 gives -5 and is clamped to 0.
  const int percent = std::clamp(int(std::lround(convertToNodeSpace(touch.location).x / width * 100)), 0, 100);
  if (percent == percent_) return;
  setPercent(percent);
  // The listener may drop the last other reference to the slider.
  const Ref<Slider> keep(this);
  listener_(this, Event::PercentChanged);
}

void Slider::refresh() {
  const Size size = getContentSize();
  bar_.fit(size);
  if (progress_) {
    progress_->setContentSize(size);
    progress_->setPercent(float(percent_));
  }
  if (Sprite* ball = ball_.sprite()) ball->setPosition({size.width * percent_ / 100, size.height / 2});
}

void Slider::copyProperties(const Widget& from) {
  const auto& other = static_cast<const Slider&>(from);
  if (!other.bar_.empty()) loadBarTexture(other.bar_.name(), other.bar_.source());
  if (other.progress_) loadProgressBarTexture(other.progressName_, other.progressSource_);
  if (!other.ball_.empty()) loadSlidBallTexture(other.ball_.name(), other.ball_.source());
  // This reaches the overridden `setContentSize`, so the copy counts as explicitly sized from here
  // on.
  Widget::copyProperties(from);
  setPercent(other.percent_);
}

}  // namespace engine
