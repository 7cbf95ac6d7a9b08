// Render targets with texel stores for the UV sets of a per-pixel import.
#include "tools/io/DPImportTargets.h"

#include "framework/images/cImage.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"
#include "paint/mesh/PaintMeshDialogs.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "tools/io/DPImportSettings.h"
#include "tools/io/DPImportSteps.h"
#include "tools/io/DispMapFiles.h"
#include "tools/io/NormalMapFiles.h"
#include "ui/options/AppOptions.h"

#include <algorithm>

namespace {

bool Named(const _str& name) { return name.GetText() != nullptr && name.GetText()[0] != 0; }

// The options' lists offer 512 << n pixels up to 16384 (n = 5).
constexpr int kLargestSizeOption = 5;

int SizeOption(int pixels) {
    // Finds the smallest offered size that holds the pixels: 1500 gives n = 2 (2048). Anything up
    // to 512, also 0, gives 0, and anything beyond 16384 stays at 5.
    int n = 0;
    while (n < kLargestSizeOption && (512 << n) < pixels) ++n;
    return n;
}

} // namespace

void AddPerPixelTarget(PolyMesh& mesh, int uvSet) {
    MRenderTarget* target = AppendImportTarget(mesh, uvSet);
    // Only the names are noted here. The maps can be painted only once `FillPerPixelTarget` has
    // given the target its size and store.
    const UVSetMaps maps = MapsOfUVSet(mesh, uvSet);
    target->SubPatchLevel = 0;
    target->DrawMicrovertices = target->SkipNormalmap = false;
    target->ExtTextureName.Assign(maps.Color.c_str());
    target->Text1.Assign(maps.Specular.c_str());
    target->Text2.Assign(maps.Normal.c_str());
    target->Text3.Assign(maps.Displacement.c_str());
}

void FillPerPixelTarget(PolyMesh& mesh, int k, float unit) {
    MRenderTarget* target = mesh.RenderTargets[k];
    if (target == nullptr) return;
    target->UseExternalTexture = true;
    // A store from an earlier fill is released first; the target owns its store, and deleting null
    // does nothing.
    delete target->Store;
    target->Store = new ModelPointsScope;
    // Stands in with the default sizes when there is no dialog entry k; it must live as long as
    // `entry` may point to it.
    const ImpUV2 fallback;
    const ImpUV2* entry = k < DPS.UVSets.NValues && DPS.UVSets[k] != nullptr ? DPS.UVSets[k] : &fallback;
    target->rtSizeX = DPTextureWidth(*entry);
    target->rtSizeY = DPTextureHeight(*entry);
    ModelPointsScope& store = *target->Store;
    store.CreateTextures(target->rtSizeX, target->rtSizeY);
    store.CreateFromMesh(&mesh, k, true);
    // The target shows the store's own textures, so these handles are taken after `CreateTextures`
    // and have to be renewed whenever the store is replaced.
    target->ColorTexture = store.ColorRT;
    target->NormalTexture = store.NormalRT;

    // Every map goes into this target's store, also when the target has no colour map, and is
    // measured against its size.
    mesh.CurrRT = k;
    mesh.SelRTSize();
    if (Named(target->ExtTextureName)) {
        comms::cImage image;
        // The image is turned over before it is applied; if loading or flipping fails, the colour
        // map is left out and the other maps still follow.
        if (LoadRgbaImage(image, target->ExtTextureName.GetText()) && image.Flip()) mesh.ApplyTexture(image, true);
    }
    if (Named(target->Text1)) {
        const int id = IRS->GetTextureID(target->Text1.GetText(), false);
        if (id != -1) mesh.ApplySpecular(id, true);
    }
    if (Named(target->Text2)) LoadNormalmap(mesh, target->Text2.GetText(), true, true);
    if (Named(target->Text3)) {
        const DPDisplacementMap map = ParseDPDisplacementName(target->Text3.GetText(), unit);
        // The target keeps the bare file name; the "-bm" option and its number live on only in
        // `map.Scale`.
        target->Text3.Assign(map.Path.c_str());
        LoadLayerDisplacement(mesh, map.Path.c_str(), map.Scale, true, map.Exr ? ZEROBASED : GREYBASED);
    }
}

// Width and height are maximised separately and may come from different targets: 2048 x 512 and
// 1024 x 1024 give 2048 x 1024, that is the options 2 and 1.
void SetTextureSizeOptions(PolyMesh& mesh) {
    int width = 0, height = 0;
    for (int k = 0; k < mesh.RenderTargets.NValues; ++k) {
        const MRenderTarget* target = mesh.RenderTargets[k];
        if (target == nullptr) continue;
        width = std::max(width, target->rtSizeX);
        height = std::max(height, target->rtSizeY);
    }
    AppOptions::TexSizeX = SizeOption(width);
    AppOptions::TexSizeY = SizeOption(height);
}
