#pragma once

#include <string_view>

#include "platform/engine/drawing/label.h"
#include "platform/engine/drawing/sprite.h"
#include "ui/layers/pop_base.h"

/// The game's short messages. `show` puts a toast near the bottom of the screen; an instance is a hint popup with
/// an OK button that takes itself away a second after it was made.
class KvPopUp : public KvPopBase {
 public:
  /// The flag has no effect.
  static void show(std::string_view text, bool flag = false);

  static KvPopUp* create();
  /// With true every touch is claimed and swallowed; with false the layer only turns opaque.
  KvPopUp* setSwallowTouch(bool swallow);

  engine::Sprite* getBackground() const { return background_; }
  engine::Label* getMessageLabel() const { return message_; }

 protected:
  bool init();

 private:
  engine::Ref<engine::Sprite> background_;
  engine::Ref<engine::Label> message_;
};
