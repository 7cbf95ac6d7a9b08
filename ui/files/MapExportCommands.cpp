// The texture map export commands: every one asks for the UV set and its file, then writes one
// map or layer file, or one per UV set with materials when the user chose them all.
#include "ui/files/MapExportCommands.h"

#include "framework/core/EdgeFill.h"
#include "framework/platform/FileDialogs.h"
#include "paint/aux/LayerFiles.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "tools/io/DispMapFiles.h"
#include "tools/io/LayerMaps.h"
#include "tools/io/NormalMapFiles.h"
#include "tools/io/UnifiedExport.h"
#include "tools/io/VectorDisplacement.h"
#include "ui/files/CommandFolders.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/SceneUnits.h"
#include "ui/interface/UnitsDialog.h"

#include <initializer_list>
#include <string>

// An export over several UV sets overwrites this with each file, so the last file's coefficient
// remains.
float LastDispCoef = 1.0f;
char disptemp[512] = "UserData\\";

namespace {

// The tangent-space exports' shared folder.
char TexDir[512] = "UserData\\";

// `None` skips both the options dialog and the recording of a coefficient. The other two differ
// only in the argument passed to `GetVDispExportOptions`.
enum class DispOptions { None, WithoutSpace, WithSpace };

// `extensions` refers to a temporary array that lives as long as the call expression building the
// record. Use the record within that call and do not keep a copy.
struct MapExport {
    std::initializer_list<const char*> extensions;
    const char* defaultExtension;
    char* folder;  // 512 characters
    const char* key;
    DispOptions options;
    // Writes one file of the current selection; the displacement savers return their
    // coefficient, the others anything.
    float (*save)(const char* path);
};

void SaveOne(const MapExport& e, const char* path) {
    const float coefficient = e.save(path);
    // The savers without displacement options return a success flag or 0 as a float; stopping here
    // keeps that from being recorded as a coefficient.
    if (e.options == DispOptions::None) return;
    LastDispCoef = coefficient;
    SaveDispHistory(coefficient);
}

// False only when the file dialog was cancelled after the questions had been answered.
bool RunMapExport(const MapExport& e) {
    SaveFileDialog dialog;
    for (const char* ext : e.extensions) dialog.AddFilter(ext, ext);
    dialog.SetDefaultExtension(e.defaultExtension);
    PMS.SetDefaultCurrMtl();
    // Backing out of the UV set or options questions returns true, as a finished export does; only
    // the file dialog below yields false.
    if (!PenInterface::SelectCurrentUVSet(true)) return true;
    if (e.options != DispOptions::None && !GetVDispExportOptions(e.options == DispOptions::WithSpace)) return true;
    std::string chosen;
    if (!ShowCommandDialog(dialog, e.key, e.folder, 512, chosen)) return false;
    // -2 stands for all UV sets; any other value means one file at exactly the chosen path.
    if (PMS.CurrRT != -2) {
        SaveOne(e, chosen.c_str());
        return true;
    }
    ClassArray<OneMtl> list;
    // The file names derive from the path confirmed in the dialog, so the list can be built only
    // now. Choosing "body.tga" with a UV set named "head" gives "body_head.tga".
    CreateTexList(dialog, list);
    for (int i = 0; i < list.NValues; ++i) {
        // The border-filling question is asked for the first file only.
        if (i > 0) AutoUseFillPrevResult = true;
        // Set again for every file, and before `SelRTSize`, which has to see the new UV set.
        PMS.CurrMtl = -2;
        PMS.CurrRT = list[i]->UVSet;
        // Each UV set's file is made at that UV set's texture size.
        PMS.SelRTSize();
        SaveOne(e, list[i]->Path.ToCharPtr());
    }
    // Cleared so that the next export asks the border question again.
    AutoUseFillPrevResult = false;
    return true;
}

float Colour(const char* path) {
    SaveTexture(PMS, path, true);
    // Has no meaning as a coefficient; `SaveOne` ignores it for this export.
    return 0.0f;
}
float Specular(const char* path) {
    // Null takes the place of the colour file's path, so only the specular file is named.
    SaveDiffuseAndSpecular(PMS, nullptr, path, true);
    return 0.0f;
}
float WorldNormals(const char* path) { return float(SaveNormalmap(PMS, path, false, false)); }
// Differs from `CurrentTangentNormals` only in the vertex list: `BaseFaceVerts` here, `FaceVerts`
// there.
float ImportedTangentNormals(const char* path) {
    return float(CreateTangentSpaceNormalMap(PMS, PMS.BaseFaceVerts, path, true));
}
float CurrentTangentNormals(const char* path) {
    return float(CreateTangentSpaceNormalMap(PMS, PMS.FaceVerts, path, true));
}
// The base surface's own normals, not the ones interpolated over the faces, frame its texels.
float BaseTangentNormals(const char* path) {
    // The global flag is the sole difference from `ImportedTangentNormals`. It is raised for this
    // one call and lowered before returning, because later exports would otherwise see it too.
    GlobalUseN0 = true;
    const bool written = CreateTangentSpaceNormalMap(PMS, PMS.BaseFaceVerts, path, true);
    GlobalUseN0 = false;
    return float(written);
}
// This and the next two savers return a real coefficient, which `SaveOne` records. They read the
// map type from `VDispParams`, so the options question has to come before saving.
float LayerDepth(const char* path) { return SaveLayerDisplacement(PMS, path, true, VDispParams::VMapType); }
float AllLayersDepth(const char* path) { return SaveAllLayersDisplacement(PMS, path, true, VDispParams::VMapType); }
float VectorDepth(const char* path) {
    // The only saver that uses `SpaceType`, hence `WithSpace` in its command.
    return SaveLayersVectorDisplacement(PMS, path, -1, VDispParams::SpaceType, VDispParams::VMapType);
}
float CurrentLayer(const char* path) { return float(StoreLayerToPSD(PMS.CurrLayer, path)); }
float EveryLayer(const char* path) { return float(StoreAllLayersToPSD(path)); }
float EveryLayerSpecular(const char* path) { return float(StoreAllSpecLayersToPSD(path)); }
float EveryLayerDepth(const char* path) { return float(StoreAllLayersToEXR(path)); }
float WholeLayerStack(const char* path) { return float(StoreAllLayersToEXRPSD(path)); }

} // namespace

