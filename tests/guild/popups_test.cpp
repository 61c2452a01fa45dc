/*
 * Drives the guild's management menu, text-input popup and founding form with taps, drags and
 * typed text, and checks what they hand to their callbacks, which toast appears and when they
 * close. The popup fixtures register listeners that append to a vector, show the popup, run a step
 * and return a raw pointer. The tests wrap that pointer in a Ref, because a popup that closes
 * leaves the scene and a null parent is how they recognise it. Table-driven tests share one scene
 * and one vector across their cases, so leftovers are cleared between them. The last test takes
 * the founding form through the facade to the sandbox and compares the balances on both sides.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/app_fixture.h"
#include "app/application_facade.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/role_info.h"
#include "guild/popups/army_new_pop.h"
#include "guild/popups/manager_notice_pop.h"
#include "guild/popups/manager_pop.h"
#include "journeys/veteran_fixture.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/text.h"
#include "ui/sound.h"

namespace korve::test {
namespace {

using TouchEventType = engine::TouchEventType;

/// Saves the frame under the name in KORVE_SCREENSHOTS, when it is set.
void shotIfAsked(Driver& driver, const std::string& name) {
  const char* folder = getenv("KORVE_SCREENSHOTS");
  // An empty value counts as unset, so the tests run without writing pictures unless a folder is
  // really given. The folder is used as it stands, and a failed save fails the test without
  // stopping it.
  if (folder == nullptr || *folder == '\0') return;
  EXPECT_TRUE(driver.screenshot(std::string(folder) + "/" + name + ".png"));
}

/// The management menu on an empty scene, as the guild screen opens it; the callback records the tags of the
/// buttons whose touch ended.
class ManagerPopTest : public AppTest {
 protected:
  // The builder calls are chained, and show() comes last, once size, type and callback are set.
  // The raw pointer that comes back should go into a Ref before anything can close the popup,
  // since the tests read its parent afterwards.
  KvArmyManagerPop* open(int type) {
    KvArmyManagerPop* popup = KvArmyManagerPop::create()
                                  ->setBgLayoutSize({452, 400}, "")
                                  ->setManagerType(type)
                                  ->setButtonClickCB([this](engine::Widget* sender, TouchEventType event) {
                                    // One tap yields several touch events, so recording the Ended
                                    // phase alone gives one entry per completed tap. The tag is
                                    // stored instead of the widget, so the record stays valid
                                    // after the menu is gone.
                                    if (event == TouchEventType::Ended) clicked_.push_back(sender->getTag());
                                  })
                                  ->show();
    driver_.step();
    return popup;
  }
  // Collects the tags in list order, so comparing the result with an expected vector checks the
  // order of the buttons as well as their presence.
  static std::vector<int> tagsOf(const KvArmyManagerPop& popup) {
    std::vector<int> tags;
    for (const auto& item : popup.getListView()->getItems()) tags.push_back(item->getTag());
    return tags;
  }

  std::vector<int> clicked_;
};

TEST_F(ManagerPopTest, TheLeaderManagesAndAMemberCanOnlyQuit) {
  using P = KvArmyManagerPop;
  // A type that is neither Leader nor Member, here 7, gets the three common buttons, all active,
  // with neither dismiss nor quit at the end. A member sees the same three but locked, and quit is
  // the one he can use.
  const struct {
    int type;
    std::vector<int> tags;
    std::vector<int> active;
  } cases[] = {
      {P::Leader,
       {P::TAG_NOTICE, P::TAG_PASSWORD, P::TAG_MEMBERS, P::TAG_DISMISS},
       {P::TAG_NOTICE, P::TAG_PASSWORD, P::TAG_MEMBERS, P::TAG_DISMISS}},
      {P::Member, {P::TAG_NOTICE, P::TAG_PASSWORD, P::TAG_MEMBERS, P::TAG_QUIT}, {P::TAG_QUIT}},
      {7, {P::TAG_NOTICE, P::TAG_PASSWORD, P::TAG_MEMBERS}, {P::TAG_NOTICE, P::TAG_PASSWORD, P::TAG_MEMBERS}},
  };
  for (const auto& c : cases) {
    const engine::Ref<KvArmyManagerPop> popup = open(c.type);
    EXPECT_EQ(tagsOf(*popup), c.tags) << c.type;
    for (const int tag : c.tags) {
      // Buttons listed in tags but absent from active are expected to be locked. For Member,
      // TAG_NOTICE is not found and gives false, while TAG_QUIT is found and gives true.
      const bool active = std::find(c.active.begin(), c.active.end(), tag) != c.active.end();
      EXPECT_EQ(popup->getButton(tag)->isTouchEnabled(), active) << c.type << ":" << tag;
    }
    if (c.type == P::Member) {
      // A locked button is greyed, and a tap on it reaches nothing.
      EXPECT_EQ(popup->getButton(P::TAG_NOTICE)->getColor(), (engine::Color{100, 100, 100, 255}));
      // The vector is shared by the cases, so it is emptied right before the tap; whatever it
      // holds afterwards can come from this tap alone.
      clicked_.clear();
      driver_.tap(Driver::centreOf(*popup->getButton(P::TAG_PASSWORD)));
      driver_.step();
      EXPECT_TRUE(clicked_.empty());
      // The tap on the locked button must not count as a tap outside the panel either, which would
      // close the menu.
      EXPECT_NE(popup->getParent(), nullptr);
      shotIfAsked(driver_, "guild_manager_member");
    }
    if (c.type == P::Leader) shotIfAsked(driver_, "guild_manager_leader");
    // The next case opens its own menu on the same scene. Were this one left standing, two modal
    // menus would overlap and the taps could land on the wrong one.
    popup->removeFromParent();
  }
}

// Whether the menu closes depends on the button: notice and password leave it standing beneath the
// popup that follows, while members, dismiss and quit take it off the scene.
TEST_F(ManagerPopTest, NoticeAndPasswordKeepTheMenuOpenWhileMembersDismissAndQuitCloseIt) {
  using P = KvArmyManagerPop;
  const struct {
    int type;
    int tag;
    bool staysOpen;
  } cases[] = {
      {P::Leader, P::TAG_NOTICE, true},   {P::Leader, P::TAG_PASSWORD, true}, {P::Leader, P::TAG_MEMBERS, false},
      {P::Leader, P::TAG_DISMISS, false}, {P::Member, P::TAG_QUIT, false},
  };
  for (const auto& c : cases) {
    const engine::Ref<KvArmyManagerPop> popup = open(c.type);
    clicked_.clear();
    driver_.tap(Driver::centreOf(*popup->getButton(c.tag)));
    driver_.step();
    // Comparing the whole vector proves that the callback ran exactly once for the tap and with
    // the tag of the tapped button. A second Ended event would make the vector longer and fail the
    // case.
    EXPECT_EQ(clicked_, std::vector<int>{c.tag}) << c.tag;
    EXPECT_EQ(popup->getParent() != nullptr, c.staysOpen) << c.tag;
    // In the cases that close the menu it has already left the scene, so just the ones that keep
    // it need removing before the next case.
    if (popup->getParent() != nullptr) popup->removeFromParent();
  }
}

TEST_F(ManagerPopTest, TheInputPopupOpenedFromTheMenuTakesItsTouchesAndLeavesTheMenuBehind) {
  // As the guild screen does: the notice button opens the input popup over the menu.
  const engine::Ref<KvArmyManagerPop> menu = KvArmyManagerPop::create()
                                                 ->setBgLayoutSize({452, 400}, "")
                                                 ->setManagerType(KvArmyManagerPop::Leader)
                                                 ->setButtonClickCB([](engine::Widget*, TouchEventType event) {
                                                   if (event != TouchEventType::Ended) return;
                                                   // The input popup is created inside the menu's own
                                                   // touch callback, while that touch is still being
                                                   // handled. This is the situation in which a touch
                                                   // could wrongly reach both popups.
                                                   KvArmyManagerNoticePop::create()
                                                       ->setLayoutType(KvArmyManagerNoticePop::Notice)
                                                       ->setOnOkListener1([](const std::string&) {})
                                                       ->show();
                                                 })
                                                 ->show();
  driver_.step();
  driver_.tap(Driver::centreOf(*menu->getButton(KvArmyManagerPop::TAG_NOTICE)));
  driver_.step();
  KvArmyManagerNoticePop* input = nullptr;
  // The callback keeps no pointer to the popup it creates, so it is looked up among the scene's
  // direct children by its type. A null result stops the test before anything is dereferenced.
  for (engine::Node* child : scene()->getChildren()) {
    if (auto* found = dynamic_cast<KvArmyManagerNoticePop*>(child)) input = found;
  }
  ASSERT_NE(input, nullptr);
  // Keeps the input popup alive after OK takes it off the scene, so that its parent can still be
  // read.
  const engine::Ref<KvArmyManagerNoticePop> held(input);
  // A tap outside the menu's panel is the input popup's alone, and closes nothing.
  driver_.tap({320, 100});
  driver_.step();
  EXPECT_NE(held->getParent(), nullptr);
  EXPECT_NE(menu->getParent(), nullptr);
  // Fills the box first, since an empty notice is refused with a toast. The point here is that a
  // confirmed input closes the upper popup and leaves the menu in place.
  input->getNoticeBox()->setText("hi");
  driver_.tap(Driver::centreOf(*input->getOkButton()));
  driver_.step();
  EXPECT_EQ(held->getParent(), nullptr);
  EXPECT_NE(menu->getParent(), nullptr);
  menu->removeFromParent();
}

TEST_F(ManagerPopTest, ItIsModalAndATouchThatLeavesThePanelClosesIt) {
  // A button beneath the menu, which must never hear a touch while the menu stands.
  engine::Button* beneath = engine::Button::create("ui_popup_button_ok_1.png");
  // The button sits at the very point used below as Outside, so a touch that passes through the
  // menu would hit it and be counted.
  beneath->setPosition({320, 100});
  int beneathTouches = 0;
  // Every event type is counted, not just Ended, so a touch that merely begins on the button is
  // noticed too.
  beneath->addTouchEventListener([&](engine::Widget*, TouchEventType) { ++beneathTouches; });
  scene()->addChild(beneath);

  enum Point { Outside, Panel, PanelRight };
  // The menu survives when a touch both starts and ends on the panel. One end outside is enough to
  // close it, whichever end that is.
  const struct {
    const char* what;
    Point from;
    Point to;
    bool closes;
  } cases[] = {
      {"a tap on the panel", Panel, Panel, false},
      {"a drag within the panel", Panel, PanelRight, false},
      {"a tap outside", Outside, Outside, true},
      {"a drag from the panel to outside", Panel, Outside, true},
      {"a drag that moves in from outside", Outside, Panel, true},
  };
  for (const auto& c : cases) {
    const engine::Ref<KvArmyManagerPop> popup = open(KvArmyManagerPop::Leader);
    const engine::Node& panel = *popup->getBackground();
    // The panel's top strip beside the title, where no button lies, and the button beneath, outside the panel.
    const float top = panel.getContentSize().height - 20;
    // The entries are indexed by Point, so their order must follow the enum: Outside, Panel,
    // PanelRight. Panel points are given in the panel's own coordinates and converted, so they
    // follow the panel wherever it stands. With a panel height of 400, top is 380.
    const engine::Vec2 points[] = {
        {320, 100}, panel.convertToWorldSpace({30, top}), panel.convertToWorldSpace({400, top})};
    // The list of sounds keeps growing over the cases, so the count is taken before the drag and
    // the check looks at the difference.
    const std::size_t sounds = driver_.sounds().size();
    driver_.drag(points[c.from], points[c.to], 4);
    driver_.step();
    EXPECT_EQ(popup->getParent() == nullptr, c.closes) << c.what;
    if (c.closes) {
      // Closing by an outside touch plays exactly one sound. The popup has already left the scene
      // here, so there is nothing to remove.
      EXPECT_EQ(driver_.sounds().size(), sounds + 1) << c.what;
    } else {
      popup->removeFromParent();
    }
  }
  // Checked after the loop, so it covers the touches of all five cases, including those that
  // closed the menu directly above the button.
  EXPECT_EQ(beneathTouches, 0);
  EXPECT_TRUE(clicked_.empty());
}

// OK closes the menu with an animation instead of at once, and it is not one of the list buttons,
// so the button callback stays silent.
TEST_F(ManagerPopTest, OkShakesTheMenuAwayWithoutCallingBack) {
  const engine::Ref<KvArmyManagerPop> popup = open(KvArmyManagerPop::Leader);
  // The position is copied before the tap, because the closing animation moves the popup itself.
  const engine::Vec2 start = popup->getPosition();
  driver_.tap(Driver::centreOf(*popup->getOkButton()));
  driver_.step(6);
  // After six steps the popup must already stand lower than it began, which shows that it is
  // moving and not simply waiting to vanish.
  EXPECT_LT(popup->getPosition().y, start.y);
  // The end of the animation is awaited with a bound of 60 instead of a fixed number of steps, so
  // the test does not depend on its exact length yet cannot hang.
  ASSERT_TRUE(driver_.stepUntil([&] { return popup->getParent() == nullptr; }, 60));
  EXPECT_TRUE(clicked_.empty());
}

/// The text-input popup on an empty scene; the listeners record what they are handed.
class NoticePopTest : public AppTest {
 protected:
  // The password form hands on three texts through its own listener, while the other types,
  // unknown ones included, use the listener with one text. Both write to the same vector, so the
  // tests can compare results in one way.
  KvArmyManagerNoticePop* open(int type) {
    KvArmyManagerNoticePop* popup = KvArmyManagerNoticePop::create()->setLayoutType(type);
    if (type == KvArmyManagerNoticePop::Password) {
      popup->setOnOkListener3([this](const std::string& a, const std::string& b, const std::string& c) {
        // The three texts are joined with a bar, so a swapped order shows up: old o, new n and
        // repeat n give "o|n|n".
        handed_.push_back(a + "|" + b + "|" + c);
      });
    } else {
      popup->setOnOkListener1([this](const std::string& text) { handed_.push_back(text); });
    }
    popup->show();
    driver_.step();
    return popup;
  }
  void ok(KvArmyManagerNoticePop& popup) {
    driver_.tap(Driver::centreOf(*popup.getOkButton()));
    driver_.step();
  }

  std::vector<std::string> handed_;
};

TEST_F(NoticePopTest, OkHandsOnOnlyWhatPassesTheChecksAndAlwaysCloses) {
  using P = KvArmyManagerNoticePop;
  const std::string empty = "军团名字，密码和军团宣言不能为空";
  // Emptiness is checked before equality. With the old password given, an empty new one and an
  // empty repeat report the empty text, whereas "n" with an empty repeat counts as a mismatch. The
  // search form has its own message for an empty id.
  const struct {
    int type;
    std::vector<std::string> typed;
    std::string toast;
    std::string handed;
  } cases[] = {
      {P::Notice, {""}, empty, ""},
      {P::Notice, {"招人"}, "", "招人"},
      {P::Password, {"", "n", "n"}, empty, ""},
      {P::Password, {"o", "", ""}, empty, ""},
      {P::Password, {"o", "n", "m"}, "密码不相同", ""},
      {P::Password, {"o", "n", ""}, "密码不相同", ""},
      {P::Password, {"o", "n", "n"}, "", "o|n|n"},
      {P::Dismiss, {""}, empty, ""},
      {P::Dismiss, {"p"}, "", "p"},
      {P::SearchId, {""}, "军团ID不能为空", ""},
      {P::SearchId, {"12"}, "", "12"},
  };
  for (const auto& c : cases) {
    handed_.clear();
    // A toast outlives the popup that caused it. Without this removal a case that expects no toast
    // could read the one left by the case before.
    scene()->removeChildByTag(TAG_TOAST);
    const engine::Ref<P> popup = open(c.type);
    // The notice form keeps its text in the notice box and the others start at the first box. The
    // loop below touches as many boxes as the case has texts, so entries for boxes a form does not
    // use are not dereferenced.
    engine::EditBox* boxes[] = {c.type == P::Notice ? popup->getNoticeBox() : popup->getFirstBox(),
                                popup->getSecondBox(), popup->getThirdBox()};
    for (std::size_t i = 0; i < c.typed.size(); ++i) boxes[i]->setText(c.typed[i]);
    ok(*popup);
    const std::string what = std::to_string(c.type) + ":" + c.typed[0];
    EXPECT_EQ(toastText(), c.toast) << what;
    // An empty expected text stands for a listener that was not called at all. A call with an
    // empty string would leave one entry in the vector and fail.
    EXPECT_EQ(handed_, c.handed.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.handed}) << what;
    // The popup closes on OK even when its input was refused, so the player has to open it again
    // to correct the text.
    EXPECT_EQ(popup->getParent(), nullptr) << what;
  }
}

TEST_F(NoticePopTest, CancelHandsOnNothing) {
  const engine::Ref<KvArmyManagerNoticePop> popup = open(KvArmyManagerNoticePop::Dismiss);
  // The box is filled with a text that OK would accept, so an empty record can be put down to
  // Cancel and not to a failed check.
  popup->getFirstBox()->setText("p");
  driver_.tap(Driver::centreOf(*popup->getCancelButton()));
  driver_.step();
  EXPECT_EQ(popup->getParent(), nullptr);
  EXPECT_TRUE(handed_.empty());
}

TEST_F(NoticePopTest, BoxesKeepTheirLimitsAndPasswordsShowAsStars) {
  using P = KvArmyManagerNoticePop;
  const std::string longText(60, 'a');
  // The kept column is what getText returns and would be handed on; the shown column is what the
  // player sees. They differ for the password boxes, where masking replaces the display and leaves
  // the text intact.
  const struct {
    int type;
    int box;
    std::string typed;
    std::string kept;
    std::string shown;
  } cases[] = {
      {P::Notice, 0, longText, std::string(48, 'a'), std::string(48, 'a')},
      {P::Password, 1, "secret", "secret", "******"},
      {P::Password, 2, "abcdefghijkl", "abcdefghij", std::string(10, '*')},
      {P::Dismiss, 1, "pw", "pw", "**"},
      // An id of eleven digits or more cannot be typed, nor can letters.
      {P::SearchId, 1, "123456789012", "1234567890", "1234567890"},
      {P::SearchId, 1, "12abc", "12", "12"},
  };
  for (const auto& c : cases) {
    const engine::Ref<P> popup = open(c.type);
    engine::EditBox* box = c.box == 0   ? popup->getNoticeBox()
                           : c.box == 1 ? popup->getFirstBox()
                           : c.box == 2 ? popup->getSecondBox()
                                        : popup->getThirdBox();
    ASSERT_NE(box, nullptr) << c.type;
    // Setting the text goes through the same limits: twelve letters in the password box are cut to
    // ten, and "12abc" in the id box loses its letters and keeps "12".
    box->setText(c.typed);
    EXPECT_EQ(box->getText(), c.kept) << c.type << ":" << c.typed;
    EXPECT_EQ(box->getDisplayedText(), c.shown) << c.type << ":" << c.typed;
    popup->removeFromParent();
  }
}

TEST_F(NoticePopTest, EachLayoutShowsItsOwnFormAndAnUnknownTypeBuildsNothing) {
  using P = KvArmyManagerNoticePop;
  const struct {
    int type;
    const char* shot;
  } cases[] = {{P::Notice, "guild_notice"},
               {P::Password, "guild_password"},
               {P::Dismiss, "guild_dismiss"},
               {P::SearchId, "guild_search"}};
  for (const auto& c : cases) {
    const engine::Ref<P> popup = open(c.type);
    ASSERT_NE(popup->getLayout(), nullptr) << c.type;
    EXPECT_NE(popup->getOkButton(), nullptr);
    EXPECT_NE(popup->getCancelButton(), nullptr);
    // The search form is told apart by its title, prompt and button picture, so these are checked
    // by content and not just by presence.
    if (c.type == P::SearchId) {
      EXPECT_EQ(popup->getLayout()->findWidget<engine::Text>("Label_918")->getString(), "查找军团");
      EXPECT_EQ(popup->getLayout()->findWidget<engine::Text>("Label_918_Copy0")->getString(), "请输入军团ID:");
      EXPECT_EQ(popup->getLayout()->findWidget<engine::ImageView>("ImageView_920")->getPictureName(),
                "font_corps_id.png");
    }
    // The notice form has no first box, which is how the two kinds of form are told apart here.
    // The text is there so that the picture shows a filled form.
    if (popup->getFirstBox() != nullptr) {
      popup->getFirstBox()->setText("1234");
    } else {
      popup->getNoticeBox()->setText("大家好");
    }
    driver_.step();
    shotIfAsked(driver_, c.shot);
    popup->removeFromParent();
  }
  // Type 4 matches none of the four forms. The popup object still exists and can be shown, but it
  // has no layout and no OK button, so callers must check for null.
  const engine::Ref<P> unknown = open(4);
  EXPECT_EQ(unknown->getLayout(), nullptr);
  EXPECT_EQ(unknown->getOkButton(), nullptr);
}

/// The founding popup on an empty scene.
class ArmyNewPopTest : public AppTest {
 protected:
  // The listener receives name, password and declaration. The repeated password serves the
  // comparison alone and is not handed on.
  KvArmyNewPop* open() {
    KvArmyNewPop* popup =
        KvArmyNewPop::create()
            ->setOnOkListener([this](const std::string& n, const std::string& p, const std::string& d) {
              handed_.push_back(n + "|" + p + "|" + d);
            })
            ->show();
    driver_.step();
    return popup;
  }
  std::vector<std::string> handed_;
};

TEST_F(ArmyNewPopTest, OkHandsOnNameFirstPasswordAndDeclarationOnlyWhenAllAreFilledAndThePasswordsAgree) {
  const std::string empty = "军团名字，密码和军团宣言不能为空";
  // As in the password form, an empty password with an empty repeat reports the empty text, while
  // "p" with an empty repeat is a mismatch. A missing name or declaration is enough to refuse the
  // form.
  const struct {
    const char *name, *password, *repeat, *declaration;
    std::string toast, handed;
  } cases[] = {
      {"", "p", "p", "m", empty, ""},         {"A", "", "", "m", empty, ""},         {"A", "p", "p", "", empty, ""},
      {"A", "p", "q", "m", "密码不相同", ""}, {"A", "p", "", "m", "密码不相同", ""}, {"A", "p", "p", "m", "", "A|p|m"},
  };
  for (const auto& c : cases) {
    handed_.clear();
    scene()->removeChildByTag(TAG_TOAST);
    const engine::Ref<KvArmyNewPop> popup = open();
    popup->getNameBox()->setText(c.name);
    popup->getPasswordBox()->setText(c.password);
    popup->getRepeatBox()->setText(c.repeat);
    // The declaration box starts with a text of its own, so it has to be set even when the case
    // wants it empty.
    popup->getDeclarationBox()->setText(c.declaration);
    driver_.tap(Driver::centreOf(*popup->getOkButton()));
    driver_.step();
    EXPECT_EQ(toastText(), c.toast) << c.name << "/" << c.password << "/" << c.repeat << "/" << c.declaration;
    EXPECT_EQ(handed_, c.handed.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.handed});
    EXPECT_EQ(popup->getParent(), nullptr);
  }
}

TEST_F(ArmyNewPopTest, TheFormStartsWithTheRecruitingDeclarationAndMaskedLimitedBoxes) {
  const engine::Ref<KvArmyNewPop> popup = open();
  EXPECT_EQ(popup->getDeclarationBox()->getText(), "大家都来一起建设军团吧!");
  EXPECT_EQ(popup->getNameBox()->getPlaceholder(), "名字");
  // With nothing typed, the password box displays its placeholder in clear; masking applies to
  // typed text, as the repeat box shows below.
  EXPECT_EQ(popup->getPasswordBox()->getDisplayedText(), "密码");
  // The name has thirteen characters and the first ten are kept. The limit counts characters, not
  // bytes, since each of these takes three bytes in UTF-8.
  popup->getNameBox()->setText("军团名字要超过十个字才行啊");
  EXPECT_EQ(popup->getNameBox()->getText(), "军团名字要超过十个字");
  popup->getRepeatBox()->setText("pw");
  EXPECT_EQ(popup->getRepeatBox()->getDisplayedText(), "**");
  EXPECT_EQ(popup->getDeclarationBox()->getMaxLength(), 48);
  popup->getNameBox()->setText("A");
  popup->getPasswordBox()->setText("p");
  driver_.step();
  shotIfAsked(driver_, "guild_new");
  // The form holds text by now, so Cancel is shown to discard it and to close the popup without
  // calling the listener.
  driver_.tap(Driver::centreOf(*popup->getCancelButton()));
  driver_.step();
  EXPECT_EQ(popup->getParent(), nullptr);
  EXPECT_TRUE(handed_.empty());
}

/// Founding a guild from the hub through the facade, against the sandbox: the veteran has no guild.
class FoundingJourney : public VeteranJourney {};

TEST_F(FoundingJourney, FoundingAGuildSendsTheTypedTextsAndCostsTheGems) {
  KvApplicationFacade::getInstance()->sendNotification(note::V2M_Clean_Cache, nullptr);
  // The lambda changes the role in the sandbox as part of entering the hub. With 1000 gems the
  // player can pay the price of 300.
  ASSERT_NE(enterHub([](sandbox::Role& role) {
              role.level = 30;
              role.gem = 1000;
            }),
            nullptr);
  ASSERT_TRUE(waitForChain());
  closeNoticeBoard();

  KvApplicationFacade::getInstance()->sendNotification(note::V2M_Army_New, nullptr);
  // The price has to be confirmed first, and the form appears after a positive answer. The test
  // therefore waits for the confirmation and then, separately, for the form.
  ASSERT_TRUE(driver_.stepUntil([this] { return confirmation() != nullptr; }));
  EXPECT_EQ(confirmation()->getMessage(), "花费300宝石创建军团?");
  ASSERT_TRUE(answer(true));
  KvArmyNewPop* popup = nullptr;
  // The lambda assigns popup while it searches. On success it returns straight away with the
  // match; otherwise the last cast leaves popup null and the search is repeated on a later step.
  ASSERT_TRUE(driver_.stepUntil([&] {
    for (engine::Node* child : scene()->getChildren()) {
      if ((popup = dynamic_cast<KvArmyNewPop*>(child)) != nullptr) return true;
    }
    return false;
  }));
  const engine::Ref<KvArmyNewPop> held(popup);
  // Typed as a player types: a tap opens each box's keyboard.
  for (const auto& [box, typed] : {std::pair{popup->getNameBox(), "A"}, std::pair{popup->getPasswordBox(), "p"},
                                   std::pair{popup->getRepeatBox(), "p"}}) {
    // The tap has to come first and be given a step, because type() names no box and the text goes
    // to the one whose keyboard is open.
    driver_.tap(Driver::centreOf(*box));
    driver_.step();
    driver_.type(typed);
  }
  // Set directly and not typed, which replaces the recruiting text the box starts with instead of
  // adding to it.
  popup->getDeclarationBox()->setText("m");
  driver_.step();
  shot("guild_new_typed");
  driver_.tap(Driver::centreOf(*popup->getOkButton()));

  KvRoleInfo& role = *KvDataMgr::getInstance()->getMyRoleInfo();
  // The request runs to the sandbox and back, so the test steps until the client's own balance has
  // dropped. The checks below then look at a finished exchange.
  ASSERT_TRUE(driver_.stepUntil([&] { return role.getMyGem() == gem_ - 300; }));
  EXPECT_EQ(count(msg::ArmyNew), 1);
  // Both sides are parsed before they are compared, so spacing in the body does not matter. The
  // body has three fields; the repeated password is not sent.
  EXPECT_EQ(parsed(lastBody(msg::ArmyNew)), parsed(R"({"manifesto":"m","name":"A","password":"p"})"));
  EXPECT_EQ(held->getParent(), nullptr);
  // The founder becomes the owner: the guild's owner id in his role must equal his own server id.
  EXPECT_EQ(role.getArmyOwnerID(), role.getUserServerID());
  // The sandbox's world is read under its own mutex, and the guard holds it until the test ends,
  // so no further stepping may follow here.
  const std::lock_guard lock(sandbox_.world().mutex());
  // The server's record must show the same balance as the client, which rules out a price taken
  // off on the client alone.
  EXPECT_EQ(sandbox_.world().role("demo01", 7)->gem, gem_ - 300);
}

}  // namespace
}  // namespace korve::test
