#pragma once

#include <string>

#include "data/records/item_detail_info.h"
#include "growth/evolve/jinhua_base_action.h"

class KvJinHuaBody;

/// Evolves the player's hero to the next quality colour: 220 asks the running evolve, 221 starts it for coins, 222
/// finishes it for gems. The stats it shows carry the hero's extra part (role value minus table value at creation).
class KvJinHuaHeroAction : public KvJinHuaBaseAction {
 public:
  static KvJinHuaHeroAction* create(KvJinHuaBody* body);
  ~KvJinHuaHeroAction() override;

  void getEvolveState() override;
  void getEvolveStateCB(int messageId, std::string text) override;
  void startEvolve() override;
  void startEvolveCB(int messageId, std::string text) override;
  void speedUpEvolve() override;
  void speedUpEvolveCB(int messageId, std::string text) override;

  /// Builds the current and next details when missing and shows both sides.
  void updateDetailData();
  void updateActionState(int serverState);
  void updateUiByActionState();
  void resolveDown();
  void resultAnimationDone(engine::Node* node);

  KvItemDetailInfo* getCurrentDetail() const { return current_; }
  KvItemDetailInfo* getNextDetail() const { return next_; }
  int getAdditiveHp() const { return addHp_; }
  int getAdditiveAtk() const { return addAtk_; }
  int getAdditiveDef() const { return addDef_; }

 protected:
  bool init(KvJinHuaBody* body);

 private:
  void setCurrent(KvItemDetailInfo* detail);
  void setNext(KvItemDetailInfo* detail);
  engine::Text* timerText() const override;

  engine::WeakRef<KvJinHuaBody> body_;
  engine::Ref<KvItemDetailInfo> current_;
  engine::Ref<KvItemDetailInfo> next_;
  int addHp_ = 0, addAtk_ = 0, addDef_ = 0;
};
