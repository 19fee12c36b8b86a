/*
 * Plays effects and music through SDL2_mixer, reading sounds on first use. The constructor sets
 * open_ once the device is ready, and the playing calls do nothing without it. A sound name goes
 * through resolve() to a path; effects stay decoded in effects_ under that path until destruction,
 * while music_ holds one piece at a time.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Log.h"
#include "engine/SoundFile.h"

namespace eng::sdl {

namespace {
constexpr int kChannels = 16;
}

SdlAudio::SdlAudio(bool silent) {
  // SDL reads the hint when the audio subsystem starts, so it has to be set first.
  if (silent) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("audio: no audio device (%s); playing silent", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log("audio: no audio device (%s); playing silent", Mix_GetError());
    // open_ stays false, so the destructor returns early and the subsystem must be given back
    // here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
  if (music_) Mix_FreeMusic(music_);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::resolve(const std::string& file) {
  std::string path = soundFilePath(file);
  if (path.empty() && reported_.insert(file).second) {
    std::string compressed = compressedSoundName(file);
    log("audio: sound file not found: %s%s%s", file.c_str(), compressed.empty() ? "" : " nor ",
        compressed.c_str());
  }
  return path;
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float, float, float) {
  if (!open_) return 0;
  std::string path = resolve(file);
  if (path.empty()) return 0;
  auto it = effects_.find(path);
  if (it == effects_.end()) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
      if (reported_.insert(file).second) log("audio: cannot decode %s: %s", path.c_str(), Mix_GetError());
      return 0;
    }
    it = effects_.emplace(path, chunk).first;
  }
  int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
  if (channel < 0) return 0;  // every channel busy: this effect is skipped
  Mix_Volume(channel, effectsVolume_);
  // Channels count from 0; adding 1 keeps 0 free to mean that nothing was played.
  return unsigned(channel) + 1;
}

void SdlAudio::pauseAllEffects() {
  if (open_) Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
  if (open_) Mix_Resume(-1);
}

void SdlAudio::setEffectsVolume(float volume) {
  // The game speaks in 0 (mute) and 10 (sound on); anything from 1 up is full volume.
  float v = volume <= 0 ? 0 : volume >= 1 ? 1 : volume;
  // Adding 0.5 rounds to the nearest step: 0.7 * 128 = 89.6 is stored as 90.
  effectsVolume_ = int(v * MIX_MAX_VOLUME + 0.5f);
  if (open_) Mix_Volume(-1, effectsVolume_);
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
  if (!open_) return;
  std::string path = resolve(file);
  if (path.empty()) return;
  // Music that is already loaded is not read again, but it still restarts from the beginning
  // below.
  if (path != musicPath_ || !music_) {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = Mix_LoadMUS(path.c_str());
    musicPath_ = music_ ? path : "";
    if (!music_) {
      log("audio: cannot decode %s: %s", path.c_str(), Mix_GetError());
      return;
    }
  }
  // Here the count is of plays, so once is 1; Mix_PlayChannel counts extra repeats, so once is 0
  // there.
  Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudio::pauseBackgroundMusic() {
  if (open_) Mix_PauseMusic();
}

void SdlAudio::resumeBackgroundMusic() {
  if (open_) Mix_ResumeMusic();
}

void SdlAudio::stopBackgroundMusic() {
  if (open_) Mix_HaltMusic();
}

// Mix_PlayingMusic stays true for paused music, hence the second test.
bool SdlAudio::isBackgroundMusicPlaying() const { return open_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

}  // namespace eng::sdl
