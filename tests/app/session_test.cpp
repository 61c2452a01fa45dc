/*
 * Plays sign-in, role creation, reconnects, kick-offs and data loading from the taps of a player
 * or the calls of a view down to the stored records. Replies come by two ways: the game server
 * answers over a real socket, so those tests poll with waitFor, while deliver hands a message
 * straight to the network manager and steps one frame. Much of the state sits in the data and
 * network singletons, so the checks look there, at the running scene, the toast and the loading
 * overlay.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/scenes/select_hero_scene.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "net/network_mgr.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/files/json.h"
#include "quests/guide_helper.h"
#include "session_fixture.h"
#include "ui/controller/request.h"
#include "ui/global_timer.h"
#include "ui/layers/loading.h"

namespace korve::test {
namespace {

/// A screen that counts the answers of the loaders.
class CountingView : public engine::Node, public KvMessageCB {
 public:
  static CountingView* create() { return engine::make<CountingView>(); }
  void updateUI(int messageId, const std::string& text) override {
    ids.push_back(messageId);
    texts.push_back(text);
  }
  std::vector<int> ids;
  std::vector<std::string> texts;
};

class Session : public SessionTest {
 protected:
  /// Signs in and shows the server list.
  void toServerList() {
    // The assertion ends only this helper on failure, not the test that called it, and it needs
    // the helper to return void.
    openLogin();
    signIn("tester01", "secret99", "ZEL_Login_Login");
    ASSERT_TRUE(waitFor([&] { return serverListShown(); }));
  }
  KvSelectHeroScene* selectHero() const {
    engine::Scene* running = engine::runningScene();
    // The hero screen is the first child of its scene. The cast gives null while another screen
    // runs, and the count guards front() on an empty scene, so the call can be polled during a
    // scene change.
    return running && running->getChildrenCount() > 0 ? dynamic_cast<KvSelectHeroScene*>(running->getChildren().front())
                                                      : nullptr;
  }
  static engine::JsonView json(const std::string& text) {
    // Text that does not parse becomes an empty view, so a bad message fails the comparisons
    // instead of reading an empty optional.
    return engine::JsonView::parse(text).value_or(engine::JsonView());
  }
  bool overlay() const { return engine::runningScene()->getChildByTag(TAG_LOADING) != nullptr; }
  /// Hands a reply or push to the engine thread as the socket would.
  void deliver(int id, const std::string& text) {
    KvNetworkMgr::getInstance()->send(id, text);
    driver_.step();
  }
};

TEST_F(Session, ANewRoleIsNamedAfterARefusedName) {
  // Code 314 to the sign-in leads to the hero screen, where the role is made.
  game_.reply(msg::EnterServer, R"({"code": 314})");
  toServerList();
  driver_.tap("七区");
  // The index is the id from the server list, 7, not the entry's place, which is 0.
  EXPECT_EQ(KvDataMgr::getInstance()->getServerIndex(), 7);
  ASSERT_TRUE(waitFor([&] { return selectHero() != nullptr; }));
  const engine::JsonView login = json(game_.last(msg::EnterServer));
  EXPECT_EQ(login["svrId"].asInt(), 7);
  EXPECT_EQ(login["taken"].asString(), "tok-42");
  EXPECT_EQ(login.members().size(), 2u);

  KvSelectHeroScene* hero = selectHero();
  EXPECT_EQ(hero->getJob(), 1) << "hero 1 is chosen at first";
  EXPECT_EQ(hero->getHeroPicture()->getPictureName(), "ui_selectrole_role_1.png");
  driver_.step(5);
  saveShot(driver_, "create_role");
  driver_.tap(Driver::centreOf(*hero->getHeroButton(2)));
  EXPECT_EQ(hero->getJob(), 2);
  EXPECT_EQ(hero->getDescription()->getText(), text("str_hero_2", "hero2"));
  EXPECT_TRUE(hero->getHeroButton(2)->isSelected());
  EXPECT_FALSE(hero->getHeroButton(1)->isSelected());

  driver_.tap(Driver::centreOf(*hero->getOkItem()));
  ASSERT_NE(hero->getNameBox(), nullptr);
  EXPECT_FALSE(hero->getHeroButton(1)->isEnabled()) << "the dialog has no way back";
  // The name is checked first.
  driver_.tap(Driver::centreOf(*hero->getNameOkItem()));
  EXPECT_EQ(toastText(), text("str_nameempty", "can not empty!"));
  typeInto(hero->getNameBox(), "it's");
  driver_.tap(Driver::centreOf(*hero->getNameOkItem()));
  EXPECT_EQ(toastText(), text("str_hint_illeagalname", "昵称含有非法字符"));
  EXPECT_EQ(game_.count(msg::CreateRole), 0);
  // The refused text has to go first; the name sent later is compared with "Ann" alone.
  hero->getNameBox()->setText("");
  typeInto(hero->getNameBox(), "Ann");

  // The server holds its answer back, so that the dialog is seen waiting for it whatever the timing.
  game_.silence(msg::CreateRole);
  driver_.tap(Driver::centreOf(*hero->getNameOkItem()));
  ASSERT_TRUE(waitFor([&] { return game_.count(msg::CreateRole) == 1; }));
  EXPECT_FALSE(hero->getNameBox()->isEnabled());
  // The refusal comes by hand, since the silenced server will not send one. Only after it are the
  // box and button expected back.
  KvNetworkMgr::getInstance()->send(msg::CreateRole, R"({"code": 325})");
  ASSERT_TRUE(waitFor([&] { return toastText() == "昵称已经存在,请重新输入!"; }));
  const engine::JsonView create = json(game_.last(msg::CreateRole));
  EXPECT_EQ(create["job"].asInt(), 2);
  EXPECT_EQ(create["nickname"].asString(), "Ann");
  EXPECT_FALSE(overlay());
  EXPECT_TRUE(hero->getNameBox()->isEnabled());
  EXPECT_TRUE(hero->getNameOkItem()->isEnabled());
  driver_.step();
  saveShot(driver_, "create_role_refused");

  game_.reply(msg::CreateRole, R"({"code": 200})");
  driver_.tap(Driver::centreOf(*hero->getNameOkItem()));
  ASSERT_TRUE(waitFor([&] { return gRookieGuideEnabled; }));
  EXPECT_EQ(KvDataMgr::getInstance()->getRegisterChaID(), 2);
  EXPECT_EQ(KvDataMgr::getInstance()->getMyRoleInfo()->getMyJob(), 2);
  EXPECT_EQ(KvDataMgr::getInstance()->getMyRoleInfo()->getMycolor(), 1);
  EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::CreateRole));
}

TEST_F(Session, AnUnreadableOrLostAnswerToTheNameLeavesTheDialogUsable) {
  game_.reply(msg::EnterServer, R"({"code": 314})");
  toServerList();
  driver_.tap("七区");
  ASSERT_TRUE(waitFor([&] { return selectHero() != nullptr; }));
  KvSelectHeroScene* hero = selectHero();
  driver_.tap(Driver::centreOf(*hero->getOkItem()));
  typeInto(hero->getNameBox(), "Ann");

  game_.reply(msg::CreateRole, "not json");
  driver_.tap(Driver::centreOf(*hero->getNameOkItem()));
  // The tap locks the box, so its return marks the moment the bad reply was handled.
  ASSERT_TRUE(waitFor([&] { return hero->getNameBox()->isEnabled(); }));
  EXPECT_FALSE(overlay());
  EXPECT_EQ(toastText(), KvRequest::errorText(1));

  // The link is replaced or goes while 102 is awaited: the dialog comes back.
  game_.silence(msg::CreateRole);
  // A reconnect signs in again, and 200 lets it do so without leaving this screen.
  game_.reply(msg::EnterServer, R"({"code": 200})");
  const std::function<void()> losses[] = {[] { KvSceneController::getInstance()->reconnect(); },
                                          [] { KvNetworkMgr::getInstance()->stopSocket(); }};
  for (const auto& lose : losses) {
    // "Ann" is still in the box from above, so both rounds pass the name check and lock the button
    // before the link is lost.
    driver_.tap(Driver::centreOf(*hero->getNameOkItem()));
    EXPECT_FALSE(hero->getNameOkItem()->isEnabled());
    lose();
    driver_.step(2);
    EXPECT_TRUE(hero->getNameOkItem()->isEnabled());
    EXPECT_TRUE(hero->getNameBox()->isEnabled());
    EXPECT_FALSE(overlay());
  }
}

TEST_F(Session, SignedInElsewhereAndADeadServerLeaveTheListUsable) {
  // Nothing is expected to listen on port 1, so picking server 3 fails to connect, while server 7
  // is the test's own.
  setAccountReply(
      accountReply(R"([{"id": 3, "name": "三区", "state": 0, "character": 0, "ip": "127.0.0.1", "port": 1},)"
                   R"( {"id": 7, "name": "七区", "state": 0, "character": 0, "ip": "127.0.0.1", "port": )" +
                   std::to_string(game_.port()) + "}]"));
  toServerList();
  driver_.tap("三区");
  // Twice the usual 600 frames: with 2 ms of sleep in each, the failure has at least 2.4 seconds
  // of real time to show.
  ASSERT_TRUE(waitFor([&] { return toastText() == "不能与服务器建立连接，请检查网络设置！"; }, 1200));
  EXPECT_FALSE(overlay());

  game_.reply(msg::EnterServer, R"({"code": 203})");
  driver_.tap("七区");
  ASSERT_TRUE(waitFor([&] { return toastText() == "账号已经在别处登录，点击重试!"; }));
  EXPECT_FALSE(overlay());
  EXPECT_EQ(game_.connections(), 1) << "the failed client went before the new pick";
  game_.reply(msg::EnterServer, R"({"code": 314})");
  driver_.tap("七区");
  ASSERT_TRUE(waitFor([&] { return selectHero() != nullptr; }));
  EXPECT_EQ(game_.count(msg::EnterServer), 2);
}

TEST_F(Session, AReconnectSignsInAgainWithoutAnOverlayAndKeepsTheScene) {
  game_.reply(msg::EnterServer, R"({"code": 314})");
  toServerList();
  driver_.tap("七区");
  ASSERT_TRUE(waitFor([&] { return selectHero() != nullptr; }));
  engine::Scene* current = engine::runningScene();

  game_.reply(msg::EnterServer, R"({"code": 200})");
  KvLoading::createWithTag(TAG_PURCHASE_LOADING);
  KvSceneController::getInstance()->reconnect();
  EXPECT_FALSE(overlay());
  // A receipt in flight gets no answer on the new link: its overlay goes and the check comes again.
  EXPECT_EQ(engine::runningScene()->getChildByTag<KvLoading>(TAG_PURCHASE_LOADING), nullptr);
  EXPECT_TRUE(KvGlobalTimer::getInstance()->isReceiptCheckScheduled());
  // The count alone is met as soon as the request arrives; the missing handler shows that the
  // reply has been handled too.
  ASSERT_TRUE(
      waitFor([&] { return game_.count(msg::EnterServer) == 2 && !KvNetworkMgr::getInstance()->hasHandler(101); }));
  EXPECT_EQ(engine::runningScene(), current);
  EXPECT_FALSE(overlay());
  EXPECT_EQ(game_.connections(), 2);
  EXPECT_EQ(json(game_.last(msg::EnterServer))["taken"].asString(), "tok-42");

  // Signed in elsewhere: it tries again at once, for as long as the server says so.
  game_.reply(msg::EnterServer, R"({"code": 203})");
  KvSceneController::getInstance()->reconnect();
  // Two sign-ins were counted before, so 5 takes three more: the reconnect's own and at least two
  // retries. The bound is open because retries go on while the test polls.
  ASSERT_TRUE(waitFor([&] { return game_.count(msg::EnterServer) >= 5; }));
  game_.reply(msg::EnterServer, R"({"code": 200})");
  ASSERT_TRUE(waitFor([&] { return !KvNetworkMgr::getInstance()->hasHandler(msg::EnterServer); }));
  EXPECT_EQ(engine::runningScene(), current);
  EXPECT_FALSE(overlay());
}

TEST_F(Session, AKickOffLeadsBackToAFilledLoginWithFreshData) {
  game_.reply(msg::EnterServer, R"({"code": 314})");
  toServerList();
  driver_.tap("七区");
  ASSERT_TRUE(waitFor([&] { return selectHero() != nullptr; }));

  deliver(msg::PushKickOff, "{}");
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_EQ(confirmation()->getMessage(), text("str_kickoff", "kick off by server!"));
  EXPECT_EQ(confirmation()->getCancelButton(), nullptr);
  EXPECT_TRUE(answer(true));
  driver_.step();
  KvLoginMediator* mediator = login();
  ASSERT_NE(mediator, nullptr);
  // The form is filled with what was typed before the kick-off, though the session data is gone:
  // the server index is back at -1 and the stored login reply is empty.
  EXPECT_EQ(mediator->getAccountBox()->getText(), "tester01");
  EXPECT_EQ(mediator->getPasswordBox()->getText(), "secret99");
  EXPECT_EQ(KvDataMgr::getInstance()->getServerIndex(), -1);
  EXPECT_TRUE(KvDataMgr::getInstance()->getMessageDataByID(msg::LoginReply).empty());
}

TEST_F(Session, LoadersStoreTheHoldingsAndAnswerFromTheCacheAfterwards) {
  KvSceneController& controller = *KvSceneController::getInstance();
  CountingView* view = CountingView::create();
  // The view is in no scene, so this reference is what keeps it alive through the frames that
  // deliver steps. Dropping it further down frees the view.
  engine::Ref<CountingView> keep = view;

  controller.getCards(view);
  EXPECT_TRUE(overlay());
  // The id 9000000000 is above 4294967295, the largest 32-bit value, so a narrower type anywhere
  // on the way would change it. The zeros in h are dropped: [0, 7, 0] becomes {7}.
  deliver(msg::Cards, R"({"code": 200, "data": [{"a": 9000000000, "b": 12, "c": 3, "g": 1, "h": [0, 7, 0]}]})");
  ASSERT_EQ(view->ids, std::vector<int>{msg::Cards});
  EXPECT_FALSE(overlay());
  const ItemList cards = KvDataMgr::getInstance()->getTotalCards();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0]->getItemServerID(), 9000000000u);
  EXPECT_EQ(cards[0]->getItemLocalID(), 12);
  EXPECT_EQ(cards[0]->getEquipments(), std::vector<std::uint64_t>{7});
  EXPECT_EQ(cards[0]->getItemServerType(), ItemType::Card);
  EXPECT_TRUE(cards[0]->getEquipCached());
  // No message is delivered before the next check, so the second answer can come only from within
  // this call.
  controller.getCards(view);
  EXPECT_EQ(view->ids.size(), 2u) << "answered at once from the cache";
  EXPECT_FALSE(overlay());

  // The reply gives no job for the player's own hero, id 0; it is taken from the role record,
  // hence 3 for the second place.
  KvDataMgr::getInstance()->getMyRoleInfo()->setMyJob(3);
  controller.getMatrixInfo(view);
  // The id picks the kind of place: -1 is open, -2 locked, 0 the player's own hero. For the other
  // two the type decides: 55 with type 1 is a hired hero, 56 with type 0 a card, whose cardId 4
  // becomes the local id.
  deliver(
      msg::Formation,
      R"({"code": 200, "data": {"matrix": [{"pos": 1, "id": -1}, {"pos": 2, "id": 0}, {"pos": 3, "id": -2},)"
      R"( {"pos": 4, "id": 55, "type": 1, "nickname": "Bo", "level": 9}, {"pos": 5, "id": 56, "type": 0, "cardId": 4}]}})");
  const ItemList places = KvDataMgr::getInstance()->getMatrixInfo();
  ASSERT_EQ(places.size(), 5u);
  EXPECT_EQ(places[0]->getItemServerState(), ItemState::OpenSlot);
  // Ids are unsigned, so -1 is kept as 18446744073709551615, the highest 64-bit value.
  EXPECT_EQ(places[0]->getItemServerID(), static_cast<std::uint64_t>(-1));
  EXPECT_EQ(places[1]->getItemServerType(), ItemType::OwnHero);
  EXPECT_EQ(places[1]->getItemServerJob(), 3);
  EXPECT_EQ(places[2]->getItemServerState(), ItemState::LockedSlot);
  EXPECT_EQ(places[3]->getItemServerType(), ItemType::HiredHero);
  EXPECT_EQ(places[3]->getItemServerNickName(), "Bo");
  EXPECT_EQ(places[4]->getItemServerType(), ItemType::Card);
  EXPECT_EQ(places[4]->getItemLocalID(), 4);
  EXPECT_EQ(places[4]->getItemServerPos(), 5);

  // A refusal or an unreadable reply stores nothing and tells the view nothing.
  for (const char* reply : {R"({"code": 500})", "oops"}) {
    SCOPED_TRACE(reply);
    const std::size_t heard = view->ids.size();
    controller.getEquips(view);
    deliver(msg::Equipments, reply);
    EXPECT_EQ(view->ids.size(), heard);
    // The cache bit must stay clear after a failure, or the next getEquips would answer from an
    // empty cache instead of asking.
    EXPECT_EQ(KvDataMgr::getInstance()->getDataCachedType() & KvDataMgr::CachedEquips, 0u);
    EXPECT_FALSE(toastText().empty());
  }
  controller.getEquips(view);
  deliver(msg::Equipments,
          R"({"code": 200, "data": {"unused": [{"equipId": 3, "pkgId": 70, "level": 2}], "used": []}})");
  ASSERT_EQ(KvDataMgr::getInstance()->getequipsOnPackage().size(), 1u);
  // Level 2 in the reply is stored as rank 1, one lower.
  EXPECT_EQ(KvDataMgr::getInstance()->getequipsOnPackage()[0]->getStrengthenRank(), 1);

  // A view that went while its reply was awaited is not called: a call would touch freed memory.
  controller.getEmployers(view);
  keep = nullptr;
  driver_.step();
  deliver(msg::HiredHeroes,
          R"({"code": 200, "data": [{"id": 5, "inMatrix": 1, "skill": [{"skillId": 8, "tec": 2}]}]})");
  ASSERT_EQ(KvDataMgr::getInstance()->getTotalEmployers().size(), 1u);
  EXPECT_EQ(KvDataMgr::getInstance()->getTotalEmployers()[0]->getItemServerState(), ItemState::InFormation);
  EXPECT_EQ(KvDataMgr::getInstance()->getTotalEmployers()[0]->getItemServerSkill01(), 8);
  EXPECT_NE(KvDataMgr::getInstance()->getDataCachedType() & KvDataMgr::CachedEmployers, 0u);
}

TEST_F(Session, FinishedEvolutionsAndCompoundsChangeTheCardAndSaySo) {
  KvNetworkMgr::getInstance()->registerExceptionHandler();
  struct Case {
    int push;
    const char* posted;
    const char* toast;
    bool sameRecord;
  };
  const Case cases[] = {{msg::PushCardEvolved, "cardevolvedone", "进化完成!", true},
                        {msg::PushCardCompounded, "cardcompounddone", "合成完成!", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.push);
    // Fresh data per case: the card of the first would otherwise still be in the list and spoil
    // the count of one.
    KvDataMgr::destroyInstance();
    KvDataMgr::getInstance()->addCards(50, 3);
    KvDataMgr::getInstance()->setCardState(50, ItemState::Evolving);
    // The reference keeps the old record alive after a replacement. Without it the new record
    // could get the same address, and the comparison would wrongly report one record.
    const engine::Ref<KvServerBaseItemInfo> before = KvDataMgr::getInstance()->getTotalCards().at(0);
    engine::Node* owner = engine::Node::create();
    int heard = 0;
    engine::notifications().addObserver(owner, c.posted, [&heard](engine::Object*) { ++heard; });
    KvLoading::create();
    deliver(c.push, R"({"result": {"pkgId": 50, "cardId": 9}})");
    EXPECT_FALSE(overlay());
    ASSERT_EQ(KvDataMgr::getInstance()->getTotalCards().size(), 1u);
    const KvServerBaseItemInfo* after = KvDataMgr::getInstance()->getTotalCards()[0];
    EXPECT_EQ(after->getItemLocalID(), 9);
    EXPECT_EQ(after->getItemServerID(), 50u);
    // An evolution changes the record in place, so whoever holds it sees the new local id; a
    // compound puts a new record with the same server id in the list.
    EXPECT_EQ(after == before.get(), c.sameRecord);
    if (c.sameRecord) {
      EXPECT_EQ(after->getItemServerState(), ItemState::Idle);
    }
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(toastText(), c.toast);

    // An unreadable push changes nothing.
    KvLoading::create();
    deliver(c.push, "garbage");
    EXPECT_FALSE(overlay());
    EXPECT_EQ(KvDataMgr::getInstance()->getTotalCards()[0]->getItemLocalID(), 9);
    EXPECT_EQ(heard, 1);
  }
}

}  // namespace
}  // namespace korve::test
