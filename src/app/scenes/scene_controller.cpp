/*
 * Logs in to the chosen game server, reacts to events of the running game, and loads the player's
 * item lists when a screen asks for them. startLogin finds the server in the stored account-server
 * reply, opens the socket and sends the enter request; the reply leads to the next scene, or
 * during a reconnect leaves the player where he is. The list loaders share load, which answers
 * from the cache or sends a request whose callback parses the reply, marks the list as loaded and
 * tells the view. Callbacks read replies from the data manager by message id, not from the text
 * they are handed.
 */
#include "app/scenes/scene_controller.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "app/scene_mgr.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/base_item.h"
#include "data/records/role_info.h"
#include "framework/facade.h"
#include "growth/formulas.h"
#include "net/network_mgr.h"
#include "net/socket_client.h"
#include "net/socket_manager.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/files/json.h"
#include "ui/controller/request.h"
#include "ui/global_timer.h"
#include "ui/layers/loading.h"
#include "ui/popups/confirm_pop_up.h"
#include "ui/popups/pop_up.h"
#include "ui/text.h"

namespace {

/// Reply codes of 101.
constexpr int kCodeOk = 200;
constexpr int kCodeNoRole = 314;
constexpr int kCodeSignedInElsewhere = 203;
/// The code of a reply that does not parse.
constexpr int kCodeUnreadable = 1;

KvNetworkMgr& network() { return *KvNetworkMgr::getInstance(); }
KvDataMgr& data() { return *KvDataMgr::getInstance(); }

void toast(const std::string& message) { KvPopUp::show(message, true); }

/// The chosen server's entry of the stored account-server reply, and the reply, or nothing.
struct ChosenServer {
  // startLogin needs both: the entry for the address and id, the whole reply for a value that
  // stands outside the server list.
  engine::JsonView reply;
  engine::JsonView entry;
};

// Parses the stored reply anew on each call, so a reconnect finds the same server through the
// saved index. The result is empty when the reply is unreadable, is not an object, or has no entry
// with that id.
std::optional<ChosenServer> chosenServer() {
  const std::optional<engine::JsonView> reply = engine::JsonView::parse(data().getMessageDataByID(msg::LoginReply));
  if (!reply || !reply->isObject()) return std::nullopt;
  const int index = data().getServerIndex();
  for (const engine::JsonView& entry : (*reply)["svrs"].elements()) {
    if (entry["id"].asInt() == index) return ChosenServer{*reply, entry};
  }
  return std::nullopt;
}

/// A client that failed, or one made for another address, would swallow the new login: it goes first.
void dropStaleClient(const std::string& host, int port) {
  const SocketClient* client = SocketManager::getInstance()->getClient();
  if (client == nullptr) return;
  // Only a client that is not stopped and has the same host and port is kept; a change of port
  // alone is enough to drop it.
  if (client->getState() == SocketClient::Stopped || client->getHost() != host || client->getPort() != port) {
    network().stopSocket();
  }
}

KvServerBaseItemInfo* newItem(ItemType type) {
  KvServerBaseItemInfo* item = KvServerBaseItemInfo::create();
  item->setItemServerType(type);
  return item;
}

ItemList parseEquips(const engine::JsonView& list) {
  ItemList items;
  for (const engine::JsonView& entry : list.elements()) {
    KvServerBaseItemInfo* item = newItem(ItemType::Equipment);
    item->setItemLocalID(entry["equipId"].asInt());
    item->setItemServerID(entry["pkgId"].asUInt64());
    // The reply counts levels from 1 and the rank counts from 0, so level 1 is stored as rank 0.
    item->setStrengthenRank(entry["level"].asInt() - 1);
    items.emplace_back(item);
  }
  return items;
}

ItemList parseCards(const engine::JsonView& list) {
  ItemList items;
  for (const engine::JsonView& entry : list.elements()) {
    KvServerBaseItemInfo* card = newItem(ItemType::Card);
    card->setItemServerID(entry["a"].asUInt64());
    card->setItemLocalID(entry["b"].asInt());
    card->setItemServerRank(entry["c"].asInt());
    card->setItemServerCurExp(entry["d"].asInt());
    card->setItemServerTec(entry["e"].asInt());
    card->setItemServerSkillExp(entry["f"].asUInt());
    // The number is cast unchecked, so the server's values must agree with those of ItemState.
    card->setItemServerState(static_cast<ItemState>(entry["g"].asInt()));
    std::vector<std::uint64_t> worn;
    for (const engine::JsonView& id : entry["h"].elements()) {
      // Zero ids are left out: [17, 0, 23] gives a list of two worn items.
      if (id.asUInt64() != 0) worn.push_back(id.asUInt64());
    }
    card->setEquipments(std::move(worn));
    card->setEquipCached(true);
    items.emplace_back(card);
  }
  return items;
}

ItemList parseEmployers(const engine::JsonView& list) {
  ItemList items;
  for (const engine::JsonView& entry : list.elements()) {
    KvServerBaseItemInfo* hero = newItem(ItemType::HiredHero);
    hero->setItemServerNickName(entry["nickname"].asString());
    hero->setItemServerJob(entry["job"].asInt());
    hero->setItemServerColor(entry["color"].asInt());
    hero->setItemServerRank(entry["level"].asInt());
    hero->setItemServerID(entry["id"].asUInt64());
    // Skills are told apart by position: the first fills Skill01 and Tec, the second Skill02 and
    // Tec1.
    const engine::JsonView skills = entry["skill"];
    hero->setItemServerSkill01(skills[0]["skillId"].asInt());
    hero->setItemServerTec(skills[0]["tec"].asInt());
    hero->setItemServerSkill02(skills[1]["skillId"].asInt());
    hero->setItemServerTec1(skills[1]["tec"].asInt());
    // Only the value 1 counts as placed in the formation; any other number makes the hero idle.
    hero->setItemServerState(entry["inMatrix"].asInt() == 1 ? ItemState::InFormation : ItemState::Idle);
    items.emplace_back(hero);
  }
  return items;
}

/// One formation place; what it holds follows from its "id".
KvServerBaseItemInfo* parsePlace(const engine::JsonView& entry) {
  KvServerBaseItemInfo* place = KvServerBaseItemInfo::create();
  place->setItemServerState(ItemState::Idle);
  place->setItemServerPos(entry["pos"].asInt());
  // Read as signed because the sign decides: above 0 the place is occupied, 0 is the player's own
  // hero, -1 an open slot and -2 a locked one. Any lower id keeps the idle state set above and
  // gets no type or id here.
  const std::int64_t id = entry["id"].asInt64();
  if (id > 0) {
    // For an occupied place "type" separates a hired hero, which brings its own name, job and
    // colour, from a card, which is known by its local id.
    if (entry["type"].asInt() != 0) {
      place->setItemServerType(ItemType::HiredHero);
      place->setItemServerNickName(entry["nickname"].asString());
      place->setItemServerJob(entry["job"].asInt());
      place->setItemServerColor(entry["color"].asInt());
    } else {
      place->setItemServerType(ItemType::Card);
      place->setItemLocalID(entry["cardId"].asInt());
    }
    place->setItemServerRank(entry["level"].asInt());
    place->setItemServerID(entry["id"].asUInt64());
  } else if (id == 0) {
    place->setItemServerType(ItemType::OwnHero);
    // Job and colour of the own hero come from the role record and not from the entry, so that
    // record has to be filled before this reply is parsed.
    if (const KvRoleInfo* role = data().getMyRoleInfo()) {
      place->setItemServerJob(role->getMyJob());
      place->setItemServerColor(role->getMycolor());
    }
    place->setItemServerID(0);
  } else if (id == -1) {
    place->setItemServerState(ItemState::OpenSlot);
    // The id field is unsigned, so -1 is kept as 2^64 - 1 and -2 as 2^64 - 2. A comparison with
    // these markers needs the same cast; neither collides with the own hero's 0.
    place->setItemServerID(static_cast<std::uint64_t>(-1));
  } else if (id == -2) {
    place->setItemServerState(ItemState::LockedSlot);
    place->setItemServerID(static_cast<std::uint64_t>(-2));
  }
  return place;
}

ItemList parseMatrix(const engine::JsonView& dataView) {
  ItemList items;
  for (const engine::JsonView& entry : dataView["matrix"].elements()) items.emplace_back(parsePlace(entry));
  return items;
}

void sendCleanCache() {
  if (KORVE::Facade* facade = KORVE::Facade::getInstance())
    facade->sendNotification(note::V2M_Clean_Cache, nullptr, "");
}

}  // namespace

