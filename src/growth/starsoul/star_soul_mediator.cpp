/*
 * Shows the star-soul state and plays each light as a chain of timed steps. parseUI binds the
 * widgets and asks for the state; the answer comes through handleNotification to updateMain, which
 * fills the labels and keeps flags and gains in fields. A touch on the middle button asks for a
 * light, whose answer runs updateMain and then showStarAni, starAniDone and starMoveDone, each
 * started when the action before it ends. These later steps read the fields and not the bundle, so
 * updateMain has to come before the animation.
 */
#include "growth/starsoul/star_soul_mediator.h"

#include <climits>
#include <string>

#include "data/data_format_scheme.h"
#include "data/data_mgr.h"
#include "data/notification_names.h"
#include "data/records/role_info.h"
#include "data/records/soul_star_object.h"
#include "data/tables/config_records.h"
#include "platform/engine/actions/actions.h"
#include "platform/engine/core/random.h"
#include "platform/engine/drawing/particle_system.h"
#include "platform/engine/drawing/sprite.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "ui/action_util.h"
#include "ui/character_animation_builder.h"
#include "ui/layers/body_layer.h"
#include "ui/sound.h"
#include "ui/text.h"
#include "ui/value_bundle.h"

namespace {

constexpr char kGlowSheet[] = "eff_edge_effect03.plist";
constexpr char kGlowFrames[] = "eff_edge_effect03_%02d.png";
constexpr int kGlowFrameCount = 16;
constexpr float kGlowFrameSeconds = 0.1f;
constexpr char kFlyEffect[] = "effect_levelup_fly.plist";
// The particle lands 0.1 + 0.5 = 0.6 seconds after showStarAni, and the buttons begin to slide
// then.
constexpr float kFlyWait = 0.1f, kFlySeconds = 0.5f;
constexpr float kStarMoveSeconds = 1.0f;
constexpr float kTextSeconds = 2.0f;
constexpr float kTextFontSize = 20;
constexpr engine::Color kTextColour{247, 234, 29, 255};
constexpr float kSmallFontSize = 18;
constexpr float kGiftDrop = 4;

/// One soul's row of the star-soul table, or null.
const KvSoulSTarLocalInfo* soulRow(std::uint32_t soul) {
  return KvDataMgr::getInstance()->getSousLocalInfo(static_cast<int>(soul));
}

// The labels are held weakly; one that the layout lacks or that is already gone is passed over.
void setText(const engine::WeakRef<engine::Text>& label, const std::string& value) {
  if (engine::Text* text = label.get()) text->setString(value);
}

// Changes the visibility alone; the touch setting and running actions stay as they are.
void hide(const engine::WeakRef<engine::Button>& button) {
  if (engine::Button* star = button.get()) star->setVisible(false);
}

void show(const engine::WeakRef<engine::Button>& button) {
  if (engine::Button* star = button.get()) star->setVisible(true);
}

/// Where a node stands in the space of `space`.
engine::Vec2 positionIn(const engine::Node& node, const engine::Node& space) {
  const engine::Node* parent = node.getParent();
  return parent != nullptr ? space.convertToNodeSpace(parent->convertToWorldSpace(node.getPosition()))
                           : node.getPosition();
}

/// A fresh random number of 32 bits that are never negative.
unsigned randomNumber() { return static_cast<unsigned>(engine::randomInt(0, INT_MAX)); }

}  // namespace

// Names the two answers this mediator is called for; a branch in handleNotification for another
// name needs that name here as well. The glow sheet is added now because parseUI looks its frames
// up by name.
KvStarSoulMediator::KvStarSoulMediator() : Mediator(NAME, {note::V2M_Soul_Enter_CB, note::V2M_Soul_Light_CB}) {
  engine::spriteFrames().addSheet(kGlowSheet);
}

KvStarSoulMediator* KvStarSoulMediator::create() { return engine::make<KvStarSoulMediator>(); }

void KvStarSoulMediator::onRegister() { parseUI(); }

// Relies on body_, so parseUI sets that before the first lookup. Without a body or a layout the
// result is null.
template <class T>
T* KvStarSoulMediator::widget(const char* name) const {
  KvBodyLayer* body = body_.get();
  engine::Widget* layout = body != nullptr ? body->getSubWidget() : nullptr;
  return layout != nullptr ? layout->findWidget<T>(name) : nullptr;
}

