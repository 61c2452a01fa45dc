#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

#include "framework/proxy.h"
#include "platform/engine/core/object.h"
#include "platform/engine/files/json.h"

class KvArmyBuildItemObject;
class KvArmyInfoObject;
class KvArmyMemberInfoObject;
class KvArmyStoreItemObject;
class KvCacheMgr;
class KvNetworkMgr;
class KvStageInfo;
class ValueBundle;

/// Client error codes of the proxy's local refusals, posted as "V2M_ServerMessage_Error" like a server code.
namespace proxy_error {
inline constexpr int ERR_CARD_PACKAGE_FULL = 0x19831231;
inline constexpr int ERR_CONTRIBUTION_SHORT = 0x19831232;
inline constexpr int ERR_NO_TIMES_TODAY = 0x19831234;
inline constexpr int ERR_STORE_LEVEL_LOW = 0x19831235;
inline constexpr int ERR_EQUIP_PACKAGE_FULL = 0x19831236;
inline constexpr int ERR_BUILT_TODAY = 0x19831237;
inline constexpr int ERR_GOLD_SHORT = 0x19831238;
inline constexpr int ERR_STAGE_STARS_SHORT = 0x19831239;
inline constexpr int ERR_TEAM_FULL = 0x1983123A;
inline constexpr int ERR_GEM_SHORT = 0x1983123B;
/// Server codes that the proxy also posts itself or treats apart.
inline constexpr int WRONG_PASSWORD = 712;
inline constexpr int STORE_SOLD_OUT = 794;
/// An unreadable reply.
inline constexpr int UNREADABLE_REPLY = 1;
}  // namespace proxy_error

/// The proxy of the screens that work through notifications: guilds, the gold-coin draw, the star soul and the
/// server clock. A request is answered from the cache, refused locally, or sent; every reply comes back through
/// `parseServerData`, which updates the cache and posts what the mediators show. The reply handlers of each theme
/// live in remote_proxy_<theme>.cpp and are reached through one dispatch table by message id.
class KvRemoteProxy : public KORVE::Proxy {
 public:
  /// The type text of "V2M_Army_Start_Store_Buy_CB" when the server refused the purchase as sold out (code 794), so
  /// that the store screen only marks the item and shows no success. Every other notification has the type "".
  inline static const std::string StoreSoldOutType = "StoreSoldOut";

  static KvRemoteProxy* create();
  KvRemoteProxy();
  ~KvRemoteProxy() override;

  // Frame.

  /// Sends one request with `parseServerData` as its handler and the loading overlay; nothing without a network
  /// manager. For T = int, unsigned long long, std::string and unsigned int.
  template <class T>
  void getServer(int messageId, std::map<std::string, T>& fields);
  /// Answers a request from the cache by posting its notifications: non-zero when it answered, 0 when the request
  /// must go to the server. The content is not read.
  int getCache(int messageId, void* content);
  /// The reply handler of every request of the proxy.
  void parseServerData(int messageId, std::string text);
  /// Empties the cache, registers the keys dropped by "V2M_InvalidCache" again and forgets the kept records.
  void cleanCache();
  /// Drops the keys registered for invalidation.
  void invalidCache();
  /// The daily reset; content points to the unsigned number of gold-coin draws of the new day.
  void expiredWhen24Hour(void* content);
  /// Adds `armyCreateGemChange` to the role's gems.
  void changeGem();
  /// Posts "V2M_Chat_SendWorldMsg_CB" and sends nothing.
  void sendWorldMsg();

  // Gold-coin draw, star soul and server time (remote_proxy_soul.cpp).

  void getLotteryCoinTimes();
  void getLotteryCoinGold(unsigned times, bool pay);
  void soulEnter();
  void soulLight();
  void soulChangeStar(void* content);
  void getServerTime();

  // Guild membership and management (remote_proxy_members.cpp).

  void getArmyInfo();
  void newArmy(const std::string& name, const std::string& password, const std::string& manifesto, long gemChange);
  void getArmyList();
  void moreArmyList();
  void searchArmy(void* content);
  void applyArmy(void* content);
  void unApplyArmy(void* content);
  void getApplyingList(int page);
  void passMember(void* content);
  void rejectMember(void* content);
  void rejectAllMember();
  void getMemberList(int page);
  void kickMember(void* content);
  void startManager();
  void quit(void* content);
  void dismiss(void* content);
  void changePass(void* content);
  void changeNotice(void* content);

  // Guild hall, temple, store, levels and logs (remote_proxy_buildings.cpp).

  void hallEnter();
  void getHallBuildItems();
  void startBuild(void* content);
  void templeEnter();
  void getTempleReward();
  void startTempleWorship();
  void updateArmyLevel(void* content);
  void getArmyLogList();
  void moreArmyLogList();
  void storeEnter(void* content);
  void storeBuy(void* content);
  std::string parseLog(const std::string& text, const std::string& nickname, int type);

