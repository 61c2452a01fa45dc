/*
 * Types into the edit box and the cursor field through the simulated keyboard and checks the text
 * kept, the text shown, the placeholder and the cursor. A tap on a field makes it the current text
 * input, typed text then goes to it, and a tap outside or a line feed ends the input. The edit box
 * also moves the whole scene up when the keyboard would cover it, so some tests follow the scene's
 * position.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/drawing/color_layer.h"
#include "platform/engine/drawing/nine_slice.h"
#include "platform/engine/input/text_input.h"
#include "platform/engine/scene/stage.h"
#include "popups_shots.h"
#include "support/driver.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_field_edit_box.h"

namespace korve::test {
namespace {

class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = engine::Scene::create();
    scene_->addChild(engine::ColorLayer::create({40, 30, 70, 255}));
    driver_.show(scene_);
  }

  // The position is the box's lower left corner. A box at {140, 600} with size {360, 64} has its
  // centre at {320, 632}, which is where the tests tap.
  EditBox* addBox(engine::Vec2 at, EditBox::TYPE type) {
    engine::NineSlice* background = engine::NineSlice::create("entry_bg.png");
    background->setContentSize({360, 64});
    engine::Label* placeholder = engine::Label::create("请输入角色名", 26);
    placeholder->setColor({150, 120, 80, 255});
    engine::Label* label = engine::Label::create("", 26);
    label->setColor({90, 60, 30, 255});
    EditBox* box = EditBox::create({360, 64}, label, placeholder, background, type);
    box->setPosition(at);
    scene_->addChild(box);
    return box;
  }

  Driver driver_;
  engine::Scene* scene_ = nullptr;
};

TEST_F(TextFieldTest, TheEditBoxKeepsWholeCharactersWithinItsBytes) {
  // content is what the box stores and shown is what its label draws; they differ for a password.
  // keyboardStays tells whether the box is still the current input after typing.
  struct Case {
    const char* name;
    std::string typed;
    EditBox::TYPE type;
    std::string content;
    std::string shown;
    bool keyboardStays;
  };
  std::string twentyTwo;
  // 22 characters of three bytes make 66. The limit of 64 has room for 21, or 63 bytes, and the
  // last one is dropped whole instead of being cut.
  for (int i = 0; i < 22; ++i) twentyTwo += "龙";
  // A broken lead byte must not swallow the line feed behind it, or the keyboard would stay open.
  // The separate "b" literal is needed because a hex escape takes in all the hex digits that
  // follow, and b is one.
  const Case cases[] = {
      {"21 three-byte characters fill 64 bytes", twentyTwo, EditBox::TYPE_TEXT, twentyTwo.substr(0, 63),
       twentyTwo.substr(0, 63), true},
      {"a password shows a star per character", "ab中", EditBox::TYPE_PASSWORD, "ab中", "***", true},
      {"a line feed ends the text and closes the keyboard", "你好\n世界", EditBox::TYPE_TEXT, "你好", "你好", false},
      {"a character cut off at the end is dropped", "中\xe6\x96", EditBox::TYPE_TEXT, "中", "中", true},
      {"a lead byte without its continuation leaves the line feed alone", "a\xe6\nb", EditBox::TYPE_TEXT, "a", "a",
       false},
      {"five- and six-byte forms are dropped",
       "a\xf8\x88\x80\x80\x80\xfc\x84\x80\x80\x80\x80"
       "b",
       EditBox::TYPE_TEXT, "ab", "ab", true},
      {"stray continuation bytes and overlong forms are dropped", "\x80\xbf\xc0\xaf\xe0\x80\xaf好", EditBox::TYPE_TEXT,
       "好", "好", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditBox* box = addBox({140, 600}, c.type);
    driver_.tap({320, 632});
    ASSERT_EQ(engine::textInput().current(), box);
    driver_.type(c.typed);
    EXPECT_EQ(box->getContentText(), c.content);
    EXPECT_EQ(box->getLabel()->getText(), c.shown);
    EXPECT_EQ(engine::textInput().current() == box, c.keyboardStays);
    EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());
    // Ends the input before the box goes, so the next case starts with no current input even where
    // the keyboard stayed open.
    box->detachWithIME();
    box->removeFromParent();
  }
}

TEST_F(TextFieldTest, TheEditBoxDeletesWholeCharactersAndShowsItsPlaceholderWhenEmpty) {
  EditBox* box = addBox({140, 600}, EditBox::TYPE_TEXT);
  EditBox* other = addBox({140, 400}, EditBox::TYPE_TEXT);
  other->setString("阿岚");
  driver_.tap({320, 632});
  driver_.type("勇者a");
  driver_.step(30);  // the cursor blinks on
  EXPECT_EQ(box->getBlinkState(), 1);
  EXPECT_EQ(EditBox::current(), box);
  saveShot(driver_, "text_fields");
  // Removes the single-byte "a"; the calls after it each have to take a whole three-byte
  // character.
  box->deleteBackward();
  EXPECT_EQ(box->getContentText(), "勇者");
  box->deleteBackward();
  box->deleteBackward();
  // The text is already empty here, so this call has nothing to delete and must leave it so.
  box->deleteBackward();
  EXPECT_EQ(box->getContentText(), "");
  EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
  EXPECT_FALSE(box->getLabel()->isVisible());

  driver_.tap({320, 900});  // outside: the keyboard closes
  EXPECT_EQ(engine::textInput().current(), nullptr);
  EXPECT_EQ(box->getBlinkState(), -1);
}

TEST_F(TextFieldTest, TheKeyboardLiftsTheSceneOnlyWhenItWouldCoverTheBox) {
  EditBox* low = addBox({140, 100}, EditBox::TYPE_TEXT);
  driver_.tap({320, 132});
  // The tap has already lifted the scene for the keyboard's own height. Calling the handler with
  // 400 replaces that lift, which makes the expected number independent of the real keyboard.
  low->keyboardWillShow(400);
  EXPECT_EQ(scene_->getPosition().y, 304);  // 400 - 100 + 4
  low->keyboardWillShow(400);               // a second show undoes the first lift
  EXPECT_EQ(scene_->getPosition().y, 304);
  low->keyboardWillHide();
  EXPECT_EQ(scene_->getPosition().y, 0);

  EditBox* high = addBox({140, 600}, EditBox::TYPE_TEXT);
  driver_.tap({320, 632});
  // The box's lower edge at 600 is above the keyboard's top at 400, so nothing has to move.
  high->keyboardWillShow(400);
  EXPECT_EQ(scene_->getPosition().y, 0);
  EXPECT_EQ(high->getKeyboardLift(), 0);
}

TEST_F(TextFieldTest, TheKeyboardShowingAndHidingMovesTheScene) {
  EditBox* low = addBox({140, 100}, EditBox::TYPE_TEXT);
  const float lift = EditBox::keyboardTop() - 100 + 4;
  // If the keyboard did not reach the box there would be no lift, and the checks below would prove
  // nothing.
  ASSERT_GT(lift, 0);
  driver_.tap({320, 132});  // the keyboard opens over the box
  EXPECT_EQ(scene_->getPosition().y, lift);
  driver_.type("\n");  // and closes
  EXPECT_EQ(engine::textInput().current(), nullptr);
  EXPECT_EQ(scene_->getPosition().y, 0);

  // Leaving the stage closes the keyboard and puts the scene back.
  driver_.tap({320, 132});
  ASSERT_EQ(scene_->getPosition().y, lift);
  low->removeFromParent();
  EXPECT_EQ(engine::textInput().current(), nullptr);
  EXPECT_EQ(scene_->getPosition().y, 0);
  EXPECT_EQ(low->getKeyboardLift(), 0);
}

TEST_F(TextFieldTest, TheCursorFieldTakesTextWithoutALimitUntilOneIsSet) {
  CursorTextField* field = CursorTextField::textFieldWithPlaceHolder("点击输入", "", 28, {300, 40});
  field->setPosition({320, 800});
  scene_->addChild(field);
  driver_.tap({320, 800});
  ASSERT_EQ(engine::textInput().current(), field);
  EXPECT_TRUE(field->getCursor()->isVisible());
  driver_.type("阿岚的冒险");
  EXPECT_EQ(field->getInputText(), "阿岚的冒险");
  EXPECT_EQ(field->getText(), "阿岚的冒险");
  field->deleteBackward();
  EXPECT_EQ(field->getInputText(), "阿岚的冒");

  field->setText("");
  // The limit counts bytes, and input that would exceed it is refused as a whole, unlike in the
  // edit box, which keeps the characters that fit.
  field->setMaxLength(4);
  driver_.type("abc");
  driver_.type("de");  // 5 bytes in all: refused whole
  EXPECT_EQ(field->getInputText(), "abc");
  EXPECT_EQ(field->getCursor()->getPosition().y, 40);

  driver_.tap({320, 300});
  EXPECT_EQ(engine::textInput().current(), nullptr);
  EXPECT_FALSE(field->getCursor()->isVisible());
}

}  // namespace
}  // namespace korve::test
