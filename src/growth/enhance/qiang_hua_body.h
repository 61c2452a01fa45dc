#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "growth/enhance/equip_states.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/body_layer.h"

class KvEquipListView;
class KvServerBaseItemInfo;

/// The enhance and advance screen: pick one equipment item, worn or in the package, then raise its strengthen rank
/// with two enhance stones and coins, or turn it into its evolve goal with evolve stones. The two tabs are states;
/// the requests go through the enhance controller, whose success plays the stones' flight into the item.
class KvQiangHuaBody : public KvBodyLayer {
 public:
  enum Tag : int { TagItem = 2001, TagStart = 2002, TagRules = 2003 };
  /// Stone places of the bottom panel.
  static constexpr int StonePlaces = 4;

  static KvQiangHuaBody* create();
  ~KvQiangHuaBody() override;

  void initContent() override;
  void updateUI(int messageId, const std::string& text) override;

  /// Swaps the tab: the old state's `exit`, then the new one's `enter`. Safe from within a state's `execute`.
  void changeState(std::unique_ptr<BaseEquipState> state);
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  void updateQiangHuaUI(KvServerBaseItemInfo* item);
  void updateJinJieUI(KvServerBaseItemInfo* item);
  /// The stones of the first `n` places fly into the item.
  void showAnimation(int n);

  /// The pick list of the worn and package equipment; `picked` gets the tapped row's record.
  void openPickList(std::function<void(KvServerBaseItemInfo*)> picked);
  void closePickList();
  /// Where the item button, the panels, the add mark and the goal copies stand in a tab.
  void placeForEnhance();
  void placeForAdvance();

  BaseEquipState* getState() const { return state_.get(); }
  KvServerBaseItemInfo* getChosenItem() const { return item_; }
  std::uint64_t getItemServerId() const { return itemServerId_; }
  std::int64_t getStoneColor() const { return stoneColor_; }
  KvEquipListView* getPickList() const { return pickList_; }
  engine::Widget* getItemButton() const { return itemButton_; }
  engine::Widget* getGoalButton() const { return goalButton_; }
  engine::Widget* getDetailPanel() const { return detail_; }
  engine::Widget* getGoalPanel() const { return goalDetail_; }
  engine::Widget* getStonePicture(int place) const;
  engine::Text* getStoneCount(int place) const;

 private:
  void initUIFromJsonFile();
  static engine::Widget* iconHolder(engine::Widget* button);
  void dispatch(BaseEquipState::EquipUIEvent event);
  /// Empties the stone places and closes the list; false without an item.
  bool beginRefresh(KvServerBaseItemInfo* item);
  /// Name, rank and stats of an item's record in one of the two panels.
  void fillPanel(engine::Widget* panel, KvServerBaseItemInfo* item, int rank);
  void showStone(int place, int cardId, bool owned);
  void setText(engine::Widget* panel, const char* name, const std::string& value);

  engine::Ref<engine::Widget> layout_;
  engine::Ref<engine::Widget> itemButton_;
  engine::Ref<engine::Widget> goalButton_;
  /// Where the item's and the goal's icons go: the buttons' centres, since icons are added at a widget's origin.
  engine::Ref<engine::Widget> itemIcon_;
  engine::Ref<engine::Widget> goalIcon_;
  engine::Ref<engine::Widget> startButton_;
  engine::Ref<engine::Widget> rulesButton_;
  engine::Ref<engine::Widget> addMark_;
  engine::Ref<engine::Widget> detail_;
  engine::Ref<engine::Widget> goalDetail_;
  engine::Ref<engine::Widget> bottom_;
  std::array<engine::Ref<engine::Widget>, StonePlaces> stonePictures_;
  std::array<engine::Ref<engine::Text>, StonePlaces> stoneCounts_;
  engine::Vec2 itemHome_;
  engine::Vec2 detailHome_;
  engine::Vec2 addHome_;

  engine::Ref<KvServerBaseItemInfo> item_;
  std::uint64_t itemServerId_ = 0;
  std::int64_t stoneColor_ = 0;
  engine::Ref<KvEquipListView> pickList_;
  std::unique_ptr<BaseEquipState> state_;
  std::vector<std::unique_ptr<BaseEquipState>> retired_;
  int executing_ = 0;
};
