/*
 * Plays one music track and up to 32 effects at a time through SDL_mixer. A play call records the
 * request first, then loads the data, and touches the mixer only while the device is open, so a
 * silent run leaves the same record. Effects stay cached by file name until they are unloaded or
 * the device closes. Later calls find an effect by searching the channels for its id, so an id
 * whose sound has ended leads nowhere and the call does nothing.
 */
#include "platform/engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/core/log.h"
#include "platform/engine/files/files.h"

namespace engine {
namespace {

constexpr int Channels = 32;

// Maps 0 to 1 onto 0 to MIX_MAX_VOLUME (128), rounded: 0.5 gives 64. The clamp matters because
// SDL_mixer takes a negative volume as a query and changes nothing.
int mixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// The bytes of a sound file, or nothing with a log line naming it.
std::optional<std::string> readSound(std::string_view file) {
  std::optional<std::string> bytes = files().read(file);
  if (!bytes) logBadResource(file, "no such sound");
  return bytes;
}

}  // namespace

struct Audio::Sound {
  // SDL_mixer copies the decoded samples, so the file's bytes are not kept.
  Mix_Chunk* chunk = nullptr;
  ~Sound() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

struct Audio::Music {
  // Music is decoded while it plays, so its bytes live as long as it does.
  std::string file;
  // SDL reads this buffer in place, so it must not change while `music` is set.
  std::string bytes;
  Mix_Music* music = nullptr;
  // The body runs before the members are destroyed, so the decoder goes while its bytes are still
  // there.
  ~Music() {
    if (music) Mix_FreeMusic(music);
  }
};

Audio::Audio() = default;

Audio::~Audio() { close(); }

bool Audio::open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logWarning("no sound: {}", SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    logWarning("no sound: {}", Mix_GetError());
    // Undoes the subsystem start above, so that a failed open leaves nothing held and may be tried
    // again.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  open_ = true;
  Mix_AllocateChannels(Channels);
  // Id 0 marks a channel that no effect holds; real ids start at 1.
  channelIds_.assign(Channels, 0);
  channelGains_.assign(Channels, 1);
  // A volume set while closed was only stored, so it reaches the mixer here.
  Mix_VolumeMusic(mixerVolume(musicVolume_));
  return true;
}

void Audio::close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  // Music and chunks are freed while the mixer is still open; they must not outlive it.
  loadedMusic_.reset();
  effects_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  channelIds_.clear();
  channelGains_.clear();
}

bool Audio::loadMusic(std::string_view file) {
  if (loadedMusic_ && loadedMusic_->file == file) return loadedMusic_->music != nullptr;
  if (loadedMusic_) {
    // The old track goes before the new file is read, so a missing file leaves silence, not the
    // previous music.
    Mix_HaltMusic();
    loadedMusic_.reset();
  }
  std::optional<std::string> bytes = readSound(file);
  if (!bytes) return false;
  auto music = std::make_unique<Music>();
  music->file = std::string(file);
  music->bytes = std::move(*bytes);
  if (open_) {
    // The final 1 hands the SDL_RWops to the mixer, which frees it also on failure. The bytes
    // belong to the heap object, so moving the unique_ptr below leaves their address as it is.
    music->music = Mix_LoadMUS_RW(SDL_RWFromConstMem(music->bytes.data(), int(music->bytes.size())), 1);
    if (!music->music) logBadResource(file, Mix_GetError());
  }
  loadedMusic_ = std::move(music);
  return loadedMusic_->music != nullptr;
}

void Audio::playMusic(std::string_view file, bool loop) {
  played_.emplace_back(file);
  // Set before loading, so the request stands even when the file is missing or there is no device.
  music_ = std::string(file);
  musicLoops_ = loop;
  musicPaused_ = false;
  if (!loadMusic(file) || !open_) return;
  Mix_HaltMusic();
  Mix_PlayMusic(loadedMusic_->music, loop ? -1 : 0);
  Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void Audio::stopMusic(bool release) {
  music_.clear();
  musicPaused_ = false;
  if (open_) Mix_HaltMusic();
  if (release) loadedMusic_.reset();
}

void Audio::pauseMusic() {
  if (music_.empty()) return;
  musicPaused_ = true;
  if (open_) Mix_PauseMusic();
}

void Audio::resumeMusic() {
  if (!musicPaused_) return;
  musicPaused_ = false;
  if (open_) Mix_ResumeMusic();
}

// The result belongs to `effects_` and is valid until `unloadEffect` or `close`. It is null when
// the file is missing, which is not cached, so the next request looks again. A non-null result may
// still have a null chunk.
Audio::Sound* Audio::loadEffect(std::string_view file) {
  if (const auto found = effects_.find(file); found != effects_.end()) return found->second.get();
  const std::optional<std::string> bytes = readSound(file);
  if (!bytes) return nullptr;
  auto sound = std::make_unique<Sound>();
  if (open_) {
    sound->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1);
    if (!sound->chunk) logBadResource(file, Mix_GetError());
  }
  return effects_.emplace(std::string(file), std::move(sound)).first->second.get();
}

int Audio::playEffect(std::string_view file, bool loop, float /*pitch*/, float pan, float gain) {
  played_.emplace_back(file);
  // Taken before anything can fail, so each call uses up an id; one that never reached a channel
  // matches nothing later.
  const int id = nextId_++;
  Sound* sound = loadEffect(file);
  if (!open_ || !sound || !sound->chunk) return id;
  // The first -1 asks for any free channel. With all 32 busy the result is -1 and the effect is
  // dropped.
  const int channel = Mix_PlayChannel(-1, sound->chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= int(channelIds_.size())) return id;
  channelIds_[channel] = id;
  // Kept apart from the overall volume, so that `setEffectsVolume` can recompute the product:
  // volume 0.5 and gain 0.5 give 0.25, which is 32 for the mixer.
  channelGains_[channel] = std::clamp(gain, 0.0f, 1.0f);
  Mix_Volume(channel, mixerVolume(effectsVolume_ * channelGains_[channel]));
  // Shifts -1 to 1 onto 0 to 1 and splits 254 between the sides: pan 0 gives 127 and 127, pan 1
  // gives 0 and 254.
  const float right = (std::clamp(pan, -1.0f, 1.0f) + 1) / 2;
  Mix_SetPanning(channel, Uint8(std::lround((1 - right) * 254)), Uint8(std::lround(right * 254)));
  return id;
}

// Returns -1 for an id that is not playing. Ids of 0 or less are refused first, since 0 would
// match a free channel. A paused channel still counts as playing for SDL_mixer, so `resumeEffect`
// can find it.
int Audio::channelOf(int id) const {
  if (!open_ || id <= 0) return -1;
  const auto found = std::find(channelIds_.begin(), channelIds_.end(), id);
  if (found == channelIds_.end()) return -1;
  const int channel = int(found - channelIds_.begin());
  // A channel that has finished may since have been taken by another effect, which has its own id there.
  return Mix_Playing(channel) ? channel : -1;
}

void Audio::stopEffect(int id) {
  if (const int channel = channelOf(id); channel >= 0) {
    Mix_HaltChannel(channel);
    channelIds_[channel] = 0;
  }
}

void Audio::pauseEffect(int id) {
  if (const int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
}

void Audio::resumeEffect(int id) {
  if (const int channel = channelOf(id); channel >= 0) Mix_Resume(channel);
}

void Audio::pauseAllEffects() {
  effectsPaused_ = true;
  if (open_) Mix_Pause(-1);
}

// Also resumes effects that were paused one by one with `pauseEffect`.
void Audio::resumeAllEffects() {
  effectsPaused_ = false;
  if (open_) Mix_Resume(-1);
}

void Audio::stopAllEffects() {
  effectsPaused_ = false;
  if (!open_) return;
  Mix_HaltChannel(-1);
  std::fill(channelIds_.begin(), channelIds_.end(), 0);
}

void Audio::preloadEffect(std::string_view file) { loadEffect(file); }

void Audio::unloadEffect(std::string_view file) {
  const auto found = effects_.find(file);
  if (found == effects_.end()) return;
  if (open_ && found->second->chunk) {
    for (int channel = 0; channel < int(channelIds_.size()); ++channel) {
      // Several channels may play the same chunk, so all are checked. A channel still reports its
      // last chunk after it has finished, hence the second test.
      if (Mix_GetChunk(channel) == found->second->chunk && Mix_Playing(channel)) Mix_HaltChannel(channel);
    }
  }
  effects_.erase(found);
}

bool Audio::isEffectLoaded(std::string_view file) const { return effects_.find(file) != effects_.end(); }

void Audio::pauseAll() {
  pauseMusic();
  pauseAllEffects();
}

void Audio::resumeAll() {
  resumeMusic();
  resumeAllEffects();
}

void Audio::stopAll() {
  stopMusic();
  stopAllEffects();
}

void Audio::setMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void Audio::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (!open_) return;
  for (int channel = 0; channel < int(channelGains_.size()); ++channel) {
    Mix_Volume(channel, mixerVolume(effectsVolume_ * channelGains_[channel]));
  }
}

// Created on the first call and destroyed at exit, which closes the device if it is still open.
Audio& audio() {
  static Audio instance;
  return instance;
}

}  // namespace engine
