/*
 * Lays out the whole tutorial as a table of rows and walks through it one step at a time. The
 * table becomes step objects once, when the single instance is built; after that only the index
 * and the global flag change. A feature screen calls `clean` before its request, which swaps the
 * step for a touch blocker, and `checkGroup` after the effect, which lifts the blocker and shows
 * the next step. Both layers hang on the running scene and are found again by tag, so no pointer
 * to them is kept here.
 */
#include "quests/guide_helper.h"

#include <string>

#include "data/hub_tags.h"
#include "platform/engine/scene/stage.h"
#include "quests/guide.h"
#include "quests/guide_step.h"
#include "quests/guide_suck_layer.h"

// Lives outside the helper, so destroying the instance leaves it as it was.
bool gRookieGuideEnabled = false;

namespace {

using G = KvRookieGuide;

/// One row of the tour. Highlights are centre x, centre y, width, height in design coordinates.
struct StepRow {
  const char* prompt;
  std::vector<engine::Rect> highlights;
  engine::Vec2 picture;
  G::STYLE style;
  G::DIRECTION direction;
  G::ARROW_POSITION arrow;
};

// The origin holds the centre, not a corner: spot(70, 48, 80, 80) covers x 30 to 110 and y 8 to
// 88.
engine::Rect spot(float x, float y, float w, float h) { return {{x, y}, {w, h}}; }

/// The home button of the hub's bottom bar; every topic ends there.
const StepRow kHome = {"请点击［主页］按钮返回主页!",
                       {spot(70, 48, 80, 80)},
                       {420, 300},
                       G::STYLE_CIRCLE,
                       G::DIRECTION_NORMAL,
                       G::ARROW_TOP};

std::vector<StepRow> tour() {
  // Six 80 by 80 spots in two columns, listed column by column: the three heights at x1, then the
  // same three at x2.
  const auto six = [](float x1, float x2, float y1, float y2, float y3) {
    return std::vector<engine::Rect>{spot(x1, y1, 80, 80), spot(x1, y2, 80, 80), spot(x1, y3, 80, 80),
                                     spot(x2, y1, 80, 80), spot(x2, y2, 80, 80), spot(x2, y3, 80, 80)};
  };
  // The place where the drag starts has to stay first, because a touch may begin only in the first
  // spotlight. The six targets appended after it are lit, but a new touch on them is swallowed.
  std::vector<engine::Rect> feed = {spot(122, 266, 110, 110)};
  for (const engine::Rect& target : six(120, 520, 630, 730, 830)) feed.push_back(target);
  std::vector<engine::Rect> equip = {spot(122, 275, 110, 110)};
  for (const engine::Rect& target : six(100, 540, 680, 576, 474)) equip.push_back(target);

  // A row's position is its step index, counted from 0 with the home rows included: compound takes
  // 0 to 5, level-up 6 to 9, and the card draw starts at 10. Adding or removing a row shifts all
  // later indices, so the two step constants below must move with it.
  return {
      // Compound.
      {"请点击［合成］按钮进入合成界面!",
       {spot(556, 620, 80, 80)},
       {180, 270},
       G::STYLE_CIRCLE,
       G::DIRECTION_MIRRORED,
       G::ARROW_LEFT},
      {"请点击添加按钮进入到卡牌碎片列表！",
       {spot(140, 320, 110, 110)},
       {600, 200},
       G::STYLE_CIRCLE,
       G::DIRECTION_NORMAL,
       G::ARROW_BOTTOM},
      {"请选择卡牌碎片！", {spot(320, 665, 544, 120)}, {420, 250}, G::STYLE_RECT, G::DIRECTION_NORMAL, G::ARROW_TOP},
      {"请点击［开始合成］按钮！",
       {spot(315, 160, 160, 70)},
       {600, 400},
       G::STYLE_RECT,
       G::DIRECTION_NORMAL,
       G::ARROW_LEFT},
      {"请点击［确认］按钮！",
       {spot(230, 382, 160, 70)},
       {600, 200},
       G::STYLE_RECT,
       G::DIRECTION_NORMAL,
       G::ARROW_LEFT},
      kHome,
      // Hero level-up.
      {"请点击［升级］按钮进入升级页面!",
       {spot(84, 724, 80, 80)},
       {420, 270},
       G::STYLE_CIRCLE,
       G::DIRECTION_NORMAL,
       G::ARROW_RIGHT},
      {"请将［经验卡］拖到上方指示的吞噬区域!",
       feed,
       {600, 250},
       G::STYLE_CIRCLE,
       G::DIRECTION_NORMAL,
       G::ARROW_BOTTOM},
      {"请点击［英雄升级］按钮!",
       {spot(490, 442, 160, 70)},
       {180, 250},
       G::STYLE_RECT,
       G::DIRECTION_MIRRORED,
       G::ARROW_TOP},
      kHome,
      // Card draw.
      {"请点击［商店］按钮进入到商店!",
       {spot(570, 48, 80, 80)},
       {180, 270},
       G::STYLE_CIRCLE,
       G::DIRECTION_MIRRORED,
       G::ARROW_TOP},
      {"请选择［万里挑一］抽取卡牌!",
       {spot(320, 600, 544, 180)},
       {420, 250},
       G::STYLE_RECT,
       G::DIRECTION_NORMAL,
       G::ARROW_TOP},
      {"请选择［购买一次］抽取卡牌!",
       {spot(310, 410, 380, 140)},
       {420, 250},
       G::STYLE_RECT,
       G::DIRECTION_NORMAL,
       G::ARROW_TOP},
      kHome,
      // Hire.
      {"请点击［雇佣］按钮进入雇佣系统!",
       {spot(556, 522, 80, 80)},
       {180, 270},
       G::STYLE_CIRCLE,
       G::DIRECTION_MIRRORED,
       G::ARROW_LEFT},
      {"请点击列表选择雇佣一个佣兵!",
       {spot(320, 578, 544, 120)},
       {420, 250},
       G::STYLE_RECT,
       G::DIRECTION_NORMAL,
       G::ARROW_TOP},
      {"请点击［确认］完成雇佣!",
       {spot(230, 382, 160, 70)},
       {600, 200},
       G::STYLE_RECT,
       G::DIRECTION_NORMAL,
       G::ARROW_LEFT},
      kHome,
      // Formation.
      {"请点击［布阵］按钮进入到布阵系统!",
       {spot(84, 522, 80, 80)},
       {420, 270},
       G::STYLE_CIRCLE,
       G::DIRECTION_NORMAL,
       G::ARROW_RIGHT},
      {"请将包裹内卡牌拖动到上方指定位置完成布阵!",
       {spot(122, 280, 110, 110), spot(200, 674, 80, 80)},
       {600, 250},
       G::STYLE_CIRCLE,
       G::DIRECTION_NORMAL,
       G::ARROW_BOTTOM},
      {"请点击解锁阵眼!", {spot(430, 674, 80, 80)}, {580, 200}, G::STYLE_CIRCLE, G::DIRECTION_NORMAL, G::ARROW_TOP},
      {"请选择［确定］完成解锁!",
       {spot(230, 382, 160, 70)},
       {600, 200},
       G::STYLE_RECT,
       G::DIRECTION_NORMAL,
       G::ARROW_LEFT},
      {"请点击［雇佣］切换到佣兵包裹!",
       {spot(200, 360, 86, 36)},
       {580, 200},
       G::STYLE_RECT,
       G::DIRECTION_NORMAL,
       G::ARROW_TOP},
      {"请将佣兵拖动到指定位置!",
       {spot(122, 280, 110, 110), spot(430, 674, 80, 80)},
       {600, 250},
       G::STYLE_CIRCLE,
       G::DIRECTION_NORMAL,
       G::ARROW_BOTTOM},
      kHome,
      // Skill.
      {"请点击［技能］按钮进入技能学习页面!",
       {spot(262, 48, 80, 80)},
       {560, 230},
       G::STYLE_CIRCLE,
       G::DIRECTION_NORMAL,
       G::ARROW_LEFT},
      {"请点击［抽取技能］！", {spot(200, 190, 160, 70)}, {600, 500}, G::STYLE_RECT, G::DIRECTION_NORMAL, G::ARROW_TOP},
      {"请点击［确定学习］按钮完成技能学习!",
       {spot(452, 190, 160, 70)},
       {40, 500},
       G::STYLE_RECT,
       G::DIRECTION_MIRRORED,
       G::ARROW_TOP},
      kHome,
      // Equipment.
      {"请点击［装备］按钮进入装备系统!",
       {spot(84, 618, 80, 80)},
       {420, 270},
       G::STYLE_CIRCLE,
       G::DIRECTION_NORMAL,
       G::ARROW_RIGHT},
      {"请将装备拖到上方指定位置!", equip, {590, 200}, G::STYLE_CIRCLE, G::DIRECTION_NORMAL, G::ARROW_BOTTOM},
      // Battle.
      {"请点击［战斗］按钮进入到战场!",
       {spot(160, 48, 80, 80)},
       {420, 300},
       G::STYLE_CIRCLE,
       G::DIRECTION_NORMAL,
       G::ARROW_TOP},
      {"请点击战役列表进入到指定战役!",
       {spot(320, 635, 544, 150)},
       {420, 250},
       G::STYLE_RECT,
       G::DIRECTION_NORMAL,
       G::ARROW_TOP},
      {"请选择战斗小节并开始战斗!",
       {spot(315, 644, 510, 120)},
       {420, 250},
       G::STYLE_RECT,
       G::DIRECTION_NORMAL,
       G::ARROW_TOP},
      kHome,
      // Tasks.
      {"请点击［任务］按钮进入到任务系统查看任务完成情况，领取任务奖励!",
       {spot(140, 146, 70, 70)},
       {470, 500},
       G::STYLE_CIRCLE,
       G::DIRECTION_NORMAL,
       G::ARROW_TOP},
  };
}

/// The two steps whose following screens (the card reveal, the first fight) need free touches.
constexpr int kCardDrawStep = 12;
// Both constants are row positions in `tour`: 12 is the row that buys a single draw, 33 the one
// that picks a stage and starts the fight.
constexpr int kFirstFightStep = 33;

KvRookieGuideHelper* gInstance = nullptr;

}  // namespace