void KvStarSoulMediator::parseUI() {
  auto* view = static_cast<KvLayerBase*>(getViewComponent());
  // Any other kind of layer ends parseUI here, with no widget bound and no state asked for.
  body_ = dynamic_cast<KvBodyLayer*>(view);
  KvBodyLayer* body = body_.get();
  if (body == nullptr) return;
  if (engine::Button* title = body->getFirstButton()) {
    title->loadTextures("btn_table_xinghun_1.png", "btn_table_xinghun_2.png", {});
    title->setTitleText("");
    title->setVisible(true);
    title->setBrightStyle(engine::Button::BrightStyle::Highlight);
  }

  hero_ = widget<engine::ImageView>("iv_hero");
  star01_ = widget<engine::Button>("bt_star01");
  star02_ = widget<engine::Button>("bt_star02");
  star03_ = widget<engine::Button>("bt_star03");
  name1_ = widget<engine::Text>("tv_name_1");
  name2_ = widget<engine::Text>("tv_name_2");
  name3_ = widget<engine::Text>("tv_name_3");
  starPoint_ = widget<engine::Widget>("iv_star");
  starsTotal_ = widget<engine::Text>("tv_starnum_total");
  starsCost_ = widget<engine::Text>("tv_starnum_cost");
  coinCost_ = widget<engine::Text>("tv_coin_cost");
  level_ = widget<engine::Text>("tv_level");
  hint_ = widget<engine::Text>("tv_hint");
  life_ = widget<engine::Text>("tv_life");
  atk_ = widget<engine::Text>("tv_atk");
  def_ = widget<engine::Text>("tv_def");
  gift_ = widget<engine::Text>("tv_gift");

  if (engine::Button* last = star01_.get()) {
    last->setTouchEnabled(false);
    engine::Sprite* glow = engine::Sprite::create();
    const engine::Size size = last->getContentSize();
    glow->setPosition({size.width / 2, size.height / 2});
    glow->runAction(engine::act::forever(KvCharacterAnimationBuilder::sharedBuilder()->animationWithFrame(
        kGlowFrames, 1, kGlowFrameCount, kGlowFrameSeconds)));
    last->addNode(glow);
  }
  if (engine::Button* next = star02_.get()) {
    next->setTouchEnabled(true);
    next->addTouchEventListener(
        this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
    // The pulse keeps changing this button's scale, which is why starAniDone resets its copy and
    // updateMain stops the action when no soul is left.
    KvActionUtil::repeatScale(next, 0.1f, 1.2f, 1.0f, 1.5f);
  }
  if (engine::Button* after = star03_.get()) after->setTouchEnabled(false);
  // Stands until updateMain finds a next soul and writes its price; a screen entered with every
  // soul lit keeps the 0.
  setText(starsCost_, "0");
  if (engine::Text* gift = gift_.get()) {
    gift->setFontSize(kSmallFontSize);
    // The shift is relative to where the layout put the text, so it must be applied once per
    // layout.
    gift->setPosition(gift->getPosition() + engine::Vec2{0, -kGiftDrop});
  }
  if (engine::Text* hint = hint_.get()) hint->setFontSize(kSmallFontSize);
  sendNotification(note::V2M_Soul_Enter, nullptr, "");
}

void KvStarSoulMediator::handleNotification(const KORVE::INotification& notification) {
  const std::string& name = notification.getNotificationName();
  // The cast checks nothing, so both answers must carry a ValueBundle or null.
  auto* body = static_cast<ValueBundle*>(notification.getContent());
  if (name == note::V2M_Soul_Enter_CB) {
    updateMain(body);
  } else if (name == note::V2M_Soul_Light_CB) {
    // Without the state (the cache was emptied meanwhile) there is no light to show.
    if (body == nullptr || !body->hasKey(KvDataFormatScheme::CacheKey_SoulStar)) {
      updateMain(body);
      return;
    }
    // updateMain hides buttons but shows none, so the three places stay empty until starMoveDone.
    hide(star01_);
    hide(star02_);
    hide(star03_);
    updateMain(body);
    showStarAni();
  }
}

void KvStarSoulMediator::buttonTouchHandler(engine::Widget* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended) return;
  KvSound::getInstance()->playSfx(KvSound::SfxButton06);
  if (sender != nullptr && sender == star02_.get()) sendNotification(note::V2M_Soul_Light, nullptr, "");
}

