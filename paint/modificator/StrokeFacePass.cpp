// The face-point workers of a stroke pass: every grid point of a face under the pen is placed
// in pen space relative to the stroke rod and handed to the pass's callback; faces larger than
// 12 x 12 points are cut into 8 x 8 tiles that run in parallel.
#include "paint/modificator/StrokePass.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"

#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>

#include <algorithm>
#include <cmath>

using comms::cVec3;

namespace {

using SM = SurfaceModificator;

// Turns a face index from the multithreaded operation into calls of mp_fn, one for each point the
// pen reaches. ApplyMFN walks a small face itself and sends a large one to ApplyMFN_Complex, whose
// tiles share one read-only state and one atomic tally. Both routes aim a ModPointInfo at a point,
// measure it at its place before the stroke, and collect the callback's results for FinishFace.
// The pass must have set the mp_ variables beforehand.
constexpr int kSmallFaceSide = 12;
constexpr int kTileSide = 8;

/// The point step of a grid point: trajectory mode passes it whole, otherwise its pen-space
/// coordinates decide whether and how strongly the callback paints it.
void PointStep(ModPointInfo& rec, int index, bool type9, TempBrushInfo* info, FaceTally& tally) {
    const float scale = SM::M->Scale;
    if (SM::SimplifiedMaker) {
        // No pen coordinates are worked out here, so the callback gets zeros, the full pen radius
        // as both radius and degree, and the point's own cache entry.
        rec.X = rec.Y = rec.U = rec.V = 0;
        rec.Cache = info != nullptr ? info + index : nullptr;
        const float r = GeneralPen::PenRadius / scale;
        tally.Add(mp_fn(scale, rec, r, r));
        return;
    }
    PenPoint3 pc;
    // Positions are scaled up for the pen test, and radius and degree are scaled back down for the
    // callback. A point the pen does not reach is left without a call.
    if (!PenCoordsOf(rec.Position * scale, rec.Point->N, type9, pc)) return;
    rec.X = pc.X;
    rec.Y = pc.Y;
    rec.U = pc.U;
    rec.V = pc.V;
    tally.Add(mp_fn(scale, rec, pc.Radius / scale, pc.Degree / scale));
}

void CountFreeze(const SurfPoint3D& sp, FaceTally& tally) {
    if (sp.Freeze < 0.001f) tally.Free.fetch_add(1, std::memory_order_relaxed);
    if (sp.Freeze > 0.999f) tally.Frozen.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

bool OutsideSourcePolygon(PolyMesh& m, int face) {
    if (GeneralPen::PenPressureType != 9) return false;
    const int picked = m.LastPick.Face;
    // In mode 9 only faces with the same parent as the picked face are painted; without a picked
    // face, all are outside.
    return picked == -1 || m.GetParent(picked) != m.GetParent(face);
}

void AimAtPoint(ModPointInfo& rec, OneFace& f, OneLayerPoint* cur, OneLayerPoint* start, int x, int y, float depthT) {
    // The face's points, the current layer and the stroke's start share this index, so all three
    // arrays need the same row-by-row layout.
    const int i = x + y * f.TexW;
    SurfPoint3D& sp = f.Points[i];
    rec.Column = x;
    rec.Row = y;
    rec.Point = &sp;
    rec.Layer = cur + i;
    rec.Start = start + i;
    rec.Position = PreStrokePosition(sp, cur[i], start[i], depthT);
}

cVec3 PreStrokePosition(const SurfPoint3D& sp, const OneLayerPoint& cur, const OneLayerPoint& start, float depthT) {
    // Takes the emboss and the depth gained during the stroke off again, so that the pen does not
    // chase its own relief. If Disp grew by 2 along z at transparency 0.5 without emboss, z = 11
    // is measured at 10.
    return sp.Pos - (sp.N * cur.Emboss + (cur.Disp - start.Disp) * depthT);
}

float DepthTransparencyOf(const OneFaceLayer* layer) {
    return layer != nullptr && layer->Layer != nullptr ? layer->Layer->DepthTransparency : 1.0f;
}

void FaceTally::Add(float v) {
    float old = Sum.load(std::memory_order_relaxed);
    // A failed exchange reloads old, so the next try adds to the fresh sum and no tile's share is
    // lost. Relaxed order is enough, since the sum is read only after the tiles have finished.
    while (!Sum.compare_exchange_weak(old, old + v, std::memory_order_relaxed)) {
    }
}

void FinishFace(OneFace& face, FaceTally& tally, int points, bool writeState) {
    if (writeState) {
        const int free = tally.Free.load(), frozen = tally.Frozen.load();
        // 0 means that all points are free, 2 that all are frozen, 1 anything between. Of 64
        // points, 64 free give 0 and 10 free give 1.
        face.FreezeState = (unsigned char)(free == points ? 0 : frozen == points ? 2 : 1);
    }
    // A sum that is negative or not a number paints nothing; a huge one is capped.
    const float s = tally.Sum.load();
    face.Stored += s > 0 ? std::min(s, 1e30f) : 0.0f;
}

bool PenCoordsOf(const cVec3& p, const cVec3& n, bool wholePoint, PenPoint3& out) {
    float t = 0;
    const cVec3 dv = SM::GetDVToRode(p, t);
    // Only the stored C is clamped; the radius and the strip's U use the unclamped t.
    out.C = std::clamp(t, 0.0f, 1.0f);
    const float r = SM::GetCubicR(t, true);
    // Written as a negation so that a radius that is not a number is rejected as well, before the
    // divisions by r.
    if (!(r > 0)) return false;
    // With pressures 0.2 and 0.6, the middle of the step (C = 0.5) gives 0.4 r.
    const float base = novar ? (SM::PrevPressure * (1 - out.C) + SM::Pressure * out.C) * r : r;
    float k = 1;
    out.X = out.Y = out.U = out.V = 0;
    if (!wholePoint) {
        const float x = cVec3::Dot(dv, mp_T) / r, y = cVec3::Dot(dv, mp_B) / r, z = cVec3::Dot(dv, mp_N0) / r;
        // The height above the pen plane, in radii, fades the degree and spreads X and Y: z = 0.5
        // gives k = 0.75, and x = 0.3 becomes 0.4. From one radius away k is 0 or less and the
        // point is rejected, which also protects the division.
        k = 1 - z * z;
        if (!(k > 0)) return false;
        out.X = x / k;
        out.Y = y / k;
    }
    if (GeneralPen::CurrentStrip != 0 && SM::Radius > 0) {
        out.U = t * mp_dist / SM::Radius / mp_aspect + SM::StartU;
        out.V = cVec3::Dot(cVec3::Cross(SM::GetRodeDir(t), n), dv) * mp_ortM / r;
    }
    out.Radius = r;
    out.Degree = k * base;
    return true;
}

void ApplyMFN(int face) {
    PolyMesh& m = *SM::M;
    if (face < 0 || face >= m.Faces.NValues) return;
    OneFace& f = m.Faces[face];
    // Both sides must exceed the limit: a face of 40 x 12 points is still walked here.
    if (f.TexW > kSmallFaceSide && f.TexH > kSmallFaceSide) {
        ApplyMFN_Complex(face);
        return;
    }
    if (OutsideSourcePolygon(m, face)) return;
    FaceTally tally;
    OneFaceLayer* cur = f.Points != nullptr ? m.GetCurrentLayer(face, true) : nullptr;
    if (cur == nullptr || cur->Points == nullptr) {
        FinishFace(f, tally, 0, false);
        return;
    }
    TempBrushInfo* info = nullptr;
    OneLayerPoint* start = m.GetFaceHistory(unsigned(face), &info);
    // Without a history the current layer is its own start, so the depth difference in
    // PreStrokePosition is zero.
    if (start == nullptr) start = cur->Points;
    const bool type9 = GeneralPen::PenPressureType == 9;
    const float depthT = DepthTransparencyOf(cur);
    ModPointInfo rec;
    rec.Face = face;
    rec.Tag = 0;
    rec.Normal = mp_N0;
    rec.Weight = 1;
    const int W = f.TexW, H = f.TexH;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int i = x + y * W;
            AimAtPoint(rec, f, cur->Points, start, x, y, depthT);
            PointStep(rec, i, type9, info, tally);
            CountFreeze(f.Points[i], tally);
        }
    FinishFace(f, tally, W * H, true);
}

void ApplyMFN_Complex(int face) {
    PolyMesh& m = *SM::M;
    OneFace& f = m.Faces[face];
    if (OutsideSourcePolygon(m, face)) return;
    FaceTally tally;
    OneFaceLayer* cur = f.Points != nullptr ? m.GetCurrentLayer(face, true) : nullptr;
    if (cur != nullptr && cur->Points != nullptr) {
        TempBrushInfo* info = nullptr;
        OneLayerPoint* start = m.GetFaceHistory(unsigned(face), &info);
        if (start == nullptr) start = cur->Points;
        // The template holds what is equal for all points; each tile copies it and changes only
        // its copy.
        ModPointInfo templ;
        templ.Face = face;
        templ.Tag = 0;
        templ.U = templ.V = 0;
        templ.Point = f.Points;
        templ.Normal = mp_N0;
        templ.Layer = cur->Points;
        templ.Start = start;
        templ.Weight = 1;
        // Rounded up so that a partial tile at the edge is included: 20 points need (20 + 7) / 8 =
        // 3 tiles.
        const int across = (f.TexW + kTileSide - 1) / kTileSide, down = (f.TexH + kTileSide - 1) / kTileSide;
        // Lives on the stack, which suffices because parallel_for returns only when all tiles are
        // done.
        const ApplyMFN_SubParam2::FaceState state{&m, &f, face, &tally, GeneralPen::PenPressureType == 9,
                                                  cur->Layer, cur->Points, start, info, across};
        tbb::parallel_for(tbb::blocked_range<int>(0, across * down, 1), ApplyMFN_SubParam2(&state, &templ),
                          tbb::auto_partitioner());
        // The tiles do not count frozen points: a painted large face counts as partly frozen.
        f.FreezeState = (unsigned char)(f.TexW * f.TexH != 0 ? 1 : 0);
    }
    FinishFace(f, tally, 0, false);
}

void ApplyMFN_SubParam2::operator()(const tbb::blocked_range<int>& r) const {
    // Unfolds the running number into a tile: with 3 across, k = 7 is column 1 of row 2.
    for (int k = r.begin(); k != r.end(); ++k) doit(k % State->TilesAcross, k / State->TilesAcross);
}

void ApplyMFN_SubParam2::doit(int tx, int ty) const {
    const OneFace& f = *State->Face;
    const int W = f.TexW, H = f.TexH;
    // The far edge is inclusive and cut to the face: with 20 points across, tile 2 covers 16 to
    // 19.
    const int x0 = kTileSide * tx, x1 = std::min(x0 + kTileSide - 1, W - 1);
    const int y0 = kTileSide * ty, y1 = std::min(y0 + kTileSide - 1, H - 1);
    const float scale = State->Mesh->Scale;
    const cVec3 corners[4] = {f.Points[x0 + y0 * W].Pos * scale, f.Points[x1 + y0 * W].Pos * scale,
                              f.Points[x0 + y1 * W].Pos * scale, f.Points[x1 + y1 * W].Pos * scale};
    const cVec3 c = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    float reach = 0;
    for (const cVec3& p : corners) reach = std::max(reach, cVec3::Distance(c, p));
    float t = 0;
    const cVec3 dv = SM::GetDVToRode(c, t);
    const float rho = SM::GetCubicR(t, true) + reach;
    // The tile is judged by a sphere through its farthest corner. If its centre lies at least the
    // pen radius plus that reach from the rod, the tile is skipped without testing its points.
    if (!(rho * rho > dv.LengthSq())) return;

    ModPointInfo rec = *Template;
    const float depthT = State->Layer != nullptr ? State->Layer->DepthTransparency : 1.0f;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            AimAtPoint(rec, *State->Face, State->Current, State->Start, x, y, depthT);
            PointStep(rec, x + y * W, State->Type9, State->Info, *State->Tally);
        }
}
