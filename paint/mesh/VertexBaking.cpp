// Moving a paint mesh's points without changing its faces: pushing the surface points along
// their base normals, the longest edge at each vertex, and snapping an imported mesh's vertices
// onto the scene mesh.
#include "paint/mesh/PolyMesh.h"

#include "paint/mesh/MeshRings.h"

#include <algorithm>

// Moves each point's position and its displacement in the layer by the same offset, so the two
// stay in step. A layer of -1 means the second entry of Layers, and without one nothing happens. A
// face with no layer values is skipped whole, positions included.
void PolyMesh::ExtrudeMesh(float distance, int layer) {
    if (distance == 0) return;
    if (layer == -1) {
        if (Layers.NValues < 2 || Layers[1] == nullptr) return;
        layer = Layers[1]->LayerID;
    }
    for (int f = 0; f < Faces.NValues; ++f) {
        OneFace& face = Faces[f];
        if (face.Points == nullptr) continue;
        OneFaceLayer* values = GetSomeLayer(f, layer, true);
        if (values == nullptr || values->Points == nullptr) continue;
        const int points = int(face.TexW) * int(face.TexH);
        for (int k = 0; k < points; ++k) {
            SurfPoint3D& p = face.Points[k];
            values->Points[k].Disp += p.BaseN * distance;
            p.Pos += p.BaseN * distance;
        }
    }
    // Every vertex is marked for the normal update, and all marks are cleared afterwards,
    // including those set before the call.
    for (int v = 0; v < Verts.NValues; ++v) Verts[v].Touched = true;
    Apply_MT_Normals(0, 0, 0);
    for (int v = 0; v < Verts.NValues; ++v) Verts[v].Touched = false;
}

void PolyMesh::CreateLengthField(DynArray<float, 15>& lengths) {
    lengths.NValues = 0;
    // One zero per vertex, so a vertex that no face uses keeps length 0.
    if (Verts.NValues > 0) lengths.Add(0.0f, Verts.NValues);
    for (int f = 0; f < Faces.NValues; ++f) {
        const std::vector<unsigned> ring = RingOf(*this, unsigned(f));
        for (size_t k = 1; k < ring.size(); ++k) {
            const int a = UVVerts[int(ring[k - 1])].PosIndex, b = UVVerts[int(ring[k])].PosIndex;
            const float l = comms::cVec3::Distance(PosOf(Verts[a]), PosOf(Verts[b])) * Scale;
            lengths[a] = std::max(lengths[a], l);
            lengths[b] = std::max(lengths[b], l);
        }
    }
}

// Normals and edge lengths are taken before anything moves. The loop runs over corners, so a
// vertex shared by several corners is projected once for each, starting from where the previous
// one left it.
void PolyMesh::BakeMeshVertices() {
    CalcNormals();
    DynArray<float, 15> lengths;
    CreateLengthField(lengths);
    for (int c = 0; c < UVVerts.NValues; ++c) {
        const VertexUV& corner = UVVerts[c];
        VertexPos& v = Verts[corner.PosIndex];
        // Into scaled space, undone below: with Scale 2 and Shift 1, 4 becomes 6, and a hit at 7
        // goes back as 4.5.
        const comms::cVec3 p = (PosOf(v) - Shift) * Scale;
        unsigned face = 0xFFFFFFFFu;
        const comms::cVec3 r = PMS.PutPointOnSurface(p, Normals[corner.NormalIndex], face, nullptr, false, false, false);
        // A longest edge of 0.5 allows a move of just under 100. Written negated so that a
        // not-a-number distance also leaves the vertex alone; length 0 never moves.
        if (!(lengths[corner.PosIndex] * 200 > comms::cVec3::Distance(p, r))) continue;
        const comms::cVec3 moved = r / Scale + Shift;
        v.x = moved.x;
        v.y = moved.y;
        v.z = moved.z;
    }
    CalcNormals();
}
