#include "engine/web/SaveFolder.h"

#include <emscripten.h>

namespace eng::web {

namespace {
void (*g_ready)() = nullptr;
void (*g_merge)() = nullptr;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void sugar_save_folder_ready() {
  // Cleared before the call, so each mount reports once and the callback may mount again.
  if (auto ready = g_ready) {
    g_ready = nullptr;
    ready();
  }
}

extern "C" EMSCRIPTEN_KEEPALIVE void sugar_save_folder_merge() {
  if (g_merge) g_merge();
}

// clang-format off
EM_JS(void, sugar_mount_save_folder, (const char* folder), {
  var path = UTF8ToString(folder);
  Module.sugarSave = { busy: false, again: false, merging: false, writes: 0 };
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

// Every write runs under one lock of the site's, shared by its tabs: it reads what the others
// stored, lets the game merge that into its own values, and writes the merged folder back. So
// no tab's progress is ever written over by another's.
EM_JS(void, sugar_sync_save_folder, (), {
  var s = Module.sugarSave;
  if (!s || s.merging) return;
  if (s.busy) { s.again = true; return; }
  s.busy = true;
  var sync = function(populate) {
    return new Promise(function(resolve, reject) {
      FS.syncfs(populate, function(e) { if (e) reject(e); else resolve(); });
    });
  };
  var write = function() {
    return sync(true).then(function() {
      s.merging = true;
      try { _sugar_save_folder_merge(); } finally { s.merging = false; }
      return sync(false);
    });
  };
  var locked = function(work) {
    return navigator.locks ? navigator.locks.request('sugar-isles-save', work) : work();
  };
  var round = function() {
    locked(write).then(function() { s.writes++; }, function(e) {
      err('store: cannot write the saved progress to the browser: ' + e);
    }).then(function() {
      if (s.again) { s.again = false; round(); } else { s.busy = false; }
    });
  };
  round();
});
// clang-format on

void mountSaveFolder(const char* folder, void (*ready)(), void (*merge)()) {
  g_ready = ready;
  g_merge = merge;
  sugar_mount_save_folder(folder);
}

void syncSaveFolder() { sugar_sync_save_folder(); }

}  // namespace eng::web
