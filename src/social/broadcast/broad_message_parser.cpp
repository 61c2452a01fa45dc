/*
 * Reads one broadcast as JSON, picks the sentence pattern by its type and returns the sentence as
 * a list of coloured pieces. parseContent takes the common keys, then adds pieces to a local
 * Pieces collector, directly or through the helpers for drawn and evolved cards. cardOf and
 * skillOf fetch names and colour levels from the game's tables, while texts from the JSON pass
 * through shownText before they are added.
 */
#include "social/broadcast/broad_message_parser.h"

#include <optional>

#include "data/data_mgr.h"
#include "data/item_types.h"
#include "data/records/base_item.h"
#include "data/records/item_detail_info.h"
#include "data/records/skill_info.h"
#include "platform/engine/core/utf8.h"
#include "platform/engine/files/json.h"
#include "ui/colors.h"
#include "ui/text.h"

namespace {

constexpr long kWhite = 1;
constexpr const char* kHint1Key = "str_broad_hint_1";
constexpr const char* kHint1 = "称霸天下指日可待!";

/// A key of a broadcast as the server should send it; a value of another JSON type reads as missing.
int intOf(const engine::JsonView& value) { return value.isNumber() ? value.asInt() : 0; }

/// A text that a player wrote, made safe to show on one line: bytes that belong to no character are dropped, control
/// characters become blanks and a long text is cut. It is never used as a format.
std::string shownText(const engine::JsonView& value) {
  // Invalid bytes go first, so that the character count and the cut below work on well-formed
  // UTF-8.
  std::string valid = engine::utf8::validOnly(value.asString());
  for (char& c : valid) {
    // The cast matters where char is signed: the bytes of a Chinese character would be negative
    // there, fall below 0x20 and be blanked.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  // Counts characters, not bytes. A text of 120 characters comes back whole; one of 121 becomes
  // its first 120 plus "...".
  if (engine::utf8::length(valid) <= KvBroadMessageParser::MaxPlayerCharacters) return valid;
  return std::string(engine::utf8::firstCharacters(valid, KvBroadMessageParser::MaxPlayerCharacters)) + "...";
}

/// The name and colour level of a card template, nothing when the card table lacks it.
struct Named {
  std::string name;
  long color = kWhite;
};

std::optional<Named> cardOf(int cardId) {
  // The table is searched by a record, so a temporary one carrying only the type and the id serves
  // as the key.
  const engine::Ref<KvServerBaseItemInfo> card = KvServerBaseItemInfo::create();
  card->setItemServerType(ItemType::Card);
  card->setItemLocalID(cardId);
  const KvItemDetailInfo* detail = KvDataMgr::getInstance()->getItemDetailInfoByID(card);
  if (detail == nullptr) return std::nullopt;
  return Named{detail->getItemLocalName(), detail->getItemLocalColor()};
}

std::optional<Named> skillOf(int skillId) {
  const KvSkillInfo* skill = KvDataMgr::getInstance()->getSkillInfo(skillId);
  if (skill == nullptr) return std::nullopt;
  return Named{skill->getSkillLocalName(), skill->getSkillColor()};
}

// The level is part of the text key: level 3 looks up "str_equip_color_3".
std::string colourWord(long color) { return text(formatText("str_equip_color_%ld", color), "xxx"); }

/// Collects the pieces of one broadcast, numbering them in order.
class Pieces {
 public:
  void add(std::string text, long color = kWhite) {
    // Taken before the push, so the first piece gets tag 0 and the tag equals the piece's index.
    const auto tag = static_cast<int>(pieces_.size());
    pieces_.push_back({tag, std::move(text), getColorById(color), KvBroadMessageParser::FontSize, 255});
  }
  /// The player's name as "%s : ".
  void name(const std::string& name, long color) { add(formatText("%s : ", name), color); }
  void hint1() { add(text(kHint1Key, kHint1)); }
  // Moves the list out, so the collector is finished with after this call.
  std::vector<KvBroadPiece> take() { return std::move(pieces_); }

 private:
  std::vector<KvBroadPiece> pieces_;
};

void cardDrawn(const engine::JsonView& json, Pieces& out) {
  // The number in "goods" selects the text key; a missing one reads as 0 and asks for
  // "str_broad_good_0".
  out.add(text(formatText("str_broad_good_%d", intOf(json["goods"])), "使用[千里挑一]获得"));
  if (const auto card = cardOf(intOf(json["cardId"]))) out.add(card->name, card->color);
  out.hint1();
}

void cardEvolved(const engine::JsonView& json, Pieces& out) {
  out.add(text("str_broad_hint_3", "成功将卡牌"));
  // Looked up once for both uses below. With an unknown card the name and the colour word drop
  // out, but the fixed words still appear.
  const auto card = cardOf(intOf(json["cardId"]));
  if (card) out.add(card->name, card->color);
  out.add(text("str_broad_hint_6", "进化到"));
  // The table holds the colour before the evolution: a card of level 3 is announced with the word
  // and the colour of level 4.
  if (card) out.add(colourWord(card->color + 1), card->color + 1);
  out.hint1();
}

void tenCardsDrawn(const engine::JsonView& json, Pieces& out) {
  out.add(text(formatText("str_broad_tengood_%d", intOf(json["goods"])), "使用[万里挑一.十连抽]获得"));
  for (const engine::JsonView& id : json["cardList"].elements()) {
    // The blank after each name separates it from the next; ids without a table row are skipped.
    if (const auto card = cardOf(intOf(id))) out.add(formatText("%s ", card->name), card->color);
  }
  out.hint1();
}

}  // namespace

KvBroadMessageParser* KvBroadMessageParser::getInstance() {
  static KvBroadMessageParser instance;
  return &instance;
}

std::vector<KvBroadPiece> KvBroadMessageParser::parseContent(std::string_view text) const {
  const std::optional<engine::JsonView> parsed = engine::JsonView::parse(text);
  if (!parsed || !parsed->isObject()) return {};
  const engine::JsonView& json = *parsed;
  // A missing or non-numeric type becomes 0, which matches no case, so the result is an empty
  // list.
  const int type = intOf(json["type"]);
  const std::string name = shownText(json["name"]);
  const long color = intOf(json["color"]);
  Pieces out;
  switch (type) {
    case VipLevel:
      out.name(name, color);
      // The global qualifier is needed because the parameter named text hides the function of that
      // name.
      out.add(::text("str_broad_hint_4", "成功升级到VIP%d", intOf(json["level"])));
      break;
    case CardDrawn:
      out.name(name, color);
      cardDrawn(json, out);
      break;
    case CardCompounded:
      out.name(name, color);
      out.add(::text("str_broad_hint_5", "成功合成卡牌"));
      if (const auto card = cardOf(intOf(json["cardId"]))) out.add(card->name, card->color);
      out.hint1();
      break;
    case HeroEvolved:
      // "color" is the new colour: the name keeps the one before.
      out.name(name, color - 1);
      out.add(::text("str_broad_hint_2", "成功进化到"));
      // The new level is both the word and its tint: with "color" 4 the name above is drawn in 3
      // and this piece in 4.
      out.add(colourWord(color), color);
      out.hint1();
      break;
    case CardEvolved:
      out.name(name, color);
      cardEvolved(json, out);
      break;
    case SkillDrawn:
      out.name(name, color);
      out.add(::text("str_broad_hint_7", "成功抽取技能"));
      if (const auto skill = skillOf(intOf(json["skillId"]))) out.add(skill->name, skill->color);
      out.hint1();
      break;
    case ArenaWin:
      // Both names stand inside the sentence here, so they are bracketed instead of using the
      // "name : " form. The rival's name is cleaned like the first one.
      out.add(formatText("[%s]", name), color);
      out.add(::text("str_broad_hint_8", "战胜"));
      out.add(formatText("[%s]", shownText(json["rival"])), intOf(json["rivalColor"]));
      out.add(::text("str_broad_hint_9", "排名从%d上升到%d", intOf(json["rankOld"]), intOf(json["rankNew"])));
      break;
    case PlayerText:
      out.name(name, color);
      out.add(shownText(json["content"]));
      break;
    case SystemText:
      // Any name or colour in the JSON is ignored for system texts; the sender is a fixed word in
      // white.
      out.name(::text("str_broad_system", "System"), kWhite);
      out.add(shownText(json["content"]));
      break;
    case TenCardsDrawn:
      out.name(name, color);
      tenCardsDrawn(json, out);
      break;
    default:
      break;
  }
  return out.take();
}
