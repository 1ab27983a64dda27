#pragma once

namespace isle {
class Scene;
class WaveLosePanel;
class WaveWinPanel;
} // namespace isle

namespace isle::content {
struct WavePanels {
    WaveWinPanel* win = nullptr;
    WaveLosePanel* lose = nullptr;
};
// The screen panels that close a wave, on a canvas of their own under the curtain: the
// win panel (title, chest picture, four prize slots, the collect button) with each wave's
// prizes, and the lose panel (defeat message and the revive button).
WavePanels BuildWavePanels(Scene& scene);
} // namespace isle::content
