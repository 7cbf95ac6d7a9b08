// Building polygons with the left button: the points clicked so far, cuts across faces between
// two vertices, automatic closing along the mesh boundary, quads of an edge strip, and turning a
// closed polygon into a face that faces the viewer.
#include "retopo/tools/UV_map_Tool.h"

#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "paint/brush/GeneralPen.h"
#include "retopo/tools/UVUndo.h"
#include "ui/tools/UndoMaster.h"

#include <cfloat>

using comms::cVec3;

namespace {

/// World distance under which two consecutive polygon points are one.
constexpr float kMergeDistance = 0.01f;
/// World distance under which the polygon's ends meet.
constexpr float kClosedDistance = 1e-10f;
/// Depth of the search for a boundary chain that closes the polygon.
constexpr int kConnectorDepth = 5;

// Builds a polygon point that stands on an existing vertex: the position comes from the mesh and
// the other indices are -1, so PolygonPress does not take it for a point on an edge.
uv_NewVert PointAt(ClusteredMesh& m, unsigned v) {
    return uv_NewVert{int(v), -1, m.Verts[int(v)], -1, -1};
}

// An edge with no recorded face passes as well as one with a single face; only an edge that
// already has two faces is refused.
bool IsBoundary(ClusteredMesh& m, unsigned a, unsigned b) { return m.EdgeFaces.size(EdgeKey(a, b)) < 2; }

void Reverse(DynArray<uv_NewVert, 15>& path) {
    for (int i = 0, j = path.NValues - 1; i < j; ++i, --j) std::swap(path[i], path[j]);
}

} // namespace

// Both cutting branches of PolygonPress end here, once ConnectVertsPoly has made its last change
// to the faces.
void UV_map_Tool::FinishFaceBuilding() {
    Mesh.CalcFacesNormals();
    Mesh.Cleanup(false);
    ExpandClusters();
    Mesh.Modified = true;
}

