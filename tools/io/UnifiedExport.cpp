/*
 * Turns the paint mesh into a model file with its maps, falling back to the voxel surface when the
 * mesh yields no positions. One run object passes through the fill steps for geometry, surfaces,
 * polygons and patch texels, which add to the same mesh container; that is then optionally
 * coarsened and saved. The global settings steer the steps, so they are read and settled before
 * the run is set up. The run's face table and counts have to be in place before the first fill
 * step.
 */
#include "tools/io/UnifiedExport.h"

#include "ClassEngine/reflection/Enumerators.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/EdgeFill.h"
#include "framework/meshes/cMeshIO.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/polysculpt/limit/MeshCoarsing.h"
#include "tools/io/ExportOpt.h"
#include "tools/io/LayerMapFaces.h"
#include "tools/io/LayerMaps.h"
#include "tools/io/UnifiedExportSteps.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/StoredToolData.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <cctype>
#include <string>

namespace {

bool SameNoCase(const std::string& a, const char* b) {
    const std::string other = b;
    if (a.size() != other.size()) return false;
    // The casts are needed because toupper is undefined for negative values other than EOF; the
    // length test above keeps the index inside both texts.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper((unsigned char)a[i]) != std::toupper((unsigned char)other[i])) return false;
    return true;
}

void RefillLayerNames(PolyMesh& m) {
    Enumerator* e = ENUM.Get("NZLAYERS");
    if (e == nullptr) return;
    e->Clear();
    // Layer 0 is left out and the values start at 0, so layer position 3 gets the value 2;
    // AddMorphTargets adds the 1 back.
    for (int i = 1; i < m.Layers.NValues; ++i) e->Add(m.Layers[i]->Name.GetText(), unsigned(i - 1));
}

bool HasPtex(PolyMesh& m) {
    for (int i = 0; i < m.RenderTargets.NValues; ++i)
        if (m.RenderTargets[i] != nullptr && m.RenderTargets[i]->PatchSpace != nullptr) return true;
    return false;
}

// The settings that the UV layout export overrides for itself. That export does not write
// "Export.xml", so they are put back when it ends: a later export that finds no file (or an
// exchange request that stores what it finds in memory) must not inherit them.
class LayoutOverrides {
public:
    explicit LayoutOverrides(bool active)
        : active_(active), resolution_(bc.ExportResolution), colour_(bc.ExportColor), specular_(bc.ExportSpecular),
          normal_(bc.ExportNormalmap), displacement_(bc.ExportDispl), depthFromLayer0_(bc.PickDepthFromLayer0) {}
    ~LayoutOverrides() {
        if (!active_) return;
        bc.ExportResolution = resolution_;
        bc.ExportColor = colour_;
        bc.ExportSpecular = specular_;
        bc.ExportNormalmap = normal_;
        bc.ExportDispl = displacement_;
        bc.PickDepthFromLayer0 = depthFromLayer0_;
    }
    LayoutOverrides(const LayoutOverrides&) = delete;
    LayoutOverrides& operator=(const LayoutOverrides&) = delete;

private:
    bool active_;
    unsigned resolution_;
    bool colour_, specular_, normal_, displacement_, depthFromLayer0_;
};

// Raw is a flat list: a head whose first number is the corner count, then that many corners. For a
// quad and a triangle the heads lie at 0 and 5, the walk ends at 9 and the result is 2. A head
// with count 0 is stepped over uncounted, and a negative one ends the walk.
int CountPolygons(const comms::cMeshConatainer& c) {
    int polygons = 0;
    for (int i = 0; i < c.Raw.Count() && c.Raw[i][0] >= 0; i += c.Raw[i][0] + 1)
        if (c.Raw[i][0] > 0) ++polygons;
    return polygons;
}

// Settings and dialog; 0 to go on, else the result that ends the export.
int Settle(PolyMesh& m, int mode) {
    // Returns before SaveExportSettings, so the overrides do not reach the stored settings.
    // Resolution 0 selects the low-polygon mesh.
    if (mode == 1) {
        bc.ExportColor = bc.ExportSpecular = bc.ExportNormalmap = bc.ExportDispl = false;
        bc.ExportResolution = 0;
        bc.Morphs.reset_class(&bc.Morphs);
        bc.PickDepthFromLayer0 = bc.PickSourcePositions = false;
        return 0;
    }
    if (!(m.InExchangeImport && m.SkipExport)) {
        if (OkCancel.NValues == 0) InitStdButtons();
        const int pressed = ShowModalMessageBox(TextManager::GetText("EXPORT_OPTIONS"),
                                                TextManager::GetText("EXPORT_CAPTION"), OkCancel, 0, &bc, nullptr, nullptr);
        if (pressed != 1) return pressed - 1;
    }
    SaveExportSettings();
    return 0;
}

// Drive and folder of the maps: the target's, or those of the exchange request's texture path.
std::string TextureFolder(PolyMesh& m, const ExportPathParts& target) {
    if (m.InExchangeImport && !m.ExchangeTexOutput.IsEmpty()) {
        const ExportPathParts out = SplitExportPath(m.ExchangeTexOutput.ToCharPtr());
        return out.drive + out.folder;
    }
    return target.drive + target.folder;
}

} // namespace

