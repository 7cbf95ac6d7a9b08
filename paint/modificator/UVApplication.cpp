// One stroke step in the texture's own plane: the pen, the rod and the radii are in texel units
// of the render target (z = 0), every surface point sits at its UV in texel space and every
// texel at its own coordinates, both brought into the reference tile around the pen.
#include "paint/modificator/RegionPass.h"
#include "paint/modificator/StrokePass.h"

#include "framework/core/cMath.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/UVReference.h"
#include "paint/texels/ModelPointsScope.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/InterfaceState.h"

#include <algorithm>

using SM = SurfaceModificator;
using comms::cVec2;
using comms::cVec3;

namespace {

// A group is taken when its block centre comes within R + this many texels of the rod.
constexpr float kGroupReach = 12.8f;

// Either end is taken with a margin, so a freeze of 0.0005 counts as free, 0.9995 as frozen and
// 0.5 as neither.
void CountFreeze(float freeze, FaceTally& tally) {
    if (freeze < 0.001f) tally.Free.fetch_add(1, std::memory_order_relaxed);
    if (freeze > 0.999f) tally.Frozen.fetch_add(1, std::memory_order_relaxed);
}

// The texture size of a face's render target; false without one.
bool TargetSize(PolyMesh& m, const OneFace& f, float& w, float& h) {
    // The index is tested against both ends before the slot is read, so a face with a negative
    // index is turned away without touching the table.
    if (f.RTIdx < 0 || f.RTIdx >= m.RenderTargets.NValues || m.RenderTargets[f.RTIdx] == nullptr) return false;
    w = float(m.RenderTargets[f.RTIdx]->rtSizeX);
    h = float(m.RenderTargets[f.RTIdx]->rtSizeY);
    return true;
}

// The pen-space coordinates and callback of one surface point at texel-space position p.
float NormalModePoint(ModPointInfo& rec, const cVec3& p, const SurfPoint3D& sp) {
    const float scale = SM::M->Scale;
    float tau = 0;
    const cVec3 dv = SM::GetDVToRode(p, tau);
    // Only the radius uses the clamped tau. The strip coordinate below takes tau as it came, so it
    // runs on past the ends of the step instead of stopping there.
    const float r = SM::GetCubicR(std::clamp(tau, 0.0f, 1.0f), true);
    const float a = novar ? r : GeneralPen::PenRadius;
    float w = r;
    // With novar on, a equals r and the weight falls with the square of the radius: for PenRadius
    // 20 and r 10 it is 10 / 20 * 10 = 5. With novar off, a equals PenRadius and w stays r.
    if (GeneralPen::PenPressureType == 7) w = a / GeneralPen::PenRadius * r;
    if (GeneralPen::PenPressureType == 8) w = r * 2 * (GeneralPen::PenRadius - a) / (SM::Radius + 0.0001f);
    // Dividing by a makes the pen space relative: an offset of length a along mp_T gives X = 1.
    rec.X = cVec3::Dot(dv, mp_T) / a;
    rec.Y = cVec3::Dot(dv, mp_B) / a;
    if (GeneralPen::CurrentStrip != 0 && SM::Radius > 0) {
        const cVec3 d = SM::GetRodeDir(tau);
        // The distance along the rod is counted in radii and then in strip lengths. With tau 0.5,
        // mp_dist 40, Radius 10, mp_aspect 2 and StartU 0, U is 20 / 10 / 2 = 1.
        rec.U = tau * mp_dist / SM::Radius / mp_aspect + SM::StartU;
        rec.V = cVec3::Dot(cVec3::Cross(d, sp.BaseN), dv) * mp_ortM / SM::Radius;
    }
    rec.Tag = 0;
    return mp_fn(scale, rec, a / scale, w / scale);
}

} // namespace

