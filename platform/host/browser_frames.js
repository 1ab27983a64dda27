// The game's turns in the browser (browser_frames.h). One chain of turns at a time: each
// pause, resume or stop starts a new generation, and a turn of an older one does nothing.
mergeInto(LibraryManager.library, {
  $isleFrames: {
    frame: 0,
    data: 0,
    paced: true, // by animation frames; otherwise as soon as the page is idle
    generation: 0,
    schedule: function () {
      var generation = isleFrames.generation;
      var turn = function () {
        if (ABORT || generation !== isleFrames.generation) return;
        getWasmTableEntry(isleFrames.frame)(isleFrames.data);
        if (generation === isleFrames.generation) isleFrames.schedule();
      };
      if (isleFrames.paced) requestAnimationFrame(turn);
      else setTimeout(turn, 0);
    },
  },

  isle_frames_start__deps: ['$isleFrames', '$getWasmTableEntry'],
  isle_frames_start: function (frame, data) {
    isleFrames.frame = frame;
    isleFrames.data = data;
    isleFrames.generation++;
    isleFrames.schedule();
    // The first turn comes with the next animation frame, the ones after it without waiting.
    isleFrames.paced = false;
    Module['resumeMainLoop'] = function () {
      if (!isleFrames.frame) return;
      isleFrames.generation++;
      isleFrames.schedule();
    };
  },

  isle_frames_each_animation_frame__deps: ['$isleFrames'],
  isle_frames_each_animation_frame: function () {
    isleFrames.paced = true;
  },

  isle_frames_pause__deps: ['$isleFrames'],
  isle_frames_pause: function () {
    isleFrames.generation++;
  },

  isle_frames_stop__deps: ['$isleFrames'],
  isle_frames_stop: function () {
    isleFrames.generation++;
    isleFrames.frame = 0;
  },
});
