#include "battle/story/story_line.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

#include "battle/story/prologue_scripts.h"
#include "data/data_mgr.h"
#include "data/records/role_info.h"
#include "data/tables/config_records.h"
#include "platform/engine/core/notification_center.h"
#include "platform/engine/core/random.h"
#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/files/files.h"
#include "platform/engine/files/json.h"
#include "platform/engine/input/touch.h"
#include "platform/engine/scene/stage.h"

namespace {

constexpr int kLastStageWithStory = 242;
constexpr engine::Color kShade{0, 0, 0};
constexpr std::uint8_t kShadeOpacity = 128;
constexpr engine::Color kWords{0, 255, 0};
constexpr engine::Color kMissingPortrait{255, 0, 0};
constexpr float kWordsSize = 28;
constexpr float kBoxLift = 100;
constexpr float kWordsInset = 20;
constexpr int kRandomCards = 58;

/// Where the hero of each job stands, whatever the script says.
struct HeroPlace {
  engine::Vec2 right;
  engine::Vec2 left;
  bool flip;
};
constexpr HeroPlace kHeroPlaces[] = {
    {{80, -180}, {-50, -180}, false},
    {{100, -200}, {-100, -200}, false},
    {{90, -200}, {-90, -200}, true},
};

KvRoleInfo* role() {
  KvDataMgr* data = KvDataMgr::getInstance();
  return data != nullptr ? data->getMyRoleInfo() : nullptr;
}

/// The listener's grey: the speaker's colour darkened to 64 of 255.
engine::Color dimmed(engine::Color colour) {
  auto dim = [](std::uint8_t part) { return static_cast<std::uint8_t>(part * 64 / 255); };
  return {dim(colour.r), dim(colour.g), dim(colour.b)};
}

}  // namespace

KvStoryLine* KvStoryLine::show(int id) {
  KvStoryLine* story = create(id);
  engine::Scene* scene = engine::runningScene();
  // A story without lines has already ended; it would only stand invisible on the scene.
  if (story != nullptr && !story->done_ && scene != nullptr) scene->addChild(story);
  return story;
}

KvStoryLine* KvStoryLine::create(int id) { return createWithScript(id, scriptFor(id)); }

KvStoryLine* KvStoryLine::createWithScript(int id, const std::string& script) {
  return engine::makeWith<KvStoryLine>(&KvStoryLine::init, id, script);
}

std::string KvStoryLine::scriptFor(int id) {
  KvRoleInfo* info = role();
  // Stages already passed tell their story no more.
  if (info != nullptr && id < info->getMyStage()) return {};
  if (id >= 1 && id <= kLastStageWithStory) {
    KvDataMgr* data = KvDataMgr::getInstance();
    KvStageInfo* stage = data != nullptr ? data->getStageInfo(id) : nullptr;
    return stage != nullptr ? stage->getStageStory() : std::string();
  }
  return std::string(prologueScript(id));
}

bool KvStoryLine::init(int id, const std::string& script) {
  id_ = id;
  readScript(script);

  const engine::Size visible = engine::visibleSize();
  shade_ = engine::ColorLayer::create(kShade);
  shade_->setOpacity(kShadeOpacity);
  shade_->setContentSize(visible);
  shade_->setPosition({0, 0});
  shade_->setVisible(false);
  addChild(shade_);

  box_ = engine::Sprite::create("dialogue_bkg.png");
  if (box_ == nullptr) box_ = engine::Sprite::create();
  const engine::Size boxSize = box_->getContentSize();
  const engine::Vec2 boxPlace{visible.width * 0.5f, boxSize.height * 0.5f + kBoxLift};
  box_->setPosition(boxPlace);

  holder_ = engine::Node::create();
  holder_->setContentSize(boxSize);
  holder_->setAnchorPoint({0.5f, 0.5f});
  holder_->setPosition(boxPlace);
  const float margin = (boxSize.width - visible.width) * 0.5f;
  // The portraits stand behind the box, so that their feet never hide the words.
  shade_->addChild(holder_);
  shade_->addChild(box_);

  for (const Person& person : persons_) {
    engine::Sprite* sprite = makePortrait(person);
    sprite->setScale(person.scale);
    sprite->setAnchorPoint({0.5f, 0});
    const float halfWidth = person.scale * sprite->getContentSize().width * 0.5f;
    const float edge = person.position == 0 ? margin + halfWidth : margin + visible.width - halfWidth;
    // The offsets push outwards, for pictures with wide clear margins; a picture without them is kept on the screen
    // so that every speaker can be seen.
    const float x = std::max(margin + halfWidth, std::min(edge + person.offset.x, margin + visible.width - halfWidth));
    sprite->setPosition({x, boxSize.height + person.offset.y});
    if (person.flip) sprite->setScaleX(-person.scale);
    sprite->setVisible(false);
    holder_->addChild(sprite);
    sprites_.emplace_back(sprite);
    tints_.push_back(sprite->getColor());
  }

  label_ = engine::Label::create("", kWordsSize, {visible.width - kWordsInset, boxSize.height - kWordsInset},
                                 engine::HAlign::Left);
  label_->setVerticalAlignment(engine::VAlign::Center);
  label_->setColor(kWords);
  label_->setPosition({boxSize.width * 0.5f, boxSize.height * 0.5f});
  box_->addChild(label_);

  engine::TouchListener listener;
  listener.priority = INT_MIN;
  listener.swallows = true;
  listener.began = [this](const engine::Touch&) {
    nextLine();
    return true;
  };
  setTouchListener(std::move(listener));

  nextLine();
  return true;
}

