// Runs inside islekeep.js before the game: the IndexedDB-backed save folder, the unlocking of
// sound on the first touch, and the small window.islekeep handle that the page and the
// browser test use. Plain ES5-style so emscripten's optimiser takes it as it is. The closure
// compiler renames every property it sees written bare: whatever the page, the browser test
// or index.html reads by name is written in quotes (Module['name'], {'name': ...}).

// Notes when a step of the start was reached (index.html keeps the list).
Module['islekeepStage'] = function (name) {
  var stages = Module['islekeepStages'];
  if (stages && stages[name] === undefined) stages[name] = performance.now();
};
Module['islekeepStage']('script');

// Saved files live in memory (IDBFS). They are read in from IndexedDB once at start, before
// the game reads any record (a first visit finds no database and nothing to read), and copied
// to IndexedDB in batches after saves and whenever the page is hidden. Copies never overlap:
// a request during a copy makes one more copy after it.
//
// A copy to IndexedDB finishes some time after it starts, and a page that goes away meanwhile
// (a reload, a closed tab or browser) loses it. So every saved record is also put, at once and
// synchronously, into localStorage beside its file's time; a finished copy takes the entries
// it carried away again. The next start, once IndexedDB is read, puts back every entry that is
// newer than the file it found: a save is kept from the moment it is made.
Module['islekeepSaves'] = (function () {
  var kPrefix = 'islekeep-save:';
  // Quoted throughout: the closure compiler knows nothing of localStorage and would rename
  // its methods. Null where the browser refuses it (some private modes).
  function kept() {
    try { return window['localStorage'] || null; } catch (e) { return null; }
  }
  var saves = {
    folder: null,
    mounted: false,
    syncing: false,
    dirty: false,
    timer: 0,
    copies: 0,
    restored: 0, // records the last start took back from localStorage
    answerDelayMs: 0,
    lastError: null,
    loadedMs: undefined, // when the folder was read in (ms since navigation)
    // How long requests are gathered into one copy.
    batchMs: 300,

    waiters: [],

    // Starts copying the folder in from IndexedDB; loadedMs is set once it is in. Asked
    // again for the same folder (main() does, once the game's code runs) it goes on as it is.
    mount: function (folder) {
      if (saves.folder === folder) return;
      saves.folder = folder;
      saves.copyOneMoment();
      try {
        FS.mkdir(folder);
        FS.mount(IDBFS, {}, folder);
      } catch (e) {
        // No IndexedDB (some private modes): play on with a folder that lasts until reload.
        saves.lastError = String(e);
        console.warn('islekeep: saves will not outlive this page: ' + e);
        saves.loaded();
        return;
      }
      // The page may have opened the database already (index.html): IDBFS takes it as its own.
      var early = Module['islekeepEarlySaves'];
      if (early && !early['done'] && !early['fresh']) {
        early['then'] = function () { saves.load(early); };
        return;
      }
      saves.load(early);
    },

    load: function (early) {
      if (early && early['fresh']) {
        saves.loadFresh(early);
        return;
      }
      if (early && early['db']) {
        // Only the very database IDBFS would open itself; another is let go.
        if (saves.ours(early['db'])) IDBFS.dbs[saves.folder] = early['db'];
        else early['db'].close();
      }
      saves.readIn(function (err) {
        if (err) {
          saves.lastError = String(err);
          console.warn('islekeep: could not load saves: ' + err);
        } else {
          saves.mounted = true;
          saves.restore();
        }
        saves.loaded();
      });
    },

    // The folder read in from IndexedDB with one look (every key and every entry, in one
    // read-only transaction), where IDBFS's own read takes a step per file and then a
    // read-write transaction: under load each step waits its turn.
    readIn: function (callback) {
      IDBFS.getDB(saves.folder, function (err, db) {
        if (err) return callback(err);
        var keys, entries, left = 2, failed = false;
        try {
          var store = db.transaction([IDBFS.DB_STORE_NAME], 'readonly').objectStore(IDBFS.DB_STORE_NAME);
          keys = store.getAllKeys();
          entries = store.getAll();
        } catch (e) {
          return callback(e);
        }
        keys.onerror = entries.onerror = function (e) {
          e.preventDefault();
          if (!failed) callback(e.target.error || 'IndexedDB refused the read');
          failed = true;
        };
        keys.onsuccess = entries.onsuccess = function () {
          if (failed || --left) return;
          // Both come in key order: a folder before what it holds.
          var error = null;
          keys.result.forEach(function (path, i) {
            var ours = path === saves.folder || path.indexOf(saves.folder + '/') === 0;
            if (ours && !error) IDBFS.storeLocalEntry(path, entries.result[i], function (e) { error = e; });
          });
          callback(error);
        };
      });
    },

    loaded: function () {
      saves.loadedMs = performance.now();
      Module['islekeepStage']('saves');
      var waiting = saves.waiters;
      saves.waiters = [];
      waiting.forEach(function (then) { then(); });
    },

    // Calls then() once the folder is in (at once when it is).
    whenLoaded: function (then) {
      if (saves.loadedMs !== undefined) then();
      else saves.waiters.push(then);
    },

    // Only the very database IDBFS would open itself.
    ours: function (db) {
      return db.name === saves.folder && db.version === IDBFS.DB_VERSION;
    },

    // A first visit: IndexedDB had no database for the folder, so there is nothing to read
    // in, and the game starts with what localStorage kept while the new database is still
    // being made. The copies to IndexedDB wait for it (the folder counts as not yet mounted).
    loadFresh: function (early) {
      saves.restore();
      saves.loaded();
      function adopt() {
        var db = early['db'];
        if (db && saves.ours(db)) {
          IDBFS.dbs[saves.folder] = db;
          saves.mounted = true;
          if (saves.dirty) saves.flush();
          return;
        }
        if (db) db.close();
        saves.lastError = 'IndexedDB did not open the save folder';
        console.warn('islekeep: saves will not outlive this page: ' + saves.lastError);
      }
      if (early['done']) adopt();
      else early['then'] = adopt;
    },

    // IDBFS lists the files to copy when a copy starts and reads them once IndexedDB has
    // answered, so records saved in between went in only when already listed: a tap that
    // paid the sawmill could reach IndexedDB as the player's wood gone and nothing in the
    // sawmill. Listed after the answer, the files are listed and read in one turn of the
    // page, so a copy always carries one moment of the game.
    copyOneMoment: function () {
      var syncfs = IDBFS.syncfs;
      IDBFS.syncfs = function (mount, populate, callback) {
        if (populate) return syncfs.call(IDBFS, mount, populate, callback);
        IDBFS.getRemoteSet(mount, function (err, remote) {
          if (err) return callback(err);
          function copy() {
            IDBFS.getLocalSet(mount, function (err, local) {
              if (err) return callback(err);
              // Newest wins: a file that another tab of the game saved later than this one
              // did is left as it is, not put back to this tab's older copy.
              Object.keys(local.entries).forEach(function (key) {
                var theirs = remote.entries[key];
                if (theirs && theirs['timestamp'].getTime() > local.entries[key]['timestamp'].getTime())
                  local.entries[key] = theirs;
              });
              IDBFS.reconcile(local, remote, callback);
            });
          }
          if (saves.answerDelayMs) setTimeout(copy, saves.answerDelayMs);
          else copy();
        });
      };
    },

    // The entries of records saved after the last copy that reached IndexedDB.
    entries: function () {
      var found = [], store = kept();
      try {
        for (var i = 0; store && i < store['length']; i++) {
          var key = store['key'](i);
          if (key && key.indexOf(kPrefix) === 0) found.push(key);
        }
      } catch (e) {}
      return found;
    },

    read: function (key) {
      try {
        var entry = JSON.parse(kept()['getItem'](key));
        // Quoted: the names stay the same from one build of the page to the next.
        if (entry && typeof entry['time'] === 'number' && typeof entry['bytes'] === 'string') return entry;
      } catch (e) {}
      return null;
    },

    // Newest wins: an entry replaces the file only when the file is missing or older. An
    // entry that is not newer was carried by a copy that finished; it goes.
    restore: function () {
      saves.restored = 0;
      saves.entries().forEach(function (key) {
        var path = key.slice(kPrefix.length);
        var entry = saves.read(key);
        var inFolder = path.indexOf(saves.folder + '/') === 0 && path.indexOf('/', saves.folder.length + 1) < 0;
        if (!entry || !inFolder) {
          kept()['removeItem'](key);
          return;
        }
        var fileTime = -1;
        try { fileTime = FS.stat(path).mtime.getTime(); } catch (e) {}
        if (entry['time'] <= fileTime) {
          kept()['removeItem'](key);
          return;
        }
        var text = entry['bytes'];
        var bytes = new Uint8Array(text.length);
        for (var i = 0; i < bytes.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
        try {
          FS.writeFile(path, bytes);
          FS.utime(path, entry['time'], entry['time']);
          saves.restored++;
        } catch (e) {
          console.warn('islekeep: could not put back ' + path + ': ' + e);
        }
      });
      // What was put back goes on to IndexedDB, whose copy then takes the entries away.
      if (saves.restored) saves.schedule();
    },

    // A record was written to the folder: keep it in localStorage now, then copy in a batch.
    keep: function (name) {
      var path = saves.folder + '/' + name;
      try {
        var bytes = FS.readFile(path);
        var text = '';
        for (var i = 0; i < bytes.length; i += 4096)
          text += String.fromCharCode.apply(null, bytes.subarray(i, Math.min(bytes.length, i + 4096)));
        kept()['setItem'](kPrefix + path, JSON.stringify({ 'time': FS.stat(path).mtime.getTime(), 'bytes': text }));
      } catch (e) {
        // Full or refused: the copy to IndexedDB still comes, only later.
        saves.lastError = String(e);
      }
      saves.schedule();
    },

    schedule: function () {
      saves.dirty = true;
      if (!saves.timer && !saves.syncing) saves.timer = setTimeout(saves.flush, saves.batchMs);
    },

    flush: function () {
      if (saves.timer) clearTimeout(saves.timer);
      saves.timer = 0;
      if (!saves.mounted || !saves.dirty) return;
      if (saves.syncing) return; // the copy in flight picks this up when it ends
      saves.dirty = false;
      saves.syncing = true;
      // The entries this copy carries: a record saved again meanwhile keeps its newer one.
      var carried = {};
      saves.entries().forEach(function (key) { carried[key] = kept()['getItem'](key); });
      FS.syncfs(false, function (err) {
        saves.syncing = false;
        saves.copies++;
        if (err) {
          saves.lastError = String(err);
          saves.dirty = true; // try again with the next request or hide
        } else {
          Object.keys(carried).forEach(function (key) {
            if (kept()['getItem'](key) === carried[key]) kept()['removeItem'](key);
          });
        }
        if (saves.dirty && !err) saves.flush();
      });
    },

    idle: function () {
      return !saves.syncing && !saves.dirty && !saves.timer;
    },

    copyNow: function (name) {
      var path = saves.folder + '/' + name;
      var now = Date.now();
      FS.utime(path, now, now);
      saves.schedule();
      saves.flush();
    },

    // Records kept in localStorage that no finished copy has carried yet.
    waiting: function () {
      return saves.entries().length;
    }
  };

  // A hidden page may be closed without another word: the game saves every record, and the
  // copy starts now rather than after the batching delay.
  function saveAndCopy() {
    if (Module['islekeepSaveAll']) Module['islekeepSaveAll']();
    saves.dirty = true;
    saves.flush();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') saveAndCopy();
  });
  window.addEventListener('pagehide', saveAndCopy);
  window.addEventListener('freeze', saveAndCopy);
  // The folder the page opened the database of starts coming in once this script has run
  // (the file system is set up by then), while the game's code is still being instantiated.
  var early = Module['islekeepEarlySaves'];
  if (early && early['folder']) Promise.resolve().then(function () { saves.mount(early['folder']); });
  return saves;
})();

