/*
 * Hands the build's two page addresses to the host tables.
 */
#include "host/PlatformHost.h"

namespace host {

StorePages configuredStorePages() { return {SUGAR_RATE_URL, SUGAR_MORE_URL}; }

}  // namespace host
