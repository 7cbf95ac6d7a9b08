// The cross-field remesh commands: the triangle mesh from a resampled volume or a container,
// the field stages, and the merge of the quad mesh into the retopology tool's mesh.
#include "retopo/quad/CrossFieldCommands.h"

#include "MC/render/DebugOverlay.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/surface/MCVertexFields.h"
#include "MC/surface/TriangulationContext.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/DWORDS2.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cLog.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/quad/CrossField.h"
#include "retopo/quad/CrossFieldChecks.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/UVUndo.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/TextManager.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Runs the cross-field remesh from end to end for two kinds of input. `MakeQuads2` resamples the
// current volume into a temporary one and triangulates that, while `MakeQuads3` fans the polygons
// of a container into triangles and collects its border and hard edges. Both then build a
// `CrossField`, give each face a size weight, and pass through `RunStages`, `ExtractQuads` and
// `MergeIntoRetopo` in that order; a refusal in either of the first two ends the command before
// the retopology mesh is touched. Global settings changed on the way are saved and put back.
constexpr const char* kTempLayer = "TempVolumetricSpace2123";
constexpr int kMaxNameNumber = 9999;

void Progress(const char* text) { BasicTool::ShowProgress(0, 0, text); }

void EnterStage(const char* stage) {
    if (CrossFieldCommandSeams::Stage != nullptr) CrossFieldCommandSeams::Stage(stage);
}

// Overwrites the field's default axis 0 as well: without symmetry `symmAxis` becomes -1.
void SetupFlags(CrossField& cf) {
    cf.useStrokes = m_RetopoTool.Strokes.Strokes.NValues > 0;
    cf.symmAxis = CrossFieldSymmAxis(GeneralPen::SymmetryMask);
}

// Tells the user why the remesh added nothing: the text of the id in a message box.
void Refuse(const char* id) { ShowMessageBox(TextManager::GetText(id), " ", 0); }

// Field, cut graph and parametrisation; false (after a message box naming the reason) when the
// solver refused or the parametrisation is unusable.
bool RunStages(CrossField& cf, int approxPolycount, bool drawField) {
    EnterStage("field");
    Progress("CreatingCrossField");
    cf.Average(3);
    cf.CalcInitField();
    cf.Expand();
    cf.ExtrapolateField(false);
    cf.SpreadPoles();
    EnterStage("cut");
    Progress("CreatingCutGraph");
    cf.CreateCollapsedSpanningTree();
    EnterStage("solve");
    cf.AssignDUDV();
    cf.AssignTC();
    if (!cf.SolveTC(approxPolycount)) {
        Refuse("CROSSFIELD_NOT_SOLVED");
        return false;
    }
    // Can only run after `SolveTC`, since it measures the solved texture coordinates. For a target
    // of 1000 it accepts an area from 250 to 4000 cells; a target of 0 or less skips that range
    // test but not the folding test.
    if (const char* fault = ParametrisationFault(cf, approxPolycount)) {
        Refuse(fault);
        return false;
    }
    if (drawField) cf.DrawDbg();
    return true;
}

// The quad mesh of the field, in scene space through toScene; null (after a message box) when
// it came out open over a closed surface.
std::unique_ptr<comms::cMeshConatainer> ExtractQuads(CrossField& cf, comms::cMat4& toScene, float scale,
                                                     bool closeHoles) {
    EnterStage("extraction");
    Progress("CreatingMesh");
    std::unique_ptr<comms::cMeshConatainer> quads(cf.CreateCoarseMesh(toScene, scale, closeHoles));
    // Open edges count as a failure only if the triangle mesh has none itself, because a surface
    // with a border gives quads with a border.
    if (quads != nullptr && !HasOpenEdge(cf) && OpenEdgeCount(*quads) > 0) {
        Refuse("CROSSFIELD_OPEN");
        return nullptr;
    }
    return quads;
}

