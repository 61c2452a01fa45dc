/*
 * Builds the detail record for an owned item and composes its head and card pictures.
 * getItemDetailInfoByID switches on the server type to a builder, which joins the item's own
 * state, such as rank and skills, with a table row; the own hero is read from the role info
 * instead. Card and equipment rows are found by type id, hired hero rows by job and colour. A
 * missing row gives a null detail but colour 1, so callers must handle both.
 */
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

// Real arithmetic, truncated: the tables give bases as integers and growth factors as real numbers.
std::int32_t grown(int base, double factor, long level, double bonus = 0) {
  // The sum is cut once, at the end, so fractions of growth and bonus combine first: base 10,
  // factor 1.5, level 3 and bonus 0.5 give 15, where cutting each part would give 14. Level 1
  // already adds one full factor.
  return static_cast<std::int32_t>(base + factor * level + bonus);
}

// A picture by file, else by sheet frame; null, silently, when neither is there.
engine::Sprite* picture(const std::string& name) {
  if (name.empty()) return nullptr;
  if (engine::files().exists(name)) return engine::Sprite::create(name);
  if (engine::SpriteFrame* frame = engine::spriteFrames().find(name)) return engine::Sprite::createWithFrame(frame);
  return nullptr;
}

// The stock name is a printf pattern taking one number, drawn anew on each call, so an item
// without art can get a different portrait each time.
engine::Sprite* pictureOrStock(const std::string& name, const char* stock) {
  if (engine::Sprite* found = picture(name)) return found;
  return engine::Sprite::create(fmt::sprintf(stock, engine::randomInt(1, StockPictures)));
}

// A 100 by 80 parent puts the child at (50, 40). A null child is skipped, which lets callers pass
// on a failed lookup; the parent must not be null.
void placeAtCentre(engine::Sprite* parent, engine::Sprite* child) {
  if (!child) return;
  const engine::Size size = parent->getContentSize();
  child->setPosition({size.width / 2, size.height / 2});
  parent->addChild(child);
}

}  // namespace

// Gives null for a null item, for a type not listed here and when a builder finds no matching row.
// The null test matters to employerDetail and heroDetail, which read the item without testing it
// again.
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

const EquipRow* KvDataMgr::findEquipRow(KvServerBaseItemInfo* item, std::optional<EquipRow>& scratch) const {
  const long typeId = item ? item->getItemLocalID() : 0;
  if (typeId <= 0) return nullptr;
  // Type ids start at 1 and row positions at 0, so id 5 is read at position 4. Comparing the row's
  // own id afterwards turns a gap or a reordered table into null instead of another item's data.
  // The pointer may refer to scratch, which therefore has to outlive its use.
  const EquipRow* row = equipRows_.row(equips_, static_cast<int>(typeId - 1), scratch);
  return row && row->id == typeId ? row : nullptr;
}

const CardRow* KvDataMgr::findCardRow(KvServerBaseItemInfo* item, std::optional<CardRow>& scratch) const {
  const long typeId = item ? item->getItemLocalID() : 0;
  if (typeId <= 0) return nullptr;
  const CardRow* row = cardRows_.row(cards_, static_cast<int>(typeId - 1), scratch);
  return row && row->id == typeId ? row : nullptr;
}

KvItemDetailInfo* KvDataMgr::equipDetail(KvServerBaseItemInfo* item) {
  std::optional<EquipRow> scratch;
  const EquipRow* row = findEquipRow(item, scratch);
  if (!row) return nullptr;
  auto* detail = KvItemDetailInfo::create();
  detail->setItemLocalEvolveStoneID(row->eStoneId);
  detail->setItemLocalEvolveNum(row->eStoneNm);
  detail->setItemLocalEvolveGoalId(row->nxtColorId);
  detail->setItemLocalMaxStrengthLevel(row->maxLevel);
  detail->setItemLocalDes(row->dscr);
  detail->setItemLocalName(row->name);
  detail->setItemLocalJob(row->job);
  detail->setItemLocalLevel(row->level);
  detail->setItemLocalColor(row->color);
  detail->setItemLocalEffect(row->effect);
  detail->setItemLocalHp(row->hp);
  detail->setItemLocalAtk(row->atk);
  detail->setItemLocalDef(row->def);
  detail->setItemLocalSoldPrice(row->price);
  detail->setItemLocalPos(row->type);
  detail->setItemLocalBaseServerInfo(item);
  return detail;
}

