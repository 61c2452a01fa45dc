/*
 * Builds the mail screen: the title tab, two buttons, the player's id and the mail box under them,
 * and answers the two buttons. The content is built once, and a later call of initContent only
 * shows it again. Each control in the top row is placed from the one to its left, so the order of
 * creation matters. The list gets a pointer back to this screen, through which it hides the top
 * row while a mail is open.
 */
#include "social/mail/mail_body.h"

#include "data/data_mgr.h"
#include "data/records/role_info.h"
#include "social/message_editor.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr float kIdFontSize = 20;
constexpr engine::Color kIdColour{247, 234, 29, 255};
constexpr float kTopGap = 10;
constexpr float kNewMailInset = 20;
constexpr engine::Vec2 kListPosition{20, 0};

}  // namespace

KvMailBody* KvMailBody::create() { return engine::makeWith<KvMailBody>(&KvBodyLayer::initDefault); }

void KvMailBody::initTitle() {
  if (!firstButton_) return;
  firstButton_->loadTextures("btn_table_mail_1.png", "btn_table_mail_2.png", {});
  firstButton_->setTitleText("");
  firstButton_->setVisible(true);
  firstButton_->setBrightStyle(engine::Button::BrightStyle::Highlight);
}

void KvMailBody::initContent() {
  // The new-mail button stands for the whole content: once it exists nothing is created again, and
  // the top row and list are shown, as an opened mail may have hidden them.
  if (newMailButton_) {
    showControls(true);
    if (mailList_) mailList_->setVisible(true);
    return;
  }
  if (!content_) return;
  const engine::Size panel = content_->getContentSize();
  const auto bind = [this](engine::Button* button, int tag) {
    button->setTag(tag);
    button->setTouchEnabled(true);
    button->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
    content_->addChild(button);
  };

  newMailButton_ = engine::Button::create("btn_mail_newmail_1.png", "btn_mail_newmail_2.png");
  const engine::Size newMail = newMailButton_->getContentSize();
  // For a button 60 high in a panel 500 high, y is 500 - 30 - 10 = 460, which leaves a gap of 10
  // above it.
  newMailButton_->setPosition({newMail.width - kNewMailInset, panel.height - newMail.height * 0.5f - kTopGap});
  bind(newMailButton_, TAG_NEW_MAIL);

  deleteAllButton_ = engine::Button::create("btn_mail_deleteall_1.png", "btn_mail_deleteall_2.png");
  const engine::Size deleteAll = deleteAllButton_->getContentSize();
  const engine::Vec2 newMailAt = newMailButton_->getPosition();
  // Half of each width puts the buttons edge to edge: with widths 150 and 170 and the first at x
  // 130, the second is at 130 + 75 + 85 = 290.
  deleteAllButton_->setPosition({newMailAt.x + newMail.width * 0.5f + deleteAll.width * 0.5f, newMailAt.y});
  bind(deleteAllButton_, TAG_DELETE_ALL);

  const std::uint64_t playerId = KvDataMgr::getInstance()->getMyRoleInfo()->getUserServerID();
  idText_ = engine::Text::create(formatText("你的ID: %llu", static_cast<unsigned long long>(playerId)), kIdFontSize);
  idText_->setTextColor(kIdColour);
  // Anchored at its left middle, the text starts at the delete-all button's right edge and grows
  // to the right, however many digits the id has.
  idText_->setAnchorPoint({0, 0.5f});
  idText_->setPosition(deleteAllButton_->getPosition() + engine::Vec2{deleteAll.width * 0.5f, 0});
  content_->addChild(idText_);

  mailList_ = KvMailListView::createWithContentSize({panel.width, panel.height - newMail.height - kTopGap});
  if (!mailList_) return;
  mailList_->setBody(this);
  mailList_->setPosition(kListPosition);
  // The rows stand within the screen: the list keeps the panel's width less its margin on both sides.
  if (engine::Widget* view = mailList_->getListView()) {
    // The list and the view inside it are each moved right by 20, so rows start at 40. In a panel
    // 600 wide, 600 - 80 = 520 leaves the same 40 on the right.
    view->setContentSize({panel.width - 4 * kListPosition.x, view->getContentSize().height});
    view->setPosition({kListPosition.x, view->getPosition().y});
  }
  content_->addChild(mailList_);
}

void KvMailBody::showControls(bool shown) {
  for (engine::Button* button : {newMailButton_.get(), deleteAllButton_.get()}) {
    if (!button) continue;
    button->setVisible(shown);
    button->setTouchEnabled(shown);
  }
  if (idText_) idText_->setVisible(shown);
}

void KvMailBody::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || sender == nullptr) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  switch (sender->getTag()) {
    case TAG_NEW_MAIL:
      KvMessageEditor::create()->setType(KvMessageEditor::Mail)->show();
      break;
    case TAG_DELETE_ALL:
      if (mailList_) mailList_->deleteAll();
      break;
    default:
      break;
  }
}
