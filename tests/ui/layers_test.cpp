/*
 * Drives the layers that sit on a scene and checks their ties to the facade, to each other and to
 * touch input. The fixture puts up a facade and a scene with one button that counts its taps, and
 * the driver advances frames and sends touches. Mediators are watched through the facade's table
 * while their layers enter and leave the scene. The overlay tests look at who receives a tap, who
 * is drawn above whom, and what a removal by tag takes away.
 */
#include <gtest/gtest.h>

#include "framework/facade.h"
#include "framework/mediator.h"
#include "platform/engine/drawing/color_layer.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/button.h"
#include "popups_shots.h"
#include "support/driver.h"
#include "ui/layers/body_layer.h"
#include "ui/layers/layer_bg.h"
#include "ui/layers/loading.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/toast.h"

namespace korve::test {
namespace {

/// Counts its registrations and removals with the facade.
class CountingMediator : public KORVE::Mediator {
 public:
  // The name given here is the key under which the tests find and remove the mediator in the
  // facade.
  CountingMediator() : Mediator("CountingMediator") {}
  void onRegister() override { ++registered; }
  void onRemove() override { ++removed; }
  int registered = 0;
  int removed = 0;
};

class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The facade must exist before a layer enters the scene: layers are never handed one, yet
    // their mediators turn up in this one.
    facade_ = std::make_unique<KORVE::Facade>();
    facade_->initializeFacade();
    scene_ = engine::Scene::create();
    engine::ColorLayer* backdrop = engine::ColorLayer::create({40, 30, 70, 255});
    scene_->addChild(backdrop);
    button_ = engine::Button::create("ui_popup_button_ok_1.png");
    button_->setPosition({320, 200});
    button_->addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
      // A touch reports several phases; counting only its end makes one tap add exactly one.
      if (type == engine::TouchEventType::Ended) ++taps_;
    });
    scene_->addChild(button_);
    driver_.show(scene_);
  }
  void TearDown() override {
    // Members are destroyed in reverse order, so facade_ goes before driver_. Taking the mediator
    // out here does it while both still exist, also for tests that end with their layer on stage.
    if (facade_) facade_->removeMediator("CountingMediator");
  }

  Driver driver_;
  std::unique_ptr<KORVE::Facade> facade_;
  engine::Scene* scene_ = nullptr;
  engine::Button* button_ = nullptr;
  int taps_ = 0;
};

TEST_F(LayerTest, AMediatorIsRegisteredExactlyWhileItsLayerIsOnStageAndOutlivesAnExit) {
  engine::Ref<CountingMediator> mediator = engine::makeRef<CountingMediator>();
  // A plain pointer that adds no reference, so the checks below do not themselves keep the
  // mediator alive.
  CountingMediator* watched = mediator;
  engine::Ref<KvLayerBase> layer = engine::makeRef<KvLayerBase>();
  ASSERT_TRUE(layer->initWithMediator(mediator));
  mediator = nullptr;  // the layer and the facade's table are all that keep it

  scene_->addChild(layer);
  EXPECT_EQ(facade_->retrieveMediator("CountingMediator"), watched);
  EXPECT_EQ(watched->getViewComponent(), static_cast<void*>(layer.get()));

  layer->removeFromParent();
  // Once off the stage, the layer's own reference is what must carry the mediator through this
  // step; if the layer let go on exit, the reads through the watched pointer would touch a
  // destroyed object.
  driver_.step();  // the frame pool lets go of everything else
  EXPECT_EQ(facade_->retrieveMediator("CountingMediator"), nullptr);
  EXPECT_EQ(watched->getViewComponent(), nullptr);

  scene_->addChild(layer);
  EXPECT_EQ(facade_->retrieveMediator("CountingMediator"), watched);
  // Two entries and, so far, one exit: the second entry registered the same mediator again instead
  // of making another.
  EXPECT_EQ(watched->registered, 2);
  EXPECT_EQ(watched->removed, 1);
  layer->removeFromParent();
  EXPECT_EQ(facade_->retrieveMediator("CountingMediator"), nullptr);
}

