#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pack/canvas.h"

namespace pack {

/// Pictures gathered into one texture and the property list that names their rectangles.
class Sheet {
 public:
  /// `frameName` is how the game asks for the picture, such as "popup_ok.png".
  void add(std::string frameName, Surface picture);
  bool empty() const { return frames_.empty(); }

  struct Files {
    std::vector<std::uint8_t> png;
    std::string plist;
  };
  /// Packs the frames in shelves (tallest first, then by name) and writes both files; `textureName` is the PNG's
  /// path relative to the sheet's folder.
  Files build(const std::string& textureName) const;

 private:
  std::vector<std::pair<std::string, Surface>> frames_;
};

}  // namespace pack
