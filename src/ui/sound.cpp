/*
 * Turns sound numbers into file names and plays them through the engine's audio player. The
 * constructor builds both name tables and reads both volumes from the settings; the setters write
 * a changed volume back and pass it to the player. A number is checked against its table before it
 * is used as an index, so one outside it plays nothing and has an empty file name.
 */
#include "ui/sound.h"

#include <algorithm>

#include "data/safe_configure.h"
#include "platform/engine/audio/audio.h"

namespace {

constexpr const char* kSfxVolumeKey = "sfx_volume";
constexpr const char* kBgmVolumeKey = "bgm_volume";
constexpr float kDefaultSfxVolume = 1.0f;
constexpr float kDefaultBgmVolume = 0.8f;

// The position in this list must equal the `SFX` value, so a name added in the middle shifts every
// later effect. Buttons fill 0 to 5, the next four names 6 to 9, skill releases 10 to 16, skill
// attacks 17 to 47, hurts 48 to 50 and the last eight 51 to 58, which makes `SfxCount` 59.
std::vector<std::string> effectNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= 6; ++i) names.push_back("sfx_button0" + std::to_string(i) + ".mp3");
  for (const char* name : {"sfx_victory.mp3", "sfx_fail.mp3", "sfx_heroupgrade.mp3", "sfx_star_count.mp3"}) {
    names.emplace_back(name);
  }
  for (int i = 1; i <= KvSound::SkillReleaseCount; ++i) names.push_back("skill_release" + std::to_string(i) + ".mp3");
  for (int i = 1; i <= KvSound::SkillAttackCount; ++i) names.push_back("skill_attack" + std::to_string(i) + ".mp3");
  // The three hurt sounds share one file.
  for (int i = 0; i < 3; ++i) names.emplace_back("skill_hurt1.mp3");
  for (const char* name : {"sfx_attacknormal.mp3", "sfx_upgrade.mp3", "sfx_pickcard.mp3", "sfx_evo.mp3", "sfx_comb.mp3",
                           "fx_get_thing.mp3", "sfx_cardstart.mp3", "fx_coin_count.mp3"}) {
    names.emplace_back(name);
  }
  return names;
}

}  // namespace

KvSound* KvSound::getInstance() {
  // Created on the first call and never deleted, so the pointer stays valid until the process
  // ends.
  static KvSound* instance = new KvSound(KvSafeConfigure::defaultConfigure());
  return instance;
}

// `settings` is used at once and kept as a plain pointer: it must not be null and must outlive the
// player.
KvSound::KvSound(KvSafeConfigure* settings)
    : settings_(settings),
      sfxNames_(effectNames()),
      sfxVolume_(settings->getFloatForKey(kSfxVolumeKey, kDefaultSfxVolume)),
      bgmNames_({"bgm_open.mp3", "bgm_theme02.mp3", "bgm_fight01.mp3", "bgm_fight02.mp3"}),
      bgmVolume_(settings->getFloatForKey(kBgmVolumeKey, kDefaultBgmVolume)) {}

void KvSound::playSfx(SFX index) {
  if (sfxVolume_ <= 0 || !isSfx(index)) return;
  // The constructor does not pass the stored volume to the audio player, so it is set before each
  // effect.
  engine::audio().setEffectsVolume(sfxVolume_);
  engine::audio().playEffect(sfxNames_[index], false, 1.0f, 0.0f, 1.0f);
}

void KvSound::playBgm(BGM index, bool loop) {
  if (index < 0 || index >= static_cast<int>(bgmNames_.size())) return;
  engine::audio().playMusic(bgmNames_[index], loop);
  // Applies the stored music volume here for the same reason; nothing else sets it until
  // `setBgmVolume` changes it.
  engine::audio().setMusicVolume(bgmVolume_);
}

void KvSound::stopBgm() { engine::audio().stopMusic(false); }

void KvSound::setSfxVolume(float volume) {
  if (volume == sfxVolume_) return;
  // The clamped value, not the argument, is kept, saved and sent to the player: 1.5 becomes 1.
  sfxVolume_ = std::clamp(volume, 0.0f, 1.0f);
  settings_->setFloatForKey(kSfxVolumeKey, sfxVolume_);
  settings_->flush();
  engine::audio().setEffectsVolume(sfxVolume_);
}

void KvSound::setBgmVolume(float volume) {
  if (volume == bgmVolume_) return;
  bgmVolume_ = std::clamp(volume, 0.0f, 1.0f);
  settings_->setFloatForKey(kBgmVolumeKey, bgmVolume_);
  settings_->flush();
  engine::audio().setMusicVolume(bgmVolume_);
}

// The answer depends on the volume alone: a number outside the table still gives true while
// effects are audible, but preloads nothing.
bool KvSound::preloadSfx(SFX index) {
  const bool playing = sfxVolume_ > 0;
  if (playing && isSfx(index)) engine::audio().preloadEffect(sfxNames_[index]);
  return playing;
}

// Ignores the volume, so an effect preloaded earlier can still be unloaded after the volume drops
// to 0.
void KvSound::unloadSfx(SFX index) {
  if (isSfx(index)) engine::audio().unloadEffect(sfxNames_[index]);
}

std::string KvSound::sfxFile(SFX index) const { return isSfx(index) ? sfxNames_[index] : std::string(); }

std::string KvSound::bgmFile(BGM index) const {
  return index >= 0 && index < static_cast<int>(bgmNames_.size()) ? bgmNames_[index] : std::string();
}
