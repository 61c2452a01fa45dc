#include "platform/engine/widgets/picture.h"

#include "platform/engine/drawing/nine_slice.h"

namespace engine {

bool Picture::load(Widget& owner, std::string_view name, TextureSource source, bool nineSlice, int z) {
  if (name.empty()) {
    clear(owner);
    return true;
  }
  Sprite* sprite = nullptr;
  if (nineSlice) {
    sprite = source == TextureSource::Frame ? NineSlice::createWithFrameName(name) : NineSlice::create(name);
  } else {
    sprite = source == TextureSource::Frame ? Sprite::createWithFrameName(name) : Sprite::create(name);
  }
  if (!sprite) return false;
  clear(owner);
  sprite_ = sprite;
  name_ = std::string(name);
  source_ = source;
  nineSlice_ = nineSlice;
  natural_ = sprite->getContentSize();
  sprite->setAnchorPoint(anchor::Center);
  owner.addProtectedChild(sprite, z);
  return true;
}

void Picture::clear(Widget& owner) {
  if (sprite_ && sprite_->getParent() == &owner) owner.removeChild(sprite_);
  sprite_ = nullptr;
  name_.clear();
  natural_ = {};
}

void Picture::fit(Size size, float zoom) const {
  if (!sprite_) return;
  sprite_->setPosition(size.center());
  if (nineSlice_) {
    sprite_->setContentSize(size);
    sprite_->setScale(zoom);
  } else if (natural_.width > 0 && natural_.height > 0) {
    sprite_->setScale(size.width / natural_.width * zoom, size.height / natural_.height * zoom);
  }
}

Size Picture::naturalSize() const { return natural_; }

}  // namespace engine
