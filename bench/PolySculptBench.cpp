// The polygon sculpt tool's two hot paths on the scene paint mesh: one frame of a SCULPT_DRAW
// stroke (the pen pass over the vertices under a pen of radius 50 on a 1000 x 1000 quad grid,
// a 1M-face mesh; 200 frames along a line), and the closing pass that writes the moved vertices
// into the texels of a layer (256 x 256 quads of 16 x 16 texels: a 4096^2 layer; a 1024^2 one
// for a quicker run). The voxel tool's stroke frame (VoxelToolStrokeBench) is the frame budget.
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/modificator/SurfaceModificator.h"
#include "retopo/polysculpt/SculptMeshWalk.h"
#include "retopo/polysculpt/SculptTool.h"
#include "ui/widgets/Widgets.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using SM = SurfaceModificator;

// An n x n grid of unit quads in z = 0 on the scene mesh, with g x g texels per face.
void BuildScene(int n, int g) {
    PMS.Clear(false);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            PMS.AddVertexPos(comms::cVec3(float(i), float(j), 0));
            PMS.AddVertexN(comms::cVec3(0, 0, 1));
            VertexUV c{};
            c.PosIndex = c.NormalIndex = j * (n + 1) + i;
            c.u = float(i) / float(n);
            c.v = float(j) / float(n);
            PMS.AddVertexUV(&c);
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const unsigned f = unsigned(j * n + i), v0 = unsigned(j * (n + 1) + i);
            for (unsigned c : {v0, v0 + 1, v0 + unsigned(n) + 2, v0 + unsigned(n) + 1, v0}) PMS.AddFaceVertex(f, c);
            OneFace& face = PMS.Faces[int(f)];
            face.MtlIdx = face.ObjIdx = 0;
            face.Neib[0] = j > 0 ? f - unsigned(n) : 0xFFFFFFFFu;
            face.Neib[1] = j + 1 < n ? f + unsigned(n) : 0xFFFFFFFFu;
            face.Neib[2] = i > 0 ? f - 1 : 0xFFFFFFFFu;
            face.Neib[3] = i + 1 < n ? f + 1 : 0xFFFFFFFFu;
            if (g > 0) {
                face.TexW = face.TexH = short(g);
                face.Points = new SurfPoint3D[size_t(g) * size_t(g)];
                for (int k = 0; k < g * g; ++k)
                    face.Points[k] = SurfPoint3D{comms::cVec3(float(i), float(j), 0), comms::cVec3(0, 0, 1), 0u, 0.0f,
                                                 1.0f, comms::cVec3(0, 0, 1)};
            }
            PMS.FinalizeFace(f);
        }
    PMS.Scale = 1;
    PMS.CurrLayer = 1;
}

// The pen's lists for a disc of radius r around c on the grid of n quads a side.
void PenLists(int n, const comms::cVec3& c, float r) {
    SM::NearVerts.NValues = SM::InsideVerts.NValues = SM::NearFaces.NValues = 0;
    const int x0 = std::max(0, int(c.x - r) - 1), x1 = std::min(n, int(c.x + r) + 1);
    const int y0 = std::max(0, int(c.y - r) - 1), y1 = std::min(n, int(c.y + r) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const int v = y * (n + 1) + x;
            const comms::cVec3 p = VertexPosition(PMS, v);
            if (comms::cVec3::Distance(p, c) > r) continue;
            SM::NearVerts.Add(NearVertInfo{v, v, v, p, comms::cVec3(0, 0, 1), 0});
            SM::InsideVerts.Add(v);
            if (x < n && y < n) SM::NearFaces.Add(y * n + x);
        }
}

void BM_DrawStrokeFrame(benchmark::State& state) {
    const int n = 1000;
    if (PMS.Faces.NValues != n * n) BuildScene(n, 0);
    SculptTool::scp.Enter();
    SculptTool::CurrentMode = 3;
    GeneralPen::SymmetryMask = 0;
    GeneralPen::DeepDegree = 0.5f;
    const float r = 50;
    SM::Radius = SM::PrevR = r;
    SM::SetPoints = true;
    SM::Pressure = 1;
    int frame = 0;
    for (auto _ : state) {
        // 200 frames along a line across the middle of the grid, then the stroke starts again.
        const float t = float(frame++ % 200);
        SM::PrevPos = SM::CurrPos;
        SM::CurrPos = comms::cVec3(250 + 2.5f * t, 500, 0);
        state.PauseTiming();
        PenLists(n, SM::CurrPos, r);
        state.ResumeTiming();
        m_SculptTool.Apply();
        if (frame % 200 == 0) SculptTool::scp.TryUndo();
    }
    SM::SetPoints = false;
    state.counters["vertices under the pen"] = double(SM::InsideVerts.NValues);
}
BENCHMARK(BM_DrawStrokeFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_ApplyChanges(benchmark::State& state) {
    const int texels = int(state.range(0)), g = 16, n = texels / g;
    BuildScene(n, g);
    SculptTool::scp.Enter();
    // A bump over the middle half of the mesh.
    for (int v = 0; v < PMS.Verts.NValues; ++v) {
        const comms::cVec3 p = VertexPosition(PMS, v);
        const float d = comms::cVec3::Distance(p, comms::cVec3(n / 2.0f, n / 2.0f, 0)) / (n / 4.0f);
        if (d >= 1) continue;
        SculptTool::scp.AddVeretexToUndo(v);
        SetVertexPosition(PMS, v, p + comms::cVec3(0, 0, 2 * (1 - d * d)));
    }
    for (auto _ : state) SculptTool::scp.ApplyChanges(false);
    state.counters["texels"] = double(texels) * double(texels);
    SculptTool::scp.UndoPos.reset();
    PMS.Clear(false);
}
BENCHMARK(BM_ApplyChanges)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
