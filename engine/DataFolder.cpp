/*
 * Builds the path from environment variables alone and creates no folder; a relative XDG_DATA_HOME
 * is passed over.
 */
#include "engine/DataFolder.h"

#include <cstdlib>

namespace eng {

std::string defaultDataFolder(const std::string& appName) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return std::string(xdg) + "/" + appName;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/" + appName;
  return "./" + appName + "-data";
}

}  // namespace eng
