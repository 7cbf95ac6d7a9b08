// Turning the retopology mesh's islands into unwrap islands (one vertex per wedge between
// seams, faces fanned from their shortest diagonals), unwrapping them and packing the result.
#include "ABF/unwrap/IslandWrap.h"
#include "ABF/unwrap/UnwrapCluster.h"
#include "ABF/unwrap/Wrapper.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/quad/solver/SolverLibraries.h"

#include <tbb/parallel_for.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

using comms::cVec2;
using comms::cVec3;

namespace {

struct Corner {
    unsigned int face;
    unsigned int prev, next;
    cVec2 uv;
    int group;
    int islandVertex = -1;
};

int LargestIsland(ClusteredMesh& m) {
    int largest = 0;
    DynArray<unsigned int, 15> verts;
    for (int f = 0; f < m.Faces.NValues; ++f)
        if (m.ToDA(unsigned(f), verts) > 0) largest = std::max(largest, m.Faces[f].Cluster);
    return largest;
}

} // namespace

OneCluster* MakeWrapIsland(const UnwrapCluster& c) {
    auto* o = new OneCluster;
    for (const UnwVertex& v : c.verts) {
        WrapVertex wv;
        wv.sourceUv = -1;
        wv.sourceVertex = v.sourceIndex;
        wv.position[0] = v.pos.x, wv.position[1] = v.pos.y, wv.position[2] = v.pos.z;
        for (int a = 0; a < 2; ++a) wv.uv[a] = wv.startUv[a] = wv.placed[a] = v.uv[a];
        o->AddVertex(wv);
    }
    for (int f = 0; f < c.faceCount; ++f) {
        WrapTriangle t;
        for (int a = 0; a < 3; ++a) t.index[a] = int(c.edges[size_t(3 * f + a)].vertex - c.verts.data());
        t.sourceFace = c.faces[size_t(f)].sourceFace;
        o->AddTriangle(t);
    }
    return o;
}

bool ClusteredMesh::CreateCluster(int island, UnwrapCluster* c) {
    DynArray<unsigned int, 15> verts, uvs;
    std::vector<unsigned int> gathered;
    // The corners of each vertex, in face order and then corner order.
    std::map<unsigned int, std::vector<Corner>> corners;
    int expected = 0;
    for (int f = 0; f < Faces.NValues; ++f) {
        if (Faces[f].Cluster != island) continue;
        const int n = ToDA(unsigned(f), verts);
        if (n < 3) continue;
        const int nuv = ToDAUV(unsigned(f), uvs);
        c->uvSet = Faces[f].UVSet;
        gathered.push_back(unsigned(f));
        expected += n - 2;
        for (int e = 0; e < n; ++e) {
            Corner k{unsigned(f), verts[(e + n - 1) % n], verts[(e + 1) % n], cVec2(0, 0), 0};
            if (e < nuv) k.uv = UVVerts[int(uvs[e])].UV;
            corners[verts[e]].push_back(k);
        }
    }
    // Corners joined across edges that are not seams form one wedge, sharing one UV.
    for (auto& [j, list] : corners) {
        for (size_t g = 0; g < list.size(); ++g) list[g].group = int(g);
        for (bool changed = true; changed;) {
            changed = false;
            for (Corner& g : list) {
                if (SeamEdges.get(EdgeKey(j, g.next), 0, false) != nullptr) continue;
                for (Corner& I : list) {
                    if (I.prev != g.next || I.group == g.group) continue;
                    const int low = std::min(I.group, g.group);
                    I.group = g.group = low;
                    g.uv = I.uv;
                    changed = true;
                }
            }
        }
    }
    struct IslandVertex {
        unsigned int source;
        cVec2 uv;
    };
    std::vector<IslandVertex> made;
    std::map<std::pair<unsigned int, unsigned int>, int> cornerVertex;
    for (auto& [j, list] : corners)
        for (size_t first = 0; first < list.size(); ++first) {
            if (list[first].islandVertex >= 0) continue;
            const int k = int(made.size());
            cVec2 uv;
            for (size_t i = first; i < list.size(); ++i) {
                if (list[i].islandVertex >= 0 || list[i].group != list[first].group) continue;
                list[i].islandVertex = k;
                uv = list[i].uv;
                cornerVertex[{list[i].face, j}] = k;
            }
            made.push_back(IslandVertex{j, uv});
        }
    c->SetCounts(int(made.size()), expected);
    for (size_t k = 0; k < made.size(); ++k)
        c->SetVertex(int(k), Verts[int(made[k].source)], int(made[k].source), made[k].uv.x, made[k].uv.y);
    int triangle = 0;
    for (unsigned int f : gathered) {
        const int n = ToDA(f, verts);
        std::vector<int> v(size_t(n), 0);
        for (int e = 0; e < n; ++e) v[size_t(e)] = cornerVertex[{f, verts[e]}];
        int d = 0;
        if (n >= 4) {
            // The fan starts at the corner whose diagonals are shortest.
            float best = 0.0f;
            for (int l = 0; l < n; ++l) {
                float sum = 0.0f;
                for (int t = 2; t <= n - 2; ++t) sum += cVec3::Distance(Verts[int(verts[l])], Verts[int(verts[(l + t) % n])]);
                if (l == 0 || sum < best) best = sum, d = l;
            }
        }
        for (int t = 1; t <= n - 2; ++t)
            c->SetTriangle(triangle++, v[size_t(d)], v[size_t((d + t) % n)], v[size_t((d + t + 1) % n)], int(f));
    }
    return triangle == expected;
}

