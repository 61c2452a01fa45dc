/*
 * Turns the hub's events into server requests and writes the replies into the shared data manager
 * before the hub hears of them. `handEventArgs` maps an event to a request, or at start-up to
 * wiring the network, timer and store; `updateUI` takes the reply, passes its data to the apply
 * methods and then notifies the hub under the same message id. The next request is not chosen
 * here: the hub's reaction to that notice drives the chain, so a reply that returns early gives it
 * no push.
 */
#include "app/hub/main_scene_controller.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/records/player_state.h"
#include "data/records/role_info.h"
#include "data/value_types.h"
#include "net/network_mgr.h"
#include "quests/guide_helper.h"
#include "store/iap_mgr.h"
#include "ui/global_timer.h"
#include "ui/popups/multi_text_pop.h"
#include "ui/text.h"

namespace {

/// The hub's own events that are not server messages.
constexpr int kStartUp = 19;
/// The evolve state that means the hero is evolving.
constexpr int kEvolving = 2;

// The destructor goes through exactly these ids, so a message newly sent from `handEventArgs` has
// to be added here as well for its handler to be taken out.
constexpr int kRequests[] = {msg::RoleInfo,        msg::HeroEvolveState, msg::ServerValues,
                             msg::UnreadMailCount, msg::NoticeBoard,     msg::Energy};

constexpr engine::Color kNoticeColour{247, 234, 29, 255};
constexpr engine::Size kNoticeSize{500, 660};

KvRoleInfo& role() { return *KvDataMgr::getInstance()->getMyRoleInfo(); }

}  // namespace

KvMainSceneController::~KvMainSceneController() {
  // Its handlers would not run any more; take them out of the table, leaving any later registration by others.
  KvNetworkMgr* network = KvNetworkMgr::getInstance();
  for (const int id : kRequests) network->unRegisterHandler(id, this);
}

void KvMainSceneController::handEventArgs(int event, KvMessageCB* sender, const KvEventArgs& /*args*/) {
  setSender(sender);
  switch (event) {
    case kStartUp:
      KvNetworkMgr::getInstance()->registerExceptionHandler();
      // A sender that is not a node makes the cast give null, and the timer then receives null as
      // its hub.
      KvGlobalTimer::getInstance()->setHub(dynamic_cast<engine::Node*>(sender));
      // Receipts that came before the first hub waited for this; from now on they are stored as they come.
      KvIAPMgr::registerReceiptEntry();
      break;
    case msg::RoleInfo:
    case msg::ServerValues:
      send(event, {}, true);
      break;
    case msg::HeroEvolveState:
    case msg::UnreadMailCount:
    case msg::NoticeBoard:
      send(event, {}, false);
      break;
    case msg::Energy:
      // Full energy needs no request: at 60 of 60 the hub is notified at once, as if a reply had
      // come, while at 59 of 60 the server is asked.
      if (role().getMyCurEnergy() < role().getMyMaxEnergy()) {
        send(event, {}, false);
      } else {
        notifyUI(msg::Energy, "");
      }
      break;
    default:
      break;
  }
}

void KvMainSceneController::updateUI(int messageId, const std::string& /*text*/) {
  const int result = standardParseStringByMessageID(messageId);
  // Any other result leaves before the notice at the end, so no data changes and the hub is not
  // told from here.
  if (result != KvRequest::Ok && result != KvRequest::Silent) return;
  const bool ok = result == KvRequest::Ok;
  const engine::JsonView& data = getLastReplyData();
  // The silent refusal carries no data of its own: nothing is applied, but the start-up chain goes on (the energy
  // has no chain to keep going).
  switch (messageId) {
    case msg::RoleInfo:
      if (ok) applyRole(data);
      break;
    case msg::HeroEvolveState:
      // This case writes on a silent refusal too: without an Ok reply the flag becomes 0, so an
      // earlier 1 does not linger.
      role().setIsInEvolve(ok && data["state"].asInt() == kEvolving ? 1 : 0);
      break;
    case msg::ServerValues:
      if (ok) applyServerValues(data);
      break;
    case msg::UnreadMailCount:
      if (ok) KvDataMgr::getInstance()->updateRoleInfoByType(ValueType::UnReadMailNum, data["unread"].asInt(), false);
      break;
    case msg::Energy:
      if (!ok) return;
      applyEnergy(data);
      break;
    case msg::NoticeBoard:
      if (ok) showNoticeBoard(data);
      break;
    default:
      return;
  }
  // The notice must follow the apply step, because the hub's refresh methods read the role record
  // and not the reply. The text stays empty for the same reason.
  notifyUI(messageId, "");
}

