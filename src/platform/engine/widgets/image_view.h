#pragma once

#include <string_view>

#include "platform/engine/widgets/picture.h"
#include "platform/engine/widgets/widget.h"

namespace engine {

/// A picture, as large as itself or, stretched as a nine-slice, as large as the widget is made.
class ImageView : public Widget {
 public:
  static ImageView* create() { return make<ImageView>(); }
  static ImageView* create(std::string_view name, TextureSource source = TextureSource::File);

  /// Keeps the old picture, with a log line, when the new one cannot be had.
  void loadTexture(std::string_view name, TextureSource source = TextureSource::File);
  const std::string& getPictureName() const { return picture_.name(); }
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return scale9_; }
  Sprite* getRenderer() const { return picture_.sprite(); }

  void setContentSize(Size size) override;

 protected:
  Widget* createInstance() const override { return ImageView::create(); }
  void copyProperties(const Widget& from) override;

 private:
  Picture picture_;
  bool scale9_ = false;
  bool explicitSize_ = false;
};

}  // namespace engine
