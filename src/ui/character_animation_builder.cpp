/*
 * Looks up numbered frames in the shared frame cache and joins those it finds into one animate
 * action.
 */
#include "ui/character_animation_builder.h"

#include <vector>

#include "platform/engine/actions/actions.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "ui/text.h"

KvCharacterAnimationBuilder* KvCharacterAnimationBuilder::sharedBuilder() {
  // The static reference keeps the builder alive until the program ends; callers get a plain
  // pointer and do not own it.
  static const engine::Ref<KvCharacterAnimationBuilder> builder = engine::makeRef<KvCharacterAnimationBuilder>();
  return builder.get();
}

engine::ActionRef KvCharacterAnimationBuilder::animationWithFrame(std::string_view pattern, int first, int last,
                                                                  float secondsPerFrame) {
  std::vector<engine::Ref<engine::SpriteFrame>> frames;
  // Both ends count: 1 to 3 with frame 2 absent gives two frames and a shorter animation. When
  // `first` exceeds `last`, an empty list goes on to `animate`.
  for (int number = first; number <= last; ++number) {
    if (engine::SpriteFrame* frame = engine::spriteFrames().find(formatText(pattern, number)))
      frames.emplace_back(frame);
  }
  return engine::act::animate(std::move(frames), secondsPerFrame);
}

engine::ActionRef KvCharacterAnimationBuilder::animationWithFile(std::string_view /*pattern*/, int /*first*/,
                                                                 int /*last*/, float /*secondsPerFrame*/) {
  return nullptr;
}
