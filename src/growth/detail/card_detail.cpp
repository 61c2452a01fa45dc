/*
 * Shows a pop-up with the details of one item: a card, a piece of equipment, an own hero or a
 * hired hero. The setters store the item and its options and return the popup for chaining; they
 * have to run before show, which picks the layout by item type, fills it, centres it and adds the
 * popup to the running scene. A button runs its callback and then closes the popup, and a release
 * outside the panel closes it directly.
 */
#include "growth/detail/card_detail.h"

#include "data/data_mgr.h"
#include "growth/detail/detail_fill.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/layout_reader.h"
#include "platform/engine/widgets/list_view.h"
#include "platform/engine/widgets/text.h"
#include "quests/guide_helper.h"
#include "ui/colors.h"
#include "ui/package/package_cell.h"
#include "ui/sound.h"
#include "ui/text.h"

using detail_fill::colorName;
using detail_fill::jobName;
using detail_fill::setText;

namespace {

constexpr const char* kCardLayout = "zel_new_detail_1.json";
constexpr const char* kItemLayout = "zel_equip_detail_1.json";
// Equipment positions run from 1 to this number and match the widgets "iv_1" to "iv_6".
constexpr int kSlots = 6;
constexpr float kBondFontSize = 24;
constexpr engine::Color kBondOpenColor{200, 200, 200, 255};
constexpr std::uint8_t kBondOpenOpacity = 220;
// Above the hub and the feature screens that open it.
constexpr int kPopupZ = 1000;

struct CardButton {
  const char* name;
  KvCardDetail::ButtonTag tag;
};
// A button added here also needs a case in buttonTouchHandler, which ignores tags that it does not
// know.
constexpr CardButton kCardButtons[] = {{"bt_shenji", KvCardDetail::TagShenJi},
                                       {"bt_jinhua", KvCardDetail::TagJinHua},
                                       {"bt_zhuangbei", KvCardDetail::TagZhuangBei},
                                       {"bt_close", KvCardDetail::TagClose}};

// Guards the switch in show, whose default branch builds a hired hero. A new type accepted here
// needs its own case there, or it would be filled in as one.
bool known(ItemType type) {
  return type == ItemType::Card || type == ItemType::Equipment || type == ItemType::OwnHero ||
         type == ItemType::HiredHero;
}

}  // namespace

KvCardDetail* KvCardDetail::create() { return engine::makeWith<KvCardDetail>(&KvCardDetail::init); }

bool KvCardDetail::init() {
  fill(kPopupDim);
  return true;
}

KvCardDetail::~KvCardDetail() = default;

KvCardDetail* KvCardDetail::setItemServerInfo(KvServerBaseItemInfo* item) {
  item_ = item;
  return this;
}

KvCardDetail* KvCardDetail::setItemJob(int job) {
  // Used for equipment, where it is passed on to fillEquipment; the other build methods do not
  // read it.
  job_ = job;
  return this;
}

KvCardDetail* KvCardDetail::setType(KvCardDetailType type) {
  // Decides in addWornEquipment where the worn pieces are looked up.
  type_ = type;
  return this;
}

KvCardDetail* KvCardDetail::setShenJiCB(ItemCallback callback) {
  shenJi_ = std::move(callback);
  return this;
}

KvCardDetail* KvCardDetail::setJinHuaCB(ItemCallback callback) {
  jinHua_ = std::move(callback);
  return this;
}

KvCardDetail* KvCardDetail::setZhuangBeiCB(ItemCallback callback) {
  zhuangBei_ = std::move(callback);
  return this;
}

