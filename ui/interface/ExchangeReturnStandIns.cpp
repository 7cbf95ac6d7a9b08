// The least forms of the bring-back commands: the paint mesh goes back through the unified
// export; the voxel scene and the retopology mesh are not sent back yet, which they say.
#include "ui/interface/ExchangeReturn.h"

#include "framework/meshes/LwoSurfaces.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/PolyMesh.h"

namespace {

void NotYet(const char* command) { comms::cLog::Message("%s: returning models to other applications is not available yet", command); }

} // namespace

void SaveChangedFiles() {
    if (PMS.ExchangePath.Length() == 0 || ExchangeReturnHooks::ExportPaintMesh == nullptr) return;
    comms::cStr path = comms::cIO::EnsureAbsolutePath(PMS.ExchangePath.ToCharPtr());
    PMS.InExchangeImport = true;
    AppExchange::NeedFullTexPathNow = PMS.ExchangeTexOutput.Length() > 0;
    const bool written = ExchangeReturnHooks::ExportPaintMesh(path.ToCharPtr()) == 0;
    AppExchange::NeedFullTexPathNow = false;
    PMS.InExchangeImport = false;
    // The application is told only of a file that was written.
    if (written) PostExport(path);
}

void SaveChangedVoxelFiles() { NotYet("BringVoxelsBackToApp"); }
void SaveRetopoFiles() { NotYet("BringRetopoMeshBackToApp"); }

void PostExport(comms::cStr& text) {
    if (ExchangeReturnHooks::PostExport2 == nullptr) return;
    comms::cStr notice = GetSafeUserFolder2("Exchange/export.txt");
    ExchangeReturnHooks::PostExport2(text, notice);
}
