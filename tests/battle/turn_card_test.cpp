/*
 * Plays card flips against a scripted network and compares the role's money, gems and energy, the
 * data store and the card's two faces with the reply. The first test taps cards on the battle
 * result layer; the others put a lone card in the scene and call openCard themselves. In both
 * cases a flip is a request that waits under msg::CardFlip until reply() answers it, so reply()
 * must come after the tap or the confirmation that starts the request. The role and the data store
 * are shared singletons, so the checks depend on the values left by the steps before them.
 */
#include "battle/fight/turn_card_sprite.h"

#include <gtest/gtest.h>

#include <string>

#include "battle_scene_fixture.h"
#include "data/message_ids.h"
#include "ui/package/package_cell.h"

namespace korve::test {
namespace {

class CardFlip : public BattleSceneTest {
 protected:
  static KvNetworkMgr& network() { return *KvNetworkMgr::getInstance(); }

  /// Answers the pending flip and lets the turn play out.
  void reply(const std::string& text) {
    // A failed ASSERT leaves this helper but not the test that called it, so the caller's own
    // checks still run and may fail as well.
    ASSERT_TRUE(network().hasHandler(msg::CardFlip)) << "no flip was asked for";
    network().send(msg::CardFlip, text);
    // The handler disappears once the reply has been taken in; the bound of 30 keeps a reply that
    // is not handled from hanging the test.
    driver_.stepUntil([] { return !KvNetworkMgr::getInstance()->hasHandler(msg::CardFlip); }, 30);
    driver_.step(70);
  }

  // Takes the inside of the award object without its braces: "coin":100 becomes
  // {"code":200,"data":{"award":{"coin":100}}}.
  static std::string award(const std::string& members) { return R"({"code":200,"data":{"award":{)" + members + "}}}"; }

  // The index is the card's place on the layer, counted from 0 by tag, and has nothing to do with
  // the order of flipping.
  static KvTurnCardSprite* rewardCard(KvBattleLayer* layer, int index) {
    return layer->getResultWidget()->getChildByTag<KvTurnCardSprite>(KvBattleLayer::TAG_LOTTERY_FIRST + index);
  }

