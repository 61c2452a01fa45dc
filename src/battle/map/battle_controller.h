#pragma once

#include <cstdint>
#include <string>

#include "data/message_ids.h"
#include "ui/controller/controller_interface.h"

class KvStageInfo;

/// The campaign map's controller (type 4): campaign progress (340), a city's stars (341), a stage's free fights today
/// (342), stage and activity fights (343, 401), sweeps (345) and the activity list (400). Each event is answered at
/// once from what the client knows, or checked, confirmed, sent and applied; a fight becomes a fight scene, and when
/// its result screen closes the progress moves on and the map hears what changed (22, 23 or 24).
class KvBattleController : public KvControllerInterface {
 public:
  /// What `updateFightResult` passes to the map.
  enum ProgressResult : int {
    /// The current city's last stage was completed.
    CityCompleted = 22,
    /// The next stage of the current city opened.
    NextStageOpened = 23,
    /// An earlier stage was fought again.
    StageReplayed = 24,
  };
  /// Event 400: the activity list may be shown; nothing is sent.
  static constexpr int ActivityListEvent = msg::ActivityList;
  /// Stages above this belong to the elite campaign.
  static constexpr int LastNormalStage = 275;

  static KvBattleController* create() { return engine::make<KvBattleController>(); }

  void updateUI(int messageId, const std::string& text) override;
  /// When the fight scene's result screen closes: 1 is a win (or a sweep with at least one win).
  void updateFightResult(int result);
  /// `updateFightResult` as the fight scene keeps it: it does nothing once this controller has gone.
  std::function<void(int)> getResultListener();

  int getCityID() const { return cityId_; }
  int getStageID() const { return stageId_; }
  int getGemPayment() const { return gemPayment_; }
  int getSweepCount() const { return sweepCount_; }

 protected:
  void handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) override;

 private:
  void askProgress();
  void askStars(int cityId);
  void askStageTimes(int stageId);
  void fight(int event);
  void sweep();
  /// Enough energy and room in both packages; false after telling the player why not.
  bool canFight(int energy, int cardRoom, int equipRoom);
  void sendFight(int event);
  void sendSweep();

  void applyProgress(const engine::JsonView& data);
  void applyStars(const engine::JsonView& data);
  void applyStageTimes(const engine::JsonView& data);
  void applyFight(int event, const engine::JsonView& data);
  void applySweep(const engine::JsonView& data);

  std::int32_t cityId_ = 0;
  std::int32_t stageId_ = 0;
  std::int32_t gemPayment_ = 0;
  std::int32_t sweepCount_ = 0;
};