KvRookieGuideHelper* KvRookieGuideHelper::getInstance() {
  if (gInstance == nullptr) gInstance = new KvRookieGuideHelper();
  return gInstance;
}

void KvRookieGuideHelper::destroyInstance() {
  // The table and the position go together: the next `getInstance` builds both anew, with the
  // index back at -1. Deleting a null instance does nothing.
  delete gInstance;
  gInstance = nullptr;
}

// The offset that centres each step is worked out here, from the visible size at this moment. A
// later change of size does not move the steps until the instance is rebuilt.
KvRookieGuideHelper::KvRookieGuideHelper() {
  for (const StepRow& row : tour()) {
    steps_.emplace_back(KvRookieGuideStep::create("guide_girl.png", row.picture, row.prompt, row.highlights, row.style,
                                                  row.direction, row.arrow, false, true, {0, 0, 0, 148}));
  }
}

KvRookieGuideStep* KvRookieGuideHelper::getStep(int index) const {
  // Null outside the table, which includes the -1 held before the first step. The table keeps its
  // own reference to the step it hands out.
  return index >= 0 && index < getStepCount() ? steps_[index].get() : nullptr;
}

void KvRookieGuideHelper::checkGroup() {
  engine::Scene* scene = engine::runningScene();
  if (scene != nullptr) {
    // Done before the flag is looked at, so a blocker or a final step left on the scene goes away
    // even when the tutorial is already off.
    scene->removeChildByTag(tag::GuideBlocker);
    if (auto* layer = scene->getChildByTag<engine::Layer>(tag::GuideStep)) layer->removeFromParent();
  }
  if (!gRookieGuideEnabled) return;
  // The index advances even when no scene is running; that step is then passed over without being
  // shown.
  ++index_;
  // The flag drops before the last step appears, at index 35 of 36 rows. From then on `checkGroup`
  // only takes that step away, and `clean` adds no blocker, since no further step would come to
  // lift it.
  if (index_ == getStepCount() - 1) gRookieGuideEnabled = false;
  if (index_ < 0 || index_ >= getStepCount() || scene == nullptr) return;
  if (auto* guide = KvRookieGuide::create(steps_[index_])) {
    scene->addChild(guide, zorder::GuideStep, tag::GuideStep);
  }
}

void KvRookieGuideHelper::clean() {
  removeGuideLayers();
  // The index still names the step the player has just answered, so at 12 or 33 the scene is left
  // with neither step nor blocker until the next `checkGroup`.
  if (!gRookieGuideEnabled || index_ == kCardDrawStep || index_ == kFirstFightStep) return;
  if (engine::Scene* scene = engine::runningScene()) scene->addChild(SuckLayer::create(), 0, tag::GuideBlocker);
}

void KvRookieGuideHelper::startTour() {
  // `checkGroup` increments before it shows, so -1 makes its first call land on row 0.
  index_ = -1;
  gRookieGuideEnabled = true;
}

void KvRookieGuideHelper::endTour() {
  // The index is left as it is: with the flag off, `checkGroup` returns before touching it.
  removeGuideLayers();
  gRookieGuideEnabled = false;
}

void KvRookieGuideHelper::removeGuideLayers() {
  engine::Scene* scene = engine::runningScene();
  if (scene == nullptr) return;
  scene->removeChildByTag(tag::GuideBlocker);
  scene->removeChildByTag(tag::GuideStep);
}
