#pragma once

namespace isle {
class Scene;
class LosePanel;
} // namespace isle

namespace isle::content {
// The restart panel over everything else: a dimmed background, a title board and a retry
// button that wait out of view, and the black curtain of the reload.
LosePanel& BuildRestartPanel(Scene& scene);
} // namespace isle::content
