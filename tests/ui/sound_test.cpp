/*
 * Checks how sound numbers map to file names, how volumes are limited, stored and applied, and
 * when a sound is not played at all. Each test puts a KvSound on top of a settings file in the
 * driver's writable folder and then looks at what the audio engine recorded. The settings object
 * is declared before the KvSound that points to it, so it is destroyed after it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/safe_configure.h"
#include "platform/engine/audio/audio.h"
#include "platform/engine/files/files.h"
#include "support/driver.h"
#include "ui/sound.h"

namespace {

class Sound : public ::testing::Test {
 protected:
  // The audio engine is shared by the whole process, so sounds played by an earlier test have to
  // be forgotten first.
  Sound() { engine::audio().clearPlayedSounds(); }
  std::string settingsPath() const { return driver.writablePath() + "sound.configure"; }

  korve::test::Driver driver;
};

TEST_F(Sound, MapsEveryNumberToItsFile) {
  KvSafeConfigure settings(settingsPath().c_str());
  KvSound sound(&settings);
  // Mostly the two ends of each run are listed. Number 16 is the seventh from 10 and gives
  // skill_release7, and 47 is the 31st from 17 and gives skill_attack31. Numbers 48 and 50 share
  // one file.
  const std::pair<int, const char*> effects[] = {
      {0, "sfx_button01.mp3"},    {5, "sfx_button06.mp3"},    {6, "sfx_victory.mp3"},       {9, "sfx_star_count.mp3"},
      {10, "skill_release1.mp3"}, {16, "skill_release7.mp3"}, {17, "skill_attack1.mp3"},    {47, "skill_attack31.mp3"},
      {48, "skill_hurt1.mp3"},    {50, "skill_hurt1.mp3"},    {51, "sfx_attacknormal.mp3"}, {55, "sfx_comb.mp3"},
      {56, "fx_get_thing.mp3"},   {58, "fx_coin_count.mp3"},
  };
  for (auto [index, file] : effects) EXPECT_EQ(sound.sfxFile(KvSound::SFX(index)), file) << index;
  EXPECT_EQ(sound.bgmFile(KvSound::BgmOpen), "bgm_open.mp3");
  EXPECT_EQ(sound.bgmFile(KvSound::BgmFight02), "bgm_fight02.mp3");

  // Numbers outside the range are ignored: 59 is one past the last effect, and -1 is below the
  // first.
  sound.playSfx(KvSound::SFX(59));
  sound.playSfx(KvSound::SFX(-1));
  sound.playBgm(KvSound::BGM(4), true);
  EXPECT_TRUE(engine::audio().playedSounds().empty());
  sound.playBgm(KvSound::BgmFight01, true);
  EXPECT_EQ(engine::audio().currentMusic(), "bgm_fight01.mp3");
  EXPECT_TRUE(engine::audio().isMusicLooping());
  sound.stopBgm();
  EXPECT_EQ(engine::audio().currentMusic(), "");
}

TEST_F(Sound, EveryEffectAndPieceOfMusicIsInThePack) {
  KvSafeConfigure settings(settingsPath().c_str());
  KvSound sound(&settings);
  // Running up to the enum's own count means that a newly added number is checked without a change
  // here.
  for (int i = 0; i < KvSound::SfxCount; ++i) {
    EXPECT_TRUE(engine::files().exists(sound.sfxFile(KvSound::SFX(i)))) << sound.sfxFile(KvSound::SFX(i));
  }
  for (int i = 0; i < KvSound::BgmCount; ++i) {
    EXPECT_TRUE(engine::files().exists(sound.bgmFile(KvSound::BGM(i)))) << sound.bgmFile(KvSound::BGM(i));
  }
}

TEST_F(Sound, AFreshInstallationPlaysEffectsFullAndMusicAtEightTenths) {
  KvSafeConfigure settings(settingsPath().c_str());
  KvSound sound(&settings);
  EXPECT_FLOAT_EQ(sound.getSfxVolume(), 1.0f);
  EXPECT_FLOAT_EQ(sound.getBgmVolume(), 0.8f);
  sound.playSfx(KvSound::SfxButton06);
  EXPECT_EQ(driver.sounds().back(), "sfx_button06.mp3");
  EXPECT_FLOAT_EQ(engine::audio().getEffectsVolume(), 1.0f);
  sound.playBgm(KvSound::BgmTheme02, true);
  EXPECT_FLOAT_EQ(engine::audio().getMusicVolume(), 0.8f);
}

TEST_F(Sound, VolumesAreClampedSavedAndReadBack) {
  {
    // The inner scope destroys both objects, so the values read afterwards can only come from the
    // file.
    KvSafeConfigure settings(settingsPath().c_str());
    KvSound sound(&settings);
    sound.setBgmVolume(1.7f);
    EXPECT_FLOAT_EQ(sound.getBgmVolume(), 1.0f);
    EXPECT_FLOAT_EQ(engine::audio().getMusicVolume(), 1.0f);
    sound.setBgmVolume(-0.2f);
    EXPECT_FLOAT_EQ(sound.getBgmVolume(), 0.0f);
    sound.setSfxVolume(0.5f);
  }
  KvSafeConfigure settings(settingsPath().c_str());
  KvSound sound(&settings);
  // A stored 0 has to come back as 0 and not be mistaken for a missing entry, which would give the
  // default of 0.8.
  EXPECT_FLOAT_EQ(sound.getBgmVolume(), 0.0f);
  EXPECT_FLOAT_EQ(sound.getSfxVolume(), 0.5f);
  // Music starts even when it cannot be heard.
  sound.playBgm(KvSound::BgmTheme02, false);
  EXPECT_EQ(engine::audio().currentMusic(), "bgm_theme02.mp3");
}

TEST_F(Sound, SilentEffectsPlayNothingAndTheSameVolumeWritesNothing) {
  KvSafeConfigure settings(settingsPath().c_str());
  KvSound sound(&settings);
  sound.setSfxVolume(0);
  ASSERT_TRUE(std::filesystem::exists(settingsPath()));
  sound.playSfx(KvSound::SfxVictory);
  // At volume 0 preloading is refused too, so no effect is loaded that could not be heard.
  EXPECT_FALSE(sound.preloadSfx(KvSound::SfxVictory));
  EXPECT_TRUE(driver.sounds().empty());

  // With the file gone, a repeated write would create it again, so its absence shows that setting
  // the same volume skipped the save.
  std::filesystem::remove(settingsPath());
  sound.setSfxVolume(0);
  EXPECT_FALSE(std::filesystem::exists(settingsPath()));

  sound.setSfxVolume(1);
  EXPECT_TRUE(sound.preloadSfx(KvSound::SfxVictory));
  EXPECT_TRUE(engine::audio().isEffectLoaded("sfx_victory.mp3"));
  sound.unloadSfx(KvSound::SfxVictory);
  EXPECT_FALSE(engine::audio().isEffectLoaded("sfx_victory.mp3"));
}

}  // namespace
