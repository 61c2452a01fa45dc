/*
 * Builds the settings popup in code and ties two ten-cell bars to the sound volumes. The bars and
 * the sound object speak in different units: cells from 0 to 10 on one side, a fraction on the
 * other, converted here in both directions. The popup holds no volume itself, so what a bar shows
 * comes from the sound object on opening and goes back to it on each report.
 */
#include "app/hub/layer_setting.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/drawing/sprite_frame_cache.h"
#include "platform/engine/scene/stage.h"
#include "platform/engine/widgets/text.h"
#include "ui/popups/popup_art.h"
#include "ui/sound.h"
#include "ui/text.h"

namespace {

constexpr engine::Color kInk{143, 110, 72, 255};
constexpr char kCellOff[] = "volume_rect_off.png";
constexpr char kCellOn[] = "volume_rect_on.png";

/// Cells switched on for a volume: its whole tenths, within the bar.
unsigned cellsFor(float volume) {
  // 0.75 gives 7 cells, 1.3 gives 13 and is cut to 10, and -0.2 gives -2 and is raised to 0. The
  // clamp comes before the cast to unsigned, where a negative number would turn into a huge one.
  return static_cast<unsigned>(std::clamp(static_cast<int>(std::floor(volume * 10)), 0, 10));
}

engine::Text* label(engine::Node& parent, const std::string& text, float size, engine::Vec2 anchor,
                    engine::Vec2 position) {
  engine::Text* label = engine::Text::create(text, size);
  label->setTextColor(kInk);
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  parent.addChild(label);
  return label;
}

}  // namespace

// The sheet has to be loaded before `init`, which makes the background from one of its frames.
KvLayerSetting::KvLayerSetting() { engine::spriteFrames().addSheet(popup_art::kSheet); }

KvLayerSetting* KvLayerSetting::create() { return engine::makeWith<KvLayerSetting>(&KvLayerSetting::init); }

void KvLayerSetting::show() {
  engine::Scene* scene = engine::runningScene();
  KvLayerSetting* popup = create();
  if (scene != nullptr && popup != nullptr) scene->addChild(popup);
}

bool KvLayerSetting::init() {
  background_ = engine::Sprite::createWithFrameName(popup_art::kBackground);
  // Everything below is placed on the background and measured from its size, so creation fails
  // without it.
  if (background_ == nullptr) return false;
  const engine::Size visible = engine::visibleSize();
  background_->setPosition({visible.width / 2, visible.height / 2});
  addChild(background_);
  setContentSize(background_->getContentSize());
  const float width = background_->getWidth();
  const float height = background_->getHeight();

  label(*background_, text("str_setting_title", "Setting"), 28, {0.5f, 1}, {width / 2, height - 30});
  engine::Text* sfxLabel =
      label(*background_, text("str_setting_sfx_volume", "Sound volume:"), 20, {0, 0.5f}, {90, height / 2 + 30});
  const engine::Vec2 sfxAt = sfxLabel->getPosition();
  sfxBar_ = KvSeekbar::create(kCellOff, kCellOn, 0, VolumeSteps);
  engine::Text* bgmLabel =
      label(*background_, text("str_setting_bgm_volume", "Music volume:"), 20, {0, 0.5f}, {sfxAt.x, sfxAt.y - 50});
  bgmBar_ = KvSeekbar::create(kCellOff, kCellOn, 0, VolumeSteps);
  // Checked before either bar is positioned or given a listener.
  if (sfxBar_ == nullptr || bgmBar_ == nullptr) return false;
  sfxBar_->setAnchorPoint({0, 0.5f});
  sfxBar_->setPosition({sfxAt.x + 140, sfxAt.y - 1});
  background_->addChild(sfxBar_);
  bgmBar_->setAnchorPoint({0, 0.5f});
  bgmBar_->setPosition({sfxAt.x + 140, bgmLabel->getPosition().y - 1});
  background_->addChild(bgmBar_);

  okButton_ = engine::Button::create(popup_art::kOkNormal, popup_art::kOkPressed);
  okButton_->setPosition({width / 2, 60});
  okButton_->setTouchEnabled(true);
  okButton_->addTouchEventListener(
      this, [this](engine::Widget* sender, engine::TouchEventType type) { buttonTouchHandler(sender, type); });
  background_->addChild(okButton_);

  KvSound* sound = KvSound::getInstance();
  // Listeners go on before the first values are set, so those values are reported too. A stored
  // 0.75 shows as 7 cells and is written back as 0.7.
  sfxBar_->setListener([](KvSeekbar*, unsigned cells) { KvSound::getInstance()->setSfxVolume(cells / 10.0f); }, this);
  bgmBar_->setListener([](KvSeekbar*, unsigned cells) { KvSound::getInstance()->setBgmVolume(cells / 10.0f); }, this);
  // Opening writes the volumes back as whole tenths: a bar that moves away from 0 reports its value.
  sfxBar_->setProcCurrent(cellsFor(sound->getSfxVolume()), false);
  bgmBar_->setProcCurrent(cellsFor(sound->getBgmVolume()), false);

  engine::TouchListener listener;
  // Keeps touches on the popup from also reaching what lies beneath it.
  listener.swallows = true;
  listener.began = [this](const engine::Touch& touch) {
    // The bounding box is in this layer's coordinates, so the touch is converted from world space
    // before the test.
    if (background_->getBoundingBox().contains(convertToNodeSpace(touch.location))) return true;
    popup_art::playClick();
    // The handler touches no member after this, because removal may release the popup.
    removeFromParent();
    return true;
  };
  listener.moved = [](const engine::Touch&) {};
  listener.ended = [](const engine::Touch&) {};
  listener.cancelled = [](const engine::Touch&) {};
  setTouchListener(std::move(listener));
  return true;
}

void KvLayerSetting::buttonTouchHandler(engine::Widget* /*sender*/, engine::TouchEventType type) {
  // Acts on release only; reacting to other phases would close the popup during the press.
  if (type != engine::TouchEventType::Ended) return;
  popup_art::playClick();
  removeFromParent();
}