KvItemDetailInfo* KvDataMgr::cardDetail(KvServerBaseItemInfo* item) {
  std::optional<CardRow> scratch;
  const CardRow* row = findCardRow(item, scratch);
  if (!row) return nullptr;
  const long rank = item->getItemServerRank();
  auto* detail = KvItemDetailInfo::create();
  detail->setItemLocalDes(row->dscr);
  detail->setItemLocalName(row->name);
  detail->setItemLocalJob(row->job);
  detail->setItemLocalLevel(static_cast<std::int32_t>(rank));
  detail->setItemLocalColor(row->curColor);
  // Kept as a float and not cut by grown, so base 10, factor 1.5 and rank 3 stay 14.5.
  detail->setItemLocalswallowExp(static_cast<float>(row->baseSwallowExp + row->growFactorSwallowExp * rank));

  double atk = 0, def = 0, hp = 0;
  // getAllEquips drops ids it cannot find and stops at six items. The sums stay real numbers so
  // that the only cut happens in grown.
  for (const auto& equipment : getAllEquips(item->getEquipments())) {
    const AddedAttributes* bonus = KvServerAlgUtil::getTotalEquipAdd(equipment, equipment->getStrengthenRank(), 0);
    atk += bonus->atk;
    def += bonus->def;
    hp += bonus->hp;
  }
  detail->setItemLocalHp(grown(row->baseHp, row->growFactorHp, rank, hp));
  detail->setItemLocalAtk(grown(row->baseAtk, row->growFactorAtk, rank, atk));
  detail->setItemLocalDef(grown(row->baseDef, row->growFactorDef, rank, def));
  detail->setItemLocalSoldPrice(grown(row->basePrice, row->growFactorPrice, rank));

  detail->setItemLocalEvolveNum(row->evolveNum);
  detail->setItemLocalEvolveTime(row->evolveTime);
  detail->setItemLocalEvolveGoalId(row->evolveGoalId);
  detail->setItemLocalEvolveGem(row->evolveGem);
  detail->setItemLocalEvolveCoin(row->evolveCoin);
  detail->setItemLocalCompoundNum(row->compoundNum);
  detail->setItemLocalCompoundTime(row->compoundTime);
  // isFragment takes a nonzero goal here as the sign of a fragment, and insert2Gallery uses it as
  // the gallery id.
  detail->setItemLocalCompoundGoalId(row->compoundGoalId);
  detail->setItemLocalCompoundGem(row->compoundGem);
  detail->setItemLocalCompoundCoin(row->compoundCoin);
  detail->setItemLocalMaxColor(row->maxColor);
  detail->setItemLocalSkillInfo01(getSkillInfo(row->skillId));
  detail->setItemLocalBaseServerInfo(item);
  detail->setItemLocalNumbers(item->getItemServerNumbers());
  // isItemInMatrix compares this kind, which is separate from the row id used to find the card.
  detail->setItemMatrixType(row->typeId);
  return detail;
}

KvItemDetailInfo* KvDataMgr::employerDetail(KvServerBaseItemInfo* item) {
  const long job = item->getItemServerJob();
  const long colour = item->getItemServerColor();
  if (job <= 0 || colour <= 0) return nullptr;
  std::optional<CharacterRow> scratch;
  // Rows lie in blocks of six colours per job: job 2, colour 3 is position 8. Colour 7 of job 1
  // would land on job 2, colour 1, which the check of both columns after the read rejects.
  const CharacterRow* row = characterRows_.row(characters_, static_cast<int>((job - 1) * 6 + colour - 1), scratch);
  if (!row || row->color != colour || row->job != job) return nullptr;

  const long level = item->getItemServerRank();
  engine::logDebug("calc ItemEmployer detail level {}", level);
  auto* detail = KvItemDetailInfo::create();
  detail->setItemLocalName(item->getItemServerNickName());
  detail->setItemLocalLevel(static_cast<std::int32_t>(level));
  detail->setItemLocalJob(row->job);
  detail->setItemLocalColor(row->color);
  engine::logDebug("calc ItemEmployer detail hp base {} factor {}", row->baseHp, row->factorHp);
  engine::logDebug("calc ItemEmployer detail atk base {} factor {}", row->baseAtk, row->factorAtk);
  engine::logDebug("calc ItemEmployer detail def base {} factor {}", row->baseDef, row->factorDef);
  detail->setItemLocalHp(grown(row->baseHp, row->factorHp, level));
  detail->setItemLocalAtk(grown(row->baseAtk, row->factorAtk, level));
  detail->setItemLocalDef(grown(row->baseDef, row->factorDef, level));
  const std::int32_t price = grown(row->baseHirePrice, row->factorHirePrice, level);
  detail->setItemLocalSoldPrice(price);
  detail->setItemLocalHirePrice(price);
  engine::logDebug("calc ItemEmployer detail atk {} def {} hp {}", detail->getItemLocalAtk(), detail->getItemLocalDef(),
                   detail->getItemLocalHp());
  detail->setItemLocalBaseServerInfo(item);
  detail->setItemLocalEvolveCoin(row->evolveCoin);
  detail->setItemLocalEvolveGem(row->evolveGem);
  detail->setItemLocalEvolveTime(row->evolveTime);
  detail->setItemLocalCompoundNum(0);
  detail->setItemLocalCompoundGoalId(0);
  detail->setItemLocalCompoundGem(0);
  detail->setItemLocalCompoundCoin(0);
  detail->setItemLocalCompoundTime(0);
  detail->setItemLocalMaxColor(6);
  // A skill id of 0 or less means no skill, and the slot is left as create() made it.
  if (item->getItemServerSkill01() > 0) detail->setItemLocalSkillInfo01(getSkillInfo(item->getItemServerSkill01()));
  if (item->getItemServerSkill02() > 0) detail->setItemLocalSkillInfo02(getSkillInfo(item->getItemServerSkill02()));
  return detail;
}

// Stats are copied from the role info with no growth applied; the item adds only its skills and
// the link back to itself. MyRoleInfo_ has to be set before this is called.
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
  std::optional<CardRow> scratch;
  const CardRow* row = findCardRow(item, scratch);
  // Without a row the answer is 1, which keeps an unknown card out of getDecomposedCards, where
  // the colour must exceed 2.
  return row ? row->curColor : 1;
}

int KvDataMgr::getEquipColorByID(KvServerBaseItemInfo* item) {
  std::optional<EquipRow> scratch;
  const EquipRow* row = findEquipRow(item, scratch);
  return row ? row->color : 1;
}

// Matches the typeId column, not the row id that findCardRow checks. With the rows held it asks
// the name map; otherwise it scans the table and takes the first match. An unknown kind gives a
// single space, not an empty string.
std::string KvDataMgr::getCardNameByTypeID(int kind) {
  if (cardRows_.isHeld()) {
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

// Cards and equipment take their colour from the table, other types from the item itself, which
// must not be null.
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
  // The background is the parent of the other pieces, so without it nothing can be assembled and a
  // plain sprite is returned. A missing frame only costs the frame.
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
