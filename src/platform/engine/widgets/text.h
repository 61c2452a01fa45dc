#pragma once

#include <string>
#include <string_view>

#include "platform/engine/drawing/label.h"
#include "platform/engine/widgets/widget.h"

namespace engine {

/// A line or block of text in the system font. Without a text area it is as large as its text.
class Text : public Widget {
 public:
  Text();
  static Text* create() { return make<Text>(); }
  static Text* create(std::string_view text, float fontSize);

  const std::string& getString() const;
  void setString(std::string_view text);
  float getFontSize() const;
  void setFontSize(float size);
  Color getTextColor() const;
  void setTextColor(Color color);
  /// The box that the text wraps and aligns in; a zero size follows the text.
  void setTextAreaSize(Size size);
  Size getTextAreaSize() const { return area_; }
  void setTextHorizontalAlignment(HAlign alignment);
  void setTextVerticalAlignment(VAlign alignment);
  Label* getRenderer() const { return label_; }

  Size getContentSize() const override;

 protected:
  Widget* createInstance() const override { return Text::create(); }
  void copyProperties(const Widget& from) override;

 private:
  void place();

  Ref<Label> label_;
  Size area_;
  HAlign hAlign_ = HAlign::Center;
  VAlign vAlign_ = VAlign::Center;
};

}  // namespace engine
