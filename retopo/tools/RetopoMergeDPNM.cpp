// The merge as a per-texel paint mesh with a baked normal map and, over voxel volumes, the
// volumes' ambient occlusion in a layer of its own.
#include "retopo/tools/RetopoTool.h"

#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"
#include "paint/layers/BlendModes.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/RenderTargets.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelBlocks.h"
#include "retopo/tools/BakeProjection.h"
#include "retopo/tools/BakeTextureTool.h"
#include "retopo/tools/RetopoMergeSteps.h"
#include "tools/io/MeshConversionCheck.h"
#include "tools/io/TangentSpace.h"
#include "ui/files/AskAboutUV.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <cstring>
#include <memory>

namespace {

constexpr const char* kNormalmap = "Normalmap";
constexpr const char* kBakedOcclusion = "BakedOcclusion";
// The blend kind of a baked occlusion layer.
constexpr int kOcclusionOp = 23;

OneLayerInfo* LayerWithId(PolyMesh& mesh, int id) {
    for (int k = 0; k < mesh.Layers.NValues; ++k)
        if (mesh.Layers[k] != nullptr && mesh.Layers[k]->LayerID == id) return mesh.Layers[k];
    return nullptr;
}

// The layer of that id in `mesh` (made when missing), named and, when `kind` is not -1, given
// that blend kind.
void NameLayer(PolyMesh& mesh, int id, const char* name, int kind = -1) {
    OneLayerInfo* layer = LayerWithId(mesh, id);
    if (layer == nullptr) {
        mesh.AddLayer(false, -1, id);
        layer = LayerWithId(mesh, id);
    }
    if (layer == nullptr) return;
    layer->Name.Assign(name);
    if (kind != -1) layer->ColorOp = kind;
}

bool Named(const OneLayerInfo* layer, const char* name) {
    return layer != nullptr && layer->Name.GetText() != nullptr && std::strcmp(layer->Name.GetText(), name) == 0;
}

// The normal-map layer of the scene: the first one of the normal-map kind, whatever its name,
// else a new one.
int NormalmapLayer() {
    for (int k = 0; k < PMS.Layers.NValues; ++k)
        if (PMS.Layers[k] != nullptr && PMS.Layers[k]->ColorOp == kNormalMapOp) return PMS.Layers[k]->LayerID;
    const int id = PMS.AddLayer(false, -1, -1);
    NameLayer(PMS, id, kNormalmap, kNormalMapOp);
    return id;
}

// The one occlusion layer of the scene, last in the stack: the last one so named is kept and
// moved there, every other one deleted; a new one when there was none.
int OcclusionLayer() {
    int kept = -1;
    for (int k = 0; k < PMS.Layers.NValues; ++k)
        if (Named(PMS.Layers[k], kBakedOcclusion)) kept = PMS.Layers[k]->LayerID;
    for (int k = PMS.Layers.NValues - 1; k >= 0; --k) {
        if (Named(PMS.Layers[k], kBakedOcclusion) && PMS.Layers[k]->LayerID != kept)
            PMS.DeleteLayer(PMS.Layers[k]->LayerID, false);
    }
    if (kept >= 0) {
        const int last = PMS.Layers[PMS.Layers.NValues - 1]->LayerID;
        if (last != kept) PMS.PlaceLayer(kept, last, true);
    } else {
        kept = PMS.AddLayer(false, -1, -1);
    }
    NameLayer(PMS, kept, kBakedOcclusion, kOcclusionOp);
    return kept;
}

LayerQuad* BlockOf(MapQuad& quad, int id) {
    for (int k = 0; k < quad.Layers.NValues; ++k)
        if (quad.Layers[k] != nullptr && quad.Layers[k]->LayerID == id) return quad.Layers[k];
    return nullptr;
}

template <class F>
void ForEachBlockPair(PolyMesh& mesh, int from, int to, F visit) {
    for (int t = 0; t < mesh.RenderTargets.NValues; ++t) {
        MRenderTarget* target = mesh.RenderTargets[t];
        if (target == nullptr || target->Store == nullptr) continue;
        hash_context ctx;
        target->Store->Quads.start_scan(ctx);
        while (MapQuad** quad = target->Store->Quads.next(ctx)) {
            if (*quad == nullptr) continue;
            LayerQuad* a = BlockOf(**quad, from);
            LayerQuad* b = BlockOf(**quad, to);
            if (a != nullptr && b != nullptr) visit(*a, *b);
        }
    }
}

} // namespace

