#pragma once

namespace isle {
class Scene;
class IslandKeptPanel;
} // namespace isle

namespace isle::content {
// The board that closes the last wave: a dimmed screen, a title and a play-on button that
// wait out of view until the island is the player's.
IslandKeptPanel& BuildIslandKeptPanel(Scene& scene);
} // namespace isle::content
