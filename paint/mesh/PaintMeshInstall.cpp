// What the layers below the paint mesh ask of the scene mesh, answered by `PMS`.
#include "paint/mesh/PaintMeshInstall.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/render/DebugOverlay.h"
#include "MC/render/VolumeRenderHooks.h"
#include "MC/tool/RawMeshHooks.h"
#include "tools/geometry/handles/HandleHooks.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/tool/VoxelCurveHooks.h"
#include "MC/tool/VoxelInputHooks.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "framework/render/cRender.h"
#include "paint/brush/TexturePattern.h"
#include "paint/mesh/MeshDrawing.h"
#include "paint/mesh/MeshInCell.h"
#include "paint/mesh/PaintMeshUndoViews.h"
#include "paint/mesh/PickHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/MeshDrawing.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/ToolHooks.h"
#include "ui/tools/UndoHooks.h"

#include <vector>

namespace {

// The active box the frame step keeps for the scene mesh.
struct ActiveBox {
    // `Set` tells a box that was never given apart from one that happens to be all zero.
    ToolBox Box{};
    bool Set = false;
};
ActiveBox g_Active;

// Both the frame step and the surface code store here, so the latest box replaces the earlier one,
// whichever side sent it.
void KeepActiveBox(const ToolBox& box) { g_Active = ActiveBox{box, true}; }

// The pen shows that it paints nothing while the layer it would paint on is hidden.
bool CurrentLayerHidden() {
    // `CurrLayer` holds a layer id, not a position in the stack, hence the search. An id that no
    // layer carries counts as not hidden.
    for (int i = 0; i < PMS.Layers.NValues; ++i) {
        if (PMS.Layers[i]->LayerID == PMS.CurrLayer) return !PMS.Layers[i]->Visible;
    }
    return false;
}

// The visibility saved while the whole volume is worked on without the paint mesh.
struct HiddenState {
    // Both lists are matched to the mesh by index, so they fit as long as sub-objects and faces
    // are not reordered between hiding and restoring.
    std::vector<bool> Objects;
    std::vector<bool> Faces;
};
HiddenState g_Hidden;

// A mesh without vertices, or with bounds of no extent along x, has no box; `min` and `max` are
// then left as the caller had them. Otherwise the bounds are multiplied by `Scale`, without adding
// `Shift`.
bool SceneMeshBox(comms::cVec3& min, comms::cVec3& max) {
    const AABoundBox& b = PMS.Bounds;
    if (PMS.Verts.NValues == 0 || !(b.Max.x - b.Min.x != 0)) return false;
    min = b.Min * PMS.Scale;
    max = b.Max * PMS.Scale;
    return true;
}

// Needs a restore before it is called again: a second call in a row would save the flags this one
// has just cleared, and the earlier visibility would be lost.
void HidePaintMesh() {
    g_Hidden.Objects.clear();
    g_Hidden.Faces.clear();
    for (int i = 0; i < PMS.SubObjects.NValues; ++i) {
        g_Hidden.Objects.push_back(PMS.SubObjects[i]->Visible);
        PMS.SubObjects[i]->Visible = false;
    }
    for (int i = 0; i < PMS.Faces.NValues; ++i) {
        g_Hidden.Faces.push_back(PMS.Faces[i].Visible);
        PMS.Faces[i].Visible = false;
    }
}

// Each loop stops at the shorter of the mesh and the saved list. With 10 saved faces and 12
// present now, the last two keep their current flag.
void RestorePaintMesh() {
    for (int i = 0; i < PMS.SubObjects.NValues && size_t(i) < g_Hidden.Objects.size(); ++i) {
        PMS.SubObjects[i]->Visible = g_Hidden.Objects[size_t(i)];
    }
    for (int i = 0; i < PMS.Faces.NValues && size_t(i) < g_Hidden.Faces.size(); ++i) {
        PMS.Faces[i].Visible = g_Hidden.Faces[size_t(i)];
    }
    // Dropping the saved flags makes a second restore leave visibility alone, though it still sets
    // the current layer to id 1.
    g_Hidden = HiddenState{};
    PMS.CurrLayer = 1;
}

// After a device reset every render mesh is made again.
void ClearCellMeshFlags() {
    // The cell entries stay in the hash and are just marked invalid; null entries are passed over.
    hash_context ctx;
    PMS.CellMeshes.start_scan(ctx);
    while (MeshInCell** m = PMS.CellMeshes.next(ctx)) {
        if (*m != nullptr) (*m)->Valid = false;
    }
}

// A texture id of -1 means the target has no such texture, and colour and normal are tested apart
// because either can be absent.
void SetRenderTargetSamplers(int samplerState) {
    for (int i = 0; i < PMS.RenderTargets.NValues; ++i) {
        const MRenderTarget* rt = PMS.RenderTargets[i];
        if (rt == nullptr) continue;
        if (rt->ColorTexture != -1) comms::cRender::SetSamplerState(rt->ColorTexture, samplerState);
        if (rt->NormalTexture != -1) comms::cRender::SetSamplerState(rt->NormalTexture, samplerState);
    }
}

// A session starts on 256 x 256 textures with the default pattern placed at its own size.
void PrepareScene() {
    // The pattern has to be loaded before the loop, which reads its width and height for both the
    // material and the mask placement.
    PMS.TexWidth = PMS.TexHeight = 256;
    TP.LoadTexture("textures\\pens\\rock.tga", false);
    for (TexturePatternTransform* placement : {&TransMtl, &TransMask}) {
        placement->PatternWidth = float(TP.getWidth());
        placement->PatternHeight = float(TP.getHeight());
        placement->tex_reset();
    }
}

// The volume pass draws the scene mesh into its shadow map (1) and with its shadows (2); the
// mesh keeps its own shaders otherwise.
void DrawInVolumePass(int shadowMode) {
    // The override is shared state that `Render` runs under, so it is put back afterwards. It
    // returns to 0 rather than to its former value, so these calls do not nest.
    PMS.ShaderOverride = shadowMode;
    PMS.Render();
    PMS.ShaderOverride = 0;
}

// The points the volume pass fits its shadow map around.
void VisitScenePoints(void (*visit)(const comms::cVec3& p, void* context), void* context) {
    // Every vertex is reported, those of hidden faces included. `context` is handed through
    // untouched for the callback's own use.
    for (int i = 0; i < PMS.Verts.NValues; ++i) {
        const VertexPos& v = PMS.Verts[i];
        visit(comms::cVec3(v.x, v.y, v.z) * PMS.Scale, context);
    }
}

// 0 draws the full mesh; 1 passes true to the low-poly drawing and any other value, such as 2,
// passes false.
void DrawSceneMesh(int viewLoPoly) {
    if (viewLoPoly != 0) {
        PMS.DrawLoPolyMesh(viewLoPoly == 1);
    } else {
        PMS.Render();
    }
}

} // namespace

