// The 3D view step of the UV and retopology tools: the per-frame pick under the pointer, the
// selected edges and the drag list it prepares for the pointer handlers, the live point of the
// polygon being built, the quad preview, and the drawing of the mesh with the previews of the
// current mode on top; under the retopology mesh the paint mesh and the voxel scene, over it the
// placed mesh and its handler.
#include "retopo/tools/UVToolDraw3D.h"

#include "MC/tool/VoxelSculptTool.h"
#include "framework/platform/KeyState.h"
#include "framework/render/CoolSphere.h"
#include "framework/render/cRender.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/ScreenDistance.h"
#include "retopo/tools/UV_map_Tool.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenSelection.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>

using comms::cVec3;

namespace {

constexpr unsigned kWhite = 0xFFFFFFFFu, kCyan = 0xFF00FFFFu, kYellow = 0xFFFFFF00u, kRed = 0xFFFF0000u;

cVec3 Unit(cVec3 v) {
    v.Normalize();
    return v;
}

cVec3 PenOnSurface() { return cVec3(BasicTool::Pick.Point[0], BasicTool::Pick.Point[1], BasicTool::Pick.Point[2]); }

// One hidden ancestor is enough to hide the widget. A null widget counts as shown, so
// `OverPreview` tests for null first.
bool ShownWithParents(BaseWidget* w) {
    for (; w != nullptr; w = w->GetParentWidget())
        if (!w->Visible) return false;
    return true;
}

bool OverPreview(BaseWidget* preview, const comms::cVec2& p) {
    if (preview == nullptr || !ShownWithParents(preview)) return false;
    return p.x >= preview->ScreenX && p.y >= preview->ScreenY && p.x <= preview->ScreenX + preview->Width &&
           p.y <= preview->ScreenY + preview->Height;
}

// The order of the ends matters: (1,2) gives 247523, (2,1) gives 123763. Both pairs are therefore
// put through `EdgeKey` before they are compared.
unsigned EdgeHash(unsigned a, unsigned b) { return a + 123761u * b; }

void Flush() { comms::rsFlush(true, true, true, true); }

} // namespace

// Finds the far side of a quad on base p0-p1, with P as the pointer: p2 is joined to p1 and p3 to
// p0. If P coincides with the middle of the base there is no direction to build along, and false
// is returned with the corners untouched.
bool QuadFarCorners(const cVec3& p0, const cVec3& p1, const cVec3& P, int method, int& phase, float scale, cVec3& p2,
                    cVec3& p3) {
    const cVec3 M = (p0 + p1) * 0.5f;
    if ((P - M).Length() == 0) return false;
    const cVec3 w = Unit(P - M);
    const cVec3 n = Unit(cVec3::Cross(p1 - p0, w));
    // `w` points from the middle of the base to P. `f` is the base direction from p0 to p1 with
    // its part along `w` removed, so both lie in the plane of the quad at right angles.
    const cVec3 f = Unit(cVec3::Cross(w, n));
    switch (method) {
    case 0: {
        const cVec3 C = (M + P) * 0.5f;
        // Mirrors a base corner across the line through C along `f`, halfway to P. With p1 =
        // (1,0), M = (0,0) and P = (0,2), C is (0,1) and the mirrored corner is (1,2). A corner
        // already past that line stays where it is.
        const auto mirror = [&](const cVec3& q) {
            const cVec3 K = C - q;
            const float kw = cVec3::Dot(K, w);
            return kw >= 0 ? C - (f * cVec3::Dot(K, f) - w * kw) : q;
        };
        p2 = mirror(p1);
        p3 = mirror(p0);
        break;
    }
    // The far side passes through P at right angles to `w`. It has the base's width as measured
    // along `f`, so a slanted base gives a shorter far side.
    case 1:
        p2 = P + f * cVec3::Dot(f, p1 - M);
        p3 = P + f * cVec3::Dot(f, p0 - M);
        break;
    // The far side is the base shifted by P - M, which makes a parallelogram.
    case 2:
        p2 = P + (p1 - M);
        p3 = P + (p0 - M);
        break;
    // The corners are placed one at a time. In phase 0 both sit at P; in phase 1 p3 follows the
    // pointer and in later phases p2 does, while the other keeps the value passed in.
    default:
        if (phase == 0) {
            p2 = p3 = P;
        } else if (phase == 1) {
            p3 = P;
        } else {
            p2 = P;
        }
        // If the sides would be longer than the diagonals, the quad is crossed and the corners
        // change places. Phases 1 and 2 are exchanged too (3 - 1 = 2), so the pointer goes on
        // moving the same corner.
        if ((p0 - p3).Length() + (p1 - p2).Length() > (p0 - p2).Length() + (p1 - p3).Length()) {
            std::swap(p2, p3);
            if (phase == 1 || phase == 2) phase = 3 - phase;
        }
        break;
    }
    // Scaling works about the middle of the far side, so its centre stays in place; a scale of 1
    // changes nothing, nor does it matter when both corners coincide.
    const cVec3 mid = (p2 + p3) * 0.5f;
    p2 = mid + (p2 - mid) * scale;
    p3 = mid + (p3 - mid) * scale;
    return true;
}

