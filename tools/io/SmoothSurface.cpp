/*
 * Measures how far the painted texels of the scene mesh stand off a smooth surface laid through
 * given vertex positions. Normals are built first, from neighbour averages, then each quad gets a
 * Bezier patch from its corner positions and those normals, and its texels are compared with that
 * patch. Both passes read faces through the same checked corner list, so a face with a bad corner
 * is skipped throughout.
 */
#include "tools/io/SmoothSurface.h"

#include "framework/core/BezierPatch.h"
#include "paint/mesh/Bilinear.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelStoreWalk.h"
#include "tools/io/FaceCorners.h"
#include "ui/tools/StoredToolData.h"

#include <algorithm>
#include <vector>

namespace {

// The face's corner list in order (the first repeated at the end), or empty when a corner names
// no valid vertex and normal slot.
std::vector<unsigned> CornerList(PolyMesh& m, unsigned face) {
    std::vector<unsigned> ring = texelwalk::FaceRing(&m, int(face));
    if (!ValidCorners(m, ring, true)) ring.clear();
    return ring;
}

// Does no range check: `c` must come from a list that passed `CornerList`.
int Vertex(PolyMesh& m, unsigned c) { return m.UVVerts[int(c)].PosIndex; }

} // namespace

// Adds into `normals` without clearing it, so the caller must pass zeroed slots.
void CalcNormals(comms::cVec3* positions, comms::cVec3* normals) {
    PolyMesh& m = PMS;
    std::vector<std::vector<int>> ring(size_t(m.Verts.NValues));
    // An edge shared by two faces is met twice; the search keeps each neighbour once, so inner
    // edges weigh no more than border ones.
    const auto link = [&](int a, int b) {
        if (std::find(ring[size_t(a)].begin(), ring[size_t(a)].end(), b) == ring[size_t(a)].end())
            ring[size_t(a)].push_back(b);
    };
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const std::vector<unsigned> list = CornerList(m, unsigned(f));
        for (size_t i = 1; i < list.size(); ++i) {
            link(Vertex(m, list[i - 1]), Vertex(m, list[i]));
            link(Vertex(m, list[i]), Vertex(m, list[i - 1]));
        }
    }
    std::vector<comms::cVec3> mean(ring.size(), comms::cVec3::Zero);
    for (size_t v = 0; v < ring.size(); ++v) {
        for (int n : ring[v]) mean[v] += positions[n];
        if (!ring[v].empty()) mean[v] /= float(ring[v].size());
    }
    for (int f = 0; f < m.Faces.NValues; ++f) {
        std::vector<unsigned> list = CornerList(m, unsigned(f));
        // Without the closing repeat the indices wrap cleanly: in a quad, corner 0 has corner 3
        // before it and corner 1 after it.
        if (list.size() > 1) list.pop_back();
        const size_t n = list.size();
        for (size_t i = 0; i < n && n >= 3; ++i) {
            // Only the corner itself is averaged; its two neighbours keep their given positions.
            const comms::cVec3 A = mean[size_t(Vertex(m, list[i]))];
            const comms::cVec3 P = positions[Vertex(m, list[(i + n - 1) % n])];
            const comms::cVec3 N = positions[Vertex(m, list[(i + 1) % n])];
            // Oriented as the mesh's own normals are: the next corner first.
            normals[m.UVVerts[int(list[i])].NormalIndex] += Unit(comms::cVec3::Cross(N - A, P - A));
        }
    }
    for (int i = 0; i < m.Normals.NValues; ++i) normals[i].Normalize();
}

void CreateInterpolatedPositions(comms::cVec3* positions) {
    PolyMesh& m = PMS;
    std::vector<comms::cVec3> normals(size_t(m.Normals.NValues), comms::cVec3::Zero);
    CalcNormals(positions, normals.data());
    for (int f = 0; f < m.Faces.NValues; ++f) {
        if (f % 2048 == 1024) ShowGlobalProgress("Interpolating", 3 * f, 5 * m.Faces.NValues);
        OneFace& face = m.Faces[f];
        const std::vector<unsigned> list = CornerList(m, unsigned(f));
        // Five entries mean a quad with its closing repeat; other faces keep their old `Opacity`.
        if (list.size() != 5 || face.Points == nullptr) continue;
        comms::cVec3 P[4], N[4];
        for (int k = 0; k < 4; ++k) {
            P[k] = positions[Vertex(m, list[size_t(k)])];
            N[k] = normals[size_t(m.UVVerts[int(list[size_t(k)])].NormalIndex)];
        }
        BezierPatch patch;
        // The patch takes corner 3 before corner 2.
        patch.create(P[0], N[0], P[1], N[1], P[3], N[3], P[2], N[2]);
        for (int j = 0; j < face.TexH; ++j) {
            for (int i = 0; i < face.TexW; ++i) {
                SurfPoint3D& s = face.Points[i + face.TexW * j];
                // Sampled at texel centres: with `TexW` 8, column 0 lies at 0.0625.
                const comms::cVec3 S =
                    patch.get((float(i) + 0.5f) / float(face.TexW), (float(j) + 0.5f) / float(face.TexH));
                s.Opacity = comms::cVec3::Dot(s.Pos - S, s.BaseN);
            }
        }
    }
}