void PenInterface::SaveTex() {
    // Static, so the folder lasts between runs. Each command declaring such a buffer has its own,
    // though they pass the same "SAVETEX" key.
    static char folder[512] = "UserData\\";
    RunMapExport({{"tga", "bmp", "jpg", "png", "dds"}, "tga", folder, "SAVETEX", DispOptions::None, Colour});
}

void PenInterface::SaveSpecl() {
    static char folder[512] = "UserData\\";
    RunMapExport({{"tga", "png", "dds"}, "tga", folder, "SAVETEX", DispOptions::None, Specular});
}

void PenInterface::SaveNmap() {
    static char folder[512] = "UserData\\";
    RunMapExport({{"tga", "bmp", "png", "dds"}, "tga", folder, "SAVETEX", DispOptions::None, WorldNormals});
}

void PenInterface::SaveLoPolyTang() {
    // The three tangent-space commands share `TexDir`, so a folder change made in one shows in the
    // others.
    RunMapExport({{"tga", "png", "dds"}, "tga", TexDir, "TEXDIR", DispOptions::None, ImportedTangentNormals});
}

void PenInterface::SaveMidPolyTang() {
    RunMapExport({{"tga", "png", "dds"}, "tga", TexDir, "TEXDIR", DispOptions::None, CurrentTangentNormals});
}

void PenInterface::SaveLoPolyTangLayer0() {
    RunMapExport({{"tga", "png", "dds"}, "tga", TexDir, "TEXDIR", DispOptions::None, BaseTangentNormals});
}

bool PenInterface::SaveCurLayerDispMap() {
    // Both layer displacement commands and the vector one use `disptemp`, which is also visible
    // outside this file. The result is false only when the file dialog was cancelled.
    return RunMapExport({{"tiff", "tif", "exr", "bmp"}, "tif", disptemp, "DISPTEMP", DispOptions::WithoutSpace, LayerDepth});
}

bool PenInterface::SaveLayersDispMap() {
    return RunMapExport(
        {{"tiff", "tif", "exr", "bmp"}, "tif", disptemp, "DISPTEMP", DispOptions::WithoutSpace, AllLayersDepth});
}

bool PenInterface::SaveLayersVDispMap(long long) {
    // The command's argument is not used.
    return RunMapExport(
        {{"tga", "bmp", "tiff", "tif", "exr"}, "exr", disptemp, "DISPTEMP", DispOptions::WithSpace, VectorDepth});
}

void PenInterface::SaveLayer() {
    static char folder[512] = "UserData\\";
    RunMapExport({{"psd"}, "psd", folder, "SAVETEX", DispOptions::None, CurrentLayer});
}

void PenInterface::SaveAllLayers() {
    static char folder[512] = "UserData\\";
    RunMapExport({{"psd"}, "psd", folder, "SAVETEX", DispOptions::None, EveryLayer});
}

void PenInterface::SaveAllLayersSpec() {
    static char folder[512] = "UserData\\";
    RunMapExport({{"psd"}, "psd", folder, "SAVETEX", DispOptions::None, EveryLayerSpecular});
}

void PenInterface::SaveAllLayersExr() {
    static char folder[512] = "UserData\\";
    // Each layer command differs from its neighbours in the saver and the file type; the order of
    // questions comes from `RunMapExport`.
    RunMapExport({{"exr"}, "exr", folder, "SAVETEX", DispOptions::None, EveryLayerDepth});
}

void PenInterface::SaveAllLayersExrPsd() {
    static char folder[512] = "UserData\\";
    RunMapExport({{"layers_xml"}, "exr", folder, "SAVETEX", DispOptions::None, WholeLayerStack});
}
