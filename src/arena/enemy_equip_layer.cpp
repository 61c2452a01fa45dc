/*
 * Builds a read-only board of six equipment cells around a hero picture and fills it from an item
 * list and a rival's data row. Creation builds the background, picture, info panel and cells
 * first, because the fill writes into them. The fill adds up the item bonuses while placing the
 * items, then looks up the hero's own values and shows the sums. The job used for the bonuses
 * comes from the arena record, where the formation view stores it when it places the rival hero,
 * so that view has to be filled first. Touch handling shares the pressed cell, so that the end of
 * a touch can close the detail its start opened.
 */
#include "arena/enemy_equip_layer.h"

#include <cmath>
#include <string>

#include "data/data_mgr.h"
#include "data/records/arena_info.h"
#include "data/records/item_detail_info.h"
#include "data/records/skill_info.h"
#include "growth/formulas.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/layout_reader.h"
#include "ui/colors.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr std::string_view kSheet = "ui_equipment.plist";
constexpr std::string_view kBackground = "buzhen_bkg.png";
constexpr std::string_view kInfoLayout = "zel_equip_info_1.json";
constexpr engine::Vec2 kCentre{320, 320};
constexpr float kPictureRise = 80;
// Lowers both the info panel and the base line of the slots, so a change moves the two together.
// The panel measures from the visible screen's middle, the slots from the view's own middle.
constexpr float kInfoDrop = 100;
// Keeps the cells in front of the picture, the info panel and the description, which are added
// without a z order.
constexpr int kSlotZ = 99999;
constexpr float kDescriptionFontSize = 18;
constexpr engine::Size kDescriptionBox{500, 400};
constexpr engine::Vec2 kDescriptionOffset{0, 430};

/// The slots in body order, with their pictures and their places: x from the middle, y above the info line.
struct SlotPlace {
  const char* frame;
  engine::Vec2 offset;
};
// The index fixes the slot number: entry 0 is slot 1 and entry 5 is slot 6. Items find their cell
// by that number, so reordering the entries would put items on the wrong pictures.
constexpr SlotPlace kSlots[KvEnemyEquipLayer::SlotCount] = {
    {"equip_bkg_cloth.png", {-220, 260}}, {"equip_bkg_trousers.png", {-220, 156}}, {"equip_bkg_header.png", {-220, 55}},
    {"equip_bkg_shoes.png", {220, 260}},  {"equip_bkg_bracer.png", {220, 156}},    {"equip_bkg_weapon.png", {220, 55}},
};

// The point must be in the coordinates of the cells' parent, as the bounding boxes are. The first
// match in list order wins, and null means that no showing cell was hit.
KvPackageCell* cellAt(const KvPackageLayer::Cells& cells, engine::Vec2 point) {
  for (const auto& cell : cells) {
    if (cell->isVisible() && cell->getBoundingBox().contains(point)) return cell;
  }
  return nullptr;
}

/// The skill's name with its proficiency and the bonus that proficiency gives to the one stat the skill works on;
/// the bare name when the rival has no proficiency in it.
std::string skillTitle(KvSkillInfo* skill, int tec) {
  std::string name = skill->getSkillLocalName();
  if (tec < 0) return name;
  // The stat is the first of attack, life and defence that the skill has a base value for. With
  // base attack 50, proficiency 3 and a bonus of 12, the name is followed by " +3[技能攻击:50+12]".
  const AddedAttributes* bonus = KvServerAlgUtil::calcSkillTec(skill, tec);
  std::string hint;
  if (skill->getBaseAtk() >= 1) {
    hint = formatText("%s%ld+%d", text("str_skill_hint_atk", "技能攻击:"), long{skill->getBaseAtk()}, bonus->atk);
  } else if (skill->getBaseHP() > 0) {
    hint = formatText("%s%ld+%d", text("str_skill_hint_hp", "技能加血:"), long{skill->getBaseHP()}, bonus->hp);
  } else if (skill->getBaseDef() > 0) {
    hint = formatText("%s%ld+%d", text("str_skill_hint_def", "技能防御:"), long{skill->getBaseDef()}, bonus->def);
  }
  return name + formatText(" +%d[%s]", tec, hint);
}

}  // namespace

KvEnemyEquipLayer* KvEnemyEquipLayer::createWithContentSize(engine::Size size) {
  return engine::makeWith<KvEnemyEquipLayer>(&KvEnemyEquipLayer::initWithSize, size);
}

