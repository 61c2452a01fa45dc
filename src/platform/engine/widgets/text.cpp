/*
 * Shows text through a `Label` child and takes its own size from it, unless a text area is set.
 * Setters that can change the size call `place`, which centres the label again. Every use of the
 * label allows for it being null.
 */
#include "platform/engine/widgets/text.h"

namespace engine {

namespace {
constexpr float DefaultFontSize = 24;
}

Text::Text() : label_(Label::create("", DefaultFontSize)) {
  if (label_) addProtectedChild(label_);
}

Text* Text::create(std::string_view text, float fontSize) {
  Text* widget = create();
  widget->setFontSize(fontSize);
  widget->setString(text);
  return widget;
}

const std::string& Text::getString() const {
  // The method returns a reference, so there must be a lasting string to refer to when there is no
  // label.
  static const std::string none;
  return label_ ? label_->getText() : none;
}

void Text::setString(std::string_view text) {
  if (label_) label_->setText(text);
  place();
}

float Text::getFontSize() const { return label_ ? label_->getFontSize() : DefaultFontSize; }

void Text::setFontSize(float size) {
  if (label_) label_->setFontSize(size);
  place();
}

Color Text::getTextColor() const { return label_ ? label_->getColor() : White; }
void Text::setTextColor(Color color) {
  if (label_) label_->setColor(color);
}

void Text::setTextAreaSize(Size size) {
  area_ = size;
  if (label_) label_->setDimensions(size);
  place();
}

void Text::setTextHorizontalAlignment(HAlign alignment) {
  hAlign_ = alignment;
  if (label_) label_->setHorizontalAlignment(alignment);
}

void Text::setTextVerticalAlignment(VAlign alignment) {
  vAlign_ = alignment;
  if (label_) label_->setVerticalAlignment(alignment);
}

Size Text::getContentSize() const {
  // Both sides must be positive: an area of 200 by 0 still reports the label's size.
  if (area_.width > 0 && area_.height > 0) return area_;
  return label_ ? label_->getContentSize() : Size{};
}

void Text::place() {
  // The size comes from the label without passing through `setContentSize`, so the transform has
  // to be marked stale here.
  invalidateTransform();
  if (label_) label_->setPosition(getContentSize().center());
}

void Text::copyProperties(const Widget& from) {
  const auto& other = static_cast<const Text&>(from);
  setFontSize(other.getFontSize());
  setTextAreaSize(other.area_);
  setTextHorizontalAlignment(other.hAlign_);
  setTextVerticalAlignment(other.vAlign_);
  setTextColor(other.getTextColor());
  setString(other.getString());
  Widget::copyProperties(from);
  place();
}

}  // namespace engine
