/*
 * Reads an armature's JSON text into a definition and refuses it as a whole at the first problem
 * found. `parse` reads the bones before the movements, because tracks name bones and are turned
 * into indices as they are read. The helpers get the partly filled definition to find duplicates
 * and resolve names, and report trouble by throwing a `Failure`. The checks also uphold what
 * playback relies on: durations above zero, parents before children, and tracks with at least one
 * key in strictly rising order.
 */
#include "platform/engine/animation/armature_data.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/engine/files/json.h"

namespace engine {

// The pointer leads into `movements`, so it holds only while that vector is neither changed nor
// destroyed.
const MovementData* ArmatureDefinition::movement(std::string_view name) const {
  const int index = movementIndex(name);
  return index < 0 ? nullptr : &movements[index];
}

int ArmatureDefinition::movementIndex(std::string_view name) const {
  for (std::size_t i = 0; i < movements.size(); ++i) {
    if (movements[i].name == name) return int(i);
  }
  return -1;
}

namespace {

// Thrown by the readers below and caught in `parse`, which turns it into an empty result with the
// text.
struct Failure {
  std::string problem;
};

int boneIndex(const ArmatureDefinition& definition, const std::string& name) {
  for (std::size_t i = 0; i < definition.bones.size(); ++i) {
    if (definition.bones[i].name == name) return int(i);
  }
  return -1;
}

// `definition` holds only the bones read so far. A bone that names itself or a later one as its
// parent is therefore refused as unknown, which also rules out cycles.
BoneData readBone(const ArmatureDefinition& definition, const JsonView& bone) {
  if (!bone.isObject()) throw Failure{"a bone is not an object"};
  BoneData data;
  data.name = bone["name"].asString();
  if (data.name.empty()) throw Failure{"a bone has no name"};
  if (boneIndex(definition, data.name) >= 0) throw Failure{fmt::format("bone \"{}\" comes twice", data.name)};
  const std::string parent = bone["parent"].asString();
  if (!parent.empty()) {
    // Parents come first, so that bones can be built in order.
    data.parent = boneIndex(definition, parent);
    if (data.parent < 0) throw Failure{fmt::format("bone \"{}\" hangs from unknown bone \"{}\"", data.name, parent)};
  }
  data.z = bone["z"].asInt();
  for (const JsonView& picture : bone["pictures"].elements()) {
    if (!picture.isString() || picture.asString().empty())
      throw Failure{fmt::format("bone \"{}\" has a bad picture", data.name)};
    data.pictures.push_back(picture.asString());
  }
  return data;
}

KeyFrame readKeyFrame(const BoneData& bone, const JsonView& key, int duration) {
  if (!key.isObject() || !key["at"].isNumber())
    throw Failure{fmt::format("bone \"{}\" has a key frame without \"at\"", bone.name)};
  KeyFrame frame;
  frame.frame = key["at"].asInt();
  // The duration itself is a valid frame: a movement of 10 frames takes keys from 0 to 10.
  if (frame.frame < 0 || frame.frame > duration) {
    throw Failure{fmt::format("bone \"{}\" has a key frame at {}, outside 0 to {}", bone.name, frame.frame, duration)};
  }
  frame.position = {key["x"].asFloat(), key["y"].asFloat()};
  frame.rotation = key["rotation"].asFloat();
  frame.scale = {key.has("scaleX") ? key["scaleX"].asFloat() : 1, key.has("scaleY") ? key["scaleY"].asFloat() : 1};
  // Clamped before it is narrowed to 8 bits; otherwise 300 would wrap round to 44.
  frame.opacity = std::uint8_t(std::clamp(key.has("opacity") ? key["opacity"].asInt() : 255, 0, 255));
  frame.picture = key.has("picture") ? key["picture"].asInt() : 0;
  // A bone with 2 pictures accepts -1, 0 and 1. One without pictures accepts any index from -1 up,
  // and the index becomes -1 below, so nothing is shown.
  if (frame.picture < -1 ||
      (frame.picture >= 0 && std::size_t(frame.picture) >= bone.pictures.size() && !bone.pictures.empty())) {
    throw Failure{fmt::format("bone \"{}\" shows picture {}, which it does not have", bone.name, frame.picture)};
  }
  if (bone.pictures.empty()) frame.picture = -1;
  frame.event = key["event"].asString();
  // Keys blend into the next one unless the file says otherwise.
  frame.tween = !key.has("tween") || key["tween"].asBool();
  return frame;
}

MovementData readMovement(const ArmatureDefinition& definition, const JsonView& movement) {
  if (!movement.isObject()) throw Failure{"a movement is not an object"};
  MovementData data;
  data.name = movement["name"].asString();
  if (data.name.empty()) throw Failure{"a movement has no name"};
  if (definition.movement(data.name)) throw Failure{fmt::format("movement \"{}\" comes twice", data.name)};
  data.duration = movement["frames"].asInt();
  // A looping movement subtracts its duration on each pass, so with a duration of zero that loop
  // would never end.
  if (data.duration <= 0) throw Failure{fmt::format("movement \"{}\" has no frames", data.name)};
  data.loop = movement["loop"].asBool();
  data.speed = movement.has("speed") ? movement["speed"].asFloat() : 1;
  // Written as a negation so that a NaN, which fails every comparison, is refused too.
  if (!(data.speed > 0)) throw Failure{fmt::format("movement \"{}\" has a speed that is not above 0", data.name)};
  const JsonView tracks = movement["tracks"];
  // Null passes: a movement need not move any bone.
  if (!tracks.isNull() && !tracks.isObject()) throw Failure{fmt::format("movement \"{}\" has bad tracks", data.name)};
  for (const auto& [name, keys] : tracks.members()) {
    BoneTrack track;
    track.bone = boneIndex(definition, name);
    if (track.bone < 0) throw Failure{fmt::format("movement \"{}\" moves unknown bone \"{}\"", data.name, name)};
    // Posing reads a track's first key without checking that there is one.
    if (!keys.isArray() || keys.empty()) throw Failure{fmt::format("bone \"{}\" has no key frames", name)};
    for (const JsonView& key : keys.elements()) {
      track.frames.push_back(readKeyFrame(definition.bones[track.bone], key, data.duration));
      // Equal frames are refused as well, since posing divides by the distance between
      // neighbouring keys: 0, 10, 10 fails at the third key.
      if (track.frames.size() > 1 && track.frames.back().frame <= track.frames[track.frames.size() - 2].frame) {
        throw Failure{fmt::format("bone \"{}\" has key frames out of order", name)};
      }
    }
    data.tracks.push_back(std::move(track));
  }
  // Tracks in bone order, so that events of one frame come in the order of the bones.
  std::sort(data.tracks.begin(), data.tracks.end(),
            [](const BoneTrack& a, const BoneTrack& b) { return a.bone < b.bone; });
  return data;
}

}  // namespace

// `problem` may be null, and it is written only on failure.
std::optional<ArmatureDefinition> ArmatureDefinition::parse(std::string_view text, std::string* problem) {
  try {
    const std::optional<JsonView> document = JsonView::parse(text);
    if (!document || !document->isObject()) throw Failure{"the armature is not a JSON object"};
    const JsonView& root = *document;
    ArmatureDefinition definition;
    definition.name = root["name"].asString();
    if (root.has("frameRate")) definition.frameRate = root["frameRate"].asFloat();
    // Like the speed, this scales the playback clock, which must move forward.
    if (!(definition.frameRate > 0)) throw Failure{"the frame rate is not above 0"};
    definition.size = {root["size"][0].asFloat(), root["size"][1].asFloat()};
    for (const JsonView& sheet : root["sheets"].elements()) definition.sheets.push_back(sheet.asString());
    if (!root["bones"].isArray() || root["bones"].empty()) throw Failure{"the armature has no bones"};
    // Each bone is appended before the next is read, so later bones can name it as their parent.
    for (const JsonView& bone : root["bones"].elements()) definition.bones.push_back(readBone(definition, bone));
    if (!root["movements"].isArray() || root["movements"].empty()) throw Failure{"the armature has no movements"};
    for (const JsonView& movement : root["movements"].elements()) {
      definition.movements.push_back(readMovement(definition, movement));
    }
    return definition;
  } catch (const Failure& failure) {
    if (problem) *problem = failure.problem;
    return std::nullopt;
  }
}

}  // namespace engine
