/*
 * Shows one picture and settles the widget's size: the picture's natural size until setContentSize
 * is called, the given size from then on. Creating, copying and switching the nine-slice all load
 * through loadTexture.
 */
#include "platform/engine/widgets/image_view.h"

#include <string>

namespace engine {

ImageView* ImageView::create(std::string_view name, TextureSource source) {
  ImageView* image = create();
  image->loadTexture(name, source);
  return image;
}

void ImageView::loadTexture(std::string_view name, TextureSource source) {
  if (!picture_.load(*this, name, source, scale9_, -1)) return;
  // Node's setter is called directly, since the override would set explicitSize_ and later
  // pictures could no longer bring their own size.
  if (!explicitSize_ && !picture_.empty()) Node::setContentSize(picture_.naturalSize());
  picture_.fit(getContentSize());
}

void ImageView::setScale9Enabled(bool enabled) {
  if (scale9_ == enabled) return;
  scale9_ = enabled;
  // The name is copied first, because the load replaces the picture that owns it.
  if (!picture_.empty()) loadTexture(std::string(picture_.name()), picture_.source());
}

void ImageView::setContentSize(Size size) {
  explicitSize_ = true;
  Node::setContentSize(size);
  picture_.fit(size);
}

void ImageView::copyProperties(const Widget& from) {
  const auto& other = static_cast<const ImageView&>(from);
  scale9_ = other.scale9_;
  if (!other.picture_.empty()) loadTexture(other.picture_.name(), other.picture_.source());
  Widget::copyProperties(from);
}

}  // namespace engine
