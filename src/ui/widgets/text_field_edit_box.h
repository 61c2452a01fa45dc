#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/drawing/clipping_rect.h"
#include "platform/engine/drawing/draw_node.h"
#include "platform/engine/drawing/label.h"
#include "platform/engine/input/text_input.h"
#include "platform/engine/scene/node.h"

/// A box with a background, a text and a placeholder that keeps UTF-8 text by whole characters, can hide it as a
/// password, draws its own cursor, clips what it shows to itself and lifts the scene above an on-screen keyboard.
/// One box at a time, the last that took the keyboard, is the current one.
class EditBox : public engine::Node, public engine::TextInputReceiver {
 public:
  enum TYPE { TYPE_TEXT = 1, TYPE_PASSWORD = 2 };

  static EditBox* create(engine::Size size, engine::Label* label, engine::Label* placeholder, engine::Node* background,
                         TYPE type);
  static EditBox* current();

  void setBackground(engine::Node* background);
  void setLabel(engine::Label* label);
  void setPlaceholderLabel(engine::Label* label);
  /// Clears the content, then inserts the text as typing would.
  void setString(const std::string& text);
  const std::string& getContentText() const { return content_; }
  /// In bytes.
  void setMaxChar(int bytes) { maxChar_ = bytes; }
  void setType(TYPE type);
  void setEnabled(bool enabled) { enabled_ = enabled; }
  void setContentSize(engine::Size size) override;

  void attachWithIME();
  void detachWithIME();
  /// Delivered text: whole characters up to the maximum; a line feed ends it and closes the keyboard.
  void insertText(const char* text, int length);
  void insertText(std::string_view text) override { insertText(text.data(), static_cast<int>(text.size())); }
  void setComposition(std::string_view /*text*/) override {}
  void deleteBackward() override;
  void pressReturn() override { detachWithIME(); }
  void lostKeyboard() override;
  void updateString();
  /// Flips the cursor's blink, every half second while on stage.
  void updateCursor(float elapsed);

  /// The on-screen keyboard is about to show with its top at `keyboardTop` (world units), or to hide. The box
  /// calls them itself when the keyboard shows or hides, and undoes its lift when it leaves the stage.
  void keyboardWillShow(float keyboardTop);
  void keyboardWillHide();

  int getBlinkState() const { return blink_; }
  float getKeyboardLift() const { return lift_; }
  /// Where the top of the on-screen keyboard is taken to be, in world units.
  static float keyboardTop();
  engine::Label* getLabel() const { return label_; }
  engine::Label* getPlaceholderLabel() const { return placeholder_; }
  engine::DrawNode* getCursorLines() const { return cursorLines_; }

  void enterStage() override;
  void exitStage() override;

 protected:
  bool init(engine::Size size, engine::Label* label, engine::Label* placeholder, engine::Node* background, TYPE type);

 private:
  void drawCursor();
  bool inside(engine::Vec2 world) const;

  engine::Ref<engine::ClippingRect> clip_;
  engine::Ref<engine::Node> background_;
  engine::Ref<engine::Label> label_;
  engine::Ref<engine::Label> placeholder_;
  engine::Ref<engine::DrawNode> cursorLines_;
  std::string content_;
  TYPE type_ = TYPE_TEXT;
  int blink_ = -1;
  int maxChar_ = 64;
  bool enabled_ = true;
  float lift_ = 0;
  engine::WeakRef<engine::Node> lifted_;
  bool digitsOnly_ = false;
  std::vector<int> charLengths_;
};
