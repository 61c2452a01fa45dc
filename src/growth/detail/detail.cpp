/*
 * Fills a light panel with the facts of one item, starting from a freshly loaded layout on each
 * request. `show` drops the previous layout, checks the item and its type, loads the layout named
 * by `setJsonFile`, fetches the detail record and then picks a filler by type. Cards are filled
 * here, while the other three types go to the shared fillers in `detail_fill`. The file name
 * therefore has to be set before the first `show`.
 */
#include "growth/detail/detail.h"

#include "data/data_mgr.h"
#include "growth/detail/detail_fill.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/widgets/layout_reader.h"
#include "platform/engine/widgets/text.h"
#include "ui/colors.h"
#include "ui/text.h"

using detail_fill::colorName;
using detail_fill::setText;

namespace {

// Numbers come from the detail record, while the picture, the fragment test and the skill
// proficiency come from the item itself. The quality colour tints the name, the colour word and
// the description alike.
void fillCard(engine::Widget* layout, KvServerBaseItemInfo* item, const KvItemDetailInfo& detail) {
  KvDataMgr* data = KvDataMgr::getInstance();
  detail_fill::putInside(layout, "item_detail_image", data->constructHeadWihtFrame(item));
  const long color = detail.getItemLocalColor();
  const engine::Color quality = getColorById(color);
  setText(layout, "item_detail_name", detail.getItemLocalName(), quality);
  setText(layout, "item_detail_color_value", colorName(color), quality);
  // Only a card has a highest colour to show.
  if (engine::Widget* label = layout->findWidget("item_detail_color_max")) label->setVisible(true);
  if (engine::Widget* value = layout->findWidget("item_detail_color_value_max")) value->setVisible(true);
  setText(layout, "item_detail_color_value_max", colorName(detail.getItemLocalMaxColor()),
          getColorById(detail.getItemLocalMaxColor()));
  setText(layout, "item_detail_level_value", formatText("%ld", long{detail.getItemLocalLevel()}));
  setText(layout, "item_detail_job_value", detail_fill::jobName(detail.getItemLocalJob()));
  std::string kind;
  // The stone test is nested, so a strengthen stone gets its own word only when it also counts as
  // a fragment; whatever is not a fragment is called a card.
  if (data->isFragment(item)) {
    kind = data->isStrenthenStone(item) ? text("str_stone_name", "强化石") : text("str_fragment_name", "碎片");
  } else {
    kind = text("str_card_name", "卡牌");
  }
  setText(layout, "item_detail_type_value", kind);
  setText(layout, "item_detail_atk_value", formatText("%ld", long{detail.getItemLocalAtk()}));
  setText(layout, "item_detail_def_value", formatText("%ld", long{detail.getItemLocalDef()}));
  setText(layout, "item_detail_life_value", formatText("%ld", long{detail.getItemLocalHp()}));
  setText(layout, "item_detail_price_value", formatText("%ld", long{detail.getItemLocalSoldPrice()}));
  const KvSkillInfo* skill = detail.getItemLocalSkillInfo01();
  // The title stays even when the card has no first skill, so the description then ends with the
  // bare title.
  std::string skills = detail_fill::hasSkillTitle();
  if (skill) {
    skills += formatText(" %s[熟练度+%d](%s)", skill->getSkillLocalName(), item->getItemServerTec(),
                         skill->getSkillLocalDes());
  }
  setText(layout, "item_detail_content", formatText("%s\n%s", detail.getItemLocalDes(), skills), quality);
}

}  // namespace

KvDetail* KvDetail::create() { return engine::makeWith<KvDetail>(&KvDetail::init); }

bool KvDetail::init() {
  // Zero alpha keeps the layer itself invisible, leaving just the loaded layout to be seen.
  fill({0, 0, 0, 0});
  return true;
}

KvDetail* KvDetail::setJsonFile(std::string_view fileName) {
  jsonFile_ = fileName;
  return this;
}

void KvDetail::show(KvServerBaseItemInfo* item, int job) {
  // Only the newest filling may be seen: the one before goes first, whatever this one finds.
  if (layout_) layout_->removeFromParent();
  // Cleared before the early returns below, so `getLayout` gives null whenever this call ends
  // without a filled panel.
  layout_ = nullptr;
  if (!item) return;
  const ItemType type = item->getItemServerType();
  if (type != ItemType::Card && type != ItemType::Equipment && type != ItemType::OwnHero &&
      type != ItemType::HiredHero) {
    return;
  }
  engine::Widget* layout = engine::LayoutReader::load(jsonFile_);
  if (!layout) return;
  // The panel takes the layout's size before the record is looked up, so it has that size even
  // when no record is found and nothing is added.
  setContentSize(layout->getContentSize());
  const engine::Ref<KvItemDetailInfo> detail = KvDataMgr::getInstance()->getItemDetailInfoByID(item);
  if (!detail) return;
  layout->setPosition({0, 0});
  addChild(layout);
  layout_ = layout;
  switch (type) {
    case ItemType::Card:
      fillCard(layout, item, *detail);
      break;
    case ItemType::Equipment:
      detail_fill::fillEquipment(layout, item, *detail, job);
      break;
    case ItemType::OwnHero:
      detail_fill::fillOwnHero(layout, item);
      break;
    // The type check above lets four types through and three have their own case, so only a hired
    // hero arrives here.
    default:
      detail_fill::fillHiredHero(layout, item, *detail);
      break;
  }
}
