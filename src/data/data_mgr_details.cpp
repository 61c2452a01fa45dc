#include <fmt/format.h>
#include <fmt/printf.h>

#include "data/data_mgr.h"
#include "growth/formulas.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/random.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/files/files.h"

namespace {

using engine::JsonView;

// The stock portraits that stand in for missing art.
constexpr int StockPictures = 58;

// The row of a table whose "id" is the item's type id; null when there is none.
JsonView matchingRow(const TableRows* table, long typeId) {
  if (!table || typeId <= 0 || typeId > table->size()) return {};
  const JsonView row = table->row(static_cast<int>(typeId - 1));
  return row["id"].asInt() == typeId ? row : JsonView();
}

// Real arithmetic, truncated: the tables give bases as integers and growth factors as real numbers.
long grown(const JsonView& row, const char* base, const char* factor, long level, double bonus = 0) {
  return static_cast<long>(row[base].asInt() + row[factor].asDouble() * level + bonus);
}

// A picture by file, else by sheet frame; null, silently, when neither is there.
engine::Sprite* picture(const std::string& name) {
  if (name.empty()) return nullptr;
  if (engine::files().exists(name)) return engine::Sprite::create(name);
  if (engine::SpriteFrame* frame = engine::spriteFrames().find(name)) return engine::Sprite::createWithFrame(frame);
  return nullptr;
}

engine::Sprite* pictureOrStock(const std::string& name, const char* stock) {
  if (engine::Sprite* found = picture(name)) return found;
  return engine::Sprite::create(fmt::sprintf(stock, engine::randomInt(1, StockPictures)));
}

void placeAtCentre(engine::Sprite* parent, engine::Sprite* child) {
  if (!child) return;
  const engine::Size size = parent->getContentSize();
  child->setPosition({size.width / 2, size.height / 2});
  parent->addChild(child);
}

}  // namespace

KvItemDetailInfo* KvDataMgr::getItemDetailInfoByID(KvServerBaseItemInfo* item) {
  if (!item) return nullptr;
  switch (item->getItemServerType()) {
    case ItemType::Card:
      return cardDetail(item);
    case ItemType::Equipment:
      return equipDetail(item);
    case ItemType::OwnHero:
      return heroDetail(item);
    case ItemType::HiredHero:
      return employerDetail(item);
    default:
      return nullptr;
  }
}

KvItemDetailInfo* KvDataMgr::equipDetail(KvServerBaseItemInfo* item) {
  std::optional<TableRows> scratch;
  const JsonView row = matchingRow(equips_.rows(scratch), item->getItemLocalID());
  if (row.isNull()) return nullptr;
  auto* detail = KvItemDetailInfo::create();
  detail->setItemLocalEvolveStoneID(row["eStoneId"].asInt());
  detail->setItemLocalEvolveNum(row["eStoneNm"].asInt());
  detail->setItemLocalEvolveGoalId(row["nxtColorId"].asInt());
  detail->setItemLocalMaxStrengthLevel(row["maxLevel"].asInt());
  detail->setItemLocalDes(row["dscr"].asString());
  detail->setItemLocalName(row["name"].asString());
  detail->setItemLocalJob(row["job"].asInt());
  detail->setItemLocalLevel(row["level"].asInt());
  detail->setItemLocalColor(row["color"].asInt());
  detail->setItemLocalEffect(row["effect"].asInt());
  detail->setItemLocalHp(row["hp"].asInt());
  detail->setItemLocalAtk(row["atk"].asInt());
  detail->setItemLocalDef(row["def"].asInt());
  detail->setItemLocalSoldPrice(row["price"].asInt());
  detail->setItemLocalPos(row["type"].asInt());
  detail->setItemLocalBaseServerInfo(item);
  return detail;
}