TEST_F(LayerTest, ALayerWithoutAMediatorLeavesTheFacadeAlone) {
  auto* other = engine::make<CountingMediator>();
  facade_->registerMediator(other);
  // The null last argument is the missing mediator. Leaving the stage must then not remove a
  // mediator that somebody else registered.
  auto* layer = engine::makeWith<KvLayerBase>(&KvLayerBase::initColor, engine::Color{0, 0, 0, 120}, nullptr);
  ASSERT_NE(layer, nullptr);
  scene_->addChild(layer);
  layer->removeFromParent();
  EXPECT_EQ(facade_->retrieveMediator("CountingMediator"), other);
  EXPECT_EQ(other->removed, 0);
}

TEST_F(LayerTest, TheBackdropCoversTheScreenWhileItTurns) {
  KvLayerBg* layer = KvLayerBg::create();
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->getBackdrop(), nullptr);
  scene_->addChild(layer);
  engine::Sprite* backdrop = layer->getBackdrop();
  EXPECT_EQ(backdrop->getPosition(), (engine::Vec2{320, 480}));
  EXPECT_FLOAT_EQ(backdrop->getScale(), 1.5f);  // a 640 × 960 picture on a 640 × 960 screen
  driver_.step(60);
  // Sixty steps are one second, and 360 / 720 gives half a degree. One frame turns it by about
  // 0.008 degrees, so the tolerance allows for two frames more or less.
  EXPECT_NEAR(backdrop->getRotation(), 0.5f, 0.02f);  // 360 degrees in 720 seconds
}

/// A feature body that uses its second title button.
class FeatureBody : public KvBodyLayer {
 public:
  // Shows and enables the button together, since the test expects both states to agree for each
  // title button.
  void initTitle() override {
    steps.push_back("title");
    getSecondButton()->setVisible(true);
    getSecondButton()->setTouchEnabled(true);
  }
  void initContent() override { steps.push_back("content"); }
  std::vector<std::string> steps;
};

TEST_F(LayerTest, ABodyShowsOnlyTheTitleButtonsItUsesWithTheBackButtonOnTop) {
  // The hooks are called from the init function, after construction has finished, so they reach
  // the overrides of FeatureBody. The recorded steps fix their order: title first, then content.
  auto* body = engine::makeWith<FeatureBody>(&FeatureBody::initDefault);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->steps, (std::vector<std::string>{"title", "content"}));
  struct Expected {
    engine::Button* button;
    int tag;
    bool shown;
  };
  // The second button is the one that initTitle turned on. The others, the back button included,
  // have to stay both hidden and deaf to touches until a body asks for them.
  for (const Expected& e :
       {Expected{body->getFirstButton(), TAG_BODY_FIRST, false},
        Expected{body->getSecondButton(), TAG_BODY_SECOND, true},
        Expected{body->getThirdButton(), TAG_BODY_THIRD, false}, Expected{body->getOKButton(), TAG_BODY_OK, false},
        Expected{body->getBackButton(), TAG_BODY_BACK, false}}) {
    SCOPED_TRACE(e.tag);
    ASSERT_NE(e.button, nullptr);
    EXPECT_EQ(e.button->getTag(), e.tag);
    EXPECT_EQ(e.button->isVisible(), e.shown);
    EXPECT_EQ(e.button->isTouchEnabled(), e.shown);
  }
  EXPECT_EQ(body->getBackButton()->getLocalZOrder(), 100);

  // A mediator-driven body shows its layout in the content panel and binds its mediator on stage.
  auto* mediator = engine::make<CountingMediator>();
  // Loaded before the body is created, because building the layout needs these frames.
  engine::spriteFrames().addSheet("ui_popup.plist");  // the dialog layout's pictures
  KvBodyLayer* hosted = KvBodyLayer::create("sliderpop_1.json", mediator, false);
  ASSERT_NE(hosted, nullptr);
  ASSERT_NE(hosted->getSubWidget(), nullptr);
  EXPECT_EQ(hosted->getSubWidget()->getParent(), hosted->getContentPanel());
  // The layout is attached to the content panel but starts out hidden, so whoever uses the body
  // has to show it.
  EXPECT_FALSE(hosted->getSubWidget()->isVisible());
  scene_->addChild(hosted);
  EXPECT_EQ(facade_->retrieveMediator("CountingMediator"), mediator);
}

