// The host table of the browser build: no ads, no reward videos; pages open in a new tab.
#include <emscripten.h>

#include "host/PlatformHost.h"

namespace host {

namespace {

// The privacy page ships beside the game's own page.
constexpr const char* kPrivacyPage = "privacy.html";

// clang-format off
EM_JS(void, sugar_open_tab, (const char* url), {
  // No opener: the opened page cannot reach back into the game's page.
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});
// clang-format on

StaticMethod opens(const std::string& url) {
  return {"()V", [url] {
            sugar_open_tab(url.c_str());
            return false;
          }};
}

}  // namespace

HostTable platformTable(const std::string&) {
  auto nothing = StaticMethod{"()V", [] { return false; }};
  HostTable t;
  t[kActivityClass]["hideAd"] = nothing;
  t[kActivityClass]["fullPageAd"] = nothing;
  // Rate and more exist only when the build was given their addresses; the menu hides them
  // otherwise.
  const StorePages store = configuredStorePages();
  if (!store.rate.empty()) t[kActivityClass]["rateMe"] = opens(store.rate);
  t[kActivityClass]["privacyPolicy"] = opens(kPrivacyPage);
  if (!store.more.empty()) t[kActivityClass]["str"] = opens(store.more);
  t[kRewardVideoClass]["getRevordValue"] = StaticMethod{"()Z", [] { return false; }};
  return t;
}

}  // namespace host