KvItemDetailInfo* KvDataMgr::cardDetail(KvServerBaseItemInfo* item) {
  std::optional<TableRows> scratch;
  const JsonView row = matchingRow(cards_.rows(scratch), item->getItemLocalID());
  if (row.isNull()) return nullptr;
  const long rank = item->getItemServerRank();
  auto* detail = KvItemDetailInfo::create();
  detail->setItemLocalDes(row["dscr"].asString());
  detail->setItemLocalName(row["name"].asString());
  detail->setItemLocalJob(row["job"].asInt());
  detail->setItemLocalLevel(rank);
  detail->setItemLocalColor(row["curColor"].asInt());
  detail->setItemLocalswallowExp(
      static_cast<float>(row["baseSwallowExp"].asDouble() + row["growFactorSwallowExp"].asDouble() * rank));

  double atk = 0, def = 0, hp = 0;
  for (const auto& equipment : getAllEquips(item->getEquipments())) {
    const AddedAttributes* bonus = KvServerAlgUtil::getTotalEquipAdd(equipment, equipment->getStrengthenRank(), 0);
    atk += bonus->atk;
    def += bonus->def;
    hp += bonus->hp;
  }
  detail->setItemLocalHp(grown(row, "baseHp", "growFactorHp", rank, hp));
  detail->setItemLocalAtk(grown(row, "baseAtk", "growFactorAtk", rank, atk));
  detail->setItemLocalDef(grown(row, "baseDef", "growFactorDef", rank, def));
  detail->setItemLocalSoldPrice(grown(row, "basePrice", "growFactorPrice", rank));

  detail->setItemLocalEvolveNum(row["evolveNum"].asInt());
  detail->setItemLocalEvolveTime(row["evolveTime"].asInt());
  detail->setItemLocalEvolveGoalId(row["evolveGoalId"].asInt());
  detail->setItemLocalEvolveGem(row["evolveGem"].asInt());
  detail->setItemLocalEvolveCoin(row["evolveCoin"].asInt());
  detail->setItemLocalCompoundNum(row["compoundNum"].asInt());
  detail->setItemLocalCompoundTime(row["compoundTime"].asInt());
  detail->setItemLocalCompoundGoalId(row["compoundGoalId"].asInt());
  detail->setItemLocalCompoundGem(row["compoundGem"].asInt());
  detail->setItemLocalCompoundCoin(row["compoundCoin"].asInt());
  detail->setItemLocalMaxColor(row["maxColor"].asInt());
  detail->setItemLocalSkillInfo01(getSkillInfo(row["skillId"].asInt()));
  detail->setItemLocalBaseServerInfo(item);
  detail->setItemLocalNumbers(item->getItemServerNumbers());
  detail->setItemMatrixType(row["typeId"].asInt());
  return detail;
}

KvItemDetailInfo* KvDataMgr::employerDetail(KvServerBaseItemInfo* item) {
  const long job = item->getItemServerJob();
  const long colour = item->getItemServerColor();
  if (job <= 0 || colour <= 0) return nullptr;
  std::optional<TableRows> scratch;
  const TableRows* table = characters_.rows(scratch);
  if (!table) return nullptr;
  const JsonView row = table->row(static_cast<int>((job - 1) * 6 + colour - 1));
  if (row.isNull() || row["color"].asInt() != colour || row["job"].asInt() != job) return nullptr;

  const long level = item->getItemServerRank();
  engine::logDebug("calc ItemEmployer detail level {}", level);
  auto* detail = KvItemDetailInfo::create();
  detail->setItemLocalName(item->getItemServerNickName());
  detail->setItemLocalLevel(level);
  detail->setItemLocalJob(row["job"].asInt());
  detail->setItemLocalColor(row["color"].asInt());
  for (const auto& [stat, base, factor] : {std::tuple{"hp", "baseHp", "factorHp"}, std::tuple{"atk", "baseAtk", "factorAtk"},
                                         std::tuple{"def", "baseDef", "factorDef"}}) {
    engine::logDebug("calc ItemEmployer detail {} base {} factor {}", stat, row[base].asInt(), row[factor].asDouble());
  }
  detail->setItemLocalHp(grown(row, "baseHp", "factorHp", level));
  detail->setItemLocalAtk(grown(row, "baseAtk", "factorAtk", level));
  detail->setItemLocalDef(grown(row, "baseDef", "factorDef", level));
  const long price = grown(row, "baseHirePrice", "factorHirePrice", level);
  detail->setItemLocalSoldPrice(price);
  detail->setItemLocalHirePrice(price);
  engine::logDebug("calc ItemEmployer detail atk {} def {} hp {}", detail->getItemLocalAtk(), detail->getItemLocalDef(),
                   detail->getItemLocalHp());
  detail->setItemLocalBaseServerInfo(item);
  detail->setItemLocalEvolveCoin(row["evolveCoin"].asInt());
  detail->setItemLocalEvolveGem(row["evolveGem"].asInt());
  detail->setItemLocalEvolveTime(row["evolveTime"].asInt());
  detail->setItemLocalCompoundNum(0);
  detail->setItemLocalCompoundGoalId(0);
  detail->setItemLocalCompoundGem(0);
  detail->setItemLocalCompoundCoin(0);
  detail->setItemLocalCompoundTime(0);
  detail->setItemLocalMaxColor(6);
  if (item->getItemServerSkill01() > 0) detail->setItemLocalSkillInfo01(getSkillInfo(item->getItemServerSkill01()));
  if (item->getItemServerSkill02() > 0) detail->setItemLocalSkillInfo02(getSkillInfo(item->getItemServerSkill02()));
  return detail;
}