// Browsers keep audio suspended until the player touches the page. Every audio context the
// game makes is remembered and resumed on each gesture until all of them run (a touchstart
// alone does not count as a gesture in every browser, so the listeners stay until it works).
(function () {
  var Native = typeof window !== 'undefined' && (window.AudioContext || window.webkitAudioContext);
  if (!Native) return;
  var contexts = [];
  function Tracked(options) {
    var ctx = options === undefined ? new Native() : new Native(options);
    contexts.push(ctx);
    return ctx;
  }
  Tracked.prototype = Native.prototype;
  window.AudioContext = Tracked;
  if (window.webkitAudioContext) window.webkitAudioContext = Tracked;

  var events = ['touchstart', 'touchend', 'pointerup', 'mousedown', 'click', 'keydown'];
  function resume() {
    var waiting = 0;
    contexts.forEach(function (ctx) {
      if (ctx.state === 'suspended') {
        waiting++;
        ctx.resume().catch(function () {});
      }
    });
    if (contexts.length && !waiting) {
      events.forEach(function (e) { window.removeEventListener(e, resume, true); });
    }
  }
  events.forEach(function (e) { window.addEventListener(e, resume, true); });
  Module['islekeepAudioStates'] = function () {
    return contexts.map(function (c) { return c.state; });
  };
})();

