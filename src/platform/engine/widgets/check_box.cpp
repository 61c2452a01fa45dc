#include "platform/engine/widgets/check_box.h"

namespace engine {

CheckBox::CheckBox() { setTouchEnabled(true); }

CheckBox* CheckBox::create(std::string_view background, std::string_view cross, TextureSource source) {
  CheckBox* box = create();
  box->loadTextures(background, cross, source);
  return box;
}

void CheckBox::loadTextures(std::string_view background, std::string_view cross, TextureSource source) {
  background_.load(*this, background, source, false, -1);
  cross_.load(*this, cross, source, false, 0);
  if (!explicitSize_ && !background_.empty()) Node::setContentSize(background_.naturalSize());
  refresh();
}

void CheckBox::setSelected(bool selected) {
  selected_ = selected;
  refresh();
}

void CheckBox::addEventListener(const Object* owner, Listener listener) {
  listener_ = Callback<CheckBox*, Event>(owner, std::move(listener));
}

void CheckBox::setContentSize(Size size) {
  explicitSize_ = true;
  Node::setContentSize(size);
  refresh();
}

void CheckBox::onTouchEnded(const Touch& /*touch*/) {
  setSelected(!selected_);
  const Ref<CheckBox> keep(this);
  listener_(this, selected_ ? Event::Selected : Event::Unselected);
}

void CheckBox::onEnabledChanged() { refresh(); }

void CheckBox::refresh() {
  background_.fit(getContentSize());
  cross_.fit(getContentSize());
  if (Sprite* cross = cross_.sprite()) cross->setVisible(selected_);
  const Color tint = isEnabled() ? White : Color{128, 128, 128};
  if (Sprite* background = background_.sprite()) background->setColor(tint);
}

void CheckBox::copyProperties(const Widget& from) {
  const auto& other = static_cast<const CheckBox&>(from);
  if (!other.background_.empty() || !other.cross_.empty()) {
    loadTextures(other.background_.name(), other.cross_.name(), other.background_.source());
  }
  Widget::copyProperties(from);
  setSelected(other.selected_);
}

}  // namespace engine
