// The model imports have not landed: each one leaves the mesh as it was and says so in the log,
// with the file it was given.
#include "tools/io/ModelImports.h"

#include "framework/platform/cLog.h"

namespace {

void NotAvailable(const char* import, const char* path) {
    comms::cLog::Warning("%s %s: not available yet", import, path != nullptr ? path : "");
}

} // namespace

void ImportUVSet(PolyMesh&, const char* path) { NotAvailable("ImportUVSet", path); }
