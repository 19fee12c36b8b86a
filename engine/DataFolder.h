#pragma once
#include <string>

namespace eng {

/// Where an app keeps its saved data: $XDG_DATA_HOME/<app>, else ~/.local/share/<app>, else
/// ./<app>-data when there is no home folder.
std::string defaultDataFolder(const std::string& appName);

}  // namespace eng
