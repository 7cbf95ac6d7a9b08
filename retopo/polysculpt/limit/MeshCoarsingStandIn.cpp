// The coarsening of the polygon sculpting tools has not landed: the mesh is left as it was and
// the log says so.
#include "retopo/polysculpt/limit/MeshCoarsing.h"

#include "framework/platform/cLog.h"

void PerformCoarsing(comms::cMeshConatainer&) { comms::cLog::Warning("PerformCoarsing: not available yet"); }
