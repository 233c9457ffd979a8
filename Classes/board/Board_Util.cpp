/*
 * Narrows the shared random source to int and passes error text to the engine.
 */
#include "board/Board_Util.h"

#include <cstdio>
#include <cstdlib>

#include "board/Board_Services.h"

namespace board {

int Rand() { return static_cast<int>(My_Random()); }

void Error_Box(const char* text, const char* title) { eng::messageBox(text, title); }

}  // namespace board
