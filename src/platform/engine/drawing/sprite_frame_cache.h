#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/drawing/sprite.h"

namespace engine {

/// The frames of the sprite sheets loaded so far, by frame name.
class SpriteFrameCache {
 public:
  /// Loads a sheet (`name.plist`) and its texture; loading it again does nothing. False, with a log line naming the
  /// file, when the sheet or its texture is absent or malformed; then none of its frames is added.
  bool addSheet(std::string_view sheet);
  bool hasSheet(std::string_view sheet) const { return sheets_.contains(std::string(sheet)); }
  void addFrame(std::string_view name, SpriteFrame* frame);

  /// Null, silently, when no loaded sheet has the frame.
  SpriteFrame* find(std::string_view name) const;
  /// Null, with a log line, when no loaded sheet has the frame.
  SpriteFrame* get(std::string_view name) const;

  void removeSheet(std::string_view sheet);
  void clear();

 private:
  std::unordered_map<std::string, Ref<SpriteFrame>> frames_;
  /// Each sheet's frame names.
  std::unordered_map<std::string, std::vector<std::string>> sheets_;
};

SpriteFrameCache& spriteFrames();

}  // namespace engine