// Looks for a snap vertex only while a single vertex is selected; otherwise `SnapTarget` stays -1.
// The find is kept apart from `CurPick`, which `DrawMesh` updates after its previews are drawn.
void UV_map_Tool::SnapPick(bool verts, bool edges, bool faces) {
    SnapTarget = -1;
    if (AllowPenUsage() || !verts || Mesh.SelVerts.NValues != 1) return;
    const PickResult p = Mesh.Pick(BasicTool::Pick.X, BasicTool::Pick.Y, true, edges, faces, UV_WorkMode > 2,
                                   Mesh.SelVerts[0]);
    SnapTarget = p.Vert;
}

// The picked edge grows into a loop, or a ring, or stays with the plain edge list, in that order
// of preference. With no picked edge the selection is left empty.
void UV_map_Tool::FillSelectedEdges() {
    Mesh.SelEdges.Clear();
    const DWORDS2 edge = Mesh.CurPick.Edge;
    if (int(edge.a) == -1) return;
    if (AllowSelEdgeLoops()) {
        Mesh.GetEdgeList(edge, Mesh.SelEdges, 300, _CTRL());
    } else if (AllowSelEdgeRings()) {
        Mesh.GetEdgeRing(edge, Mesh.SelEdges, 300);
        // This raises the flag for the current frame, so `DrawMesh` has to reset `SplitPending`
        // before calling here.
        if (AllowSplitPreview()) SplitPending = true;
    } else {
        Mesh.GetEdgeList(edge, Mesh.SelEdges, 0, true);
    }
}

// Collects the vertices a drag would move: the ends of the selected edges, or the picked vertex if
// there are none, plus the ring of a picked face. Edges (1,2) and (2,3) give 1, 2, 3, since `add`
// skips duplicates.
void UV_map_Tool::RebuildDragList() {
    Mesh.SelVerts.Clear();
    Mesh.SelVertWeights.Clear();
    const auto add = [&](int v) {
        if (v < 0 || Mesh.SelVerts.find(unsigned(v)) >= 0) return;
        Mesh.SelVerts.Add(unsigned(v));
        Mesh.SelVertWeights.Add(1.0f);
    };
    if (Mesh.SelEdges.NValues == 0) {
        add(Mesh.CurPick.Vert);
    } else {
        for (int i = 0; i < Mesh.SelEdges.NValues; ++i) {
            const DWORDS2 e = Mesh.SelEdges[i];
            if (int(e.a) == -1 || int(e.b) == -1) continue;
            add(int(e.a));
            add(int(e.b));
        }
    }
    if (Mesh.CurPick.Face >= 0) {
        DynArray<unsigned int, 15> ring;
        Mesh.ToDA(unsigned(Mesh.CurPick.Face), ring);
        for (int i = 0; i < ring.NValues; ++i) add(int(ring[i]));
    }
}

