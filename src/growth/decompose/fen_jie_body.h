#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "data/records/base_item.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/body_layer.h"

class KvCBList;

/// The decompose screen: the player ticks up to twenty cards and pieces of equipment in a check-box list, sees them
/// in a grid, and starts; the server turns them into coins and enhance stones, which show in eight result places.
class KvFenJieBody : public KvBodyLayer {
 public:
  enum Tag : int { TagPick = 2001, TagStart = 2002, TagRules = 2003 };
  static constexpr int ResultPlaces = 8;
  static constexpr int GridColumns = 4, GridRows = 5;

  static KvFenJieBody* create();

  void initTitle() override;
  void initContent() override;
  /// 460 clears the choice and, when something was decomposed, plays the success picture.
  void updateUI(int messageId, const std::string& text) override;
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  /// Takes the ticked rows of the pick list as the choice.
  void updateUiFromList(const ItemList& records, const std::vector<int>& selectedIndexes);
  /// Shows the coins (when not 0) and the stone counts by card id, in ascending id, in the result places.
  void updateFromResult(int coins, const std::map<int, int>& stoneCounts);

  const std::vector<int>& getSelectedIndexs() const { return selected_; }
  /// The chosen records in the order they were ticked.
  const ItemList& getChosen() const { return chosen_; }
  KvCBList* getPickList() const { return pickList_.get(); }
  engine::Widget* getHead() const { return head_; }
  engine::Widget* getStartButton() const { return start_; }
  engine::Widget* getRulesButton() const { return rules_; }
  engine::Widget* getResultPicture(int place) const;
  engine::Text* getResultText(int place) const;

 private:
  void initUIFromJsonFile();
  void showPickList();
  void start();
  void showRules();
  /// The choice becomes `chosen`: the grid of "fj_head" and the data manager's decompose record follow it.
  void applyChoice(const ItemList& chosen);
  void showSuccess();

  engine::Ref<engine::Widget> layout_;
  engine::Ref<engine::Widget> head_;
  engine::Ref<engine::Widget> start_;
  engine::Ref<engine::Widget> rules_;
  engine::Ref<engine::Widget> addMark_;
  engine::Ref<engine::Widget> panelUp_;
  engine::Ref<engine::Widget> panelDone_;
  std::array<engine::Ref<engine::Widget>, ResultPlaces> pictures_;
  std::array<engine::Ref<engine::Text>, ResultPlaces> texts_;
  std::vector<int> selected_;
  ItemList chosen_;
  engine::WeakRef<KvCBList> pickList_;
};
