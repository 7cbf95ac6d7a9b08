// The pick under the cursor: cursor snapping, the shift constraint and jitter, the ray through
// the spatial cells, the pen normal averaged around the hit, and the continuity of a stroke
// that slides off the surface or comes back onto it.
#include "paint/mesh/FaceFan.h"
#include "paint/mesh/PickHooks.h"
#include "framework/core/TriangleQueries.h"

#include "framework/core/cMath.h"
#include "framework/platform/KeyState.h"
#include "framework/render/CursorPos.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/OptionsState.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/Widgets.h"

#include <cmath>
#include <vector>

using comms::cVec2;
using comms::cVec3;
using SM = SurfaceModificatorState;

namespace {

constexpr float kFar = 1e11f;
constexpr unsigned kNone = 0xFFFFFFFFu;
// Bit of `TempFlags` that marks faces already queued by `AverageNormal`. It has to be clear on
// every face between walks.
constexpr unsigned char kWalkMark = 0x40;

cVec3 ViewDir() {
    comms::cViewer* viewer = GetViewer();
    return viewer != nullptr ? viewer->Forward : cVec3(0, 0, 1);
}

// The intersection of the line with the plane through `at` with normal n; false when parallel.
bool LinePlane(const comms::cSeg& ray, const cVec3& at, const cVec3& n, cVec3& out) {
    // The quotient is the ray parameter: from z = 0 along (0, 0, 1), a plane through z = 5 gives
    // 5. It may be negative, so a plane behind the start is accepted too. On false, `out` is left
    // as it was.
    const float denom = cVec3::Dot(ray.direction, n);
    if (denom == 0) return false;
    out = ray.start + ray.direction * (cVec3::Dot(at - ray.start, n) / denom);
    return true;
}

// Snapping, or the shift constraint; false when the armed constraint has not moved 5 pixels.
bool PlaceCursor(cVec2& cursor) {
    using Pen = GeneralPen;
    // `ShiftConstraintMode` below 1 means no constraint, 1 means armed, and 2 to 5 mean locked to
    // one of the four directions below. Snapping and the constraint exclude each other.
    if (Pen::SelectionMode != 0 || Pen::ShiftConstraintMode < 1) {
        if (AppOptionsFrameState::ShowGrid2D && AppOptionsFrameState::Grid2DSize > 0 && CursorHooks::SnapGrid2D != nullptr &&
            CursorHooks::SnapGrid2D() && CursorHooks::SnapToGrid != nullptr)
            CursorHooks::SnapToGrid(cursor);
        if (CursorHooks::SnapOriginalVerts != nullptr && CursorHooks::SnapOriginalVerts() &&
            CursorHooks::SnapToOrivVerts != nullptr)
            CursorHooks::SnapToOrivVerts(cursor);
        return true;
    }
    // Unit vectors, so that the projections onto the axes and the diagonals can be compared
    // directly.
    static const cVec2 D[4] = {cVec2(1, 0), cVec2(0, 1), cVec2(0.70710677f, 0.70710677f), cVec2(-0.70710677f, 0.70710677f)};
    const cVec2 click(Pen::LastClickPos[0], Pen::LastClickPos[1]);
    const cVec2 delta = cursor - click;
    if (Pen::ShiftConstraintMode == 1) {
        if (delta.Length() <= 5) return false;
        // Picks the direction with the longest projection, ignoring its sign. A delta of (10, 8)
        // projects to 10, 8, about 12.7 and about -1.4, so the first diagonal wins and the mode
        // becomes 4; the cursor then lands at click + (9, 9).
        int best = 0;
        for (int k = 1; k < 4; ++k)
            if (std::fabs(cVec2::Dot(delta, D[k])) > std::fabs(cVec2::Dot(delta, D[best]))) best = k;
        Pen::ShiftConstraintMode = 2 + best;
    }
    // Once locked, the 5 pixel test no longer applies: the cursor may slide back through the click
    // position and keeps its direction.
    const int m = Pen::ShiftConstraintMode - 2;
    if (m >= 0 && m < 4) cursor = click + D[m] * cVec2::Dot(delta, D[m]);
    return true;
}

// Random offset of the cursor by the pen shape's jitter, scaled to the pen's size on screen.
void Jitter(cVec2& cursor, const MeshPick& previous) {
    // Applies only while the button is down and the last pick was a hit, because the pen's screen
    // size is measured at that hit.
    const auto* shape = dynamic_cast<const BasicPenShape*>(GeneralPen::CurrentShapePtr);
    if (shape == nullptr || !(shape->Jitter > 0) || !Widgets::lPressed || BasicTool::ActiveTool()->DisablePenModifiers() ||
        !previous.Hit)
        return;
    const cVec3 view = ViewDir();
    // A direction across the view, so the radius is not foreshortened. If the view runs along the
    // X axis the product vanishes and Y is used instead.
    cVec3 side = cVec3::Cross(view, cVec3::AxisX);
    if (side.Length() < 0.0001f) side = cVec3::Cross(view, cVec3::AxisY);
    if (side.Length() > 0) side.Normalize();
    // Stays 0 when no projection is installed, which leaves the cursor where it is.
    float r = 0;
    if (ToolSelectionHooks::WorldToScreenSpaceZ != nullptr) {
        cVec3 a = previous.Pos, b = previous.Pos + side * GeneralPen::PenRadius;
        ToolSelectionHooks::WorldToScreenSpaceZ(a);
        ToolSelectionHooks::WorldToScreenSpaceZ(b);
        r = cVec3::Distance(a, b);
    }
    float x = 0, y = 0;
    // Draws points in the square from -1 to 1 and repeats until one lies inside the unit circle,
    // which spreads them evenly over the disc. A random value of 0.75 gives 24576, hence 0.5.
    do {
        x = (std::floor(comms::cMath::Rand01() * 32768 + 0.5f) - 16384) / 16384;
        y = (std::floor(comms::cMath::Rand01() * 32768 + 0.5f) - 16384) / 16384;
    } while (x * x + y * y >= 1);
    if (shape->JitterDependsOnPressure) r *= SM::RealPressure;
    // With a radius of 40 pixels and a jitter of 0.5 the offset stays below 20 pixels, or below 10
    // if pressure counts and is 0.5.
    cursor += cVec2(x, y) * (r * shape->Jitter);
}

// Minimum above maximum, so the first point added sets both ends.
const AABoundBox kEmptyBox{cVec3(kFar, kFar, kFar), cVec3(-kFar, -kFar, -kFar)};

// Recomputes every invalid box of the table from what `grow(key, box)` adds to an empty box.
template <class Grow>
void RefreshInvalid(uni_hash<ValidAABB, tri_DWORD, 4093, 512>& table, Grow&& grow) {
    // Boxes still marked valid are skipped, so the cost of growing follows what changed and not
    // the size of the mesh.
    hash_context ctx;
    table.start_scan(ctx);
    for (int e = table.next_i(ctx); e >= 0; e = table.next_i(ctx)) {
        ValidAABB& b = *table.elem(e);
        if (b.Valid) continue;
        b.Box = kEmptyBox;
        grow(*table.key(e), b.Box);
        b.Valid = true;
    }
}

// The boxes of the invalid cells from their faces' corners, then those of the invalid blocks
// from their cells.
void RefreshBounds(PolyMesh& m) {
    static FaceFan fan;
    // The cells come first, because the block boxes are built from the cell boxes.
    RefreshInvalid(m.CellBounds, [&](const tri_DWORD& cell, AABoundBox& box) {
        hash_context faces;
        m.CellFaces.start_scan(cell, faces);
        while (const unsigned* f = m.CellFaces.next(faces)) {
            if (*f >= unsigned(m.Faces.NValues) || !fan.Read(m, *f, m.Scale, false)) continue;
            for (const cVec3& p : fan.Pos) Extend(box, p);
        }
    });
    RefreshInvalid(m.BlockBounds, [&](const tri_DWORD& block, AABoundBox& box) {
        hash_context list;
        m.BlockCells.start_scan(block, list);
        while (const tri_DWORD* cell = m.BlockCells.next(list)) {
            if (const ValidAABB* cb = m.CellBounds.get(*cell, 0, false)) {
                Extend(box, cb->Box.Min);
                Extend(box, cb->Box.Max);
            }
        }
    });
}

// The pen normal: the corner normals near the pick, gathered face by face from the hit face
// outwards; normals turned away from the viewer count very little.
void AverageNormal(PolyMesh& m, int hitFace, const cVec3& pos) {
    static std::vector<unsigned> list;
    const cVec3 view = ViewDir();
    // The fallback, facing the viewer, which remains if the walk below finds no usable normal.
    SM::LastNormal = -view;
    list.clear();
    list.push_back(unsigned(hitFace));
    m.Faces[hitFace].TempFlags |= kWalkMark;
    cVec3 sum = cVec3::Zero;
    const float radius = GeneralPen::PenRadius;
    // Loops by index because the list grows while it is read: neighbours are appended behind the
    // faces still waiting.
    for (size_t i = 0; i < list.size(); ++i) {
        const unsigned f = list[i];
        bool added = false;
        hash_context ctx;
        m.FaceVerts.start_scan(f, ctx);
        bool first = true;
        while (const unsigned* c = m.FaceVerts.next(ctx)) {
            if (first) {
                first = false;
                continue;
            }
            if (*c >= unsigned(m.UVVerts.NValues)) continue;
            const VertexUV& corner = m.UVVerts[int(*c)];
            if (corner.PosIndex < 0 || corner.PosIndex >= m.Verts.NValues) continue;
            const VertexPos& v = m.Verts[corner.PosIndex];
            const bool near = cVec3::Distance(cVec3(v.x, v.y, v.z) * m.Scale, pos) < radius;
            // The hit face contributes its corners even when the pen is smaller than the face;
            // other faces contribute only corners within the pen radius.
            if (!near && f != unsigned(hitFace)) continue;
            if (corner.NormalIndex < 0 || corner.NormalIndex >= m.Normals.NValues) continue;
            const cVec3 n = m.Normals[corner.NormalIndex];
            // The tiny weight lets one normal facing the viewer outweigh thousands turned away,
            // yet still yields a direction if all of them are turned away.
            sum += cVec3::Dot(n, -view) <= 0 ? n * 0.0001f : n;
            added = true;
        }
        // A face that added nothing does not pass the walk on. This bounds it to the pen's
        // surroundings and keeps it from jumping to a nearby but unconnected surface.
        if (!added) continue;
        static const int order[4] = {2, 3, 0, 1};
        for (int k : order) {
            const unsigned nb = m.Faces[int(f)].Neib[k];
            if (nb == kNone || nb >= unsigned(m.Faces.NValues) || (m.Faces[int(nb)].TempFlags & kWalkMark) != 0) continue;
            m.Faces[int(nb)].TempFlags |= kWalkMark;
            list.push_back(nb);
        }
    }
    // Every queued face is unmarked, or the next pick's walk would stop at it.
    for (unsigned f : list) m.Faces[int(f)].TempFlags &= static_cast<unsigned char>(~kWalkMark);
    if (sum.Length() > 0) sum.Normalize();
    if (sum.LengthSq() > 0) SM::LastNormal = sum;
}

// Keeps a stroke continuous: a new hit after a miss re-seeds the stroke positions; a miss
// while painting continues on a plane tilted towards the viewer.
void KeepStroke(MeshPick& pick, const MeshPick& previous, const cVec2& cursor) {
    const cVec3 view = ViewDir();
    if (pick.Hit) {
        // After a real hit the stroke is already continuous. An extrapolated one counts as a miss
        // here, so returning to the surface re-seeds the stroke.
        if ((previous.Hit && !previous.Extrapolated) || pick.InUV) return;
        // Projects the previous cursor position onto the plane through the new hit that faces the
        // viewer, so the stroke enters from where the cursor came.
        const comms::cSeg ray = IRS->GetPickRay(CursorToWindow(cVec2(previous.ScreenPos[0], previous.ScreenPos[1])));
        cVec3 p;
        if (!LinePlane(ray, pick.Pos, view, p) || GeneralPen::PenPressureType == 4 || GeneralPen::PenPressureType == 5) return;
        // All three positions get the same point, so no segment reaches back to where the stroke
        // was before the gap.
        SM::CurrPos = SM::PrevPos = SM::PrevPrevPos = p;
        SM::PrevN = SM::LastNormal;
        if (FrameStepHooks::PrepareCubic != nullptr) FrameStepHooks::PrepareCubic();
        return;
    }
    // An extrapolated pick also counts as a hit here, so the stroke can continue off the surface
    // over many frames while the button stays down.
    if (pick.InUV || !Widgets::lPressed || !previous.Hit || previous.InUV) return;
    cVec3 n = view;
    cVec3 dir = SM::CurrPos - SM::PrevPos;
    if (dir.LengthSq() > 0) {
        dir.Normalize();
        // Builds a plane that contains the stroke direction and tilts it. With view (0, 0, 1) and
        // direction (0.6, 0, 0.8), `n` is (0.8, 0, -0.6); subtracting 0.2 of the view gives (0.8,
        // 0, -0.8), normalized to about (0.71, 0, -0.71), so the plane is less edge-on to the
        // view. For a stroke straight along the view both products vanish and `n` ends up as the
        // reversed view.
        cVec3 side = cVec3::Cross(view, dir);
        if (side.Length() > 0) side.Normalize();
        n = cVec3::Cross(side, dir);
        if (n.Length() > 0) n.Normalize();
        n = n - view * 0.2f;
        if (n.Length() > 0) n.Normalize();
    }
    const comms::cSeg ray = IRS->GetPickRay(CursorToWindow(cursor));
    cVec3 p;
    if (!LinePlane(ray, previous.Pos, n, p)) return;
    pick.Hit = true;
    pick.Extrapolated = true;
    // Keeps the face last hit, since the point on the plane belongs to no face of its own.
    pick.Face = previous.Face;
    pick.ScreenPos[0] = cursor.x;
    pick.ScreenPos[1] = cursor.y;
    pick.Pos = p;
}

} // namespace

