/*
 * Defines the work path string and a callback that ignores its folder.
 */
#include "framework/platform/Main.h"

comms::cStr cMain_WorkPath;

namespace comms {

void cMain_OnInitPath(cStr*) {}

} // namespace comms
