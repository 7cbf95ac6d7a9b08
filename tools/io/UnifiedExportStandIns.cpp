// The least form of the unified export until it lands: nothing is written and the caller hears
// of a failure.
#include "tools/io/UnifiedExport.h"

#include "framework/platform/cLog.h"

int PerformUnifiedExport(PolyMesh*, const char* path, int) {
    comms::cLog::Message("\"%s\": the export is not available yet", path != nullptr ? path : "");
    return kUnifiedExportFailed;
}
