// The remote proxy's requests that are not about guilds: the gold-coin draw (320, 321), the star soul (350, 351 and
// the stars won in fights) and the server clock (1038).

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "data/cache_manager.h"
#include "data/data_format_scheme.h"
#include "data/data_mgr.h"
#include "data/message_ids.h"
#include "data/notification_names.h"
#include "data/records/role_info.h"
#include "data/records/server_time_object.h"
#include "data/records/soul_star_object.h"
#include "data/tables/config_records.h"
#include "data/value_types.h"
#include "net/remote_proxy.h"
#include "ui/value_bundle.h"

namespace {

using Scheme = KvDataFormatScheme;

/// The attribute of each skill member of reply 350, by its number.
struct SkillAttribute {
  int number;
  const char* key;
};
constexpr SkillAttribute kSkillAttributes[] = {{1, "def"}, {2, "atk"}, {3, "hp"}};

/// The server's "no stars yet".
constexpr int kNoStars = -1;

/// A bundle holding the star-soul record, or an empty one without it.
ValueBundle* soulBundle(KvSoulStarObject* soul) {
  ValueBundle* bundle = ValueBundle::create();
  if (soul != nullptr) bundle->putObject(Scheme::CacheKey_SoulStar, soul);
  return bundle;
}

/// The clock's fields as the device's time zone shows the instant; an instant that cannot be shown is taken as 0.
struct LocalFields {
  std::tm time{};
};
LocalFields localFields(std::time_t seconds) {
  LocalFields fields;
  char year[10];
  if (localtime_r(&seconds, &fields.time) == nullptr || std::strftime(year, sizeof year, "%Y", &fields.time) == 0) {
    const std::time_t zero = 0;
    localtime_r(&zero, &fields.time);
  }
  return fields;
}

/// One field of the time through `strftime` and `atoi`, as the server-time record is filled.
int field(const std::tm& time, const char* format) {
  char buffer[10] = {};
  if (std::strftime(buffer, sizeof buffer, format, &time) == 0) return 0;
  return std::atoi(buffer);
}

}  // namespace

// Gold-coin draw.

void KvRemoteProxy::getLotteryCoinTimes() {
  if (getCache(msg::LotteryCoinTimes, nullptr) != 0) return;
  std::map<std::string, int> fields;
  getServer(msg::LotteryCoinTimes, fields);
}

void KvRemoteProxy::getLotteryCoinGold(unsigned times, bool pay) {
  lotteryDrawTimes_ = times;
  std::map<std::string, int> fields{{"pay", pay ? 1 : 0}, {"times", static_cast<int>(times)}};
  getServer(msg::LotteryCoinDraw, fields);
}

void KvRemoteProxy::onReply320(const engine::JsonView& data) {
  const std::uint32_t left = data["times"].asUInt();
  cacheMgr_->putUInt(Scheme::CacheKey_LotteryCoinTime, left);
  ValueBundle* bundle = ValueBundle::create();
  bundle->putUInt(Scheme::CacheKey_LotteryCoinTime, left);
  post(note::V2M_LotterCoin_TimesCB, bundle);
}

void KvRemoteProxy::onReply321(const engine::JsonView& data) {
  KvDataMgr* dataMgr = KvDataMgr::getInstance();
  const std::uint32_t gold = data["coin"].asUInt();
  dataMgr->updateRoleInfoByType(ValueType::Money, gold);
  if (const KvRoleInfo* role = dataMgr->getMyRoleInfo()) {
    const std::int64_t price = role->getMyBaseOpenGoldPrice();
    dataMgr->updateRoleInfoByType(ValueType::Gem, -(price * std::int64_t{lotteryDrawTimes_}));
  }
  // The count stops at 0: the cached one may be smaller than the draws, or absent.
  const std::uint32_t cachedLeft = cacheMgr_->getUInt(Scheme::CacheKey_LotteryCoinTime);
  const std::uint32_t left = cachedLeft > lotteryDrawTimes_ ? cachedLeft - lotteryDrawTimes_ : 0;
  cacheMgr_->putUInt(Scheme::CacheKey_LotteryCoinTime, left);
  ValueBundle* bundle = ValueBundle::create();
  bundle->putUInt(Scheme::CacheKey_LotteryCoinTime, left);
  bundle->putUInt(Scheme::CacheKey_LotteryCoinGet, gold);
  post(note::V2M_LotterCoin_StartCB, bundle);
}

// Star soul.

void KvRemoteProxy::soulEnter() {
  if (getCache(msg::SoulStar, nullptr) != 0) return;
  std::map<std::string, int> fields;
  getServer(msg::SoulStar, fields);
}

