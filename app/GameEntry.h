#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Application.h"

/// What the command line hands on to the game.
struct LaunchOptions {
  std::optional<int> level;      // --level N: open that level's game screen first
  std::optional<uint64_t> seed;  // --seed N: already applied to the engine's random generator
  std::string dataDir;           // where the saved progress lives; the store is already open there
};

/// The game's application object (app/GameEntry.cpp).
std::unique_ptr<eng::Application> createGameApplication(const LaunchOptions& options);

/// The engine's demo screen (app/DemoScene.cpp): every drawing feature on one screen, for checking
/// a machine's GL and sound at a glance (`--demo`).
std::unique_ptr<eng::Application> createDemoApplication();