void ClusteredMesh::Unwrap(int mode) {
    InvalidClusterID = -1;
    const int largest = LargestIsland(*this);
    std::vector<std::unique_ptr<UnwrapCluster>> islands;
    for (int i = 1; i <= largest; ++i) {
        islands.emplace_back(new UnwrapCluster);
        CreateCluster(i, islands.back().get());
    }
    if (mode != 0) {
        std::vector<UnwrapCluster*> work;
        for (auto& c : islands)
            if (c->faceCount > 0 && c->uvSet == CurUVSet) work.push_back(c.get());
        // The islands solve on workers, which only log a missing solver: the command names it here.
        if (!work.empty()) LoadSuperLUForUser();
        // Independent islands unwrap on their own threads, each with its own solver context;
        // everything after reads them in island order, so the result does not depend on threads.
        tbb::parallel_for(size_t(0), work.size(), [&](size_t i) {
            UnwrapCluster* c = work[i];
            c->FinalizeCreation();
            c->UnwrapLocked(true);
            c->OptimizeRotation();
            c->UVToOrigin();
        });
        double G = 0.0;
        for (UnwrapCluster* c : work) G += c->GetGeoSquare();
        for (UnwrapCluster* c : work) {
            const float A = c->GetGeoSquare(), U = c->GetUVSquare();
            if (A > 0.0f && U > 0.0f && G > 0.0) c->ScaleUV(float(std::sqrt(double(A) / double(U) / G)));
        }
    }
    Wrapper w;
    w.width = 512;
    w.height = int(UVAspectRatio * 512.0f);
    for (size_t k = 0; k < islands.size(); ++k) {
        const UnwrapCluster& c = *islands[k];
        OneCluster* o = MakeWrapIsland(c);
        // Islands of other UV sets pass through with their UVs.
        o->inActiveSet = o->placeable = c.uvSet == CurUVSet;
        w.islands.push_back(o);
    }
    // Every unwrapped island starts at the origin, so one that unwraps to the shape of an earlier
    // one repeats its UVs: the packing takes it for a copy, which ends on its master's UVs and
    // shares its texels, as equal parts of a model do.
    if (mode == 1) w.Wrap(true);
    else w.width = 1;
    CreateUV_FromWrapper(w);
}
