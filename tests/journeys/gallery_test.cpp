#include <gtest/gtest.h>

#include <vector>

#include "app/hub/main_scene.h"
#include "app/scene_mgr.h"
#include "data/data_mgr.h"
#include "data/hub_tags.h"
#include "data/message_ids.h"
#include "data/records/role_info.h"
#include "growth/detail/card_detail.h"
#include "growth/gallery/layer_illustration.h"
#include "journeys/veteran_fixture.h"
#include "platform/engine/widgets/widget.h"

namespace korve::test {
namespace {

/// The veteran has owned cards 3, 6, 9, 12, 15, 30, 45 and 60, and browses the gallery from the hub.
class GalleryJourney : public VeteranJourney {
 protected:
  void SetUp() override {
    VeteranJourney::SetUp();
    ASSERT_NE(enterHub([](sandbox::Role& role) { role.gallery = {3, 6, 9, 12, 15, 30, 45, 60}; }), nullptr);
    ASSERT_TRUE(waitForChain());
    closeNoticeBoard();
  }

  static KvLayerIllustration* gallery() {
    engine::Node* hub = KvSceneMgr::hubView();
    return hub ? dynamic_cast<KvLayerIllustration*>(hub->getChildByTag(tag::HubGallery)) : nullptr;
  }
  KvCardDetail* detail() const {
    for (engine::Node* child : scene()->getChildren()) {
      if (auto* shown = dynamic_cast<KvCardDetail*>(child)) return shown;
    }
    return nullptr;
  }
  /// The portrait of the card, which must stand on the page shown.
  static engine::Vec2 portraitOf(int cardId) {
    KvLayerIllustration* shown = gallery();
    engine::Widget* page = shown->getPageView()->getPage(shown->getCurrentPage());
    return Driver::centreOf(*page->getNodeByTag(cardId - 1));
  }
  static engine::Widget* widgetWithTag(engine::Widget& root, int tag) {
    if (root.getTag() == tag) return &root;
    for (engine::Widget* child : root.getChildWidgets()) {
      if (engine::Widget* found = widgetWithTag(*child, tag)) return found;
    }
    return nullptr;
  }
  /// Taps once no request's overlay stands in the way (the hub's own countdowns ask the server now and then).
  void tap(engine::Vec2 point) {
    ASSERT_TRUE(driver_.stepUntil([this] { return scene()->getChildByTag(tag::Loading) == nullptr; }));
    driver_.tap(point);
  }
  void tapButton(int tag) {
    const auto* found = gallery()->getBackground()->getChildByTag(tag);
    ASSERT_NE(found, nullptr);
    tap(Driver::centreOf(*found));
  }
};

TEST_F(GalleryJourney, OwnedCardsOpenTheirDetailWhoseButtonsCloseItAndThePagesTurn) {
  tap(Driver::centreOf(*driver_.find("Main_Body_gallery_Btn")));
  ASSERT_TRUE(driver_.stepUntil([] { return gallery() != nullptr; }));
  driver_.step(90);
  const int entries = static_cast<int>(gallery()->getEntries().size());
  EXPECT_EQ(gallery()->getProgress()->getString(), "8/" + std::to_string(entries));
  shot("gallery");

  // Card 1 was never owned: its silhouette opens nothing.
  tap(portraitOf(1));
  driver_.step(40);
  EXPECT_EQ(detail(), nullptr);

  // Card 3 opens its detail; each of the four buttons only closes it.
  for (const int button :
       {KvCardDetail::TagShenJi, KvCardDetail::TagJinHua, KvCardDetail::TagZhuangBei, KvCardDetail::TagClose}) {
    tap(portraitOf(3));
    ASSERT_TRUE(driver_.stepUntil([this] { return detail() != nullptr; }));
    EXPECT_EQ(detail()->getItemServerInfo()->getItemLocalID(), 3);
    driver_.step(30);
    engine::Widget* found = widgetWithTag(*detail()->getLayout(), button);
    ASSERT_NE(found, nullptr) << button;
    tap(Driver::centreOf(*found));
    ASSERT_TRUE(driver_.stepUntil([this] { return detail() == nullptr; })) << button;
    EXPECT_NE(gallery(), nullptr);
  }

  // Card 45 stands on the second page.
  tapButton(KvLayerIllustration::TagPrevious);
  driver_.step(30);
  EXPECT_EQ(gallery()->getCurrentPage(), 0);
  tapButton(KvLayerIllustration::TagNext);
  ASSERT_TRUE(driver_.stepUntil([] { return gallery()->getCurrentPage() == 1; }));
  driver_.step(10);
  tap(portraitOf(45));
  ASSERT_TRUE(driver_.stepUntil([this] { return detail() != nullptr; }));
  EXPECT_EQ(detail()->getItemServerInfo()->getItemLocalID(), 45);
  shot("gallery_detail");

  // Browsing changes nothing that the server keeps.
  const KvRoleInfo& role = *KvDataMgr::getInstance()->getMyRoleInfo();
  const Json::Value again = signInAgain().role;
  EXPECT_EQ(again["coin"].asUInt64(), role.getMyMoney());
  EXPECT_EQ(again["gem"].asInt(), role.getMyGem());
  EXPECT_EQ(again["gallery"].size(), 8u);
}

}  // namespace
}  // namespace korve::test
