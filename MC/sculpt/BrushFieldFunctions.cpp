#include "MC/sculpt/BrushFieldFunctions.h"

float GetSphereSegValue(comms::cVec3) { return 0; }
