// Shadow volumes: the edge structure of a mesh, silhouette extrusion to infinity with optional
// caps, and drawing of the volume.
#include "framework/render/cShadowVolume.h"

#include "framework/render/cRender.h"

#include <cstdlib>
#include <utility>

namespace comms {

namespace {

// Work lists of `Create`, kept between calls so that building volumes again allocates only for a
// larger mesh than before.
cList<cVec3> s_Projected;
// This map and the next hold each vertex's index in `VolumeVertices`, or -1 while it has not been
// emitted in that form; one vertex may own an index in both.
cList<int> s_MeshVertexIndex;
cList<int> s_ProjectedVertexIndex;
cList<bool> s_FrontFacing;
cList<bool> s_Silhouette;

bool TriangleInRange(const cShadowVolume& v, int t) {
    for (int k = 0; k < 3; k++) {
        const int i = v.Indices[3 * t + k];
        if (i < 0 || i >= v.Positions.Count()) return false;
    }
    return true;
}

void AddOnce(cList<int>* list, int value) {
    if (list->IndexOf(value) < 0) list->Add(value);
}

// The volume index of a vertex in mesh form (w = 1) or projected to infinity (w = 0), emitted on
// first use.
int Emit(const cShadowVolume& v, int vertex, bool projected) {
    cList<int>& map = projected ? s_ProjectedVertexIndex : s_MeshVertexIndex;
    if (map[vertex] < 0) {
        // The count before the add is the new vertex's index: with three volume vertices present
        // the map stores 3, and later calls return 3 without adding.
        map[vertex] = v.VolumeVertices.Count();
        v.VolumeVertices.Add(projected ? cVec4(s_Projected[vertex], 0) : cVec4(v.Positions[vertex], 1));
    }
    return map[vertex];
}

void EmitTriangle(const cShadowVolume& v, int a, bool pa, int b, bool pb, int c, bool pc) {
    v.VolumeIndices.Add(Emit(v, a, pa));
    v.VolumeIndices.Add(Emit(v, b, pb));
    v.VolumeIndices.Add(Emit(v, c, pc));
}

} // namespace

void cShadowVolume::CalcFaceNormals() {
    const int triangles = Indices.Count() / 3;
    FaceNormals.SetCount(triangles);
    for (int t = 0; t < triangles; t++) {
        if (!TriangleInRange(*this, t)) {
            FaceNormals[t] = cVec3::Zero;
            continue;
        }
        const cVec3& p0 = Positions[Indices[3 * t]];
        // The length does not matter, as `Create` uses just the sign of a dot product; the corner
        // order decides which side is the front.
        FaceNormals[t] = cVec3::Cross(Positions[Indices[3 * t + 1]] - p0, Positions[Indices[3 * t + 2]] - p0);
    }
}

void cShadowVolume::FillEdges() {
    Edges.SetCount(0);
    CornerEdges.SetCount(0);
    OverloadedEdges.SetCount(0);
    OpenEdges.SetCount(0);
    if (Indices.Count() == 0 || Positions.Count() == 0) return;
    Edge placeholder;
    placeholder.First = placeholder.Second = 0;
    Edges.Add(placeholder);
    // The edges starting at each lower vertex form a chain: a head per vertex, a link per edge.
    cList<int> heads, links;
    if (!heads.SetCount(Positions.Count())) return;
    for (int i = 0; i < heads.Count(); i++) heads[i] = -1;
    links.Add(-1);
    const int triangles = Indices.Count() / 3;
    CornerEdges.SetCount(triangles * 3);
    for (int t = 0; t < triangles; t++) {
        const bool valid = TriangleInRange(*this, t);
        for (int k = 0; k < 3; k++) {
            CornerEdges[3 * t + k] = 0;
            if (!valid) continue;
            const int a = Indices[3 * t + k], b = Indices[3 * t + (k + 1) % 3];
            const int lower = a < b ? a : b, higher = a < b ? b : a;
            int id = heads[lower];
            while (id >= 0 && Edges[id].Higher != higher) id = links[id];
            if (id < 0) {
                Edge e;
                e.Lower = lower;
                e.Higher = higher;
                id = Edges.Add(e);
                // The new edge goes to the front of its chain: with edge 1 from 2 to 5 and then
                // edge 2 from 2 to 7, `heads[2]` is 2, `links[2]` is 1 and `links[1]` is -1, the
                // end.
                links.Add(heads[lower]);
                heads[lower] = id;
            }
            const bool forward = a == lower;
            int& face = forward ? Edges[id].First : Edges[id].Second;
            // A further face on an occupied side replaces the earlier one in the edge, so the edge
            // remembers the last; its id is listed here.
            if (face != -1) AddOnce(&OverloadedEdges, id);
            face = 3 * t;
            // Triangle 4 walking from vertex 9 to vertex 3 stores 12 in `Second` and -id here,
            // since it starts at the higher vertex.
            CornerEdges[3 * t + k] = forward ? id : -id;
        }
    }
    for (int e = 1; e < Edges.Count(); e++) {
        if (Edges[e].First == -1 || Edges[e].Second == -1) OpenEdges.Add(e);
    }
}

// `FaceNormals` still describe the old positions until `CalcFaceNormals` runs again; the edges
// depend on indices and not on coordinates, so they stay valid.
void cShadowVolume::Transform(const cMat4& m) { cVec3::TransformCoordinate(&Positions, m); }

void cShadowVolume::Create(const cVec3& light, cShadowVolumeType::Enum type) const {
    VolumeVertices.SetCount(0);
    VolumeIndices.SetCount(0);
    const int vertices = Positions.Count();
    const int triangles = Indices.Count() / 3;
    // The volume is already empty here, so a failed allocation leaves `Draw` nothing to draw.
    if (!s_Projected.SetCount(vertices) || !s_MeshVertexIndex.SetCount(vertices) ||
        !s_ProjectedVertexIndex.SetCount(vertices) || !s_FrontFacing.SetCount(triangles) ||
        !s_Silhouette.SetCount(Edges.Count())) {
        return;
    }
    for (int i = 0; i < vertices; i++) {
        // Used with w = 0, this difference is the direction from the light through the vertex.
        s_Projected[i] = Positions[i] - light;
        s_MeshVertexIndex[i] = -1;
        s_ProjectedVertexIndex[i] = -1;
    }
    for (int t = 0; t < triangles; t++) {
        // The list is reused between calls, so a skipped triangle needs its old value overwritten.
        s_FrontFacing[t] = false;
        if (!TriangleInRange(*this, t) || t >= FaceNormals.Count()) continue;
        const cVec3 centre = 0.33f * (Positions[Indices[3 * t]] + Positions[Indices[3 * t + 1]] +
                                      Positions[Indices[3 * t + 2]]);
        s_FrontFacing[t] = cVec3::Dot(light - centre, FaceNormals[t]) > 0;
    }
    // An edge between faces of different facing, or an open edge of a front face.
    const auto facing = [](int face) { return face >= 0 && s_FrontFacing[face / 3]; };
    for (int e = 0; e < Edges.Count(); e++) {
        const Edge& edge = Edges[e];
        const bool both = edge.First >= 0 && edge.Second >= 0;
        const bool one = (edge.First >= 0) != (edge.Second >= 0);
        s_Silhouette[e] = e > 0 && ((both && facing(edge.First) != facing(edge.Second)) ||
                                    (one && facing(edge.First >= 0 ? edge.First : edge.Second)));
    }
    for (int c = 0; c < CornerEdges.Count(); c++) {
        const int e = std::abs(CornerEdges[c]);
        if (e == 0 || !s_Silhouette[e]) continue;
        const bool front = s_FrontFacing[c / 3];
        const bool forward = CornerEdges[c] > 0;
        // The quad runs against the direction in which a front face walks the edge.
        int i = Edges[e].Lower, j = Edges[e].Higher;
        // If a front face walks edge 2-5 from 2 to 5, both flags are true and the swap gives i =
        // 5, j = 2. Its back-facing neighbour, walking 5 to 2, has both flags false and gives the
        // same quad, so either corner may come first.
        if (front == forward) std::swap(i, j);
        EmitTriangle(*this, i, false, j, false, j, true);
        EmitTriangle(*this, i, false, j, true, i, true);
        // Clearing the mark keeps the neighbour's corner from emitting the same quad again.
        s_Silhouette[e] = false;
    }
    if (type != cShadowVolumeType::Method1) return;
    for (int t = 0; t < triangles; t++) {
        if (!s_FrontFacing[t]) continue;
        const int a = Indices[3 * t], b = Indices[3 * t + 1], c = Indices[3 * t + 2];
        EmitTriangle(*this, a, false, b, false, c, false);
        // The cap at infinity reverses the corner order of the front cap, so that the two caps
        // face opposite ways and close the volume.
        EmitTriangle(*this, a, true, c, true, b, true);
    }
}

void cShadowVolume::Draw() const {
    // Taking the address of element 0 below needs lists that are not empty.
    if (VolumeIndices.Count() == 0) return;
    cRender::DrawIndexed(cTopology::TriangleList, &VolumeVertices[0], VolumeVertices.Count(), &VolumeIndices[0],
                         VolumeIndices.Count(), 4);
}

} // namespace comms