// Created on first use and not deleted, so the `this` captured by network handlers and popup
// listeners stays valid.
KvSceneController* KvSceneController::getInstance() {
  static KvSceneController* instance = new KvSceneController();
  return instance;
}

void KvSceneController::startGame() {
  // Has to be cleared before the login: loginMessageCallback changes the scene only while the flag
  // is off, and an earlier reconnect leaves it on.
  reconnecting_ = false;
  startLogin();
}

void KvSceneController::reconnect() {
  KvLoading::remove(TAG_LOADING);
  // The old socket goes first, so startLogin opens a fresh one even when host and port are
  // unchanged. The flag is set before startLogin, which reads it for the loading layer, and it
  // also governs how the reply is treated.
  network().stopSocket();
  KvGlobalTimer::getInstance()->connectionReset();
  reconnecting_ = true;
  startLogin();
}

void KvSceneController::startLogin() {
  const std::optional<ChosenServer> server = chosenServer();
  // Without a matching server nothing has been touched yet: no socket, no loading layer, no
  // request.
  if (!server) return;
  const std::string host = server->entry["ip"].asString();
  const int port = server->entry["port"].asInt();
  // Link events of the first login, the role creation and the prologue need their handlers too.
  network().registerExceptionHandler();
  dropStaleClient(host, port);
  network().startSocket(host, port);
  ++linkCount_;
  if (!reconnecting_) {
    if (KvLoading* loading = KvLoading::create()) loading->setSwallowTouch(true);
  }
  engine::JsonObject body;
  body.set("taken", server->reply["taken"]);
  body.set("svrId", server->entry["id"]);
  const std::string text = KvRequest::bodyText(body);
  // Registered before the message is sent, so the reply cannot arrive without a handler.
  network().registerHandler(msg::EnterServer, [this](int id, std::string reply) { loginMessageCallback(id, reply); });
  network().sendMessage(text.c_str(), msg::EnterServer);
}

