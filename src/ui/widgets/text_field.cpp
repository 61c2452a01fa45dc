/*
 * Turns a label into an input field: enterStage listens for touches that attach or detach the
 * keyboard, which then sends its edits to insertText and deleteBackward. Both change input_, keep
 * entered_ equal to its length in bytes and end in refresh, which derives the label's text, its
 * colour and the cursor's place from input_. The placeholder is drawn but not stored in input_.
 */
#include "ui/widgets/text_field.h"

#include "platform/engine/actions/actions.h"
#include "platform/engine/core/utf8.h"

namespace {

constexpr int kCursorHeight = 30;
constexpr engine::Color kPlaceholderColor{160, 160, 160, 255};

}  // namespace

CursorTextField* CursorTextField::textFieldWithPlaceHolder(const char* placeholder, const char* fontName,
                                                           float fontSize, engine::Size dimensions) {
  return engine::makeWith<CursorTextField>(&CursorTextField::init, placeholder, fontName, fontSize, dimensions);
}

bool CursorTextField::init(const char* placeholder, const char* fontName, float fontSize, engine::Size dimensions) {
  fontName_ = fontName ? fontName : "";
  if (placeholder) placeholder_ = placeholder;
  setFontSize(fontSize);
  setDimensions(dimensions);
  // Set before the cursor is built and refresh runs, as both place the cursor at this height.
  fieldHeight_ = dimensions.height;
  initCursorSprite();
  refresh();
  return true;
}

void CursorTextField::initCursorSprite() {
  engine::Image pixels;
  pixels.width = 1;
  pixels.height = kCursorHeight;
  pixels.pixels.assign(static_cast<std::size_t>(kCursorHeight) * 4, 0xff);
  cursor_ = engine::Sprite::createWithImage(std::move(pixels));
  if (!cursor_) return;
  cursor_->setAnchorPoint({0, 1});
  cursorPosition_ = {0, fieldHeight_};
  cursor_->setPosition(cursorPosition_);
  cursor_->setVisible(false);
  addChild(cursor_);
  cursor_->runAction(
      engine::act::forever(engine::act::sequence({engine::act::fadeOut(0.25f), engine::act::fadeIn(0.25f)})));
}

void CursorTextField::enterStage() {
  engine::TouchListener listener;
  listener.priority = -100;
  listener.swallows = false;
  listener.began = [this](const engine::Touch& touch) {
    touchPoint_ = touch.location;
    // Claims touches outside the field too, since ended must see them to close the keyboard.
    return true;
  };
  listener.moved = [](const engine::Touch&) {};
  listener.ended = [this](const engine::Touch& touch) {
    if (isInTextField(touch)) {
      openIME();
    } else {
      closeIME();
    }
  };
  listener.cancelled = [](const engine::Touch&) {};
  setTouchListener(std::move(listener));
  Label::enterStage();
}

void CursorTextField::exitStage() {
  // The listener's callbacks hold a bare this, so it goes before the field leaves the stage.
  removeTouchListener();
  closeIME();
  Label::exitStage();
}

engine::Rect CursorTextField::getTextFieldRect() const { return {{0, 0}, getContentSize()}; }

bool CursorTextField::isInTextField(const engine::Touch& touch) const {
  return getTextFieldRect().contains(convertToNodeSpace(touch.location));
}

engine::Size CursorTextField::getTextDimension(const char* text) const {
  return engine::Label::create(text ? text : "", getFontSize())->getContentSize();
}

void CursorTextField::openIME() {
  if (cursor_) cursor_->setVisible(true);
  engine::textInput().attach(this, this, {convertToWorldSpace({0, 0}), getContentSize()});
}

void CursorTextField::closeIME() {
  if (cursor_) cursor_->setVisible(false);
  engine::textInput().detach(this);
}

// The keyboard is already gone here, so only the cursor is hidden and nothing is detached.
void CursorTextField::lostKeyboard() {
  if (cursor_) cursor_->setVisible(false);
}

void CursorTextField::insertText(const char* text, int length) {
  if (!text || length <= 0) return;
  // With a maximum of 10 and 8 bytes entered, 2 more bytes fit, while 3 are refused whole, so the
  // limit cuts no character in half.
  if (maxLength_ > 0 && entered_ + length > maxLength_) return;
  input_.append(text, static_cast<std::size_t>(length));
  entered_ += length;
  refresh();
}

void CursorTextField::deleteBackward() {
  if (input_.empty()) return;
  // One whole character, as the keyboard deletes it.
  std::string_view rest = input_;
  std::size_t last = 0;
  while (!rest.empty()) {
    // Ends as the offset of the last character: for "a剑", 4 bytes, it is 0 and then 1, so 3 bytes
    // are removed.
    last = input_.size() - rest.size();
    engine::utf8::takeFront(rest);
  }
  const int removed = static_cast<int>(input_.size() - last);
  input_.erase(last);
  entered_ = std::max(0, entered_ - removed);
  refresh();
}

void CursorTextField::setText(const char* text) {
  input_ = text ? text : "";
  entered_ = static_cast<int>(input_.size());
  refresh();
  cursorPosition_ = {0, fieldHeight_};
  if (cursor_) cursor_->setPosition(cursorPosition_);
}

void CursorTextField::refresh() {
  const bool empty = input_.empty();
  // Calls the base, since the field's own setText would write to input_ and call refresh again.
  Label::setText(empty ? placeholder_ : input_);
  setColor(empty ? kPlaceholderColor : engine::Color{255, 255, 255, 255});
  const float width = empty ? 0 : getTextDimension(input_.c_str()).width;
  // The cap holds the cursor at the label's edge when the text is wider: 250 units of text in a
  // 200-wide label put it at 200.
  cursorPosition_ = {std::min(width, getContentSize().width), fieldHeight_};
  if (cursor_) cursor_->setPosition(cursorPosition_);
}
