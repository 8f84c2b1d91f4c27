// The save folder of the browser build: the game writes its record and settings into an in-memory folder
// as on the desktop (a temporary file renamed over the record), and this keeps that folder in the browser's
// storage (IndexedDB). It is read back before the game starts, so the first frame sees the saved record.
//
// After every frame the folder is compared with what was last stored (paths, sizes, change times); a change
// stores every changed file in one IndexedDB transaction, which the browser commits whole or not at all. A
// reload in the middle of a save therefore finds the old record or the new one, never a mix, and no file is
// stored while the game is halfway through writing one (frames and stores never overlap on the one thread).
var HEARTLEAP_SAVE_ROOT = '/saves';

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir(HEARTLEAP_SAVE_ROOT);
  FS.mount(IDBFS, {}, HEARTLEAP_SAVE_ROOT);
  // The game keeps its folder in $XDG_DATA_HOME/heartleap.
  ENV['XDG_DATA_HOME'] = HEARTLEAP_SAVE_ROOT;
  addRunDependency('heartleap-saves');
  FS.syncfs(true, function(error) {
    if (error) {
      // Playing on is still worth it; what is saved from now on is stored again.
      console.error('Heartleap: the saved progress could not be read from this browser (' + error + ')');
    }
    Module['heartleapSaves'].stored = Module['heartleapSaves'].signature();
    removeRunDependency('heartleap-saves');
  });
});

Module['heartleapSaves'] = {
  stored: '',
  storing: false,
  again: false,
  retryAt: 0,
  // Every file and folder below the root with its size and change time, as one text.
  signature: function() {
    var parts = [];
    var walk = function(dir) {
      FS.readdir(dir).sort().forEach(function(name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name;
        var stat = FS.stat(path);
        parts.push(path + ':' + stat.size + ':' + stat.mtime.getTime());
        if (FS.isDir(stat.mode)) walk(path);
      });
    };
    walk(HEARTLEAP_SAVE_ROOT);
    return parts.join('\n');
  },
  persistIfChanged: function() {
    if (this.storing) {
      this.again = true;  // looked at again once the store under way is done
      return;
    }
    if (Date.now() < this.retryAt) return;
    var now = this.signature();
    if (now === this.stored) return;
    this.store(now);
  },
  store: function(signature) {
    var saves = this;
    saves.storing = true;
    FS.syncfs(false, function(error) {
      saves.storing = false;
      if (error) {
        // Kept in memory and tried again in a while (storage full, private mode, quota asked for).
        console.error('Heartleap: the progress could not be stored in this browser (' + error + ')');
        saves.retryAt = Date.now() + 5000;
      } else {
        saves.stored = signature;
        if (Module['onSavesStored']) Module['onSavesStored']();
      }
      if (saves.again) {
        saves.again = false;
        saves.persistIfChanged();
      }
    });
  },
};

// A page being left gets one last store started; browsers finish a transaction that has begun.
window.addEventListener('pagehide', function() {
  Module['heartleapSaves'].persistIfChanged();
});
