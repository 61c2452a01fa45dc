#include "ui/widgets/text_field_edit_box.h"

#include <algorithm>
#include <utility>

#include "platform/engine/input/touch.h"
#include "platform/engine/scene/stage.h"

namespace {

constexpr engine::Color kCursorColor{0, 0, 255, 128};
constexpr float kMargin = 4;
// The host reports when the on-screen keyboard shows but not its frame: it is taken to cover this share of the
// visible area, from its bottom edge up.
constexpr float kKeyboardShare = 0.4f;

engine::WeakRef<EditBox> currentBox;

// The lowest and highest byte that may follow `lead` as its first continuation byte, so that overlong forms,
// surrogates and code points above U+10FFFF are refused.
std::pair<unsigned char, unsigned char> secondByteRange(unsigned char lead) {
  if (lead == 0xE0) return {0xA0, 0xBF};
  if (lead == 0xED) return {0x80, 0x9F};
  if (lead == 0xF0) return {0x90, 0xBF};
  if (lead == 0xF4) return {0x80, 0x8F};
  return {0x80, 0xBF};
}

// Bytes of the well-formed UTF-8 character at the start of `text`; 0 when the bytes there do not start one, and
// -1 when a character that is well-formed so far is cut off by the end of the text.
int characterLength(const char* text, int available) {
  const auto lead = static_cast<unsigned char>(text[0]);
  int bytes = 0;
  if (lead < 0x80) {
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    bytes = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    bytes = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    bytes = 4;
  } else {
    return 0;
  }
  const auto [low, high] = secondByteRange(lead);
  for (int k = 1; k < bytes; ++k) {
    if (k >= available) return -1;
    const auto next = static_cast<unsigned char>(text[k]);
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return 0;
  }
  return bytes;
}

}  // namespace

EditBox* EditBox::create(engine::Size size, engine::Label* label, engine::Label* placeholder, engine::Node* background,
                         TYPE type) {
  return engine::makeWith<EditBox>(&EditBox::init, size, label, placeholder, background, type);
}

EditBox* EditBox::current() { return currentBox.get(); }

bool EditBox::init(engine::Size size, engine::Label* label, engine::Label* placeholder, engine::Node* background,
                   TYPE type) {
  clip_ = engine::ClippingRect::create(size);
  clip_->setAnchorPoint({0, 0});
  clip_->setPosition({0, 0});
  addChild(clip_);
  cursorLines_ = engine::DrawNode::create();
  addChild(cursorLines_, 2);
  setBackground(background);
  label_ = label;
  placeholder_ = placeholder;
  for (engine::Label* text : {label, placeholder}) {
    if (!text) continue;
    text->setAnchorPoint({0, 0});
    clip_->addChild(text, 1);
  }
  setContentSize(size);
  setType(type);
  updateString();
  schedule("edit_box_cursor", 0.5f, [this](float elapsed) { updateCursor(elapsed); });
  engine::textInput().addKeyboardListener(this, [this](bool shown) {
    if (shown) {
      if (engine::textInput().current() == this) keyboardWillShow(keyboardTop());
    } else {
      keyboardWillHide();
    }
  });
  return true;
}

void EditBox::setBackground(engine::Node* background) {
  if (background_) clip_->removeChild(background_);
  background_ = background;
  if (!background_) return;
  background_->setAnchorPoint({0, 0});
  background_->setPosition({0, 0});
  clip_->addChild(background_, 0);
}

void EditBox::setLabel(engine::Label* label) {
  if (label_) clip_->removeChild(label_);
  label_ = label;
  if (label_) {
    label_->setAnchorPoint({0, 0});
    clip_->addChild(label_, 1);
  }
  updateString();
}

void EditBox::setPlaceholderLabel(engine::Label* label) {
  if (placeholder_) clip_->removeChild(placeholder_);
  placeholder_ = label;
  if (placeholder_) {
    placeholder_->setAnchorPoint({0, 0});
    clip_->addChild(placeholder_, 1);
  }
  updateString();
}

void EditBox::setContentSize(engine::Size size) {
  Node::setContentSize(size);
  if (clip_) clip_->setContentSize(size);
  updateString();
}

void EditBox::setType(TYPE type) {
  type_ = type;
  updateString();
}

void EditBox::setString(const std::string& text) {
  content_.clear();
  charLengths_.clear();
  insertText(text.data(), static_cast<int>(text.size()));
  updateString();
}

