#pragma once

#include "guild/lists/army_list_layer.h"
#include "platform/engine/core/object.h"
#include "platform/engine/widgets/button.h"

/// The member chooser of the guild battle: every other member with his force, contribution and assists left, and a
/// button that asks him along or sends him back. A member without assists left is grey and cannot be asked.
class KvFBMemberAdapter : public KvLayerArmyListApater {
 public:
  enum Tag { TAG_REJECT_ALL = 1006, TAG_INVITE = 1007, TAG_UNINVITE = 1008 };

  static KvFBMemberAdapter* create();

  void getView() override;
  void cellClick(engine::Widget* sender) override;
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
  /// Shows the answer to the last invitation or withdrawal on the button that asked for it.
  void onInvited(bool invited);

 private:
  engine::WeakRef<engine::Button> lastPressed_;
};
