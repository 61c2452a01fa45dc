#pragma once

#include <string>

#include "data/records/item_detail_info.h"
#include "growth/evolve/jinhua_base_action.h"

class KvJinHuaBody;

/// Evolves one owned card into its goal card by spending copies of it: 240 asks the running evolve, 242 starts it for
/// coins and the copies, 243 finishes it for gems. The card is picked from the screen's card list.
class KvJinHuaCardAction : public KvJinHuaBaseAction {
 public:
  static KvJinHuaCardAction* create(KvJinHuaBody* body);
  ~KvJinHuaCardAction() override;

  void getEvolveState() override;
  void getEvolveStateCB(int messageId, std::string text) override;
  void startEvolve() override;
  void startEvolveCB(int messageId, std::string text) override;
  void speedUpEvolve() override;
  void speedUpEvolveCB(int messageId, std::string text) override;
  void getCardList() override;
  /// The cards are known (1032 or cached): opens the screen's card list.
  void updateUI(int messageId, const std::string& text) override;
  void updateUiFromListIndex(KvServerBaseItemInfo* record) override;

  const ItemList& getCostCards() const { return costCards_; }
  void setCostCards(const ItemList& cards) { costCards_ = cards; }

  /// With `clear` forgets both details; else builds the current detail from the record and the goal when missing.
  void updateDetailData(KvServerBaseItemInfo* record, bool clear);
  void updateActionState(int serverState);
  void updateUiByActionState();
  void resolveDown();
  void resultAnimationDone(engine::Node* node);

  KvItemDetailInfo* getCurrentDetail() const { return current_; }
  KvItemDetailInfo* getGoalDetail() const { return goal_; }
  const ItemList& getAvailableCards() const { return available_; }

 protected:
  bool init(KvJinHuaBody* body);

 private:
  /// The goal card of the current one at `rank`, wearing what the current card wears; null without a goal.
  KvItemDetailInfo* goalAt(int rank) const;
  engine::Text* timerText() const override;
  /// The evolved card stands idle, or in the formation when it is placed there, under its new card id.
  void finishLocally(std::uint64_t packageId, int goalId);

  engine::WeakRef<KvJinHuaBody> body_;
  engine::Ref<KvItemDetailInfo> current_;
  engine::Ref<KvItemDetailInfo> goal_;
  ItemList costCards_;
  ItemList available_;
};