// Adds the quad mesh to the retopology mesh as a new layer named after `base`.
void MergeIntoRetopo(comms::cMeshConatainer& quads, const char* base, bool alwaysNumbered) {
    ClusteredMesh& mesh = m_RetopoTool.Mesh;
    comms::cStr name;
    // The name is settled before any global is changed, so this early return has nothing to
    // restore.
    if (!PickLayerName(mesh, base, alwaysNumbered, name)) {
        comms::cLog::Warning("Every layer name from \"%s1\" to \"%s%d\" is taken: the quads were not added.", base,
                             base, kMaxNameNumber);
        return;
    }
    // From here to the end of the function PMS holds neutral values for the import. An early
    // return added in between would leave them in place for the rest of the program.
    const comms::cVec3 shift = PMS.Shift;
    const float scale = PMS.Scale, cellSize = PMS.CellSize;
    PMS.Shift = comms::cVec3::Zero;
    PMS.Scale = 1;
    PMS.CellSize = 32;
    if (CurVObj != nullptr) CurVObj->TransformScalar(PMS.CellSize);
    UV_Undo::Drop(false);
    // The last object and the last material both get the picked name, so the import brings in a
    // name that no existing group has.
    if (quads.Objects.Count() > 0) quads.Objects[quads.Objects.Count() - 1].Name = name;
    if (quads.Materials.Count() > 0) quads.Materials[quads.Materials.Count() - 1].Name = name;
    mesh.AddMeshIntoScene(&quads, nullptr, false);
    mesh.SelFaces.Clear();
    // The snap value is replaced only for the symmetry and cleanup calls below and restored after
    // them.
    const float snap = AppOptions::SymmSnapValue;
    AppOptions::SymmSnapValue = 0.5f;
    UV_Undo::Drop(false);
    mesh.ApplySymmetry(true);
    m_RetopoTool.ExpandClusters();
    mesh.CleanupQuads2();
    m_RetopoTool.SelectRetopoLayer();
    AppOptions::SymmSnapValue = snap;
    PMS.Shift = shift;
    PMS.Scale = scale;
    PMS.CellSize = cellSize;
}

void CopyClusters(CrossField& cf, TriangulationContext& ctx) {
    // Appends in vertex order, so entry v belongs to mesh vertex v. Call it once per field and
    // after `SetupClusters`; a second call would only add entries past the end of the vertices.
    for (int v = 0; v < ctx.VertCluster.NValues; ++v) cf.vertCluster.Add(ctx.VertCluster[v]);
}

// The triangle count of the volume's surface meshes.
int SurfaceTriangles(VolumeObject& v) {
    // Summed in 64 bits and narrowed only after the division by 3, so the index total may exceed
    // the int range as long as the triangle count doesn't.
    long long indices = 0;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* cell) {
        if (cell->Attrib != nullptr) indices += cell->Attrib->Indices.NValues;
    });
    return static_cast<int>(indices / 3);
}

bool HasFrozenVertex(VolumeObject& v) {
    bool frozen = false;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* cell) {
        // Once a frozen vertex is found, the callback returns at once for the remaining cells.
        if (frozen || cell->Attrib == nullptr) return;
        for (int i = 0; i < cell->Attrib->Vertices.NValues && !frozen; ++i)
            frozen = GetFreezeWeight(cell->Attrib->Vertices[i]) > 10;
    });
    return frozen;
}

// Puts back what the volume command changes on its way, on every path out.
struct VolumeCommandState {
    VolumeObject* source;
    // Member initialisers run before the constructor body, so this holds the user's setting and
    // not the false written there.
    bool useCuda = VoxelSculptToolState::UseCUDA;
    comms::cVec3 symmCenter = GeneralPen::SymmCenter;
    unsigned int tempId = 0;

    explicit VolumeCommandState(VolumeObject* v) : source(v) { VoxelSculptToolState::UseCUDA = false; }
    // May be called more than once: a zero id means there is no temporary volume. The command
    // calls it early, and the destructor covers the paths that return before that.
    void DropTemp() {
        if (tempId == 0) return;
        CurVTree->DelSpace(static_cast<int>(tempId));
        tempId = 0;
        CurVObj = source;
    }
    ~VolumeCommandState() {
        DropTemp();
        VoxelSculptToolState::UseCUDA = useCuda;
        GeneralPen::SymmCenter = symmCenter;
    }
};

}  // namespace

