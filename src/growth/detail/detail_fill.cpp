/*
 * Turns item, detail and role records into texts and pictures on the named widgets of a layout.
 * The fillers for equipment, the player's hero and hired heroes share the same widget names and
 * rest on a few small helpers that look a widget up and do nothing when it is absent, so one
 * filler can serve layouts that lack some of the fields. Colour, job and slot words are found by
 * building a text key from a number. The fillers keep no state: what they show depends on their
 * arguments and on the data manager.
 */
#include "growth/detail/detail_fill.h"

#include <algorithm>

#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/tables/config_records.h"
#include "growth/formulas.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/text.h"
#include "ui/colors.h"
#include "ui/package/package_cell.h"
#include "ui/text.h"

namespace detail_fill {

namespace {

// The font size of three-term stats, which would not fit at the layout's own size.
constexpr float kThreeTermFontSize = 16;

// The smaller font is only ever set, never put back, so a layout once filled with three-term stats
// keeps it for later two-term ones; a newly loaded layout starts at its own size.
void setStat(engine::Widget* layout, std::string_view name, const std::string& value, bool small) {
  auto* widget = layout ? layout->findWidget<engine::Text>(name) : nullptr;
  if (!widget) return;
  widget->setString(value);
  if (small) widget->setFontSize(kThreeTermFontSize);
}

}  // namespace

void setText(engine::Widget* layout, std::string_view name, const std::string& value) {
  if (auto* widget = layout ? layout->findWidget<engine::Text>(name) : nullptr) widget->setString(value);
}

// The text colour is replaced only by this overload; the one without a colour leaves whatever the
// layout has.
void setText(engine::Widget* layout, std::string_view name, const std::string& value, engine::Color color) {
  auto* widget = layout ? layout->findWidget<engine::Text>(name) : nullptr;
  if (!widget) return;
  widget->setString(value);
  widget->setTextColor(color);
}

// Nothing is added when the holder or the picture is missing. The picture becomes a child of the
// holder, so its position is in the holder's own coordinates.
void putInside(engine::Widget* layout, std::string_view name, engine::Node* picture) {
  engine::Widget* holder = layout ? layout->findWidget(name) : nullptr;
  if (!holder || !picture) return;
  const engine::Size room = holder->getContentSize();
  const engine::Size size = picture->getContentSize();
  // Both sizes must be positive, or the ratios would divide by zero or shrink the picture to
  // nothing; otherwise it keeps its present scale. The smaller ratio keeps the proportions: a
  // 200x50 picture in a 100x100 holder gives min(0.5, 2) = 0.5 and ends as 100x25. A picture
  // smaller than its holder is enlarged the same way.
  if (size.width > 0 && size.height > 0 && room.width > 0 && room.height > 0) {
    picture->setScale(std::min(room.width / size.width, room.height / size.height));
  }
  picture->setPosition({room.width / 2, room.height / 2});
  holder->addChild(picture);
}

KvPackageCell* plainCell(KvServerBaseItemInfo* item) {
  KvPackageCell* cell = KvPackageCell::create();
  if (!cell) return nullptr;
  cell->hideBg();
  cell->setCellExtraShowType(KvPackageCell::Normal);
  cell->setItem(item, false);
  return cell;
}

void putPlainCell(engine::Widget* layout, std::string_view name, KvServerBaseItemInfo* item) {
  engine::Widget* holder = layout ? layout->findWidget(name) : nullptr;
  // The cell is built only once the holder is found, so a layout without the widget costs no cell.
  KvPackageCell* cell = holder ? plainCell(item) : nullptr;
  if (!cell) return;
  const engine::Size room = holder->getContentSize();
  cell->setPosition({room.width / 2, room.height / 2});
  holder->addNode(cell);
}

// Colour 3 looks up "str_equip_color_3"; a number without a text shows as "xxx" and not as a
// blank.
std::string colorName(long color) { return text(formatText("str_equip_color_%ld", color), "xxx"); }

std::string jobName(long job) { return text(formatText("str_hero_name_%ld", job), "xxx"); }

// The leading space lets several results be joined straight after the title, and the empty string
// for a missing skill lets callers join without testing.
std::string skillWithProficiency(const KvSkillInfo* skill, long proficiency) {
  if (!skill) return "";
  return formatText(" %s[熟练度+%ld](%s)", skill->getSkillLocalName(), proficiency, skill->getSkillLocalDes());
}

std::string hasSkillTitle() { return text("str_hint_has_skill", "拥有技能:"); }

// Unlike the other fillers, the picture is a package cell scaled into the holder, with its badge
// for worn items switched off through the extra show type.
void fillEquipment(engine::Widget* layout, KvServerBaseItemInfo* item, const KvItemDetailInfo& detail, int job) {
  KvPackageCell* cell = KvPackageCell::create();
  cell->hideBg();
  cell->setCellExtraShowType(KvPackageCell::NoEquippedBadge);
  cell->setItem(item, false);
  putInside(layout, "item_detail_image", cell);

  const long color = detail.getItemLocalColor();
  const engine::Color quality = getColorById(color);
  const int rank = item->getStrengthenRank();
  const AddedAttributes* rankAdd = KvServerAlgUtil::getEquipRankAdd(item, rank);
  const AddedAttributes* jobAdd = KvServerAlgUtil::getEquipJobAdd(item, rank, job);
  setText(layout, "item_detail_name", detail.getItemLocalName(), quality);
  setText(layout, "item_detail_color_value", colorName(color), quality);
  // The plus flag prints the sign as well, so rank 7 reads "强化+7" and rank 0 reads "强化+0".
  setText(layout, "item_detail_level_value", formatText("强化%+ld", long{rank}));
  setText(layout, "item_detail_job_value", jobName(detail.getItemLocalJob()), kJadeText);
  setText(layout, "item_detail_type_value",
          text(formatText("str_equip_name_%ld", long{detail.getItemLocalPos()}), "xxx"));

  // The job bonus shows only to a wearer of the item's own job.
  const bool ownJob = job == detail.getItemLocalJob() && job != 0;
  // With base 100, rank bonus 20 and job bonus 5, the item's own job sees "100 +20 +5" in the
  // small font, and another job sees "100 +20" in the layout's font. The terms are shown apart and
  // not summed.
  const auto stat = [&](std::string_view name, long base, int rankBonus, int jobBonus) {
    setStat(layout, name,
            ownJob ? formatText("%ld +%d +%d", base, rankBonus, jobBonus) : formatText("%ld +%d", base, rankBonus),
            ownJob);
  };
  stat("item_detail_atk_value", detail.getItemLocalAtk(), rankAdd->atk, jobAdd->atk);
  stat("item_detail_def_value", detail.getItemLocalDef(), rankAdd->def, jobAdd->def);
  stat("item_detail_life_value", detail.getItemLocalHp(), rankAdd->hp, jobAdd->hp);
  setText(layout, "item_detail_price_value", formatText("%ld", long{detail.getItemLocalSoldPrice()}));
  setText(layout, "item_detail_content", detail.getItemLocalDes(), quality);
}

// The item serves only for the portrait; all other values are read from the role record, and
// without that record the layout keeps its initial texts.
void fillOwnHero(engine::Widget* layout, KvServerBaseItemInfo* item) {
  KvDataMgr* data = KvDataMgr::getInstance();
  const KvRoleInfo* role = data->getMyRoleInfo();
  if (!role) return;
  putInside(layout, "item_detail_image", data->constructHeadWihtFrame(item));
  const engine::Color quality = getColorById(role->getMycolor());
  setText(layout, "item_detail_name", role->getMyHeroName(), quality);
  setText(layout, "item_detail_color_value", colorName(role->getMycolor()), quality);
  setText(layout, "item_detail_level_value", formatText("%ld", long{role->getMyHeroLevel()}));
  setText(layout, "item_detail_job_value", jobName(role->getMyJob()));
  setText(layout, "item_detail_type_value", text("str_hero_name", "英雄"));
  setText(layout, "item_detail_atk_value", formatText("%ld", long{role->getMyAtk()}));
  setText(layout, "item_detail_def_value", formatText("%ld", long{role->getMyDef()}));
  setText(layout, "item_detail_life_value", formatText("%ld", long{role->getMyHP()}));
  // The player's own hero has no sale price, so a fixed 0 replaces the layout's text.
  setText(layout, "item_detail_price_value", formatText("%d", 0));
  std::string skills = hasSkillTitle();
  // An id without a skill record adds nothing, so the line may hold two, one or no skills after
  // the title. No proficiency is printed here.
  for (const int id : {role->getMySkill01(), role->getMySkill02()}) {
    if (const KvSkillInfo* skill = data->getSkillInfo(id)) {
      skills += formatText(" %s(%s)", skill->getSkillLocalName(), skill->getSkillLocalDes());
    }
  }
  setText(layout, "item_detail_content", formatText("%s\n%s", text("str_hero_des", "强大的主人公，潜力无限!"), skills),
          quality);
}

// Nickname, job and both proficiencies are read from the item, since they belong to this one hero;
// level, stats, price, colour and description come from the detail record.
void fillHiredHero(engine::Widget* layout, KvServerBaseItemInfo* item, const KvItemDetailInfo& detail) {
  putInside(layout, "item_detail_image", KvDataMgr::getInstance()->constructHeadWihtFrame(item));
  const engine::Color quality = getColorById(detail.getItemLocalColor());
  setText(layout, "item_detail_name", item->getItemServerNickName(), quality);
  setText(layout, "item_detail_color_value", colorName(detail.getItemLocalColor()), quality);
  setText(layout, "item_detail_level_value", formatText("%ld", long{detail.getItemLocalLevel()}));
  setText(layout, "item_detail_job_value", jobName(item->getItemServerJob()));
  setText(layout, "item_detail_type_value", text("str_employ_name", "雇佣的英雄"));
  setText(layout, "item_detail_atk_value", formatText("%ld", long{detail.getItemLocalAtk()}));
  setText(layout, "item_detail_def_value", formatText("%ld", long{detail.getItemLocalDef()}));
  setText(layout, "item_detail_life_value", formatText("%ld", long{detail.getItemLocalHp()}));
  setText(layout, "item_detail_price_value", formatText("%ld", long{detail.getItemLocalSoldPrice()}));
  // Each skill is paired with its own proficiency field: the first with `getItemServerTec`, the
  // second with `getItemServerTec1`.
  const std::string skills = hasSkillTitle() +
                             skillWithProficiency(detail.getItemLocalSkillInfo01(), item->getItemServerTec()) +
                             skillWithProficiency(detail.getItemLocalSkillInfo02(), item->getItemServerTec1());
  setText(layout, "item_detail_content", formatText("%s\n%s", detail.getItemLocalDes(), skills), quality);
}

// The type is set to hired hero so that the record is treated as one when its detail is looked up.
// The row's "level" goes into the rank field.
KvServerBaseItemInfo* heroOfRow(const engine::JsonView& row) {
  KvServerBaseItemInfo* hero = KvServerBaseItemInfo::create();
  hero->setItemServerType(ItemType::HiredHero);
  hero->setItemServerColor(row["color"].asInt());
  hero->setItemServerJob(row["job"].asInt());
  hero->setItemServerNickName(row["nickname"].asString());
  hero->setItemServerRank(row["level"].asInt());
  hero->setItemServerSkill01(row["skill"][0]["skillId"].asInt());
  hero->setItemServerSkill02(row["skill"][1]["skillId"].asInt());
  return hero;
}

// A gift of 2 appends "(已开启2级天赋技能)"; a missing star row or a gift of 0 leaves the name bare.
std::string nameWithTalent(const KvItemDetailInfo& detail, int soul) {
  const KvSoulSTarLocalInfo* star = KvDataMgr::getInstance()->getSousLocalInfo(soul);
  if (!star || star->getGift() == 0) return detail.getItemLocalName();
  return formatText("%s(已开启%u级天赋技能)", detail.getItemLocalName(), star->getGift());
}

// Proficiency 0 still shows, as "name+0"; a negative value means there is none to show and gives
// the name alone.
std::string skillWithTec(const std::string& name, int tec) { return tec >= 0 ? formatText("%s+%d", name, tec) : name; }

}  // namespace detail_fill
