/*
 * Raises the arrow flag and keeps the shared instance pointer from dangling.
 */
#include "game/tutorial/help_arrow.h"

namespace isle {
HelpArrow* HelpArrow::Instance = nullptr;

HelpArrow::~HelpArrow() {
    if (Instance == this) Instance = nullptr;
}

void HelpArrow::CheckArrow(SceneObject*) {
    IsActiveArrow = true;
}
} // namespace isle
