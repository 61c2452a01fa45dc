#pragma once

#include "framework/mediator.h"
#include "platform/engine/core/object.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"

class KvBodyLayer;
class KvFBMemberAdapter;
class KvLayerArmyMatrix;
class KvLayerArmyMatrixApater;
class ValueBundle;

/// Drives the guild-battle screen: the stage list with each stage's cost or the battle level it needs, the guild's
/// battle level and the assists the player has given, the squad grid for a stage with attempts left and the member
/// chooser behind it. The remote proxy keeps the squad and the attempts; this shows what it answers.
class KvArmyBattleMediator : public KORVE::Mediator {
 public:
  static constexpr char NAME[] = "KvArmyBattleMediator";
  enum Tag { TAG_DROP = 6531, TAG_GET = 6532 };

  KvArmyBattleMediator();
  ~KvArmyBattleMediator() override;
  static KvArmyBattleMediator* create();

  void onRegister() override;
  void handleNotification(const KORVE::INotification& notification) override;

  void parseUI();
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
  /// The guild's battle state and the stage list of the bundle; nothing without one.
  void updateTitle(ValueBundle* bundle);

  KvFBMemberAdapter* getMemberAdapter() const { return memberAdapter_; }
  KvLayerArmyMatrixApater* getMatrixAdapter() const { return matrixAdapter_; }

 private:
  void openMatrix(int times);
  void openChooser(ValueBundle* bundle);
  /// The squad grid on the screen, or null.
  KvLayerArmyMatrix* gridShown() const;

  engine::WeakRef<KvBodyLayer> body_;
  engine::WeakRef<engine::Widget> layout_;
  engine::WeakRef<engine::Button> back_;
  engine::WeakRef<engine::ListView> stages_;
  engine::WeakRef<engine::Text> level_;
  engine::WeakRef<engine::Text> need_;
  engine::WeakRef<engine::Text> total_;
  engine::WeakRef<engine::Text> assist_;
  engine::WeakRef<engine::Text> coin_;
  engine::WeakRef<engine::Button> get_;
  engine::Ref<KvFBMemberAdapter> memberAdapter_;
  engine::Ref<KvLayerArmyMatrixApater> matrixAdapter_;
};
