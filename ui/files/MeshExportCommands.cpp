// The commands that write the paint mesh itself: subdivided into a dense OBJ, and with its UV
// layout in any format the mesh codecs write.
#include "framework/core/MeshCodecLists.h"
#include "framework/platform/FileDialogs.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/SubdividedObj.h"
#include "tools/io/UnifiedExport.h"
#include "ui/files/CommandFolders.h"
#include "ui/interface/PenInterface.h"

#include <string>

void PenInterface::SaveHiPolyMesh(long long level) {
    SaveFileDialog dialog;
    dialog.AddFilter("obj", "obj");
    dialog.SetDefaultExtension("obj");
    std::string chosen;
    if (ShowCommandDialog(dialog, "SAVEOBJ", ObjDir, sizeof ObjDir, chosen)) {
        SaveHiPolyObjFile(PMS, chosen.c_str(), int(level), true);
    }
}

void PenInterface::SaveUV() {
    SaveFileDialog dialog;
    const int codecs = GetCodecsNum();
    for (int i = 0; i < codecs; ++i) {
        if (CodecCanExport(i)) dialog.AddFilter(GetCodecExt(i), GetCodecExt(i));
    }
    dialog.SetDefaultExtension("obj");
    std::string chosen;
    if (ShowCommandDialog(dialog, "SAVEOBJ", ObjDir, sizeof ObjDir, chosen)) PerformUnifiedExport(&PMS, chosen.c_str(), 1);
}
