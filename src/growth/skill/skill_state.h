#pragma once

#include <cstdint>

#include "data/records/base_item.h"
#include "platform/engine/core/object.h"

class KvSkillBody;
class KvStudySkillController;

/// One tab of the skill study screen: hero skill 1, hero skill 2 or a card's skill. It holds the screen, the screen's
/// controller and an item record (the picked card in the card state, carried along by the others) and answers the
/// screen's numbered events. The screen owns the current state and replaces it on events 0, 1 and 2.
class SkillState {
 public:
  enum SkillUIEvent : int {
    ShowHeroSkill1 = 0,
    ShowHeroSkill2 = 1,
    ShowCardSkill = 2,
    Draw = 4,
    Learn = 5,
    Swallow = 6,
    Evolve = 7,
    Drawn = 8,
    Learned = 9,
    Swallowed = 10,
    Evolved = 11,
    Rules = 12,
    PickCard = 13,
  };

  SkillState(KvSkillBody* body, KvServerBaseItemInfo* item);
  SkillState(const SkillState&) = delete;
  SkillState& operator=(const SkillState&) = delete;

  virtual KvServerBaseItemInfo* getCardInfo() const { return item_; }
  virtual void setCardInfo(KvServerBaseItemInfo* item) { item_ = item; }
  virtual ~SkillState() = default;
  virtual void enter() = 0;
  /// The item argument is not read; the state's own record counts.
  virtual void execute(SkillUIEvent event, KvServerBaseItemInfo* item) = 0;
  virtual void exit() = 0;

 protected:
  template <class Next>
  void changeTo();
  KvStudySkillController* controller() const { return controller_.get(); }

  KvSkillBody* body_;
  engine::WeakRef<KvStudySkillController> controller_;
  engine::Ref<KvServerBaseItemInfo> item_;
};

/// A hero skill slot (1 or 2): learn, swallow and evolve work on that slot.
class HeroSkillState : public SkillState {
 public:
  HeroSkillState(KvSkillBody* body, KvServerBaseItemInfo* item, int slot);
  void enter() override;
  void execute(SkillUIEvent event, KvServerBaseItemInfo* item) override;
  void exit() override {}
  int getSlot() const { return slot_; }

 private:
  void learn();
  void swallow();
  void showSlot();

  int slot_;
};

class HeroSkill01State : public HeroSkillState {
 public:
  HeroSkill01State(KvSkillBody* body, KvServerBaseItemInfo* item) : HeroSkillState(body, item, 1) {}
};

class HeroSkill02State : public HeroSkillState {
 public:
  HeroSkill02State(KvSkillBody* body, KvServerBaseItemInfo* item) : HeroSkillState(body, item, 2) {}
};

/// The skill of a card picked from the owned cards: the drawn skill can only be swallowed into it.
class CardSkill01State : public SkillState {
 public:
  using SkillState::SkillState;
  void enter() override;
  void execute(SkillUIEvent event, KvServerBaseItemInfo* item) override;
  void exit() override {}

 private:
  void swallow();
  void swallowed();
  void pickCard();
  void showCard();
};