void EditBox::insertText(const char* text, int length) {
  if (!text || length <= 0 || !enabled_ || !isVisible()) return;
  bool changed = false;
  bool lineFeed = false;
  int i = 0;
  while (i < length) {
    const int bytes = characterLength(text + i, length - i);
    // A character cut off at the end of the input is dropped, not read past it.
    if (bytes < 0) break;
    // A byte that starts no well-formed character is dropped, so a line feed after it still ends the text.
    if (bytes == 0) {
      ++i;
      continue;
    }
    if (static_cast<int>(content_.size()) + bytes > maxChar_) {
      lineFeed = std::find(text + i, text + length, '\n') != text + length;
      break;
    }
    if (text[i] == '\n') {
      lineFeed = true;
      break;
    }
    const bool digit = bytes == 1 && text[i] >= '0' && text[i] <= '9';
    if (!digitsOnly_ || digit) {
      content_.append(text + i, static_cast<std::size_t>(bytes));
      charLengths_.push_back(bytes);
      changed = true;
    }
    i += bytes;
  }
  if (changed) updateString();
  if (lineFeed) detachWithIME();
}

void EditBox::deleteBackward() {
  if (content_.empty() || charLengths_.empty()) return;
  content_.erase(content_.size() - static_cast<std::size_t>(charLengths_.back()));
  charLengths_.pop_back();
  updateString();
}

void EditBox::updateString() {
  const engine::Size box = getContentSize();
  if (!content_.empty()) {
    if (placeholder_) placeholder_->setVisible(false);
    if (label_) {
      label_->setVisible(true);
      label_->setText(type_ == TYPE_PASSWORD ? std::string(charLengths_.size(), '*') : content_);
      const engine::Size text = label_->getContentSize();
      const float x = text.width >= box.width - kMargin ? box.width - text.width - kMargin : 0;
      label_->setPosition({x, (box.height - text.height) / 2});
    }
  } else {
    if (label_) {
      label_->setText("");
      label_->setVisible(false);
    }
    if (placeholder_) {
      placeholder_->setVisible(true);
      placeholder_->setPosition({0, (box.height - placeholder_->getContentSize().height) / 2});
    }
  }
  drawCursor();
}

void EditBox::enterStage() {
  engine::TouchListener listener;
  listener.began = [this](const engine::Touch& touch) {
    if (!isShowing() || !enabled_) return false;
    if (!inside(touch.location)) {
      detachWithIME();
      return false;
    }
    attachWithIME();
    return true;
  };
  listener.moved = [](const engine::Touch&) {};
  listener.ended = [](const engine::Touch&) {};
  listener.cancelled = [](const engine::Touch&) {};
  setTouchListener(std::move(listener));
  Node::enterStage();
}

void EditBox::exitStage() {
  removeTouchListener();
  detachWithIME();
  keyboardWillHide();
  Node::exitStage();
}

bool EditBox::inside(engine::Vec2 world) const {
  return engine::Rect{{0, 0}, getContentSize()}.contains(convertToNodeSpace(world));
}

void EditBox::attachWithIME() {
  blink_ = 0;
  currentBox = this;
  // Taken over from another receiver, the keyboard stays up without a new show: lift for this box now.
  const bool alreadyShown = engine::textInput().isKeyboardShown();
  engine::textInput().attach(this, this, {convertToWorldSpace({0, 0}), getContentSize()});
  if (alreadyShown) keyboardWillShow(keyboardTop());
  drawCursor();
}

void EditBox::detachWithIME() {
  engine::textInput().detach(this);
  blink_ = -1;
  drawCursor();
}

void EditBox::lostKeyboard() {
  blink_ = -1;
  keyboardWillHide();
  drawCursor();
}

float EditBox::keyboardTop() {
  return engine::stage().getVisibleOrigin().y + engine::stage().getVisibleSize().height * kKeyboardShare;
}

void EditBox::updateCursor(float /*elapsed*/) {
  if (blink_ == -1) return;
  blink_ = blink_ == 0 ? 1 : 0;
  drawCursor();
}

void EditBox::drawCursor() {
  if (!cursorLines_) return;
  cursorLines_->clear();
  if (current() != this || blink_ != 1) return;
  const engine::Size box = getContentSize();
  float c = 2;
  if (label_ && label_->isVisible()) {
    const float width = label_->getBoundingBox().size.width;
    // A right-aligned text ends at the margin.
    c = std::max(width + kMargin >= box.width ? box.width - kMargin : width, 2.0f);
  }
  for (float x = c + 2; x <= c + 5; x += 1) cursorLines_->drawLine({x, 0}, {x, box.height}, kCursorColor);
}

void EditBox::keyboardWillShow(float keyboardTop) {
  if (current() != this) return;
  keyboardWillHide();
  engine::Node* top = this;
  while (top->getParent()) top = top->getParent();
  const float bottom = convertToWorldSpace({0, 0}).y;
  if (keyboardTop <= bottom) return;
  lift_ = keyboardTop - bottom + kMargin + engine::stage().getVisibleOrigin().y;
  lifted_ = top;
  top->setPositionY(top->getPosition().y + lift_);
}

void EditBox::keyboardWillHide() {
  if (lift_ == 0) return;
  // The node that was lifted goes back down, also when the box has since left it.
  if (engine::Node* top = lifted_.get()) top->setPositionY(top->getPosition().y - lift_);
  lifted_ = nullptr;
  lift_ = 0;
}
