#pragma once

#include <string>
#include <string_view>

#include "platform/engine/drawing/sprite.h"
#include "platform/engine/scene/node.h"

/// One card type of the gallery: its id, quality colour and the names of its small and large pictures.
class KvIllustrationItem : public engine::Node {
 public:
  static KvIllustrationItem* create(int id, int colour, std::string_view smallPic, std::string_view largePic);

  virtual int getItemId() const { return id_; }
  virtual void setItemId(int id) { id_ = id; }
  virtual int getItemColor() const { return colour_; }
  virtual void setItemColor(int colour) { colour_ = colour; }
  virtual const std::string& getItemSmallPic() const { return smallPic_; }
  virtual void setItemSmallPic(std::string_view picture) { smallPic_ = picture; }
  virtual const std::string& getItemLargePic() const { return largePic_; }
  virtual void setItemLargePic(std::string_view picture) { largePic_ = picture; }
  virtual bool init(int id, int colour, std::string_view smallPic, std::string_view largePic);

  /// The entry's portrait: an empty 100 × 100 sprite that takes the small picture (from the frame cache, or once its
  /// texture has been read in the background) with the colour's head frame at its centre.
  engine::Sprite* createSmallAvatar();

 private:
  int id_ = 0;
  int colour_ = 0;
  std::string smallPic_;
  std::string largePic_;
};