void KvRemoteProxy::soulLight() {
  // Lighting works on the state that entering loaded; without it there is nothing to check against.
  KvSoulStarObject* soul = cached<KvSoulStarObject>(Scheme::CacheKey_SoulStar);
  if (soul == nullptr) return;
  KvDataMgr* dataMgr = KvDataMgr::getInstance();
  // Past the last row the request goes out unchecked, as the server decides.
  if (const KvSoulSTarLocalInfo* next = dataMgr->getSousLocalInfo(static_cast<int>(soul->getLightedSouls() + 1))) {
    const KvRoleInfo* role = dataMgr->getMyRoleInfo();
    const std::uint64_t gold = role != nullptr ? role->getMyMoney() : 0;
    if (gold < next->getCostCoin()) {
      postError(proxy_error::ERR_GOLD_SHORT);
      return;
    }
    if (static_cast<std::uint32_t>(soul->getTotalStars()) < next->getCostStar()) {
      postError(proxy_error::ERR_STAGE_STARS_SHORT);
      return;
    }
  }
  std::map<std::string, int> fields;
  getServer(msg::SoulLight, fields);
}

void KvRemoteProxy::soulChangeStar(void* content) {
  KvSoulStarObject* soul = cached<KvSoulStarObject>(Scheme::CacheKey_SoulStar);
  const auto* gained = static_cast<const int*>(content);
  if (soul == nullptr || gained == nullptr) return;
  soul->setTotalStars(soul->getTotalStars() + *gained);
}

void KvRemoteProxy::onReply350(const engine::JsonView& data) {
  KvSoulStarObject* soul = KvSoulStarObject::create();
  const int stars = data["star"].asInt();
  soul->setTotalStars(stars == kNoStars ? 0 : stars);
  soul->setLightedSouls(data["soul"].asUInt());
  const engine::JsonView skills = data["skills"];
  for (const SkillAttribute& attribute : kSkillAttributes) {
    std::vector<unsigned> values;
    for (const engine::JsonView& level : skills[std::to_string(attribute.number)].elements()) {
      values.push_back(level[attribute.key].asUInt());
    }
    soul->SkillValues.emplace(attribute.number, std::move(values));
  }
  for (const engine::JsonView& threshold : data["lvls"].elements()) soul->LevelThresholds.push_back(threshold.asUInt());
  cacheMgr_->putObject(Scheme::CacheKey_SoulStar, soul);
  post(note::V2M_Soul_Enter_CB, soulBundle(soul));
}

void KvRemoteProxy::onReply351(const engine::JsonView& /*data*/) {
  KvSoulStarObject* soul = cached<KvSoulStarObject>(Scheme::CacheKey_SoulStar);
  if (soul == nullptr) {
    // The cache was emptied while the light was on its way: the souls lit before it are unknown.
    post(note::V2M_Soul_Light_CB, soulBundle(nullptr));
    return;
  }
  KvDataMgr* dataMgr = KvDataMgr::getInstance();
  const std::uint32_t lit = soul->getLightedSouls();
  const KvSoulSTarLocalInfo* current = dataMgr->getSousLocalInfo(static_cast<int>(lit));
  const KvSoulSTarLocalInfo* next = dataMgr->getSousLocalInfo(static_cast<int>(lit + 1));
  if (next != nullptr) {
    dataMgr->updateRoleInfoByType(ValueType::Money, -std::int64_t{next->getCostCoin()});
    // The rows hold totals: a later soul adds what its row holds beyond the one before.
    const std::uint32_t atk = next->getATK() - (current ? current->getATK() : 0);
    const std::uint32_t def = next->getDEF() - (current ? current->getDEF() : 0);
    const std::uint32_t hp = next->getHP() - (current ? current->getHP() : 0);
    dataMgr->updateRoleInfoByType(ValueType::Atk, atk);
    dataMgr->updateRoleInfoByType(ValueType::Def, def);
    dataMgr->updateRoleInfoByType(ValueType::HP, hp);
    soul->setAddAtk(atk);
    soul->setAddDef(def);
    soul->setAddHp(hp);
    // The first soul keeps the gift flag as it was.
    if (current != nullptr) {
      bool reached = false;
      for (const unsigned threshold : soul->LevelThresholds) reached = reached || threshold == lit + 1;
      soul->setOpenGift(reached ? 1 : 0);
    }
    soul->setTotalStars(soul->getTotalStars() - static_cast<int>(next->getCostStar()));
    soul->setLightedSouls(lit + 1);
  }
  post(note::V2M_Soul_Light_CB, soulBundle(soul));
}

// Server time.

void KvRemoteProxy::getServerTime() {
  std::map<std::string, int> fields;
  getServer(msg::ServerTime, fields);
}

void KvRemoteProxy::onReply1038(const engine::JsonView& data) {
  const std::string text = data.asString();
  // A number beyond the range reads as the range's end, which the clock cannot show either.
  const LocalFields local = localFields(static_cast<std::time_t>(std::strtol(text.c_str(), nullptr, 10)));
  KvServerTimeObject* time = KvServerTimeObject::create();
  time->setYear(field(local.time, "%Y"));
  time->setMonth(field(local.time, "%m"));
  time->setDay(field(local.time, "%d"));
  time->setHour(field(local.time, "%H"));
  time->setMin(field(local.time, "%M"));
  time->setSec(field(local.time, "%S"));
  time->setWeek(field(local.time, "%w"));
  ValueBundle* bundle = ValueBundle::create();
  bundle->putObject(Scheme::CacheKey_ServerTime, time);
  post(note::V2M_Get_SERVERTIMER_CB, bundle);
}
