// The drawn strokes of the retopology tool: rebuilding 100 knot curves of 200 samples each with
// every sample projected onto a paint mesh of a million quads (a sphere of radius 100), and
// turning a 20 x 20 net of curves into quads. Each iteration is one whole pass (ms).
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/DrawnLines.h"
#include "retopo/mesh/RetopoMeshHooks.h"
#include "retopo/mesh/RetopoToolState.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kRings = 1000;
constexpr float kRadius = 100;
constexpr float kPi = 3.14159265f;

// A latitude-longitude sphere of kRings x kRings quads in the scene's paint mesh.
void SphereIntoScene() {
    static bool made = false;
    if (made) return;
    made = true;
    PolyMesh& m = PMS;
    const int n = kRings;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float lat = kPi * (float(j) / float(n) - 0.5f), lon = 2 * kPi * float(i) / float(n);
            const comms::cVec3 d(std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat));
            m.AddVertexPos(d * kRadius);
            m.AddVertexN(d);
            VertexUV c{};
            c.PosIndex = c.NormalIndex = j * (n + 1) + i;
            c.u = float(i) / float(n);
            c.v = float(j) / float(n);
            m.AddVertexUV(&c);
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const unsigned f = unsigned(j * n + i), v0 = unsigned(j * (n + 1) + i);
            for (unsigned c : {v0, v0 + 1, v0 + unsigned(n) + 2, v0 + unsigned(n) + 1, v0}) m.AddFaceVertex(f, c);
            m.Faces[int(f)].RTIdx = 0;
            m.Faces[int(f)].Visible = true;
            m.FinalizeFace(f);
        }
    m.PutFacesInCells();
    m.CreateOcScan();
}

// The retopology tool the strokes project through.
class StrokeTool : public RetopoToolState {
public:
    ClusteredMesh mesh;
    ClusteredMesh* GetRetopoMesh() override { return &mesh; }
};

StrokeTool& Tool() {
    static StrokeTool tool;
    RetopoMeshHooks::uvtool = [] { return static_cast<RetopoToolState*>(&Tool()); };
    return tool;
}

void BM_UpdateProjected100Curves(benchmark::State& state) {
    SphereIntoScene();
    Tool();
    RetopoToolState::AutoSnap = true;
    DrawnLines set;
    // Ten knots along a circle of latitude 2 units above the surface, looking at the centre,
    // spread over an arc of 297 units: about 200 samples each (the chord length over 1.5).
    for (int c = 0; c < 100; ++c) {
        auto* stroke = new OneDrawnStroke;
        const float lat = 0.5f * kPi * (float(c) / 100.0f - 0.5f);
        const float span = 297.0f / ((kRadius + 2) * std::cos(lat));
        for (int k = 0; k < 10; ++k) {
            const float lon = span * float(k) / 9.0f + float(c);
            const comms::cVec3 d(std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat));
            stroke->Knots.Add(StrokeKnot{d * (kRadius + 2), -d, 0});
        }
        stroke->HasKnots = stroke->Finished = true;
        set.Append(stroke);
    }
    long long samples = 0;
    for (auto _ : state) {
        for (int c = 0; c < set.Strokes.NValues; ++c) {
            set.Strokes[c]->Update(true);
            samples += set.Strokes[c]->Points.NValues;
        }
    }
    state.counters["samples per curve"] = double(samples) / double(state.iterations()) / 100.0;
}
BENCHMARK(BM_UpdateProjected100Curves)->Unit(benchmark::kMillisecond);

void BM_ApplyToMesh20x20Net(benchmark::State& state) {
    DrawnLines set;
    for (int axis = 0; axis < 2; ++axis)
        for (int i = 0; i < 20; ++i) {
            auto* stroke = new OneDrawnStroke;
            for (int s = -5; s <= 195; ++s) {
                const comms::cVec3 p = axis == 0 ? comms::cVec3(float(s), 10.0f * float(i), 0)
                                                 : comms::cVec3(10.0f * float(i), float(s), 0);
                stroke->Points.Add(OneDrawnPoint{p, comms::cVec3(0, 0, 1)});
            }
            stroke->Finished = true;
            set.Append(stroke);
        }
    long long faces = 0;
    for (auto _ : state) {
        ClusteredMesh mesh;
        set.ApplyToMesh(&mesh);
        faces += mesh.Faces.NValues;
    }
    state.counters["quads"] = double(faces) / double(state.iterations());
}
BENCHMARK(BM_ApplyToMesh20x20Net)->Unit(benchmark::kMillisecond);

} // namespace
