#include "growth/equip/equip_body.h"

#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "net/network_mgr.h"

namespace korve::test {
namespace {

/// The hero's equipment screen alone on the scene.
class EquipBody : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    KvRoleInfo* role = KvRoleInfo::create();
    role->setMyJob(1);
    KvDataMgr::getInstance()->setMyRoleInfo(role);
  }
  void TearDown() override {
    for (const int id : {msg::Equipments, msg::WornEquips}) KvNetworkMgr::getInstance()->unRegisterHandler(id);
    AppTest::TearDown();
  }
  void open() {
    body_ = KvEquipBody::create();
    ASSERT_NE(body_, nullptr);
    body_->setUIStyle(KvEquipBody::HeroStyle, nullptr);
    scene()->addChild(body_);
    driver_.step();
  }
  void close() {
    body_->removeFromParent();
    body_ = nullptr;
    driver_.step();
  }

  engine::Ref<KvEquipBody> body_;
};

TEST_F(EquipBody, ClosingWithdrawsItsOwnPendingRequestsButNotAnotherScreens) {
  // Not loaded yet: 104 goes out and is still pending when the screen closes.
  open();
  ASSERT_TRUE(KvNetworkMgr::getInstance()->hasHandler(msg::Equipments));
  close();
  EXPECT_FALSE(KvNetworkMgr::getInstance()->hasHandler(msg::Equipments));

  // Everything known: nothing of the screen's own is pending, and another screen waits for its own 107.
  KvDataMgr::getInstance()->setDataCachedType(KvDataMgr::CachedEquips);
  KvDataMgr::getInstance()->getMyRoleInfo()->setEquipCached(true);
  open();
  const engine::Ref<engine::Node> other = engine::Node::create();
  bool answered = false;
  KvNetworkMgr::getInstance()->registerHandler(msg::WornEquips, other.get(),
                                               [&answered](int, std::string) { answered = true; });
  close();
  ASSERT_TRUE(KvNetworkMgr::getInstance()->hasHandler(msg::WornEquips));
  KvNetworkMgr::getInstance()->send(msg::WornEquips, R"({"code":200,"data":[]})");
  driver_.step();
  EXPECT_TRUE(answered);
}

}  // namespace
}  // namespace korve::test
