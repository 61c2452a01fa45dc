/*
 * Checks toasts, confirmations and the hint popup over a scene with a button beneath them. A test
 * shows a popup, steps frames or taps, and then looks at its parent, its position or the
 * listeners' counters. Time is counted in frames, sixty to the second, so the step counts follow
 * from the fades and display times. Popups remove themselves, which is why tests that look at one
 * after it closes hold a reference to it from the start.
 */
#include <gtest/gtest.h>

#include "platform/engine/actions/actions.h"
#include "platform/engine/drawing/color_layer.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/button.h"
#include "popups_shots.h"
#include "support/driver.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/pop_up.h"
#include "ui/popups/toast.h"
#include "ui/sound.h"

namespace korve::test {
namespace {

class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = engine::Scene::create();
    scene_->addChild(engine::ColorLayer::create({40, 30, 70, 255}));
    beneath_ = engine::Button::create("ui_popup_button_cancel_1.png");
    beneath_->setPosition({320, 150});
    // Counts finished taps on the button beneath. A popup that swallows touches has to leave this
    // count at 0.
    beneath_->addTouchEventListener([this](engine::Widget*, engine::TouchEventType type) {
      if (type == engine::TouchEventType::Ended) ++taps_;
    });
    scene_->addChild(beneath_);
    driver_.show(scene_);
  }

  // Finds the toasts among the scene's direct children, in the order in which the scene lists
  // them.
  std::vector<KvToast*> toasts() const {
    std::vector<KvToast*> found;
    for (engine::Node* child : scene_->getChildren()) {
      if (auto* toast = dynamic_cast<KvToast*>(child)) found.push_back(toast);
    }
    return found;
  }

  Driver driver_;
  engine::Scene* scene_ = nullptr;
  engine::Button* beneath_ = nullptr;
  int taps_ = 0;
};

TEST_F(PopupTest, ANewTextToastReplacesTheShownOneAndLivesFourSecondsNearTheBottom) {
  KvPopUp::show("金币不足");
  driver_.step(30);
  KvPopUp::show("背包已满，请先整理背包");
  ASSERT_EQ(toasts().size(), 1u);
  KvToast* toast = toasts().front();
  // The raw pointer alone would not keep the toast alive once the scene lets go of it.
  const engine::Ref<engine::Node> keptToast = toast;  // to be asked after it closes
  EXPECT_EQ(toast->getPosition().y, 150);
  EXPECT_EQ(toast->getTag(), TAG_TOAST);
  EXPECT_EQ(driver_.findByText("金币不足"), nullptr);
  EXPECT_EQ(toast->getLocalZOrder(), KvToast::Z_ORDER);
  driver_.step(60);
  saveShot(driver_, "toast");
  // Together with the 60 frames above this makes 235, just short of the 240 that four seconds
  // take. The ten that follow reach 245, so the closing time is pinned to within ten frames.
  driver_.step(60 * 3 - 5);
  EXPECT_EQ(toasts().size(), 1u) << "gone before its four seconds";
  driver_.step(10);
  EXPECT_TRUE(toasts().empty());
}

TEST_F(PopupTest, TextToastsWrapAtHalfTheScreenAndStandWhereAsked) {
  struct Case {
    const char* text;
    KvToast::Postion position;
    bool wraps;
    float y;
  };
  // The height of -1 is never compared: for a wrapped text the expected height follows from the
  // toast's own size. A toast 70 high, for example, stands at 960 - 70 - 25 = 865, which leaves 25
  // above it.
  for (const Case& c :
       {Case{"好", KvToast::POSTION_BOTTOM, false, 150},
        Case{"这是一条很长很长的提示，它会在屏幕宽度的一半处换行显示", KvToast::POSTION_TOP, true, -1}}) {
    SCOPED_TRACE(c.text);
    KvToast* toast = KvToast::show(c.text, c.position);
    const engine::Ref<engine::Node> keptToast = toast;  // to be asked after it closes
    ASSERT_NE(toast, nullptr);
    const float width = toast->getContentSize().width;
    if (c.wraps) {
      EXPECT_LE(width, 320);
      EXPECT_GT(toast->getContentSize().height, 60) << "a long text should take more than one line";
      EXPECT_EQ(toast->getPosition().y, 960 - toast->getContentSize().height - 25);
    } else {
      EXPECT_LT(width, 60);
      EXPECT_EQ(toast->getPosition().y, c.y);
    }
    // The position is the toast's left edge, so centring on a screen 640 wide takes half the
    // toast's width off 320.
    EXPECT_EQ(toast->getPosition().x, 320 - width / 2);
  }
}