// The sheet is registered in the constructor, before initWithSize() runs, because the cells are
// made from frame names.
KvEnemyEquipLayer::KvEnemyEquipLayer() { engine::spriteFrames().addSheet(kSheet); }

KvEnemyEquipLayer::~KvEnemyEquipLayer() = default;

bool KvEnemyEquipLayer::initWithSize(engine::Size size) {
  // Not the package layer's own set-up: the view has no package grid, no paging and nothing to sell.
  if (!initWithMediator(nullptr)) return false;
  // The size must be set before the content is built, since createBodyContent() places the picture
  // and the slots from getContentSize().
  setContentSize(size);
  createBodyContent();
  initTouch();
  return true;
}

void KvEnemyEquipLayer::createBodyContent() {
  const engine::Size size = getContentSize();
  background_ = engine::Sprite::create(kBackground);
  if (background_) {
    background_->setPosition(kCentre);
    addChild(background_);
  }
  heroPicture_ = engine::ImageView::create();
  heroPicture_->setPosition({size.width / 2, size.height / 2 + kPictureRise});
  addChild(heroPicture_);

  // Without the layout the four value texts stay null. The fill tests each of them, so the rest of
  // the view still works.
  info_ = engine::LayoutReader::load(kInfoLayout);
  if (info_) {
    info_->setPosition({0, engine::visibleSize().height / 2 - kInfoDrop});
    addChild(info_);
    if (engine::Widget* box = info_->findWidget("ImageView_22")) {
      const auto caption = [box](std::string_view name, const std::string& key, const char* fallback) {
        if (auto* found = box->findWidget<engine::Text>(name)) found->setString(text(key, fallback));
      };
      caption("Equip_Life", "str_hp", "hp:");
      caption("Equip_Atk", "str_atk", "atk:");
      caption("Equip_Def", "str_def", "def:");
    }
    level_ = info_->findWidget<engine::Text>("Equip_Level_Value");
    life_ = info_->findWidget<engine::Text>("Equip_Life_Value");
    attack_ = info_->findWidget<engine::Text>("Equip_Atk_Value");
    defence_ = info_->findWidget<engine::Text>("Equip_Def_Value");
  }

  // Dropping the fraction keeps the slots on whole units for an odd height: 961 gives 380.5 and so
  // 380. For a view of 640 by 960 the base is 380, which puts the first slot at x 320 - 220 = 100
  // and y 380 + 260 = 640.
  const float base = std::trunc(size.height / 2 - kInfoDrop);
  for (int i = 0; i < SlotCount; ++i) {
    KvPackageCell* cell = KvPackageCell::createWithFrameName(kSlots[i].frame);
    if (!cell) continue;
    cell->setPosInBody(i + 1);
    cell->setPosition({size.width / 2 + kSlots[i].offset.x, base + kSlots[i].offset.y});
    addChild(cell, kSlotZ);
    addBodyCell(cell);
  }
}

// Searches by the stored slot number and not by index: a cell that could not be made is left out
// of the list, which would shift the indexes after it.
KvPackageCell* KvEnemyEquipLayer::getSlotCell(int slot) const {
  for (const auto& cell : bodyCells_) {
    if (cell->getPosInBody() == slot) return cell;
  }
  return nullptr;
}

