// Box projection of the retopology mesh's islands: each island is laid flat on the plane of its
// direction class, the faces that fold back over what the island already covers move to a new
// island, and all islands are packed at one scale.
#include "ABF/unwrap/FullUnwrap.h"

#include "ABF/unwrap/Wrapper.h"
#include "ABF/unwrap/raster/RastUvIntrs.h"
#include "retopo/mesh/ClusteredMesh.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

using comms::cVec3;

namespace {

constexpr int kGrid = 512;

// The island axes (u, v) of each direction class.
const cVec3 kU[6] = {cVec3(0, 0, 1), cVec3(1, 0, 0), cVec3(0, 1, 0), cVec3(0, 0, -1), cVec3(-1, 0, 0), cVec3(0, -1, 0)};
const cVec3 kV[6] = {cVec3(1, 0, 0), cVec3(0, 1, 0), cVec3(0, 0, 1), cVec3(-1, 0, 0), cVec3(0, -1, 0), cVec3(0, 0, -1)};

int ClassOf(const std::vector<int>& directionClass, int face) {
    const int a = size_t(face) < directionClass.size() ? directionClass[size_t(face)] : 0;
    return a >= 0 && a < 6 ? a : 0;
}

struct Bounds {
    float minU = 0, maxU = 0, minV = 0, maxV = 0;
    bool Empty() const { return !(minU < maxU) || !(minV < maxV); }
};

} // namespace

void UnwrapDirectly(ClusteredMesh& mesh, const std::vector<int>& directionClass) {
    Wrapper w;
    w.width = kGrid;
    w.height = int(mesh.UVAspectRatio * float(kGrid));
    double total = 0.0;
    DynArray<unsigned int, 15> ring;
    std::vector<int> faces;
    // The island number is read again every round: islands split off below are handled too.
    for (int i = 0; i <= mesh.Clusters.NValues; ++i) {
        faces.clear();
        for (int f = 0; f < mesh.Faces.NValues; ++f)
            if (mesh.Faces[f].Cluster == i) faces.push_back(f);
        Bounds b{1e30f, -1e30f, 1e30f, -1e30f};
        int last = -1;
        for (int f : faces) {
            const int a = ClassOf(directionClass, f);
            const int n = mesh.ToDA(unsigned(f), ring);
            for (int k = 0; k < n; ++k) {
                const cVec3& p = mesh.Verts[int(ring[k])];
                const float u = cVec3::Dot(p, kU[a]), v = cVec3::Dot(p, kV[a]);
                b.minU = std::min(b.minU, u), b.maxU = std::max(b.maxU, u);
                b.minV = std::min(b.minV, v), b.maxV = std::max(b.maxV, v);
            }
            last = f;
        }
        int count = int(faces.size());
        if (count == 0 || b.Empty()) continue;
        cVec3 U = kU[ClassOf(directionClass, last)], V = kV[ClassOf(directionClass, last)];
        if (count == 1) {
            // A lone face lies in its own plane rather than its class's.
            const cVec3 n = mesh.Faces[last].Normal;
            cVec3 r(1, 0, 0);
            if (std::fabs(cVec3::Dot(n, r)) < 0.1f) r = cVec3(0, 1, 0);
            const cVec3 v = cVec3::Cross(n, r).ToNormal();
            const cVec3 u = cVec3::Cross(n, v).ToNormal();
            if (u.Length() > 0.0f) U = u, V = v;
        }

        RastUvIntrs raster(kGrid, kGrid);
        const float su = float(kGrid) / (b.maxU - b.minU), sv = float(kGrid) / (b.maxV - b.minV);
        int split = -1;
        std::vector<int> kept;
        for (int f : faces) {
            raster.Overlaps = 0;
            const int n = mesh.ToDA(unsigned(f), ring);
            std::vector<cVec3> px;
            for (int k = 0; k < n; ++k) {
                const cVec3& p = mesh.Verts[int(ring[k])];
                px.emplace_back((cVec3::Dot(p, U) - b.minU) * su, (cVec3::Dot(p, V) - b.minV) * sv, 0.0f);
            }
            for (int k = 2; k < n; ++k) raster.Rasterize(px[0], px[size_t(k) - 1], px[size_t(k)]);
            if (raster.Overlaps > 1 && count > 1) {
                if (split < 0) {
                    split = mesh.Clusters.NValues + 1;
                    mesh.Clusters.Add(ClusterInfo{f, split, nullptr});
                }
                mesh.Faces[f].Cluster = split;
                --count;
                continue;
            }
            kept.push_back(f);
        }

        auto* island = new OneCluster;
        std::unordered_map<unsigned int, int> local;
        for (int f : kept) {
            const int n = mesh.ToDA(unsigned(f), ring);
            std::vector<int> corner(static_cast<size_t>(n));
            for (int k = 0; k < n; ++k) {
                auto found = local.find(ring[k]);
                if (found == local.end()) {
                    const cVec3& p = mesh.Verts[int(ring[k])];
                    WrapVertex v;
                    v.sourceVertex = v.sourceUv = int(ring[k]);
                    v.uv[0] = cVec3::Dot(p, U) - b.minU;
                    v.uv[1] = cVec3::Dot(p, V) - b.minV;
                    found = local.emplace(ring[k], int(island->vertices.size())).first;
                    island->AddVertex(v);
                }
                corner[size_t(k)] = found->second;
            }
            for (int k = 2; k < n; ++k) {
                WrapTriangle t;
                t.index[0] = corner[size_t(k)];
                t.index[1] = corner[size_t(k) - 1];
                t.index[2] = corner[0];
                t.sourceFace = f;
                island->AddTriangle(t);
                const float* p0 = island->vertices[size_t(corner[0])].uv;
                const float* p1 = island->vertices[size_t(corner[size_t(k) - 1])].uv;
                const float* p2 = island->vertices[size_t(corner[size_t(k)])].uv;
                const double area = std::fabs(double((p1[0] - p0[0]) * (p2[1] - p0[1]) - (p1[1] - p0[1]) * (p2[0] - p0[0]))) *
                                    double(kGrid) * double(kGrid);
                if (std::isfinite(area)) total += area;
            }
        }
        if (island->triangles.empty()) {
            delete island;
            continue;
        }
        w.islands.push_back(island);
    }
    if (w.islands.empty() || !(total > 0.0)) return;
    const float s = float(120.0 / std::sqrt(total));
    for (OneCluster* island : w.islands)
        for (WrapVertex& v : island->vertices) {
            v.uv[0] *= s, v.uv[1] *= s;
            v.placed[0] = v.uv[0], v.placed[1] = v.uv[1];
        }
    // Every island gets a place of its own: islands of the same shape (the faces of a cube) must
    // not be stacked as copies, or the painted texels would be shared between them.
    DisableVHash = true;
    w.Wrap(true);
    DisableVHash = false;
    mesh.CreateUV_FromWrapper(w);
}
