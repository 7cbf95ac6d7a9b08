// The cross-field remesher: two sculpt-like surfaces (an 82k-triangle bumpy sphere and a
// 63k-triangle figure with head and limbs) taken through the stages of the mesh-container command
// to about 5k quads, with the time of each stage and the solve's share of the whole, and the
// volume command itself on a 256^3 sphere volume, timed per stage through its stage seam.
// Counters: seconds per stage, the share of quads, the share of vertices of valence 4, the
// singular vertices and the largest distance of a quad vertex to the source surface. With
// MORV_CROSSFIELD_OUT set, the sculpt is written there as OBJ for scripts/bench-peers.
#include "SphereScene.h"
#include "tests/retopo/quad/SculptShapes.h"

#include "MC/surface/TriangulationContext.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"
#include "retopo/quad/CrossField.h"
#include "retopo/quad/CrossFieldCommands.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "retopo/tools/UVUndo.h"
#include "ui/tools/UndoMaster.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace {

// One sculpt of the benchmark: its name, its size and its radius along a unit direction.
struct Sculpt {
    const char* name;
    int n;                                  // cells per cube side: 12 n^2 triangles
    float (*radius)(const comms::cVec3&);
};

const Sculpt kSculpts[] = {{"bumpy_sphere_82k", 83, sculpt::BumpySphereRadius}, {"figure_63k", 72, sculpt::FigureRadius}};

// A subdivided cube pushed onto the sculpt's radius.
void FillSculpt(TriangulationContext& ctx, const Sculpt& sculpt) {
    const int n = sculpt.n;
    std::map<std::tuple<long, long, long>, int> index;
    auto vertex = [&](comms::cVec3 p) {
        const auto key = std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
        auto it = index.find(key);
        if (it != index.end()) return it->second;
        const comms::cVec3 d = p.ToNormal();
        ctx.Verts.Add(d * sculpt.radius(d));
        return index[key] = ctx.Verts.NValues - 1;
    };
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
            auto corner = [&](int i, int j) {
                comms::cVec3 p(0, 0, 0);
                p[axis] = float(sign);
                p[a1] = -1 + 2.0f * i / n;
                p[a2] = -1 + 2.0f * j / n;
                return vertex(p);
            };
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    int q[4] = {corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1)};
                    if (sign < 0) std::swap(q[1], q[3]);
                    for (int t : {q[0], q[1], q[2], q[0], q[2], q[3]}) ctx.Faces.Add(t);
                }
        }
}

