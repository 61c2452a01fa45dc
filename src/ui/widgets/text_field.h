#pragma once

#include <string>
#include <string_view>

#include "platform/engine/drawing/label.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/input/text_input.h"
#include "platform/engine/input/touch.h"

/// A text label that takes typed text and shows a blinking cursor while it has the keyboard. A touch that ends
/// inside the field opens the keyboard, one that ends outside closes it; touches still reach what lies beneath.
class CursorTextField : public engine::Label, public engine::TextInputReceiver {
 public:
  static CursorTextField* textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize,
                                                   engine::Size dimensions);

  void setText(const char* text);
  const std::string& getInputText() const { return input_; }
  /// The most bytes the field takes; 0 (the default) is no limit.
  void setMaxLength(int bytes) { maxLength_ = bytes < 0 ? 0 : bytes; }
  int getMaxLength() const { return maxLength_; }

  void openIME();
  void closeIME();
  bool isInTextField(const engine::Touch& touch) const;
  engine::Rect getTextFieldRect() const;
  engine::Size getTextDimension(const char* text) const;
  void initCursorSprite();
  engine::Sprite* getCursor() const { return cursor_; }

  /// Text from the keyboard; taken whole or not at all.
  void insertText(const char* text, int length);
  void insertText(std::string_view text) override { insertText(text.data(), static_cast<int>(text.size())); }
  void setComposition(std::string_view /*text*/) override {}
  void deleteBackward() override;
  void pressReturn() override { closeIME(); }
  void lostKeyboard() override;

  void enterStage() override;
  void exitStage() override;

 protected:
  bool init(const char* placeholder, const char* fontName, float fontSize, engine::Size dimensions);

 private:
  /// Shows the text, or the placeholder while there is none, and puts the cursor after it.
  void refresh();

  engine::Vec2 touchPoint_;
  engine::Ref<engine::Sprite> cursor_;
  engine::Vec2 cursorPosition_;
  // Kept as given: labels draw in the system font only, so the name selects nothing yet.
  std::string fontName_;
  std::string placeholder_;
  std::string input_;
  int maxLength_ = 0;
  int entered_ = 0;
  float fieldHeight_ = 0;
};