// After every game frame the frame counter, and when the game's first frame with the island
// came (ms since navigation; the page notes when its curtain first showed).
Module['islekeepFrameDone'] = function (frames, island) {
  window['islekeepFrames'] = frames;
  Module['islekeepStage']('frame');
  if (island && window['islekeepGameFrameMs'] === undefined) {
    window['islekeepGameFrameMs'] = performance.now();
    Module['islekeepStage']('island');
  }
};

// The parts of the screen a notch, rounded corners or the system bars cover, in drawing-
// buffer pixels: read from the page's safe-area insets through an invisible probe.
function islekeepSafeInsets() {
  var probe = document.getElementById('safe-probe');
  if (!probe) {
    probe = document.createElement('div');
    probe.id = 'safe-probe';
    probe.style.cssText = 'position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;' +
      'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(probe);
  }
  var canvas = Module['canvas'], cs = getComputedStyle(probe);
  var ratio = canvas ? Module['islekeepBackingRatio'](canvas.clientWidth, canvas.clientHeight)
                     : window.devicePixelRatio || 1;
  return [parseFloat(cs.paddingLeft) * ratio || 0, parseFloat(cs.paddingRight) * ratio || 0,
          parseFloat(cs.paddingTop) * ratio || 0, parseFloat(cs.paddingBottom) * ratio || 0];
}