void KvSceneController::loginMessageCallback(int /*messageId*/, std::string /*text*/) {
  KvLoading::remove(TAG_LOADING);
  const std::optional<engine::JsonView> reply = engine::JsonView::parse(data().getMessageDataByID(msg::EnterServer));
  const std::optional<int> code = reply ? KvRequest::replyCode(*reply) : std::nullopt;
  // With no readable code there is nothing to decide by; the handler is removed and the current
  // scene stays.
  if (!code) {
    network().unRegisterHandler(msg::EnterServer);
    return;
  }
  // In a first login the handler goes whatever the code is, before the scene changes. 200 leads to
  // the main scene and 314 to the choice of a hero; any other code shows a message and leaves the
  // login scene up for another try.
  if (!reconnecting_) {
    network().unRegisterHandler(msg::EnterServer);
    switch (*code) {
      case kCodeOk:
        KvSceneMgr::launchMain();
        break;
      case kCodeNoRole:
        KvSceneMgr::launchSelectHero();
        break;
      case kCodeSignedInElsewhere:
        toast("账号已经在别处登录，点击重试!");
        break;
      default:
        KvLoading::remove(TAG_LOADING);
        toast(KvRequest::errorText(*code));
        break;
    }
    return;
  }
  switch (*code) {
    case kCodeOk:
    // While reconnecting, both codes only end the login. The player keeps the current scene, so
    // even 314 does not open the hero choice here.
    case kCodeNoRole:
      network().unRegisterHandler(msg::EnterServer);
      break;
    case kCodeSignedInElsewhere:
      // The new login registers 101 again.
      reconnect();
      break;
    default:
      toast(KvRequest::errorText(*code));
      network().unRegisterHandler(msg::EnterServer);
      break;
  }
}

void KvSceneController::backToLogin() {
  network().stopSocket();
  KvSceneMgr::restartGame();
  KvDataMgr::destroyInstance();
  sendCleanCache();
}