void KvCardDetail::show(const ItemList& cards) {
  // Returns without adding the popup to the scene, as the other early exits do, so a caller cannot
  // count on it being visible after show.
  if (gRookieGuideEnabled) return;
  // Without an item of a known kind no panel can be built, and an empty dimmer must not block the screen.
  if (!item_ || !known(item_->getItemServerType()) || layout_) return;
  engine::Scene* scene = engine::runningScene();
  if (!scene) return;

  const bool card = item_->getItemServerType() == ItemType::Card;
  // Cards have a layout of their own and the other three types share one. Once layout_ is set, a
  // second show on the same popup does nothing.
  layout_ = engine::LayoutReader::load(card ? kCardLayout : kItemLayout);
  if (!layout_) return;
  switch (item_->getItemServerType()) {
    case ItemType::Card:
      buildCard(cards);
      break;
    case ItemType::Equipment:
      buildEquipment();
      break;
    case ItemType::OwnHero:
      buildOwnHero();
      break;
    default:
      // Only a hired hero gets here, since known has turned away the types without a case.
      buildHiredHero();
      break;
  }

  const engine::Size window = engine::visibleSize();
  const engine::Size size = layout_->getContentSize();
  // Half of the space left over goes to each side: a panel of 600 by 800 in a window of 640 by 960
  // is placed at (20, 80).
  layout_->setPosition({(window.width - size.width) * 0.5f, (window.height - size.height) * 0.5f});
  addChild(layout_);

  engine::TouchListener listener;
  // Together with began returning true, this keeps touches from reaching the screen below while
  // the popup is open.
  listener.swallows = true;
  listener.began = [](const engine::Touch&) { return true; };
  listener.moved = [](const engine::Touch&) {};
  const auto release = [this](const engine::Touch& touch) {
    // Only the place of release counts: a touch that starts on the panel and ends outside it
    // closes the popup too.
    if (!layout_ || layout_->getBoundingBox().contains(convertToNodeSpace(touch.location))) return;
    KvSound::getInstance()->playSfx(KvSound::SfxButton06);
    close();
  };
  listener.ended = release;
  listener.cancelled = release;
  setTouchListener(std::move(listener));
  // Added last, so the popup enters the scene with its panel filled and its listener set.
  scene->addChild(this, kPopupZ);
}

void KvCardDetail::buildCard(const ItemList& cards) {
  KvDataMgr* data = KvDataMgr::getInstance();
  // The buttons are bound before the details are looked up, so a card without details can still be
  // closed by its button.
  for (const CardButton& button : kCardButtons) {
    engine::Widget* widget = layout_->findWidget(button.name);
    if (!widget) continue;
    widget->setTag(button.tag);
    widget->setTouchEnabled(true);
    widget->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  }
  const engine::Ref<KvItemDetailInfo> detail = data->getItemDetailInfoByID(item_);
  if (!detail) return;
  addWornEquipment();
  detail_fill::putInside(layout_, "iv_card", data->constructCardWithFrame(item_));

  const long color = detail->getItemLocalColor();
  // The colour of the card's current quality is used for most of the texts below; the highest
  // quality is shown in its own colour.
  const engine::Color quality = getColorById(color);
  setText(layout_, "tv_name_value", detail->getItemLocalName(), quality);
  setText(layout_, "tv_color_value", colorName(color), quality);
  setText(layout_, "tv_maxcolor_value", colorName(detail->getItemLocalMaxColor()),
          getColorById(detail->getItemLocalMaxColor()));
  setText(layout_, "tv_job_value", jobName(detail->getItemLocalJob()));
  setText(layout_, "tv_atk_value", formatText("%ld", long{detail->getItemLocalAtk()}));
  setText(layout_, "tv_def_value", formatText("%ld", long{detail->getItemLocalDef()}));
  setText(layout_, "tv_life_value", formatText("%ld", long{detail->getItemLocalHp()}));
  setText(layout_, "tv_price_value", formatText("%ld", long{detail->getItemLocalSoldPrice()}));
  setText(layout_, "tv_rank_value", formatText("%ld", long{item_->getItemServerRank()}), quality);
  setText(layout_, "tv_des_value", formatText("%s", detail->getItemLocalDes()), quality);
  // The panel shows the first skill only. Without one, an empty string replaces the text of the
  // layout.
  const KvSkillInfo* skill = detail->getItemLocalSkillInfo01();
  setText(layout_, "tv_skill_value",
          skill ? formatText(" %s[熟练度+%d](%s)", skill->getSkillLocalName(), item_->getItemServerTec(),
                             skill->getSkillLocalDes())
                : std::string(),
          quality);
  addBonds(*detail, cards);
}

void KvCardDetail::addWornEquipment() {
  KvDataMgr* data = KvDataMgr::getInstance();
  ItemList worn;
  // For the arena type the pieces come from the arena record, by the card's id, and none are shown
  // if that record is missing. Otherwise the card lists the ids of its equipment, and the data
  // manager finds the pieces.
  if (type_ == CARD_DETAIL_ARENA) {
    if (const KvArenaInfo* arena = data->getMyArenaInfo()) worn = arena->getCardEquip(item_->getItemServerID());
  } else {
    for (const std::uint64_t id : item_->getEquipments()) worn.emplace_back(data->getEquip(id));
  }
  engine::Widget* slots = layout_->findWidget("iv_bg");
  if (!slots) return;
  for (KvServerBaseItemInfo* equipment : worn) {
    if (!equipment) continue;
    const engine::Ref<KvItemDetailInfo> detail = data->getItemDetailInfoByID(equipment);
    // A piece without details gets position 0 and is skipped by the range check, just as position
    // 7 would be.
    const int position = detail ? detail->getItemLocalPos() : 0;
    if (position < 1 || position > kSlots) continue;
    // Tested before the cell is created, so that no cell is made for a slot that the layout lacks.
    if (!slots->findWidget(formatText("iv_%d", position))) continue;
    KvPackageCell* cell = KvPackageCell::create();
    cell->hideBg();
    cell->setCellExtraShowType(KvPackageCell::NoEquippedBadge);
    cell->setItem(equipment, false);
    detail_fill::putInside(slots, formatText("iv_%d", position), cell);
  }
}

