// Runs inside islekeep.js before the game: the IndexedDB-backed save folder, the unlocking of
// sound on the first touch, and the small window.islekeep handle that the page and the
// browser test use. Plain ES5-style so emscripten's optimiser takes it as it is. The closure
// compiler renames every property it sees written bare: whatever the page, the browser test
// or index.html reads by name is written in quotes (Module['name'], {'name': ...}).

// Saved files live in memory (IDBFS) and are copied to IndexedDB: once at start, before the
// game reads any record, then in batches after saves and whenever the page is hidden. Copies
// never overlap: a request during a copy makes one more copy after it.
Module['islekeepSaves'] = (function () {
  var saves = {
    folder: null,
    mounted: false,
    syncing: false,
    dirty: false,
    timer: 0,
    copies: 0,
    lastError: null,
    loadedMs: undefined, // when the folder was read in (ms since navigation)
    // How long requests are gathered into one copy.
    batchMs: 300,

    // Starts copying the folder in from IndexedDB; loadedMs is set once it is in.
    mount: function (folder) {
      saves.folder = folder;
      try {
        FS.mkdir(folder);
        FS.mount(IDBFS, {}, folder);
      } catch (e) {
        // No IndexedDB (some private modes): play on with a folder that lasts until reload.
        saves.lastError = String(e);
        console.warn('islekeep: saves will not outlive this page: ' + e);
        saves.loadedMs = performance.now();
        return;
      }
      // The page may have opened the database already (index.html): IDBFS takes it as its own.
      var early = Module['islekeepEarlySaves'];
      if (early && !early.done) {
        early.then = function () { saves.load(early); };
        return;
      }
      saves.load(early);
    },

    load: function (early) {
      if (early && early.db) {
        // Only the very database IDBFS would open itself; another is let go.
        if (early.db.name === saves.folder && early.db.version === IDBFS.DB_VERSION) IDBFS.dbs[saves.folder] = early.db;
        else early.db.close();
      }
      FS.syncfs(true, function (err) {
        if (err) {
          saves.lastError = String(err);
          console.warn('islekeep: could not load saves: ' + err);
        } else {
          saves.mounted = true;
        }
        saves.loadedMs = performance.now();
      });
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
      FS.syncfs(false, function (err) {
        saves.syncing = false;
        saves.copies++;
        if (err) {
          saves.lastError = String(err);
          saves.dirty = true; // try again with the next request or hide
        }
        if (saves.dirty && !err) saves.flush();
      });
    },

    idle: function () {
      return !saves.syncing && !saves.dirty && !saves.timer;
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

// After every game frame the frame counter, and when the game's first frame came (ms since
// navigation; the page notes when its curtain first showed).
Module['islekeepFrameDone'] = function (frames) {
  window['islekeepFrames'] = frames;
  if (window['islekeepGameFrameMs'] === undefined) window['islekeepGameFrameMs'] = performance.now();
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
    // A UI image's bounds in CSS pixels [left, top, right, bottom], or null off screen.
    'uiRect': function (name) {
      return JSON.parse(Module['ccall']('islekeep_ui_rect', 'string', ['number', 'string'], [game, name]));
    },
    'curtain': function (up) { Module['_islekeep_curtain'](game, up ? 1 : 0); },
    'savesIdle': function () { return Module['islekeepSaves'].idle(); },
    'saveCopies': function () { return Module['islekeepSaves'].copies; },
    'savesLoadedMs': function () { return Module['islekeepSaves'].loadedMs; },
    'audioStates': function () {
      return Module['islekeepAudioStates'] ? Module['islekeepAudioStates']() : [];
    }
  };
};
