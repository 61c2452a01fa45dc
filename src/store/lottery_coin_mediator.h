#pragma once

#include <cstdint>

#include "framework/mediator.h"
#include "platform/engine/animation/armature.h"
#include "platform/engine/widgets/text.h"
#include "platform/engine/widgets/widget.h"
#include "ui/layers/body_layer.h"

/// The coin lottery: a body of "zel_choujinbi_1.json" that turns gems into coins a few times a day. It asks the
/// remote proxy for the draws left and for draws, and shows what its "_CB" notifications bring.
class KvLotteryCoinMediator : public KORVE::Mediator {
 public:
  static constexpr const char* NAME = "KvLotteryCoinMediator";
  /// The start button's tag.
  static constexpr int TAG_START = 1201;

  static KvLotteryCoinMediator* create();

  /// Builds the screen on the body and asks for the draws left.
  void onRegister() override;
  void handleNotification(const KORVE::INotification& notification) override;
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);

  std::uint32_t getDrawsLeft() const { return drawsLeft_; }
  std::uint32_t getDrawCount() const { return drawCount_; }
  engine::Armature* getCoinArmature() const { return coin_; }
  engine::Text* getDrawsLeftText() const { return drawsLeftText_; }
  engine::Text* getCoinsText() const { return coinsText_; }
  engine::Text* getGemPriceText() const { return gemText_; }
  engine::Widget* getStartButton() const { return startButton_; }

  KvLotteryCoinMediator();

 private:
  void buildCoinArmature();
  void flyIn();
  void start();
  /// Asks for the draws once the player has chosen their number and has the gems.
  void drawCoins(int count);
  void showResult(std::uint32_t drawsLeft, std::uint32_t coins);
  void flyNumbers(std::uint32_t coins);

  engine::WeakRef<KvBodyLayer> body_;
  engine::Ref<engine::Widget> layout_;
  engine::Ref<engine::Armature> coin_;
  engine::Ref<engine::Text> drawsLeftText_;
  engine::Ref<engine::Text> hintText_;
  engine::Ref<engine::Text> coinsText_;
  engine::Ref<engine::Text> gemText_;
  engine::Ref<engine::Widget> startButton_;
  std::uint32_t drawsLeft_ = 0;
  std::uint32_t drawCount_ = 0;
};