TEST_F(LayerTest, TheOverlaySwallowsEveryTouchUntilItsTagIsRemoved) {
  // A tap with no overlay proves that the button can be reached at this point; otherwise the
  // unchanged count further down would prove nothing.
  driver_.tap({320, 200});
  ASSERT_EQ(taps_, 1);

  KvLoading* loading = KvLoading::create();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(KvLoading::create(), loading) << "a second request must not add a second overlay";
  EXPECT_EQ(scene_->getChildByTag(TAG_LOADING), loading);
  EXPECT_EQ(loading->getLocalZOrder(), KvLoading::Z_ORDER);

  // Beneath it, a confirmation is as deaf as the screen; a toast still shows above.
  int confirmed = 0;
  KvConfirmPopUp::create()->setMessage("确定要出售吗？")->setOnOkListener([&] { ++confirmed; })->show();
  KvToast* toast = KvToast::show("网络连接中，请稍候");
  ASSERT_NE(toast, nullptr);
  EXPECT_GT(toast->getLocalZOrder(), loading->getLocalZOrder());
  // The three points are the scene's button, the confirmation's button and a spot near a screen
  // corner. The second one is shown to be right further down, where the same tap confirms.
  for (engine::Vec2 at : {engine::Vec2{320, 200}, engine::Vec2{230, 382}, engine::Vec2{5, 955}}) driver_.tap(at);
  EXPECT_EQ(taps_, 1);
  EXPECT_EQ(confirmed, 0);

  driver_.step(20);
  saveShot(driver_, "loading_overlay");

  // Without an argument this takes the overlay found under TAG_LOADING; an overlay created with
  // another tag needs that tag passed in, as the purchase test does.
  KvLoading::remove();
  EXPECT_EQ(scene_->getChildByTag(TAG_LOADING), nullptr);
  KvLoading::remove();  // nothing left to remove
  // The confirmation was put up under the overlay and is still waiting, so it takes this tap
  // first. After it has been answered, the scene's button responds again and its count goes from 1
  // to 2.
  driver_.tap({230, 382});
  EXPECT_EQ(confirmed, 1);
  driver_.tap({320, 200});
  EXPECT_EQ(taps_, 2);
}

TEST_F(LayerTest, TheSpinnerTurnsOnlyAfterAFifthOfASecond) {
  KvLoading* loading = KvLoading::create();
  ASSERT_NE(loading, nullptr);
  ASSERT_NE(loading->getSpinner(), nullptr);
  EXPECT_EQ(Driver::centreOf(*loading->getSpinner()), (engine::Vec2{320, 570}));
  driver_.step(6);  // 0.1 s: a reply this early removes the overlay before it turns
  EXPECT_FALSE(loading->getSpinner()->hasRunningActions());
  // 6 + 8 steps make 14 frames, about 0.23 s, which is just past the 0.2 s delay.
  driver_.step(8);
  EXPECT_TRUE(loading->getSpinner()->hasRunningActions());
  const engine::SpriteFrame* first = loading->getSpinner()->getFrame();
  // Seven more frames, about 0.12 s, are enough for the animation to have moved on to a different
  // picture.
  driver_.step(7);
  EXPECT_NE(loading->getSpinner()->getFrame(), first);
}

TEST_F(LayerTest, AToastAndThePurchaseOverlayShareTheirTagWithoutRemovingEachOther) {
  KvLoading* purchase = KvLoading::createWithTag(TAG_PURCHASE_LOADING);
  // Without this reference the removed overlay could be destroyed, and asking for its parent
  // afterwards would read freed memory.
  const engine::Ref<engine::Node> keptPurchase = purchase;  // to be asked after it closes
  ASSERT_NE(purchase, nullptr);
  KvToast::show("购买成功");
  KvToast::show("再次购买成功");
  EXPECT_EQ(purchase->getParent(), scene_);
  int toasts = 0;
  // Each cast that succeeds adds one. The second toast must have replaced the first, while the
  // overlay with the same tag stayed on the scene.
  for (engine::Node* child : scene_->getChildren()) toasts += dynamic_cast<KvToast*>(child) != nullptr;
  EXPECT_EQ(toasts, 1);

  // Both nodes answer to this tag, so the removal has to pick out the overlay and not simply the
  // first child that carries it.
  KvLoading::remove(TAG_PURCHASE_LOADING);
  EXPECT_EQ(purchase->getParent(), nullptr);
  EXPECT_NE(driver_.findByText("再次购买成功"), nullptr) << "removing the overlay took the toast";
}

}  // namespace
}  // namespace korve::test
