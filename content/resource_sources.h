#pragma once

namespace isle {
class Scene;
}

namespace isle::content {
// Makes every harvestable thing already in the scene a resource source: each object
// tagged "Wood", "Apple", "Stone" or "Ore" with a "Pieces" child gets a ResourceObject, a
// trigger, a hit effect and its templates of flying pieces and counters. The visible
// pieces are taken off from the last one built (crown tops, apples, small chunks) to the
// first (trunk, big rock), so a source shrinks from the top.
void BuildResourceSources(Scene& scene);

// The inventory panel at the top left of the screen.
void BuildResourceDisplay(Scene& scene);
} // namespace isle::content
