// The host table of the platform the game was built for, chosen at link time: the desktop's
// (host/DesktopHost.cpp) or the browser's (host/WebHost.cpp).
#pragma once
#include <string>

#include "host/HostBridge.h"

namespace host {

inline constexpr const char* kRatePage = "https://sugarisles.example/rate";
inline constexpr const char* kMorePage = "https://sugarisles.example/games";

/// `privacyPage` is the full path of the privacy page shipped with the game ("" when missing);
/// the browser opens its own copy beside the game's page instead.
HostTable platformTable(const std::string& privacyPage);

}  // namespace host
