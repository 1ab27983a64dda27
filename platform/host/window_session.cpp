#include "platform/host/window_session.h"

#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/support/log.h"

namespace isle::host {
void WindowSession::UpdatePause() {
    const bool pause = !focused || hidden;
    // The player may never come back (the app is swiped away, the tab closed): save now,
    // and on disk before the game sleeps, as the system may end it without a word.
    if (pause && !engine->Paused()) {
        engine->GetStorage().SaveAll();
        engine->GetStorage().Files().Flush();
        Log("islekeep: paused; the game is saved");
    }
    engine->SetPaused(pause);
}

void ResizeScreen(WindowSession& s, int width, int height) {
    if (width > 0 && height > 0)
        s.engine->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

bool Tick(WindowSession& s, double now) {
    const double delta = s.lastTime > 0 ? now - s.lastTime : 1.0 / 60.0;
    s.lastTime = now;
    const uint64_t drawnBefore = s.renderer->FramesDrawn();
    const auto begin = Clock::now();
    if (s.options.beforeFrame) s.options.beforeFrame(*s.engine, delta);
    s.engine->Frame(static_cast<float>(delta));
    if (s.options.afterFrame) s.options.afterFrame(*s.engine);
    const bool drew = s.renderer->FramesDrawn() != drawnBefore;
    if (drew) {
        s.busyMs += Milliseconds(Clock::now() - begin);
        ++s.frames;
        if (s.firstFrameMs < 0) s.firstFrameMs = Milliseconds(Clock::now() - s.options.started);
    }
    return drew;
}
} // namespace isle::host
