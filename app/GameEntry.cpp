/*
 * Builds the game's application, passing on only the level option.
 */
#include "app/GameEntry.h"

#include "AppDelegate.h"

std::unique_ptr<eng::Application> createGameApplication(const LaunchOptions& options) {
  return std::make_unique<AppDelegate>(options.level);
}