void MoveOcclusionIntoLayer(PolyMesh& mesh, int normalLayer, int occlusionLayer) {
    // Every block with normals gets an occlusion block, empty.
    ModelPointsScope::CopyLayer(&mesh, normalLayer, occlusionLayer, true);
    double sum = 0;
    long long count = 0;
    ForEachBlockPair(mesh, normalLayer, occlusionLayer, [&](LayerQuad& normals, LayerQuad&) {
        for (const OneLayerPoint2D& p : normals.Points)
            if (p.Specular >= 128) sum += p.Specular, ++count;
    });
    // Scaled so that the mean of the lit texels is 128; at least 128, so no value passes 255.
    const double factor = count > 0 ? 128.0 / (sum / double(count)) : 1.0;
    ForEachBlockPair(mesh, normalLayer, occlusionLayer, [&](LayerQuad& normals, LayerQuad& occlusion) {
        for (int k = 0; k < kQuadTexels; ++k) {
            const unsigned v = unsigned(double(normals.Points[k].Specular) * factor);
            normals.Points[k].Specular = 0;
            occlusion.Points[k].Color = 0xFF000000u | (v << 16) | (v << 8) | v;
        }
    });
}

void RetopoTool::MergeIntoSceneDPNM() {
    if (CurVObj != nullptr &&
        ShowModalMessageBox(TextManager::GetText("DPNM_Description"), " ", OkCancel, 0, &DPParam, nullptr, nullptr) != 1)
        return;
    VolumeObject::EstimateAllObjectsColor();
    dpparam_bake = DPParam.BakeLocalOcclusion && GlobalScanVoxels;
    dpparam_length = DPParam.RayCastingLength;
    DropUnusedSceneLayers();
    AskAboutUVStyle = 1;
    ClearVolLayers();
    AcceptWrong = true;
    std::unique_ptr<PolyMesh> added = ReadBackPerTexel(Mesh, true);
    if (added != nullptr) {
        global_bk_dest_layer_color = global_bk_dest_layer = -1;
        AskAboutScan();
        if (PMS.Verts.NValues > 0 && GlobalScanPolygons) global_bk_dest_layer_color = PMS.AddLayer(false, -1, -1);
        CreateVolLayers(PMS);
        const int colour = global_bk_dest_layer_color;
        if (colour >= 0) NameLayer(PMS, colour, "Color");
        const int normals = global_bk_dest_layer = NormalmapLayer();
        NameLayer(*added, normals, kNormalmap, kNormalMapOp);
        ModelPointsScope::CopyLayer(added.get(), 0, normals, false);
        if (colour >= 0) {
            NameLayer(*added, colour, "Color");
            ModelPointsScope::CopyLayer(added.get(), 0, colour, false);
        }
        FillVolLayers(*added);
        BakeTextureTool projection;
        projection.ProjectNormals = true;
        added->CalcNormals();
        CreateTangentSpace(*added, added->FaceVerts, false, true);
        projection.ProjectMeshOnOtherMesh(&PMS, added.get());
        if (DPParam.BakeLocalOcclusion && CurVObj != nullptr) {
            const int occlusion = OcclusionLayer();
            NameLayer(*added, occlusion, kBakedOcclusion, kOcclusionOp);
            MoveOcclusionIntoLayer(*added, normals, occlusion);
        }
        global_bk_dest_layer = 1;
        global_bk_dest_layer_color = -1;
        ThickenPerTexel(*added, RetopoExtrusion);
        AskAboutUVStyle = 0;
        PMS.CombineWith(added.get());
        PMS.CurrLayer = 1;
        RemoveUntouchedLayers();
    }
    RefreshTexelStores();
    AcceptWrong = false;
    VolumeObject::ClearAllEstimateStructures();
}
