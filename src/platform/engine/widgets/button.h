#pragma once

#include <string>
#include <string_view>

#include "platform/engine/drawing/label.h"
#include "platform/engine/widgets/picture.h"
#include "platform/engine/widgets/widget.h"

namespace engine {

/// A button with a normal, a pressed and a disabled picture and a title; it grows a little while pressed.
/// Touch is enabled from the start. Without a size of its own it is as large as its normal picture.
class Button : public Widget {
 public:
  Button();
  static Button* create() { return make<Button>(); }
  static Button* create(std::string_view normal, std::string_view pressed = {}, std::string_view disabled = {},
                        TextureSource source = TextureSource::File);

  void loadTextures(std::string_view normal, std::string_view pressed, std::string_view disabled,
                    TextureSource source = TextureSource::File);
  void loadTextureNormal(std::string_view name, TextureSource source = TextureSource::File);
  void loadTexturePressed(std::string_view name, TextureSource source = TextureSource::File);
  void loadTextureDisabled(std::string_view name, TextureSource source = TextureSource::File);
  /// Stretches the pictures as nine-slices to the button's size.
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return scale9_; }

  const std::string& getTitleText() const;
  void setTitleText(std::string_view text);
  void setTitleFontSize(float size);
  float getTitleFontSize() const;
  void setTitleColor(Color color);
  Color getTitleColor() const;
  Label* getTitleRenderer() const { return title_; }

  /// Whether the button grows by the zoom scale (0.1 at first) while pressed.
  void setPressedActionEnabled(bool enabled);
  void setZoomScale(float scale) { zoomScale_ = scale; }
  float getZoomScale() const { return zoomScale_; }

  /// How the button stands while nobody presses it: `Highlight` shows its pressed picture, as a chosen tab does.
  enum class BrightStyle { Normal, Highlight };
  void setBrightStyle(BrightStyle style);
  BrightStyle getBrightStyle() const { return brightStyle_; }

  void setContentSize(Size size) override;

 protected:
  Widget* createInstance() const override { return Button::create(); }
  void copyProperties(const Widget& from) override;
  void onPressStateChanged() override;
  void onEnabledChanged() override { refresh(); }

 private:
  enum State { Normal, Pressed, Disabled, StateCount };

  void loadPicture(State state, std::string_view name, TextureSource source);
  void refresh();

  Picture pictures_[StateCount];
  Ref<Label> title_;
  float zoomScale_ = 0.1f;
  BrightStyle brightStyle_ = BrightStyle::Normal;
  bool pressedAction_ = true;
  bool scale9_ = false;
  bool explicitSize_ = false;
};

}  // namespace engine
