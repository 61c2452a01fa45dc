#pragma once

#include <string>
#include <vector>

class KvSafeConfigure;

/// The game's music and sound effects by number, over the engine's audio player, with the two volumes that the
/// settings layer sets and the settings file keeps. Effects are skipped while their volume is 0.
class KvSound {
 public:
  /// Sound effects; the value is the index into the effect table.
  enum SFX : int {
    SfxButton01 = 0,
    SfxButton02 = 1,
    SfxButton03 = 2,
    SfxButton04 = 3,
    SfxButton05 = 4,
    /// Every button press of the UI.
    SfxButton06 = 5,
    SfxVictory = 6,
    SfxFail = 7,
    SfxHeroUpgrade = 8,
    SfxStarCount = 9,
    /// The first of seven skill-release sounds; `SfxSkillRelease1 + n - 1` is the n-th.
    SfxSkillRelease1 = 10,
    /// The first of 31 skill-attack sounds; `SfxSkillAttack1 + n - 1` is the n-th.
    SfxSkillAttack1 = 17,
    SfxSkillHurt1 = 48,
    SfxSkillHurt2 = 49,
    SfxSkillHurt3 = 50,
    SfxAttackNormal = 51,
    SfxUpgrade = 52,
    SfxPickCard = 53,
    SfxEvo = 54,
    SfxComb = 55,
    SfxGetThing = 56,
    SfxCardStart = 57,
    SfxCoinCount = 58,
    SfxCount = 59,
  };
  static constexpr int SkillReleaseCount = 7;
  static constexpr int SkillAttackCount = 31;

  enum BGM : int { BgmOpen = 0, BgmTheme02 = 1, BgmFight01 = 2, BgmFight02 = 3, BgmCount = 4 };

  static KvSound* getInstance();
  /// A player whose volumes come from, and go to, `settings`.
  explicit KvSound(KvSafeConfigure* settings);

  void playSfx(SFX index);
  /// Starts the music, replacing what plays, even at music volume 0.
  void playBgm(BGM index, bool loop);
  void stopBgm();

  float getSfxVolume() const { return sfxVolume_; }
  float getBgmVolume() const { return bgmVolume_; }
  /// Clamps to 0 to 1, stores and saves the volume at once; the same volume again writes nothing.
  void setSfxVolume(float volume);
  void setBgmVolume(float volume);

  /// Whether effects play at all (their volume is above 0); preloads the effect when they do.
  bool preloadSfx(SFX index);
  void unloadSfx(SFX index);

  /// The file of an effect or a piece of music; empty outside the tables.
  std::string sfxFile(SFX index) const;
  std::string bgmFile(BGM index) const;

 private:
  bool isSfx(int index) const { return index >= 0 && index < static_cast<int>(sfxNames_.size()); }

  KvSafeConfigure* settings_;
  std::vector<std::string> sfxNames_;
  float sfxVolume_;
  std::vector<std::string> bgmNames_;
  float bgmVolume_;
};
