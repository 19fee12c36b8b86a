/*
 * Plays decoded sounds on OpenAL sources in the browser and fetches music that the file system
 * lacks. Effects and music share bufferFor(), which decodes a file once and keeps its buffer until
 * destruction. For absent music, playBackgroundMusic() notes the request in the later* fields and
 * starts a download; the page script writes the file and calls sugar_sound_arrived(), which leads
 * through g_audio to soundArrived() and back into playBackgroundMusic().
 */
#include "engine/web/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten.h>

#include <algorithm>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SoundFile.h"
#include "engine/web/VorbisFile.h"

namespace eng::web {

namespace {

constexpr int kEffectSources = 16;

bool playing(ALuint source) {
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

}  // namespace

// clang-format off
EM_JS(void, sugar_resume_audio, (), {
  // Emscripten's OpenAL keeps one Web Audio context per AL context.
  if (typeof AL === 'undefined' || !AL.contexts) return;
  for (var id in AL.contexts) {
    var ctx = AL.contexts[id];
    if (ctx && ctx.audioCtx && ctx.audioCtx.state === 'suspended') ctx.audioCtx.resume();
  }
});
// clang-format on

namespace {
OpenAlAudio* g_audio = nullptr;  // the one instance, for the download's callback
}

// Called by name from the download script. A download may end after the object is gone; g_audio is
// null then and the result is dropped.
extern "C" EMSCRIPTEN_KEEPALIVE void sugar_sound_arrived(const char* path, int ok) {
  if (g_audio) g_audio->soundArrived(path, ok != 0);
}

// clang-format off
EM_JS(void, sugar_fetch_sound, (const char* path, const char* url), {
  var file = UTF8ToString(path);
  fetch(UTF8ToString(url)).then(function(response) {
    // fetch() does not reject on a status such as 404, so the throw sends it to the catch below.
    if (!response.ok) throw new Error('HTTP ' + response.status);
    return response.arrayBuffer();
  }).then(function(bytes) {
    // writeFile does not create folders: for "/music/a.ogg", "/music" has to exist first.
    FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
    FS.writeFile(file, new Uint8Array(bytes));
    // The file must be written before this call, because soundArrived() looks it up at once.
    Module.ccall('sugar_sound_arrived', null, ['string', 'number'], [file, 1]);
  }).catch(function(e) {
    // The reason travels inside the path string, which soundArrived() does no more than log on
    // failure.
    Module.ccall('sugar_sound_arrived', null, ['string', 'number'], [file + ' (' + e.message + ')', 0]);
  });
});
// clang-format on

OpenAlAudio::OpenAlAudio() {
  g_audio = this;
  ALCdevice* device = alcOpenDevice(nullptr);
  ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
  if (!context) {
    log("audio: the browser offers no Web Audio; playing silent");
    if (device) alcCloseDevice(device);
    return;
  }
  // Source and buffer calls act on the current context, so this comes before alGenSources.
  alcMakeContextCurrent(context);
  device_ = device;
  context_ = context;
  effects_.resize(kEffectSources);
  alGenSources(kEffectSources, effects_.data());
  alGenSources(1, &music_);
  open_ = true;
}

OpenAlAudio::~OpenAlAudio() {
  if (g_audio == this) g_audio = nullptr;
  if (!open_) return;
  alSourceStopv(ALsizei(effects_.size()), effects_.data());
  alSourceStop(music_);
  // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a source.
  alDeleteSources(ALsizei(effects_.size()), effects_.data());
  alDeleteSources(1, &music_);
  for (auto& [file, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlAudio::unlock() { sugar_resume_audio(); }

void OpenAlAudio::setMuted(bool muted) {
  // The listener's gain scales the whole mix, so the sources keep their own gains and positions.
  if (open_) alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
}

unsigned OpenAlAudio::bufferFor(const std::string& file) {
  if (auto it = buffers_.find(file); it != buffers_.end()) return it->second;
  // A file that failed once is not tried again for the life of this object.
  if (reported_.count(file)) return 0;
  std::string path = soundFilePath(file);
  PcmSound sound;
  std::string error = "not found";
  // With an empty path readVorbis is not called, and error keeps its "not found" text.
  if (path.empty() || !readVorbis(path, sound, error)) {
    reported_.insert(file);
    log("audio: cannot play %s: %s", file.c_str(), error.c_str());
    return 0;
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  // The size is in bytes: 1000 samples take 2000. OpenAL copies the data, so sound may go out of
  // scope afterwards.
  alBufferData(buffer, sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, sound.samples.data(),
               ALsizei(sound.samples.size() * sizeof(int16_t)), sound.sampleRate);
  buffers_[file] = buffer;
  return buffer;
}

unsigned OpenAlAudio::playEffect(const std::string& file, bool loop, float pitch, float, float gain) {
  if (!open_) return 0;
  ALuint buffer = bufferFor(file);
  if (!buffer) return 0;
  for (size_t i = 0; i < effects_.size(); ++i) {
    ALuint source = effects_[i];
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // Paused sources count as busy; reusing one would lose an effect that resumeAllEffects() is to
    // continue.
    if (state == AL_PLAYING || state == AL_PAUSED) continue;
    alSourcei(source, AL_BUFFER, ALint(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_PITCH, pitch > 0 ? pitch : 1.0f);
    // The effect's own gain can lower the shared volume but not raise it: volume 0.5 with gain 2
    // gives 0.5.
    alSourcef(source, AL_GAIN, effectsVolume_ * std::clamp(gain, 0.0f, 1.0f));
    alSourcePlay(source);
    return unsigned(i) + 1;
  }
  return 0;  // every source busy: this effect is skipped
}

void OpenAlAudio::pauseAllEffects() {
  if (!open_) return;
  for (ALuint source : effects_)
    if (playing(source)) alSourcePause(source);
}

void OpenAlAudio::resumeAllEffects() {
  if (!open_) return;
  for (ALuint source : effects_) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // alSourcePlay restarts a source that is playing or stopped, so the call is limited to paused
    // ones.
    if (state == AL_PAUSED) alSourcePlay(source);
  }
}

void OpenAlAudio::setEffectsVolume(float volume) {
  // The game speaks in 0 (mute) and 10 (sound on); anything from 1 up is full volume.
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (!open_) return;
  for (ALuint source : effects_) alSourcef(source, AL_GAIN, effectsVolume_);
}

void OpenAlAudio::playBackgroundMusic(const std::string& file, bool loop) {
  if (!open_) return;
  std::string compressed = compressedSoundName(file);
  // Tested before bufferFor(), which would record the missing name in reported_ and refuse it even
  // after the download.
  if (soundFilePath(file).empty() && !compressed.empty()) {
    // Not in the preloaded files: the music comes down after the page has started, from the
    // page's own folder, and plays when it is there.
    alSourceStop(music_);
    laterMusic_ = file;
    laterLoop_ = loop;
    laterPaused_ = false;
    // One download runs at a time. A request made meanwhile just replaces laterMusic_, and
    // soundArrived() then plays it or starts its download.
    if (!fetching_) {
      fetching_ = true;
      // Keeps what follows the last slash: "music/a.ogg" becomes "a.ogg". With no slash, npos + 1
      // wraps to 0 and the whole name stays.
      std::string url = compressed.substr(compressed.rfind('/') + 1);
      sugar_fetch_sound(("/" + compressed).c_str(), url.c_str());
    }
    return;
  }
  // Drops a waiting request, so a download that ends later does not replace this music.
  laterMusic_.clear();
  ALuint buffer = bufferFor(file);
  if (!buffer) return;
  // The buffer of a playing or paused source cannot be changed, so it is stopped first.
  alSourceStop(music_);
  alSourcei(music_, AL_BUFFER, ALint(buffer));
  alSourcei(music_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(music_);
}

void OpenAlAudio::pauseBackgroundMusic() {
  laterPaused_ = true;
  if (open_ && playing(music_)) alSourcePause(music_);
}

void OpenAlAudio::resumeBackgroundMusic() {
  laterPaused_ = false;
  if (!open_) return;
  ALint state = 0;
  alGetSourcei(music_, AL_SOURCE_STATE, &state);
  if (state == AL_PAUSED) alSourcePlay(music_);
}

void OpenAlAudio::stopBackgroundMusic() {
  // A running download is not cancelled; with the name cleared, soundArrived() returns without
  // playing.
  laterMusic_.clear();
  if (open_) alSourceStop(music_);
}

bool OpenAlAudio::isBackgroundMusicPlaying() const {
  // Music still being downloaded counts as playing unless the game has paused it.
  return open_ && (playing(music_) || (!laterMusic_.empty() && !laterPaused_));
}

void OpenAlAudio::soundArrived(const std::string& path, bool ok) {
  // Cleared first, because playBackgroundMusic() below may need to start another download.
  fetching_ = false;
  if (!ok) {
    log("audio: cannot download %s; the game plays on without music", path.c_str());
    laterMusic_.clear();
    return;
  }
  if (laterMusic_.empty()) return;  // stopped meanwhile
  // A copy is needed: playBackgroundMusic() takes a reference and clears laterMusic_ before it
  // uses the name.
  std::string file = laterMusic_;
  // Read beforehand, as playBackgroundMusic() resets laterPaused_ when it has to download again.
  bool paused = laterPaused_;
  playBackgroundMusic(file, laterLoop_);
  if (paused) pauseBackgroundMusic();
}

}  // namespace eng::web
