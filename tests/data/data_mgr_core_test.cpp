/*
 * Covers the basic holdings of the data store: reply texts by message id, the broadcast queue, the
 * records it owns, the item lists and the defaults of a rebuilt store. Each test works through
 * data(), and the last one swaps the store with rebuilt() to see that nothing is carried over. An
 * unknown id and an empty queue both read as an empty text.
 */
#include <string>

#include "data/table_fixture.h"

namespace {

class DataMgrCoreTest : public TableFixture {};

TEST_F(DataMgrCoreTest, TheReplyStoreKeepsTheLastTextOfEachId) {
  EXPECT_EQ(data().getMessageDataByID(104), "");
  EXPECT_TRUE(data().setMessageDataByID(104, R"({"code":200,"data":1})"));
  EXPECT_TRUE(data().setMessageDataByID(104, R"({"code":200,"data":2})"));
  data().setMessageDataByID(180, "x");
  EXPECT_EQ(data().getMessageDataByID(104), R"({"code":200,"data":2})");
  data().removeMessageDataByID(104);
  data().removeMessageDataByID(999);
  EXPECT_EQ(data().getMessageDataByID(104), "");
  EXPECT_EQ(data().getMessageDataByID(180), "x");
}

TEST_F(DataMgrCoreTest, TheBroadcastQueueKeepsTheLatest101Texts) {
  EXPECT_EQ(data().getPopMessage(), "");
  EXPECT_EQ(data().getPopMessage(), "");
  // Of 105 texts the first four are pushed out, so 5 to 105 remain, which makes 101.
  for (int i = 1; i <= 105; ++i) data().setPopMessage("广播" + std::to_string(i));
  EXPECT_EQ(data().getPopMessage(), "广播5");
  // Starts at 1 for the text popped just above. The loop ends on the empty text that an empty
  // queue returns.
  int left = 1;
  std::string last;
  for (std::string text; !(text = data().getPopMessage()).empty(); ++left) last = text;
  EXPECT_EQ(left, 101);
  EXPECT_EQ(last, "广播105");
}

TEST_F(DataMgrCoreTest, RecordSettersHoldWhatTheyAreGiven) {
  engine::Ref<KvRoleInfo> role = KvRoleInfo::create();
  data().setMyRoleInfo(role);
  // Clears the reference left by create(), so the record lives by the local reference and the
  // store's.
  engine::drainFramePool();
  data().setMyRoleInfo(role);  // the same record: nothing is released
  // Now the store alone keeps the record alive; a setter that did not hold it would leave the
  // getter with a dead pointer.
  role = nullptr;
  ASSERT_NE(data().getMyRoleInfo(), nullptr);
  data().getMyRoleInfo()->setMyGem(7);
  EXPECT_EQ(data().getMyRoleInfo()->getMyGem(), 7);

  EXPECT_EQ(data().getMyCompoundData(), nullptr);
  data().setMyCompoundData(KvCompoundUIData::create());
  engine::drainFramePool();
  EXPECT_NE(data().getMyCompoundData(), nullptr);
}

TEST_F(DataMgrCoreTest, ListGettersHandOutCopies) {
  data().addCards(card(1, 164));
  KvDataMgr::ItemList cards = data().getTotalCards();
  // Emptying the copy must not touch the store's own list, which still has its one card.
  cards.clear();
  EXPECT_EQ(data().getTotalCards().size(), 1u);
  // Replaces the list and does not append: the count is 2, not 3.
  data().setTotalCards({card(2, 187), card(3, 191)});
  EXPECT_EQ(data().getTotalCards().size(), 2u);
}

TEST_F(DataMgrCoreTest, ARebuiltStoreStartsAfresh) {
  KvDataMgr& first = data();
  EXPECT_EQ(first.getServerIndex(), -1);
  first.setServerIndex(3);
  first.setRegisterChaID(2);
  first.setDataCachedType(KvDataMgr::CachedEquips | KvDataMgr::CachedCards);
  first.setMessageDataByID(10, "login");
  first.setPopMessage("hello");
  first.addCards(card(1, 164));
  first.setApkURL("http://a");
  EXPECT_EQ(first.getServerIndex(), 3);
  EXPECT_EQ(first.getRegisterChaID(), 2);
  EXPECT_NE(first.getShareURL(), "");

  // From here the checks go through the new store. Its server index is back at -1, its cached
  // flags at 0, and its role is a fresh record whose city reads -9999.
  KvDataMgr& second = rebuilt();
  EXPECT_EQ(second.getServerIndex(), -1);
  EXPECT_EQ(second.getDataCachedType(), 0u);
  EXPECT_EQ(second.getMessageDataByID(10), "");
  EXPECT_EQ(second.getPopMessage(), "");
  EXPECT_TRUE(second.getTotalCards().empty());
  EXPECT_EQ(second.getApkURL(), "");
  EXPECT_EQ(second.getMyRoleInfo()->getMyCity(), -9999);
  EXPECT_NE(second.getMyDecomposedData(), nullptr);
}

}  // namespace
