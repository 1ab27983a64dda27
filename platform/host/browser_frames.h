#pragma once
// The game's turns in the browser (browser_frames.js): the first at the next animation frame,
// then each as soon as the page has nothing else to do, until they are paced by animation
// frames. Emscripten's own loop would bring its whole browser library (full screen, pointer
// lock, canvas resizing, image decoding) for these few lines.
extern "C" {
void isle_frames_start(void (*frame)(void*), void* data);
void isle_frames_each_animation_frame();
void isle_frames_pause();
void isle_frames_stop();
}

namespace isle::host {
// Only one loop runs: starting again replaces the one before.
inline void StartBrowserFrames(void (*frame)(void*), void* data) {
    isle_frames_start(frame, data);
}
inline void RunBrowserFramesEachAnimationFrame() {
    isle_frames_each_animation_frame();
}
// No turn runs until the page calls Module.resumeMainLoop().
inline void PauseBrowserFrames() {
    isle_frames_pause();
}
inline void StopBrowserFrames() {
    isle_frames_stop();
}
} // namespace isle::host
