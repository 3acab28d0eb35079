// Settings survive a reload: /persist (where the game keeps its settings files) is the
// browser's IndexedDB, read in before the game starts. A change is written back within a
// second (the folder is looked over once a second: a few small files), and at once when the
// page is hidden or left.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var root = '/persist';
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);

  // path:mtime:size of every file under the folder.
  function signature(dir) {
    var out = [];
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name;
      var st = FS.stat(path);
      if (FS.isDir(st.mode)) out = out.concat(signature(path));
      else out.push(path.slice(root.length + 1) + ':' + st.mtime.getTime() + ':' + st.size);
    });
    return out;
  }

  var saved = '';
  var saving = false;
  function save() {
    var now = signature(root).join('\n');
    if (now === saved || saving) return;
    saving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) {
        console.warn('storage: the settings cannot be saved (' + err + ')');
        return;
      }
      saved = now;
      Module['tcSaves'] = (Module['tcSaves'] || 0) + 1;
    });
  }

  addRunDependency('tc-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('storage: the saved settings cannot be read (' + err + '); starting afresh');
    var found = signature(root);
    saved = found.join('\n');
    // What the page found kept from an earlier visit (the tests read it).
    Module['tcRestored'] = found.map(function (s) { return s.split(':')[0]; });
    removeRunDependency('tc-storage');
    setInterval(save, 1000);
  });
  document.addEventListener('visibilitychange', function () { if (document.hidden) save(); });
  window.addEventListener('pagehide', save);
});