void KvEnemyEquipLayer::setBodyContentData(const ItemList& items, const engine::JsonView& row) {
  // Clearing first keeps the previous rival's items out of slots that the new list does not fill.
  for (const auto& cell : bodyCells_) cell->clearItem();
  KvDataMgr* data = KvDataMgr::getInstance();
  const KvArenaInfo* arena = data->getMyArenaInfo();
  // Without an arena record the job is 0, and the bonuses are worked out for that value.
  const int job = arena ? arena->getEnemyJob() : 0;
  long atk = 0, def = 0, hp = 0;
  for (const auto& item : items) {
    // The bonus reads the item's record, so an item that the table lacks adds nothing and stays out.
    const KvItemDetailInfo* detail = data->getItemDetailInfoByID(item);
    if (!detail) continue;
    const AddedAttributes* bonus = KvServerAlgUtil::getTotalEquipAdd(item, item->getStrengthenRank(), job);
    atk += bonus->atk;
    def += bonus->def;
    hp += bonus->hp;
    // The bonus is already added here, so an item whose position matches no cell still counts in
    // the totals though it is not shown.
    if (KvPackageCell* cell = getSlotCell(detail->getItemLocalPos())) {
      cell->setCharacterJob(job);
      cell->setItem(item, false);
    }
  }

  const engine::JsonView skills = row["skill"];
  // A temporary item stands in for the rival hero, so that the item table can supply his base
  // values for this colour, job, level and pair of skills. The fields must be filled before the
  // lookup, and the Ref holds the item until the function ends.
  const engine::Ref<KvServerBaseItemInfo> hero = KvServerBaseItemInfo::create();
  hero->setItemServerColor(row["color"].asInt());
  hero->setItemServerJob(row["job"].asInt());
  hero->setItemServerNickName(row["nickname"].asString());
  hero->setItemServerRank(row["level"].asInt());
  hero->setItemServerSkill01(skills[0]["skillId"].asInt());
  hero->setItemServerSkill02(skills[1]["skillId"].asInt());
  hero->setItemServerType(ItemType::HiredHero);
  const KvItemDetailInfo* detail = data->getItemDetailInfoByID(hero);
  // For an unknown hero the cells are already filled, but the totals, picture and description keep
  // what they showed before.
  if (!detail) return;

  // A hero with attack 300 who wears items worth 20 and 15 shows 335. Defence and life are summed
  // the same way.
  if (attack_) attack_->setString(formatText("%ld", detail->getItemLocalAtk() + atk));
  if (defence_) defence_->setString(formatText("%ld", detail->getItemLocalDef() + def));
  if (life_) life_->setString(formatText("%ld", detail->getItemLocalHp() + hp));
  if (level_) level_->setString(formatText("%ld", long{detail->getItemLocalLevel()}));

  // A job or colour of 0 or less falls back to 1, so that the name has usable numbers: job 2 with
  // colour 0 loads hero_2_1.png.
  const int pictureJob = hero->getItemServerJob() > 0 ? hero->getItemServerJob() : 1;
  const int pictureColour = hero->getItemServerColor() > 0 ? hero->getItemServerColor() : 1;
  heroPicture_->loadTexture(formatText("hero_%ld_%ld.png", long{pictureJob}, long{pictureColour}));

  std::string description = text("str_hint_has_skill", "拥有技能:\n");
  // Entry 0 of the row's skill list belongs to the first skill and entry 1 to the second, matching
  // the order in which the ids were set on the hero above.
  if (KvSkillInfo* first = detail->getItemLocalSkillInfo01()) {
    description += formatText(" %s(%s) ", skillTitle(first, skills[0]["tec"].asInt()), first->getSkillLocalDes());
  }
  if (KvSkillInfo* second = detail->getItemLocalSkillInfo02()) {
    description += formatText("\n%s(%s)", skillTitle(second, skills[1]["tec"].asInt()), second->getSkillLocalDes());
  }
  // The label is made at the first fill that gets this far and reused later, so repeated fills
  // change its text instead of stacking labels.
  if (!description_) {
    description_ = engine::Label::create("", kDescriptionFontSize, kDescriptionBox);
    // The box reaches above the view; the lines sit at its foot, just over the board, where they can be read.
    description_->setVerticalAlignment(engine::VAlign::Bottom);
    addChild(description_);
  }
  description_->setText(formatText("%s\n%s", text("str_hero_des", "强大的主人公，潜力无限!"), description));
  description_->setColor(getColorById(detail->getItemLocalColor()));
  description_->setPosition(heroPicture_->getPosition() + kDescriptionOffset);
}

// Returning true claims the touch. A press on the board between the cells is claimed as well,
// while one outside the board is left to others.
bool KvEnemyEquipLayer::beginDrag(const engine::Touch& touch) {
  const engine::Vec2 point = convertToNodeSpace(touch.location);
  KvPackageCell* cell = cellAt(bodyCells_, point);
  if (!cell) return background_ && background_->getBoundingBox().contains(point);
  touched_ = cell;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  // An empty slot gives the sound but opens no detail.
  if (!cell->isEmpty()) cell->showDetailInfo(point);
  return true;
}

void KvEnemyEquipLayer::moveDrag(const engine::Touch& /*touch*/) {}

void KvEnemyEquipLayer::endDrag(const engine::Touch& /*touch*/) {
  if (touched_) touched_->hideDetailInfo();
}

// A cancelled touch must close the detail just as a finished one does, or the popup would stay
// open.
void KvEnemyEquipLayer::cancelDrag(const engine::Touch& /*touch*/) {
  if (touched_) touched_->hideDetailInfo();
}
