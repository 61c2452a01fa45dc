#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/callback.h"
#include "platform/engine/core/geometry.h"
#include "platform/engine/core/object.h"

namespace engine {

/// What takes typed text: an entry box while it has the keyboard.
class TextInputReceiver {
 public:
  virtual ~TextInputReceiver() = default;
  /// Committed text, UTF-8; it may hold several characters and line feeds.
  virtual void insertText(std::string_view text) = 0;
  /// Text that the input method is still composing, shown in place until it is committed or cleared with "".
  virtual void setComposition(std::string_view text) = 0;
  virtual void deleteBackward() = 0;
  /// The return key.
  virtual void pressReturn() = 0;
  virtual void paste(std::string_view text) { insertText(text); }
  /// The keyboard went to another receiver or was closed.
  virtual void lostKeyboard() = 0;
};

/// Carries typed text from the host to the receiver that has the keyboard, and tells the host when to show or hide
/// its keyboard (on the desktop: when to start and stop taking text input).
class TextInput {
 public:
  /// What the host does when a receiver asks for the keyboard or lets it go. `area` is the receiver's rectangle in
  /// world units, for placing the input method's window.
  struct Host {
    std::function<void(Rect area)> show;
    std::function<void()> hide;
  };
  using KeyboardListener = Callback<bool /*shown*/>;

  void setHost(Host host) { host_ = std::move(host); }

  /// Gives the keyboard to `receiver`, taking it from the one that had it. `owner` keeps it from being called once
  /// it has gone.
  void attach(const Object* owner, TextInputReceiver* receiver, Rect area);
  /// Closes the keyboard if `receiver` has it.
  void detach(const TextInputReceiver* receiver);
  TextInputReceiver* current() const;
  bool isKeyboardShown() const { return current() != nullptr; }

  /// Told when the keyboard shows and hides.
  void addKeyboardListener(const Object* owner, std::function<void(bool shown)> listener);

  // The host's calls. Each does nothing while no receiver has the keyboard.
  void insertText(std::string_view text);
  void setComposition(std::string_view text);
  void deleteBackward();
  void pressReturn();
  void paste(std::string_view text);

 private:
  void notifyKeyboard(bool shown);

  Host host_;
  WeakRef<const Object> owner_;
  TextInputReceiver* receiver_ = nullptr;
  std::vector<KeyboardListener> listeners_;
};

TextInput& textInput();

}  // namespace engine
