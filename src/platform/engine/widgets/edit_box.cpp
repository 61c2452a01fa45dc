/*
 * Keeps the entered text as UTF-8 and derives from it what three labels show: the text or its
 * stars, the placeholder, and the unfinished composition. Keyboard input counts only while
 * editing_ is set; insertText and deleteBackward alter text_ and then call changed(), which lays
 * out first and reports second. layOut alone fills and places the labels, so a change to text_,
 * placeholder_, composition_ or flag_ has to be followed by it.
 */
#include "platform/engine/widgets/edit_box.h"

#include "platform/engine/core/utf8.h"
#include "platform/engine/render/renderer.h"

namespace engine {

namespace {
constexpr float DefaultFontSize = 24;
constexpr float Padding = 4;
/// Where the text starts, clear of the background's rim.
constexpr float Inset = 10;
// The cursor flips at each tick, so a full blink takes two of them, one second.
constexpr float BlinkSeconds = 0.5f;
constexpr Color PlaceholderGrey{160, 160, 160};
constexpr Color CursorColor{0, 0, 255, 128};
const std::string_view PasswordStar = "*";

// With the left anchor a label is placed by its left end at mid-height, which layOut and draw both
// count on.
Label* makeLabel(Widget& owner, int z) {
  Label* label = Label::create("", DefaultFontSize);
  label->setAnchorPoint(anchor::Left);
  owner.addProtectedChild(label, z);
  return label;
}
}  // namespace

EditBox::EditBox() {
  setAnchorPoint(anchor::BottomLeft);
  setTouchEnabled(true);
  label_ = makeLabel(*this, 1);
  placeholderLabel_ = makeLabel(*this, 1);
  placeholderLabel_->setColor(PlaceholderGrey);
  compositionLabel_ = makeLabel(*this, 1);
  layOut();
}

// attach was given a raw pointer to this box, so the text input has to let go of it before the
// memory does. No EditingEnded is reported on this path.
EditBox::~EditBox() { textInput().detach(this); }

EditBox* EditBox::create(Size size, std::string_view background, TextureSource source) {
  auto* box = make<EditBox>();
  // Loaded before setContentSize, which fits the picture to the box. Depth -1 puts it behind the
  // labels at depth 1.
  if (!background.empty()) box->background_.load(*box, background, source, true, -1);
  box->setContentSize(size);
  return box;
}

// Goes through the same filter as typing: with a limit of 3, "abcd" becomes "abc". A line break
// cuts the text off without reporting Returned, and TextChanged is reported even when the text
// ends up as it was.
void EditBox::setText(std::string_view text) {
  text_.clear();
  append(text);
  changed();
}

void EditBox::setPlaceholder(std::string_view text) {
  placeholder_ = std::string(text);
  layOut();
}

void EditBox::setFontSize(float size) {
  for (Label* label : {label_.get(), placeholderLabel_.get(), compositionLabel_.get()}) label->setFontSize(size);
  layOut();
}

void EditBox::setFontColor(Color color) {
  label_->setColor(color);
  compositionLabel_->setColor(color);
}

void EditBox::setPlaceholderFontColor(Color color) { placeholderLabel_->setColor(color); }

void EditBox::setPlaceholderFontSize(float size) {
  placeholderLabel_->setFontSize(size);
  layOut();
}

void EditBox::setInputFlag(InputFlag flag) {
  flag_ = flag;
  layOut();
}

void EditBox::addEventListener(const Object* owner, Listener listener) {
  listener_ = Callback<EditBox*, Event>(owner, std::move(listener));
}

void EditBox::report(Event event) {
  // The listener may drop the last other reference to the box; this one keeps it alive until the
  // call returns.
  const Ref<EditBox> keep(this);
  listener_(this, event);
}

const std::string& EditBox::getDisplayedText() const { return text_.empty() ? placeholder_ : shown_; }

// The keyboard

void EditBox::attachWithIME() {
  // Without the editing_ test a second tap would attach again and repeat EditingBegan.
  if (editing_ || !isEnabled()) return;
  editing_ = true;
  cursorOn_ = true;
  textInput().attach(this, this, getTransformToWorld().apply(Rect{{}, getContentSize()}));
  report(Event::EditingBegan);
}

void EditBox::detachWithIME() {
  if (!editing_) return;
  textInput().detach(this);
  // If detach itself calls lostKeyboard, the editing_ test there turns this second call into
  // nothing, so EditingEnded is reported once.
  lostKeyboard();
}

void EditBox::lostKeyboard() {
  if (!editing_) return;
  editing_ = false;
  cursorOn_ = false;
  // Text still being composed is dropped here, not added to text_.
  composition_.clear();
  layOut();
  report(Event::EditingEnded);
}

void EditBox::enterStage() {
  Widget::enterStage();
  // Scheduled on each entry, since a removal stops the node's schedules.
  schedule("cursor", BlinkSeconds, [this](float) { cursorOn_ = editing_ && !cursorOn_; });
}

void EditBox::onTouchEnded(const Touch& /*touch*/) { attachWithIME(); }
void EditBox::onTouchMissed(const Touch& /*touch*/) { detachWithIME(); }
void EditBox::onRemoved() { detachWithIME(); }

bool EditBox::append(std::string_view text) {
  const std::string valid = utf8::validOnly(text);
  // A view into valid, which therefore has to outlive the loop. For numeric mode and the input
  // "1a2\n9", the loop keeps 1, skips a without counting it, keeps 2 and returns true at the line
  // break; 9 is never looked at.
  std::string_view rest = valid;
  std::size_t count = utf8::length(text_);
  while (!rest.empty()) {
    const std::string_view before = rest;
    const char32_t character = utf8::takeFront(rest);
    // Tested before the limit, so a return key pressed in a full box still gets through.
    if (character == U'\n' || character == U'\r') return true;
    if (mode_ == InputMode::Numeric && (character < U'0' || character > U'9')) continue;
    if (maxLength_ > 0 && count >= std::size_t(maxLength_)) break;
    // takeFront shortens rest by one whole character, so the difference in size is that
    // character's byte count, such as 2 for "é".
    text_.append(before.substr(0, before.size() - rest.size()));
    ++count;
  }
  return false;
}

void EditBox::insertText(std::string_view text) {
  if (!editing_) return;
  // The arriving text takes the place of the composition, so the two are never shown together.
  composition_.clear();
  const std::string old = text_;
  const bool returned = append(text);
  if (text_ != old) {
    changed();
  } else {
    // Even when the filter refused everything, the composition just cleared must leave the screen;
    // no TextChanged is reported then.
    layOut();
  }
  if (returned) pressReturn();
}

void EditBox::setComposition(std::string_view text) {
  if (!editing_) return;
  composition_ = utf8::validOnly(text);
  layOut();
}

void EditBox::deleteBackward() {
  if (!editing_ || text_.empty()) return;
  // Back to the start of the last character: continuation bytes are 10xxxxxx.
  std::size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  // For "aé", bytes 61 C3 A9, end moves from 2 to 1 and the erase leaves "a".
  text_.erase(end);
  changed();
}

void EditBox::pressReturn() {
  if (!editing_) return;
  // Needed beyond the one in report, because the box is used again after the listener returns.
  // Returned comes before EditingEnded; if the listener has already closed the keyboard,
  // detachWithIME does nothing.
  const Ref<EditBox> keep(this);
  report(Event::Returned);
  detachWithIME();
}

void EditBox::changed() {
  // Laid out first, so a listener that calls getDisplayedText sees the new text.
  layOut();
  report(Event::TextChanged);
}

// Looks

void EditBox::setContentSize(Size size) {
  Widget::setContentSize(size);
  background_.fit(size);
  layOut();
}

void EditBox::layOut() {
  if (flag_ == InputFlag::Password) {
    shown_.clear();
    // One star for each character, not each byte, so "é" gives one.
    for (std::size_t i = utf8::length(text_); i > 0; --i) shown_ += PasswordStar;
  } else {
    shown_ = text_;
  }
  const Size size = getContentSize();
  const float middle = size.height / 2;
  // A composition hides the placeholder although text_ is still empty.
  const bool empty = text_.empty() && composition_.empty();
  label_->setText(shown_);
  label_->setVisible(!text_.empty());
  placeholderLabel_->setText(placeholder_);
  placeholderLabel_->setVisible(empty);
  placeholderLabel_->setPosition({Inset, middle});
  compositionLabel_->setText(composition_);
  compositionLabel_->setVisible(!composition_.empty());
  // Text longer than the box keeps its end in sight.
  const float textWidth = (text_.empty() ? 0 : label_->getWidth()) + compositionLabel_->getWidth();
  // In a box 100 wide the text has up to 86 (100 - 4 - 10) before it shifts. A width of 80 starts
  // at 10; a width of 120 starts at 100 - 4 - 120 = -24, so its end stays at 96 and its beginning
  // is clipped by visit.
  const float x = textWidth >= size.width - Padding - Inset ? size.width - Padding - textWidth : Inset;
  label_->setPosition({x, middle});
  compositionLabel_->setPosition({x + (text_.empty() ? 0 : label_->getWidth()), middle});
}

void EditBox::visit(Renderer& renderer, const DrawState& parent) {
  if (!isVisible()) return;
  // The parent's state does not yet include this node's own transform, so it is multiplied in to
  // get the clip rectangle. An invisible box has returned before the push, which keeps pushes and
  // pops paired.
  renderer.pushClip((parent.transform * getTransformToParent()).apply(Rect{{}, getContentSize()}));
  Widget::visit(renderer, parent);
  renderer.popClip();
}

void EditBox::draw(Renderer& renderer, const DrawState& state) {
  const float height = getContentSize().height;
  if (!composition_.empty()) {
    const Vec2 left = compositionLabel_->getPosition() - Vec2{0, compositionLabel_->getHeight() / 2};
    const Vec2 right = left + Vec2{compositionLabel_->getWidth(), 0};
    renderer.drawLine(state.transform.apply(left), state.transform.apply(right), label_->getColor());
  }
  if (editing_ && cursorOn_) {
    // The composition label starts where the text ends, so this puts the cursor after both.
    const float x = compositionLabel_->getPosition().x + compositionLabel_->getWidth() + 2;
    renderer.drawLine(state.transform.apply(Vec2{x, 2}), state.transform.apply(Vec2{x, height - 2}), CursorColor, 2);
  }
}

void EditBox::copyProperties(const Widget& from) {
  const auto& other = static_cast<const EditBox&>(from);
  if (!other.background_.empty())
    background_.load(*this, other.background_.name(), other.background_.source(), true, -1);
  Widget::copyProperties(from);
  mode_ = other.mode_;
  flag_ = other.flag_;
  maxLength_ = other.maxLength_;
  placeholder_ = other.placeholder_;
  setFontSize(other.label_->getFontSize());
  label_->setColor(other.label_->getColor());
  compositionLabel_->setColor(other.label_->getColor());
  placeholderLabel_->setColor(other.placeholderLabel_->getColor());
  // Comes last because append filters by the mode and limit copied above, and because its layout
  // brings the fields assigned directly onto the labels. The listener and the editing state are
  // not copied.
  setText(other.text_);
}

}  // namespace engine
