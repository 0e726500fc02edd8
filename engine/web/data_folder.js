// The data folder on IndexedDB: mounted and loaded before main() runs, so the
// game reads its save as from any disk; copied back when the game asks.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/tornq-data';  // engine::browserDataFolder()
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('tornq-data');
  FS.syncfs(true, function (err) {
    // Without IndexedDB (a private window) the game still runs, saving to memory.
    if (err) console.error('tornq: the saved data cannot be read from IndexedDB: ' + err);
    removeRunDependency('tornq-data');
  });
});

(function () {
  var running = false, again = false;
  function persist() {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.error('tornq: the data could not be written to IndexedDB: ' + err);
      Module['tornqPersisted'] = (Module['tornqPersisted'] || 0) + 1;
      if (again) { again = false; persist(); }
    });
  }
  Module['tornqPersistData'] = persist;
  Module['tornqPersistBusy'] = function () { return running || again; };
})();
