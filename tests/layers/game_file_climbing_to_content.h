#pragma once
// A game file that reaches the content by climbing folders: the compiler finds it, the
// include check refuses it.
#include "../../content/army.h"
