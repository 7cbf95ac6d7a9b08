/// Small polygon meshes for the subdivision tests: a cube, a hard-edged box, open quads, a
/// triangle, an n-gon and a grid, as mesh containers.
#pragma once

#include "framework/meshes/cMeshConatainer.h"

#include <cmath>
#include <memory>
#include <vector>

namespace subd_test {

using Polygon = std::vector<int>;

/// Positions and polygons; corner normals are the given slots (-1 for none) or, with none
/// given, left out so that subdivision computes them.
inline std::unique_ptr<comms::cMeshConatainer> MakeMesh(const std::vector<comms::cVec3>& positions,
                                                        const std::vector<Polygon>& polygons,
                                                        const std::vector<Polygon>& normals = {}, int normalSlots = 0) {
    auto m = std::make_unique<comms::cMeshConatainer>();
    for (const comms::cVec3& p : positions) m->Positions.Add(p);
    for (int s = 0; s < normalSlots; ++s) m->Normals.Add(comms::cVec3(0, 0, 1));
    for (std::size_t f = 0; f < polygons.size(); ++f) {
        m->Raw.Add(comms::cVec<int, 3>(static_cast<int>(polygons[f].size()), 0, 0));
        for (std::size_t c = 0; c < polygons[f].size(); ++c)
            m->Raw.Add(comms::cVec<int, 3>(polygons[f][c], -1, normals.empty() ? -1 : normals[f][c]));
    }
    return m;
}

inline std::vector<comms::cVec3> CubeCorners() {
    std::vector<comms::cVec3> p;
    for (int i = 0; i < 8; ++i) p.emplace_back(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
    return p;
}

/// The six outward quads of the cube [-1, 1]^3 (corner i has x = bit 0, y = bit 1, z = bit 2).
inline std::vector<Polygon> CubeFaces() {
    return {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
}

/// The cube without normals: one smooth surface.
inline std::unique_ptr<comms::cMeshConatainer> Cube() { return MakeMesh(CubeCorners(), CubeFaces()); }

/// The cube whose faces each have their own four normal slots: every edge is hard.
inline std::unique_ptr<comms::cMeshConatainer> HardBox() {
    std::vector<Polygon> normals;
    for (int f = 0; f < 6; ++f) normals.push_back({4 * f, 4 * f + 1, 4 * f + 2, 4 * f + 3});
    auto m = MakeMesh(CubeCorners(), CubeFaces(), normals, 24);
    const comms::cVec3 faceNormals[6] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
    for (int s = 0; s < 24; ++s) m->Normals[s] = faceNormals[s / 4];
    return m;
}

/// The positions of an n x m grid of unit quads in the plane z = 0, vertex (i, j) at index
/// j (n + 1) + i, and its quads.
inline std::vector<comms::cVec3> GridPositions(int n, int m) {
    std::vector<comms::cVec3> p;
    for (int j = 0; j <= m; ++j)
        for (int i = 0; i <= n; ++i) p.emplace_back(float(i), float(j), 0.0f);
    return p;
}

inline std::vector<Polygon> GridQuads(int n, int m) {
    std::vector<Polygon> f;
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < n; ++i) {
            const int v = j * (n + 1) + i;
            f.push_back({v, v + 1, v + n + 2, v + n + 1});
        }
    return f;
}

/// The open grid as a container.
inline std::unique_ptr<comms::cMeshConatainer> Grid(int n, int m) { return MakeMesh(GridPositions(n, m), GridQuads(n, m)); }

/// One n-sided polygon on the unit circle.
inline std::unique_ptr<comms::cMeshConatainer> NGon(int n) {
    std::vector<comms::cVec3> p;
    Polygon f;
    for (int i = 0; i < n; ++i) {
        p.emplace_back(std::cos(6.2831853f * i / n), std::sin(6.2831853f * i / n), 0.0f);
        f.push_back(i);
    }
    return MakeMesh(p, {f});
}

} // namespace subd_test