void UV_map_Tool::UpdateSelectionKinds() {
    static int prevS = -1;
    // The modes form a bit mask: vertices 1, edges 2, faces 4, so vertices with faces make 5. When
    // the mask changes, the selection is converted to the new kind, vertices taking precedence
    // over edges and edges over faces.
    const int k = int(TweakVerts) + 2 * int(TweakEdges) + 4 * int(TweakFaces);
    if (prevS == -1) prevS = k;
    if (k != prevS && k != 0) {
        if (TweakVerts) {
            Mesh.ToVerts();
            prevS = 1;
        } else if (TweakEdges) {
            Mesh.ToEdges();
            prevS = 2;
        } else {
            Mesh.ToFaces();
            prevS = 4;
        }
        return;
    }
    prevS = k;
    // With all modes off, edges are switched on. The remembered 0 then differs from the next
    // call's mask, which converts the selection to edges.
    if (k == 0) TweakEdges = true;
}

// The last entry of `PolyLine` is the point under the pointer and is overwritten on each call; the
// entries before it are left alone. A picked edge is preferred to a vertex, and without either the
// point lies freely on the surface.
void UV_map_Tool::UpdateLivePoint() {
    const PickResult& pick = Mesh.CurPick;
    uv_NewVert live{-1, -1, PenOnSurface(), -1, -1};
    if (int(pick.Edge.a) != -1) {
        live.EdgeA = int(pick.Edge.a);
        live.EdgeB = int(pick.Edge.b);
    } else if (pick.Vert >= 0 && pick.Vert < Mesh.Verts.NValues) {
        live.Vert = pick.Vert;
        live.Pos = Mesh.Verts[pick.Vert];
        if (Mesh.GetVertRadius(pick.Vert) > 0) {
            comms::rsEnableZ(false);
            Mesh.DrawVert(pick.Vert, kWhite);
            Flush();
        }
    }
    if (PolyLine.NValues == 0) PolyLine.Add(live);
    else PolyLine[PolyLine.NValues - 1] = live;
    // Near the first point the live one becomes an exact copy of it, which closes the outline.
    // With n = 4 there are three points besides the live one, enough for a triangle; n = 3 would
    // close a figure with two corners and is left out.
    const int n = PolyLine.NValues;
    if ((n == 2 || n >= 4) && GetScreenDistance(PolyLine[n - 1].Pos, PolyLine[0].Pos) < 8)
        PolyLine[n - 1] = PolyLine[0];
}

// Works on five entries: 0 and 1 are the base, 2 and 3 the far corners. A picked border edge can
// become the new base or the far side; otherwise the corners are computed from the pointer.
void UV_map_Tool::UpdateQuadPreview() {
    if (PolyLine.NValues != 5) return;
    const PickResult& pick = Mesh.CurPick;
    uv_NewVert* q = PolyLine.GetValues();
    const DWORDS2 base = EdgeKey(unsigned(q[0].Vert), unsigned(q[1].Vert));
    const DWORDS2 e = pick.Edge;
    const DWORDS2 ek = EdgeKey(e.a, e.b);
    // The edge must have at most one face, so that another can be attached, and must differ from
    // the base.
    if (int(e.a) != -1 && e.b < unsigned(Mesh.Verts.NValues) && Mesh.EdgeFaces.size(ek) <= 1 &&
        EdgeHash(ek.a, ek.b) != EdgeHash(base.a, base.b)) {
        bool shared = false;
        hash_context ctx;
        Mesh.EdgeFaces.start_scan(ek, ctx);
        while (const unsigned* f = Mesh.EdgeFaces.next(ctx)) {
            hash_context other;
            Mesh.EdgeFaces.start_scan(base, other);
            while (const unsigned* g = Mesh.EdgeFaces.next(other)) shared = shared || *g == *f;
        }
        const uv_NewVert a{int(e.a), -1, Mesh.Verts[int(e.a)], int(e.a), int(e.b)};
        const uv_NewVert b{int(e.b), -1, Mesh.Verts[int(e.b)], int(e.a), int(e.b)};
        // An edge that shares a face with the base becomes the new base. The far corners are put
        // on its ends, so the quad starts flat and opens as the pointer moves away.
        if (shared) {
            q[0] = a;
            q[1] = b;
            q[2] = b;
            q[3] = a;
            q[4] = a;
            return;
        }
        // The far side takes over the picked edge's own vertices, paired so that the two
        // connecting sides are shortest in total. Method 3 skips this because it places its
        // corners separately.
        if (EdgeExtrudeMethod != 3) {
            const bool exchange = (q[0].Pos - b.Pos).Length() + (q[1].Pos - a.Pos).Length() >
                                  (q[0].Pos - a.Pos).Length() + (q[1].Pos - b.Pos).Length();
            q[2] = exchange ? b : a;
            q[3] = exchange ? a : b;
            return;
        }
    }
    // The previous corners are the starting values, since method 3 leaves one of them as it was.
    cVec3 p2 = q[2].Pos, p3 = q[3].Pos;
    // The far side grows with the pen: a pen radius of 15 against a `PolyPenRadius` of 10 gives
    // 1.5. Without a reference radius the scale is 1.
    const float scale = PolyPenRadius > 0 ? GeneralPen::PenRadius / PolyPenRadius : 1.0f;
    if (!QuadFarCorners(q[0].Pos, q[1].Pos, PenOnSurface(), EdgeExtrudeMethod, TwoPointsPhase, scale, p2, p3)) return;
    const cVec3 back = SurfaceModificatorState::ViewDir * -1.0f;
    for (int k : {2, 3}) {
        cVec3 corner = k == 2 ? p2 : p3;
        int v = q[k].Vert;
        // A corner that already has a vertex keeps it while it stays within `SnapForce` on screen,
        // which stops it from jumping between neighbours. The two base vertices are excluded, or
        // the quad could collapse onto its own base.
        const bool keep = v >= 0 && v != q[0].Vert && v != q[1].Vert && v < Mesh.Verts.NValues &&
                          GetScreenDistance(Mesh.Verts[v], corner) < SnapForce;
        if (keep) {
            corner = Mesh.Verts[v];
        } else {
            v = Mesh.SnapVertex(corner, 8);
        }
        unsigned hit = 0;
        // The corner is then snapped along the reversed view direction, whether it came from a
        // vertex or not.
        corner = Mesh.Snap(corner, back, hit, true);
        q[k].Pos = corner;
        q[k].Vert = v;
    }
}

