#pragma once
#include <string>

namespace eng {

/// Simple sound: effects played once, one looping music track.
class AudioEngine {
 public:
  virtual ~AudioEngine() = default;
  /// Plays a sound file once (or looping); returns an id, 0 when it cannot be played.
  virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                              float gain = 1) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  /// 0 silences effects; 1 and above is full volume.
  virtual void setEffectsVolume(float volume) = 0;
  virtual void playBackgroundMusic(const std::string& file, bool loop = true) = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual void stopBackgroundMusic() = 0;
  /// True while a music track is playing: started, and neither paused nor stopped since.
  virtual bool isBackgroundMusicPlaying() const = 0;
};

}  // namespace eng
