// The packing engine has not landed: the islands stay as they are, and the log says so.
#include "ABF/unwrap/Wrapper.h"

#include "framework/platform/cLog.h"

void Wrapper::CreateLSCM_clusters(PolyMesh*, bool) {
    comms::cLog::Warning("Wrapper::CreateLSCM_clusters: not available yet, the UV islands stay as they are");
}
