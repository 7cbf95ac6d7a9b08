// The texture file commands that do not loop over UV sets: a normal map read into a new layer,
// a pen's pattern written out and read back, and the Ptex channels of the paint mesh.
#include "framework/meshes/cData.h"
#include "framework/platform/FileDialogs.h"
#include "framework/render/IRenderSystem.h"
#include "paint/aux/PtexMeshCodec.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/LayerMapFaces.h"
#include "tools/io/NormalMapFiles.h"
#include "ui/files/CommandFolders.h"
#include "ui/files/PatternFileKinds.h"
#include "ui/interface/PenInterface.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// The pen pattern dialogs' folder.
char temppsd[512] = "UserData\\";

// One Ptex channel of the paint mesh (every face: no UV set is asked), written to or read from
// the chosen file. A file that could not be written is reported with its path and the old one
// stays; the reader reports its own errors.
void PtexChannel(char* folder, int channel, bool save) {
    std::unique_ptr<BasicFileDialog> dialog;
    if (save)
        dialog = std::make_unique<SaveFileDialog>();
    else
        dialog = std::make_unique<OpenFileDialog>();
    dialog->AddFilter("ptx - files", "*.ptx");
    if (save) dialog->SetDefaultExtension("ptx");
    std::string chosen;
    if (!ShowCommandDialog(*dialog, "LOADTEX", folder, 512, chosen)) return;
    comms::cData data;
    data.SetFilePn(chosen.c_str(), save);
    if (!save)
        cMeshPtex_Decode(&PMS, data, channel);
    else if (!cMeshPtex_Encode(&PMS, &data, channel))
        ShowMapWriteError(chosen.c_str(), "TEXTURE_SAVING");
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
    const bool written = IsTiffPath(chosen.c_str()) ? pen->Pattern.SaveToTIFF(chosen.c_str()) : pen->Pattern.SaveToPSD(chosen.c_str());
    if (!written) ShowMapWriteError(chosen.c_str(), "TEXTURE_SAVING");
    return true;
}

bool PenInterface::LoadPenFromPSD(PatternPen* pen) {
    OpenFileDialog dialog;
    dialog.AddFilter("psd - files", "*.psd");
    dialog.AddFilter("tif - files", "*.tif");
    std::string chosen;
    if (!ShowCommandDialog(dialog, "PSD1", temppsd, sizeof temppsd, chosen)) return false;
    if (pen == nullptr) return true;
    if (IsTiffPath(chosen.c_str()))
        pen->Pattern.ReadFromTIFF(chosen.c_str());
    else
        pen->Pattern.ReadFromPSD(chosen.c_str());
    // The previews are made again from the new pattern when next asked for.
    for (int* preview : {&pen->PreviewTexture, &pen->PreviewTextureBW}) {
        if (*preview >= 0) IRS->DeleteTexture(*preview);
        *preview = -1;
    }
    return true;
}

// Channels: 0 colour, 1 specular, 2 depth, 3 absolute position, 4 vector displacement.
#define PTEX_COMMAND(Name, channel, save)        \
    void PenInterface::Name() {                  \
        static char folder[512] = "UserData\\"; \
        PtexChannel(folder, channel, save);      \
    }
PTEX_COMMAND(SavePtexColor, 0, true)
PTEX_COMMAND(SavePtexSpecular, 1, true)
PTEX_COMMAND(SavePtexDisp, 2, true)
PTEX_COMMAND(SavePtexAbsPos, 3, true)
PTEX_COMMAND(SavePtexVDisp, 4, true)
PTEX_COMMAND(LoadPtexColor, 0, false)
PTEX_COMMAND(LoadPtexSpecular, 1, false)
PTEX_COMMAND(LoadPtexDisp, 2, false)
PTEX_COMMAND(LoadPtexAbsPos, 3, false)
PTEX_COMMAND(LoadPtexVDisp, 4, false)
#undef PTEX_COMMAND