void KvMainSceneController::applyRole(const engine::JsonView& data) {
  KvRoleInfo& info = role();
  const std::vector<engine::JsonView> skills = data["skill"].elements();
  // The first skill fills slot 1 and each later one slot 2, so with three entries the last would
  // hold slot 2. A slot without an entry keeps the values it had.
  for (std::size_t i = 0; i < skills.size(); ++i) {
    const engine::JsonView& skill = skills[i];
    if (i == 0) {
      info.setMySkill01(skill["skillId"].asInt());
      info.setMySkill01PkgID(skill["pkgId"].asUInt64());
      info.setMySkill01TecRank(skill["tec"].asInt());
      info.setMySkill01Exp(skill["exp"].asUInt());
    } else {
      info.setMySkill02(skill["skillId"].asInt());
      info.setMySkill02PkgID(skill["pkgId"].asUInt64());
      info.setMySkill02TecRank(skill["tec"].asInt());
      info.setMySkill02Exp(skill["exp"].asUInt());
    }
  }
  info.setMyJob(data["job"].asInt());
  info.setMycolor(data["color"].asInt());
  info.setMyMoney(data["coin"].asUInt64());
  info.setMyGem(data["gem"].asInt());
  info.setMyVipLevel(data["vipLevel"].asInt());
  info.setMyAtk(data["atk"].asInt());
  info.setMyHP(data["hp"].asInt());
  info.setMyDef(data["def"].asInt());
  info.setMyHeroName(data["nickname"].asString());
  info.setMyHeroLevel(data["level"].asInt());
  info.setMyCurExp(data["curExp"].asInt());
  info.setMyNextExp(data["nxtExp"].asInt());
  info.setMyVipExp(data["vipCurExp"].asInt());
  info.setMyCardTotalPackageSize(data["cardPkgTotalSize"].asInt());
  info.setMyCardEmptyPackageSize(data["cardPkgFreeSize"].asInt());
  info.setMyEquipEmptyPackageSize(data["equipPkgFreeSize"].asInt());
  info.setMyEquipTotalPackageSize(data["equipPkgTotalSize"].asInt());
  info.setMyCurEnergy(data["curEnergy"].asInt());
  info.setMyMaxEnergy(data["maxEnergy"].asInt());
  info.setRated(data["rated"].asInt() != 0);
  info.setMyBroadNumber(data["worldTalkTimes"].asInt());
  info.setLocalRated(false);
  info.setUserServerID(data["chrId"].asUInt64());
  info.setShareTimes(data["share"].asInt());
  info.setMySweepUnfrozenTimes(data["swep"].asInt());
  info.setMySweepLastTime(data["lastSwepTime"].asInt());
  std::vector<std::uint64_t> worn;
  for (const engine::JsonView& dress : data["dress"].elements()) worn.push_back(dress["pkgId"].asUInt64());
  // The worn ids replace the old list as a whole, so a reply without dress entries empties it. The
  // gallery below is merged instead.
  info.setEquipments(std::move(worn));
  info.setEquipCached(true);
  // A second reply must not count its ids twice.
  std::vector<std::int32_t> gallery = info.getMyGallery();
  // Checking against the growing list also drops repeats within one reply: a known 3, 5 and a
  // reply of 5, 7, 7 give 3, 5, 7. Known ids that the reply lacks are kept.
  for (const engine::JsonView& id : data["gallery"].elements()) {
    const std::int32_t value = id.asInt();
    if (std::find(gallery.begin(), gallery.end(), value) == gallery.end()) gallery.push_back(value);
  }
  info.setMyGallery(std::move(gallery));
}

void KvMainSceneController::applyServerValues(const engine::JsonView& data) {
  KvRoleInfo& info = role();
  info.set_MyBaseStudySkillPrice(data["randomSkill"].asInt());
  info.set_MyBaseOpenGoldPrice(data["openGold"].asInt());
  info.set_MyHireRefreshPrice(data["hireRefresh"].asInt());
  info.set_MyArenaRefreshPrice(data["athleticsRefresh"].asInt());
  info.set_MyArenaLotteryPrice2(data["athleticsLottery2"].asInt());
  info.set_MyArenaLotteryPrice3(data["athleticsLottery3"].asInt());
  info.setMyBuildArmyRankCondition(data["armyChrMinLvl"].asInt());
  info.setMyBuildArmyGemCondtion(data["armyCreatePrice"].asInt());
  info.setMySweepCDTime(data["swepCD"].asInt());
  info.setMySweepTimesPerBattle(data["swepTimes"].asInt());
  info.setMySweepUnfrozenPrice(data["paySwepPrice"].asInt());
  info.setMyChatCondition(data["worldTalkLvl"].asInt());
  info.setMatrixUnLock(data["unlockMatrixEye"]);
}

// Fills the three values that `KvMainScene::refreshTiLi` draws from: current energy, maximum and
// seconds to the next point.
void KvMainSceneController::applyEnergy(const engine::JsonView& data) {
  role().setMyCurEnergy(data["curEnergy"].asInt());
  role().setMyMaxEnergy(data["maxEnergy"].asInt());
  // The sign is dropped and the value capped to fit 32 bits: -90 is stored as 90, and 5000000000
  // as 2147483647.
  const std::int64_t left = data["left"].asInt64();
  KvDataMgr::getInstance()->getMyMainSceneUIData()->setEnergyRecoverLeftTime(
      static_cast<std::int32_t>(std::min<std::int64_t>(std::llabs(left), INT32_MAX)));
}

void KvMainSceneController::showNoticeBoard(const engine::JsonView& data) {
  std::map<int, std::string> lines;
  int index = 0;
  for (const engine::JsonView& notice : data.elements()) {
    // Each notice takes two consecutive keys, title before content: the first gets 1 and 2, the
    // second 3 and 4. The map's key order thus keeps every title directly ahead of its own text.
    lines[2 * index + 1] = notice["title"].asString();
    lines[2 * index + 2] = notice["content"].asString();
    ++index;
  }
  // With no notices, or while the rookie guide is enabled, no board opens; `updateUI` still
  // notifies the hub afterwards, so the chain does not depend on the board.
  if (lines.empty() || gRookieGuideEnabled) return;
  if (KvMultiTextPop* board = KvMultiTextPop::create()) {
    board->setBgLayoutSize(kNoticeSize, "")
        ->setTitle(text("str_hint_skill_gonggaolan", "公告栏"), 26, kNoticeColour)
        ->setMsg(lines, 22, kNoticeColour, true)
        ->show();
  }
}
