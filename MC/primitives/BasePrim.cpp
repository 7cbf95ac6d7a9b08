#include "MC/primitives/BasePrim.h"

void CreatePrimList(DynArray<BasePrim*, 16>&) {}