// Tries the outcomes in a fixed order: the edge strip of mode 4, the first point, a cut ending on
// edges, a cut between two vertices, closing along the boundary, and the closed polygon. The
// result is true only after a cut; adding a point or building a face returns false.
bool UV_map_Tool::PolygonPress() {
    ClusteredMesh& m = Mesh;
    DynArray<uv_NewVert, 15>& poly = PolyLine;
    if (UV_WorkMode == 4) {
        bool complete = false;
        // With method 3 a five-point strip needs two presses: the first turns the phase from 0 to
        // 1 and stops, the second turns it back to 0 and goes on to build the quad.
        if (EdgeExtrudeMethod == 3 && poly.NValues == 5) {
            complete = TwoPointsPhase == 0;
            TwoPointsPhase = complete ? 1 : 0;
        }
        // The selected edge becomes a flat quad a, b, b, a with a repeated as the closing point,
        // so the ends already meet. Without a selected edge the list stays empty, and the press
        // ends here in both cases.
        if (poly.NValues != 5) {
            poly.Clear();
            if (m.SelEdges.NValues > 0) {
                const unsigned a = m.SelEdges[0].a, b = m.SelEdges[0].b;
                for (unsigned v : {a, b, b, a, a}) poly.Add(PointAt(m, v));
                PolyPenRadius = GeneralPen::PenRadius;
            }
            complete = true;
        }
        if (complete) return false;
    }
    // A single point is doubled, so the list has a separate last entry besides its start; an empty
    // list stays empty.
    if (poly.NValues < 2) {
        if (poly.NValues == 1) poly.Add(poly[0]);
        return false;
    }
    uv_NewVert* first = &poly[0];
    uv_NewVert* last = &poly[poly.NValues - 1];
    if (first->EdgeA != -1 || last->EdgeA != -1) {
        // The undo step must come before the splits, because they change the mesh even when the
        // cut then fails and has to be taken back.
        UV_Undo::Drop(false);
        // An end on an edge becomes a vertex by splitting the edge there.
        const auto toVertex = [&](uv_NewVert& p) {
            if (p.Vert != -1 || p.EdgeA == -1) return;
            const DWORDS2 edge{unsigned(p.EdgeA), unsigned(p.EdgeB)};
            // Only a split strictly inside the edge makes a vertex. At 0, 1 or beyond, Vert stays
            // -1 and the cut below is not tried.
            const float t = m.GetSplitPoint(edge, p.Pos);
            if (t > 0 && t < 1) p.Vert = int(m.SplitEdge(edge.a, edge.b, t).a);
        };
        toVertex(*first);
        toVertex(*last);
        if (first->Vert != -1 && last->Vert != -1) {
            first->Pos = m.Verts[first->Vert];
            last->Pos = m.Verts[last->Vert];
            if (m.ConnectVertsPoly(poly, false)) {
                // The end of this cut is copied before the list is cleared, then added twice: the
                // next cut starts there in the same state as after a first click.
                const uv_NewVert restart = PointAt(m, unsigned(poly[poly.NValues - 1].Vert));
                poly.Clear();
                poly.Add(restart);
                poly.Add(restart);
                FinishFaceBuilding();
                return true;
            }
        }
        DynArray<uv_NewVert, 15> saved;
        poly.CopyArrayTo(saved);
        UndoMaster::Undo();
        saved.CopyArrayTo(poly);
        // The list was refilled, so its storage may have moved and both pointers are taken again.
        first = &poly[0];
        last = &poly[poly.NValues - 1];
    }
    // The undo step is recorded only after ConnectVerts has accepted the two ends, so a refused
    // pair falls through to the closing tests without one.
    if (first->Vert != -1 && last->Vert != -1 && m.ConnectVerts(unsigned(first->Vert), unsigned(last->Vert), true)) {
        UV_Undo::Drop(false);
        m.ConnectVertsPoly(poly, false);
        FinishFaceBuilding();
        poly.Clear();
        return true;
    }
    if (cVec3::Distance(last->Pos, first->Pos) >= kClosedDistance) {
        bool allVerts = true;
        for (int i = 0; i < poly.NValues; ++i) allVerts = allVerts && poly[i].Vert != -1;
        // The boundary search runs for two vertex ends when the list is shorter than three points
        // or holds a free point. Three or more points that are all vertices are left for the user
        // to close. On success FindConnector has appended the chain back to the first vertex, so
        // AddPolyLine gets a closed path; on failure the list is unchanged.
        if (first->Vert != -1 && last->Vert != -1 && (poly.NValues < 3 || !allVerts) &&
            FindConnector(unsigned(last->Vert), unsigned(first->Vert), poly, kConnectorDepth, 0) < FLT_MAX) {
            UV_Undo::Drop(false);
            AddPolyLine(poly);
            poly.Clear();
            return false;
        }
        // The polygon is still open: the latest point is doubled and the list grows by one entry
        // per press.
        poly.Add(poly[poly.NValues - 1]);
        return false;
    }
    UV_Undo::Drop(false);
    AddPolyLine(poly);
    PolyPenRadius = GeneralPen::PenRadius;
    // AddPolyLine has merged close points and filled in the vertex indices, so five points here
    // mean a real quad. If its far edge has just one face, that edge starts the next quad, walked
    // in the opposite direction as suits a neighbouring face.
    if (UV_WorkMode == 4 && poly.NValues == 5 && poly[2].Vert != -1 && poly[3].Vert != -1 &&
        m.EdgeFaces.size(EdgeKey(unsigned(poly[2].Vert), unsigned(poly[3].Vert))) == 1) {
        const uv_NewVert third = poly[2], fourth = poly[3];
        poly.Clear();
        for (const uv_NewVert& p : {fourth, third, third, fourth, fourth}) poly.Add(p);
    } else {
        poly.Clear();
    }
    return false;
}