// The lambdas capture nothing, as plain function pointers require, and read `PMS` when they are
// called, so they follow the scene as it changes. Installing again merely assigns the same
// pointers.
void InstallPaintMeshHooks() {
    VolumeRenderHooks::SetShaderDefaults = SetShaderDefaults;
    VolumeRenderHooks::DrawAABB = DrawAABB;
    VolumeRenderHooks::DrawAABB2 = DrawAABB2;
    VolumeRenderHooks::DrawPaintMesh = DrawInVolumePass;
    VolumeRenderHooks::PaintMeshPoints = VisitScenePoints;
    RawMeshHooks::SetShaderDefaults = SetShaderDefaults;
    HandleHooks::SetShaderDefaults = SetShaderDefaults;
    PaintPickHooks::AddDbgLine = [](comms::cVec3 a, comms::cVec3 b, unsigned ca, unsigned cb) { AddDbgLine(a, b, ca, cb); };
    PaintPickHooks::AddDbgAABB2 = AddDbgAABB2;
    VoxelPickHooks::ProcessPressure = ProcessPressure;
    using U = PaintMeshUndoHooks;
    U::FaceCount = [] { return PMS.Faces.NValues; };
    U::Face = SceneFaceView;
    U::Vertex = SceneVertexView;
    U::Corner = SceneCornerView;
    U::FaceCorners = SceneFaceCorners;
    U::ResizeFace = ResizeSceneFace;
    U::InvalidateFaceGeometry = [](int face) { PMS.InvalidateFaceGeometry(unsigned(face), true, true); };
    // The layer goes out as an untyped pointer, so the undo code needs no knowledge of the layer
    // type.
    U::GetLayer = [](int id) -> void* { return PMS.GetLayer(id); };
    U::CalcNormals = [] { PMS.CalcNormals(); };
    // Each recorded undo step marks the low-poly mesh as out of date.
    UndoHooks::MarkStepRecorded = [] { PMS.LowPolyDirty = true; };

    using F = FrameStepHooks;
    F::InitClassList = InitClassList;
    F::ClearScene = [] { PMS.Clear(false); };
    F::PrepareScene = PrepareScene;
    F::HasFaces = [] { return PMS.Faces.NValues > 0; };
    F::SceneHasVertices = [] { return PMS.Verts.NValues > 0; };
    F::CurrentLayer = [] { return PMS.CurrLayer; };
    // An index outside the mesh answers 1, the same as a face whose `Editable` is 1.
    F::FaceState2 = [](int face) { return face >= 0 && face < PMS.Faces.NValues ? int(PMS.Faces[face].Editable) : 1; };
    F::ClearCellMeshFlags = ClearCellMeshFlags;
    F::SetGeoChanged = [] { PolyMesh::GeoChanged = true; };
    F::SetRenderTargetSamplers = SetRenderTargetSamplers;
    F::RenderVisualGuides = RenderVisualGuides;
    ToolRegistryHooks::DrawSceneMesh = DrawSceneMesh;
    F::SetActiveAABB = KeepActiveBox;
    // The caller's box is written just when one is stored; the return value says which case it
    // was.
    F::GetActiveAABB = [](ToolBox& box) {
        if (g_Active.Set) box = g_Active.Box;
        return g_Active.Set;
    };

    ToolRegistryHooks::SceneMeshBox = SceneMeshBox;
    LayerTreeHooks::SceneScale = [](float& scale, comms::cVec3& shift, float& cellSize) {
        scale = PMS.Scale;
        shift = PMS.Shift;
        cellSize = PMS.CellSize;
    };
    WholeVolumeHooks::HidePaintMesh = HidePaintMesh;
    WholeVolumeHooks::RestorePaintMesh = RestorePaintMesh;
    // Feeds the same stored box as `SetActiveAABB`, after repacking the bounds as a `ToolBox`.
    SurfaceHooks::SetActiveBox = [](const AABoundBox& box) { KeepActiveBox(ToolBox{box.Min, box.Max}); };
    F::CurrentLayerHidden = CurrentLayerHidden;
    // Sets scale and shift but not `CellSize`, which the layer tree reads together with them
    // through `SceneScale`.
    VoxelInputHooks::SetSceneScale = [](float scale, const comms::cVec3& shift) {
        PMS.Scale = scale;
        PMS.Shift = shift;
    };
    // The call needs a variable for the face, but the value is dropped here; the hook's caller
    // gets just the return value.
    VoxelCurveHooks::PutPointOnSurface = [](comms::cVec3 point, bool last) {
        unsigned face = 0;
        return PMS.PutPointOnSurface(point, SurfaceModificatorState::LastNormal, face, nullptr, false, false, last);
    };
}
