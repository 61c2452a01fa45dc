#pragma once

#include <string>
#include <string_view>

#include "data/records/base_item.h"
#include "data/records/item_detail_info.h"
#include "platform/engine/core/geometry.h"
#include "platform/engine/files/json.h"
#include "platform/engine/widgets/widget.h"

class KvPackageCell;

/// What both detail popups fill alike: the texts of the equipment, own-hero and hired-hero panels of
/// "zel_equip_detail_1.json", and the small pieces they share.
namespace detail_fill {

/// The colour of the growth screens' job text and of a completed bond.
inline constexpr engine::Color kJadeText{24, 245, 123, 255};

/// Sets the text of the named text widget, and its colour when one is given; a layout without it is left alone.
void setText(engine::Widget* layout, std::string_view name, const std::string& value);
void setText(engine::Widget* layout, std::string_view name, const std::string& value, engine::Color color);
/// Puts `picture` in the middle of the named widget, scaled to fit inside it.
void putInside(engine::Widget* layout, std::string_view name, engine::Node* picture);
/// A package cell showing `item` on its own: no background, the plain look (extra show type 0).
KvPackageCell* plainCell(KvServerBaseItemInfo* item);
/// Puts a plain cell of `item` in the middle of the named widget, at its own size; a layout without it is left alone.
void putPlainCell(engine::Widget* layout, std::string_view name, KvServerBaseItemInfo* item);

/// "str_equip_color_%ld" of the colour, "xxx" without it.
std::string colorName(long color);
/// "str_hero_name_%ld" of the job, "xxx" without it.
std::string jobName(long job);
/// " %s[熟练度+%d](%s)" of a skill and its proficiency; "" without a skill.
std::string skillWithProficiency(const KvSkillInfo* skill, long proficiency);
/// "拥有技能:" in the UI texts' wording.
std::string hasSkillTitle();

/// The hero of a list row of offers or rivals ("color", "job", "nickname", "level" and the "skillId" of "skill"[0]
/// and [1]) as a hired-hero record, from which the row's detail record is read; autoreleased.
KvServerBaseItemInfo* heroOfRow(const engine::JsonView& row);
/// The detail's name, then "(已开启%u级天赋技能)" when the star-soul row of `soul` has a talent.
std::string nameWithTalent(const KvItemDetailInfo& detail, int soul);
/// A skill's name, then "+proficiency" when the proficiency is 0 or more.
std::string skillWithTec(const std::string& name, int tec);

/// An equipment item seen by a wearer of `job`: picture, name, colour, enhance level, job, slot, the stats with the
/// enhance bonus (and the job bonus when the job is the item's own and not 0), price and description.
void fillEquipment(engine::Widget* layout, KvServerBaseItemInfo* item, const KvItemDetailInfo& detail, int job);
/// The player's own hero, from the role record.
void fillOwnHero(engine::Widget* layout, KvServerBaseItemInfo* item);
/// A hired hero: its nickname, the detail's values and both of its skills.
void fillHiredHero(engine::Widget* layout, KvServerBaseItemInfo* item, const KvItemDetailInfo& detail);

}  // namespace detail_fill
