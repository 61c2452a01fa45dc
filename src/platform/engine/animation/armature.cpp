/*
 * Builds a tree of nodes from an armature definition and poses it from key frames. The constructor
 * makes a node and a sprite for each bone in the definition's order, so a bone's index means the
 * same in `bones_`, in the definition and in a track. On stage, the scheduled callback updates the
 * animation, which calls back `applyPose` with a time in frames. That sets the node of each
 * tracked bone and switches its picture through `show`.
 */
#include "platform/engine/animation/armature.h"

#include "platform/engine/animation/armature_store.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/scheduler.h"
#include "platform/engine/drawing/sprite_frame_cache.h"

namespace engine {

namespace {
float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

Armature* Armature::create(std::string_view name) {
  ArmatureData* data = armatureStore().getArmatureData(name);
  if (!data) {
    logBadResource(name, "no armature of that name is loaded");
    return nullptr;
  }
  return make<Armature>(*data);
}

Armature::Armature(ArmatureData& data) : data_(&data), root_(Node::create()) {
  animation_ = makeRef<ArmatureAnimation>(*this);
  const ArmatureDefinition& definition = data.definition();
  setAnchorPoint(anchor::Center);
  setContentSize(definition.size);
  setCascadeOpacity(true);
  // Bone positions count from the middle of the content, so the root sits there.
  root_->setPosition(definition.size.center());
  root_->setCascadeOpacity(true);
  addProtectedChild(root_);
  const bool frames = !definition.sheets.empty();
  for (const BoneData& boneData : definition.bones) {
    // -2 is neither a picture index nor the -1 for no picture, so the first `show` takes effect.
    Bone bone{Node::create(), Sprite::create(), -2};
    bone.node->setName(boneData.name);
    bone.node->setCascadeOpacity(true);
    bone.node->addChild(bone.picture);
    // The parser accepts a parent only if it came earlier in the list, so its node is already in
    // `bones_`.
    Node* parent = boneData.parent < 0 ? root_.get() : bones_[boneData.parent].node.get();
    parent->addChild(bone.node, boneData.z);
    bones_.push_back(bone);
    // Pictures load once, so that a frame of the animation only switches between them.
    for (const std::string& picture : boneData.pictures) {
      if (frames ? !spriteFrames().get(picture) : !Sprite::create(picture)) {
        logBadResource(definition.name, fmt::format("bone \"{}\" lacks picture \"{}\"", boneData.name, picture));
      }
    }
    show(bones_.size() - 1, boneData.pictures.empty() ? -1 : 0);
  }
}

Node* Armature::getBone(std::string_view name) const {
  for (const Bone& bone : bones_) {
    if (bone.node->getName() == name) return bone.node;
  }
  return nullptr;
}

void Armature::show(std::size_t index, int picture) {
  Bone& bone = bones_[index];
  if (bone.shown == picture) return;
  // Stored before loading, so a picture that fails stays hidden and is not tried again until
  // another has been asked for.
  bone.shown = picture;
  const BoneData& data = data_->definition().bones[index];
  if (picture < 0 || std::size_t(picture) >= data.pictures.size()) {
    bone.picture->setVisible(false);
    return;
  }
  const std::string& name = data.pictures[picture];
  const bool loaded =
      data_->definition().sheets.empty() ? bone.picture->setPicture(name) : bone.picture->setFrameName(name);
  bone.picture->setVisible(loaded);
}

// Before its first key a bone holds that key's pose, and after its last key the last one's. Bones
// without a track are left as they stand.
void Armature::applyPose(const MovementData& movement, float frame) {
  for (const BoneTrack& track : movement.tracks) {
    const std::vector<KeyFrame>& keys = track.frames;
    std::size_t next = 0;
    while (next < keys.size() && float(keys[next].frame) <= frame) ++next;
    const KeyFrame& from = keys[next == 0 ? 0 : next - 1];
    KeyFrame pose = from;
    if (next > 0 && next < keys.size() && from.tween) {
      const KeyFrame& to = keys[next];
      // With keys at 10 and 20, frame 12.5 gives t = 0.25. The parser demands rising frames, so
      // the divisor is at least 1.
      const float t = (frame - float(from.frame)) / float(to.frame - from.frame);
      pose.position = {lerp(from.position.x, to.position.x, t), lerp(from.position.y, to.position.y, t)};
      // Not the shorter way round: from 350 to 10 degrees the bone turns back through 180.
      pose.rotation = lerp(from.rotation, to.rotation, t);
      pose.scale = {lerp(from.scale.x, to.scale.x, t), lerp(from.scale.y, to.scale.y, t)};
      pose.opacity = std::uint8_t(lerp(float(from.opacity), float(to.opacity), t));
    }
    Node& node = *bones_[track.bone].node;
    node.setPosition(pose.position);
    node.setRotation(pose.rotation);
    node.setScale(pose.scale.x, pose.scale.y);
    node.setOpacity(pose.opacity);
    show(std::size_t(track.bone), pose.picture);
  }
}

void Armature::enterStage() {
  Node::enterStage();
  // Scheduled on each entry, since a removal stops the node's schedules.
  schedule("armature", Timing{}, [this](float seconds) { animation_->update(seconds); });
}

// `stop` also changes the pass number, which ends an update still running when a handler removes
// the armature.
void Armature::onRemoved() { animation_->stop(); }

}  // namespace engine
