// The files of an export over all UV sets, one per UV set that has materials.
#include "framework/platform/FileDialogs.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/ExportPathParts.h"
#include "ui/files/MapExportCommands.h"

#include <string>

// With fewer than two UV sets the chosen path is used unchanged for set 0, materials or not.
// Otherwise the set's name goes before the extension, as in "map_Body.png" from "map.png". Skipped
// sets keep their numbers: if set 1 has no materials, the entries carry 0 and 2.
void CreateTexList(BasicFileDialog& dialog, ClassArray<OneMtl>& list) {
    const char* path = dialog.GetFilePath() != nullptr ? dialog.GetFilePath() : "";
    if (PMS.UVSets.NValues < 2) {
        auto* entry = new OneMtl;
        entry->Path = path;
        entry->UVSet = 0;
        list.Add(entry);
        return;
    }
    const ExportPathParts parts = SplitExportPath(path);
    for (int i = 0; i < PMS.UVSets.NValues; ++i) {
        const RTUVSet* set = PMS.UVSets[i];
        if (set == nullptr || set->MtlsList.NValues == 0) continue;
        auto* entry = new OneMtl;
        entry->Path = (parts.drive + parts.folder + parts.name + "_" + FileNamePart(set->Name.GetText()) + parts.extension).c_str();
        entry->UVSet = i;
        list.Add(entry);
    }
}
