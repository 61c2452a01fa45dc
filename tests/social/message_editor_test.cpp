/*
 * Checks the message editor, first the cutting of a preset text and then the mail form, by filling
 * its boxes and tapping its buttons. A refused send is known by three signs together: a toast, no
 * waiting handler and an editor still on the scene.
 */
#include "social/message_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "app/app_fixture.h"
#include "data/message_ids.h"
#include "net/network_mgr.h"

namespace korve::test {
namespace {

// The limit counts bytes, not characters. After 39 letters a three-byte character would end at
// byte 42 and is dropped whole; after 37 it ends exactly at 40 and stays, and only the "b" goes.
TEST(MessageEditorPreset, ACutNeverEndsInsideACharacter) {
  const struct {
    std::string text;
    std::string cut;
  } cases[] = {
      {"short", "short"},
      {std::string(40, 'a'), std::string(40, 'a')},
      {std::string(41, 'a'), std::string(40, 'a')},
      // 13 characters of three bytes are 39 bytes; the 14th would pass the 40th byte and stays out whole.
      {"军团(豪杰)ID(7)诚邀豪杰加入!军团", "军团(豪杰)ID(7)诚邀豪杰加入!"},
      {std::string(39, 'a') + "军", std::string(39, 'a')},
      {std::string(37, 'a') + "军b", std::string(37, 'a') + "军"},
  };
  for (const auto& [text, cut] : cases) {
    EXPECT_EQ(KvMessageEditor::cutToWholeCharacters(text, KvMessageEditor::kPresetBytes), cut) << text;
  }
}

/// An editor on an empty scene, with no server: the checks before sending.
class MessageEditorChecks : public AppTest {
 protected:
  // The type and receiver are set before show(). A receiver of 0 leaves the box open for typing;
  // any other is filled in and locked.
  KvMessageEditor* mail(std::uint64_t receiver = 0) {
    KvMessageEditor* editor = KvMessageEditor::create()->setType(KvMessageEditor::Mail)->setReceiver(receiver)->show();
    driver_.step();
    return editor;
  }
  void send(KvMessageEditor* editor) {
    driver_.tap(Driver::centreOf(*editor->getSendButton()));
    driver_.step();
  }
};

// The receiver is checked first: "000" with an empty title and content still gets the receiver's
// message. Zero counts as the system however many digits it has.
TEST_F(MessageEditorChecks, AMailIsCheckedInOrderBeforeAnythingIsSent) {
  const struct {
    const char *receiver, *title, *content, *toast;
  } cases[] = {
      {"", "hi", "yo", "不能向系统发送"}, {"0", "hi", "yo", "不能向系统发送"}, {"000", "", "", "不能向系统发送"},
      {"12", "", "yo", "内容不能为空"},   {"12", "hi", "", "内容不能为空"},
  };
  for (const auto& c : cases) {
    KvMessageEditor* editor = mail();
    editor->getReceiverBox()->setText(c.receiver);
    editor->getTitleBox()->setText(c.title);
    editor->getContentBox()->setText(c.content);
    send(editor);
    EXPECT_EQ(toastText(), c.toast) << c.receiver << "/" << c.title << "/" << c.content;
    EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::SendMail));
    EXPECT_NE(editor->getParent(), nullptr);
    // The refused editor stays open, so it is removed by hand before the next round adds another.
    editor->removeFromParent();
  }
}

// A wrong character is dropped from the text rather than the whole text refused: "12a" leaves
// "12".
TEST_F(MessageEditorChecks, TheReceiverBoxTakesDigitsOnlyAndAPresetReceiverCannotBeChanged) {
  KvMessageEditor* open = mail();
  open->getReceiverBox()->setText("12a");
  EXPECT_EQ(open->getReceiverBox()->getText(), "12");
  open->removeFromParent();

  KvMessageEditor* preset = mail(4211);
  engine::EditBox* box = preset->getReceiverBox();
  EXPECT_EQ(box->getText(), "4211");
  driver_.tap(Driver::centreOf(*box));
  driver_.step();
  EXPECT_FALSE(box->isEditing());
}

TEST_F(MessageEditorChecks, BackClosesTheEditor) {
  // Held here, so that it can be asked after it has left the scene.
  const engine::Ref<KvMessageEditor> editor = mail();
  driver_.tap(Driver::centreOf(*editor->getBackButton()));
  driver_.step();
  EXPECT_EQ(editor->getParent(), nullptr);
}

}  // namespace
}  // namespace korve::test
