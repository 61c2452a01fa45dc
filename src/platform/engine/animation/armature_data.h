#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/geometry.h"
#include "platform/engine/core/object.h"

namespace engine {

/// A bone's pose at one frame of a movement, and the event it raises there.
struct KeyFrame {
  int frame = 0;
  Vec2 position;
  /// Degrees, clockwise.
  float rotation = 0;
  Vec2 scale{1, 1};
  std::uint8_t opacity = 255;
  /// Which of the bone's pictures shows; -1 shows none.
  int picture = 0;
  /// Empty for none.
  std::string event;
  /// Whether the pose moves smoothly to the next key frame, or holds until it.
  bool tween = true;
};

/// The key frames of one bone in one movement, by rising frame.
struct BoneTrack {
  int bone = 0;
  std::vector<KeyFrame> frames;
};

/// One animation of an armature.
struct MovementData {
  std::string name;
  /// In frames.
  int duration = 0;
  bool loop = false;
  /// Multiplies the armature's frame rate.
  float speed = 1;
  std::vector<BoneTrack> tracks;
};

struct BoneData {
  std::string name;
  /// -1 for a bone that hangs from the armature itself.
  int parent = -1;
  int z = 0;
  /// Frame names of the listed sheets or, without sheets, picture files.
  std::vector<std::string> pictures;
};

/// What an armature file holds: bones with pictures and movements with key frames per bone. Read it to walk the
/// movements, for instance for their frame event names.
struct ArmatureDefinition {
  std::string name;
  float frameRate = 30;
  Size size;
  std::vector<std::string> sheets;
  std::vector<BoneData> bones;
  std::vector<MovementData> movements;

  /// Null when there is none of that name.
  const MovementData* movement(std::string_view name) const;
  int movementIndex(std::string_view name) const;

  /// Reads the text of an armature file; safe on any thread. Nothing, and the problem, when it is malformed.
  static std::optional<ArmatureDefinition> parse(std::string_view text, std::string* problem);
};

/// An armature definition as the store keeps it.
class ArmatureData : public Object {
 public:
  explicit ArmatureData(ArmatureDefinition definition) : definition_(std::move(definition)) {}
  const ArmatureDefinition& definition() const { return definition_; }
  const std::string& getName() const { return definition_.name; }

 private:
  ArmatureDefinition definition_;
};

}  // namespace engine
