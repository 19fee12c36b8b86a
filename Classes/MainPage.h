#pragma once
#include <vector>

#include "engine/Scene.h"
#include "engine/Touch.h"

namespace eng {
class Button;
class RefCounted;
}  // namespace eng

/// The main menu: play, the sound switch and the host's rate, privacy and more pages.
class MainPage : public eng::Layer {
 public:
  static eng::Scene* createScene();
  static MainPage* create();

  bool init() override;
  void onVisibleSizeChanged() override;
  /// The play button: on to the island map.
  void goToPlayPage(eng::RefCounted* sender);
  /// The back key quits the app; other keys are ignored.
  void onKeyReleased(eng::KeyCode code, eng::Event* event);

  // Sound on; every start of the app begins with it on.
  static bool soundVolume;
  // The effects volume while the sound is on.
  static constexpr float kEffectsVolume = 10.0f;
  // The game itself turned the sound off for a reward video and gives it back when the video
  // ends; a press of the sound button makes it the player's choice again.
  static bool silencedForVideo;

 private:
  void toggleSound(eng::Button* button);
  /// Puts `node` at a fraction of the visible area, now and after every change of its size.
  void placeAt(eng::Node* node, float fx, float fy);

  struct Placed {
    eng::Ref<eng::Node> node;
    float fx, fy;
  };
  std::vector<Placed> placed_;
};

// The host is showing a reward video, so the sound stays off.
extern bool isRevordShone;