// Depth-first search for the shortest boundary chain between two vertices. It returns the total
// length, including the length passed in, or FLT_MAX, and extends the path only on success. Direct
// neighbours are still tested at depth 0, so a starting depth of 5 allows chains of up to six
// edges.
float UV_map_Tool::FindConnector(unsigned from, unsigned to, DynArray<uv_NewVert, 15>& path, int depth,
                                 float length) {
    ClusteredMesh& m = Mesh;
    float best = FLT_MAX;
    DynArray<uv_NewVert, 15> bestPath;
    hash_context ctx;
    m.VertNeibs.start_scan(from, ctx);
    // The neighbours first, so that the recursion below does not scan the table meanwhile.
    DynArray<unsigned int, 15> neighbours;
    while (unsigned int* v = m.VertNeibs.next(ctx)) neighbours.Add(*v);
    for (int i = 0; i < neighbours.NValues; ++i) {
        const unsigned v = neighbours[i];
        if (!IsBoundary(m, from, v)) continue;
        const float step = cVec3::Distance(m.Verts[int(from)], m.Verts[int(v)]);
        // A direct edge ends the search at once, since no detour can be shorter than the straight
        // step.
        if (v == to) {
            path.Add(PointAt(m, to));
            return length + step;
        }
        if (depth <= 0) continue;
        // Each branch extends its own copy, so a dead end leaves no points behind in the caller's
        // path.
        DynArray<uv_NewVert, 15> trial;
        path.CopyArrayTo(trial);
        trial.Add(PointAt(m, v));
        const float found = FindConnector(v, to, trial, depth - 1, length + step);
        if (found < best) {
            best = found;
            trial.CopyArrayTo(bestPath);
        }
    }
    if (best < FLT_MAX) bestPath.CopyArrayTo(path);
    return best;
}

// Expects a path whose last entry repeats the first. The path is changed for the caller: close
// points are removed and new vertex indices are written into it.
void UV_map_Tool::AddPolyLine(DynArray<uv_NewVert, 15>& path) {
    ClusteredMesh& m = Mesh;
    const unsigned face = m.GetNewFace(-1, -1);
    // The index stays put after a deletion, so the next point is compared with the last one kept.
    // With points at 0, 0.005 and 0.012 the second goes and the third stays, being 0.012 away from
    // the first.
    for (int i = 1; i < path.NValues;) {
        if (cVec3::Distance(path[i].Pos, path[i - 1].Pos) < kMergeDistance)
            path.Del(i, 1);
        else
            ++i;
    }
    const int n = path.NValues;
    // The count includes the closing point, so a triangle has n = 4 and anything less has no area
    // to fill.
    if (n <= 3) return;
    // Makes the ring close exactly. If the closing point was merged into the last corner, that
    // corner is overwritten and becomes the closing point.
    path[n - 1] = path[0];
    cVec3 c(0, 0, 0);
    for (int i = 0; i < n - 1; ++i) c += path[i].Pos;
    c /= float(n - 1);
    cVec3 normal(0, 0, 0);
    // Summing the cross products around the centre also gives a usable direction for corners that
    // are not in one plane. A unit square gives four products of length 0.5, a normal of length 2.
    for (int i = 0; i < n - 1; ++i) normal += cVec3::Cross(path[i].Pos - c, path[(i + 1) % (n - 1)].Pos - c);
    const comms::cViewer* viewer = GetViewer();
    // A normal pointing along the view direction faces away from the viewer, so the order is
    // turned round. Without a viewer the click order stands.
    const bool reversed = viewer != nullptr && cVec3::Dot(normal, viewer->Forward) > 0;
    if (reversed) Reverse(path);
    DynArray<unsigned int, 15> ring;
    // The last pass wraps to the first corner to record the closing edge: with n = 5 there are
    // four corners and four edges. The reference into the path keeps a newly made vertex, so the
    // wrap does not create it again.
    for (int i = 0; i < n; ++i) {
        uv_NewVert& p = path[i % (n - 1)];
        if (p.Vert == -1) p.Vert = int(m.GetNewVert(p.Pos, cVec3::AxisZ));
        const unsigned v = unsigned(p.Vert);
        if (i < n - 1) ring.Add(v);
        if (i == 0) continue;
        const unsigned previous = ring[(i - 1) % (n - 1)];
        m.EdgeFaces.add(EdgeKey(previous, v), face);
        m.VertNeibs.add_uniq(previous, v);
        m.VertNeibs.add_uniq(v, previous);
    }
    m.FromDA(face, ring);
    // Restores the click order, because PolygonPress reads points 2 and 3 as the far edge of the
    // quad.
    if (reversed) Reverse(path);
    m.Cleanup(false);
    ExpandClusters();
    m.CalcFacesNormals();
}