TEST_F(PopupTest, NodeToastsKeepTheirOwnTagAndTime) {
  struct Case {
    int tag;
    float seconds;
    int framesStill;  // between the fades
  };
  // Times of 0 and below fall back to three seconds, 180 frames, while 1.5 seconds give 90.
  for (const Case& c : {Case{-1, 0, 180}, Case{-1, -2, 180}, Case{77, 1.5f, 90}}) {
    SCOPED_TRACE(c.seconds);
    KvToast* toast = KvToast::show(engine::Sprite::create("ui_popup_button_ok_1.png"), c.tag, c.seconds);
    const engine::Ref<engine::Node> keptToast = toast;  // to be asked after it closes
    ASSERT_NE(toast, nullptr);
    // Thirty frames of fading in, the still time and 25 of the 30 frames of fading out: the toast
    // is still there. Ten more frames take it past the end.
    driver_.step(30 + c.framesStill + 25);
    EXPECT_NE(toast->getParent(), nullptr);
    driver_.step(10);
    EXPECT_EQ(toast->getParent(), nullptr);
  }
  // Tag -1 never replaces another toast.
  KvToast::show(engine::Sprite::create("ui_popup_button_ok_1.png"), -1, 1);
  KvToast::show(engine::Sprite::create("ui_popup_button_ok_1.png"), -1, 1);
  EXPECT_EQ(toasts().size(), 2u);
  // The default entrance fades in from nothing; a caller's own entrance that is no fade starts fully shown.
  EXPECT_EQ(KvToast::show(engine::Sprite::create("ui_popup_button_ok_1.png"), -1, 1)->getOpacity(), 0);
  KvToast* sliding =
      KvToast::show(engine::Sprite::create("ui_popup_button_ok_1.png"), -1, 1, engine::act::moveBy(0.2f, {0, -40}));
  // A movement never raises the opacity, so a toast that started at 0 here would stay invisible.
  EXPECT_EQ(sliding->getOpacity(), 255);
  driver_.step(5);
  EXPECT_EQ(sliding->getOpacity(), 255);
}

TEST_F(PopupTest, OkRunsItsListenerOnceAndClosesWhileCancelStaysQuiet) {
  int oks = 0, cancels = 0;
  KvConfirmPopUp* popup = KvConfirmPopUp::create()
                              ->setMessage("卖掉这件装备你将获得350金币")
                              ->setOnOkListener([&] {
                                ++oks;
                                // Checked inside the listener: the popup must still be in the
                                // scene while its OK listener runs, and be removed afterwards.
                                EXPECT_NE(scene_->getChildByTag(KvConfirmPopUp::TAG_POPUP), nullptr);
                              })
                              ->setOnCancleListener([&] { ++cancels; })
                              ->show();
  const engine::Ref<engine::Node> keptPopup = popup;  // to be asked after it closes
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->getCancelButton(), nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), KvConfirmPopUp::Z_ORDER);
  // Side by side, meeting at the middle, OK on the left, both at y 80.
  EXPECT_EQ(popup->getOkButton()->getPosition(), (engine::Vec2{190, 80}));
  EXPECT_EQ(popup->getCancelButton()->getPosition(), (engine::Vec2{370, 80}));
  driver_.step();
  saveShot(driver_, "confirmation");

  // The first point lies right on the button beneath, the others elsewhere on the screen. None may
  // reach that button or count as an answer.
  for (engine::Vec2 outside : {engine::Vec2{320, 150}, engine::Vec2{320, 480}, engine::Vec2{20, 900}}) {
    driver_.tap(outside);
  }
  EXPECT_EQ(taps_, 0) << "a touch reached the screen beneath the confirmation";
  EXPECT_EQ(oks, 0);

  driver_.tap({230, 382});  // the OK button, where the tutorial points
  EXPECT_EQ(oks, 1);
  ASSERT_FALSE(driver_.sounds().empty());
  EXPECT_EQ(driver_.sounds().back(), KvSound::getInstance()->sfxFile(KvSound::SfxButton06));
  EXPECT_EQ(cancels, 0);
  EXPECT_EQ(popup->getParent(), nullptr);
  // A second tap at the same place finds the popup gone and must not run the listener again.
  driver_.tap({230, 382});
  EXPECT_EQ(oks, 1);
}