// The outline can outlast vertices it refers to, so one index past the vertex array drops the
// whole line before anything is drawn.
void UV_map_Tool::DrawPolyLine() {
    for (int i = 0; i < PolyLine.NValues; ++i)
        if (PolyLine[i].Vert >= Mesh.Verts.NValues) {
            PolyLine.Clear();
            return;
        }
    comms::rsEnableZ(false);
    for (int i = 0; i + 1 < PolyLine.NValues; ++i) comms::rsLine(PolyLine[i].Pos, PolyLine[i + 1].Pos, kWhite);
    Flush();
    for (int i = 0; i < PolyLine.NValues; ++i) {
        // Points on vertices get a white sphere and points on edges a yellow one; free surface
        // points get none.
        if (PolyLine[i].Vert >= 0) DrawCoolScreenSphere(PolyLine[i].Pos, 8, kWhite);
        else if (PolyLine[i].EdgeA >= 0) DrawCoolScreenSphere(PolyLine[i].Pos, 8, kYellow);
    }
}

void UV_map_Tool::DrawModePreviews(bool additive) {
    const bool hit = BasicTool::Pick.Hit;
    const cVec3 pen = PenOnSurface();
    if (AllowCapHoles() && hit) {
        DynArray<unsigned int, 15> hole;
        Mesh.FindBestHole(hole, pen);
        if (hole.NValues > 2) {
            for (int i = 0; i < hole.NValues; ++i) {
                const cVec3 a = Mesh.Verts[int(hole[i])], b = Mesh.Verts[int(hole[(i + 1) % hole.NValues])];
                // Shift shows the outline and a copy drawn 5% of the way to the pointer; otherwise
                // spokes run from each hole vertex to the pointer.
                if (_SHIFT()) {
                    comms::rsLine(a, b, kCyan);
                    comms::rsLine(a * 0.95f + pen * 0.05f, b * 0.95f + pen * 0.05f, kCyan);
                } else {
                    comms::rsLine(a, pen, kCyan);
                }
            }
            Flush();
        }
    }
    if (AllowAddFreeVerts() && hit) {
        // Makes the same choice as `OnRMB_Down`, including Shift for three vertices, so the two
        // must be changed together or the preview would show another face than the one created.
        DynArray<unsigned int, 15> near;
        Mesh.FindBestNearVerts(near, pen, _SHIFT() ? 3 : 4);
        if (near.NValues >= 3) {
            Mesh.CreateFaceFromVerts(near);
            if (Mesh.CheckPtInVerts(near, pen)) {
                for (int i = 0; i < near.NValues; ++i) {
                    comms::rsLine(pen, Mesh.Verts[int(near[i])], kCyan);
                    comms::rsLine(Mesh.Verts[int(near[i])], Mesh.Verts[int(near[(i + 1) % near.NValues])], kCyan);
                }
                Flush();
            }
        }
    }
    if (AllowAddPoly() && hit) {
        if (UV_WorkMode == 3) UpdateLivePoint();
        else UpdateQuadPreview();
        DrawPolyLine();
    }
    if (UV_WorkMode == 12) {
        // The selection follows the pointer only while the right button is up, so a vertex being
        // dragged isn't exchanged for another.
        if (!Widgets::rPressed) {
            Mesh.SelVerts.Clear();
            Mesh.SelVertWeights.Clear();
            if (Mesh.CurPick.Vert >= 0) {
                Mesh.SelVerts.Add(unsigned(Mesh.CurPick.Vert));
                Mesh.SelVertWeights.Add(1.0f);
            }
        }
        Strokes.Draw(&Mesh);
        if (SlicePending) {
            comms::cVec2 end(float(BasicTool::Pick.X), float(BasicTool::Pick.Y));
            if (PenSelectionState::ShiftConstraintMode > 0) CorrectSlice(end);
            comms::rsLine(SliceStart.x, SliceStart.y, end.x, end.y, 0, kRed);
            Flush();
        }
    }
    if (additive) {
        // Runs after the mesh has been drawn, so a selection converted here appears in the next
        // frame.
        UpdateSelectionKinds();
        const PickResult& pick = Mesh.CurPick;
        if (TweakVerts && pick.Vert >= 0) Mesh.DrawVert(pick.Vert, kWhite);
        if (TweakEdges && int(pick.Edge.a) != -1) {
            comms::rsEnableZ(false);
            comms::rsLine(Mesh.Verts[int(pick.Edge.a)], Mesh.Verts[int(pick.Edge.b)], kWhite);
            Flush();
            Mesh.DrawVert(int(pick.Edge.a), kWhite);
            Mesh.DrawVert(int(pick.Edge.b), kWhite);
        }
        if (TweakFaces && pick.Face >= 0) Mesh.DrawFace(pick.Face, kWhite);
        if (ExtrudeRequested && hit) Mesh.DrawEdgeExtrudePreview(pen, true);
        Flush();
    }
}

