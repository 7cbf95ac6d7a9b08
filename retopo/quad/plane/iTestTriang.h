/// `iTestTriang`: triangulates a fixed polygon with a hole on the global triangulator `iPT`,
/// copies the result into the global mesh `ibm` and writes it to the user folder's "Temp/!tr.ply".
#pragma once

#include "retopo/quad/plane/iPlaneTriangulator.h"

extern iPlaneTriangulator iPT;
extern BasicMesh ibm;

void iTestTriang();