void AddUsedTexture(const char* text) { UsedTextures.emplace_back(text != nullptr ? text : ""); }

int PerformUnifiedExport(PolyMesh* mesh, const char* path, int mode) {
    if (mesh == nullptr || path == nullptr) return kUnifiedExportFailed;
    PolyMesh& m = *mesh;
    UsedTextures.clear();
    CreateBasicEnum();
    const ExportPathParts target = SplitExportPath(path);
    RefillLayerNames(PMS);
    ReadExpportSettings();
    // Set after the settings are read, so that the mode decides and not a stored value.
    bc.PickSourcePositions = mode == 2;
    bc.MeasurementScale = GeneralPen::MeasureScale;
    const bool ptex = HasPtex(m);
    bc.TargetIsLwo = SameNoCase(target.extension, ".LWO");
    // Must stand between the reading and Settle: it copies the settings as read, and Settle then
    // overwrites them. Its destructor covers each return from here on.
    const LayoutOverrides restore(mode == 1);
    if (const int ended = Settle(m, mode)) return ended;
    // Without base faces the low-polygon mesh would be empty, so the full mesh is exported
    // instead.
    if (bc.ExportResolution == 0 && CountFaceTable(m, m.BaseFaceVerts).faces == 0) bc.ExportResolution = 1;

    UseFillEdges = bc.CreatePadding;
    // Stays on until the file is saved; a return added before the reset would leave it on for
    // later work.
    AutoUseFillPrevResult = true;
    comms::cMeshConatainer container;
    UnifiedExportRun run{m, container, target, TextureFolder(m, target), mode, false, false, false, nullptr, {}, false, {}};
    run.lowPoly = bc.ExportResolution == 0;
    run.perPixel = PenInterface::DetectDP();
    run.ptex = ptex;
    // The counts are taken from the chosen table and bound the loops of the fill steps, so the
    // table comes first.
    run.faces = run.lowPoly ? &m.BaseFaceVerts : &m.FaceVerts;
    run.counts = CountFaceTable(m, *run.faces);
    FillExportGeometry(run);
    FillExportSurfaces(run);
    FillExportPolygons(run);
    if (bc.ApplyMeasurementScale)
        for (int v = 0; v < container.Positions.Count(); ++v) container.Positions[v] *= bc.MeasurementScale;
    if (!bc.PreserveInitialNodes)
        for (int s = 0; s < container.Materials.Count(); ++s) container.Materials[s].Chunks.Free();
    if (container.Positions.Count() == 0 && CurVObj != nullptr)
        CurVObj->ToRawMesh(std::string(path).find(".stl") == std::string::npos, false, &container,
                           comms::cMat4::Identity, true, 0.0f);
    FillExportPtex(run);
    if (bc.CoarseMesh) PerformCoarsing(container);
    // A model file without a polygon would be reported as saved while the work is not in it.
    const bool written = CountPolygons(container) > 0 && comms::cMeshIO::SaveMesh(container, path);
    AutoUseFillPrevResult = false;
    if (written) return 0;
    ShowMapWriteError(path, "EXPORT_CAPTION");
    return kUnifiedExportFailed;
}

// The passed mesh is ignored; the global PMS is exported.
int SaveSrcObj(PolyMesh&, const char* path, bool, bool source) {
    return PerformUnifiedExport(&PMS, path, source ? 2 : 0);
}

void SaveDiffuseAndSpecular(PolyMesh& mesh, const char* colourPath, const char* specularPath, bool currentOnly) {
    mesh.SelRTSize();
    ShowGlobalProgress("SAVING_TEXTURES_PROGRESS", 0, 4);
    if (colourPath != nullptr) SaveTexture(mesh, colourPath, currentOnly);
    if (specularPath != nullptr) SaveSpecular(mesh, specularPath, currentOnly);
    ShowGlobalProgress("SAVING_TEXTURES_PROGRESS", 4, 4);
}
