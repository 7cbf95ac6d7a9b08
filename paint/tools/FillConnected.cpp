// The connected fill: a click grows a region from the point under the cursor and fills it, on
// the texels of a per-texel face or the surface points of a per-vertex one, in parallel.
#include "paint/tools/FillTool.h"

#include "framework/platform/KeyState.h"
#include "framework/render/CursorPos.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/modificator/StrokeCoreHooks.h"
#include "paint/modificator/StrokePass.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelBlocks.h"
#include "paint/texels/TexelRecords.h"
#include "paint/tools/SurfaceExpansion.h"
#include "paint/tools/FillModificator.h"
#include "paint/tools/FillPointSteps.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/SurfaceUndo.h"

#include <tbb/parallel_for.h>

#include <cmath>
#include <limits>
#include <vector>

using comms::cVec3;
using comms::cVec4;
using SMS = SurfaceModificatorState;

namespace {

// The texel of the face nearest to the pick: by texel coordinates in the texture view, else by
// position.
int NearestTexel(const OneFace& f, const MeshPick& pick, float scale, ModelPointsScope& scope) {
    // The list must not be null, which `FillTexels` checks. An empty list returns -1.
    ShortPtArray* list = f.PtArray;
    int best = -1;
    float bestD = std::numeric_limits<float>::max();
    // Texel positions are stored unscaled, so the pick is divided by the mesh scale before the two
    // are compared.
    const cVec3 target = pick.Pos / scale;
    for (int i = 0; i < list->Count; ++i) {
        const ShortPoint& t = list->Points()[i];
        float d;
        if (pick.InUV) {
            // V runs against the texel rows: a V of 0.25 on a target 1024 high aims at row 768.
            // Squared distances are enough, as only their order matters.
            const float dx = t.X - pick.UV[0] * scope.Width, dy = t.Y - (1 - pick.UV[1]) * scope.Height;
            d = dx * dx + dy * dy;
        } else {
            d = cVec3::DistanceSq(t.Pos, target);
        }
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

// Scans the whole grid, row by row, and keeps the first of equally near points. When nothing is
// found x and y stay -1, so a negative return means failure.
int NearestPoint(const OneFace& f, const cVec3& target, int& x, int& y) {
    float bestD = std::numeric_limits<float>::max();
    x = y = -1;
    for (int j = 0; j < f.TexH; ++j)
        for (int i = 0; i < f.TexW; ++i) {
            const float d = cVec3::DistanceSq(f.Points[j * f.TexW + i].Pos, target);
            if (d < bestD) {
                bestD = d;
                x = i;
                y = j;
            }
        }
    return x;
}

template <class Body>
void RunResults(size_t n, Body body) {
    // Lines mode with gradient type 0 runs the results one by one in list order. Otherwise the
    // bodies run in parallel, in no fixed order, so a body must not rely on the results before it.
    const bool serial = FillTool::LinesMode && FillTool::GradientType == 0;
    if (serial) {
        for (size_t i = 0; i < n; ++i) body(int(i));
        return;
    }
    tbb::parallel_for(size_t(0), n, [&](size_t i) { body(int(i)); });
}

// Must run before `RunResults`, whose workers read these shared values, and after `OnLMB_Down` has
// set the fill's own pen radius, from which `R1` is derived.
void SetWorkerState(OneLayerInfo* layer, bool smooth) {
    tbbFill::LI = layer;
    tbbFill::doSmooth = smooth;
    // With a pen radius of 20 and a mesh scale of 1 this gives about 16.67.
    tbbFill::R1 = float(double(GeneralPen::PenRadius) / 1.2 / double(PMS.Scale));
    tbbFill::clr = GeneralPen::EnableChannel[1];
    tbbFill::spc = GeneralPen::EnableChannel[3];
    tbbFill::deep = GeneralPen::EnableChannel[0];
    // Without a layer record transparency counts as unlocked.
    tbbFill::locktr = layer != nullptr && layer->LockTransparency;
    tbbFill::FillWithFreeze = FillTool::FillWithFreeze;
    tbbFill::FreezeDegree = FillTool::FreezeDegree;
}

// The growth's two face sets: the faces whose points were used, and the wider set of faces
// whose vertices were (two rings of neighbours).
bool PointsUsed(int face) { return ExpandSurface::UsedInsFaces.get(face); }
bool VerticesUsed(int face) { return ExpandSurface::UsedFaces.get(face); }

// The growth's lists and face sets emptied, for the next fill.
void ClearGrowth() {
    ExpandSurface::Result.Clear();
    ExpandSurface::ResultPL.Clear();
    ExpandSurface::UsedInsFaces.clear();
    ExpandSurface::UsedFaces.clear();
}

// Each vertex of the face is invalidated, marked touched and listed (a shared one once per face).
void TouchFaceVertices(int face, std::vector<int>& touched) {
    DynArray<unsigned int, 15> corners;
    PMS.GetFaceVerts(unsigned(face), corners);
    for (int c = 0; c < corners.NValues; ++c) {
        // Face corners index `UVVerts`, and `PosIndex` leads on to the position vertex. Corners
        // that fall outside either array are skipped.
        if (int(corners[c]) >= PMS.UVVerts.NValues) continue;
        const int v = PMS.UVVerts[int(corners[c])].PosIndex;
        if (v < 0 || v >= PMS.Verts.NValues ) continue;
        PMS.InvalidatePosVertex(unsigned(v));
        // The mark is temporary: `FillPoints` clears it through the `touched` list once the face
        // passes are done.
        PMS.Verts[v].Touched = true;
        touched.push_back(v);
    }
}

// `Apply_MT_Operation` gets no face list from the fill, so this function and `UpdFFN` drop
// unaffected faces themselves. This one uses the wider vertex set, the normals only the point set.
void UpdFFAL(int face) {
    if (VerticesUsed(face)) PMS.CalcFaceAttributesWithLayers(face);
}

void UpdFFN(int face) {
    if (PointsUsed(face)) PMS.CreateFaceNormals(face, false);
}

void FillTexels(int face, const MeshPick& pick) {
    const OneFace& f = PMS.Faces[face];
    ModelPointsScope* scope = PMS.GetMPS(f.RTIdx);
    if (scope != nullptr && f.PtArray != nullptr) {
        const int i = NearestTexel(f, pick, PMS.Scale, *scope);
        const ShortPoint& t = f.PtArray->Points()[i >= 0 ? i : 0];
        // The growth's results are static, so leftovers of an earlier fill must go before a new
        // one starts.
        ClearGrowth();
        ExpandSurface growth;
        if (i >= 0 && growth.StartPL(&PMS, unsigned(face), t.X, t.Y)) {
            RunResults(size_t(ExpandSurface::ResultPL.NValues), tbbFill::Process);
            // Faces are marked dirty after the workers have finished, outside the parallel part. A
            // face comes up here once for each of its texels.
            for (int k = 0; k < ExpandSurface::ResultPL.NValues; ++k) PMS.AddDirtyFace(ExpandSurface::ResultPL[k].Face);
        }
    }
    // From here on the steps run even when nothing was grown.
    ClearGrowth();
    SurfaceUndo::DropSurfaceUndo(true);
    if (PenInterfaceFrameState::DisplaceObject) {
        // With `DisplaceObject` set, every face of the mesh is invalidated, not only the filled
        // ones.
        for (int k = 0; k < PMS.Faces.NValues; ++k) PMS.InvalidateFaceGeometry(unsigned(k), false, false);
        PMS.GeoChanged = true;
    }
}

void FillPoints(int face, const MeshPick& pick) {
    const OneFace& f = PMS.Faces[face];
    int x = -1, y = -1;
    // Stored before the workers start, so that it matches the current pair of points during the
    // whole fill.
    FillTool::Dist12 = cVec3::Distance(FillTool::Pos2, FillTool::Pos1);
    ClearGrowth();
    ExpandSurface growth;
    // The order of the tests matters: `NearestPoint` reads `Points`, so null is ruled out first,
    // and `Start` needs the x and y that `NearestPoint` sets.
    if (f.Points == nullptr || NearestPoint(f, pick.Pos / PMS.Scale, x, y) < 0 ||
        !growth.Start(&PMS, unsigned(face), x, y)) {
        ClearGrowth();
        return;
    }
    // Backing up a large fill takes a while: its progress shows every 1024 faces.
    const bool showProgress = ExpandSurface::Result.NValues > 200000;
    // The corners of the faces whose vertices were used follow their surface points: the face
    // normal pass re-derives the touched ones.
    std::vector<int> touched;
    for (int k = 0; k < PMS.Faces.NValues; ++k) {
        // Progress shows at faces 1000, 2024, 3048 and so on, so a mesh of 1000 faces or fewer
        // shows none.
        if (showProgress && (k & 1023) == 1000) BasicTool::ShowProgress(k, PMS.Faces.NValues, "FILL_UNDO_PROGRESS");
        // The backup has to precede `RunResults`, which overwrites the values it is meant to keep.
        if (PointsUsed(k)) PMS.DropFaceToUndo(unsigned(k));
        if (VerticesUsed(k)) TouchFaceVertices(k, touched);
    }
    RunResults(size_t(ExpandSurface::Result.NValues), tbbFill::Process2);
    // Both passes need the filled values, so they follow `RunResults`. They also need the face
    // sets, which is why `ClearGrowth` waits until the end.
    PMS.Apply_MT_Operation(0, UpdFFAL, 0, 0);
    PMS.Apply_MT_Operation(0, UpdFFN, 0, 0);
    for (int k = 0; k < PMS.Faces.NValues; ++k)
        if (PointsUsed(k)) {
            PMS.AddDirtyFace(unsigned(k));
            PMS.UpdateFreezeState(unsigned(k));
        }
    // A vertex shared by several listed faces is in `touched` several times and is handled once
    // for each entry.
    for (int v : touched) {
        VertexPos& vertex = PMS.Verts[v];
        vertex.Touched = false;
        NormaliseVertex(vertex);
        PMS.InvalidatePosVertex(unsigned(v));
    }
    // The face passes leave summed vertex normals behind.
    for (int k = 0; k < PMS.Normals.NValues; ++k) {
        comms::cVec3& n = PMS.Normals[k];
        const float l = n.Length();
        // A zero normal is left as it is, which avoids a division by zero.
        if (l > 0) n /= l;
    }
    ClearGrowth();
}

} // namespace

// Point 0 is the first gradient point, and any other number means the second. The test is whether
// the pick ray through the cursor passes closer to the point than its radius; without a render
// system the answer is false.
bool FillTool::CheckIfCursorNearPoint(int point) {
    if (IRS == nullptr) return false;
    const cVec3& p = point == 0 ? Pos1 : Pos2;
    const float r = point == 0 ? R1 : R2;
    POINT cursor{0, 0};
    GetCursorPos2(&cursor);
    const comms::cSeg ray = IRS->GetPickRay(comms::cVec2(float(cursor.x), float(cursor.y)));
    return comms::cSeg::Distance(0, ray, p) < r;
}

bool FillTool::OnLMB_Down() {
    // The points exist only for the gradient: outside lines mode a click near one still fills.
    if (LinesMode && CheckIfCursorNearPoint(0)) PickState = 9;
    // Where both points are within reach the second wins, since 10 overwrites 9.
    if (LinesMode && CheckIfCursorNearPoint(1)) PickState = 10;
    // View direction is switched off while the fill runs, and the value kept here is put back when
    // it ends.
    const bool viewDir = SMS::UseViewDir;
    SMS::UseViewDir = false;
    if (!BasicTool::Pick.Hit || GeneralPen::SelectionMode != 0 || BasicTool::Locked) {
        SMS::UseViewDir = viewDir;
        EndModificator();
        return true;
    }
    // A grabbed point, or a `PickState` left non-zero earlier, means no fill: the method returns
    // false before `StartModificator`.
    if (PickState != 0) {
        SMS::UseViewDir = viewDir;
        return false;
    }
    OneLayerInfo* layer = PMS.GetLayer(PMS.CurrLayer);
    if (layer != nullptr && !layer->Visible) {
        if (StrokeCoreHooks::WarnPaintiongOnInvisibleLayer != nullptr) StrokeCoreHooks::WarnPaintiongOnInvisibleLayer();
        SMS::UseViewDir = true;
        return true;
    }
    StartModificator();
    // A freeze fill is never smoothed. Otherwise Shift forces smoothing, and without it the tool's
    // own setting decides.
    const bool smooth = FillWithFreeze ? false : (_SHIFT() ? true : FillWithSmooth);
    ModelPointsScope::GlobalSetCurrentLayer(PMS.CurrLayer);
    StorePen();
    // In these two pressure modes the gradient runs from the previous stroke position to the
    // current one. `SMS::Radius` must be read here, before the fill replaces it further down.
    if (GeneralPen::PenPressureType == 4 || GeneralPen::PenPressureType == 5) {
        Pos1 = SMS::PrevPos;
        Pos2 = SMS::CurrPos;
        R1 = SMS::PrevR;
        R2 = SMS::Radius;
    }
    BuildPatternFrame(true);
    // The pen settings the fill is about to replace are kept here and put back after the face
    // work.
    const cVec4 colour = GeneralPen::CurrColor1;
    const int shape = GeneralPen::CurrentShape;
    const float radius = GeneralPen::PenRadius;
    const int pressure = GeneralPen::PenPressureType;
    GeneralPen::CurrentShape = 0;
    // `SetWorkerState` turns this radius into `R1`, so it has to be set before that call.
    GeneralPen::PenRadius = GeneralPen::CurrentPen != 0 ? 20.f : 7.f;
    SMS::Radius = GeneralPen::PenRadius;
    GeneralPen::PenPressureType = 2;
    // 10000 works as no limit: three channels of 0 to 255 differ by 765 at most, and a freeze by
    // 255.
    ExpandSurface::Diff = UseColorDiff ? ColorDiff : 10000;
    // A copy, so the fill keeps its starting point even if the mesh's last pick changes meanwhile.
    const MeshPick pick = PMS.LastPick;
    const int face = pick.Face;
    if (face >= 0 && face < PMS.Faces.NValues) {
        SetWorkerState(layer, smooth);
        // A face with a texel list is filled by texels, any other by its surface points.
        if (PMS.Faces[face].PtArray != nullptr)
            FillTexels(face, pick);
        else
            FillPoints(face, pick);
    }
    // The per-operation backup pointers belong to this fill only.
    for (int k = 0; k < PMS.Faces.NValues; ++k) PMS.Faces[k].History = nullptr;
    GeneralPen::CurrColor1 = colour;
    GeneralPen::CurrentShape = shape;
    GeneralPen::PenRadius = radius;
    GeneralPen::PenPressureType = pressure;
    SurfaceModificator::KillBackup();
    RestorePen();
    SMS::UseViewDir = viewDir;
    EndModificator();
    return true;
}

// Fills one grown texel, possibly alongside others, using the state from `SetWorkerState`. A
// result whose target, list entry or layer block cannot be had is skipped silently.
void tbbFill::Process(int i) {
    const ExpandResultPL& r = ExpandSurface::ResultPL[i];
    const OneFace& f = PMS.Faces[r.Face];
    ModelPointsScope* scope = PMS.GetMPS(f.RTIdx);
    if (scope == nullptr || f.PtArray == nullptr || r.Index >= unsigned(f.PtArray->Count) || LI == nullptr) return;
    const ShortPoint& t = f.PtArray->Points()[r.Index];
    MapQuadRef ref(LI->LayerID);
    if (!scope->GetQuadRefMT(ref, t.X, t.Y, true, true, true) || ref.LayerBlock == nullptr) return;
    LayersSumm& summ = ref.Summ();
    OneLayerPoint2D& value = ref.LayerBlock->Points[ref.Index];
    ModPointInfoPL p{};
    p.Texel = &summ;
    p.Layer = &value;
    // Start and current value are the same record here, so a step that compares with the start
    // sees the live value, not a saved one.
    p.Start = &value;
    p.Position = t.Pos;
    p.Normal = t.N;
    p.Weight = 1;
    p.TexX = t.X;
    p.TexY = t.Y;
    p.Face = r.Face;
    p.LayerInfo = LI;
    p.Scope = scope;
    // Set before the branches, so a fill that changes only the freeze marks the block as well.
    ref.Quad->Changed = 1;
    const float scale = PMS.Scale;
    if (FillWithFreeze) {
        if (GLMOD != nullptr) {
            const cVec4 v = GLMOD->Prepare(p.Position * scale, p.Normal, RequiresUV ? GetUVfrmPI(p) : comms::cVec2(0, 0));
            // The freeze is edited as 0..1 and stored as 0..65535 with the fraction cut off: 0.5
            // becomes 32767. `GLMOD` starts from the present freeze, while without it
            // `FreezeDegree` simply replaces the old value.
            float fr = summ.Freeze / 65535.f;
            GLMOD->ModFreeze(fr, &v);
            summ.Freeze = (unsigned short)(int)(fr * 65535);
        } else {
            summ.Freeze = (unsigned short)(int)(FreezeDegree * 65535);
        }
        return;
    }
    if (doSmooth) {
        // A fully frozen texel (65535), a zero weight or a zero degree leaves nothing to smooth.
        // Written as a negated comparison, the test also turns away NaN.
        if (!((1 - summ.Freeze / 65535.f) * r.Weight * GeneralPen::SmoothDegree > 0)) return;
        FillPointSteps::SmoothTexel(p, 1, clr, deep, spc, locktr);
        return;
    }
    // The two radii carry the weight as their ratio: a weight of 0.5 passes 16.67 and about 8.33,
    // and a weight of 1 passes equal values.
    FillTool::ModifyPointFillPL(scale, p, R1, R1 * r.Weight);
}

// The surface-point counterpart of `Process`. `GetPoint` resolves the result, and the layer and
// the index are then taken from its answer, which may name another face than the result did.
void tbbFill::Process2(int i) {
    const ExpandResult& r = ExpandSurface::Result[i];
    const PointInfo point = PMS.GetPoint(unsigned(r.Face), r.X, r.Y, nullptr, true);
    if (point.Point == nullptr) return;
    OneFaceLayer* layer = PMS.GetCurrentLayer(int(point.Face), true);
    // This comes before the freeze branch, so a point without layer storage is not frozen either.
    if (layer == nullptr || layer->Points == nullptr) return;
    // Points lie row by row: column 3 of row 2 in a grid 9 wide is entry 21.
    OneLayerPoint& value = layer->Points[point.X + point.Y * point.W];
    ModPointInfo p;
    p.Column = point.X;
    p.Row = point.Y;
    p.Face = int(point.Face);
    p.Point = point.Point;
    p.Layer = &value;
    p.Start = &value;
    p.Position = point.Point->Pos;
    p.Normal = point.Point->N;
    // Zero is the centre of the pen disc, so each point counts as lying right under the pen.
    p.X = p.Y = 0;
    const float scale = PMS.Scale;
    if (FillWithFreeze) {
        if (GLMOD != nullptr) {
            const cVec4 v = GLMOD->Prepare(p.Position * scale, p.Normal, RequiresUV ? GetUVfrmPI(p) : comms::cVec2(0, 0));
            GLMOD->ModFreeze(point.Point->Freeze, &v);
        } else {
            // Surface points hold the freeze as a float, so no conversion to 16 bits is needed
            // here.
            point.Point->Freeze = FreezeDegree;
        }
        return;
    }
    if (doSmooth) {
        FillPointSteps::SmoothVertex(p, GeneralPen::SmoothDegree, clr, deep, spc);
        return;
    }
    FillTool::ModifyPointFill(scale, p, R1, R1 * r.Weight);
}
