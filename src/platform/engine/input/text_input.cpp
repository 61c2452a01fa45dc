#include "platform/engine/input/text_input.h"

#include <algorithm>

namespace engine {

TextInput& textInput() {
  static TextInput instance;
  return instance;
}

TextInputReceiver* TextInput::current() const { return owner_ ? receiver_ : nullptr; }

void TextInput::attach(const Object* owner, TextInputReceiver* receiver, Rect area) {
  TextInputReceiver* previous = current();
  if (previous == receiver) return;
  const bool wasShown = previous != nullptr;
  owner_ = owner;
  receiver_ = receiver;
  if (previous) previous->lostKeyboard();
  if (host_.show) host_.show(area);
  if (!wasShown) notifyKeyboard(true);
}

void TextInput::detach(const TextInputReceiver* receiver) {
  if (!receiver || current() != receiver) return;
  owner_ = nullptr;
  receiver_ = nullptr;
  if (host_.hide) host_.hide();
  notifyKeyboard(false);
}

void TextInput::addKeyboardListener(const Object* owner, std::function<void(bool shown)> listener) {
  listeners_.emplace_back(owner, std::move(listener));
}

void TextInput::notifyKeyboard(bool shown) {
  std::erase_if(listeners_, [](const KeyboardListener& listener) { return !listener; });
  const std::vector<KeyboardListener> copy = listeners_;
  for (const KeyboardListener& listener : copy) listener(shown);
}

namespace {
// Keeps the receiver's owner alive for the call, since a receiver may close its own screen on return.
template <class Call>
void withReceiver(const WeakRef<const Object>& owner, TextInputReceiver* receiver, Call call) {
  const Ref<const Object> keep = owner.lock();
  if (keep && receiver) call(*receiver);
}
}  // namespace

void TextInput::insertText(std::string_view text) {
  withReceiver(owner_, receiver_, [&](TextInputReceiver& r) { r.insertText(text); });
}
void TextInput::setComposition(std::string_view text) {
  withReceiver(owner_, receiver_, [&](TextInputReceiver& r) { r.setComposition(text); });
}
void TextInput::deleteBackward() {
  withReceiver(owner_, receiver_, [](TextInputReceiver& r) { r.deleteBackward(); });
}
void TextInput::pressReturn() {
  withReceiver(owner_, receiver_, [](TextInputReceiver& r) { r.pressReturn(); });
}
void TextInput::paste(std::string_view text) {
  withReceiver(owner_, receiver_, [&](TextInputReceiver& r) { r.paste(text); });
}

}  // namespace engine
