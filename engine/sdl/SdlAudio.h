#pragma once
#include <set>
#include <string>
#include <unordered_map>

#include "engine/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng::sdl {

/// Sound through SDL2_mixer. Without an audio device every call is a silent no-op (logged once),
/// so the game plays on mute rather than stopping.
class SdlAudio : public AudioEngine {
 public:
  /// Opens the audio device; when that fails the object stays silent. `silent` opens SDL's dummy
  /// device instead: every sound is found and decoded as on a real one, and none is heard.
  explicit SdlAudio(bool silent = false);
  ~SdlAudio() override;
  bool hasDevice() const { return open_; }

  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void setEffectsVolume(float volume) override;
  void playBackgroundMusic(const std::string& file, bool loop) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  void stopBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;

 private:
  std::string resolve(const std::string& file);
  bool open_ = false;
  int effectsVolume_ = 128;
  std::unordered_map<std::string, Mix_Chunk*> effects_;
  Mix_Music* music_ = nullptr;
  std::string musicPath_;
  std::set<std::string> reported_;  // missing files, logged once each
};

}  // namespace eng::sdl
