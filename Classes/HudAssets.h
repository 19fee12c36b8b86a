// Names and the sound call that the head-up display, the start panel and the counters share.
#pragma once
#include <string>

#include "GameConstants.h"
#include "MainPage.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"

inline constexpr const char* kHudFont = "res/assests/map_num2.fnt";

/// The icon of a target kind; kinds 1 to 8 are also the pictures of the pieces themselves.
inline std::string targetIconFrame(TargetKind kind) {
  return "simple" + std::to_string(codeOf(kind)) + ".png";
}

/// Plays an effect once, only while the sound is on. The sounds of every removal pass a name
/// made once: most names are too long for a string to hold without taking memory each time.
inline void playGameEffect(const std::string& file) {
  if (MainPage::soundVolume) eng::director().audio().playEffect(file, false, 1.0f, 1.0f, 1.0f);
}
inline void playGameEffect(const char* file) {
  if (MainPage::soundVolume) playGameEffect(std::string(file));
}
