#pragma once

/// The main menu screen; for now only the sound switch that every screen reads.
class MainPage {
 public:
  // Sound on; every start of the app begins with it on.
  static bool soundVolume;
};

// The host is showing a reward video, so the sound stays off.
extern bool isRevordShone;