// Works from the number of lit souls: with 5 lit, row 5 is the last soul, row 6 the next one with
// its price and row 7 the one after. A missing row means that the place has no soul; its button is
// hidden and its labels keep their old text.
void KvStarSoulMediator::updateMain(ValueBundle* body) {
  const KvRoleInfo* role = KvDataMgr::getInstance()->getMyRoleInfo();
  auto* soul = body != nullptr ? dynamic_cast<KvSoulStarObject*>(body->getObject(KvDataFormatScheme::CacheKey_SoulStar))
                               : nullptr;
  if (soul != nullptr) {
    const std::uint32_t lit = soul->getLightedSouls();
    setText(starsTotal_, formatText("%u", static_cast<unsigned>(soul->getTotalStars())));

    if (const KvSoulSTarLocalInfo* last = soulRow(lit)) {
      setText(name1_, last->getName());
      setText(atk_, formatText("+%u", last->getATK()));
      setText(def_, formatText("+%u", last->getDEF()));
      setText(life_, formatText("+%u", last->getHP()));
      if (engine::Button* star = star01_.get()) star->setBrightStyle(engine::Button::BrightStyle::Highlight);
    } else {
      hide(star01_);
    }

    if (const KvSoulSTarLocalInfo* next = soulRow(lit + 1)) {
      allLit_ = false;
      setText(name2_, next->getName());
      setText(coinCost_, formatText("%u", next->getCostCoin()));
      setText(starsCost_, formatText("%u", next->getCostStar()));
    } else {
      allLit_ = true;
      if (engine::Button* star = star02_.get()) {
        star->stopAllActions();
        star->setTouchEnabled(false);
        star->setVisible(false);
      }
    }

    const KvSoulSTarLocalInfo* after = soulRow(lit + 2);
    hasThird_ = after != nullptr;
    if (after != nullptr) {
      setText(name3_, after->getName());
    } else {
      hide(star03_);
    }

    // The level is also the index of the next threshold. With thresholds 3, 8 and 15, level 1 and
    // 5 souls lit, the goal is 8 and the hint tells of 3 more souls for level 2; level 3 equals
    // the number of thresholds and has no goal left.
    const unsigned level = soul->getCurSkillLevel();
    const auto thresholds = static_cast<unsigned>(soul->LevelThresholds.size());
    if (level == thresholds) {
      setText(hint_, text("str_soul_hint_Max", "已经领悟出最强天赋技能!"));
      hide(star03_);
    } else {
      const unsigned goal = soul->LevelThresholds[level];
      setText(hint_,
              text("str_soul_hint", "再点亮%u个星魂可领悟%u级天赋技能!", goal > lit ? goal - lit : 0u, level + 1));
    }

    // Levels count from 1 and the values from index 0, so level 3 reads values[2] and needs at
    // least three of them. At level 0 the text is left alone.
    if (level > 0 && role != nullptr) {
      const long job = role->getMyJob();
      const auto values = soul->SkillValues.find(static_cast<int>(job));
      // Without a value for the job at this level the text stays as it was.
      if (values != soul->SkillValues.end() && level <= values->second.size()) {
        setText(gift_,
                text(formatText("str_soul_skill_%ld", job), "星魂爆发,增加全体成员%u点!", values->second[level - 1]));
      }
    }

    // Copied out of the record, because the flying texts and the victory sound come after the
    // particle's flight, when the bundle is no longer at hand.
    giftOpened_ = soul->getOpenGift() != 0;
    lastAtk_ = soul->getAddAtk();
    lastDef_ = soul->getAddDef();
    lastHp_ = soul->getAddHp();
  }
  if (role == nullptr) return;
  setText(level_, formatText("%ld", long{role->getMyHeroLevel()}));
  if (engine::ImageView* hero = hero_.get()) {
    hero->loadTexture(formatText("hero_%ld_%ld.png", long{role->getMyJob()}, long{role->getMycolor()}));
  }
}

void KvStarSoulMediator::showStarAni() {
  KvBodyLayer* body = body_.get();
  engine::Widget* from = starPoint_.get();
  engine::Button* to = star02_.get();
  if (body == nullptr || from == nullptr || to == nullptr) return;
  KvSound::getInstance()->playSfx(KvSound::SfxUpgrade);
  engine::ParticleSystem* particle = engine::ParticleSystem::create(kFlyEffect);
  if (particle == nullptr) return;
  particle->setAutoRemoveOnFinish(true);
  // Both ends are converted to the body's space, since the particle becomes a child of the body
  // and the widgets may sit deeper in the layout.
  particle->setPosition(positionIn(*from, *body));
  body->addChild(particle, FlightZ);
  particle->runAction(
      engine::act::sequence({engine::act::delay(kFlyWait), engine::act::moveTo(kFlySeconds, positionIn(*to, *body)),
                             engine::act::callWithNode([this](engine::Node* node) { starAniDone(node); })}));
}

