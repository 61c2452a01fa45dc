#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "growth/skill/skill_state.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/loading_bar.h"
#include "platform/engine/widgets/panel.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/body_layer.h"

class KvCardListView;
class KvSkillInfo;
class KvStudySkillController;

/// The skill study screen: the upper panel shows the skill being grown (hero skill 1 or 2, or a picked card's skill),
/// the lower one the drawn skill waiting to be used and the paid draws left today. Its buttons become numbered events
/// of the current `SkillState`; every request goes through the skill study controller.
class KvSkillBody : public KvBodyLayer {
 public:
  enum SkillUIStyle : int { Hero = 0, Card = 1 };
  /// Tags of the screen's own buttons.
  enum Tag : int {
    TagSkill1 = 1101,
    TagSkill2 = 1102,
    TagDraw = 1103,
    TagLearn = 1104,
    TagRules = 1105,
    TagSwallow = 1106,
    TagEvolve = 1107,
    TagAdd = 1108,
  };
  static constexpr char kLayout[] = "zel_skill_1.json";

  static KvSkillBody* create();
  ~KvSkillBody() override;

  void initContent() override;
  void initUIFromJsonFile();
  void setUIStyle(int style, KvServerBaseItemInfo* item);
  /// Leaves the current state for `next`; the old one lives on until no `execute` runs any more.
  void changeState(std::unique_ptr<SkillState> next);
  void updateUI(int messageId, const std::string& text) override;
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
  /// Hands an event to the current state.
  void dispatch(SkillState::SkillUIEvent event);

  // What the states show.
  void showOwnerSkillInfo(int skillId, int tec, std::uint32_t exp);
  void showResetInfo();
  void cleanResetUi();
  void showTimes();
  void showHint();
  void showAnimation();
  /// The draw: refused while a drawn skill waits, without draws left or without the gems.
  void resetSkill();
  /// The tabs and slot buttons: a chosen one shows its pressed picture and takes no touch.
  void setChosen(engine::Button* button, bool chosen, bool touchable);
  /// Learn and evolve answer in the hero states only.
  void setHeroButtonsActive(bool active);
  void showAddButton(bool shown);
  /// Empties the head panel and shows the item's head in it (nothing for null).
  void showHead(KvServerBaseItemInfo* item);
  void showHeroHead();
  void openCardList(const ItemList& cards, std::function<void(KvServerBaseItemInfo*)> picked);
  void closeCardList();

  KvStudySkillController* getSkillController() const;
  SkillState* getState() const { return state_.get(); }
  KvCardListView* getCardList() const { return cardList_; }
  engine::Button* getButton(int tag) const;
  engine::Text* getText(std::string_view name) const;
  engine::LoadingBar* getProgress() const { return progress_; }
  engine::Widget* getHead() const { return head_; }
  engine::Widget* getTopPanel() const { return top_; }
  engine::Widget* getBottomPanel() const { return bottom_; }

 private:
  void setTypeTexts(KvSkillInfo* skill, int tec, engine::Text* title, engine::Text* value);
  void animationMoveDone(engine::Node* particle);

  std::unique_ptr<SkillState> state_;
  std::vector<std::unique_ptr<SkillState>> retired_;
  int executing_ = 0;
  engine::Ref<engine::Widget> top_;
  engine::Ref<engine::Widget> bottom_;
  engine::Ref<engine::Widget> head_;
  engine::Ref<engine::LoadingBar> progress_;
  engine::Ref<engine::Button> addButton_;
  engine::Ref<KvCardListView> cardList_;
};
