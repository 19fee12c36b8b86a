// The host table of the platform the game was built for, chosen at link time: the desktop's
// (host/DesktopHost.cpp) or the browser's (host/WebHost.cpp).
#pragma once
#include <string>

#include "host/HostBridge.h"

namespace host {

/// The pages behind the menu's rate and more-games buttons, as the build was given them
/// (SUGAR_RATE_URL, SUGAR_MORE_URL); "" when it was given none, and that button does not show.
struct StorePages {
  std::string rate, more;
};
StorePages configuredStorePages();

/// `privacyPage` is the full path of the privacy page shipped with the game ("" when missing);
/// the browser opens its own copy beside the game's page instead.
HostTable platformTable(const std::string& privacyPage);

}  // namespace host
