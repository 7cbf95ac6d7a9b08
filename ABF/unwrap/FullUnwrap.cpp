// The unwrap has not landed: the mesh keeps the UVs it has, and the log says so.
#include "ABF/unwrap/FullUnwrap.h"

#include "framework/platform/cLog.h"

void PerformFullUnwrap(PolyMesh*, bool, float aspect) {
    comms::cLog::Warning("PerformFullUnwrap (aspect %g): not available yet, the UVs stay as they are", aspect);
}
