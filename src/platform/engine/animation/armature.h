#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/animation/armature_animation.h"
#include "platform/engine/animation/armature_data.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/scene/node.h"

namespace engine {

/// A skeletal animation: bones that carry pictures, posed by the key frames of the movement that plays. Its
/// coordinates start at its middle, anchored there. It plays while on stage.
class Armature : public Node {
 public:
  /// Null, with a log line, when no armature of that name has been loaded into the store.
  static Armature* create(std::string_view name);

  ArmatureAnimation* getAnimation() const { return animation_; }
  const ArmatureDefinition& getArmatureData() const { return data_->definition(); }
  const std::string& getArmatureName() const { return data_->getName(); }
  /// Null when there is no bone of that name.
  Node* getBone(std::string_view name) const;

  /// Applies the movement's pose at `frame`; the animation calls this.
  void applyPose(const MovementData& movement, float frame);

  explicit Armature(ArmatureData& data);
  void enterStage() override;

 protected:
  void onRemoved() override;

 private:
  struct Bone {
    Ref<Node> node;
    Ref<Sprite> picture;
    int shown = -2;
  };

  void show(std::size_t bone, int picture);

  Ref<ArmatureData> data_;
  Ref<ArmatureAnimation> animation_;
  Ref<Node> root_;
  std::vector<Bone> bones_;
};

}  // namespace engine
