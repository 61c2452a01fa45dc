#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/drawing/label.h"
#include "platform/engine/input/text_input.h"
#include "platform/engine/widgets/picture.h"
#include "platform/engine/widgets/widget.h"

namespace engine {

/// A one-line entry box: a tap inside opens the keyboard, a touch outside closes it. It keeps UTF-8 text by whole
/// characters, shows a placeholder while empty, stars in place of a password, and the text the input method is
/// still composing in place after the text, underlined.
class EditBox : public Widget, public TextInputReceiver {
 public:
  enum class InputMode { Any = 0, Numeric = 1 };
  enum class InputFlag { Normal = 0, Password = 1 };
  enum class Event { EditingBegan = 0, TextChanged = 1, EditingEnded = 2, Returned = 3 };
  using Listener = std::function<void(EditBox* sender, Event event)>;

  EditBox();
  ~EditBox() override;
  static EditBox* create(Size size, std::string_view background = {}, TextureSource source = TextureSource::File);

  const std::string& getText() const { return text_; }
  /// Takes what the mode and the limit allow, as typing would.
  void setText(std::string_view text);
  const std::string& getPlaceholder() const { return placeholder_; }
  void setPlaceholder(std::string_view text);
  void setFontSize(float size);
  void setFontColor(Color color);
  void setPlaceholderFontColor(Color color);
  /// The placeholder's own size; `setFontSize` sets it back to the text's.
  void setPlaceholderFontSize(float size);
  /// Numeric takes only the digits 0 to 9.
  void setInputMode(InputMode mode) { mode_ = mode; }
  InputMode getInputMode() const { return mode_; }
  void setInputFlag(InputFlag flag);
  InputFlag getInputFlag() const { return flag_; }
  /// The most characters the box holds; 0 is no limit.
  void setMaxLength(int characters) { maxLength_ = characters < 0 ? 0 : characters; }
  int getMaxLength() const { return maxLength_; }
  void addEventListener(const Object* owner, Listener listener);

  void attachWithIME();
  void detachWithIME();
  bool isEditing() const { return editing_; }
  const std::string& getComposition() const { return composition_; }
  /// What the box shows: the text or its stars, or the placeholder when empty.
  const std::string& getDisplayedText() const;

  // What the keyboard delivers while the box has it.
  void insertText(std::string_view text) override;
  void setComposition(std::string_view text) override;
  void deleteBackward() override;
  void pressReturn() override;
  void lostKeyboard() override;

  void setContentSize(Size size) override;
  void enterStage() override;
  void visit(Renderer& renderer, const DrawState& parent) override;

 protected:
  Widget* createInstance() const override { return make<EditBox>(); }
  void copyProperties(const Widget& from) override;
  void onTouchEnded(const Touch& touch) override;
  void onTouchMissed(const Touch& touch) override;
  void onRemoved() override;
  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  /// Appends what the mode and the limit let through; returns whether a line feed ended the text.
  bool append(std::string_view text);
  void changed();
  void layOut();
  void report(Event event);

  Picture background_;
  Ref<Label> label_;
  Ref<Label> placeholderLabel_;
  Ref<Label> compositionLabel_;
  Callback<EditBox*, Event> listener_;
  std::string text_;
  std::string shown_;
  std::string placeholder_;
  std::string composition_;
  InputMode mode_ = InputMode::Any;
  InputFlag flag_ = InputFlag::Normal;
  int maxLength_ = 0;
  bool editing_ = false;
  bool cursorOn_ = false;
};

}  // namespace engine