TEST_F(PopupTest, OneListenerGivesOneCentredButton) {
  // An empty cancel listener counts as none, so no cancel button appears. The single button stands
  // at 280, halfway between the 190 and 370 of the pair.
  KvConfirmPopUp* okOnly = KvConfirmPopUp::create()->setOnOkListener([] {})->setOnCancleListener({})->show();
  EXPECT_EQ(okOnly->getCancelButton(), nullptr);
  EXPECT_EQ(okOnly->getOkButton()->getPosition(), (engine::Vec2{280, 80}));
  okOnly->removeFromParent();

  // Without any listener the popup still gets a way out.
  KvConfirmPopUp* bare = KvConfirmPopUp::create()->setMessage("连接已断开")->show();
  const engine::Ref<engine::Node> keptBare = bare;  // to be asked after it closes
  ASSERT_NE(bare->getOkButton(), nullptr);
  driver_.tap(Driver::centreOf(*bare->getOkButton()));
  EXPECT_EQ(bare->getParent(), nullptr);
}

// Both popups carry the same tag, so closing by a lookup of that tag could remove the wrong one.
// Answering the front one must leave the first in the scene with its own listener intact.
TEST_F(PopupTest, TwoConfirmationsUnderOneTagEachCloseThemselves) {
  std::vector<std::string> answered;
  KvConfirmPopUp* first = KvConfirmPopUp::create()->setOnOkListener([&] { answered.push_back("first"); })->show();
  const engine::Ref<engine::Node> keptFirst = first;  // to be asked after it closes
  KvConfirmPopUp* second = KvConfirmPopUp::create()->setOnOkListener([&] { answered.push_back("second"); })->show();
  const engine::Ref<engine::Node> keptSecond = second;  // to be asked after it closes
  driver_.tap({230 + 50, 382});                         // the second stands in front
  EXPECT_EQ(answered, std::vector<std::string>{"second"});
  EXPECT_EQ(second->getParent(), nullptr);
  EXPECT_EQ(first->getParent(), scene_);
  driver_.tap({280, 382});
  EXPECT_EQ(answered, (std::vector<std::string>{"second", "first"}));
  EXPECT_EQ(first->getParent(), nullptr);
}

TEST_F(PopupTest, AListenerWhoseOwnerHasGoneDoesNotRun) {
  int oks = 0;
  engine::Ref<engine::Node> owner = engine::makeRef<engine::Node>();
  // The second argument ties the listener to an owner. Once the owner has gone the button still
  // closes the popup, but the callback is skipped, since what it would touch may no longer exist.
  KvConfirmPopUp* popup = KvConfirmPopUp::create()->setOnOkListener([&] { ++oks; }, owner)->show();
  const engine::Ref<engine::Node> keptPopup = popup;  // to be asked after it closes
  owner = nullptr;
  driver_.tap(Driver::centreOf(*popup->getOkButton()));
  EXPECT_EQ(oks, 0);
  EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(PopupTest, TheHintPopupClosesItselfAfterASecond) {
  KvPopUp* hint = KvPopUp::create();
  const engine::Ref<engine::Node> keptHint = hint;  // to be asked after it closes
  ASSERT_NE(hint, nullptr);
  hint->getMessageLabel()->setText("领取成功");
  hint->setSwallowTouch(true);
  scene_->addChild(hint);
  driver_.tap({320, 150});
  EXPECT_EQ(taps_, 0);
  driver_.step(45);  // well before the second is up it still shows
  EXPECT_NE(hint->getParent(), nullptr);
  // The 45 frames are three quarters of a second. Up to 25 more carry the popup past the full
  // second, with some room for the frames that the tap took.
  EXPECT_TRUE(driver_.stepUntil([&] { return hint->getParent() == nullptr; }, 25));
}

}  // namespace
}  // namespace korve::test
