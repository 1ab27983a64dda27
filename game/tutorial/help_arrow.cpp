/*
 * Marks a guide arrow as on show, whichever arrow is passed.
 */
#include "game/tutorial/help_arrow.h"

namespace isle {
void HelpArrow::CheckArrow(SceneObject*) {
    IsActiveArrow = true;
}
} // namespace isle