// Returns where the pick ray passes closest to the picked edge, from 0 at its first end to 1 at
// its second. Without a valid edge or a viewer the result is 0, which `DrawMesh` takes as no
// split.
float UV_map_Tool::DrawEdgeRingSplitPrewiew() {
    const DWORDS2 e = Mesh.CurPick.Edge;
    if (int(e.a) == -1 || e.a >= unsigned(Mesh.Verts.NValues) || e.b >= unsigned(Mesh.Verts.NValues)) return 0;
    if (comms::cRender::s_Viewer == nullptr || IRS == nullptr) return 0;
    const comms::cSeg ray = IRS->GetPickRay(comms::cVec2(float(BasicTool::Pick.X), float(BasicTool::Pick.Y)));
    cVec3 origin = ray.start, dir = ray.direction;
    dir.Normalize();
    // The line through the point of the ray nearest the world origin.
    origin = origin - dir * cVec3::Dot(origin, dir);
    const cVec3 a = Mesh.Verts[int(e.a)], b = Mesh.Verts[int(e.b)], ab = b - a;
    const float d1 = cVec3::Dot(ab, ab), d2 = cVec3::Dot(ab, dir), r = cVec3::Dot(a - origin, dir);
    const float denominator = d1 - d2 * d2;
    // This is the closest point between two lines. For an edge from (0,0,0) to (2,0,0) and a ray
    // along z through x = 0.5, d1 is 4, d2 is 0 and the numerator is 1, so t = 0.25. An edge
    // parallel to the ray has a zero denominator and gives 0.
    float t = denominator > 0 ? (cVec3::Dot(origin - a, ab) + d2 * r) / denominator : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    Mesh.DrawSplittedSelEdges(e.a, e.b, t);
    SplitEdgeV1 = e.a;
    SplitEdgeV2 = e.b;
    return t;
}