// Goes back to login at once. kickOffByServer and serverShutDown take the same way through
// showRestartPopup, which waits for the player's OK.
void KvSceneController::restartGame(std::string /*text*/) {
  KvLoading::remove(TAG_LOADING);
  backToLogin();
}

void KvSceneController::showRestartPopup(const std::string& message) {
  KvLoading::remove(TAG_LOADING);
  if (KvConfirmPopUp* popup = KvConfirmPopUp::create()) {
    // Until OK is pressed nothing but the loading layer has changed: socket, scene and data stay
    // as they are.
    popup->setMessage(message)->setOnOkListener([this] { backToLogin(); })->show();
  }
}

void KvSceneController::kickOffByServer() { showRestartPopup(text("str_kickoff", "kick off by server!")); }

void KvSceneController::serverShutDown() {
  showRestartPopup(text("str_server_self_shut_down", "服务器关闭连接，请稍后重新登陆！"));
}

void KvSceneController::hintToUser(std::string /*text*/) {
  KvLoading::remove(TAG_LOADING);
  toast(text("str_connect", "连接中"));
}

void KvSceneController::heroEvolveDown(int /*messageId*/) {
  toast(text("str_hint_evolve_Done", "进化完成!"));
  KvServerAlgUtil::heroEvolveDone();
}

void KvSceneController::cardEvolveDown(int messageId, std::string /*text*/) {
  KvLoading::remove(TAG_LOADING);
  const std::optional<engine::JsonView> body = engine::JsonView::parse(data().getMessageDataByID(messageId));
  if (!body) return;
  const engine::JsonView result = (*body)["result"];
  const std::uint64_t packageId = result["pkgId"].asUInt64();
  // An evolved card that stands in the formation stays marked as placed there.
  data().setCardState(packageId,
                      data().isItemNotInMatrix(data().getCard(packageId)) ? ItemState::Idle : ItemState::InFormation);
  data().changeCardLocalID(packageId, result["cardId"].asInt());
  // Posted after the state and the local id are updated, so a listener that reads the card finds
  // the new values.
  engine::notifications().post("cardevolvedone", nullptr);
  toast(text("str_hint_evolve_Done", "进化完成!"));
}

void KvSceneController::cardCompondDown(int messageId, std::string /*text*/) {
  KvLoading::remove(TAG_LOADING);
  const std::optional<engine::JsonView> body = engine::JsonView::parse(data().getMessageDataByID(messageId));
  if (!body) return;
  const engine::JsonView result = (*body)["result"];
  const std::uint64_t packageId = result["pkgId"].asUInt64();
  // Compounding removes the card and adds it again under the same package id with the new local
  // id, where cardEvolveDown works on the existing card. The removal must come first, or it would
  // take away the new card.
  data().removeCards(packageId);
  data().addCards(packageId, result["cardId"].asInt());
  engine::notifications().post("cardcompounddone", nullptr);
  toast(text("str_hint_compund_done", "合成完成!"));
}

void KvSceneController::newTaskComplete(int /*messageId*/, std::string /*text*/) {
  engine::notifications().post("NewTaskComplete", nullptr);
}

// The common path of the four loaders. If the list's bit is set, the view is answered within this
// very call, so a caller must be ready for updateUI before it asks. Otherwise an empty request
// goes out and `handler` answers later. A null view is allowed and just fills the cache.
void KvSceneController::load(KvMessageCB* view, unsigned int bit, int messageId,
                             void (KvSceneController::*handler)(int, std::string)) {
  view_ = view;
  // Only an engine::Object can be followed by a weak reference. For another kind of view the cast
  // gives null, and viewIsObject_ records this so that answerView does not take an untracked view
  // for one that has gone.
  auto* object = dynamic_cast<engine::Object*>(view);
  viewIsObject_ = object != nullptr;
  viewLife_ = object;
  if ((data().getDataCachedType() & bit) != 0) {
    if (view != nullptr) view->updateUI(messageId, "");
    return;
  }
  KvLoading::create();
  network().registerHandler(messageId, [this, handler](int id, std::string reply) { (this->*handler)(id, reply); });
  network().sendMessage("{}", messageId);
}

