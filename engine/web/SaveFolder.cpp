/*
 * Keeps a folder in the browser's IndexedDB through Emscripten's IDBFS. Mounting loads the stored
 * files and calls back when that ends; later syncs write the folder out, one at a time, sharing
 * the state in Module.sugarSave.
 */
#include "engine/web/SaveFolder.h"

#include <emscripten.h>

namespace eng::web {

namespace {
void (*g_ready)() = nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE void sugar_save_folder_ready() {
  // Cleared before the call, so each mount reports once and the callback may mount again.
  if (auto ready = g_ready) {
    g_ready = nullptr;
    ready();
  }
}

// clang-format off
EM_JS(void, sugar_mount_save_folder, (const char* folder), {
  var path = UTF8ToString(folder);
  Module.sugarSave = { busy: false, again: false, writes: 0 };
  try {
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    err('store: cannot mount the save folder: ' + e);
    _sugar_save_folder_ready();
    return;
  }
  FS.syncfs(true, function(e) {
    if (e) err('store: the browser keeps no saved data (' + e + '); progress lasts this visit only');
    _sugar_save_folder_ready();
  });
});

EM_JS(void, sugar_sync_save_folder, (), {
  var s = Module.sugarSave;
  if (!s) return;
  if (s.busy) { s.again = true; return; }
  s.busy = true;
  var write = function() {
    FS.syncfs(false, function(e) {
      if (e) err('store: cannot write the saved progress to the browser: ' + e);
      else s.writes++;
      // Three calls during one write only set the flag, and cost one more write.
      if (s.again) { s.again = false; write(); } else { s.busy = false; }
    });
  };
  write();
});
// clang-format on

void mountSaveFolder(const char* folder, void (*ready)()) {
  // Set first, because a failed mount calls back before sugar_mount_save_folder returns.
  g_ready = ready;
  sugar_mount_save_folder(folder);
}

void syncSaveFolder() { sugar_sync_save_folder(); }

}  // namespace eng::web