float IntermediateScale(int triangles, float intermediateKFaces) {
    // The target is given in thousands of faces. A reduction of less than about a tenth isn't
    // worth resampling: 105000 triangles for a target of 100 give 1, since 110000 exceeds 105000.
    // The `g <= 0` test also keeps the division below from a zero divisor.
    const int g = static_cast<int>(intermediateKFaces * 1000);
    if (static_cast<double>(g) * 1.1 > static_cast<double>(triangles) || g <= 0) return 1;
    // The triangle count falls with the square of the cell size, hence the root: 400000 triangles
    // for a target of 100000 give a scale of 2.
    return std::sqrt(static_cast<float>(triangles) / static_cast<float>(g));
}

// With several axes in the mask the highest wins: mask 3 gives axis 1, mask 4 gives axis 2, and 0
// gives -1.
int CrossFieldSymmAxis(int mask) {
    int axis = -1;
    for (int a = 0; a < 3; ++a)
        if (mask & (1 << a)) axis = a;
    return axis;
}

bool PickLayerName(ClusteredMesh& mesh, const char* base, bool alwaysNumbered, comms::cStr& out) {
    auto taken = [&mesh](const char* name) {
        for (int i = 0; i < mesh.Groups.NValues; ++i)
            if (std::strcmp(mesh.Groups[i]->Name.GetText(), name) == 0) return true;
        return false;
    };
    // With "Head" taken the result is "Head1", or "Head2" if that is taken too. With
    // `alwaysNumbered` the bare name is skipped even when free. `out` stays unchanged on failure.
    if (!alwaysNumbered && !taken(base)) {
        out = base;
        return true;
    }
    for (int n = 1; n <= kMaxNameNumber; ++n) {
        const comms::cStr candidate = comms::cStr::Format("%s%d", base, n);
        if (!taken(candidate.ToCharPtr())) {
            out = candidate;
            return true;
        }
    }
    return false;
}

void FreezeBaker::maker(int part, int parts) {
    // Parts interleave: with 4 parts, part 1 takes faces 1, 5, 9 and so on. No face belongs to two
    // parts, so their writes don't overlap.
    for (int f = part; f < crossField->FaceCount(); f += parts) {
        CrossFieldFace& r = crossField->faces[f];
        comms::cVec3 c = r.center;
        c.TransformCoordinate(toWorld);
        comms::cVec3 d = r.normal;
        d.TransformNormal(toWorld);
        SpScanResult hit{};
        // The weight runs linearly from 1 at freeze 0 to `densityModulator` at 65536: a modulator
        // of 3 and a freeze of 32768 give 2. A face whose scan hits nothing gets 1.
        r.sizeWeight = scanTree.Scan(c, d, scanHalfLength, hit) ? 1 + (densityModulator - 1) * hit.freeze / 65536 : 1;
    }
}

