/*
 * Runs the guild store screen against a local server that records requests, and checks the goods
 * list, the purchases, the refresh countdown and the ways the store closes. The fixture links the
 * network manager to that server, puts a guild and a member record in the cache, and opens the
 * body layer with its mediator. Requests are read back with sent(), while answers are put straight
 * into the network manager with reply(), or skipped by posting the notification an answer would
 * cause. Each test calls open() first, since the mediator and the widgets are reached through the
 * body. The facade, network manager and timer are singletons, so TearDown undoes what a test left
 * in them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/app_fixture.h"
#include "app/application_facade.h"
#include "app/commands_proxy.h"
#include "data/cache_manager.h"
#include "data/data_format_scheme.h"
#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/army_info_object.h"
#include "data/records/army_member_info_object.h"
#include "data/records/army_store_item_list_object.h"
#include "data/records/army_store_item_object.h"
#include "data/records/base_item.h"
#include "data/records/item_detail_info.h"
#include "data/records/role_info.h"
#include "data/records/server_time_object.h"
#include "framework/mediator.h"
#include "guild/store/store_mediator.h"
#include "net/network_mgr.h"
#include "net/remote_proxy.h"
#include "platform/engine/widgets/image_view.h"
#include "platform/engine/widgets/layout_reader.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"
#include "support/frame_server.h"
#include "ui/colors.h"
#include "ui/global_timer.h"
#include "ui/layers/body_layer.h"
#include "ui/package/package_cell.h"
#include "ui/popups/toast.h"
#include "ui/sound.h"
#include "ui/value_bundle.h"

namespace korve::test {
namespace {

using Keys = KvDataFormatScheme;
using Item = KvArmyStoreItemObject;

/// Counts the guild screen's exit notice and notes it with the countdown's stops, in order.
class ExitWatcher : public KORVE::Mediator {
 public:
  // The mediator's name is the key under which the facade removes it in TearDown, so both places
  // must use the same string. It subscribes to the exit notice and the countdown's stop and to
  // nothing else.
  ExitWatcher() : Mediator("StoreExitWatcher", {note::V2M_Army_Sub_Exit_CB, note::V2M_Army_End_Store_Timer}) {}
  void handleNotification(const KORVE::INotification& notification) override {
    // The name is stored before it is compared, so order.back() below is the notification being
    // handled.
    order.push_back(notification.getNotificationName());
    if (order.back() == note::V2M_Army_Sub_Exit_CB) ++exits;
  }
  int exits = 0;
  std::vector<std::string> order;
};

/// The guild store on a running scene over the facade's proxy, linked to a server that records the requests and
/// answers nothing by itself. The player's guild has store level 2 and 7000 contribution left; he has 5000 of his own.
class GuildStoreScreen : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The port comes from the server object, and the connection is awaited before anything else is
    // set up, so that the requests made on opening have a link to go out on.
    KvNetworkMgr::getInstance()->startSocket("127.0.0.1", server_.port());
    ASSERT_TRUE(driver_.stepUntil([this] { return server_.connected(); }));
    facade_ = KvApplicationFacade::getInstance();
    proxy_ = static_cast<KvRemoteProxy*>(kvRemoteProxy());
    ASSERT_NE(proxy_, nullptr);
    proxy_->cleanCache();
    // The fixture holds its own reference, so the record can still be read whatever the facade
    // does with its registration.
    watcher_ = engine::make<ExitWatcher>();
    facade_->registerMediator(watcher_.get());
    KvRoleInfo* role = KvRoleInfo::create();
    role->setMyCardTotalPackageSize(50);
    role->setMyEquipTotalPackageSize(50);
    KvDataMgr::getInstance()->setMyRoleInfo(role);
    // Kept as a member because showGoods puts this same object into its bundles. A test can change
    // the store level here and show the goods again to see the figures follow.
    army_ = KvArmyInfoObject::create();
    army_->setArmyLevel(1);
    army_->setArmyStoreLevel(2);
    army_->setArmyContributeLeft(7000);
    KvCacheMgr::getInstance()->putObject(Keys::CacheKey_ArmyInfo, army_.get());
    KvArmyMemberInfoObject* member = KvArmyMemberInfoObject::create();
    member->setArmyMemberContributeLeft(5000);
    member->setArmyMemberContributeTotal(5000);
    KvCacheMgr::getInstance()->putObject(Keys::CacheKey_ArmyMyMemberInfo, member);
  }
  void TearDown() override {
    // The body goes first, while the facade and the network are still in place, because leaving
    // the scene makes the store send its countdown stop. A test that failed before open() has no
    // body, hence the check.
    if (body_) body_->removeFromParent();
    body_ = nullptr;
    // The timer is shared by the whole program, so a countdown still recorded here would otherwise
    // run on into the next test.
    KvGlobalTimer::getInstance()->cancleTimerEvent(KvGlobalTimer::ArmyStoreCountdown);
    KvNetworkMgr* network = KvNetworkMgr::getInstance();
    network->stopSocket();
    // Handlers are registered by message id in the shared network manager. Removing these three
    // keeps later answers from reaching handlers that belong to this test.
    for (int id : {msg::ArmyStoreItems, msg::ArmyStoreBuy, msg::ServerTime}) network->unRegisterHandler(id);
    facade_->removeMediator("StoreExitWatcher");
    proxy_->cleanCache();
    driver_.step();
    AppTest::TearDown();
  }

  /// Opens the screen as the guild screen does: the body, then the special goods asked for.
  void open() {
    body_ = KvBodyLayer::create("zel_army_store_1.json", KvArmyStoreMediator::create(), true);
    ASSERT_NE(body_, nullptr);
    body_->setPosition({0, 90});
    scene()->addChild(body_, 1000);
    // The notification carries the address of the kind, not its value. Being static, the variable
    // stays valid even if the pointer is used after open() returns. Its value 0 is the kind that
    // appears in the request for special goods.
    static int special = 0;
    facade_->sendNotification(note::V2M_Army_Start_Store, &special, "");
    driver_.step();
  }
  // The cast needs no check because open() creates the body with this very mediator type. It must
  // not be called before open().
  KvArmyStoreMediator* mediator() const { return static_cast<KvArmyStoreMediator*>(body_->getMediator()); }
  template <class T = engine::Widget>
  T* find(const char* name) const {
    return body_->getSubWidget()->findWidget<T>(name);
  }
  std::string textOf(const char* name) const {
    const auto* label = find<engine::Text>(name);
    return label ? label->getString() : "<none>";
  }
  engine::ListView* list() const { return find<engine::ListView>("list_store"); }
  engine::Widget* row(int index) const { return list()->getItem(index); }
  static std::string rowText(engine::Widget* row, const char* name) {
    const auto* label = row->findWidget<engine::Text>(name);
    return label ? label->getString() : "<none>";
  }

  /// Waits for the n-th request of the id and gives its body without the line end of the wire, or "<none>".
  std::string sent(int id, int n = 1) {
    // The server's count is polled for up to five seconds of real time. The driver is not stepped
    // meanwhile, so the request must already have been sent by the client when this is called.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server_.count(id) < n && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (server_.count(id) < n) return "<none>";
    // The server hands back the latest body for the id. To look at the n-th request, ask for it
    // before the next one of the same id is triggered.
    std::string body = server_.last(id);
    if (!body.empty() && body.back() == '\n') body.pop_back();
    return body;
  }
  void reply(int id, const std::string& data, int code = 200) {
    // The answer does not travel through the server but is put straight into the network manager
    // under the request's id. A call with "{}" and 794 builds {"code":794,"data":{}}, which is how
    // a refusal is played.
    KvNetworkMgr::getInstance()->send(id, R"({"code":)" + std::to_string(code) + R"(,"data":)" + data + "}");
    driver_.step();
  }
  void post(const char* name, void* content, const std::string& type = "") {
    facade_->sendNotification(name, content, type);
    driver_.step();
  }
  /// Shows the goods as the proxy's answer for the kind would.
  void showGoods(const std::vector<engine::Ref<Item>>& goods, bool special = true) {
    KvArmyStoreItemListObject* items = KvArmyStoreItemListObject::create();
    items->Items = goods;
    // The bundle carries the guild next to the goods, because the screen refreshes its level,
    // contribution and upgrade cost from the same notification that fills the list.
    ValueBundle* bundle = ValueBundle::create();
    bundle->putObject(Keys::CacheKey_ArmyInfo, army_.get());
    bundle->putObject(Keys::CacheKey_ArmyStoreList, items);
    post(special ? note::V2M_Army_Start_Store_CB_Special : note::V2M_Army_Start_Store_CB_Normal, bundle);
  }
  static engine::Ref<Item> item(Item::ItemType type, int extra, unsigned cost, int limit, unsigned left = 2) {
    // The remaining fields get the same filler in every item, so the rows of a test differ just by
    // type, extra id, cost, limit and purchases left.
    engine::Ref<Item> goods(Item::create());
    goods->setItemType(type);
    goods->setItemExtraID(extra);
    goods->setItemCostContribute(cost);
    goods->setItemLimit(limit);
    goods->setItemLeftTimes(left);
    goods->setItemName("货物");
    goods->setItemDes("说明");
    goods->setItemPkgID(900);
    return goods;
  }
  int played(KvSound::SFX sfx) const {
    // Sounds are recorded by file name, so the effect is first turned into its file. The count
    // covers everything recorded so far; an unchanged number after a step means that the sound was
    // not played again.
    const std::string file = KvSound::getInstance()->sfxFile(sfx);
    return static_cast<int>(std::count(driver_.sounds().begin(), driver_.sounds().end(), file));
  }
  // Returns the texts of all toasts on the scene, not just one, so that comparing the vector also
  // proves that no second message is showing.
  std::vector<std::string> toasts() const {
    std::vector<std::string> texts;
    for (engine::Node* child : scene()->getChildren()) {
      if (child->getTag() == TAG_TOAST) texts.push_back(firstLabel(*child));
    }
    return texts;
  }
  /// Takes the toasts off the screen, so that the next step's feedback stands alone.
  void clearToasts() {
    for (engine::Node* child : scene()->getChildren()) {
      if (child->getTag() == TAG_TOAST) child->removeFromParent();
    }
    // A step runs after the removal, so the screen has settled before the next tap.
    driver_.step();
  }
  void tapRow(int index) { driver_.tap(Driver::centreOf(*row(index)->findWidget("Item_Button"))); }

  FrameServer server_;
  KvApplicationFacade* facade_ = nullptr;
  KvRemoteProxy* proxy_ = nullptr;
  engine::Ref<ExitWatcher> watcher_;
  engine::Ref<KvArmyInfoObject> army_;
  // Holding the body here lets a test check its parent after the store has taken itself off the
  // scene.
  engine::Ref<KvBodyLayer> body_;
};

// Opening sends two independent requests, one for the clock and one for the goods. The figures at
// the top come from the cached guild record, not from the answer to the goods request.
TEST_F(GuildStoreScreen, OpeningAsksTheClockAndTheSpecialGoodsAndShowsTheStoreFigures) {
  open();
  EXPECT_EQ(sent(msg::ServerTime), "{}");
  EXPECT_EQ(sent(msg::ArmyStoreItems), R"({"kind":0})");
  // Templates 1 (a free hire) and 5 (a card for store level 3) of the sample table.
  reply(msg::ArmyStoreItems, R"([{"a":31,"b":1,"c":1},{"a":32,"b":5,"c":1}])");
  ASSERT_EQ(list()->getItemCount(), 2);
  EXPECT_EQ(textOf("tv_rank"), "2");
  EXPECT_EQ(textOf("tv_total"), "7000");
  // With store level 2 and a base of 1500 the factor is 2 + 2 / 5 = 2.4, a fraction that is not
  // cut off, which gives 3600.
  EXPECT_EQ(textOf("tv_need"), "3600");
  EXPECT_EQ(rowText(row(0), "Item_1"), "免费招募");
  EXPECT_EQ(rowText(row(1), "Item_4"), "花费个人贡献度500(3级商店才能购买)");
  auto* special = body_->getFirstButton();
  auto* normal = body_->getSecondButton();
  // The tab being shown is highlighted and locked, so it cannot be asked for again by tapping; the
  // other one stays open to touch.
  EXPECT_FALSE(special->isTouchEnabled());
  EXPECT_EQ(special->getBrightStyle(), engine::Button::BrightStyle::Highlight);
  EXPECT_TRUE(normal->isTouchEnabled());
  EXPECT_EQ(normal->getBrightStyle(), engine::Button::BrightStyle::Normal);

  // The first store level costs the base; above it (L + L / 5) x base.
  army_->setArmyStoreLevel(1);
  // An empty list is a valid answer: the rows of the previous one disappear and the figures are
  // still updated.
  showGoods({});
  EXPECT_EQ(textOf("tv_need"), "1500");
  EXPECT_EQ(list()->getItemCount(), 0);
}

TEST_F(GuildStoreScreen, TheServerClockStartsTheCountdownToTheNextRefreshAtOneMinutePastMidnight) {
  open();
  // The wait is 86460 minus the seconds since midnight: 0:00:30 gives 86430, and 23:59:59, which
  // is 86399 seconds, leaves 61. From 3600 seconds on, the text has hours, as 3660 shows with
  // "01:01:00".
  struct Case {
    int hour, minute, second;
    int seconds;
    const char* shown;
  };
  // Just after midnight the refresh lies more than a day ahead (the minute's margin); under an hour the short form.
  const Case cases[] = {{0, 0, 30, 86430, "24:00:30"},
                        {0, 1, 0, 86400, "24:00:00"},
                        {23, 59, 59, 61, "01:01"},
                        {23, 0, 0, 3660, "01:01:00"}};
  for (const Case& c : cases) {
    KvServerTimeObject* clock = KvServerTimeObject::create();
    clock->setHour(c.hour);
    clock->setMin(c.minute);
    clock->setSec(c.second);
    ValueBundle* bundle = ValueBundle::create();
    bundle->putObject(Keys::CacheKey_ServerTime, clock);
    post(note::V2M_Get_SERVERTIMER_CB, bundle);
    EXPECT_EQ(textOf("tv_time"), c.shown) << c.hour << ":" << c.minute << ":" << c.second;
    EXPECT_TRUE(KvGlobalTimer::getInstance()->isRecorded(KvGlobalTimer::ArmyStoreCountdown));
    // The remaining seconds are checked beside the text, since the timer counts with the number
    // and the label is just its display.
    EXPECT_EQ(KvGlobalTimer::getInstance()->getArmyStoreSeconds(), c.seconds);
  }
  // A clock notification without content is ignored: the label keeps the text of the last case
  // instead of falling back to zero.
  post(note::V2M_Get_SERVERTIMER_CB, nullptr);
  EXPECT_EQ(textOf("tv_time"), "01:01:00");
}

TEST_F(GuildStoreScreen, AtZeroTheCountdownRestartsFromTheServerAndOnlyTheSpecialTabReloads) {
  open();
  ASSERT_EQ(sent(msg::ArmyStoreItems), R"({"kind":0})");
  reply(msg::ArmyStoreItems, "[]");
  // The list answer alone starts no clock; it is the answer to the server time request that sets
  // the countdown going, as the next line requires.
  reply(msg::ServerTime, R"("1800000000")");
  ASSERT_TRUE(KvGlobalTimer::getInstance()->isRecorded(KvGlobalTimer::ArmyStoreCountdown));
  int seconds = 3599;
  // The tick passes the remaining seconds by address, and the same variable is set to zero further
  // down. Below one hour the label drops the hours, so 3599 reads "59:59".
  post(note::V2M_1S_TIMER, &seconds);
  EXPECT_EQ(textOf("tv_time"), "59:59");

  // At zero the countdown is taken off the timer, and the goods and the clock are both asked for
  // again. It does not restart by itself from a fixed day length.
  seconds = 0;
  post(note::V2M_1S_TIMER, &seconds);
  EXPECT_FALSE(KvGlobalTimer::getInstance()->isRecorded(KvGlobalTimer::ArmyStoreCountdown));
  EXPECT_EQ(sent(msg::ArmyStoreItems, 2), R"({"kind":0})");
  EXPECT_EQ(sent(msg::ServerTime, 2), "{}");
  reply(msg::ArmyStoreItems, "[]");
  reply(msg::ServerTime, R"("1800000000")");
  // The countdown is back only now, after the new clock answer, so client and server cannot drift
  // apart from one refresh to the next.
  EXPECT_TRUE(KvGlobalTimer::getInstance()->isRecorded(KvGlobalTimer::ArmyStoreCountdown));

  driver_.tap(Driver::centreOf(*body_->getSecondButton()));
  // The normal goods are fetched on the first tap of their tab, as kind 1, which makes this the
  // third goods request in all.
  EXPECT_EQ(sent(msg::ArmyStoreItems, 3), R"({"kind":1})");
  reply(msg::ArmyStoreItems, R"([{"a":40,"b":6,"c":2}])");
  EXPECT_EQ(mediator()->getKind(), 1);
  EXPECT_TRUE(body_->getFirstButton()->isTouchEnabled());
  EXPECT_FALSE(body_->getSecondButton()->isTouchEnabled());
  // The variable still holds zero, so this is a second expiry, now with the normal tab showing.
  post(note::V2M_1S_TIMER, &seconds);
  EXPECT_EQ(sent(msg::ServerTime, 3), "{}");
  // Waiting for the third clock request first makes this count meaningful, as the expiry has been
  // handled by then. The goods requests stay at three and the row on screen is kept, so the normal
  // goods do not reload.
  EXPECT_EQ(server_.count(msg::ArmyStoreItems), 3);
  EXPECT_EQ(list()->getItemCount(), 1);
}

// One row is built for each of eight item types, so the choice between a package cell, a hidden
// holder and a fixed icon is covered for each of them.
TEST_F(GuildStoreScreen, EachRowShowsItsPurchasesLeftItsCostAndTheIconOfItsType) {
  open();
  // Card 742 and equipment 3 of the sample tables.
  showGoods({item(Item::Card, 742, 200, 3), item(Item::Equipment, 3, 120, 0), item(Item::Goods, 0, 10, 1),
             item(Item::FreeHire, 0, 200, 1), item(Item::CardDraw, 0, 1, 1), item(Item::CoinDraw, 0, 1, 1),
             item(Item::SkillDraw, 0, 1, 1), item(Item::FreeArenaFight, 0, 1, 1)});
  ASSERT_EQ(list()->getItemCount(), 8);
  engine::Widget* card = row(0);
  EXPECT_EQ(rowText(card, "Item_3"), "军团还可购买2次");
  // The limit 3 lies above the store level 2, so the level needed is added to the cost. The
  // equipment row below has limit 0 and shows the bare cost.
  EXPECT_EQ(rowText(card, "Item_4"), "花费个人贡献度200(3级商店才能购买)");
  EXPECT_EQ(rowText(row(1), "Item_4"), "花费个人贡献度120");
  auto* cost = card->findWidget<engine::Text>("Item_4");
  EXPECT_EQ(cost->getTextColor(), (engine::Color{24, 245, 123, 255}));
  EXPECT_EQ(cost->getFontSize(), 16);
  // The cost stands where the purchases left stood in the row model, and takes no room from the name.
  engine::Ref<engine::Widget> model = engine::LayoutReader::load("daoju_list_item_1.json");
  EXPECT_EQ(cost->getPosition(), model->findWidget("Item_3")->getPosition());
  EXPECT_TRUE(card->findWidget("Item_3")->isVisible());

  // Looks for a package cell among the nodes attached to the icon holder and gives null when there
  // is none, which is how the rows with a plain icon are recognised.
  const auto cellIn = [](engine::Widget* goods) -> KvPackageCell* {
    for (engine::Node* node : goods->findWidget("ImageView_191")->getNodes()) {
      if (auto* cell = dynamic_cast<KvPackageCell*>(node)) return cell;
    }
    return nullptr;
  };
  auto* cardHolder = card->findWidget<engine::ImageView>("ImageView_191");
  ASSERT_NE(cellIn(card), nullptr);
  EXPECT_EQ(cellIn(card)->getServerItem()->getItemServerType(), ItemType::Card);
  EXPECT_EQ(cellIn(card)->getServerItem()->getItemLocalID(), 742);
  // For a card the holder's own picture is made fully transparent while the cell stands in for it.
  // The equipment row keeps its holder opaque, and the goods row further down hides the holder
  // altogether.
  EXPECT_EQ(cardHolder->getOpacity(), 0);
  EXPECT_NE(rowText(card, "Item_1"), "");
  // The expected colour is looked up through the item's detail record, the same table data the
  // screen draws on, so the test does not break when the card's colour changes there.
  const KvItemDetailInfo* detail = KvDataMgr::getInstance()->getItemDetailInfoByID(cellIn(card)->getServerItem());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(card->findWidget<engine::Text>("Item_1")->getTextColor(), getColorById(detail->getItemLocalColor()));
  ASSERT_NE(cellIn(row(1)), nullptr);
  EXPECT_EQ(cellIn(row(1))->getServerItem()->getItemServerType(), ItemType::Equipment);
  EXPECT_EQ(row(1)->findWidget("ImageView_191")->getOpacity(), 255);
  EXPECT_FALSE(row(2)->findWidget("ImageView_191")->isVisible());
  const char* icons[] = {"icon_corps_store_item_guyong.png", "icon_corps_store_item_xingyun.png",
                         "icon_corps_store_item_diaoxiang.png", "icon_corps_store_item_shuaxin.png",
                         "icon_corps_store_item_tiaozhan.png"};
  // The icons are listed in the order of the last five goods, which begin at row 3: n = 0 is the
  // free hire in row 3 and n = 4 the free arena fight in row 7.
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(row(3 + n)->findWidget<engine::ImageView>("ImageView_191")->getPictureName(), icons[n]);
    EXPECT_EQ(cellIn(row(3 + n)), nullptr);
  }
}

TEST_F(GuildStoreScreen, ASoldOutRefusalOnlySetsTheRowToNoneLeftAndLeavesTheErrorAsTheOnlyFeedback) {
  open();
  ASSERT_EQ(sent(msg::ArmyStoreItems), R"({"kind":0})");
  // In the answer, a is the id that the purchase sends back as pkgId, and c is the number of
  // purchases left, here 2.
  reply(msg::ArmyStoreItems, R"([{"a":77,"b":4,"c":2}])");
  ASSERT_EQ(list()->getItemCount(), 1);

  tapRow(0);
  EXPECT_EQ(sent(msg::ArmyStoreBuy), R"({"pkgId":77})");
  reply(msg::ArmyStoreBuy, R"([{"pkgId":5001,"cardId":742}])");
  // A successful purchase lowers the number on the row from 2 to 1 without another goods request,
  // and it brings both a toast and a sound.
  EXPECT_EQ(rowText(row(0), "Item_3"), "军团还可购买1次");
  EXPECT_EQ(toasts(), std::vector<std::string>{"购买成功!"});
  EXPECT_EQ(played(KvSound::SfxGetThing), 1);
  clearToasts();

  tapRow(0);
  ASSERT_EQ(sent(msg::ArmyStoreBuy, 2), R"({"pkgId":77})");
  // The code 794 reports the goods as sold out. The row goes to 0 and the refusal's message stands
  // alone: no success toast appears, and the sound count stays at 1 from the first purchase.
  reply(msg::ArmyStoreBuy, "{}", 794);
  EXPECT_EQ(rowText(row(0), "Item_3"), "军团还可购买0次");
  EXPECT_EQ(toasts(), std::vector<std::string>{"物品已经售完!"});
  EXPECT_EQ(played(KvSound::SfxGetThing), 1);
  clearToasts();

  tapRow(0);
  // With nothing left, the tap is answered on the client with a message of its own and no request
  // is sent.
  EXPECT_EQ(toastText(), "今天次数为0,请明天再购买!");
  // A few more steps give a wrongly sent request the chance to go out before the count is read.
  driver_.step(5);
  EXPECT_EQ(server_.count(msg::ArmyStoreBuy), 2);

  // A refusal that names no item (the purchase was forgotten meanwhile) changes nothing.
  clearToasts();
  // The type marks the notification as a sold-out refusal, and the null content stands for the
  // missing item, so the handler has to cope with both at once.
  post(note::V2M_Army_Start_Store_Buy_CB, nullptr, KvRemoteProxy::StoreSoldOutType);
  EXPECT_EQ(toasts(), std::vector<std::string>{});
  EXPECT_EQ(rowText(row(0), "Item_3"), "军团还可购买0次");
}

TEST_F(GuildStoreScreen, BackStopsTheCountdownClosesTheStoreAndTellsTheGuildScreen) {
  open();
  ASSERT_EQ(sent(msg::ArmyStoreItems), R"({"kind":0})");
  reply(msg::ArmyStoreItems, "[]");
  int seconds = 100;
  // The countdown is started directly with 100 seconds, which spares the test the clock answer.
  post(note::V2M_Army_Start_Store_Timer, &seconds);
  ASSERT_TRUE(KvGlobalTimer::getInstance()->isRecorded(KvGlobalTimer::ArmyStoreCountdown));
  // Emptied just before the tap, so the order compared below contains nothing from opening the
  // store or starting the countdown.
  watcher_->order.clear();
  driver_.tap(Driver::centreOf(*body_->getBackButton()));
  // The store leaves the scene during the tap itself; the test adds no step of its own before
  // looking.
  EXPECT_EQ(body_->getParent(), nullptr);
  EXPECT_FALSE(KvGlobalTimer::getInstance()->isRecorded(KvGlobalTimer::ArmyStoreCountdown));
  // One stop, then the exit.
  EXPECT_EQ(watcher_->order, (std::vector<std::string>{note::V2M_Army_End_Store_Timer, note::V2M_Army_Sub_Exit_CB}));
}

// Here the store is not closed by its own button but removed from outside, as happens when its
// parent goes. The countdown must stop on this way out too.
TEST_F(GuildStoreScreen, TheCountdownStopsWhenTheStoreLeavesWithTheGuildScreen) {
  open();
  int seconds = 100;
  post(note::V2M_Army_Start_Store_Timer, &seconds);
  ASSERT_TRUE(KvGlobalTimer::getInstance()->isRecorded(KvGlobalTimer::ArmyStoreCountdown));
  watcher_->order.clear();
  body_->removeFromParent();
  driver_.step();
  EXPECT_FALSE(KvGlobalTimer::getInstance()->isRecorded(KvGlobalTimer::ArmyStoreCountdown));
  // One stop and no exit notice: the guild screen is told about the exit when the player goes
  // back, not when the store is simply taken off the scene.
  EXPECT_EQ(watcher_->order, std::vector<std::string>{note::V2M_Army_End_Store_Timer});
}

}  // namespace
}  // namespace korve::test
