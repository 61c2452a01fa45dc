/*
 * Shows a result picture over a node with a sound and a short run of actions, then hands the
 * picture to a callback.
 */
#include "growth/evolve/jinhua_result.h"

#include "platform/engine/actions/actions.h"
#include "platform/engine/drawing/sprite.h"
#include "ui/sound.h"

namespace jinhua_result {

void play(engine::Node* owner, std::function<void(engine::Node*)> done) {
  play(owner, "evolution_result_success.png", KvSound::SfxEvo, std::move(done));
}

engine::Node* play(engine::Node* owner, const char* pictureName, KvSound::SFX sound,
                   std::function<void(engine::Node*)> done) {
  // With no owner or no picture nothing is played and `done` is not called, so no needed step may
  // depend on it alone.
  if (!owner) return nullptr;
  engine::Sprite* picture = engine::Sprite::create(pictureName);
  if (!picture) return nullptr;
  // The middle of the 640 × 960 screen, wherever the owner stands.
  picture->setPosition(owner->convertToNodeSpace({320, 480}));
  // Hidden until the first action shows it.
  picture->setVisible(false);
  owner->addChild(picture, 100);
  KvSound::getInstance()->playSfx(sound);
  // The timed steps last 1.0 + 0.3 + 0.5 = 1.8 seconds. The picture remains a child of the owner
  // afterwards unless `done` removes it.
  picture->runAction(
      engine::act::sequence({engine::act::show(), engine::act::scaleTo(1.0f, 3.0f), engine::act::scaleTo(0.3f, 1.0f),
                             engine::act::delay(0.5f), engine::act::callWithNode(std::move(done))}));
  return picture;
}

}  // namespace jinhua_result
