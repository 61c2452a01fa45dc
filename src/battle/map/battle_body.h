#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/map/battle_state.h"
#include "platform/engine/widgets/list_view.h"
#include "ui/layers/body_layer.h"

class KvBattleController;

/// The campaign map: three tabs (normal campaign, elite campaign, activities), each a list of cities or activities
/// and, once one is touched, the list of its stages. Touching a stage fights it, its sweep button sweeps it and its
/// drop button previews its drops. Touches, the controller's results and a 60-second tick become numbered events
/// for the current state, which builds the list or asks the controller for the next step.
class KvBattleBody : public KvBodyLayer {
 public:
  /// Tags of a stage row's two small buttons.
  static constexpr int TAG_DROP = 423037208;
  static constexpr int TAG_SWEEP = 423039489;

  static KvBattleBody* create();
  ~KvBattleBody() override;

  void initTitle() override;
  void initContent() override;
  void updateUI(int messageId, const std::string& text) override;
  /// The 60-second tick: event 5 to the current state.
  void update(float elapsed);

  void initUIFromJsonFile();
  engine::ListView* getListview() const { return list_; }
  KvBattleController* getBattleController() const;
  BattleState* getState() const { return state_.get(); }
  bool getSweepFlag() const { return sweep_; }

  /// Leaves the current state for `next`. The old state is destroyed only once no `execute` runs any more, since it
  /// is usually the one asking for the change.
  void changeState(std::unique_ptr<BattleState> next);
  /// Hands an event to the current state.
  void dispatch(BattleState::BattleUIEvent event, int id = -1);
  void startUpdate();
  void stopUpdate();
  bool isUpdating() const;

  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
  void _handleRateResult(bool accepted);
  /// A bright tab shows its chosen picture and takes no touches.
  void setTabBright(engine::Button* tab, bool bright);

 private:
  void showDrops(int stageId);

  engine::Ref<engine::ListView> list_;
  std::unique_ptr<BattleState> state_;
  /// States that were left while an `execute` still ran; destroyed when the outermost one returns.
  std::vector<std::unique_ptr<BattleState>> retired_;
  int executing_ = 0;
  bool sweep_ = false;
};
