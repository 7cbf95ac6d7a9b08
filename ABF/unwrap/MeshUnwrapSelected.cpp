// Re-unwrapping the selected islands of the retopology mesh in place, the faces without UVs,
// the face area helpers and the UV relaxing pass.
#include "ABF/unwrap/IslandWrap.h"
#include "ABF/unwrap/UnwrapCluster.h"
#include "ABF/unwrap/Wrapper.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/RetopoMeshHooks.h"
#include "retopo/quad/solver/SolverLibraries.h"

#include <cmath>
#include <memory>
#include <set>
#include <vector>

using comms::cVec2;
using comms::cVec3;

namespace {

// The hook is optional, and without one nothing is dropped.
void DropUndo() {
    if (RetopoMeshHooks::DropUndo != nullptr) RetopoMeshHooks::DropUndo(false);
}

// Twice the fan area of a closed corner list read through `at`, from its first corner.
template <class At>
float FanSum(int n, At at) {
    float sum = 0.0f;
    // For four corners this calls at(1, 2) and at(2, 3); fewer than three give 0.
    for (int i = 2; i < n; ++i) sum += at(i - 1, i);
    return sum;
}

} // namespace

float CalcSquare(cVec3 a, cVec3 b, cVec3 c) { return cVec3::Cross(b - a, c - a).Length() * 0.5f; }

// Reverses the list in place; an odd middle entry stays put, and lists of zero or one entry are
// unchanged.
void InvA(DynArray<unsigned int, 15>& list) {
    for (int i = 0, j = list.NValues - 1; i < j; ++i, --j) std::swap(list[i], list[j]);
}

// Each fan triangle counts by its magnitude, so a mirrored face still has a positive area, and a
// concave or folded one can measure more than its outline encloses.
float ClusteredMesh::CalcUvSq(int face) {
    DynArray<unsigned int, 15> uvs;
    const int n = ToDAUV(unsigned(face), uvs);
    if (n < 3) return 0.0f;
    const cVec2 R = UVVerts[int(uvs[0])].UV;
    return FanSum(n, [&](int q, int p) {
               const cVec2 Q = UVVerts[int(uvs[q])].UV - R, P = UVVerts[int(uvs[p])].UV - R;
               return std::fabs(Q.x * P.y - Q.y * P.x);
           }) *
           0.5f;
}

float ClusteredMesh::CalcGeoSq(int face) {
    DynArray<unsigned int, 15> verts;
    const int n = ToDA(unsigned(face), verts);
    if (n < 3) return 0.0f;
    const cVec3 R = Verts[int(verts[0])];
    return FanSum(n, [&](int q, int p) { return cVec3::Cross(Verts[int(verts[q])] - R, Verts[int(verts[p])] - R).Length(); }) *
           0.5f;
}

// A ratio of 0 stands for a face without UV area, which also avoids dividing by zero.
void ClusteredMesh::CalcPolySqTrash(int face) {
    const float uv = CalcUvSq(face);
    Faces[face].AreaRatio = uv > 0.0f ? CalcGeoSq(face) / uv : 0.0f;
}

