/*
 * Buys one good of the guild store with real taps and compares the request body, the row's text
 * and the toast after each tap. The fixture puts the veteran into guild 50 and keeps the opened
 * store in store_, through which the helpers find their widgets. A single row goes through a sale,
 * a scripted refusal by the server and a refusal by the client alone. The stages build on each
 * other, as the row's remaining count falls from 2 to 1 to 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/application_facade.h"
#include "data/cache_manager.h"
#include "data/data_format_scheme.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/army_store_item_object.h"
#include "guild/store/store_mediator.h"
#include "guild_rules.h"
#include "journeys/guild_fixture.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"
#include "ui/layers/body_layer.h"

namespace korve::test {
namespace {

/// The veteran as a plain member of the sandbox's guild 50 at level 1 with every building at level 1, with 1000
/// contribution of his own. The guild store's normal goods start with experience card 740 (template 6) for 50
/// contribution, which sells 1 + guild level times a day.
class GuildStoreJourney : public GuildHubJourney {
 protected:
  void SetUp() override {
    GuildHubJourney::SetUp();
    KvApplicationFacade::getInstance();
    ASSERT_NE(enterHub([this](sandbox::Role& role) {
                sandbox::Guild* guild = sandbox_.world().guildById(50);
                ASSERT_NE(guild, nullptr);
                // Guild level 1 makes the card's daily limit 1 + 1 = 2, the count that the row
                // shows first.
                guild->level = guild->storeLevel = guild->templeLevel = guild->fbLevel = 1;
                sandbox::GuildMember& me = sandbox::joinGuild(sandbox_.world(), *guild, role);
                me.contriTotal = me.contriLeft = 1000;
              }),
              nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }
  void TearDown() override {
    // store_ is null if the set-up or the opening failed. The reference is dropped before the base
    // fixture tears down, so it doesn't keep the layer alive past that.
    if (store_) store_->removeFromParent();
    store_ = nullptr;
    GuildHubJourney::TearDown();
  }

  /// Opens the guild from the hub and taps its store, which asks for the special goods.
  void openStore() {
    // An assertion here leaves only this helper, so the caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    store_ = openBuilding("bt_shop");
    ASSERT_NE(store_, nullptr);
  }

  engine::ListView* goods() const { return store_->getSubWidget()->findWidget<engine::ListView>("list_store"); }
  std::string textOf(const char* name) const {
    auto* label = store_->getSubWidget()->findWidget<engine::Text>(name);
    return label ? label->getString() : "<none>";
  }
  static std::string rowText(engine::Widget* row, const char* name) {
    auto* label = row->findWidget<engine::Text>(name);
    return label ? label->getString() : "<none>";
  }
  int cards() const { return static_cast<int>(KvDataMgr::getInstance()->getTotalCards().size()); }

  engine::Ref<KvBodyLayer> store_;
};

TEST_F(GuildStoreJourney, BuyingACardTwiceWithTheSecondSoldOutAndAThirdRefusedAtHome) {
  ASSERT_NO_FATAL_FAILURE(openStore());
  ASSERT_TRUE(sandbox_.waitFor(msg::ArmyStoreItems));
  ASSERT_TRUE(sandbox_.waitFor(msg::ServerTime));
  EXPECT_EQ(lastBody(msg::ArmyStoreItems), R"({"kind":0})"
                                           "\n");
  EXPECT_EQ(lastBody(msg::ServerTime), "{}");
  ASSERT_TRUE(driver_.stepUntil([this] { return goods()->getItemCount() == 5 && idle(); }));
  EXPECT_EQ(textOf("tv_rank"), "1");
  EXPECT_EQ(textOf("tv_need"), "1500");
  EXPECT_NE(textOf("tv_time"), "00:00");
  EXPECT_EQ(rowText(goods()->getItem(0), "Item_1"), "免费招募");
  driver_.step(20);
  shot("guild_store_special");

  driver_.tap(Driver::centreOf(*store_->getSecondButton()));
  // The 2 waits for the second request of this id; the one sent on opening would already satisfy a
  // plain wait.
  ASSERT_TRUE(sandbox_.waitFor(msg::ArmyStoreItems, 5s, 2));
  EXPECT_EQ(lastBody(msg::ArmyStoreItems), R"({"kind":1})"
                                           "\n");
  ASSERT_TRUE(driver_.stepUntil([this] { return goods()->getItemCount() == 7 && idle(); }));
  // This pointer is read until the end of the test, so it relies on purchases updating the row in
  // place.
  engine::Widget* card = goods()->getItem(0);
  EXPECT_EQ(rowText(card, "Item_3"), "军团还可购买2次");
  EXPECT_EQ(rowText(card, "Item_4"), "花费个人贡献度50(1级商店才能购买)");
  driver_.step(20);
  shot("guild_store_normal");

  const int before = cards();
  // The expected id comes from the button's own item. The cast to a reference throws if the object
  // has another type.
  const auto pkgId =
      dynamic_cast<KvArmyStoreItemObject&>(*card->findWidget("Item_Button")->getUserObject()).getItemPkgID();
  driver_.tap(Driver::centreOf(*card->findWidget("Item_Button")));
  ASSERT_TRUE(sandbox_.waitFor(msg::ArmyStoreBuy));
  EXPECT_EQ(lastBody(msg::ArmyStoreBuy), R"({"pkgId":)" + std::to_string(pkgId) + "}\n");
  ASSERT_TRUE(driver_.stepUntil([this] { return toastText() == "购买成功!"; }));
  EXPECT_EQ(rowText(card, "Item_3"), "军团还可购买1次");
  EXPECT_EQ(cards(), before + 1);
  // The first toast has to be gone, because the wait after the next purchase accepts whatever
  // toast is not empty.
  ASSERT_TRUE(driver_.stepUntil([this] { return toastText().empty(); }, 600));

  // The refusal must be set before the tap that it answers.
  sandbox_.reply(msg::ArmyStoreBuy, R"({"code":794,"data":{}})");
  driver_.tap(Driver::centreOf(*card->findWidget("Item_Button")));
  ASSERT_TRUE(sandbox_.waitFor(msg::ArmyStoreBuy, 5s, 2));
  ASSERT_TRUE(driver_.stepUntil([this] { return !toastText().empty(); }));
  EXPECT_EQ(toastText(), "物品已经售完!");
  // The sold-out answer takes the count from 1 to 0 although no card was added.
  EXPECT_EQ(rowText(card, "Item_3"), "军团还可购买0次");
  EXPECT_EQ(cards(), before + 1);
  ASSERT_TRUE(driver_.stepUntil([this] { return toastText().empty(); }, 600));

  driver_.tap(Driver::centreOf(*card->findWidget("Item_Button")));
  // The toast is read without a frame in between: the client refuses by itself, and the request
  // count stays at 2.
  EXPECT_EQ(toastText(), "今天次数为0,请明天再购买!");
  driver_.step(5);
  EXPECT_EQ(count(msg::ArmyStoreBuy), 2);
}

}  // namespace
}  // namespace korve::test
