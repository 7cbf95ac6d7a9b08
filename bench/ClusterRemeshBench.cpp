// The cluster remesher on the 256^3 sphere volume (radius 100), its surface reduced to 100k
// triangles: the time of one whole `MakeQuads`, and counters for the quads made, the share of
// four-corner faces, the share of vertices with four neighbours and the largest distance, in
// voxels, of a result vertex to the sphere. The peer row (a quad remesh of the same surface to
// the same face count by another program) is measured by hand outside CI.
#include "MC/picking/PickingInstall.h"
#include "MC/surface/SurfaceInstall.h"
#include "MC/volume/VoxTreeBranch.h"
#include "bench/SphereScene.h"
#include "framework/platform/Main.h"
#include "retopo/quad/ClusterRemesh.h"
#include "retopo/quad/MCExtender.h"
#include "retopo/tools/RetopoTool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

VolumeObject* Scene() { return bench::SphereScene("/tmp/clusterremeshbenchXXXXXX"); }

void BM_MakeQuads(benchmark::State& state) {
    VolumeObject* v = Scene();
    ClusteredMesh& m = m_RetopoTool.Mesh;
    for (auto _ : state) {
        state.PauseTiming();
        m.Clear();
        MCExtender::nzero = 0;
        CurVObj = v;
        state.ResumeTiming();
        MakeQuads(0.1f, 31);
    }
    int faces = 0, quads = 0;
    float worst = 0;
    DynArray<unsigned int, 15> ring;
    std::vector<char> seen(size_t(m.Verts.NValues), 0);
    int verts = 0, four = 0;
    const float c = float(bench::kSize) / 2;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const int n = m.ToDA(unsigned(f), ring);
        if (n == 0) continue;
        ++faces;
        quads += n == 4 ? 1 : 0;
        for (int i = 0; i < n; ++i) {
            if (seen[ring[i]]) continue;
            seen[ring[i]] = 1;
            ++verts;
            four += m.VertNeibs.size(ring[i]) == 4 ? 1 : 0;
            comms::cVec3 p = m.Verts[int(ring[i])];
            v->TransformPtInv(p);
            worst = std::max(worst, std::fabs((p - comms::cVec3(c, c, c)).Length() - bench::kRadius));
        }
    }
    state.counters["quads"] = quads;
    state.counters["quad_share"] = faces > 0 ? double(quads) / faces : 0;
    state.counters["valence4_share"] = verts > 0 ? double(four) / verts : 0;
    state.counters["max_dist_vox"] = worst;
}
BENCHMARK(BM_MakeQuads)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