void MakeQuads2(float intermediateKFaces, int approxPolycount, float densityModulator, int additionalSmoothing) {
    VolumeObject* source = CurVObj;
    if (source == nullptr) return;
    EnterStage("resample");
    Progress(TextManager::GetText("ExtractingObject"));
    const float s = IntermediateScale(SurfaceTriangles(*source), intermediateKFaces);
    // M leads from the temporary volume's space to the scene. The same matrix later places the
    // scan rays and the finished quads, and its inverse becomes `worldToMesh`.
    comms::cMat4 M = source->Transform * comms::cMat4().Scaling(s);
    // Must exist before the temporary volume is added, so that every return below cleans up.
    VolumeCommandState state(source);

    state.tempId = CurVTree->AddSpace(M, kTempLayer);
    if (state.tempId == 0) return;
    // Takes the space just added to be the last one in the tree.
    VolumeObject* temp = (*CurVTree)[CurVTree->NValues - 1];
    temp->SetTransform(M);
    float scanHalfLength = 4;
    // Has to be converted while the volume still carries M; after the reset to identity below, the
    // scale would be lost.
    temp->TransformScalarInv(scanHalfLength);
    source->MergeToOtherVO(temp, 0);
    temp->TotalSmooth(additionalSmoothing);
    if (GeneralPen::SymmetryMask != 0) {
        // The symmetry centre is moved to zero for this call, and `state` puts the user's centre
        // back when the command ends.
        GeneralPen::SymmCenter = comms::cVec3::Zero;
        temp->Symmetry();
    }
    // With the identity the triangulation stays in the volume's own space, and M is applied once,
    // at extraction.
    temp->SetTransform(comms::cMat4::Identity);

    auto cf = std::make_unique<CrossField>();
    SetupFlags(*cf);
    EnterStage("triangulation");
    Progress("CreatingInitialMesh");
    TriangulationContext ctx;
    temp->UpdateMesh(false);
    temp->PerformGlobalTriangulation(&ctx);
    // The triangles are in `ctx` now, so the temporary volume can go. This also makes the source
    // current again, which `MergeIntoRetopo` relies on when it reads `CurVObj`.
    state.DropTemp();
    VoxelSculptToolState::UseCUDA = state.useCuda;

    ctx.SetupClusters();
    // Smoothing is on for the resampled surface; `MakeQuads3` passes false so that the container's
    // own vertex positions are kept.
    cf->Create(&ctx, true);
    CopyClusters(*cf, ctx);
    if (ctx.Verts.NValues == 0) return;

    std::unique_ptr<FreezeBaker> baker;
    if (HasFrozenVertex(*source)) {
        baker = std::make_unique<FreezeBaker>();
        baker->crossField = cf.get();
        baker->toWorld = M;
        baker->scanHalfLength = scanHalfLength;
        baker->densityModulator = densityModulator;
        // Over the copies visible now, walked here: the last walk of the layer tree (a pick's)
        // may be older than the scene, or missing altogether right after it was loaded.
        DynArray<VORenderQueue, 15> visible;
        RootVTree.ProcessNode(visible, true, true);
        baker->scanTree.Create(false, true, visible);
        baker->run();
    } else {
        // `Create` leaves the weight at zero, so it must be set even when nothing is frozen.
        for (int f = 0; f < cf->FaceCount(); ++f) cf->faces[f].sizeWeight = 1;
    }
    // The hook sees the final weights, and a null baker when nothing was frozen. It has to run
    // before the baker is released.
    if (CrossFieldCommandSeams::FaceWeights != nullptr) CrossFieldCommandSeams::FaceWeights(*cf, baker.get());
    baker.reset();  // the octree is not kept past the baking
    comms::cMat4::Invert(M, &cf->worldToMesh);
    ClearDbg();
    if (!RunStages(*cf, approxPolycount, false)) return;
    std::unique_ptr<comms::cMeshConatainer> quads = ExtractQuads(*cf, M, s, true);
    if (quads == nullptr) return;
    EnterStage("merge");
    MergeIntoRetopo(*quads, source->Name.GetText(), false);
}