  // Guild battle and its formation (remote_proxy_battle.cpp).

  void battleEnter();
  void battleFBInfo(void* content);
  void battleMemberList();
  void battleStart();
  void battleReward();
  void battleMatrix();
  void battleInvite(void* content);
  void battleUnInvite(void* content);
  void battleChangePos(void* content);

 private:
  friend struct KvRemoteProxyTestAccess;

  /// One handler per message id; `data` is the reply's "data" (null when it has none). Reached only for code 200.
  using ReplyHandler = void (KvRemoteProxy::*)(const engine::JsonView& data);

  /// Calls the handler of the id, if it has one; false when the id is not listed.
  bool dispatchReply(int messageId, const engine::JsonView& data);
  /// The error path: the sold-out item first for 794, then "V2M_ServerMessage_Error" with the code.
  void onServerError(int code);

  // Helpers for every theme.

  /// Sends a ready JSON body with `parseServerData` as its handler, the overlay first when asked; nothing without a
  /// network manager.
  void sendJson(int messageId, const std::string& json, bool showLoading);
  /// Posts "V2M_ServerMessage_Error" with a pointer to the code.
  void postError(int code);
  /// A notification with the type "".
  void post(const std::string& name, void* content = nullptr);
  /// A new bundle with the cached objects of the keys; a key that the cache lacks is left out.
  ValueBundle* cachedBundle(std::initializer_list<std::string> keys) const;
  /// Posts `name` with `cachedBundle(keys)`.
  void postCached(const std::string& name, std::initializer_list<std::string> keys);
  /// The cached record under the key, or null.
  template <class T>
  T* cached(const std::string& key) const {
    return dynamic_cast<T*>(cachedObject(key));
  }
  engine::Object* cachedObject(const std::string& key) const;
  /// Before the guild-battle members are answered from the cache: each member standing in the cached formation is
  /// marked invited when a cached member has its role id, and its slot then holds that member's record.
  void markInvitedMembers();
  /// Registers the keys that "V2M_InvalidCache" drops.
  void registerInvalidatedKeys();

  // Reply handlers, by message id.

  void onReply320(const engine::JsonView& data);
  void onReply321(const engine::JsonView& data);
  void onReply350(const engine::JsonView& data);
  void onReply351(const engine::JsonView& data);
  void onReply1038(const engine::JsonView& data);

  void onReply470(const engine::JsonView& data);
  void onReply471(const engine::JsonView& data);
  void onReply472(const engine::JsonView& data);
  void onReply473(const engine::JsonView& data);
  void onReply474(const engine::JsonView& data);
  void onReply475(const engine::JsonView& data);
  void onReply476(const engine::JsonView& data);
  void onReply477(const engine::JsonView& data);
  void onReply478(const engine::JsonView& data);
  void onReply479(const engine::JsonView& data);
  void onReply480(const engine::JsonView& data);
  void onReply481(const engine::JsonView& data);
  void onReply482(const engine::JsonView& data);
  void onReply483(const engine::JsonView& data);

  void onReply484(const engine::JsonView& data);
  void onReply485(const engine::JsonView& data);
  void onReply486(const engine::JsonView& data);
  void onReply487(const engine::JsonView& data);
  void onReply488(const engine::JsonView& data);
  void onReply489(const engine::JsonView& data);
  void onReply490(const engine::JsonView& data);
  void onReply491(const engine::JsonView& data);
  void onReply492(const engine::JsonView& data);
  void onReply493(const engine::JsonView& data);

  void onReply494(const engine::JsonView& data);
  void onReply495(const engine::JsonView& data);
  void onReply496(const engine::JsonView& data);
  void onReply497(const engine::JsonView& data);
  void onReply498(const engine::JsonView& data);

  // The request context that a reply needs. The records are held, so that a reply never meets a released one.

  std::uint32_t lotteryDrawTimes_ = 0;
  KvCacheMgr* cacheMgr_ = nullptr;
  KvNetworkMgr* networkMgr_ = nullptr;
  std::int32_t armyCreateGemChange_ = 0;
  engine::Ref<KvArmyInfoObject> pendingArmy_;
  engine::Ref<KvArmyMemberInfoObject> pendingMember_;
  engine::Ref<KvArmyBuildItemObject> pendingBuildItem_;
  engine::Ref<KvArmyStoreItemObject> pendingStoreItem_;
  engine::Ref<KvStageInfo> currentStage_;
  bool rejectAllPending_ = false;
  bool searchPending_ = false;
  std::string pendingNotice_;
  std::string pendingPassword_;
  int pendingLevelTarget_ = 0;
  int pendingStoreKind_ = 0;
};
