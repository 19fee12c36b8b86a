#pragma once
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AudioEngine.h"

namespace eng::web {

/// Sound through the browser's Web Audio, by way of Emscripten's OpenAL: effects on a small pool
/// of sources, music on a source of its own, decoded from the game's Ogg Vorbis files. Music that
/// is not among the preloaded files is downloaded when it is first asked for. Browsers hold audio
/// back until the player first touches, clicks or types; `unlock()` is called from those events.
class OpenAlAudio : public AudioEngine {
 public:
  OpenAlAudio();
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  /// Silences everything while the page is hidden; sounds go on (silently) so nothing is lost.
  void setMuted(bool muted);
  /// Lets the browser start playing (call it from a touch, click or key event).
  static void unlock();

  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void setEffectsVolume(float volume) override;
  void playBackgroundMusic(const std::string& file, bool loop) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  void stopBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;
  /// The end of a music download (`path` as written to the file system); plays the music asked
  /// for meanwhile, in the state (paused or not) the game left it in.
  void soundArrived(const std::string& path, bool ok);

 private:
  /// The buffer of a sound file, decoded on first use; 0 (logged once) when it cannot be had.
  unsigned bufferFor(const std::string& file);
  bool open_ = false;
  void* device_ = nullptr;
  void* context_ = nullptr;
  std::vector<unsigned> effects_;  // source names
  unsigned music_ = 0;
  float effectsVolume_ = 1;
  std::string laterMusic_;  // the music asked for while it downloads; "" when none
  bool laterLoop_ = true;
  bool laterPaused_ = false;
  bool fetching_ = false;
  std::unordered_map<std::string, unsigned> buffers_;
  std::set<std::string> reported_;  // files that failed, logged once each
};

}  // namespace eng::web