// Per-face body that ApplyModFunfcionUV hands to PassFrame::Run. It reads mp_fn and the rod from
// shared state, so both must be set before the run. Once the face index is valid, every way out
// goes through FinishFace.
void ApplyMFNUV(int face) {
    PolyMesh& m = *SM::M;
    if (face < 0 || face >= m.Faces.NValues) return;
    OneFace& f = m.Faces[face];
    FaceTally tally;
    float Wt = 0, Ht = 0;
    FaceCornerMap map{};
    OneFaceLayer* cur = nullptr;
    // The layer is asked for last, so a face without points, target or readable corners never
    // reaches GetCurrentLayer.
    if (f.Points != nullptr && TargetSize(m, f, Wt, Ht) && map.Read(m, face, Wt, Ht)) cur = m.GetCurrentLayer(face, true);
    if (cur != nullptr && cur->Points == nullptr) cur = nullptr;
    TempBrushInfo* info = nullptr;
    OneLayerPoint* start = cur != nullptr ? m.GetFaceHistory(unsigned(face), &info) : nullptr;
    // Without a stroke history the current layer's own points serve as the start values.
    if (start == nullptr && cur != nullptr) start = cur->Points;
    if (start == nullptr) {
        FinishFace(f, tally, 0, false);
        return;
    }
    // Only C0 is moved into the reference tile. The positions from map.At are then used as they
    // come, with no wrapping per point that could tear a face at the tile border.
    ConvToRefUVS(map.C0);
    const float scale = m.Scale, penRadius = GeneralPen::PenRadius / scale;
    ModPointInfo rec;
    rec.Face = face;
    rec.U = rec.V = 0;
    rec.Normal = mp_N0;
    const int W = f.TexW, H = f.TexH;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int k = x + y * W;
            const cVec2 uv = map.At(x, y, W, H);
            const cVec3 p(uv.x, uv.y, 0);
            SurfPoint3D& sp = f.Points[k];
            AimAtPoint(rec, f, cur->Points, start, x, y, 1);
            rec.TexU = uv.x;
            rec.TexV = uv.y;
            // The record carries the position divided by the mesh scale, while p stays in texels
            // because the rod is measured in texels.
            rec.Position = cVec3(uv.x / scale, uv.y / scale, 0);
            // This mode skips the rod distance altogether: each point gets X = Y = 0 and the full
            // pen radius, and the callback finds its scratch entry in Cache, which is null when
            // the history came without one.
            if (SM::SimplifiedMaker) {
                rec.Cache = info != nullptr ? info + k : nullptr;
                rec.X = rec.Y = 0;
                tally.Add(mp_fn(scale, rec, penRadius, penRadius));
            } else {
                tally.Add(NormalModePoint(rec, p, sp));
            }
            // Read after the callback, so a freeze value that the callback changes is counted as
            // it ends up.
            CountFreeze(sp.Freeze, tally);
        }
    FinishFace(f, tally, W * H, true);
}