// Copies do the moving while the real buttons keep their positions, so nothing has to be put back
// afterwards. A copy of star01_ goes from star02_'s place to star01_'s, and a copy of star02_ from
// star03_'s place to star02_'s.
void KvStarSoulMediator::starAniDone(engine::Node* particle) {
  KvSound::getInstance()->playSfx(KvSound::SfxGetThing);
  if (particle != nullptr) particle->removeFromParent();
  engine::Button* last = star01_.get();
  engine::Button* next = star02_.get();
  engine::Button* after = star03_.get();
  // The soul just lit moves from the light button's place to the last one's, the next from the third place to the
  // light button's.
  const auto slide = [this](engine::Button* model, engine::Button* from, engine::Vec2 to, bool lit) {
    if (model == nullptr || from == nullptr || from->getParent() == nullptr) return;
    engine::Widget* copy = model->clone();
    if (copy == nullptr) return;
    // The model is hidden at this moment and may be the pulsing button, so actions, scale and
    // visibility are set anew for the copy.
    copy->stopAllActions();
    copy->setScale(1);
    copy->setTouchEnabled(false);
    copy->setPosition(from->getPosition());
    copy->setVisible(true);
    if (auto* button = dynamic_cast<engine::Button*>(copy); button != nullptr && lit) {
      button->setBrightStyle(engine::Button::BrightStyle::Highlight);
    }
    // The copy joins the parent of the place it leaves, so its start position counts in the right
    // space; the target is expected in that space too.
    from->getParent()->addChild(copy, from->getLocalZOrder());
    from->setVisible(false);
    copy->runAction(
        engine::act::sequence({engine::act::moveTo(kStarMoveSeconds, to),
                               engine::act::callWithNode([this](engine::Node* node) { starMoveDone(node); })}));
  };
  if (last != nullptr) slide(last, next, last->getPosition(), true);
  if (next != nullptr) slide(next, after, next->getPosition(), false);
  showTextAddAni();
}

// Called at the end of each copy's move. The real buttons take the place of the copies again,
// except star02_ when no soul is left to light.
void KvStarSoulMediator::starMoveDone(engine::Node* copy) {
  if (copy != nullptr) copy->removeFromParent();
  show(star01_);
  if (!allLit_) {
    show(star02_);
    // Without a soul after the next one the third place stays empty.
    if (hasThird_) show(star03_);
  }
  if (giftOpened_) KvSound::getInstance()->playSfx(KvSound::SfxVictory);
}

// The three gains start at the same point, and a random delay of 0.1 to 1.0 seconds and a random
// drift pull them apart.
void KvStarSoulMediator::showTextAddAni() {
  engine::Button* next = star02_.get();
  engine::Node* parent = next != nullptr ? next->getParent() : nullptr;
  if (parent == nullptr) return;
  for (const std::string& line :
       {formatText("ATK +%u", lastAtk_), formatText("DEF +%u", lastDef_), formatText("HP +%u", lastHp_)}) {
    engine::Text* label = engine::Text::create(line, kTextFontSize);
    label->setTextColor(kTextColour);
    label->setPosition(next->getPosition());
    parent->addChild(label, FlightZ);
    const float wait = static_cast<float>(randomNumber() % 10 + 1) * 0.1f;
    // The drift is -200 to 200 sideways and 200 to 300 upwards. The remainder is made signed
    // before the subtraction: 150 gives -50, where unsigned arithmetic would wrap.
    const engine::Vec2 by{static_cast<float>(static_cast<int>(randomNumber() % 401) - 200),
                          static_cast<float>(randomNumber() % 101 + 200)};
    label->runAction(
        engine::act::sequence({engine::act::delay(wait), engine::act::moveBy(kTextSeconds, by),
                               engine::act::callWithNode([this](engine::Node* node) { textMoveDone(node); })}));
  }
}

void KvStarSoulMediator::textMoveDone(engine::Node* text) {
  if (text != nullptr) text->removeFromParent();
}
