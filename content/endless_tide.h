#pragma once

namespace isle {
class CallWaveZone;
class EndlessTide;
class Scene;
class WaveWinPanel;
} // namespace isle

namespace isle::content {
// The endless tide after the fourth wave: its keeper, which lights the call zone again and
// keeps the best wave, the win panel paying its growing prizes, and the small "BEST WAVE"
// label in the screen's top-left corner while it runs.
EndlessTide& BuildEndlessTide(Scene& scene, CallWaveZone& zone, WaveWinPanel& win);
} // namespace isle::content