// Called once the game is set up, just before its first frame (the save folder is loaded).
Module['islekeepStarted'] = function (game) {
  Module['islekeepSaveAll'] = function () { Module['_islekeep_save_all'](game); };
  function passInsets() {
    var i = islekeepSafeInsets();
    Module['_islekeep_safe_insets'](game, i[0], i[1], i[2], i[3]);
  }
  passInsets();
  window.addEventListener('resize', passInsets);
  window.addEventListener('orientationchange', passInsets);
  window['islekeep'] = {
    'state': function () {
      return JSON.parse(Module['ccall']('islekeep_state', 'string', ['number'], [game]));
    },
    // Presses an on-screen button of the game by its object name, as a tap on it would.
    'tapButton': function (name) {
      return !!Module['ccall']('islekeep_tap_button', 'number', ['number', 'string'], [game, name]);
    },
    // Offers a conversion building's buttons, as the player walking into its zone does.
    'showDeploy': function (building) {
      return !!Module['ccall']('islekeep_show_deploy', 'number', ['number', 'string'], [game, building]);
    },
    // Taps a conversion building's one or all button in the world (false while it is hidden).
    'tapDeploy': function (building, all) {
      return !!Module['ccall']('islekeep_tap_deploy', 'number', ['number', 'string', 'number'], [game, building, all ? 1 : 0]);
    },
    // A UI image's bounds in CSS pixels [left, top, right, bottom], or null off screen.
    'uiRect': function (name) {
      return JSON.parse(Module['ccall']('islekeep_ui_rect', 'string', ['number', 'string'], [game, name]));
    },
    // Every text the frame draws, as the native state dump's "ui" list (drawing-buffer pixels).
    'uiAudit': function () {
      return JSON.parse(Module['ccall']('islekeep_ui_audit', 'string', ['number'], [game]));
    },
    'curtain': function (up) { Module['_islekeep_curtain'](game, up ? 1 : 0); },
    'savesIdle': function () { return Module['islekeepSaves'].idle(); },
    'saveCopies': function () { return Module['islekeepSaves'].copies; },
    'savesLoadedMs': function () { return Module['islekeepSaves'].loadedMs; },
    'savesWaiting': function () { return Module['islekeepSaves'].waiting(); },
    'savesRestored': function () { return Module['islekeepSaves'].restored; },
    // IndexedDB's answers to the copies come this late, as on a slow phone (tests).
    'slowSaves': function (ms) { Module['islekeepSaves'].answerDelayMs = ms; },
    // The record counts as saved just now, as an autosave that changed it, and its copy
    // starts at once (tests).
    'copyNow': function (name) { Module['islekeepSaves'].copyNow(name); },
    'audioStates': function () {
      return Module['islekeepAudioStates'] ? Module['islekeepAudioStates']() : [];
    }
  };
};