void KvSceneController::answerView(int messageId) {
  // One pointer serves every loader; a screen that went while its reply was awaited hears nothing.
  if (view_ == nullptr || (viewIsObject_ && !viewLife_)) return;
  view_->updateUI(messageId, "");
}

namespace {

/// The reply's "data" after the standard checks, or nothing after the error toast.
std::optional<engine::JsonView> loadedData(int messageId) {
  // The loading layer and the handler go before the reply is judged, so a failed load leaves
  // neither behind. On failure the callbacks return without setting the cache bit, and the next
  // call of the loader asks the server again.
  KvLoading::remove(TAG_LOADING);
  KvNetworkMgr::getInstance()->unRegisterHandler(messageId);
  const std::optional<engine::JsonView> reply = engine::JsonView::parse(data().getMessageDataByID(messageId));
  const std::optional<int> code = reply ? KvRequest::replyCode(*reply) : std::nullopt;
  if (!code) {
    toast(KvRequest::errorText(kCodeUnreadable));
    return std::nullopt;
  }
  if (*code != kCodeOk) {
    toast(KvRequest::errorText(*code));
    return std::nullopt;
  }
  return (*reply)["data"];
}

// Adds to the bits already set, so loading one list does not forget the others: 5 with bit 2
// becomes 7, and marking it twice changes nothing.
void markLoaded(unsigned int bit) { data().setDataCachedType(data().getDataCachedType() | bit); }

}  // namespace

// The bit, the message id and the callback belong together: the callback must set the same bit
// that load tests, or the list would be fetched on each call.
void KvSceneController::getEquips(KvMessageCB* view) {
  load(view, KvDataMgr::CachedEquips, msg::Equipments, &KvSceneController::getEquipsCB);
}
void KvSceneController::getCards(KvMessageCB* view) {
  load(view, KvDataMgr::CachedCards, msg::Cards, &KvSceneController::getCardsCB);
}
void KvSceneController::getEmployers(KvMessageCB* view) {
  load(view, KvDataMgr::CachedEmployers, msg::HiredHeroes, &KvSceneController::getEmployersCB);
}
void KvSceneController::getMatrixInfo(KvMessageCB* view) {
  load(view, KvDataMgr::CachedMatrix, msg::Formation, &KvSceneController::getMatrixInfoCB);
}

void KvSceneController::getEquipsCB(int messageId, std::string /*text*/) {
  const std::optional<engine::JsonView> loaded = loadedData(messageId);
  if (!loaded) return;
  // One reply carries both halves of the equipment, so a single bit stands for the two lists and
  // is set only after both are stored. The view is told last, when it can read the lists and find
  // the bit set.
  data().setequipsOnPackage(parseEquips((*loaded)["unused"]));
  data().setEquipsOnBody(parseEquips((*loaded)["used"]));
  markLoaded(KvDataMgr::CachedEquips);
  answerView(messageId);
}

void KvSceneController::getCardsCB(int messageId, std::string /*text*/) {
  const std::optional<engine::JsonView> loaded = loadedData(messageId);
  if (!loaded) return;
  // For cards and hired heroes "data" is itself the array, while the equipment and formation
  // replies keep theirs in named members.
  data().setTotalCards(parseCards(*loaded));
  markLoaded(KvDataMgr::CachedCards);
  answerView(messageId);
}

void KvSceneController::getEmployersCB(int messageId, std::string /*text*/) {
  const std::optional<engine::JsonView> loaded = loadedData(messageId);
  if (!loaded) return;
  data().setTotalEmployers(parseEmployers(*loaded));
  markLoaded(KvDataMgr::CachedEmployers);
  answerView(messageId);
}

void KvSceneController::getMatrixInfoCB(int messageId, std::string /*text*/) {
  const std::optional<engine::JsonView> loaded = loadedData(messageId);
  if (!loaded) return;
  // Replaces the whole formation, including the open and locked slots, which parseMatrix keeps as
  // entries of their own.
  data().setMatrixInfo(parseMatrix(*loaded));
  markLoaded(KvDataMgr::CachedMatrix);
  answerView(messageId);
}
