// The texture file commands that do not loop over UV sets: a normal map read into a new layer,
// a pen's pattern written out, and the Ptex channels of the paint mesh.
#include "framework/meshes/cData.h"
#include "framework/platform/FileDialogs.h"
#include "paint/aux/PtexMeshCodec.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/LayerMapFaces.h"
#include "tools/io/NormalMapFiles.h"
#include "ui/files/CommandFolders.h"
#include "ui/interface/PenInterface.h"

#include <cstring>
#include <string>

namespace {

// The pen pattern dialogs' folder.
char temppsd[512] = "UserData\\";

// One Ptex channel of the paint mesh (every face: no UV set is asked); a file that could not be
// written is reported with its path and the old one stays.
void SavePtexChannel(char* folder, int channel) {
    SaveFileDialog dialog;
    dialog.AddFilter("ptx", "ptx");
    dialog.SetDefaultExtension("ptx");
    std::string chosen;
    if (!ShowCommandDialog(dialog, "LOADTEX", folder, 512, chosen)) return;
    comms::cData data;
    data.SetFilePn(chosen.c_str(), true);
    if (!cMeshPtex_Encode(&PMS, &data, channel)) ShowMapWriteError(chosen.c_str(), "TEXTURE_SAVING");
}

} // namespace

void PenInterface::LoadLoPolyTang() {
    OpenFileDialog dialog;
    for (const char* ext : {"tga", "bmp", "png", "jpg", "dds"}) dialog.AddFilter(ext, ext);
    dialog.SetDefaultExtension("jpg");
    static char folder[512] = "UserData\\";
    if (!SelectCurrentUVSetToImport(false)) return;
    std::string chosen;
    if (ShowCommandDialog(dialog, "LOADTEX", folder, sizeof folder, chosen)) LoadNormalmap(PMS, chosen.c_str(), true, false);
}

bool PenInterface::SavePenToPSD(PatternPen* pen) {
    SaveFileDialog dialog;
    dialog.AddFilter("psd", "psd");
    dialog.AddFilter("tif", "tif");
    dialog.SetDefaultExtension("psd");
    std::string chosen;
    if (!ShowCommandDialog(dialog, "PSD1", temppsd, sizeof temppsd, chosen)) return false;
    if (pen == nullptr) return true;
    // Both writers go through a file beside the target, which keeps its old contents on failure.
    const bool tiff = chosen.find(".tif") != std::string::npos;
    const bool written = tiff ? pen->Pattern.SaveToTIFF(chosen.c_str()) : pen->Pattern.SaveToPSD(chosen.c_str());
    if (!written) ShowMapWriteError(chosen.c_str(), "TEXTURE_SAVING");
    return true;
}

void PenInterface::SavePtexColor() {
    static char folder[512] = "UserData\\";
    SavePtexChannel(folder, 0);
}

void PenInterface::SavePtexAbsPos() {
    static char folder[512] = "UserData\\";
    SavePtexChannel(folder, 3);
}
