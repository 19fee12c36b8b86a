/*
 * Stands in for graphics, sound and input so the engine can run without a window. install() gives
 * the director a backend that counts draws, records audio calls and reads only image sizes; Clock
 * then runs frames, and the input functions feed events straight to the dispatcher.
 */
#include "engine/headless/Headless.h"

#include <stb_image.h>

namespace eng::headless {

// Reads the image's header without decoding pixels, and leaves the texture's handle alone.
bool SizeOnlyTextures::loadFile(const std::string& fullPath, Texture& out) {
  int w = 0, h = 0, channels = 0;
  if (!stbi_info(fullPath.c_str(), &w, &h, &channels)) return false;
  out.width = w;
  out.height = h;
  return true;
}

bool SizeOnlyTextures::loadPixels(int width, int height, const uint8_t*, Texture& out) {
  if (width <= 0 || height <= 0) return false;
  out.width = width;
  out.height = height;
  return true;
}

// Counts a draw call only when texture or blend differs from the open batch; unlike the GL
// renderer, it has no limit on batch size.
void CountingRenderer::drawQuads(const Texture* texture, BlendFunc blend, const Quad*, size_t count) {
  if (count == 0) return;
  if (!batchOpen_ || texture != batchTexture_ || !(blend == batchBlend_)) {
    ++current_.drawCalls;
    batchOpen_ = true;
    batchTexture_ = texture;
    batchBlend_ = blend;
  }
  current_.quads += int(count);
}

// Records looping as 1 or 0 and drops the other three settings. Each call returns a new id.
unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float, float, float) {
  calls.push_back({"effect", file, loop ? 1.f : 0.f});
  return nextId_++;
}

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
  calls.push_back({"music", file, loop ? 1.f : 0.f});
  hasTrack_ = true;
  musicPaused_ = false;
}

void RecordingAudio::pauseBackgroundMusic() {
  calls.push_back({"pauseMusic", "", 0});
  musicPaused_ = true;
}

void RecordingAudio::resumeBackgroundMusic() {
  calls.push_back({"resumeMusic", "", 0});
  musicPaused_ = false;
}

void RecordingAudio::stopBackgroundMusic() {
  calls.push_back({"stopMusic", "", 0});
  hasTrack_ = false;
}

// An empty file name matches calls for any file.
int RecordingAudio::count(const std::string& what, const std::string& file) const {
  int n = 0;
  for (const Call& c : calls)
    if (c.what == what && (file.empty() || c.file == file)) ++n;
  return n;
}

Installed install() {
  auto renderer = std::make_unique<CountingRenderer>();
  auto audio = std::make_unique<RecordingAudio>();
  // The raw pointers are taken before the moves below empty the unique_ptrs; the backend owns the
  // objects from then on.
  Installed installed{renderer.get(), audio.get()};
  Backend backend;
  backend.renderer = std::move(renderer);
  backend.textures = std::make_unique<SizeOnlyTextures>();
  backend.audio = std::move(audio);
  director().installBackend(std::move(backend));
  director().setDesignSize({480, 800});
  director().setFrameSize({480, 800});
  return installed;
}

// Runs whole frames and carries the rest over: 0.025 s runs one frame, and another 0.025 s runs
// two.
void Clock::advance(double seconds) {
  carry_ += seconds;
  // Tolerance: 0.1 s must be exactly 6 frames, not 5 and a remainder.
  while (carry_ + 1e-9 >= kFrame) {
    carry_ -= kFrame;
    director().runFrame(kFrame);
  }
  // The tolerance can leave the carry a hair below zero, which would otherwise count against the
  // next call.
  if (carry_ < 0) carry_ = 0;
}

// Runs frames directly, leaving the carried time untouched.
void Clock::stepFrames(int frames) {
  for (int i = 0; i < frames; ++i) director().runFrame(kFrame);
}

namespace input {
void touchDown(Vec2 at, int id) { director().eventDispatcher().touchBegan(id, at); }
void touchMove(Vec2 to, int id) { director().eventDispatcher().touchMoved(id, to); }
void touchUp(Vec2 at, int id) { director().eventDispatcher().touchEnded(id, at); }
// Press and release arrive with no frame run between them.
void tap(Vec2 at) {
  touchDown(at);
  touchUp(at);
}
void keyPress(KeyCode code) { director().eventDispatcher().keyPressed(code); }
void keyRelease(KeyCode code) { director().eventDispatcher().keyReleased(code); }
}  // namespace input

}  // namespace eng::headless
