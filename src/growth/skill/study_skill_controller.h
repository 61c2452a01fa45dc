#pragma once

#include <cstdint>
#include <string>

#include "data/message_ids.h"
#include "data/records/base_item.h"
#include "ui/controller/controller_interface.h"

namespace engine {
class Sprite;
}

/// Carries out the skill study screen's requests: the skill state (300), a draw (301), learning the drawn skill into a
/// hero slot (302), evolving a slot's skill with enhance stones (303) and swallowing the drawn skill into a slot (304)
/// or into a card's skill (305). A good reply changes the player's records and is handed to the screen by its id.
///
/// `handEvent(id, screen, ...)` takes 64-bit unsigned arguments: 301 (pay), 302 (old package id, new package id, slot,
/// gem cost), 303 (slot), 304 (slot's package id, drawn skill's package id, slot, drawn skill's id), 305 (card's
/// package id, drawn skill's package id).
class KvStudySkillController : public KvControllerInterface {
 public:
  /// Every reply this controller waits for; the screen withdraws them all when it goes.
  static constexpr int kReplies[] = {msg::SkillState,  msg::SkillDraw,    msg::SkillLearn,
                                     msg::SkillEvolve, msg::SkillSwallow, msg::SkillSwallowCard};
  /// Seconds of one frame of the draw animation, and its frames.
  static constexpr float kDrawFrameSeconds = 0.125f;
  static constexpr int kDrawFrames = 18;

  static KvStudySkillController* create();
  ~KvStudySkillController() override;

  using KvControllerInterface::handEvent;
  void updateUI(int messageId, const std::string& text) override;

  std::uint64_t getSlot() const { return slot_; }
  std::int64_t getGemCost() const { return gemCost_; }
  const ItemList& getStones() const { return stones_; }
  /// The draw animation while it plays, else null.
  engine::Sprite* getDrawSprite() const { return drawSprite_; }

 protected:
  void handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& args) override;

 private:
  bool initDefault() { return true; }
  void evolve(std::uint64_t slot);
  void sendEvolve(std::uint64_t skillPkgId, int stoneColour, int stoneCount);
  void drawCB(const engine::JsonView& data);
  void learnCB();
  void evolveCB();
  void swallowCB();
  void swallowCardCB();
  void playDrawAnimation();
  void animationDone();

  std::uint64_t slot_ = 0;
  std::uint64_t skill_ = 0;
  std::int64_t gemCost_ = 0;
  std::uint64_t cardPkgId_ = 0;
  ItemList stones_;
  std::uint64_t oldPkgId_ = 0;
  engine::Ref<engine::Sprite> drawSprite_;
};
