#pragma once

namespace eng::web {

/// Mounts the browser's IndexedDB storage at `folder` and reads back what it holds, then calls
/// `ready`. Without IndexedDB (a private window may refuse it) the folder lives for this visit
/// only, which is logged, and `ready` is still called.
void mountSaveFolder(const char* folder, void (*ready)(), void (*merge)());

/// Writes the folder back to IndexedDB, under a lock shared by the site's tabs: the folder is
/// first read back as another tab may have left it, `merge` (given to mountSaveFolder) folds that
/// into this tab's values and writes them to the folder, and the result is stored. Each write is
/// one IndexedDB transaction, so a tab closed meanwhile keeps the previous state whole; calls made
/// while a write runs are folded into one more write after it.
void syncSaveFolder();

}  // namespace eng::web