// One frame runs in a fixed order: pick, selection, drag list, mesh, then previews on top. The
// pointer handlers work with the pick and lists left by the last frame.
void UV_map_Tool::DrawMesh() {
    const bool verts = AllowSelVerts();
    const bool edges = AllowSelEdges() || AllowSelEdgeLoops() || AllowSelEdgeRings();
    const bool faces = AllowSelFaces();
    const bool additive = AllowAdditiveSelection();
    const comms::cVec2 cursor(float(BasicTool::Pick.X), float(BasicTool::Pick.Y));
    SnapTarget = -1;
    if (UV_WorkMode == 6 && Dragging) {
        SnapPick(verts, edges, faces);
    } else if (AllowPenUsage()) {
        // During a drag the collected vertices stay fixed, so the pen moves the ones it started
        // with; holding Shift collects them anew.
        if (_SHIFT() || !Dragging) Mesh.CollectVertsInsidePen(PenOnSurface(), GeneralPen::PenRadius);
    } else if (OverPreview(UvPreview, cursor)) {
        // The pointer works in UV space: the 3D pick keeps its last answer.
    } else if (Dragging) {
        SnapPick(verts, edges, faces);
    } else {
        Mesh.CurPick = Mesh.Pick(int(cursor.x), int(cursor.y), verts, edges, faces, UV_WorkMode > 2, 0xFFFFFFFFu);
        if (!additive) Mesh.SelEdges.Clear();
    }
    // In these modes the selected face simply follows the pointer, and is cleared when no face is
    // picked.
    if (UV_WorkMode > 2 && faces && !additive) {
        Mesh.SelFaces.Clear();
        if (Mesh.CurPick.Face >= 0) Mesh.SelFaces.Add(unsigned(Mesh.CurPick.Face));
    }
    SplitPending = SplitRequested;
    if (AllowSelEdges() && !additive && !Dragging) FillSelectedEdges();
    if (SceneUnderlay) {
        PMS.Render();
        m_VoxelSculptTool.DrawMesh();
    }
    static float pextr = 0;
    // Settings that affect the displayed mesh are added into one number and compared with the last
    // frame's, so `Modified` isn't raised on every frame.
    const float s = RetopoExtrusion + GeneralPen::SymmCenter.x + GeneralPen::SymmCenter.y + GeneralPen::SymmCenter.z +
                    float(GeneralPen::SymmetryMask) + (InvSymmDirection ? 1.0f : 0.0f) + AppOptions::SymmSnapValue;
    if (s != pextr) {
        pextr = s;
        Mesh.Modified = true;
    }
    // The list is left alone during a drag; rebuilding it would swap the moving vertices for those
    // under the pointer.
    if (AllowVertsDrag() && !AllowPenUsage() && !additive && !Dragging) RebuildDragList();
    if (UV_WorkMode == 5 && _CTRL()) Mesh.ExpandConnectedSelFaces();
    Mesh.DrawMesh();
    if (SplitPending) {
        SplitParam = DrawEdgeRingSplitPrewiew();
        // A cut at 0 or 1 would fall on an existing vertex, so the split is called off.
        if (SplitParam == 0 || SplitParam == 1) SplitPending = false;
    }
    comms::rsEnableZ(true);
    for (int i = 0; i < Mesh.LoneVerts.NValues; ++i) {
        const int v = int(Mesh.LoneVerts[i]);
        // `LoneVerts` may still list removed vertices, hence the test. The one under the pointer
        // is drawn white.
        if (Mesh.VertAlive(unsigned(v))) DrawCoolScreenSphere(Mesh.Verts[v], 7, v == Mesh.CurPick.Vert ? kWhite : kCyan);
    }
    Flush();
    comms::rsEnableZ(false);
    DrawModePreviews(additive);
    // The snap target becomes the picked vertex last, after the previews have used the original
    // pick, so the pointer handlers that follow find it in `CurPick`.
    if (SnapTarget >= 0) {
        Mesh.DrawVert(SnapTarget, kRed);
        Mesh.CurPick.Vert = SnapTarget;
        Flush();
    }
    ProcessMRS();
    RenderMRS();
}
