// Runs inside the game's script before main, in the page and in node.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (ENVIRONMENT_IS_NODE) {
    // Headless runs in node read and write the machine's files under /host (the icons, test
    // screenshots, a profile given on the command line).
    FS.mkdir('/host');
    FS.mount(NODEFS, { root: '/' }, '/host');
    return;
  }
  if (typeof indexedDB === 'undefined') return;
  // The player's profile, settings and logs live under the home folder: it is kept in the
  // browser's storage, read back before the game starts and written after every save.
  var home = '/home/web_user';
  FS.mount(IDBFS, {}, home);
  addRunDependency('player-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('torvik: the saved profile could not be read:', err);
    removeRunDependency('player-storage');
  });
  var isSyncing = false;
  var isAgain = false;
  Module.persistStorage = function () {
    if (isSyncing) {
      isAgain = true;
      return;
    }
    isSyncing = true;
    FS.syncfs(false, function (err) {
      isSyncing = false;
      if (err) console.warn('torvik: the profile could not be saved:', err);
      if (isAgain) {
        isAgain = false;
        Module.persistStorage();
      }
    });
  };
  // Logs and anything else written between saves go too when the tab is left or closed.
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) Module.persistStorage();
  });
  window.addEventListener('pagehide', function () {
    Module.persistStorage();
  });
});
