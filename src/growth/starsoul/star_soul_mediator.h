#pragma once

#include "framework/mediator.h"
#include "platform/engine/core/object.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/text.h"

class KvBodyLayer;
class ValueBundle;

/// Drives the star-soul screen: the last lit soul, the next one (the light button) and the one after it, the stars
/// and coins the next one costs, the stats the lit souls give and the talent they lead to. The remote proxy checks
/// the costs and keeps the state; this shows what it answers and animates each light.
class KvStarSoulMediator : public KORVE::Mediator {
 public:
  static constexpr char NAME[] = "KvStarSoulMediator";
  /// Where the light's particle and the flying texts stand above the screen.
  static constexpr int FlightZ = 100;

  KvStarSoulMediator();
  static KvStarSoulMediator* create();

  void onRegister() override;
  void handleNotification(const KORVE::INotification& notification) override;

  void parseUI();
  void buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type);
  /// Shows the state of the bundle's star-soul record; the hero's level and picture even without one.
  void updateMain(ValueBundle* body);
  void showStarAni();
  void starAniDone(engine::Node* particle);
  void starMoveDone(engine::Node* copy);
  void showTextAddAni();
  void textMoveDone(engine::Node* text);

  bool isAllLit() const { return allLit_; }
  bool isGiftOpened() const { return giftOpened_; }
  engine::Button* getLightButton() const { return star02_.get(); }

 private:
  /// The named widget of the body's layout.
  template <class T>
  T* widget(const char* name) const;

  engine::WeakRef<KvBodyLayer> body_;
  engine::WeakRef<engine::ImageView> hero_;
  engine::WeakRef<engine::Button> star01_;
  engine::WeakRef<engine::Button> star02_;
  engine::WeakRef<engine::Button> star03_;
  engine::WeakRef<engine::Text> name1_;
  engine::WeakRef<engine::Text> name2_;
  engine::WeakRef<engine::Text> name3_;
  engine::WeakRef<engine::Widget> starPoint_;
  engine::WeakRef<engine::Text> starsTotal_;
  engine::WeakRef<engine::Text> starsCost_;
  engine::WeakRef<engine::Text> coinCost_;
  engine::WeakRef<engine::Text> level_;
  engine::WeakRef<engine::Text> hint_;
  engine::WeakRef<engine::Text> life_;
  engine::WeakRef<engine::Text> atk_;
  engine::WeakRef<engine::Text> def_;
  engine::WeakRef<engine::Text> gift_;

  /// No further soul can be lit.
  bool allLit_ = false;
  /// A soul follows the next one, so the third place has something to show.
  bool hasThird_ = false;
  /// The soul just lit opened a talent level.
  bool giftOpened_ = false;
  unsigned lastAtk_ = 0;
  unsigned lastDef_ = 0;
  unsigned lastHp_ = 0;
};
