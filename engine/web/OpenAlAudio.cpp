/*
 * Plays WAV effects and music through one OpenAL context, opened in the constructor. A file to be
 * played goes through bufferFor, which decodes it once and keeps the buffer until the destructor;
 * an effect then takes a free source from a fixed pool, while music has a source of its own. If no
 * context could be made, open_ stays false and the calls that would touch sources or buffers
 * return early. Pausing and resuming rely on the state OpenAL keeps for each source, not on flags
 * here.
 */
#include "engine/web/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten.h>

#include <algorithm>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/web/WavFile.h"

namespace eng::web {

namespace {

constexpr int kEffectSources = 16;

// Anything but 1 channel counts as stereo and anything but 8 bits as 16, which holds because
// readWav accepts only 1 or 2 channels and 8 or 16 bits.
ALenum formatOf(const WavSound& s) {
  if (s.channels == 1) return s.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  return s.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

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

OpenAlAudio::OpenAlAudio() {
  ALCdevice* device = alcOpenDevice(nullptr);
  ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
  if (!context) {
    log("audio: the browser offers no Web Audio; playing silent");
    if (device) alcCloseDevice(device);
    return;
  }
  alcMakeContextCurrent(context);
  device_ = device;
  context_ = context;
  effects_.resize(kEffectSources);
  alGenSources(kEffectSources, effects_.data());
  alGenSources(1, &music_);
  open_ = true;
}

OpenAlAudio::~OpenAlAudio() {
  if (!open_) return;
  // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a source;
  // the context must stop being current before it is destroyed.
  alSourceStopv(ALsizei(effects_.size()), effects_.data());
  alSourceStop(music_);
  alDeleteSources(ALsizei(effects_.size()), effects_.data());
  alDeleteSources(1, &music_);
  for (auto& [file, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlAudio::unlock() { sugar_resume_audio(); }

void OpenAlAudio::setMuted(bool muted) {
  // The listener's gain scales the whole mix, so each source keeps its own gain for when sound
  // returns.
  if (open_) alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
}

unsigned OpenAlAudio::bufferFor(const std::string& file) {
  if (auto it = buffers_.find(file); it != buffers_.end()) return it->second;
  // A file that failed once is not read again.
  if (reported_.count(file)) return 0;
  std::string path = director().fileUtils().fullPath(file);
  WavSound sound;
  std::string error = "not found";
  if (path.empty() || !readWav(path, sound, error)) {
    reported_.insert(file);
    log("audio: cannot play %s: %s", file.c_str(), error.c_str());
    return 0;
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, formatOf(sound), sound.data.data(), ALsizei(sound.data.size()), sound.sampleRate);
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
    // A paused source counts as taken, or a new effect would replace one that resumeAllEffects is
    // to continue.
    if (state == AL_PLAYING || state == AL_PAUSED) continue;
    alSourcei(source, AL_BUFFER, ALint(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_PITCH, pitch > 0 ? pitch : 1.0f);
    alSourcef(source, AL_GAIN, effectsVolume_ * std::clamp(gain, 0.0f, 1.0f));
    alSourcePlay(source);
    // The slot index plus one, so the first source gives 1 and 0 stays free to mean that nothing
    // was played.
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
  ALuint buffer = bufferFor(file);
  if (!buffer) return;
  // A source must be stopped before its buffer can be changed. bufferFor came first, so a file
  // that cannot be had leaves the current music playing.
  alSourceStop(music_);
  alSourcei(music_, AL_BUFFER, ALint(buffer));
  alSourcei(music_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(music_);
}

void OpenAlAudio::pauseBackgroundMusic() {
  if (open_ && playing(music_)) alSourcePause(music_);
}

void OpenAlAudio::resumeBackgroundMusic() {
  if (!open_) return;
  ALint state = 0;
  alGetSourcei(music_, AL_SOURCE_STATE, &state);
  if (state == AL_PAUSED) alSourcePlay(music_);
}

void OpenAlAudio::stopBackgroundMusic() {
  if (open_) alSourceStop(music_);
}

bool OpenAlAudio::isBackgroundMusicPlaying() const { return open_ && playing(music_); }

}  // namespace eng::web