// Solves only the islands that hold a selected face, but passes every island from 1 up through the
// wrapper, since CreateUV_FromWrapper discards the UVs it is not given.
void ClusteredMesh::UnwrapSelected(int method) {
    InvalidClusterID = -1;
    DynArray<unsigned int, 15> verts, uvs;
    int largest = 0;
    for (int f = 0; f < Faces.NValues; ++f)
        if (ToDA(unsigned(f), verts) > 0) largest = std::max(largest, Faces[f].Cluster);
    // One selected face brings in its whole island; selection entries beyond the face count are
    // ignored.
    std::set<int> selected;
    for (int i = 0; i < SelFaces.NValues; ++i)
        if (int(SelFaces[i]) < Faces.NValues) selected.insert(Faces[int(SelFaces[i])].Cluster);
    // Totals of the current set, measured before anything is changed, give the mean density for
    // islands that had no UV area of their own.
    double UVtotal = 0.0, Gtotal = 0.0;
    for (int f = 0; f < Faces.NValues; ++f)
        if (Faces[f].UVSet == CurUVSet && ToDAUV(unsigned(f), uvs) > 0) UVtotal += CalcUvSq(f), Gtotal += CalcGeoSq(f);
    const float s = std::sqrt(UVAspectRatio);
    // A planar projection solves nothing; the other methods name a missing solver once per command.
    if (method != 2 && !selected.empty()) LoadSuperLUForUser();
    Wrapper w;
    // A width of 1 makes CreateUV_FromWrapper store the UVs unscaled, so untouched islands stay
    // where they are.
    w.width = w.height = 1;
    for (int i = 1; i <= largest; ++i) {
        UnwrapCluster c;
        CreateCluster(i, &c);
        if (selected.count(i) != 0 && c.faceCount > 0) {
            // The old centre and area must be read before the solve overwrites the UVs; they put
            // the new island back in its place at its former size.
            const cVec2 c0 = c.GetCenter();
            const float U0 = c.GetUVSquare();
            c.FinalizeCreation();
            if (method == 2) {
                c.UnwrapPlanar();
            } else {
                c.Unwrap(method != 1);
            }
            c.OptimizeRotation();
            const cVec2 c1 = c.GetCenter();
            const float U1 = c.GetUVSquare();
            c.Move(cVec2(-c1.x, -c1.y));
            const float A = c.GetGeoSquare();
            // With U0 = 0.04 and U1 = 1 the scale is 0.2, which restores the old area. Without an
            // old area the island aims for UVtotal * A / Gtotal, its share by surface.
            if (U1 > 0.0f && U0 > 0.0f) {
                c.ScaleUV(std::sqrt(U0 / U1));
            } else if (A > 0.0f && U1 > 0.0f && Gtotal > 0.0) {
                c.ScaleUV(float(std::sqrt(UVtotal * A / U1 / Gtotal)));
                c.UVToOrigin();
            }
            // Corrects for a texture that is not square without changing the area: an aspect of 4
            // gives s = 2, so U doubles and V halves.
            for (UnwVertex& v : c.verts) v.uv[0] *= s, v.uv[1] /= s;
            c.Move(c0);
        }
        OneCluster* o = MakeWrapIsland(c);
        w.islands.push_back(o);
    }
    CreateUV_FromWrapper(w);
}

// Passes the faces to UnwrapSelected through the selection, then restores the user's own. Islands
// are solved whole, so faces that had UVs are unwrapped again if they share an island with one
// that had none.
void ClusteredMesh::UnwrapUnassigned(bool) {
    DropUndo();
    DynArray<unsigned int, 15> saved, verts, uvs;
    for (int i = 0; i < SelFaces.NValues; ++i) saved.Add(SelFaces[i]);
    SelFaces.NValues = 0;
    for (int f = 0; f < Faces.NValues; ++f)
        if (Faces[f].UVSet == CurUVSet && ToDA(unsigned(f), verts) > 0 && ToDAUV(unsigned(f), uvs) == 0) SelFaces.Add(unsigned(f));
    if (SelFaces.NValues > 0) UnwrapSelected(0);
    SelFaces.NValues = 0;
    for (int i = 0; i < saved.NValues; ++i) SelFaces.Add(saved[i]);
}

void ClusteredMesh::uvRelax() {
    DropUndo();
    std::vector<cVec2> sum(size_t(UVVerts.NValues), cVec2(0, 0));
    std::vector<int> count(size_t(UVVerts.NValues), 0);
    DynArray<unsigned int, 15> uvs;
    for (int f = 0; f < Faces.NValues; ++f) {
        const int n = ToDAUV(unsigned(f), uvs);
        // The modulo closes the loop, pairing the last corner with the first. An edge whose UV
        // vertices are shared by two faces is summed twice, so it weighs double against a border
        // edge.
        for (int i = 1; i <= n && n > 0; ++i) {
            const unsigned int P = uvs[i - 1], C = uvs[i % n];
            sum[C] += UVVerts[int(P)].UV, ++count[C];
            sum[P] += UVVerts[int(C)].UV, ++count[P];
        }
    }
    // All sums were taken before any vertex moves, so the order of the selection does not affect
    // the averages.
    for (int i = 0; i < SelUVVerts.NValues; ++i) {
        const unsigned int v = SelUVVerts[i];
        if (v >= unsigned(UVVerts.NValues) || count[v] == 0) continue;
        const cVec2 average = sum[v] / float(count[v]);
        // Moves the vertex a quarter of the way to its neighbours' average: from 0 towards 1 it
        // lands on 0.25.
        UVVerts[int(v)].UV = (UVVerts[int(v)].UV * 3.0f + average) / 4.0f;
    }
    Modified = true;
}
