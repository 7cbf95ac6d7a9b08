// The least form of the pen shape import: the library cannot take new shapes yet and says so.
#include "ui/interface/PenShapeImport.h"

#include "framework/platform/cLog.h"

void AddNewPenShape(const char* path, bool) {
    comms::cLog::Message("\"%s\": adding pen shapes is not available yet", path != nullptr ? path : "");
}