void KvCardDetail::addBonds(const KvItemDetailInfo& detail, const ItemList& cards) {
  auto* list = layout_->findWidget<engine::ListView>("list_jiban");
  if (!list) return;
  KvDataMgr* data = KvDataMgr::getInstance();
  list->setDirection(engine::ScrollDirection::Vertical);
  const std::string name = detail.getItemLocalName();
  int number = 0;
  for (const MatrixInfo& bond : data->isMatrixJiBanExist(detail.getItemMatrixType(), cards)) {
    // Counts active and inactive bonds alike, so the numbers in the list have no gaps.
    ++number;
    engine::Text* line = engine::Text::create();
    line->setAnchorPoint({0, 1});
    line->setTextHorizontalAlignment(engine::HAlign::Left);
    line->setFontSize(kBondFontSize);
    line->setTextAreaSize({list->getContentSize().width - 10, 0});
    // An active bond is drawn in the jade colour at full opacity, an inactive one in grey and
    // slightly transparent.
    if (bond.getMatrixJiBanExist()) {
      line->setTextColor(detail_fill::kJadeText);
      line->setOpacity(255);
    } else {
      line->setTextColor(kBondOpenColor);
      line->setOpacity(kBondOpenOpacity);
    }
    // The second bond of card A with members B and C begins "2. A B C".
    std::string names = formatText("%d. %s", number, name);
    for (const int kind : bond.memberKinds) names += " " + data->getCardNameByTypeID(kind);
    const long type = bond.getMatrixEffectType();
    const std::string key = formatText("str_matrix_jiban_%ld", type);
    // Single precision, as the bond table's ratio is held.
    const int percent = static_cast<int>(bond.getMatrixEffectValue() * 100.0f);
    // Types up to 6 are given a percentage and higher ones are not, so the texts behind the keys
    // must take matching arguments. The cast above cuts the fraction: 0.25 gives 25 and 0.125
    // gives 12.
    line->setString(type <= 6 ? text(key, "%s-%s-%d", names, name, percent) : text(key, "%s-%s", names, name));
    list->pushBackCustomItem(line);
  }
}

void KvCardDetail::buildEquipment() {
  const engine::Ref<KvItemDetailInfo> detail = KvDataMgr::getInstance()->getItemDetailInfoByID(item_);
  // Without details nothing is filled in, but show still opens the panel with the texts of its
  // layout.
  if (detail) detail_fill::fillEquipment(layout_, item_, *detail, job_);
}

void KvCardDetail::buildOwnHero() { detail_fill::fillOwnHero(layout_, item_); }

void KvCardDetail::buildHiredHero() {
  const engine::Ref<KvItemDetailInfo> detail = KvDataMgr::getInstance()->getItemDetailInfoByID(item_);
  if (detail) detail_fill::fillHiredHero(layout_, item_, *detail);
}

void KvCardDetail::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended || !sender) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  const ItemCallback* callback = nullptr;
  switch (sender->getTag()) {
    case TagShenJi:
      callback = &shenJi_;
      break;
    case TagJinHua:
      callback = &jinHua_;
      break;
    case TagZhuangBei:
      callback = &zhuangBei_;
      break;
    case TagClose:
      break;
    default:
      // An unknown tag leaves the popup open, unlike TagClose, which has no callback but goes on
      // to close.
      return;
  }
  // The callback may open a screen that replaces whatever holds this popup; it keeps itself and its item meanwhile.
  const engine::Ref<KvCardDetail> self = this;
  const engine::Ref<KvServerBaseItemInfo> item = item_;
  // The pointer is null for the close button, and the function it points to is empty when no
  // callback was set; the popup closes in both cases.
  if (callback && *callback) {
    // Run from a copy, so the function stays intact even if the callback sets another one on this
    // popup.
    const ItemCallback run = *callback;
    run(item);
  }
  close();
}

void KvCardDetail::close() {
  // Done while the popup is still in the scene. Leaving the parent may drop the last reference, so
  // removeFromParent has to stay the final step.
  removeTouchListener();
  removeFromParent();
}
