#include "MC/primitives/RenderPrimitive.h"

void RenderPrimitive(const char*, comms::cVec3, comms::cVec3, float, unsigned) {}
