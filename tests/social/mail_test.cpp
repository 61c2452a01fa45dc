/*
 * Drives the mail screen with taps, scroll events and hand-written JSON replies, then checks the
 * rows, the detail page, the stored list, the kept mail files and the player's totals. Opening the
 * screen asks for the mail count; the count reply decides whether a page is asked for, and the
 * page reply brings rows. Tapping a row leads to a read request or to the copy kept on the device,
 * and the buttons of the detail page lead to take and delete requests. A request counts as sent
 * when a handler waits for its id, so replies must follow the order in which the screen asks. The
 * stored list, the kept files and the role data outlive a screen, so tests that open several in
 * turn have to allow for what the last one left.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "data/data_mgr.h"
#include "data/local_files.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "data/safe_configure.h"
#include "net/network_mgr.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/text.h"
#include "social/mail/mail_body.h"
#include "social/mail/mail_list_view.h"
#include "social/mail/mail_store.h"
#include "ui/value_bundle.h"

namespace korve::test {
namespace {

// The same object serves as a row of a page reply and as an entry of the stored list. The title is
// built from the id, so entry(7) is titled "t7" and a row on screen can be traced to its mail.
std::string entry(std::uint64_t id, int read = 0) {
  return R"({"id":)" + std::to_string(id) + R"(,"title":"t)" + std::to_string(id) +
         R"(","senderName":"甲","sendTime":"2026-12-28 09:30:00","isReaded":)" + std::to_string(read) + "}";
}

// A comma is added only once the text is longer than the opening bracket, so no ids give "[]",
// which is the empty page some tests send. The order of the ids is the order of the rows.
std::string entries(const std::vector<std::uint64_t>& ids) {
  std::string list = "[";
  for (const std::uint64_t id : ids) list += (list.size() > 1 ? "," : "") + entry(id);
  return list + "]";
}

/// A mail object of reply 122 with the attachments text given (already escaped for JSON).
std::string mail(std::uint64_t id, std::uint64_t sender, const std::string& contains, int received = 0) {
  // The attachments travel as a string inside the JSON, so they are parsed a second time by the
  // receiver; an unescaped quote in them would break the outer object. The content holds "%s %d"
  // so that text passed through a formatter by mistake would show. A sender of 0 stands for the
  // system.
  return R"({"id":)" + std::to_string(id) + R"(,"senderId":)" + std::to_string(sender) +
         R"(,"senderName":"甲","title":"标题","content":"内容 %s %d","contains":")" + contains +
         R"(","containsReceived":)" + std::to_string(received) + "}";
}

/// The mail screen on the test scene with no server behind it: requests are dropped, and the tests hand the replies
/// to the network manager as the receive thread would.
class MailScreen : public AppTest {
 protected:
  // Bags of 50 keep the full-bag check out of the other tests; the full-bag test lowers one of
  // them itself.
  void SetUp() override {
    AppTest::SetUp();
    role().setMyCardTotalPackageSize(50);
    role().setMyEquipTotalPackageSize(50);
    role().setUnReadMailNum(2);
  }
  // The screen goes first, with one step to let it leave, while the app under it still runs. Tests
  // that have already dropped the screen leave body_ null, hence the check.
  void TearDown() override {
    if (body_) body_->removeFromParent();
    body_ = nullptr;
    driver_.step();
    AppTest::TearDown();
  }

  KvMailListView* open() {
    body_ = KvMailBody::create();
    scene()->addChild(body_);
    driver_.step();
    return body_->getMailList();
  }
  // Writes the raw text under the user's own key, past KvMailStore, so a test can set any starting
  // state. It has to run before open() for the count reply to be weighed against it.
  static void store(const std::string& list) {
    KvSafeConfigure::defaultConfigure()->setStringForKey(
        KvSafeConfigure::defaultConfigure()->makeUserKey("mailList").c_str(), list);
  }
  // The handlers run inside this call, so a test can check their effect on the next line without a
  // step.
  static void reply(int id, const std::string& text) {
    KvNetworkMgr* network = KvNetworkMgr::getInstance();
    network->send(id, text);
    network->dispatchResponseCallbacks();
  }
  // The data goes in as raw JSON, not as a quoted string. Refusals carry another code and are
  // written out by the tests.
  static std::string ok(const std::string& data) { return R"({"code":200,"data":)" + data + "}"; }
  // No server answers here, so a waiting handler is the sign that a request went out. A reply uses
  // the handler up, which lets a later false mean that nothing new was asked.
  static bool awaits(int id) { return KvNetworkMgr::getInstance()->hasHandler(id); }
  static KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }

  /// The list with its rows from the server: count then page 1.
  KvMailListView* openWith(const std::vector<std::uint64_t>& ids) {
    // The count given equals the number of ids, so a page is asked for only if fewer mails are
    // stored. If the store already holds them all, the rows come from it and the page reply finds
    // no handler.
    KvMailListView* list = open();
    reply(msg::MailCount, ok(R"({"count":)" + std::to_string(ids.size()) + "}"));
    reply(msg::MailList, ok(entries(ids)));
    return list;
  }
  // A failed ASSERT leaves only this helper, not the test that called it.
  void tapRow(int index) {
    engine::Widget* row = body_->getMailList()->getListView()->getItem(index);
    ASSERT_NE(row, nullptr);
    driver_.step(60);  // the rows fly in
    driver_.tap(Driver::centreOf(*row->findWidget("Item_Button")));
    driver_.step();
  }
  // Needs an open detail page: a row must have been tapped and its mail read first.
  void tapDetail(const char* name) {
    ASSERT_NE(body_->getMailList()->getDetail(), nullptr);
    driver_.tap(Driver::centreOf(*body_->getMailList()->getDetail()->findWidget(name)));
    driver_.step();
  }
  std::string rowMark(int index) const {
    auto* mark =
        body_->getMailList()->getListView()->getItem(index)->findWidget<engine::ImageView>("Item_Status_Image");
    return mark->getPictureName();
  }
  // A slot is filled when a node has been put into it. Slots go by kind of attachment, not by
  // piece: three pieces of equipment take one slot, so coins, gems, equipment and cards together
  // give 4.
  int filledSlots() const {
    int filled = 0;
    for (const char* name : {"read_iv1", "read_iv2", "read_iv3", "read_iv4"}) {
      if (!body_->getMailList()->getDetail()->findWidget(name)->getNodes().empty()) ++filled;
    }
    return filled;
  }
  /// Saves the frame under the name in KORVE_SCREENSHOTS, or in the writable folder.
  void shot(const std::string& name) {
    // An empty variable is treated like an unset one. The slash is added only to the folder from
    // the variable; the writable path is used as it comes.
    const char* folder = getenv("KORVE_SCREENSHOTS");
    const std::string path = (folder && *folder ? std::string(folder) + "/" : driver_.writablePath()) + name + ".png";
    driver_.step();
    EXPECT_TRUE(driver_.screenshot(path)) << path;
  }
  // True only if all the controls are shown, so an expected false is met as soon as one of them is
  // hidden.
  bool controlsShown() const {
    return body_->getNewMailButton()->isVisible() && body_->getNewMailButton()->isTouchEnabled() &&
           body_->getDeleteAllButton()->isVisible() && body_->getIdText()->isVisible();
  }

  // Holds the screen even after it has left the scene, so both removeFromParent() and clearing
  // this are needed to let it go.
  engine::Ref<KvMailBody> body_;
};

// The count is weighed against the store: 3 stored with a count of 0 shows nothing, 12 with 12
// shows the stored rows, and 12 with 13 asks for a page and shows no rows until it arrives.
TEST_F(MailScreen, TheServerCountDecidesWhetherAPageIsAsked) {
  const struct {
    int stored;
    int count;
    bool asksPage;
    int rows;
  } cases[] = {{3, 0, false, 0}, {12, 12, false, 12}, {12, 13, true, 0}};
  for (const auto& c : cases) {
    std::vector<std::uint64_t> ids;
    for (int n = 1; n <= c.stored; ++n) ids.push_back(n);
    store(entries(ids));
    KvMailListView* list = open();
    EXPECT_TRUE(awaits(msg::MailCount));
    reply(msg::MailCount, ok(R"({"count":)" + std::to_string(c.count) + "}"));
    EXPECT_EQ(awaits(msg::MailList), c.asksPage) << c.stored << "/" << c.count;
    EXPECT_EQ(list->getListView()->getItemCount(), c.rows) << c.stored << "/" << c.count;
    if (!c.asksPage) {
      // A bounce on a box that the server counts empty shows none of the stale stored mails.
      list->scrollCB(list->getListView(), engine::ScrollEvent::BounceBottom);
      EXPECT_EQ(list->getListView()->getItemCount(), c.rows) << "bounce " << c.stored << "/" << c.count;
    }
    // Both holds on the screen are dropped before the step, so that its waiting page handler goes
    // with it; the last case leaves one waiting.
    body_->removeFromParent();
    body_ = nullptr;
    driver_.step();
    EXPECT_FALSE(awaits(msg::MailList)) << "the screen takes its handlers with it";
  }
  // Page 1 of the last case: only the new id joins the store.
  open();
  // Dropping the screen left ids 1 to 12 in the store. The page brings 13, 12 and 11, of which
  // only 13 is new, so the count becomes 13 and not 15.
  reply(msg::MailCount, ok(R"({"count":13})"));
  reply(msg::MailList, ok(entries({13, 12, 11})));
  EXPECT_EQ(KvMailStore::count(), 13);
}

// The count of 5 stays above what is stored throughout, so the bounce has a reason to ask for
// another page.
TEST_F(MailScreen, RowsShowTheEntryAndAMailIdGetsOneRowWhateverThePagesRepeat) {
  KvMailListView* list = open();
  reply(msg::MailCount, ok(R"({"count":5})"));
  reply(msg::MailList, ok(entries({7, 8})));
  ASSERT_EQ(list->getListView()->getItemCount(), 2);
  engine::Widget* row = list->getListView()->getItem(0);
  EXPECT_EQ(row->findWidget<engine::Text>("Item_Title_Value")->getString(), "t7");
  EXPECT_EQ(row->findWidget<engine::Text>("Item_Sender_Value")->getString(), "甲");
  // The row shows the day alone; the time of day sent by entry() is left out.
  EXPECT_EQ(row->findWidget<engine::Text>("Item_Sender_time_value")->getString(), "2026-12-28");
  EXPECT_EQ(rowMark(0), "tag_mail_unread.png");

  // Page 2 repeating both beside a new one: no second row, no second entry.
  list->scrollCB(list->getListView(), engine::ScrollEvent::BounceBottom);
  ASSERT_TRUE(awaits(msg::MailList)) << "the store holds fewer than the server counts";
  reply(msg::MailList, ok(entries({8, 7, 6})));
  // From {8, 7, 6} only 6 is new; it goes below the rows already there, whatever its place in the
  // reply.
  EXPECT_EQ(list->getRowIds(), (std::vector<std::uint64_t>{7, 8, 6}));
  EXPECT_EQ(KvMailStore::count(), 3);
}

// The page number rises at the bounce, before the reply, and an empty reply takes it back: 1 stays
// 1, while 4 returns to 3, so the next bounce would ask for 4 again. The count of 30 is never
// reached, so each bounce asks.
TEST_F(MailScreen, EmptyPagesStepBackButNeverBelowOne) {
  store(entries({1}));
  KvMailListView* list = open();
  reply(msg::MailCount, ok(R"({"count":30})"));
  reply(msg::MailList, ok("[]"));
  EXPECT_EQ(list->getPage(), 1);
  for (const int page : {2, 3}) {
    list->scrollCB(list->getListView(), engine::ScrollEvent::BounceBottom);
    EXPECT_EQ(list->getPage(), page);
    reply(msg::MailList, ok(entries({std::uint64_t(page * 10)})));
  }
  list->scrollCB(list->getListView(), engine::ScrollEvent::BounceBottom);
  EXPECT_EQ(list->getPage(), 4);
  reply(msg::MailList, ok("[]"));
  EXPECT_EQ(list->getPage(), 3);
}

// Two mails are stored and the count is 3, so a page is asked for. Its mail 3 fills the store up
// to the count, and the bounce then has nothing to ask for and adds rows 1 and 2 below.
TEST_F(MailScreen, ABounceThatAsksNoPageGivesTheOlderStoredMailsTheirRows) {
  store(entries({1, 2}));
  KvMailListView* list = open();
  reply(msg::MailCount, ok(R"({"count":3})"));
  reply(msg::MailList, ok(entries({3})));
  EXPECT_EQ(list->getRowIds(), (std::vector<std::uint64_t>{3}));
  list->scrollCB(list->getListView(), engine::ScrollEvent::BounceBottom);
  EXPECT_FALSE(awaits(msg::MailList));
  EXPECT_EQ(list->getRowIds(), (std::vector<std::uint64_t>{3, 1, 2}));
}

// The unread number goes from 2 to 1, from 1 to 0, and stays at 0 rather than dropping below it.
TEST_F(MailScreen, OpeningAnUnreadMailMarksItOnceAndKeepsItOnTheDevice) {
  for (const int unread : {2, 1, 0}) {
    role().setUnReadMailNum(unread);
    KvMailListView* list = openWith({501});
    tapRow(0);
    EXPECT_FALSE(controlsShown());
    ASSERT_TRUE(awaits(msg::MailRead));
    reply(msg::MailRead, ok(mail(501, 42, "")));
    EXPECT_EQ(role().getUnReadMailNum(), unread >= 2 ? unread - 1 : 0) << unread;
    EXPECT_FALSE(list->isVisible());
    engine::Widget* detail = list->getDetail();
    ASSERT_NE(detail, nullptr);
    // The format signs must come through untouched, as the text of a mail is data and not a
    // format.
    EXPECT_EQ(detail->findWidget<engine::Text>("read_content_value")->getString(), "内容 %s %d");
    EXPECT_TRUE(detail->findWidget("read_huifu")->isTouchEnabled());
    // An empty string is how decodeMailFiles() tells that no copy is kept, so anything else shows
    // that the mail was saved.
    EXPECT_NE(KvCipherUtil::decodeMailFiles(501), "");

    tapDetail("read_back");
    EXPECT_TRUE(controlsShown());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(rowMark(0), "tag_mail_read.png");
    // Again: the kept file answers, and nothing more is counted.
    role().setUnReadMailNum(5);
    tapRow(0);
    EXPECT_FALSE(awaits(msg::MailRead));
    EXPECT_EQ(role().getUnReadMailNum(), 5);
    body_->removeFromParent();
    // Forgets mail 501 and its kept copy. Otherwise the next round would find it on the device and
    // send no read request.
    KvMailStore::deleteAllMails();
    driver_.step();
  }
}

// The counterpart of sender 42 above: with sender 0 there is nobody to answer, so the button is
// both disabled and closed to touches.
TEST_F(MailScreen, ASystemMailCannotBeAnswered) {
  openWith({501});
  tapRow(0);
  reply(msg::MailRead, ok(mail(501, 0, "")));
  auto* answer = body_->getMailList()->getDetail()->findWidget<engine::Button>("read_huifu");
  EXPECT_FALSE(answer->isTouchEnabled());
  EXPECT_FALSE(answer->isEnabled());
}

// One detail page after another is opened on the same list, so values left from the first mail
// would show up in the next ones.
TEST_F(MailScreen, AttachmentsAreCountedWholeAndNeverCarriedToTheNextMail) {
  KvMailListView* list = openWith({1, 2, 3, 4});
  tapRow(0);
  reply(msg::MailRead, ok(mail(1, 0, R"({\"coin\":300,\"gem\":20,\"equip\":[4,10,16],\"card\":[740,745]})")));
  EXPECT_EQ(filledSlots(), 4);
  EXPECT_EQ(list->getCoin(), 300);
  EXPECT_EQ(list->getGem(), 20);
  EXPECT_EQ(list->getEquipCount(), 3);
  EXPECT_EQ(list->getCardCount(), 2);
  auto* coins = list->getDetail()->findWidget("read_iv1")->findWidget<engine::Text>("tv");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->getString(), "300");
  shot("mail_attachments");

  // Then mails whose "contains" is empty or not JSON: nothing of the first stays.
  for (const auto& [row, contains] : {std::pair{1, ""}, std::pair{2, "{oops"}}) {
    tapDetail("read_back");
    tapRow(row);
    // Row 1 holds mail 2 and row 2 holds mail 3, as the ids start at 1 and the rows at 0.
    reply(msg::MailRead, ok(mail(static_cast<std::uint64_t>(row) + 1, 0, contains)));
    EXPECT_EQ(filledSlots(), 0) << contains;
    EXPECT_EQ(list->getCoin() + list->getGem() + list->getEquipCount() + list->getCardCount(), 0) << contains;
    EXPECT_TRUE(list->getAttachments().isNull()) << contains;
    tapDetail("read_get");
    EXPECT_EQ(toastText(), "没有物品可以领取");
    EXPECT_FALSE(awaits(msg::MailTake));
  }
  // Cards alone: the first card's picture with the number of cards.
  tapDetail("read_back");
  tapRow(3);
  reply(msg::MailRead, ok(mail(4, 0, R"({\"card\":[740,745,746]})")));
  // Three cards still fill one slot; their number is told by the label on it.
  EXPECT_EQ(filledSlots(), 1);
  EXPECT_EQ(list->getCardCount(), 3);
  auto* number = list->getDetail()->findWidget("read_iv1")->findWidget<engine::Text>("card_count");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->getString(), "3");
}

TEST_F(MailScreen, AMailThatCannotBeOpenedGivesTheScreenBackAndIsAskedForAgain) {
  openWith({501});
  tapRow(0);
  reply(msg::MailRead, R"({"code":452})");
  EXPECT_EQ(toastText(), "错误信息:未知,错误代码:452");
  EXPECT_TRUE(controlsShown());
  EXPECT_EQ(body_->getMailList()->getDetail(), nullptr);

  // An unreadable kept file is told once, goes, and the next tap asks the server.
  KvCipherUtil::encodeMailFiles(501, engine::JsonView::parse(R"("not a mail")").value());
  // The kept text is valid JSON but a string instead of an object, so it can be decoded and still
  // not be read as a mail.
  tapRow(0);
  EXPECT_EQ(toastText(), "错误信息:服务器回复无法读取,错误代码:1");
  EXPECT_TRUE(controlsShown());
  EXPECT_FALSE(awaits(msg::MailRead));
  EXPECT_EQ(KvCipherUtil::decodeMailFiles(501), "");
  tapRow(0);
  EXPECT_TRUE(awaits(msg::MailRead));
}

// Money and gems are set after the mail is read, so the difference comes from the take alone: 1000
// + 300 = 1300 and 5 + 20 = 25. The take reply names only the new equipment and card; the coins
// and gems are credited from the mail's own attachments.
TEST_F(MailScreen, TakingCreditsTheMailOnceAndRemembersIt) {
  KvMailListView* list = openWith({501});
  tapRow(0);
  reply(msg::MailRead, ok(mail(501, 0, R"({\"coin\":300,\"gem\":20,\"equip\":[4],\"card\":[740]})")));
  role().setMyMoney(1000);
  role().setMyGem(5);
  tapDetail("read_get");
  ASSERT_TRUE(awaits(msg::MailTake));
  reply(msg::MailTake, ok(R"({"equip":[{"pkgId":9001,"equipId":4}],"card":[{"pkgId":9002,"cardId":740}]})"));
  EXPECT_EQ(toastText(), "领取成功!");
  EXPECT_EQ(role().getMyMoney(), 1300u);
  EXPECT_EQ(role().getMyGem(), 25);
  EXPECT_EQ(KvDataMgr::getInstance()->getequipsOnPackage().size(), 1u);
  EXPECT_EQ(KvDataMgr::getInstance()->getTotalCards().size(), 1u);
  // The mark must reach the stored entry as well as the open list, or the mail could be taken
  // again once it is reopened.
  EXPECT_EQ(KvMailStore::mail(501).value()["containsReceived"].asInt(), 1);
  EXPECT_EQ(list->getReceived(), 1);

  tapDetail("read_get");
  EXPECT_EQ(toastText(), "此邮件已经领取");
  EXPECT_FALSE(awaits(msg::MailTake));
  // Reopened from the kept file, the mail is still taken.
  tapDetail("read_back");
  tapRow(0);
  tapDetail("read_get");
  EXPECT_EQ(toastText(), "此邮件已经领取");
  EXPECT_EQ(role().getMyMoney(), 1300u);
}

// Coins may be credited only after an accepted reply: the total stays at 1000 and the mail stays
// untaken.
TEST_F(MailScreen, ARefusedTakeChangesNothing) {
  openWith({501});
  tapRow(0);
  reply(msg::MailRead, ok(mail(501, 0, R"({\"coin\":300})")));
  role().setMyMoney(1000);
  tapDetail("read_get");
  reply(msg::MailTake, R"({"code":1250,"data":{}})");
  EXPECT_EQ(toastText(), "错误信息:未知,错误代码:1250");
  EXPECT_EQ(role().getMyMoney(), 1000u);
  EXPECT_EQ(body_->getMailList()->getReceived(), 0);
}

// The mail carries one card and one piece of equipment. A bag size of 1 is refused and 50 passes,
// so each case meets the message of the one bag that is too small.
TEST_F(MailScreen, AFullBagOffersToClearItAndSendsNothing) {
  const struct {
    int cardRoom, equipRoom;
    const char* message;
  } cases[] = {{1, 50, "卡包快满了,请先去清理!"}, {50, 1, "装备包裹快满了，请先去清理!"}};
  for (const auto& c : cases) {
    role().setMyCardTotalPackageSize(c.cardRoom);
    role().setMyEquipTotalPackageSize(c.equipRoom);
    openWith({501});
    tapRow(0);
    // In the second round mail 501 is still kept from the first, so the tap may open that copy
    // without asking the server.
    if (awaits(msg::MailRead)) reply(msg::MailRead, ok(mail(501, 0, R"({\"equip\":[4],\"card\":[740]})")));
    tapDetail("read_get");
    ASSERT_NE(confirmation(), nullptr) << c.message;
    EXPECT_EQ(confirmation()->getMessage(), c.message);
    EXPECT_FALSE(awaits(msg::MailTake));
    engine::Ref<KvMailBody> screen = body_;
    ASSERT_TRUE(answer(true));
    EXPECT_EQ(screen->getParent(), nullptr) << "OK leaves the mail screen";
    // The screen has already removed itself after OK, so only the test's own hold is left to drop
    // before the next round.
    body_ = nullptr;
    driver_.step();
  }
}

TEST_F(MailScreen, DeletingOneOrAllForgetsTheKeptMails) {
  KvMailListView* list = openWith({1, 2});
  tapRow(0);
  reply(msg::MailRead, ok(mail(1, 0, "")));
  tapDetail("read_delete");
  ASSERT_TRUE(awaits(msg::MailDelete));
  reply(msg::MailDelete, ok("{}"));
  EXPECT_TRUE(controlsShown());
  EXPECT_EQ(list->getRowIds(), (std::vector<std::uint64_t>{2}));
  EXPECT_EQ(KvCipherUtil::decodeMailFiles(1), "");
  EXPECT_FALSE(KvMailStore::contains(1));

  // With mail 1 gone, row 0 is now mail 2. Reading it keeps a copy, so that delete-all has a file
  // to remove.
  tapRow(0);
  reply(msg::MailRead, ok(mail(2, 0, "")));
  tapDetail("read_back");
  driver_.tap(Driver::centreOf(*body_->getDeleteAllButton()));
  driver_.step();
  ASSERT_TRUE(awaits(msg::MailDeleteAll));
  EXPECT_EQ(scene()->getChildByTag(9999), nullptr) << "delete-all shows no overlay";
  reply(msg::MailDeleteAll, ok("{}"));
  EXPECT_EQ(list->getListView()->getItemCount(), 0);
  EXPECT_EQ(KvMailStore::count(), 0);
  EXPECT_EQ(KvCipherUtil::decodeMailFiles(2), "");

  // With nothing stored, delete-all sends nothing.
  driver_.tap(Driver::centreOf(*body_->getDeleteAllButton()));
  driver_.step();
  EXPECT_FALSE(awaits(msg::MailDeleteAll));
}

// The id is the largest unsigned 64-bit value. Passing through a signed type would print -1, and a
// double would round it up to a number ending in 616.
TEST_F(MailScreen, TheIdLineShowsThePlayersWholeId) {
  role().setUserServerID(18446744073709551615ull);
  open();
  EXPECT_EQ(body_->getIdText()->getString(), "你的ID: 18446744073709551615");
}

TEST(MailStore, AStoredListThatDoesNotParseIsReadAsEmptyAndReplacedOnlyByAnAdd) {
  Driver driver;
  const std::string key = KvSafeConfigure::defaultConfigure()->makeUserKey("mailList");
  // Reads the raw text past KvMailStore, as a count of 0 alone cannot tell a list left alone from
  // one that was overwritten.
  const auto stored = [&] { return KvSafeConfigure::defaultConfigure()->getStringForKey(key.c_str()); };
  const auto broken = [&] { KvSafeConfigure::defaultConfigure()->setStringForKey(key.c_str(), "[{"); };
  broken();
  EXPECT_FALSE(KvMailStore::list().has_value());
  EXPECT_EQ(KvMailStore::count(), 0);
  KvMailStore::deleteAllMails();
  EXPECT_EQ(stored(), "[{");
  // Unlike delete-all, deleting a single id writes the list back, and text that did not parse is
  // saved as "null". The broken text is therefore put back before the append.
  KvMailStore::deleteMailListFromFile(1);
  EXPECT_EQ(stored(), "null");
  broken();
  KvMailStore::append(engine::JsonView::parse(entry(5)).value());
  EXPECT_EQ(KvMailStore::count(), 1);
  EXPECT_TRUE(KvMailStore::contains(5));
}

}  // namespace
}  // namespace korve::test
