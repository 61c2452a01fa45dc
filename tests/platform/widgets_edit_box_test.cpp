/*
 * Checks an edit box together with the shared text input that feeds it. A box takes the keyboard
 * by a tap or by a direct call; text, compositions and deletions then go to the text input, which
 * passes them to the box that currently has the keyboard. The tests compare the stored text, the
 * displayed text, the events sent and the keyboard's showing and hiding. The text input outlives
 * each test, so the fixture frees the keyboard and clears the host at the end.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/engine/drawing/label.h"
#include "platform/engine/input/text_input.h"
#include "platform/engine/widgets/edit_box.h"
#include "widgets_fixture.h"

namespace engine {
namespace {

using testing::StageTest;
using Event = EditBox::Event;

class EditBoxTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    box = EditBox::create({300, 40});
    box->setPosition({100, 100});
    box->setPlaceholder("请输入名字");
    box->addEventListener(scene, [this](EditBox*, Event event) { events.push_back(event); });
    scene->addChild(box);
  }
  // The keyboard goes first, while the box and its listeners are still there to be told; the stage
  // comes down last.
  void TearDown() override {
    textInput().detach(textInput().current());
    textInput().setHost({});
    StageTest::TearDown();
  }
  EditBox* box = nullptr;
  std::vector<Event> events;
  // Members, not locals: the keyboard listener lives as long as the scene and the host until TearDown resets it,
  // and both are called once more when TearDown lets the keyboard go.
  std::vector<bool> keyboard;
  std::vector<Rect> shownAt;
};

TEST_F(EditBoxTest, TypingKeepsWholeCharactersWithinTheModeAndTheLimit) {
  struct Case {
    const char* name;
    int limit;
    EditBox::InputMode mode;
    EditBox::InputFlag flag;
    std::string typed;
    std::string text;
    std::string shown;
  };
  using M = EditBox::InputMode;
  using F = EditBox::InputFlag;
  // A limit of 0 means none. Limits count characters, not bytes, so the four bytes of the emoji
  // use up one of two places. In numeric mode the letters are dropped before counting: "x1y2z3"
  // with a limit of 2 gives "12".
  const std::vector<Case> cases{
      {"plain", 0, M::Any, F::Normal, "张三abc", "张三abc", "张三abc"},
      {"limit in characters", 3, M::Any, F::Normal, "一二三四", "一二三", "一二三"},
      {"limit counts earlier text", 4, M::Any, F::Normal, "ab|一二三", "ab一二", "ab一二"},
      {"numeric", 0, M::Numeric, F::Normal, "a1b2中3", "123", "123"},
      {"numeric within a limit", 2, M::Numeric, F::Normal, "x1y2z3", "12", "12"},
      {"password stars each character", 0, M::Any, F::Password, "ab中", "ab中", "***"},
      {"broken bytes are dropped", 0, M::Any, F::Normal, "a\xFF\xC3z", "az", "az"},
      {"emoji is one character", 2, M::Any, F::Normal, "\xF0\x9F\x98\x80xy", "\xF0\x9F\x98\x80x", "\xF0\x9F\x98\x80x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One box serves all cases, so the text left by the previous one is cleared before the new
    // limit and mode apply.
    box->setText("");
    box->setMaxLength(c.limit);
    box->setInputMode(c.mode);
    box->setInputFlag(c.flag);
    box->attachWithIME();
    // "|" splits the typing into separate deliveries.
    std::string typed = c.typed;
    // For "ab|一二三" the loop delivers "ab" and cuts it off together with the bar; the remainder
    // goes in after the loop. With the limit of 4, two more characters fit.
    for (std::size_t bar; (bar = typed.find('|')) != std::string::npos; typed.erase(0, bar + 1)) {
      textInput().insertText(typed.substr(0, bar));
    }
    textInput().insertText(typed);
    EXPECT_EQ(box->getText(), c.text);
    EXPECT_EQ(box->getDisplayedText(), c.shown);
    box->detachWithIME();
  }
}

TEST_F(EditBoxTest, CompositionShowsInPlaceUntilCommittedAndDeleteTakesAWholeCharacter) {
  EXPECT_EQ(box->getDisplayedText(), "请输入名字");
  box->attachWithIME();
  textInput().insertText("a");
  textInput().setComposition("zhong");
  // Text being composed is kept apart from the box's text until it is inserted, and inserting it
  // clears the composition.
  EXPECT_EQ(box->getText(), "a");
  EXPECT_EQ(box->getComposition(), "zhong");
  textInput().insertText("中");
  EXPECT_EQ(box->getComposition(), "");
  EXPECT_EQ(box->getText(), "a中");
  textInput().deleteBackward();
  EXPECT_EQ(box->getText(), "a");
  textInput().deleteBackward();
  // One deletion more than there are characters: on an empty box it changes nothing, and the
  // placeholder is back.
  textInput().deleteBackward();
  EXPECT_EQ(box->getText(), "");
  EXPECT_EQ(box->getDisplayedText(), "请输入名字");
}

TEST_F(EditBoxTest, APasswordBoxMasksTheTextBeingComposed) {
  box->setInputFlag(EditBox::InputFlag::Password);
  box->attachWithIME();
  textInput().insertText("a");
  textInput().setComposition("zh中");
  std::vector<std::string> drawn;
  // Looks at the labels themselves, as the composition is drawn separately from the text. Hidden
  // labels are left out, so exactly two remain: one star for "a" and three for "zh中".
  for (Node* child : box->getProtectedChildren())
    if (auto* label = dynamic_cast<Label*>(child); label != nullptr && label->isVisible())
      drawn.push_back(label->getText());
  EXPECT_THAT(drawn, ::testing::UnorderedElementsAre("*", "***"));
}

TEST_F(EditBoxTest, ALineFeedInPastedTextEndsTheEntryAfterTheTextBeforeIt) {
  box->attachWithIME();
  // The line feed acts as the return key. What follows it is dropped, and the box gives up the
  // keyboard, with the text change reported before the return.
  textInput().paste("名字\n其他");
  EXPECT_EQ(box->getText(), "名字");
  EXPECT_FALSE(box->isEditing());
  EXPECT_EQ(textInput().current(), nullptr);
  EXPECT_EQ(events,
            (std::vector<Event>{Event::EditingBegan, Event::TextChanged, Event::Returned, Event::EditingEnded}));
  textInput().insertText("x");  // nobody has the keyboard
  EXPECT_EQ(box->getText(), "名字");
}

TEST_F(EditBoxTest, ATapInsideOpensTheKeyboardAndATouchOutsideClosesIt) {
  textInput().setHost({[this](Rect area) { shownAt.push_back(area); }, [] {}});
  textInput().addKeyboardListener(scene, [this](bool shown) { keyboard.push_back(shown); });
  tap({120, 120});
  EXPECT_TRUE(box->isEditing());
  ASSERT_EQ(shownAt.size(), 1u);
  // The host is told the box's area in world coordinates, so that it knows which part of the
  // screen is being typed into.
  EXPECT_EQ(shownAt[0], (Rect{{100, 100}, {300, 40}}));
  textInput().insertText("你好");
  tap({500, 500});
  EXPECT_FALSE(box->isEditing());
  EXPECT_EQ(box->getText(), "你好");
  EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));

  // A second box takes the keyboard from the first.
  EditBox* other = EditBox::create({300, 40});
  other->setPosition({100, 300});
  scene->addChild(other);
  tap({120, 120});
  tap({120, 320});
  EXPECT_FALSE(box->isEditing());
  EXPECT_TRUE(other->isEditing());
  EXPECT_EQ(textInput().current(), other);
  other->detachWithIME();
  // The second pair covers both boxes: the keyboard passes from one to the other without being
  // reported hidden and shown again.
  EXPECT_EQ(keyboard, (std::vector<bool>{true, false, true, false}));
}

TEST_F(EditBoxTest, ARemovedBoxLetsTheKeyboardGo) {
  box->attachWithIME();
  box->removeFromParent();
  EXPECT_EQ(textInput().current(), nullptr);
  step();
  // No expectation follows: the call has to get by without a box to receive the text.
  textInput().insertText("x");
}

}  // namespace
}  // namespace engine