void MakeQuads3(comms::cMeshConatainer* mesh, int approxPolycount, float, int) {
    if (mesh == nullptr) return;
    ClearDbg();
    auto cf = std::make_unique<CrossField>();
    SetupFlags(*cf);
    EnterStage("triangulation");
    Progress("CreatingInitialMesh");
    TriangulationContext ctx;
    for (int i = 0; i < mesh->Positions.Count(); ++i) ctx.Verts.Add(mesh->Positions[i]);

    // One record per distinct pair of end normals on an edge; `count` tells how many polygon sides
    // share that pair.
    struct EdgeNormals {
        comms::cVec3 n1, n2;
        int count;
    };
    uni_hash<int, DWORDS2, 100000, 1024> edgeUse;
    uni_hash<EdgeNormals, DWORDS2, 100000, 1024> edgeNormals;
    uni_hash<int, DWORDS2, 3517, 512> listed;
    auto normalOf = [mesh](int index) {
        return index >= 0 && index < mesh->Normals.Count() ? mesh->Normals[index] : comms::cVec3::Zero;
    };
    const comms::cList<comms::cVec<int, 3>>& raw = mesh->Raw;
    for (int i = 0; i < raw.Count();) {
        // A polygon is a header entry with the corner count, followed by that many corners:
        // element 0 is the position index, element 2 the normal index. A negative count is stepped
        // over as an empty polygon, so the loop still advances.
        const int n = raw[i][0];
        const int first = i + 1;
        i = first + std::max(n, 0);
        if (n < 3 || i > raw.Count()) continue;
        // A corner beyond the positions would send the mesh build out of bounds: skip the polygon.
        bool valid = true;
        for (int k = 0; k < n; ++k) valid &= raw[first + k][0] >= 0 && raw[first + k][0] < mesh->Positions.Count();
        if (!valid) continue;
        // A fan from the first corner: 5, 6, 7, 8 becomes 5, 6, 7 and 5, 7, 8.
        for (int k = 1; k + 1 < n; ++k) {
            ctx.Faces.Add(raw[first][0]);
            ctx.Faces.Add(raw[first + k][0]);
            ctx.Faces.Add(raw[first + k + 1][0]);
        }
        // Walks the polygon's own sides, not the fan's, so the inner diagonals never become
        // feature edges. `k % n` joins the last corner to the first.
        for (int k = 1; k <= n; ++k) {
            int a = raw[first + k - 1][0], b = raw[first + k % n][0];
            comms::cVec3 na = normalOf(raw[first + k - 1][2]), nb = normalOf(raw[first + k % n][2]);
            // Neighbouring polygons usually run along a shared edge in opposite directions.
            // Sorting the ends gives both the same key, and the normals are swapped along so that
            // `n1` stays with the smaller index.
            if (a > b) std::swap(a, b), std::swap(na, nb);
            const DWORDS2 key{static_cast<unsigned>(a), static_cast<unsigned>(b)};
            edgeUse.add(key, 1);
            bool found = false;
            hash_context ctxScan;
            edgeNormals.start_scan(key, ctxScan);
            for (EdgeNormals* e = edgeNormals.next(ctxScan); e && !found; e = edgeNormals.next(ctxScan))
                if (comms::cVec3::DistanceSq(e->n1, na) < 1e-6f && comms::cVec3::DistanceSq(e->n2, nb) < 1e-6f) {
                    ++e->count;
                    found = true;
                }
            if (!found) edgeNormals.add(key, EdgeNormals{na, nb, 1});
        }
    }
    auto addFeature = [&](const DWORDS2& key, unsigned colour) {
        // An edge can arrive more than once: a border edge also has a normal record with count 1,
        // and a hard edge has one for each side. The first call decides its colour.
        if (listed[key] != nullptr) return;
        listed.add(key, 1);
        cf->featureEdges.Add({static_cast<int>(key.a), static_cast<int>(key.b)});
        AddDbgLine(mesh->Positions[key.a], mesh->Positions[key.b], colour, colour);
    };
    {
        hash_context all;
        edgeUse.start_scan(all);
        // Each use of an edge was added as an entry of its own, so a key with one entry is a side
        // of a single polygon.
        for (int n = edgeUse.next_i(all); n >= 0; n = edgeUse.next_i(all))
            if (edgeUse.size(*edgeUse.key(n)) == 1) addFeature(*edgeUse.key(n), 0xFFFFFF00u);
        hash_context hard;
        edgeNormals.start_scan(hard);
        // Where both sides agree on the normals their record counts 2 and the edge is smooth.
        // Where they differ there are two records of 1, which marks a hard edge.
        for (int n = edgeNormals.next_i(hard); n >= 0; n = edgeNormals.next_i(hard))
            if (edgeNormals.elem(n)->count == 1) addFeature(*edgeNormals.key(n), 0xFF00FF00u);
    }
    ctx.SetupClusters();
    cf->Create(&ctx, false);
    CopyClusters(*cf, ctx);
    if (ctx.Verts.NValues == 0) return;
    for (int f = 0; f < cf->FaceCount(); ++f) cf->faces[f].sizeWeight = 1;
    // The container's positions are used as they are, so no transform lies between mesh and scene.
    cf->worldToMesh = comms::cMat4::Identity;
    if (!RunStages(*cf, approxPolycount, true)) return;
    comms::cMat4 identity = comms::cMat4::Identity;
    std::unique_ptr<comms::cMeshConatainer> quads = ExtractQuads(*cf, identity, 1, false);
    if (quads == nullptr) return;
    EnterStage("merge");
    // Always numbered, so without a current volume the first layer is "autopo1".
    MergeIntoRetopo(*quads, CurVObj != nullptr ? CurVObj->Name.GetText() : "autopo", true);
}
