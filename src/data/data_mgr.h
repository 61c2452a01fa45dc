/*
 * Gathers account state, holdings and table lookups behind one object that is created on first
 * use. Records are held by Ref and handed out as raw pointers, while lists and texts are handed
 * out by value. A reply stays until it is replaced or removed, but reading a broadcast consumes
 * it. The constructor fills eight records and then loads the tables. Destroying the object
 * discards all of this, and the next access starts again with new records.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/item_types.h"
#include "data/records/arena_info.h"
#include "data/records/base_item.h"
#include "data/records/daily_reset_info.h"
#include "data/records/item_detail_info.h"
#include "data/records/matrix_info.h"
#include "data/records/player_state.h"
#include "data/records/role_info.h"
#include "data/records/skill_info.h"
#include "data/records/task_info.h"
#include "data/tables/config_records.h"
#include "data/tables/held_table.h"
#include "data/tables/item_rows.h"
#include "data/value_types.h"
#include "platform/engine/core/object.h"
#include "platform/engine/files/json.h"

namespace engine {
// Only pointers to these two appear below, so declaring them is enough and spares the includers
// their full headers.
class Node;
class Sprite;
}  // namespace engine

/// The one store of the player's state on the client: login values, the player's records and holdings, the last reply
/// of every message id, the broadcasts waiting to be shown and the configuration tables. Engine thread only.
class KvDataMgr {
 public:
  /// A quality colour, 1 white to 6 red.
  enum ColorIDS { White = 1, Green = 2, Blue = 3, Purple = 4, Orange = 5, Red = 6 };

  using ItemList = ::ItemList;
  using TaskList = std::vector<engine::Ref<KvTaskInfo>>;

  /// Loaded-holdings bits of DataCachedType.
  static constexpr unsigned int CachedCards = 1;
  // Each flag is a separate bit so that they combine: cards and matrix loaded together read 1 + 4
  // = 5.
  static constexpr unsigned int CachedEmployers = 2;
  static constexpr unsigned int CachedMatrix = 4;
  static constexpr unsigned int CachedEquips = 8;

  // Creates the store on the first call, without a lock, which is why calls must stay on one
  // thread. Code run by the constructor must not call this, because instance_ is still null then
  // and a second store would be built.
  static KvDataMgr* getInstance();
  // Harmless when no store exists. Pointers to the store taken earlier dangle afterwards, so fetch
  // it again through getInstance.
  static void destroyInstance();

  // A copy would be a second store whose Refs share the same records, so changes to a record would
  // show in both while the lists drifted apart.
  KvDataMgr(const KvDataMgr&) = delete;
  KvDataMgr& operator=(const KvDataMgr&) = delete;
  virtual ~KvDataMgr();

  // Login values and records.
  virtual long getServerIndex() const { return ServerIndex_.get(); }
  // Narrowed to 32 bits: where long has 64, 4294967297 would be stored as 1. The constructor sets
  // -1, which is what the getter gives until the first call here.
  virtual void setServerIndex(long value) { ServerIndex_.set(static_cast<std::int32_t>(value)); }
  virtual long getRegisterChaID() const { return RegisterChaID_.get(); }
  virtual void setRegisterChaID(long value) { RegisterChaID_.set(static_cast<std::int32_t>(value)); }
  // The record getters return raw pointers kept alive by the store's Ref. Code that holds one
  // across a setter call or destroyInstance needs a Ref of its own.
  virtual KvRoleInfo* getMyRoleInfo() const { return MyRoleInfo_; }
  // Replaces the whole record. Passing null empties the field, and the getter then returns null.
  virtual void setMyRoleInfo(KvRoleInfo* value) { setRecord(MyRoleInfo_, value); }
  virtual KvDailyResetInfo* getMyDailyResetInfo() const { return MyDailyResetInfo_; }
  virtual void setMyDailyResetInfo(KvDailyResetInfo* value) { setRecord(MyDailyResetInfo_, value); }
  virtual KvArenaInfo* getMyArenaInfo() const { return MyArenaInfo_; }
  virtual void setMyArenaInfo(KvArenaInfo* value) { setRecord(MyArenaInfo_, value); }
  virtual KvEmployInfo* getMyEmployInfo() const { return MyEmployInfo_; }
  virtual void setMyEmployInfo(KvEmployInfo* value) { setRecord(MyEmployInfo_, value); }
  virtual KvPurchaseInfo* getMyPurchaseInfo() const { return MyPurchaseInfo_; }
  virtual void setMyPurchaseInfo(KvPurchaseInfo* value) { setRecord(MyPurchaseInfo_, value); }
  virtual KvServerTime* getMyServerTime() const { return MyServerTime_; }
  virtual void setMyServerTime(KvServerTime* value) { setRecord(MyServerTime_, value); }
  // The constructor creates no record for this field, unlike the other eight, so callers must be
  // ready for null.
  virtual KvCompoundUIData* getMyCompoundData() const { return MyCompoundData_; }
  virtual void setMyCompoundData(KvCompoundUIData* value) { setRecord(MyCompoundData_, value); }
  virtual KvDecomposedUIData* getMyDecomposedData() const { return MyDecomposedData_; }
  virtual void setMyDecomposedData(KvDecomposedUIData* value) { setRecord(MyDecomposedData_, value); }
  virtual KvMainSceneUIData* getMyMainSceneUIData() const { return MyMainSceneUIData_; }
  virtual void setMyMainSceneUIData(KvMainSceneUIData* value) { setRecord(MyMainSceneUIData_, value); }
  virtual unsigned int getDataCachedType() const { return DataCachedType_; }
  // Overwrites the whole mask. With 1 stored, passing 4 loses the cards bit; passing the current
  // value | CachedMatrix gives 5 and keeps both.
  virtual void setDataCachedType(unsigned int value) { DataCachedType_ = value; }
  virtual ItemList getEquipsOnBody() const { return EquipsOnBody_; }
  // Taken by value and moved into place, so a caller that passes a temporary or a moved list
  // avoids a second copy.
  virtual void setEquipsOnBody(ItemList value) { EquipsOnBody_ = std::move(value); }
  virtual ItemList getequipsOnPackage() const { return equipsOnPackage_; }
  virtual void setequipsOnPackage(ItemList value) { equipsOnPackage_ = std::move(value); }
  virtual ItemList getTotalCards() const { return TotalCards_; }
  virtual void setTotalCards(ItemList value) { TotalCards_ = std::move(value); }
  virtual ItemList getTotalEmployers() const { return TotalEmployers_; }
  virtual void setTotalEmployers(ItemList value) { TotalEmployers_ = std::move(value); }
  virtual ItemList getMatrixInfo() const { return Matrix_; }
  virtual void setMatrixInfo(ItemList value) { Matrix_ = std::move(value); }
  // The vector is a copy, but its Refs point at the store's own tasks. Adding or removing entries
  // in the copy leaves the store unchanged, while editing a task through it changes the stored
  // one.
  virtual TaskList getDailyTasks() const { return DailyTasks_; }
  virtual void setDailyTasks(TaskList value) { DailyTasks_ = std::move(value); }
  virtual TaskList getLoginTasks() const { return LoginTasks_; }
  virtual void setLoginTasks(TaskList value) { LoginTasks_ = std::move(value); }
  virtual TaskList getNormalTasks() const { return NormalTasks_; }
  virtual void setNormalTasks(TaskList value) { NormalTasks_ = std::move(value); }
  virtual std::string getApkURL() const { return ApkURL_; }
  virtual void setApkURL(std::string value) { ApkURL_ = std::move(value); }
  // Holds a built-in default from construction, whereas the other two addresses start empty.
  virtual std::string getShareURL() const { return ShareURL_; }
  virtual void setShareURL(std::string value) { ShareURL_ = std::move(value); }
  virtual std::string getPayURL() const { return PayURL_; }
  virtual void setPayURL(std::string value) { PayURL_ = std::move(value); }

  // The last reply of each message id.
  bool setMessageDataByID(int id, std::string text);
  // Returns a copy, and an empty string for an id without a reply, so an empty result does not
  // tell a missing reply from an empty one.
  std::string getMessageDataByID(int id) const;
  // Does nothing for an id that has no reply.
  void removeMessageDataByID(int id);

  // Server broadcasts waiting to be shown.
  void setPopMessage(std::string text);
  // Removes the oldest broadcast as it returns it, so call it once per text shown. An empty queue
  // gives an empty string.
  std::string getPopMessage();

  // Clears the engine's armature and texture caches, which are shared by the whole client. The
  // player's records, lists and replies here are not touched.
  void memoryWarning();
  void addDailyTask(KvTaskInfo* task);
  void removeDailyTask(KvTaskInfo* task);
  void invalid24HourEvent();
  void battleFinishedEvent(const engine::JsonView& reply);

  // Configuration tables.
  KvVipInfo* getVipInfo(int level);
  KvCityInfo* getCityInfo(int id);
  KvCityInfo* getEliteCityInfo(int id);
  KvStageInfo* getStageInfo(int id);
  KvStoreItemInfo* getStoreItemInfo(int index);
  KvArmyStoreItemInfo* getArmyStoreItemInfo(int id);
  KvTaskInfo* getTaskInfo(int id);
  KvActivityInfo* getActivityInfo(int id);
  int getActivityNumber();
  KvSoulSTarLocalInfo* getSousLocalInfo(int star);
  KvDropInfo* getDropInfo(int id);
  KvSkillInfo* getSkillInfo(int id);
  std::vector<MatrixInfo>& getMatrixJiBan(int cardKind);

  // Holdings: package room.
  bool isCardPackageEmpty(int n);
  bool isEquipPackageEmpty(int n);
  int getEquipPackageLeftSize();

  // Holdings: cards.
  void addCards(KvServerBaseItemInfo* card);
  // Package id first, type id second. addMatrix takes them the other way round, and as both are
  // integers a swapped call still compiles.
  void addCards(std::uint64_t packageId, int typeId);
  void removeCards(KvServerBaseItemInfo* card);
  // A literal 0 matches this overload and the pointer one equally well and does not compile, so
  // give such an argument an explicit type.
  void removeCards(std::uint64_t packageId);
  KvServerBaseItemInfo* getCard(std::uint64_t packageId);
  void setCardState(std::uint64_t packageId, ItemState state);
  void changeCardLocalID(std::uint64_t packageId, int typeId);
  void cleanCards();
  bool isCardInEvolve();
  KvServerBaseItemInfo* getEvolveCard();
  bool isCardInCompound();
  bool isTimeProcessingOn();
  ItemList getCardsAvilable();
  ItemList getFragments();
  ItemList getFragmentsWithoutRedStone();
  int getFragmentNumber(KvServerBaseItemInfo* item);
  ItemList getDecomposedCards();
  ItemList getEvolveStoneByID(int typeId);
  ItemList getStrenthenStoneByColorID(int colour);
  std::vector<std::uint64_t> getCardPkgListByColor(ColorIDS colour);
  bool isExpCard(KvServerBaseItemInfo* item);
  bool isFortuneCard(KvServerBaseItemInfo* item);
  bool isFragment(KvServerBaseItemInfo* item);
  bool isStrenthenStone(KvServerBaseItemInfo* item);
  bool isEvolveStone(KvServerBaseItemInfo* item);
  void insert2Gallery(KvServerBaseItemInfo* item);

  // Holdings: equipment.
  void addEquipToBody(KvServerBaseItemInfo* item);
  void addEquipToPackage(KvServerBaseItemInfo* item);
  void addEquipToPackage(std::uint64_t packageId, int typeId);
  void removeEquipFromBody(KvServerBaseItemInfo* item);
  void removeEquipFromPackage(KvServerBaseItemInfo* item);
  void removeEquipByPkgID(const std::vector<std::uint64_t>& packageIds);
  void moveEquipsFromBodyToPackage(const std::vector<std::uint64_t>& packageIds);
  KvServerBaseItemInfo* getEquip(std::uint64_t packageId);
  ItemList getAllEquips(const std::vector<std::uint64_t>& packageIds);
  bool isEquiped(std::uint64_t packageId);
  // As with removeCards, the pointer and the package id overloads make a bare 0 ambiguous.
  bool isEquiped(KvServerBaseItemInfo* item);
  bool isHeroEquiped(std::uint64_t packageId);
  ItemList getDecomposedEquips();
  // Takes several colours at once as plain ints. ColorIDS is unscoped and converts by itself, so
  // {Green, Blue} arrives as {2, 3}.
  std::vector<std::uint64_t> getEquipPkgListByColor(const std::set<int>& colours);

  // Holdings: hired heroes.
  void addEmployers(KvServerBaseItemInfo* item);
  void removeEmployers(KvServerBaseItemInfo* item);
  void removeEmployers(std::uint64_t packageId);
  void cleanEmployers();
  void invalidEmployerInMatrix();
  void invalidEmployer();

  // Holdings: formation.
  void addMatrix(int typeId, std::uint64_t packageId);
  void addMatrixInfo(KvServerBaseItemInfo* item);
  void cleanMatrixInfo();
  void removeMatrixInfo(KvServerBaseItemInfo* item);
  bool isItemNotInMatrix(KvServerBaseItemInfo* item);
  KvServerBaseItemInfo* getItemByMatrixInfo(KvServerBaseItemInfo* entry);
  bool isItemInMatrix(int cardKind, const ItemList& items);
  std::vector<MatrixInfo>& isMatrixJiBanExist(int cardKind, const ItemList& items);

  // Holdings: tasks.
  void addNormalTask(KvTaskInfo* task);
  void addLoginTask(KvTaskInfo* task);
  void removeNormalTask(KvTaskInfo* task);
  void removeLoginTask(KvTaskInfo* task);
  void cleanAllTask();

  // Role updates; each posts the main scene's refresh notification of its value.
  void updateRoleInfoByType(ValueType type, std::int64_t amount, bool absolute = false);
  void updateVipDetail(const engine::JsonView& reply, engine::Node* node = nullptr);

  // Item details and portraits.
  KvItemDetailInfo* getItemDetailInfoByID(KvServerBaseItemInfo* item);
  int getCardColorByID(KvServerBaseItemInfo* item);
  int getEquipColorByID(KvServerBaseItemInfo* item);
  std::string getCardNameByTypeID(int kind);
  engine::Sprite* constructHeadWihtFrame(KvServerBaseItemInfo* item);
  engine::Sprite* constructCardWithFrame(KvServerBaseItemInfo* item);
  /// The equipment row whose "id" is the item's type id, for the growth formulas; null when there is none.
  const EquipRow* findEquipRow(KvServerBaseItemInfo* item, std::optional<EquipRow>& scratch) const;

 private:
  // Private, so that getInstance remains the way to obtain the store.
  KvDataMgr();

  // Shared by the nine record setters, so that they treat replacement and null alike.
  template <class T>
  static void setRecord(engine::Ref<T>& field, T* value) {
    // Setting the record already held leaves the Ref as it is, without releasing and retaking the
    // same object.
    if (field.get() != value) field = value;
  }

  // Runs last in the constructor, when the records and the default share address are already in
  // place.
  void loadTables();
  void loadBonds();
  KvSkillInfo* builtInSkill(int id);
  KvItemDetailInfo* cardDetail(KvServerBaseItemInfo* item);
  KvItemDetailInfo* equipDetail(KvServerBaseItemInfo* item);
  KvItemDetailInfo* employerDetail(KvServerBaseItemInfo* item);
  KvItemDetailInfo* heroDetail(KvServerBaseItemInfo* item);
  int itemColour(KvServerBaseItemInfo* item);
  // The caller owns scratch and should keep it alive as long as it uses the result, which may
  // point into it.
  const CardRow* findCardRow(KvServerBaseItemInfo* item, std::optional<CardRow>& scratch) const;

  // Null before the first getInstance and again after destroyInstance.
  static KvDataMgr* instance_;

  Masked<std::int32_t> ServerIndex_;
  Masked<std::int32_t> RegisterChaID_;
  engine::Ref<KvRoleInfo> MyRoleInfo_;
  engine::Ref<KvDailyResetInfo> MyDailyResetInfo_;
  engine::Ref<KvArenaInfo> MyArenaInfo_;
  engine::Ref<KvEmployInfo> MyEmployInfo_;
  engine::Ref<KvPurchaseInfo> MyPurchaseInfo_;
  engine::Ref<KvServerTime> MyServerTime_;
  engine::Ref<KvCompoundUIData> MyCompoundData_;
  engine::Ref<KvDecomposedUIData> MyDecomposedData_;
  engine::Ref<KvMainSceneUIData> MyMainSceneUIData_;
  // Zero means that none of the four kinds of holdings is marked as loaded.
  unsigned int DataCachedType_ = 0;
  ItemList EquipsOnBody_;
  ItemList equipsOnPackage_;
  ItemList TotalCards_;
  ItemList TotalEmployers_;
  ItemList Matrix_;
  TaskList DailyTasks_;
  TaskList LoginTasks_;
  TaskList NormalTasks_;
  // The map holds a Ref to each skill, so a raw pointer to a skill survives a rehash as long as
  // its entry stays.
  std::unordered_map<int, engine::Ref<KvSkillInfo>> skills_;
  std::string ApkURL_;
  std::string ShareURL_;
  std::string PayURL_;
  // A std::map leaves its nodes in place, so a reference to the list of one card kind stays valid
  // when other kinds are inserted.
  std::map<int, std::vector<MatrixInfo>> bonds_;
  // One slot per message id: a second reply with the same id overwrites the first.
  std::map<int, std::string> replies_;
  // Oldest text at the front. The limit is tested before the append, so with 100 waiting the queue
  // grows to 101, and from then on each new text pushes out the front one.
  std::deque<std::string> broadcasts_;

  // Each table gets its file name here, before the constructor's body runs, so loadTables finds
  // them all constructed.
  HeldTable equips_{"tb_item_equip.json"};
  HeldTable cards_{"tb_item_card.json"};
  HeldTable characters_{"tb_character_attri_config.json"};
  HeldTable skillTable_{"tb_skill_info.json"};
  HeldTable vips_{"tb_vip_config.json"};
  HeldTable stores_{"tb_store_item.json"};
  HeldTable armyStores_{"tb_army_store_templete.json"};
  HeldTable tasks_{"tb_task_common_template.json"};
  HeldTable activities_{"tb_activity.json"};
  HeldTable stages_{"tb_fight_stage.json"};
  HeldTable starSouls_{"tb_star_soul_config.json"};
  // Members are destroyed in reverse order, so these typed rows go before the raw tables above.
  // Keep that order if a row ever refers to its table's data.
  TypedRows<EquipRow> equipRows_;
  TypedRows<CardRow> cardRows_;
  TypedRows<CharacterRow> characterRows_;
  /// The first card name of each card kind, in file order.
  std::unordered_map<int, std::string> cardNames_;
};
