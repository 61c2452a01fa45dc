#include "platform/engine/widgets/button.h"

namespace engine {

namespace {
constexpr float DefaultTitleSize = 24;
constexpr Color DisabledTint{128, 128, 128};
const std::string NoText;
}  // namespace

Button::Button() { setTouchEnabled(true); }

Button* Button::create(std::string_view normal, std::string_view pressed, std::string_view disabled,
                       TextureSource source) {
  Button* button = create();
  button->loadTextures(normal, pressed, disabled, source);
  return button;
}

void Button::loadTextures(std::string_view normal, std::string_view pressed, std::string_view disabled,
                          TextureSource source) {
  loadPicture(Normal, normal, source);
  loadPicture(Pressed, pressed, source);
  loadPicture(Disabled, disabled, source);
}

void Button::loadTextureNormal(std::string_view name, TextureSource source) { loadPicture(Normal, name, source); }
void Button::loadTexturePressed(std::string_view name, TextureSource source) { loadPicture(Pressed, name, source); }
void Button::loadTextureDisabled(std::string_view name, TextureSource source) { loadPicture(Disabled, name, source); }

void Button::loadPicture(State state, std::string_view name, TextureSource source) {
  pictures_[state].load(*this, name, source, scale9_, -1);
  if (state == Normal && !explicitSize_ && !pictures_[Normal].empty()) {
    Node::setContentSize(pictures_[Normal].naturalSize());
  }
  refresh();
}

void Button::setScale9Enabled(bool enabled) {
  if (scale9_ == enabled) return;
  scale9_ = enabled;
  for (Picture& picture : pictures_) {
    if (!picture.empty()) picture.load(*this, std::string(picture.name()), picture.source(), scale9_, -1);
  }
  refresh();
}

void Button::setContentSize(Size size) {
  explicitSize_ = true;
  Node::setContentSize(size);
  refresh();
}

const std::string& Button::getTitleText() const { return title_ ? title_->getText() : NoText; }

void Button::setTitleText(std::string_view text) {
  if (!title_) {
    title_ = Label::create(text, DefaultTitleSize);
    if (!title_) return;
    addProtectedChild(title_, 1);
  }
  title_->setText(text);
  refresh();
}

void Button::setTitleFontSize(float size) {
  if (!title_) setTitleText("");
  if (title_) title_->setFontSize(size);
}

float Button::getTitleFontSize() const { return title_ ? title_->getFontSize() : DefaultTitleSize; }

void Button::setTitleColor(Color color) {
  if (!title_) setTitleText("");
  if (title_) title_->setColor(color);
}

Color Button::getTitleColor() const { return title_ ? title_->getColor() : White; }

void Button::setPressedActionEnabled(bool enabled) {
  pressedAction_ = enabled;
  refresh();
}

void Button::onPressStateChanged() { refresh(); }

void Button::setBrightStyle(BrightStyle style) {
  brightStyle_ = style;
  refresh();
}

void Button::refresh() {
  const bool pressed = isHighlighted() && isEnabled();
  State shown = Normal;
  if (!isEnabled() && !pictures_[Disabled].empty()) shown = Disabled;
  const bool bright = brightStyle_ == BrightStyle::Highlight && isEnabled();
  if ((pressed || bright) && !pictures_[Pressed].empty()) shown = Pressed;
  const float zoom = pressed && pressedAction_ ? 1 + zoomScale_ : 1;
  for (int state = 0; state < StateCount; ++state) {
    if (Sprite* sprite = pictures_[state].sprite()) {
      sprite->setVisible(state == shown);
      pictures_[state].fit(getContentSize(), zoom);
    }
  }
  if (Sprite* normal = pictures_[Normal].sprite()) {
    normal->setColor(!isEnabled() && pictures_[Disabled].empty() ? DisabledTint : White);
  }
  if (title_) {
    title_->setPosition(getContentSize().center());
    title_->setScale(zoom);
  }
}

void Button::copyProperties(const Widget& from) {
  const auto& other = static_cast<const Button&>(from);
  scale9_ = other.scale9_;
  for (int state = 0; state < StateCount; ++state) {
    const Picture& picture = other.pictures_[state];
    if (!picture.empty()) pictures_[state].load(*this, picture.name(), picture.source(), scale9_, -1);
  }
  Widget::copyProperties(from);
  zoomScale_ = other.zoomScale_;
  pressedAction_ = other.pressedAction_;
  brightStyle_ = other.brightStyle_;
  if (other.title_) {
    setTitleText(other.title_->getText());
    setTitleFontSize(other.title_->getFontSize());
    setTitleColor(other.title_->getColor());
  }
  refresh();
}

}  // namespace engine
