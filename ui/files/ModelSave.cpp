// The export of the scene paint mesh as a model file in any format a mesh codec writes, with
// the format of the last export proposed again.
#include "framework/core/MeshCodecLists.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/FileDialogs.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/UnifiedExport.h"
#include "ui/files/CommandFolders.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"

#include <cstdio>
#include <string>

void PenInterface::SaveLoPolyObj(long long a) {
    SaveFileDialog dialog;
    for (int i = 0; i < GetCodecsNum(); ++i) {
        if (!CodecCanExport(i)) continue;
        const std::string ext = GetCodecExt(i);
        dialog.AddFilter((ext + " files").c_str(), ("*." + ext).c_str());
    }
    // The folder-state store keeps the last export's extension as a small named text.
    static char defaultExt[64] = "obj";
    std::snprintf(defaultExt, sizeof defaultExt, "%s", AppOpt.RememFolderState("DEFEXT", defaultExt).c_str());
    AppOpt.MemFolderState("DEFEXT", defaultExt);
    dialog.SetDefaultExtension(defaultExt);
    std::string chosen;
    if (!ShowCommandDialog(dialog, "SAVEOBJ", ObjDir, sizeof ObjDir, chosen)) return;
    SaveSrcObj(PMS, chosen.c_str(), true, a != 0);
    char ext[kSplitPathBufferSize] = "";
    _splitpath(chosen.c_str(), nullptr, nullptr, nullptr, ext);
    AppOpt.MemFolderState("DEFEXT", ext);
}