// The texel twin of ApplyMFNUV: it walks the face's texel list and resolves each texel to a block
// of the store. It relies on mp_fnPL and on the same rod state.
void ApplyMFNUVPL(int face) {
    PolyMesh& m = *SM::M;
    if (face < 0 || face >= m.Faces.NValues) return;
    if (OutsideSourcePolygon(m, face)) return;
    const bool type9 = GeneralPen::PenPressureType == 9;
    OneFace& f = m.Faces[face];
    FaceTally tally;
    ModelPointsScope* store = m.GetMPS(f.RTIdx);
    ShortPtArray* texels = f.PtArray;
    if (store == nullptr || texels == nullptr) {
        FinishFace(f, tally, 0, false);
        return;
    }
    // The larger of the two radii, so that the group test below covers the thick end of a step
    // whose radius changes.
    const float R = std::max(SM::Radius, SM::PrevR), scale = m.Scale;
    ModPointInfoPL rec{};
    rec.Weight = 1;
    rec.Face = face;
    rec.LayerInfo = CurrentLayerInfo(m);
    rec.Scope = store;
    MapQuadRef ref(m.CurrLayer);
    ShortPoint* points = texels->Points();
    const auto run = [&](int first, int count) {
        // The second bound keeps a run from reading past the list even if its count goes beyond
        // the end.
        for (int i = first; i < first + count && i < texels->Count; ++i) {
            const ShortPoint& pt = points[i];
            int x = pt.X, y = pt.Y;
            // The wrapped copy serves the rod distance and the record; the store lookup below
            // needs the unwrapped pt.X and pt.Y.
            ConvToRefUVS(x, y);
            const cVec3 pos(float(x), float(y), 0);
            rec.Position = pos;
            float tau = 0;
            const cVec3 dv = SM::GetDVToRode(pos, tau);
            if (!store->GetQuadRefMT(ref, pt.X, pt.Y, true, true, true) || ref.LayerBlock == nullptr) continue;
            MapQuad& q = *ref.Quad;
            if (SM::SimplifiedMaker) ScratchOf(q);
            rec.Texel = &q.Summ[ref.Index];
            rec.Layer = &ref.LayerBlock->Points[ref.Index];
            // Start and Cache are null when the block has no stroke copy or no scratch buffer, so
            // the callback must allow for both.
            rec.Start = q.StrokeBackup != nullptr ? &q.StrokeBackup->Points[ref.Index] : nullptr;
            rec.Cache = q.StrokeBuffer != nullptr ? reinterpret_cast<TempBrushInfo*>(q.StrokeBuffer) + ref.Index : nullptr;
            rec.Normal = pt.N;
            rec.TexX = x;
            rec.TexY = y;
            const float tc = std::clamp(tau, 0.0f, 1.0f);
            const float r = SM::GetCubicR(tau, true);
            // With novar on, the pressure is blended along the step: tc 0.25, Pressure 1 and
            // PrevPressure 0.6 give 0.25 + 0.45 = 0.7, which then scales r.
            const float k = novar ? (SM::Pressure * tc + (1 - tc) * SM::PrevPressure) * r : r;
            float fk = 1;
            bool call = true;
            if (type9 || SM::SimplifiedMaker) {
                rec.X = rec.Y = 0;
            } else {
                rec.X = cVec3::Dot(dv, mp_T) / r;
                rec.Y = cVec3::Dot(dv, mp_B) / r;
                const float n = cVec3::Dot(dv, mp_N0) / r;
                // The weight fades with the offset along mp_N0: n = 0.5 leaves 0.75, and at |n| of
                // 1 or more the callback is not called. The freeze count below still includes such
                // a texel.
                fk = 1 - n * n;
                call = fk > 0;
            }
            if (GeneralPen::CurrentStrip != 0 && SM::Radius > 0) {
                const cVec3 d = SM::GetRodeDir(tau);
                rec.U = tau * mp_dist / SM::Radius / mp_aspect + SM::StartU;
                rec.V = cVec3::Dot(cVec3::Cross(d, mp_N0), dv) * mp_ortM / r;
            }
            if (call) {
                const float result = mp_fnPL(1, rec, r / scale, fk * k / scale);
                tally.Add(result);
                // A block is marked dirty only by a nonzero result.
                if (result != 0) q.Dirty = 1;
            }
            // Freeze is an integer here, so free means exactly 0 and frozen means above 65000.
            const unsigned short freeze = q.Summ[ref.Index].Freeze;
            if (freeze == 0) tally.Free.fetch_add(1, std::memory_order_relaxed);
            if (freeze > 65000) tally.Frozen.fetch_add(1, std::memory_order_relaxed);
        }
    };
    if (type9 || texels->Index == nullptr) {
        run(0, texels->Count);
    } else {
        ShortRun* runs = texels->Index->Runs();
        for (int g = 0; g < texels->Index->Count; ++g) {
            // Centre of a 16 x 16 texel group: BX = 3 covers texels 48 to 63 and gives 56. No
            // texel of the group is more than 8 * sqrt(2), about 11.3, from it, which kGroupReach
            // exceeds.
            int cx = runs[g].BX * 16 + 8, cy = runs[g].BY * 16 + 8;
            ConvToRefUVS(cx, cy);
            if (SM::GetDistToRode(cVec3(float(cx), float(cy), 0)) - kGroupReach > R) continue;
            run(runs[g].First, runs[g].Count);
        }
    }
    FinishFace(f, tally, texels->Count, true);
}