// The sculpt as OBJ, so that the peer row remeshes the very same triangles.
void WriteSculptObj(const TriangulationContext& ctx, const char* path) {
    std::ofstream out(path);
    out.precision(9);
    for (int v = 0; v < ctx.Verts.NValues; ++v)
        out << "v " << ctx.Verts[v].x << ' ' << ctx.Verts[v].y << ' ' << ctx.Verts[v].z << '\n';
    for (int f = 0; f + 2 < ctx.Faces.NValues; f += 3)
        out << "f " << ctx.Faces[f] + 1 << ' ' << ctx.Faces[f + 1] + 1 << ' ' << ctx.Faces[f + 2] + 1 << '\n';
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Quad share and valence-4 share of a container's polygons.
void ShapeCounters(benchmark::State& state, const comms::cMeshConatainer& mc) {
    int faces = 0, quads = 0;
    std::map<int, int> valence;
    for (int i = 0; i < mc.Raw.Count(); i += 1 + mc.Raw[i][0]) {
        ++faces;
        quads += mc.Raw[i][0] == 4;
        for (int k = 1; k <= mc.Raw[i][0]; ++k) ++valence[mc.Raw[i + k][0]];
    }
    int regular = 0;
    for (const auto& [v, n] : valence) regular += n == 4;
    state.counters["faces"] = faces;
    state.counters["quad_share"] = faces > 0 ? double(quads) / faces : 0;
    state.counters["valence4_share"] = valence.empty() ? 0 : double(regular) / double(valence.size());
}

void BM_MeshStages(benchmark::State& state) {
    const Sculpt& sculpt = kSculpts[state.range(0)];
    state.SetLabel(sculpt.name);
    for (auto _ : state) {
        TriangulationContext ctx;
        FillSculpt(ctx, sculpt);
        if (const char* out = std::getenv("MORV_CROSSFIELD_OUT")) WriteSculptObj(ctx, out);
        ctx.SetupClusters();
        CrossField cf;
        const auto start = std::chrono::steady_clock::now();
        auto t = start;
        cf.Create(&ctx, false);
        for (int v = 0; v < ctx.VertCluster.NValues; ++v) cf.vertCluster.Add(ctx.VertCluster[v]);
        for (int f = 0; f < cf.FaceCount(); ++f) cf.faces[f].sizeWeight = 1;
        cf.worldToMesh = comms::cMat4::Identity;
        cf.symmAxis = -1;
        cf.Average(3);
        cf.CalcInitField();
        cf.Expand();
        cf.ExtrapolateField(false);
        state.counters["field_s"] = Seconds(t);
        t = std::chrono::steady_clock::now();
        cf.CreateCollapsedSpanningTree();
        state.counters["cut_s"] = Seconds(t);
        t = std::chrono::steady_clock::now();
        cf.AssignDUDV();
        cf.AssignTC();
        const bool solved = cf.SolveTC(5000);
        const double solve = Seconds(t);
        state.counters["solve_s"] = solve;
        if (!solved) {
            state.SkipWithError("the solver refused the system");
            return;
        }
        t = std::chrono::steady_clock::now();
        comms::cMat4 identity = comms::cMat4::Identity;
        std::unique_ptr<comms::cMeshConatainer> quads(cf.CreateCoarseMesh(identity, 1, false));
        state.counters["extraction_s"] = Seconds(t);
        const double total = Seconds(start);
        state.counters["remesh_s"] = total;
        state.counters["solve_share"] = total > 0 ? solve / total : 0;
        state.counters["triangles"] = cf.FaceCount();
        state.counters["singular"] = cf.singularVerts.NValues;
        ShapeCounters(state, *quads);
        double farthest = 0;
        for (int i = 0; i < quads->Positions.Count(); ++i) {
            const comms::cVec3 p = quads->Positions[i];
            farthest = std::max(farthest, double(std::fabs(p.Length() - sculpt.radius(p.ToNormal()))));
        }
        state.counters["max_distance"] = farthest;
    }
}
BENCHMARK(BM_MeshStages)->DenseRange(0, 1)->Unit(benchmark::kSecond)->Iterations(1);

// The seconds the running command spent in each stage, from the stage seam's calls.
struct StageClock {
    std::string current;
    std::chrono::steady_clock::time_point since;
    std::map<std::string, double> seconds;
    int triangles = 0;  // of the resampled surface the field is made on

    void Enter(const char* stage) {
        Close();
        current = stage;
        since = std::chrono::steady_clock::now();
    }
    void Close() {
        if (!current.empty()) seconds[current] += Seconds(since);
        current.clear();
    }
};

StageClock& Clock() {
    static StageClock clock;
    return clock;
}

// What the volume command needs of the program beyond the scene: the retopology tool's hooks
// and its undo steps.
void PrepareRetopology() {
    InstallUVToolHooks();
    UndoMaster::RegisterUndoMaker(new UV_Undo);
}

void BM_VolumeCommand(benchmark::State& state) {
    VolumeObject* v = bench::SphereScene("/tmp/morv_crossfield_benchXXXXXX", PrepareRetopology);
    v->Name.Assign("Sphere");
    CrossFieldCommandSeams::Stage = [](const char* stage) { Clock().Enter(stage); };
    CrossFieldCommandSeams::FaceWeights = [](const CrossField& cf, const FreezeBaker*) { Clock().triangles = cf.FaceCount(); };
    for (auto _ : state) {
        state.PauseTiming();
        m_RetopoTool.Mesh.Clear();
        Clock() = StageClock{};
        state.ResumeTiming();
        MakeQuads2(180, 3000, 2, 2);
        Clock().Close();
        state.PauseTiming();
        for (const auto& [stage, seconds] : Clock().seconds) state.counters[stage + "_s"] = seconds;
        state.counters["triangles"] = Clock().triangles;
        comms::cMeshConatainer out;
        m_RetopoTool.Mesh.ToMesh(&out, 0, nullptr);
        ShapeCounters(state, out);
        // The volume's transform is the identity: scene units are voxels.
        double farthest = 0;
        const float radius = bench::SphereRadius(bench::kSize), centre = bench::kSize / 2.0f;
        for (int i = 0; i < out.Positions.Count(); ++i)
            farthest = std::max(farthest, double(std::fabs((out.Positions[i] - comms::cVec3(centre, centre, centre)).Length() - radius)));
        state.counters["max_distance"] = farthest;
        state.ResumeTiming();
    }
    CrossFieldCommandSeams::Stage = nullptr;
    CrossFieldCommandSeams::FaceWeights = nullptr;
}
BENCHMARK(BM_VolumeCommand)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
