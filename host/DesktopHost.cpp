/*
 * Fills the desktop's table of host methods and opens pages through xdg-open. desktopTable stores
 * an opener and a URL in a closure for each page, so nothing opens until the bridge calls that
 * method. With the default opener the URL then has to pass safeUrl before a process is forked for
 * it.
 */
#include "host/DesktopHost.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Log.h"
#include "host/PlatformHost.h"

namespace host {

namespace {

bool safeUrl(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("file://", 0) != 0) return false;
  for (unsigned char ch : url)
    if (ch < 0x20 || ch == 0x7f) return false;
  return true;
}

// A path as the path part of a file:// URL.
std::string fileUrl(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string url = "file://";
  // Unsigned, so that ch >> 4 stays within 0 to 15 for bytes above 0x7f. A space, 0x20, becomes
  // %20, and a UTF-8 character is escaped byte by byte.
  for (unsigned char ch : path) {
    bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                 ch == '/' || ch == '-' || ch == '_' || ch == '.' || ch == '~';
    if (plain) {
      url += char(ch);
    } else {
      url += '%';
      url += hex[ch >> 4];
      url += hex[ch & 15];
    }
  }
  return url;
}

}  // namespace

bool openWithSystem(const std::string& url) {
  if (!safeUrl(url)) {
    eng::log("host: refusing to open %s", url.c_str());
    return false;
  }
  // Two forks, so that the opener is not our child and the game never waits for the browser.
  pid_t child = fork();
  if (child < 0) {
    eng::log("host: cannot start xdg-open for %s", url.c_str());
    return false;
  }
  if (child == 0) {
    if (fork() == 0) {
      char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
      execvp("xdg-open", argv);
      // Reached only when execvp fails. _exit leaves alone the exit handlers and stdio buffers
      // copied from the game.
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

HostTable desktopTable(const std::string& privacyPage, const UrlOpener& opener, const StorePages& store) {
  // Captured by copy, since the closures outlive the references passed to desktopTable.
  auto page = [opener](const std::string& url) {
    return StaticMethod{"()V", [opener, url] {
                          if (!url.empty()) opener(url);
                          return false;
                        }};
  };
  auto nothing = StaticMethod{"()V", [] { return false; }};
  HostTable t;
  t[kActivityClass]["hideAd"] = nothing;
  t[kActivityClass]["fullPageAd"] = nothing;
  // Left out of the table when empty, so that hasStaticVoid answers false.
  if (!store.rate.empty()) t[kActivityClass]["rateMe"] = page(store.rate);
  t[kActivityClass]["privacyPolicy"] = page(privacyPage.empty() ? "" : fileUrl(privacyPage));
  if (!store.more.empty()) t[kActivityClass]["str"] = page(store.more);
  t[kRewardVideoClass]["getRevordValue"] = StaticMethod{"()Z", [] { return false; }};
  return t;
}

HostTable platformTable(const std::string& privacyPage) { return desktopTable(privacyPage); }

}  // namespace host