  void tapCard(KvTurnCardSprite* card) {
    driver_.tap(Driver::centreOf(*card));
    driver_.step();
  }
};

TEST_F(CardFlip, TheFirstCardIsFreeAndTheNextTwoAskForTheirPrice) {
  role().set_MyArenaLotteryPrice2(10);
  role().set_MyArenaLotteryPrice3(20);
  // Read before the layer exists, because creating the layer already credits the 50 coins.
  const auto gold = role().getMyMoney();
  KvBattleLayer* layer = resultLayer(1, "0", R"({"coin":50})", KvBattleLayer::BATTLE_ARENA);
  EXPECT_EQ(role().getMyMoney(), gold + 50) << "the arena's coins are credited";
  EXPECT_EQ(textOf(layer->getResultWidget(), "coin_value"), "0");
  for (int i = 0; i < 3; ++i) ASSERT_NE(rewardCard(layer, i), nullptr) << i;
  const float width = rewardCard(layer, 0)->getWidth();
  EXPECT_EQ(rewardCard(layer, 1)->getPosition(), (engine::Vec2{320, 260}));
  EXPECT_EQ(rewardCard(layer, 0)->getPosition(), (engine::Vec2{320 - width, 260}));

  // Whichever card comes first is free.
  tapCard(rewardCard(layer, 2));
  EXPECT_EQ(confirmationText(), "");
  // The flip is counted when the card is tapped, before the reply has arrived.
  EXPECT_EQ(layer->getLotteryCount(), 1);
  reply(award(R"("coin":100)"));
  // 50 coins from the arena plus 100 from the card.
  EXPECT_EQ(role().getMyMoney(), gold + 150);
  EXPECT_EQ(role().getMyGem(), 100);
  EXPECT_TRUE(rewardCard(layer, 2)->getFace()->isVisible());
  EXPECT_FALSE(rewardCard(layer, 2)->getBack()->isVisible());
  EXPECT_FALSE(rewardCard(layer, 2)->isTouchEnabled());

  // The price follows the number of flips made, not the card: card 0 is the second flip and asks
  // for 10.
  tapCard(rewardCard(layer, 0));
  EXPECT_EQ(confirmationText(), "此次抽奖花费宝石10");
  answer(true);
  EXPECT_EQ(role().getMyGem(), 100) << "the gems go once the reward has come";
  reply(award(R"("energy":5)"));
  EXPECT_EQ(role().getMyGem(), 90);
  shot("result_arena_flip");

  // One gem short of the third price of 20, so the flip is turned down after the confirmation. The
  // count stays at 2 and the card can be tapped again.
  role().setMyGem(19);
  tapCard(rewardCard(layer, 1));
  EXPECT_EQ(confirmationText(), "此次抽奖花费宝石20");
  answer(true);
  EXPECT_EQ(toastText(), "宝石不足!");
  EXPECT_FALSE(network().hasHandler(msg::CardFlip)) << "no request without the gems";
  EXPECT_TRUE(rewardCard(layer, 1)->isTouchEnabled());
  EXPECT_EQ(layer->getLotteryCount(), 2);
}

// The cases pin the precedence: coins win over a card, gems over energy, equipment over a card. A
// zero amount, an empty list or an equipment with package id 0 counts as absent and the next kind
// gets its turn.
TEST_F(CardFlip, OnlyTheFirstKindOfAnAwardIsCreditedAndTheFaceShowsIt) {
  struct Case {
    const char* what;
    std::string award;
    KvTurnCardSprite::AwardKind kind;
    int goldAdded, gemsAdded, energyAdded;
    bool card, equip;
  };
  const Case cases[] = {
      {"coins before a card", R"("coin":300,"card":[{"cardId":4,"pkgId":901}])", KvTurnCardSprite::AwardCoin, 300, 0, 0,
       false, false},
      {"gems", R"("coin":0,"gem":8,"energy":3)", KvTurnCardSprite::AwardGem, 0, 8, 0, false, false},
      {"energy", R"("energy":3)", KvTurnCardSprite::AwardEnergy, 0, 0, 3, false, false},
      {"equipment before a card",
       R"("equip":[{"equipId":12,"pkgId":902},{"equipId":13,"pkgId":903}],"card":[{"cardId":4,"pkgId":901}])",
       KvTurnCardSprite::AwardEquip, 0, 0, 0, false, true},
      {"equipment without a package id gives way to the card",
       R"("equip":[{"equipId":12,"pkgId":0}],"card":[{"cardId":4,"pkgId":901}])", KvTurnCardSprite::AwardCard, 0, 0, 0,
       true, false},
      {"nothing at all", R"("coin":0,"gem":0,"energy":0,"equip":[],"card":[])", KvTurnCardSprite::AwardNone, 0, 0, 0,
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new store for each case lets money and energy count from 0 and forgets packages 901 and
    // 902 of earlier cases. The gems must be set afterwards, on the new role.
    KvDataMgr::destroyInstance();
    role().setMyGem(50);
    KvTurnCardSprite* card =
        KvTurnCardSprite::create("arena_result_lottery_item_bkg_2.png", "arena_result_lottery_item_bkg_1.png", 1.0f);
    card->setPosition({320, 480});
    scene()->addChild(card);
    // Calling openCard directly skips the tap and the confirmation; 5 is the price in gems.
    card->openCard(5);
    reply(award(c.award));
    EXPECT_EQ(card->getAwardKind(), c.kind);
    EXPECT_EQ(role().getMyMoney(), static_cast<std::uint64_t>(c.goldAdded));
    // The gem case ends at 50 - 5 + 8 = 53, the others at 45.
    EXPECT_EQ(role().getMyGem(), 50 - 5 + c.gemsAdded) << "the price is taken whatever came";
    EXPECT_EQ(role().getMyCurEnergy(), c.energyAdded);
    EXPECT_EQ(data().getCard(901) != nullptr, c.card);
    EXPECT_EQ(data().getEquip(902) != nullptr, c.equip);
    EXPECT_EQ(data().getEquip(903), nullptr) << "only the first equipment is read";
    ASSERT_NE(card->getAwardImage(), nullptr);
    // An empty award still gets an image object, but one without nodes.
    EXPECT_EQ(card->getAwardImage()->getNodes().empty(), c.kind == KvTurnCardSprite::AwardNone);
    card->removeFromParent();
  }
}

// An error code from the server and a text that is no JSON take the same path; the unreadable one
// is reported as code 1.
TEST_F(CardFlip, ARefusedFlipShowsWhyAndTheCardStaysFaceDown) {
  for (auto [text, toast] : {std::pair{R"({"code":703})", "错误信息:未知,错误代码:703"},
                             std::pair{"oops", "错误信息:服务器回复无法读取,错误代码:1"}}) {
    SCOPED_TRACE(text);
    KvTurnCardSprite* card =
        KvTurnCardSprite::create("arena_result_lottery_item_bkg_2.png", "arena_result_lottery_item_bkg_1.png", 1.0f);
    scene()->addChild(card);
    card->setTouchEnabled(false);
    card->openCard(10);
    EXPECT_NE(scene()->getChildByTag(tag::Loading), nullptr);
    reply(text);
    EXPECT_EQ(scene()->getChildByTag(tag::Loading), nullptr);
    EXPECT_EQ(toastText(), toast);
    // The price of 10 was not taken, since gems are paid on a successful reply.
    EXPECT_EQ(role().getMyGem(), 100);
    EXPECT_TRUE(card->getBack()->isVisible());
    EXPECT_FALSE(card->getFace()->isVisible());
    EXPECT_EQ(card->getAwardImage(), nullptr);
    card->removeFromParent();
  }
}

TEST_F(CardFlip, ACardThatGoesTakesItsPendingFlipWithIt) {
  // A weak reference watches the card without keeping it alive.
  engine::WeakRef<KvTurnCardSprite> gone;
  {
    KvTurnCardSprite* card =
        KvTurnCardSprite::create("arena_result_lottery_item_bkg_2.png", "arena_result_lottery_item_bkg_1.png", 1.0f);
    scene()->addChild(card);
    card->openCard(0);
    gone = card;
    card->removeFromParent();
  }
  driver_.step();
  EXPECT_FALSE(gone);
  EXPECT_FALSE(network().hasHandler(msg::CardFlip));
  // A reply that arrives late finds no handler, so its 100 coins must not reach the role.
  network().send(msg::CardFlip, award(R"("coin":100)"));
  driver_.step(3);
  EXPECT_EQ(role().getMyMoney(), 0u);
}

}  // namespace
}  // namespace korve::test