KvItemDetailInfo* KvDataMgr::heroDetail(KvServerBaseItemInfo* item) {
  const KvRoleInfo* role = MyRoleInfo_;
  auto* detail = KvItemDetailInfo::create();
  detail->setItemLocalName(role->getMyHeroName());
  detail->setItemLocalLevel(role->getMyHeroLevel());
  detail->setItemLocalJob(role->getMyJob());
  detail->setItemLocalColor(role->getMycolor());
  detail->setItemLocalHp(role->getMyHP());
  detail->setItemLocalAtk(role->getMyAtk());
  detail->setItemLocalDef(role->getMyDef());
  detail->setItemLocalSoldPrice(0);
  detail->setItemLocalBaseServerInfo(item);
  if (item->getItemServerSkill01() > 0) detail->setItemLocalSkillInfo01(getSkillInfo(item->getItemServerSkill01()));
  if (item->getItemServerSkill02() > 0) detail->setItemLocalSkillInfo02(getSkillInfo(item->getItemServerSkill02()));
  return detail;
}

int KvDataMgr::getCardColorByID(KvServerBaseItemInfo* item) {
  if (!item) return 1;
  std::optional<TableRows> scratch;
  const JsonView row = matchingRow(cards_.rows(scratch), item->getItemLocalID());
  return row.isNull() ? 1 : row["curColor"].asInt();
}

int KvDataMgr::getEquipColorByID(KvServerBaseItemInfo* item) {
  if (!item) return 1;
  std::optional<TableRows> scratch;
  const JsonView row = matchingRow(equips_.rows(scratch), item->getItemLocalID());
  return row.isNull() ? 1 : row["color"].asInt();
}

std::string KvDataMgr::getCardNameByTypeID(int kind) {
  if (cards_.isHeld()) {
    const auto found = cardNames_.find(kind);
    return found == cardNames_.end() ? " " : found->second;
  }
  std::optional<TableRows> scratch;
  if (const TableRows* table = cards_.rows(scratch)) {
    for (const JsonView& row : table->rows()) {
      if (row["typeId"].asInt() == kind) return row["name"].asString();
    }
  }
  return " ";
}

int KvDataMgr::itemColour(KvServerBaseItemInfo* item) {
  switch (item->getItemServerType()) {
    case ItemType::Equipment:
      return getEquipColorByID(item);
    case ItemType::Card:
      return getCardColorByID(item);
    default:
      return static_cast<int>(item->getItemServerColor());
  }
}

engine::Sprite* KvDataMgr::constructHeadWihtFrame(KvServerBaseItemInfo* item) {
  if (!item) return engine::Sprite::create();
  const int colour = itemColour(item);
  engine::Sprite* frame = engine::Sprite::create(fmt::format("head_frame_{}.png", colour));
  engine::Sprite* background = engine::Sprite::create(fmt::format("head_bkg_{}.png", colour));
  if (!background) return engine::Sprite::create();
  // Pieces that cannot be had are left out.
  placeAtCentre(background, pictureOrStock(item->getItemServerSmallImageName(), "card_head_%d.png"));
  placeAtCentre(background, frame);
  return background;
}

engine::Sprite* KvDataMgr::constructCardWithFrame(KvServerBaseItemInfo* item) {
  if (!item) return engine::Sprite::create();
  engine::Sprite* frame = engine::Sprite::create(fmt::format("card_frame_{}.png", itemColour(item)));
  if (!frame) return engine::Sprite::create();
  placeAtCentre(frame, pictureOrStock(item->getItemServerLargeImageName(), "card_%d.png"));
  return frame;
}
