// The page's canvas for the window host's web side (browser_canvas.h): its sizes, its WebGL2
// context and the events the game takes from it. Emscripten's html5 library would do the
// same through a registry of handlers for every kind of target, three times the script.
mergeInto(LibraryManager.library, {
  isle_canvas_css_width: function () {
    return Module['canvas'].getBoundingClientRect().width;
  },
  isle_canvas_css_height: function () {
    return Module['canvas'].getBoundingClientRect().height;
  },
  isle_canvas_buffer_width: function () {
    return Module['canvas'].width;
  },
  isle_canvas_buffer_height: function () {
    return Module['canvas'].height;
  },
  isle_canvas_set_buffer_size: function (width, height) {
    var canvas = Module['canvas'];
    // Each assignment clears the drawing buffer, even to the same size.
    if (canvas.width != width) canvas.width = width;
    if (canvas.height != height) canvas.height = height;
  },

  isle_canvas_open_webgl2__deps: ['$GL'],
  isle_canvas_open_webgl2: function () {
    // The attributes the page's curtain asked for: the canvas has one context, the game
    // draws in it. WebGL2 alone draws the game: no extension is switched on.
    var handle = GL.createContext(Module['canvas'],
                                  { alpha: true, depth: true, stencil: true, antialias: false, majorVersion: 2, minorVersion: 0 });
    return handle && GL.makeContextCurrent(handle) ? 1 : 0;
  },

  // Each event goes to handler(data, kind, id, x, y), x and y in CSS pixels from the canvas's
  // top-left corner; a true answer keeps the browser's own handling away (scrolling, zooming,
  // emulated mouse events after touches). The kinds are CanvasEvent's (browser_canvas.h).
  isle_canvas_listen__deps: ['$getWasmTableEntry'],
  isle_canvas_listen: function (handler, data) {
    var canvas = Module['canvas'];
    var tell = function (e, kind, id, x, y) {
      if (getWasmTableEntry(handler)(data, kind, id, x, y)) e.preventDefault();
    };
    var at = function (e, point, kind, id) {
      var box = canvas.getBoundingClientRect();
      tell(e, kind, id, point.clientX - box.left, point.clientY - box.top);
    };
    var touches = function (kind) {
      return function (e) {
        for (var i = 0; i < e.changedTouches.length; i++) at(e, e.changedTouches[i], kind, e.changedTouches[i].identifier);
      };
    };
    var mouse = function (kind) {
      return function (e) { at(e, e, kind, e.button); };
    };
    var listen = function (target, type, listener) { target.addEventListener(type, listener, true); };
    ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type, kind) { listen(canvas, type, touches(kind)); });
    listen(canvas, 'mousedown', mouse(4));
    listen(canvas, 'mousemove', mouse(5));
    // A drag may end outside the canvas.
    listen(window, 'mouseup', mouse(6));
    listen(document, 'visibilitychange', function (e) { tell(e, 7, document.hidden ? 1 : 0, 0, 0); });
    listen(window, 'blur', function (e) { tell(e, 8, 0, 0, 0); });
    listen(window, 'focus', function (e) { tell(e, 9, 0, 0, 0); });
  },
});
