// The material file of the subdivided OBJ writer and the texture list beside it.
#include "framework/core/EdgeFill.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/ExportPathParts.h"
#include "tools/io/LayerMaps.h"
#include "tools/io/ObjTextFile.h"
#include "tools/io/SubdividedObj.h"

#include <string>

// Adds one entry per UV set of `PMS`, in set order. For "out/ship.obj", a set whose file name part
// is "Hull" and the extension ".tga", the path is "out/ship_Hull.tga"; a null set leaves the part
// after the underscore empty. A null `extension` keeps that of `path`.
void CreateTexList(const char* path, const char* extension, ClassArray<OneMtl>& list) {
    const ExportPathParts parts = SplitExportPath(path);
    const std::string ext = extension != nullptr ? extension : parts.extension;
    for (int i = 0; i < PMS.UVSets.NValues; ++i) {
        auto* entry = new OneMtl;
        entry->UVSet = i;
        const std::string file = parts.drive + parts.folder + parts.name + "_" +
                                 (PMS.UVSets[i] != nullptr ? FileNamePart(PMS.UVSets[i]->Name.GetText()) : "") + ext;
        entry->Path = file.c_str();
        list.Add(entry);
    }
}

// Writes one material per UV set and, from inside the same callback, that set's texture. `name` is
// filled before anything is written, so the caller has it even when writing fails.
bool SaveMtlFile(PolyMesh& mesh, const char* path, std::string& name, bool flag) {
    const ExportPathParts parts = SplitExportPath(path);
    name = parts.name + ".mtl";
    const std::string mtlPath = parts.drive + parts.folder + parts.name + ".mtl";
    ClassArray<OneMtl> list;
    CreateTexList(path, ".tga", list);
    const bool written = WriteObjText(mtlPath.c_str(), "EXPORT_CAPTION", [&](std::FILE* file) {
        mesh.SetupUVIds();
        for (int i = 0; i < list.NValues; ++i) {
            const OneMtl& entry = *list[i];
            if (i > 0) AutoUseFillPrevResult = true;
            // The list was made from the sets of `PMS`, so an index may lie beyond those of
            // `mesh`; the material is then written with empty names and no texture.
            RTUVSet* set = entry.UVSet < mesh.UVSets.NValues ? mesh.UVSets[entry.UVSet] : nullptr;
            const std::string setName = set != nullptr ? set->Name.GetText() : "";
            const std::string fileName = set != nullptr ? FileNamePart(set->Name.GetText()) : "";
            // The `map_Kd` name has to follow the pattern of `CreateTexList`, or the material
            // would not find its texture.
            std::fprintf(file,
                         "newmtl %s\nNs 100.000\nd 1.00000\nillum 2\nKd 1.00000 1.00000 1.00000\nKa 1.00000 1.00000 "
                         "1.00000\nKs 1.00000 1.00000 1.00000\nKe 0.00000e+0 0.00000e+0 0.00000e+0\nmap_Kd "
                         "%s_%s.tga\n\n",
                         setName.c_str(), parts.name.c_str(), fileName.c_str());
            if (set == nullptr) continue;
            // `SaveTexture` gets no size of its own, so the mesh takes on the set's size for the
            // call and gets the old one back. A set of zero width is skipped.
            const int width = mesh.TexWidth, height = mesh.TexHeight;
            mesh.CurrRT = entry.UVSet;
            mesh.TexWidth = set->uvTexSizeX;
            mesh.TexHeight = set->uvTexSizeY;
            if (mesh.TexWidth != 0) SaveTexture(mesh, entry.Path.ToCharPtr(), flag);
            mesh.TexWidth = width;
            mesh.TexHeight = height;
        }
        return true;
    });
    // Cleared outside the callback, so the switch does not stay on when the write fails midway.
    AutoUseFillPrevResult = false;
    mesh.SetDefaultCurrMtl();
    return written;
}