MeshPick PolyMesh::Pick() {
    // Taken by value before `LastPick` changes, because jitter and stroke continuity both compare
    // against the last frame.
    const MeshPick previous = PMS.LastPick;
    BasicTool* tool = BasicTool::ActiveTool();
    POINT whole{0, 0};
    GetCursorPos2(&whole);
    cVec2 cursor(float(whole.x), float(whole.y));
    // Releasing Shift ends the constraint, whether armed or locked.
    if (GeneralPen::ShiftConstraintMode != 0 && !_SHIFT()) GeneralPen::ShiftConstraintMode = 0;
    // Until the armed constraint has a direction the pick is reported as a miss; the other fields
    // keep their last values.
    if (!PlaceCursor(cursor)) {
        LastPick.Hit = false;
        return LastPick;
    }
    const float* w = LastPick.UVWindow;
    // The comparisons are strict, so a closed window with zero size matches no cursor. Returning
    // here also means that picks in the window get no jitter.
    if (w[0] < cursor.x && cursor.x < w[0] + w[2] && w[1] < cursor.y && cursor.y < w[1] + w[3]) return PickInUV(cursor);
    Jitter(cursor, previous);

    const comms::cSeg ray = IRS->GetPickRay(CursorToWindow(cursor));
    const bool pickInvisible = BasicTool::SomeToolIsActive() && tool->PickInvisibleFaces();
    LastPick.Hit = false;
    if (tool->AllowUsualMeshPicking()) {
        // Done before the ray is walked through the cells, so that changed geometry is tested
        // against current boxes.
        if (GeoChanged) RefreshBounds(*this);
        static FaceFan fan;
        float best = kFar;
        int hitFace = -1;
        cVec3 point;
        WalkCells(
            *this, ray.start, ray.direction,
            [&](unsigned f) {
                if (f >= unsigned(Faces.NValues) || !Pickable(*this, Faces[int(f)], pickInvisible) ||
                    !fan.Read(*this, f, Scale, true))
                    return;
                // The face is tested as a fan around corner 0: with `Last()` at 3 the triangles
                // are (0, 1, 2) and (0, 2, 3).
                for (int k = 2; k <= fan.Last(); ++k) {
                    if (fan.Skips(k)) continue;
                    const cVec3 &a = fan.Pos[0], &b = fan.Pos[size_t(k - 1)], &c = fan.Pos[size_t(k)];
                    float u = 0, v = 0;
                    const float t = RayTri(ray.start, ray.direction, a, b, c, u, v);
                    // Keeps the nearest triangle in front of the start. Written as a negation, it
                    // also rejects a NaN distance.
                    if (!(t > 0 && t < best)) continue;
                    best = t;
                    hitFace = int(f);
                    point = a + (b - a) * u + (c - a) * v;
                    // For a face with its own points the flat hit is replaced by the interpolated
                    // stored position, except on page 1. Which face is nearest is still decided by
                    // the flat triangles.
                    if (Faces[int(f)].Points != nullptr && BasicTool::CurrentPage != 1) {
                        float s = 0, tt = 0;
                        FaceFan::Local(k, u, v, s, tt);
                        point = GetInterpBackupPointPos(int(f), s, tt) * Scale;
                    }
                }
            },
            [](const AABoundBox&, bool) {});
        if (best < kFar) {
            LastPick.Face = hitFace;
            LastPick.Pos = point;
            LastPick.Hit = true;
            LastPick.InUV = false;
            // Has to precede `KeepStroke`, which copies `LastNormal` into `PrevN` when it re-seeds
            // a stroke.
            AverageNormal(*this, hitFace, point);
        }
    }
    // Called even when the tool does not allow the mesh test above.
    tool->OnPick(cursor.x, cursor.y);
    // Cleared on each pass; `KeepStroke` sets it again if this pick has to be extrapolated.
    LastPick.Extrapolated = false;
    LastPick.ScreenPos[0] = cursor.x;
    LastPick.ScreenPos[1] = cursor.y;
    KeepStroke(LastPick, previous, cursor);
    // Snapping comes after `KeepStroke`, so extrapolated positions land on the grid as well.
    if (AppOptionsFrameState::ShowGrid && PaintPickHooks::Snap3DGrid != nullptr && *PaintPickHooks::Snap3DGrid &&
        PaintPickHooks::SnapToGrid3D != nullptr)
        PaintPickHooks::SnapToGrid3D(LastPick.Pos);
    if (PaintPickHooks::ProcessRChange != nullptr) PaintPickHooks::ProcessRChange();
    return LastPick;
}
