/*
 * Gathers the triangles of all volumes into one indexed list by passing transformed cell vertices
 * through a shared point hash. A counting pass comes first, because its totals size the hash and
 * the simplifier. The hash then gives out the indices that the faces use, and its points are read
 * after the last volume is welded. The plain path writes faces directly with their volume's index,
 * while the simplifying path sends them through Simplified_Mesh and loses that distinction.
 */
#include "MC/tool/VoxelSceneSurface.h"

#include "MC/surface/SimplifiedMesh.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/FloatPointHash.h"

#include <functional>

namespace {

// Measured in world units, because vertices are transformed before they are hashed.
constexpr float kWeldDistance = 0.05f;

using TriangleFn = std::function<void(int a, int b, int c)>;

// Null entries are left out, so a position in this list, not in CurVTree, serves as weld group and
// object index.
std::vector<VolumeObject*> SceneVolumes() {
    std::vector<VolumeObject*> out;
    if (CurVTree == nullptr) return out;
    for (int i = 0; i < CurVTree->NValues; ++i)
        if ((*CurVTree)[i] != nullptr) out.push_back((*CurVTree)[i]);
    return out;
}

// The vertex count of every cell mesh of the scene; `triangles` gets their triangle count.
int CountVertices(const std::vector<VolumeObject*>& volumes, int& triangles) {
    // Counts are taken before welding and so are upper limits for what is later added. A cell with
    // 12 indices counts as 4 triangles.
    int vertices = 0;
    triangles = 0;
    for (VolumeObject* v : volumes)
        ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* cell) {
            if (cell->Attrib == nullptr) return;
            vertices += cell->Attrib->Vertices.NValues;
            triangles += cell->Attrib->Indices.NValues / 3;
        });
    return vertices;
}

// Welds every vertex of the volume's cell meshes (group `group`) and hands on each triangle
// whose three welded corners differ. A corner index past its cell's vertices drops the triangle.
void WeldVolume(VolumeObject& v, int group, FloatPointHash& hash, const TriangleFn& triangle) {
    std::vector<int> welded;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* cell) {
        const VolumeCellAttrib* a = cell->Attrib;
        if (a == nullptr || a->Indices.NValues == 0) return;
        // Cell indices are local, so the table is refilled for each cell; -1 marks a corner
        // without a welded point.
        welded.assign(static_cast<std::size_t>(a->Vertices.NValues), -1);
        for (int i = 0; i < a->Vertices.NValues; ++i) {
            comms::cVec3 p = a->Vertices[i].Pos;
            v.TransformPt(p);
            // The group keeps touching volumes apart: equal positions in groups 0 and 1 get
            // separate points.
            welded[static_cast<std::size_t>(i)] = hash.AddPoint(p, group);
        }
        // An incomplete last triple is skipped: 7 indices give 2 triangles.
        for (int t = 0; t + 2 < a->Indices.NValues; t += 3) {
            int c[3];
            bool sound = true;
            for (int k = 0; k < 3; ++k) {
                const int local = a->Indices[t + k];
                c[k] = local < a->Vertices.NValues ? welded[static_cast<std::size_t>(local)] : -1;
                sound = sound && c[k] >= 0;
            }
            // Corners welded to 5, 5 and 9 form a line and are dropped.
            if (sound && c[0] != c[1] && c[1] != c[2] && c[0] != c[2]) triangle(c[0], c[1], c[2]);
        }
    });
}

std::vector<comms::cVec3> Points(const FloatPointHash& hash) {
    return std::vector<comms::cVec3>(hash.points.Values, hash.points.Values + hash.points.NValues);
}

} // namespace

VoxelSceneSurface CollectVoxelSceneSurface(bool simplify, float degree) {
    VoxelSceneSurface out;
    const std::vector<VolumeObject*> volumes = SceneVolumes();
    int triangles = 0;
    const int vertices = CountVertices(volumes, triangles);
    FloatPointHash hash;
    // The size parameter follows the unwelded count: 1000 vertices give 600.
    hash.SetHashParam(vertices / 2 + 100, kWeldDistance);

    if (!simplify) {
        for (std::size_t k = 0; k < volumes.size(); ++k) {
            out.Objects.push_back(volumes[k]->Name.GetText());
            WeldVolume(*volumes[k], static_cast<int>(k), hash, [&](int a, int b, int c) {
                out.Faces.push_back({unsigned(a), unsigned(b), unsigned(c), static_cast<int>(k)});
            });
        }
        out.Points = Points(hash);
        return out;
    }

    // Computed in double and then narrowed; a degree of 10 gives 0.003. SimpLimit is a global and
    // keeps this value after the call.
    SimpLimit = static_cast<float>(static_cast<double>(degree) * degree * 3e-5);
    Simplified_Mesh simplifier;
    simplifier.Clear();
    simplifier.SetMaxTriangles(triangles);
    simplifier.SetMaxVert(vertices);
    out.Objects.push_back("VoxObject");
    // Triangles go in before vertices because the hash is complete only after the last volume.
    // Vertices follow in hash order, which makes the corner indices match.
    for (std::size_t k = 0; k < volumes.size(); ++k)
        WeldVolume(*volumes[k], static_cast<int>(k), hash, [&](int a, int b, int c) { simplifier.AddTriangle(a, b, c); });
    for (int i = 0; i < hash.points.NValues; ++i) simplifier.AddVertex(hash.points[i]);
    simplifier.CreateStructOfTriVrt();
    simplifier.Simplify();
    // Collapsed vertices are copied too; leaving them out would shift the indices held by the
    // corners.
    for (int i = 0; i < simplifier.vertexCount; ++i) out.Points.push_back(simplifier.vertices[i].pos);
    for (int t = 0; t < simplifier.triangleCount; ++t) {
        const TriangleSimple& s = simplifier.triangles[t];
        const int* c = s.corners;
        // Simplifying can deactivate triangles or merge their corners, so both are tested again
        // here.
        if (s.active && c[0] != c[1] && c[1] != c[2] && c[0] != c[2])
            out.Faces.push_back({unsigned(c[0]), unsigned(c[1]), unsigned(c[2]), 0});
    }
    return out;
}
