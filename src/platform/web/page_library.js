// What the browser build's platform layer asks of the page (declared in platform/backend/browser_page.h).
mergeInto(LibraryManager.library, {
  // The canvas' box on the page in device pixels, so that one pixel drawn is one pixel shown: the browser
  // then never resamples the picture (a fractional devicePixelRatio would blur it or double a column).
  heartleap_canvas_device_size: function(widthPtr, heightPtr) {
    var box = Module['canvas'].getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    HEAP32[widthPtr >> 2] = Math.max(1, Math.round(box.width * ratio));
    HEAP32[heightPtr >> 2] = Math.max(1, Math.round(box.height * ratio));
  },

  // The game's loop, run by the browser at the display's frames. The C++ callers of run() (main, RunGame)
  // hold the game's objects in their stack frames. Leaving them by an 'unwind' (which runs no destructor,
  // and which the runtime takes as main having handed its work to the page) keeps those objects as they
  // are, but the runtime moves the stack pointer back up over those frames on its way out. It is put back
  // below them before any other code can run (a microtask comes first), so neither the loop's own calls
  // nor the page's event handlers ever write over them.
  heartleap_hand_loop_to_page: function(step, state) {
    var belowCallers = stackSave();
    var stepLoop = {{{ makeDynCall('ii', 'step') }}};
    // How long each of the last frames took the game (its step and drawing calls), for tools and tests.
    Module['stepMilliseconds'] = [];
    var frame = function() {
      var start = performance.now();
      var going = stepLoop(state);
      var times = Module['stepMilliseconds'];
      times.push(performance.now() - start);
      if (times.length > 600) times.shift();
      if (going) {
        requestAnimationFrame(frame);
      } else if (Module['onGameStopped']) {
        Module['onGameStopped']();
      }
    };
    queueMicrotask(function() { stackRestore(belowCallers); });
    requestAnimationFrame(frame);
    throw 'unwind';
  },

  // What notches, rounded corners and the home bar cover of the canvas (which the page lets reach under
  // them, viewport-fit=cover), in device pixels: the browser gives it to style sheets only, so a hidden
  // element padded by it is measured. Asked each frame: turning a phone end over moves the notch from one
  // side to the other without changing the canvas' size.
  heartleap_safe_insets: function(insetsPtr) {
    var probe = Module['safeAreaProbe'];
    if (!probe) {
      probe = document.createElement('div');
      probe.style.cssText = 'position: fixed; left: 0; top: 0; width: 0; height: 0; visibility: hidden; ' +
        'pointer-events: none; padding: env(safe-area-inset-top, 0px) env(safe-area-inset-right, 0px) ' +
        'env(safe-area-inset-bottom, 0px) env(safe-area-inset-left, 0px)';
      document.body.appendChild(probe);
      Module['safeAreaProbe'] = probe;
    }
    var style = getComputedStyle(probe);
    var ratio = window.devicePixelRatio || 1;
    var sides = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom];
    for (var i = 0; i < 4; i++) HEAPF32[(insetsPtr >> 2) + i] = (parseFloat(sides[i]) || 0) * ratio;
  },

  heartleap_persist_saves: function() {
    Module['heartleapSaves'].persistIfChanged();
  },

  heartleap_report_event: function(text) {
    var line = UTF8ToString(text);
    if (Module['onGameEvent']) Module['onGameEvent'](line);
  },
});
