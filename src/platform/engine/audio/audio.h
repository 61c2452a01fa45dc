#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Plays looping music and sound effects, found through the file search, with a volume for each (0 to 1).
///
/// Until `open` succeeds (no sound card, no audio driver, or never opened) it runs silent and still keeps every
/// request, so that tests can read what would have been heard: `playedSounds()` lists every effect and music file
/// asked to play, in order, and `currentMusic()` the music that is meant to be playing. Engine thread only.
class Audio {
 public:
  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  /// Opens the sound device; false, and silent, when there is none. `SDL_AUDIODRIVER=dummy` opens a device that
  /// plays into nothing.
  bool open();
  /// Releases every sound and the device; what was asked is still recorded afterwards.
  void close();
  bool isOpen() const { return open_; }

  /// Replaces any music that plays.
  void playMusic(std::string_view file, bool loop = true);
  /// Stops the music; its data is kept for a later `playMusic` of the same file unless `release` is set.
  void stopMusic(bool release = false);
  void pauseMusic();
  void resumeMusic();
  /// The file last given to `playMusic` while it is meant to be playing (also paused); empty after `stopMusic`.
  const std::string& currentMusic() const { return music_; }
  bool isMusicLooping() const { return musicLoops_; }
  bool isMusicPaused() const { return musicPaused_; }

  /// Plays an effect and returns its id, above 0, also when silent. The sound output has no pitch control, so
  /// `pitch` is accepted and ignored; `pan` runs from -1 (left) to 1 (right); `gain` scales the effect volume.
  int playEffect(std::string_view file, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
  void stopEffect(int id);
  void pauseEffect(int id);
  void resumeEffect(int id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  void preloadEffect(std::string_view file);
  /// Stops the effect where it plays and releases its data.
  void unloadEffect(std::string_view file);
  bool isEffectLoaded(std::string_view file) const;
  /// Whether the effects were paused together and not resumed since.
  bool areEffectsPaused() const { return effectsPaused_; }

  /// Music and effects together, as when the game goes to the background and back.
  void pauseAll();
  void resumeAll();
  void stopAll();

  float getMusicVolume() const { return musicVolume_; }
  /// Clamped to 0 to 1.
  void setMusicVolume(float volume);
  float getEffectsVolume() const { return effectsVolume_; }
  void setEffectsVolume(float volume);

  /// Every effect and music file asked to play, in order, for tests.
  const std::vector<std::string>& playedSounds() const { return played_; }
  void clearPlayedSounds() { played_.clear(); }

 private:
  struct Sound;
  struct Music;

  Sound* loadEffect(std::string_view file);
  bool loadMusic(std::string_view file);
  int channelOf(int id) const;

  bool open_ = false;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
  std::vector<std::string> played_;

  std::string music_;
  bool musicLoops_ = false;
  bool musicPaused_ = false;
  std::unique_ptr<Music> loadedMusic_;

  std::map<std::string, std::unique_ptr<Sound>, std::less<>> effects_;
  int nextId_ = 1;
  bool effectsPaused_ = false;
  /// The id of the effect that each channel plays, or 0.
  std::vector<int> channelIds_;
  std::vector<float> channelGains_;
};

Audio& audio();

}  // namespace engine