void KvStoryLine::readScript(const std::string& text) {
  const std::optional<engine::JsonView> script = engine::JsonView::parse(text);
  if (!script) return;
  const engine::JsonView persons = (*script)["person"];
  KvRoleInfo* info = role();
  for (int i = 0; i < persons.size(); ++i) {
    const engine::JsonView entry = persons[i];
    Person person;
    person.pic = entry["pic"].asString();
    person.scale = entry["scale"].asFloat();
    person.flip = entry["flip"].asInt() != 0;
    person.offset = {entry["offset"][0].asFloat(), entry["offset"][1].asFloat()};
    person.position = entry["position"].asInt();
    if (person.pic == "chr") {
      const long job = info != nullptr ? info->getMyJob() : 0;
      const long colour = info != nullptr ? info->getMycolor() : 0;
      person.pic = fmt::format("hero_{}_{}.png", job, colour);
      if (job >= 1 && job <= 3) {
        const HeroPlace& place = kHeroPlaces[job - 1];
        person.offset = person.position == 0 ? place.left : place.right;
        person.flip = place.flip;
      }
    }
    persons_.push_back(std::move(person));
  }
  const engine::JsonView dialog = (*script)["dialog"];
  for (int i = 0; i < dialog.size(); ++i) {
    const engine::JsonView entry = dialog[i];
    lines_.push_back({entry["person"][0].asInt(), entry["person"][1].asInt(), entry["words"].asString()});
  }
}

engine::Sprite* KvStoryLine::makePortrait(const Person& person) {
  if (engine::files().exists(person.pic)) {
    if (engine::Sprite* sprite = engine::Sprite::create(person.pic)) return sprite;
  }
  if (engine::SpriteFrame* frame = engine::spriteFrames().find(person.pic)) {
    return engine::Sprite::createWithFrame(frame);
  }
  // A portrait that the pack lacks is marked by a red stranger, so that it shows in play.
  const int card = engine::randomInt(0, INT_MAX) % kRandomCards + 1;
  engine::Sprite* sprite = engine::Sprite::create(fmt::format("card_{}.png", card));
  if (sprite == nullptr) sprite = engine::Sprite::create();
  sprite->setColor(kMissingPortrait);
  return sprite;
}

void KvStoryLine::nextLine() {
  if (done_) return;
  if (next_ >= lines_.size()) {
    finish();
    return;
  }
  const Line& line = lines_[next_];
  shade_->setVisible(true);
  for (const auto& sprite : sprites_) sprite->setVisible(false);
  // Indexes come from the stage table; one outside the persons shows no portrait, and the words still show.
  auto person = [this](int index) -> engine::Sprite* {
    return index >= 0 && static_cast<std::size_t>(index) < sprites_.size() ? sprites_[index].get() : nullptr;
  };
  if (engine::Sprite* speaker = person(line.speaker)) {
    speaker->setColor(tints_[line.speaker]);
    speaker->setVisible(true);
  }
  if (engine::Sprite* listener = person(line.listener); listener != nullptr && line.listener != line.speaker) {
    listener->setColor(dimmed(tints_[line.listener]));
    listener->setVisible(true);
  }
  label_->setText(line.words);
  ++next_;
}

void KvStoryLine::finish() {
  done_ = true;
  removeTouchListener();
  // Keeps the layer alive while the next step starts inside this tap and while it takes itself off the scene.
  const engine::Ref<KvStoryLine> self(this);
  engine::notifications().post(story::LineDone);
  removeFromParent();
}

void KvStoryLine::exitStage() {
  // A scene change in the middle of a story must not leave the touches blocked.
  removeTouchListener();
  engine::Layer::exitStage();
}

void KvStoryLine::onRemoved() { removeTouchListener(); }
