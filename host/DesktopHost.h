// The host table of the desktop build: no ads, pages open in the system's browser.
#pragma once
#include <functional>
#include <string>

#include "host/HostBridge.h"
#include "host/PlatformHost.h"

namespace host {

/// Opens a URL; true when the opener could be started.
using UrlOpener = std::function<bool(const std::string& url)>;

/// Starts "xdg-open" with the URL as its one argument, without a shell, and does not wait for
/// the browser. Only https:// and file:// URLs are opened.
bool openWithSystem(const std::string& url);

/// The host methods. `privacyPage` is the full path of the privacy page shipped with the game
/// ("" when it is missing: the button then opens nothing); rate and more-games are there only
/// for the pages `store` gives, so the menu shows no button that would open nothing real.
HostTable desktopTable(const std::string& privacyPage, const UrlOpener& opener = openWithSystem,
                       const StorePages& store = configuredStorePages());

}  // namespace host
