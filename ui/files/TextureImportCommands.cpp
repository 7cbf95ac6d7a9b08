// The image imports of the Textures and Layers menus: a colour or specular image painted into
// the current layer, a dropped picture as a new layer, and the layer sets read back from
// layered PSD, EXR and layer-list files.
// Each asks the UV set to import into, then its file; a refusal or a cancel changes nothing.
#include "framework/images/cImage.h"
#include "framework/platform/FileDialogs.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"
#include "paint/aux/LayerFileReaders.h"
#include "paint/mesh/MeshInCell.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/files/CommandFolders.h"
#include "ui/files/PictureLayers.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/Widgets.h"

#include <filesystem>

#include <string>

namespace {

// The dialog of every image import: one filter, the UV set question, the "LOADTEX" folder.
// True with the chosen path.
bool AskImportFile(const char* filterName, const char* patterns, char* folder, std::string& chosen) {
    OpenFileDialog dialog;
    dialog.AddFilter(filterName, patterns);
    if (!PenInterface::SelectCurrentUVSetToImport(false)) return false;
    return ShowCommandDialog(dialog, "LOADTEX", folder, 512, chosen);
}

constexpr const char* kImages = "tga,bmp,png,jpg,dds - files";
constexpr const char* kImagePatterns = "*.tga;*.bmp;*.png;*.jpg;*.dds";

// A reference texture set shows its image as is: the file replaces that image and the draw
// meshes are made again; nothing is painted.
void ReplaceReferenceImage(MRenderTarget& target, const char* path) {
    target.ColorTexture = IRS->GetTextureID(path, false);
    target.ExtTextureName.Assign(path);
    hash_context scan;
    PMS.CellMeshes.start_scan(scan);
    while (MeshInCell** cell = PMS.CellMeshes.next(scan)) {
        (*cell)->Valid = false;
        (*cell)->Changed = true;
    }
    PolyMesh::GeoChanged = true;
    PMS.CreateMeshes();
}

// A picture as the layers take it: RGBA, bottom row first. False when it cannot be read.
bool ReadPicture(const char* path, comms::cImage& image) {
    if (!LoadRgbaImage(image, path)) return false;
    image.Flip();
    return true;
}

void LayerSetImport(const char* filterName, const char* patterns, char* folder, bool (*read)(const char*)) {
    std::string chosen;
    if (AskImportFile(filterName, patterns, folder, chosen)) read(chosen.c_str());
}

} // namespace

void PenInterface::LoadTexture() {
    static char folder[512] = "UserData\\";
    std::string chosen;
    if (!AskImportFile(kImages, kImagePatterns, folder, chosen)) return;
    if (PMS.CurrRT >= 0 && PMS.CurrRT < PMS.RenderTargets.NValues && PMS.RenderTargets[PMS.CurrRT]->IsRef()) {
        ReplaceReferenceImage(*PMS.RenderTargets[PMS.CurrRT], chosen.c_str());
        return;
    }
    comms::cImage image;
    if (ReadPicture(chosen.c_str(), image)) PMS.ApplyTexture(image, true);
}

bool DropTextureLayer() {
    const std::string path = Widgets::LastDroppedFile.GetText();
    if (!PenInterface::SelectCurrentUVSetToImport(false)) return true;
    const int id = PMS.AddLayer(true, -1, -1);
    if (OneLayerInfo* layer = PMS.GetLayer(id)) layer->Name.Assign(std::filesystem::path(path).filename().string().c_str());
    // A picture that cannot be read leaves the new layer empty; the reader has told why.
    comms::cImage image;
    if (ReadPicture(path.c_str(), image)) PMS.ApplyTexture(image, true);
    return true;
}

void PenInterface::LoadSpecular() {
    static char folder[512] = "UserData\\";
    std::string chosen;
    if (!AskImportFile(kImages, kImagePatterns, folder, chosen)) return;
    const int texture = IRS->GetTextureID(chosen.c_str(), false);
    if (texture != -1) PMS.ApplySpecular(texture, true);
}

void PenInterface::LoadLayers() {
    static char folder[512] = "UserData\\";
    LayerSetImport("psd - files", "*.psd", folder, LoadLayersFromPSD);
}

void PenInterface::LoadLayersSpec() {
    static char folder[512] = "UserData\\";
    LayerSetImport("psd - files", "*.psd", folder, LoadSpecLayersFromPSD);
}

void PenInterface::LoadLayersExr() {
    static char folder[512] = "UserData\\";
    LayerSetImport("exr - files", "*.exr", folder, LoadLayersFromEXR);
}

void PenInterface::LoadLayersExrPsd() {
    static char folder[512] = "UserData\\";
    LayerSetImport("layers_xml - files", "*.layers_xml", folder, LoadLayersFromEXRPSD);
}