namespace {

// The steps both UV entries begin with; false when the step is dropped (a strip pen that has not
// moved, a hidden layer).
bool BeginUVStep() {
    if (SM::M->LastPick.InUV) SM::UseViewDir = false;
    // Set before the step can be dropped, and read later by the strip coordinates of both face
    // bodies.
    mp_dist = cVec3::Distance(SM::PrevPos, SM::CurrPos);
    if (ZeroStripStep()) return false;
    comms::cMath::Randomize(unsigned(StartRandom));
    if (CurrentLayerHidden()) return false;
    SM::PrepareCubic();
    // Reached only by steps that go ahead; a dropped step leaves the stamp as it was.
    ++PolyMesh::LastStamp;
    return true;
}

} // namespace

void SurfaceModificator::ApplyModFunfcionUV(fnModPoint fn, bool undo) {
    if (M == nullptr) return;
    mp_fn = fn;
    if (!BeginUVStep()) return;
    PolyMesh& m = *M;
    for (int i = 0; i < InsideVerts.NValues; ++i) {
        // Only vertices enclosed by picked faces are touched and normalised here; those on the rim
        // of the pick are left out.
        VertexPos& v = m.Verts[InsideVerts[i]];
        v.Touched = true;
        NormaliseVertex(v);
    }
    AddNearVertsToBackup();
    PassFrame frame;
    // Undo has to take the faces before the run, because the run overwrites their points.
    if (undo)
        for (int i = 0; i < NearFaces.NValues; ++i) m.DropFaceToUndo(unsigned(NearFaces[i]));
    frame.Run(ApplyMFNUV);
    // Runs over NearVerts, not InsideVerts, so the rim vertices are invalidated as well.
    for (int i = 0; i < NearVerts.NValues; ++i) m.InvalidatePosVertex(unsigned(NearVerts[i].Vertex));
    m.Apply_MT_Attrib(2, 0, 0);
    if (GeneralPen::EnableChannel[0]) m.Apply_MT_Normals(2, 0, 0);
    for (int i = 0; i < NearFaces.NValues; ++i) m.AddDirtyFace(unsigned(NearFaces[i]));
    FinishPassVertices(true);
}

void SurfaceModificator::ApplyModFunfcionUVPL(fnModPointPL fn, bool undo) {
    if (M == nullptr) return;
    mp_fnPL = fn;
    if (!BeginUVStep()) return;
    PolyMesh& m = *M;
    PassFrame frame;
    if (undo)
        for (int i = 0; i < NearFaces.NValues; ++i) m.DropFaceToUndo(unsigned(NearFaces[i]));
    for (int i = 0; i < NearFaces.NValues; ++i) {
        const int face = NearFaces[i];
        if (face < 0 || face >= m.Faces.NValues || m.Faces[face].PtArray == nullptr) continue;
        // Marked here, one face after another, before the workers start on the same stores.
        if (ModelPointsScope* s = m.GetMPS(m.Faces[face].RTIdx)) s->MarkDirtyFace(face);
    }
    frame.Run(ApplyMFNUVPL);
    // Texel edits alter the drawn shape only while displacement is shown, so the geometry is
    // invalidated in that case alone.
    if (PenInterfaceFrameState::DisplaceObject)
        for (int i = 0; i < NearFaces.NValues; ++i) m.InvalidateFaceGeometry(unsigned(NearFaces[i]), true, true);
}
