#pragma once
// A game header that only content files include: it must still be refused, as the game
// cannot see the content.
#include "content/army.h"
