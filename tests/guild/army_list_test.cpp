/*
 * Fills the guild list layer through member, applicant and log adapters on a running scene, then
 * reads the row widgets back and checks which notifications the taps post. A recording mediator on
 * the facade keeps the name and body of each watched post in order of arrival. A new adapter is
 * set on the layer before show(), while the layer itself stays the same for the whole test. The
 * player's role, the cache and the network handlers live in shared singletons that outlast a test,
 * so the fixture sets or clears them around each one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/application_facade.h"
#include "app/commands_proxy.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/role_info.h"
#include "framework/mediator.h"
#include "guild/lists/army_list_layer.h"
#include "guild/lists/member_adapters.h"
#include "net/network_mgr.h"
#include "net/remote_proxy.h"
#include "platform/engine/widgets/button.h"
#include "platform/engine/widgets/text.h"
#include "ui/colors.h"
#include "ui/sound.h"

namespace korve::test {
namespace {

// member() writes this id into each record as its leader's id. In guild() the first record matches
// it by its mail id 7, while its server id is 107.
constexpr std::uint64_t kLeader = 7;
constexpr std::uint64_t kMember = 9;

/// The posts of the list's buttons, with their bodies.
class ListPosts : public KORVE::Mediator {
 public:
  static constexpr char Name[] = "ArmyListPosts";
  ListPosts()
      : Mediator(Name, {note::V2M_Army_Get_ApplyingMemberList, note::V2M_Army_Get_MemberList,
                        note::V2M_Army_Sub_Exit_CB, note::V2M_Army_MemberList_SendMail, note::V2M_Army_MemberList_Kick,
                        note::V2M_Army_ApplyingMemberList_Pass, note::V2M_Army_ApplyingMemberList_Reject,
                        note::V2M_Army_ApplyingMemberList_Reject_All, note::V2M_Army_LogList_More}) {}
  void handleNotification(const KORVE::INotification& n) override {
    // Names and bodies grow in step, so index i in both belongs to the same post. The body is kept
    // as a bare pointer with no reference taken, so a test has to hold the record itself until it
    // has compared it.
    names.push_back(n.getNotificationName());
    bodies.push_back(n.getContent());
  }
  std::vector<std::string> names;
  std::vector<void*> bodies;
};

/// The list layer on a running scene, over the application's facade, as the guild screen places it. The player's
/// user server id is `kLeader` unless a test says otherwise.
class ArmyList : public AppTest {
 protected:
  // The recorder is registered before the layer exists, so no early post is missed, and the role
  // is set before create() so that the layer starts with a known player.
  void SetUp() override {
    AppTest::SetUp();
    KvApplicationFacade::getInstance()->registerMediator(posts_ = engine::make<ListPosts>());
    static_cast<KvRemoteProxy*>(kvRemoteProxy())->cleanCache();
    playAs(kLeader);
    list_ = KvLayerArmyList::create();
    // A failed assertion here skips the test body, but TearDown still runs, which is why it checks
    // list_ for null.
    ASSERT_NE(list_, nullptr);
    list_->setContext(scene(), {0, 90});
    driver_.step();
  }
  void TearDown() override {
    KvApplicationFacade::getInstance()->removeMediator(ListPosts::Name);
    // The network manager outlives the test, so handlers for the pass and reject requests are
    // dropped here and cannot reach into the next one.
    for (const int id : {msg::ArmyPassMember, msg::ArmyRejectMember})
      KvNetworkMgr::getInstance()->unRegisterHandler(id);
    static_cast<KvRemoteProxy*>(kvRemoteProxy())->cleanCache();
    if (list_) list_->removeFromParent();
    list_ = nullptr;
    driver_.step();
    AppTest::TearDown();
  }

  // Replaces the whole role record, not just the id. A test that changes the player calls this
  // before show(), so that the rows are made for the new player.
  static void playAs(std::uint64_t id) {
    KvRoleInfo* role = KvRoleInfo::create();
    role->setUserServerID(id);
    KvDataMgr::getInstance()->setMyRoleInfo(role);
  }
  // Most figures derive from the mail id, so a wrong row or field shows up as a wrong number. For
  // mail id 9 the job is 1 + 9 % 3 = 1, the colour 1 + 9 % 5 = 5, the force 1009 and the server id
  // 109. Jobs stay within 1 to 3 and colours within 1 to 5. The offset of 100 keeps server id and
  // mail id from being mistaken for each other.
  static engine::Ref<KvArmyMemberInfoObject> member(const std::string& name, std::uint64_t mailId,
                                                    std::uint32_t soulNum = 0) {
    engine::Ref<KvArmyMemberInfoObject> record = KvArmyMemberInfoObject::create();
    record->setArmyMemberName(name);
    record->setArmyMemberLevel(50);
    record->setArmyMemberJob(1 + std::uint32_t(mailId % 3));
    record->setArmyMemberColor(1 + std::uint32_t(mailId % 5));
    record->setArmyMemberForce(1000 + mailId);
    record->setArmyMemberRanking(mailId);
    record->setArmyMemberContributeTotal(500);
    record->setArmyMemberContributeLeft(120);
    record->setArmyMemberContriRanking(2);
    record->setArmyMemberServerID(100 + mailId);
    record->setArmyMemberMailID(mailId);
    record->setArmyMemberLeaderID(kLeader);
    record->setArmyMemberSoulNum(soulNum);
    record->setArmyMemberLastLog("捐献了1000金币");
    return record;
  }
  static engine::Ref<KvArmyLogObject> logEntry(const std::string& nick, int colour) {
    engine::Ref<KvArmyLogObject> entry = KvArmyLogObject::create();
    entry->setArmyLogNickName(nick);
    entry->setArmyLogNickColor(colour);
    entry->setArmyLogJob(2);
    entry->setArmyLogTime("2026-12-29 18:00");
    entry->setArmyLogContent("参拜了神殿,获得神灵奖励");
    return entry;
  }
  /// The leader, a member and the player's friend: the guild screen's member list.
  std::vector<engine::Ref<KvArmyMemberInfoObject>> guild() const {
    // Tests address these rows by index: 0 is the leader, 1 is `kMember`, and 2 and 3 are neither.
    // Reordering them changes what the tests check.
    return {member("团长", kLeader), member("小明", kMember, 3), member("阿花", 11, 5), member("老王", 12)};
  }

  // The returned pointer is borrowed, as the fixture keeps no reference to the adapter. Do not use
  // it after the next show().
  template <class Adapter>
  Adapter* show(const KvLayerArmyListApater::Members& data) {
    Adapter* adapter = Adapter::create();
    adapter->setData(data);
    list_->setAdapter(adapter);
    list_->show();
    driver_.step();
    return adapter;
  }
  // Each call makes an adapter that holds only the given page. Rows of earlier pages stay because
  // the list keeps them, not because they are passed again.
  void showLogs(const KvArmyLogAdapter::Logs& logs) {
    KvArmyLogAdapter* adapter = KvArmyLogAdapter::create();
    adapter->setLogData(logs);
    list_->setAdapter(adapter);
    list_->show();
    driver_.step();
  }

  engine::Widget* row(int index) const { return list_->getListView()->getItem(index); }
  template <class T = engine::Widget>
  T* in(int index, const char* name) const {
    engine::Widget* item = row(index);
    return item ? item->findWidget<T>(name) : nullptr;
  }
  std::string textOf(int index, const char* name) const {
    const auto* text = in<engine::Text>(index, name);
    return text ? text->getString() : "<none>";
  }
  bool usable(const engine::Widget* widget) const { return widget && widget->isVisible() && widget->isTouchEnabled(); }
  std::vector<engine::Node*> rejectAllButtons() const {
    std::vector<engine::Node*> found;
    // Only direct children of the content panel are searched. All matches are collected, because a
    // lookup by tag that stops at the first would hide a second button.
    for (engine::Node* child : list_->getContentPanel()->getChildren())
      if (child->getTag() == TAG_ARMY_APPLY_REJECT_ALL) found.push_back(child);
    return found;
  }
  /// Taps the widget where the player sees it, and steps a frame.
  void tapOn(const engine::Node* widget) {
    // A failure here leaves only this helper. The calling test runs on, and its later checks then
    // report the missing post.
    ASSERT_NE(widget, nullptr);
    driver_.tap(Driver::centreOf(*widget));
    driver_.step();
  }
  void shot(const std::string& name) {
    // Pictures are taken only when the variable names a folder. Unset or empty, the call does
    // nothing.
    const char* folder = std::getenv("KORVE_SCREENSHOTS");
    if (folder && *folder) {
      EXPECT_TRUE(driver_.screenshot(std::string(folder) + "/" + name + ".png"));
    }
  }

  engine::Ref<ListPosts> posts_;
  engine::Ref<KvLayerArmyList> list_;
};

TEST_F(ArmyList, TheLeaderKicksEveryoneButHimselfAndSeesTheApplicantsTab) {
  show<KvMemberAdapter>(guild());
  shot("guild_members_leader");
  ASSERT_EQ(list_->getListView()->getItemCount(), 4);
  EXPECT_EQ(textOf(0, "tv_name"), "团长 Lv.50(军团长)");
  // Row 0 is the player himself, so he can neither kick nor mail that row.
  EXPECT_FALSE(usable(in(0, "bt_apply")));
  EXPECT_FALSE(usable(in(0, "bt_mail")));
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(textOf(i, "tv_name").find("军团长"), std::string::npos);
    EXPECT_TRUE(usable(in(i, "bt_apply"))) << i;
    EXPECT_TRUE(usable(in(i, "bt_mail"))) << i;
    // In the member list the `bt_apply` widget serves as the kick button, which its tag tells.
    EXPECT_EQ(in(i, "bt_apply")->getTag(), TAG_ARMY_MEMBER_KICK);
  }
  EXPECT_TRUE(usable(list_->getSecondButton()));
  // The members tab is the one being shown, so its button stays in sight but takes no touch.
  EXPECT_FALSE(list_->getFirstButton()->isTouchEnabled());
  EXPECT_TRUE(list_->getFirstButton()->isVisible());
}

TEST_F(ArmyList, APlainMemberKicksNobodyHasNoApplicantsTabAndCannotMailHimself) {
  playAs(kMember);
  show<KvMemberAdapter>(guild());
  shot("guild_members_member");
  EXPECT_EQ(textOf(0, "tv_name"), "团长 Lv.50(军团长)");
  EXPECT_TRUE(usable(in(0, "bt_mail")));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(usable(in(i, "bt_apply"))) << i;
  // Row 1 is now the player's own. Mailing the others, the leader included, stays possible.
  EXPECT_FALSE(usable(in(1, "bt_mail")));
  EXPECT_TRUE(usable(in(2, "bt_mail")));
  EXPECT_FALSE(list_->getSecondButton()->isVisible());
  EXPECT_FALSE(list_->getSecondButton()->isTouchEnabled());
}

TEST_F(ArmyList, TheRowShowsTheFiguresAndTheGiftOnlyWhenTheSoulHasOne) {
  // The sample star table gives soul n the gift n mod 5; no soul has no row.
  show<KvMemberAdapter>({member("甲", 20, 0), member("乙", 21, 3), member("丙", 22, 5)});
  // The attack is 1000 plus the mail id. Soul 3 has gift 3 % 5 = 3 and gets the suffix, while soul
  // 5 has gift 0 and soul 0 has no row, so both show the bare number.
  EXPECT_EQ(textOf(0, "tv_attack"), "1020");
  EXPECT_EQ(textOf(1, "tv_attack"), "1021(已开启3级天赋技能)");
  EXPECT_EQ(textOf(2, "tv_attack"), "1022");
  EXPECT_EQ(textOf(1, "tv_arenarank"), "21");
  EXPECT_EQ(textOf(1, "tv_attributetotal"), "500");
  EXPECT_EQ(textOf(1, "tv_attributeleft"), "120");
  EXPECT_EQ(textOf(1, "tv_attributerank"), "2");
  EXPECT_EQ(textOf(1, "tv_hint_bottom"), "捐献了1000金币");
  EXPECT_FALSE(in(1, "iv_head")->getChildren().empty());
}

TEST_F(ArmyList, EveryApplicantReplyLeavesOneRejectAllButtonOfItsOwnAndTheMembersNone) {
  show<KvApplyingMemberAdapter>({member("申请甲", 31), member("申请乙", 32)});
  show<KvApplyingMemberAdapter>({member("申请乙", 32), member("申请丙", 33), member("申请丁", 34)});
  shot("guild_applicants");
  // Applicants replace the rows shown before, so there are 3 and not 2 + 3 = 5. Log pages behave
  // the other way and add up.
  EXPECT_EQ(list_->getListView()->getItemCount(), 3);
  EXPECT_EQ(textOf(1, "tv_name"), "申请丙 Lv.50");
  EXPECT_EQ(textOf(1, "tv_rank"), "33");
  // The list sits at height 0 for applicants and at 40 for members, so a change of adapter has to
  // move it each time.
  EXPECT_EQ(list_->getListView()->getPosition(), (engine::Vec2{35, 0}));
  EXPECT_FALSE(list_->getSecondButton()->isTouchEnabled());
  EXPECT_TRUE(usable(list_->getFirstButton()));

  // The first adapter is gone; the button left must answer to the second.
  const auto buttons = rejectAllButtons();
  // Asserted and not just expected, because the next line reads the first element.
  ASSERT_EQ(buttons.size(), 1U);
  tapOn(buttons[0]);
  EXPECT_EQ(posts_->names, std::vector<std::string>{note::V2M_Army_ApplyingMemberList_Reject_All});

  show<KvMemberAdapter>(guild());
  EXPECT_TRUE(rejectAllButtons().empty());
  EXPECT_EQ(list_->getListView()->getPosition(), (engine::Vec2{35, 40}));
  EXPECT_EQ(list_->getListView()->getItemCount(), 4);
}

TEST_F(ArmyList, ASecondLogPageIsAppendedBelowTheFirst) {
  showLogs({logEntry("甲", 1), logEntry("乙", 2)});
  showLogs({logEntry("丙", 4)});
  showLogs({logEntry("丁", 5), logEntry("戊", 3)});
  shot("guild_log");
  // Pages of 2, 1 and 2 entries make 5 rows. List row 2 is entry 0 of the second page and row 4 is
  // entry 1 of the third, so a row's place in the list is not its index in its adapter's page.
  ASSERT_EQ(list_->getListView()->getItemCount(), 5);
  EXPECT_EQ(textOf(0, "tv_name"), "甲");
  EXPECT_EQ(textOf(2, "tv_name"), "丙");
  EXPECT_EQ(textOf(4, "tv_name"), "戊");
  EXPECT_EQ(in<engine::Text>(2, "tv_name")->getTextColor(), getColorById(4));
  EXPECT_EQ(textOf(2, "tv_time"), "2026-12-29 18:00");
  EXPECT_EQ(textOf(2, "Label_1009"), "参拜了神殿,获得神灵奖励");
  EXPECT_FALSE(list_->getSecondButton()->isVisible());

  // Pulling the end of the log up asks for the next page.
  list_->scrollCB(list_->getListView(), engine::ScrollEvent::Scrolling);
  // The callback is called directly instead of dragging the list. The two events together must
  // post exactly once.
  list_->scrollCB(list_->getListView(), engine::ScrollEvent::BounceBottom);
  EXPECT_EQ(posts_->names, std::vector<std::string>{note::V2M_Army_LogList_More});
}

TEST_F(ArmyList, RowButtonsPostTheirRowsRecord) {
  // Held in a local for the whole test, so the raw pointers in the table below stay valid and can
  // be compared with the posted bodies.
  const auto members = guild();
  show<KvMemberAdapter>(members);
  const auto applicants = std::vector{member("申请甲", 31), member("申请乙", 32)};
  struct Case {
    bool applicants;
    const char* button;
    const char* posted;
    KvArmyMemberInfoObject* body;
  } cases[] = {
      {false, "bt_mail", note::V2M_Army_MemberList_SendMail, members[1].get()},
      {false, "bt_apply", note::V2M_Army_MemberList_Kick, members[1].get()},
      {true, "bt_pass", note::V2M_Army_ApplyingMemberList_Pass, applicants[1].get()},
      {true, "bt_reject", note::V2M_Army_ApplyingMemberList_Reject, applicants[1].get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    if (c.applicants) show<KvApplyingMemberAdapter>(applicants);
    // The recorder only ever appends, so each case starts from empty vectors.
    posts_->names.clear();
    posts_->bodies.clear();
    const std::size_t sounds = driver_.sounds().size();
    tapOn(in(1, c.button));
    ASSERT_EQ(posts_->names, std::vector<std::string>{c.posted});
    // Applicant posts carry the record's own address, member posts the address of its
    // engine::Object base. The two may differ, so a receiver has to cast the void pointer back to
    // the very type that was posted.
    EXPECT_EQ(posts_->bodies[0], c.applicants ? static_cast<void*>(c.body) : static_cast<engine::Object*>(c.body));
    // The count taken before the tap is the index of the first sound after it. The assertion makes
    // sure that index exists.
    ASSERT_GT(driver_.sounds().size(), sounds);
    EXPECT_EQ(driver_.sounds()[sounds], KvSound::getInstance()->sfxFile(KvSound::SfxButton06));
    // A question box left open could take the next case's tap, so it is declined first.
    if (confirmation()) answer(false);
  }
}

TEST_F(ArmyList, TitleAndBackButtonsGoToTheAdapterOfTheList) {
  show<KvMemberAdapter>(guild());
  tapOn(list_->getSecondButton());
  // The back button only posts. With no guild screen here to act on the post, the layer stays and
  // the next adapter goes into it.
  tapOn(list_->getBackButton());
  show<KvApplyingMemberAdapter>({member("申请甲", 31)});
  tapOn(list_->getFirstButton());
  showLogs({logEntry("甲", 1)});
  tapOn(list_->getBackButton());
  // Comparing the whole vector checks the order as well, and that no tap posted twice.
  EXPECT_EQ(posts_->names, (std::vector<std::string>{note::V2M_Army_Get_ApplyingMemberList, note::V2M_Army_Sub_Exit_CB,
                                                     note::V2M_Army_Get_MemberList, note::V2M_Army_Sub_Exit_CB}));
}

}  // namespace
}  // namespace korve::test
