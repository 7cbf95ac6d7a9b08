// The same texel stroke over a 2 x 2 patch of faces, with a Dissolve layer over the painted one,
// run on one, two and all processors: the texel stores come out byte for byte the same.
#include "paint/modificator/StrokePass.h"

#include "tests/paint/texels/TexelFixture.h"

#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/layers/LayerSums.h"
#include "paint/layers/PaintLayersInstall.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "ui/tools/OptionsState.h"

#include <gtest/gtest.h>

#include <tbb/global_control.h>
#include <tbb/parallel_for.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

using comms::cVec3;
using SM = SurfaceModificator;

namespace {

/// Paints a colour ramp across the pen and raises the opacity by the pen's weight.
float Ramp(float, ModPointInfoPL& p, float, float) {
    // d is the squared distance from the pen centre in pen space, where the rim lies at 1. Points
    // on or beyond the rim, or without a layer value, return before anything is written.
    const float d = p.X * p.X + p.Y * p.Y;
    if (d >= 1 || p.Layer == nullptr) return 0;
    // Inside the rim p.X and p.Y stay between -1 and 1, so both channels stay within 0 to 240 and
    // cannot spill into the neighbouring byte when shifted; the pen centre gives 120.
    const unsigned blue = unsigned((p.X + 1) * 120), green = unsigned((p.Y + 1) * 120);
    // The new alpha builds on the stored one, so a texel visited twice, or missed, ends with
    // different bytes. From the starting alpha 0x20 (32) the centre reaches 232; a second visit
    // would give 432, which is cut to 255 before the shift.
    const unsigned alpha = std::min(255u, (p.Layer->Color >> 24) + unsigned((1 - d) * 200));
    p.Layer->Color = (alpha << 24) | (green << 8) | blue;
    p.Layer->Depth += 1 - d;
    return 1 - d;
}

/// Every byte of every block: sums and layer values, in block-coordinate order.
std::vector<unsigned char> StoreBytes(ModelPointsScope& s) {
    std::vector<unsigned char> out;
    // Blocks are 16 x 16 texels, so a 64 x 64 store is walked as 4 x 4. Going by coordinate keeps
    // the result independent of the order in which threads created the blocks.
    for (int qy = 0; qy * 16 < s.Height; ++qy)
        for (int qx = 0; qx * 16 < s.Width; ++qx) {
            MapQuad* q = s.FindQuad(qx, qy);
            if (q == nullptr) continue;
            // Raw bytes are taken instead of comparing floats with a tolerance, so a difference in
            // the last bit of a sum or depth counts too.
            const auto* sums = reinterpret_cast<const unsigned char*>(q->Summ);
            out.insert(out.end(), sums, sums + sizeof q->Summ);
            for (int l = 0; l < q->Layers.NValues; ++l) {
                const auto* v = reinterpret_cast<const unsigned char*>(q->Layers[l]->Points);
                out.insert(out.end(), v, v + sizeof q->Layers[l]->Points);
            }
        }
    return out;
}

std::vector<unsigned char> StrokeOn(int threads) {
    // The limit holds until this object is destroyed at the end of the function, so it covers both
    // the stroke and the parallel update of the sums.
    tbb::global_control limit(tbb::global_control::max_allowed_parallelism, size_t(threads));
    AppOptionsFrameState::NumProcessors = threads;
    InstallPaintLayersHooks();
    texeltest::StoreMesh sm(64, 64);
    PolyMesh& m = sm.M();
    // Four 32 x 32 texel faces tile the store. Each spans 2 x 2 blocks, which gives the 4 x 4
    // blocks collected after the stroke.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) texeltest::Rect(m, float(32 * i), float(32 * j), float(32 * i + 32), float(32 * j + 32), 64, 64);
    m.AddLayer(false, -1, 0);
    m.AddLayer(false, -1, 1);
    m.Layers[1]->ColorOp = 1;
    sm.Build();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Both layers get a value at every texel before the stroke, so each run starts from
            // the same bytes.
            texeltest::WritePoint(sm.S(), x, y, 0) = OneLayerPoint2D{0, 0x20102030u, 0, 0, 0};
            texeltest::WritePoint(sm.S(), x, y, 1) = OneLayerPoint2D{0, 0x80FFFFFFu, 0, 0, 0};
        }
    m.CurrLayer = 0;
    sm.S().SetCurrentLayer(0);

    SM::M = &m;
    SM::NearFaces.Clear();
    for (int f = 0; f < m.Faces.NValues; ++f) SM::NearFaces.Add(f);
    PaintMeshHooks::NearFaces = [] { return &SM::NearFaces; };
    // The rod runs from (6, 30) to (58, 36) with radius 20, passing close to the corner at (32,
    // 32) where the faces meet, so it reaches well into all of them.
    SM::PrevPrevPos = SM::PrevPos = cVec3(6, 30, 0);
    SM::CurrPos = cVec3(58, 36, 0);
    SM::PrevR = SM::Radius = 20;
    SM::PrevPrevR = -1;
    SM::SimplifiedMaker = false;
    SM::PrepareCubic();
    mp_fnPL = Ramp;
    mp_T = cVec3(1, 0, 0);
    mp_B = cVec3(0, 1, 0);
    mp_N0 = cVec3(0, 0, 1);
    GeneralPen::PenPressureType = 0;
    m.Apply_MT_Operation(2, ApplyMFNPL, 0, 0);
    // The rod crosses all four faces.
    for (int f = 0; f < m.Faces.NValues; ++f) EXPECT_GT(m.Faces[f].Stored, 0.0f) << "face " << f;
    // The block list is gathered on one thread; the parallel loop then only reads it, and each
    // task updates the sums of its own block. This has to precede StoreBytes, which copies the
    // sums.
    std::vector<MapQuad*> quads;
    for (int qy = 0; qy < 4; ++qy)
        for (int qx = 0; qx < 4; ++qx)
            if (MapQuad* q = sm.S().FindQuad(qx, qy)) quads.push_back(q);
    tbb::parallel_for(size_t(0), quads.size(), [&](size_t i) { UpdateLayersSumm(*quads[i], &m); });
    std::vector<unsigned char> bytes = StoreBytes(sm.S());
    // sm, and the mesh with it, dies on return, so the static pointer must not outlive it.
    SM::M = nullptr;
    SM::NearFaces.Clear();
    return bytes;
}

} // namespace

TEST(TexelStrokeThreads, OneTwoAndAllProcessorsPaintTheSameTexels) {
    comms::cViewer viewer;
    comms::cRender::s_Viewer = &viewer;
    // hardware_concurrency may return 0 when the count is unknown; the maximum keeps this run on
    // at least two threads.
    const int all = int(std::max(2u, std::thread::hardware_concurrency()));
    const std::vector<unsigned char> one = StrokeOn(1);
    // Two empty stores would compare equal, so the reference run has to hold bytes first.
    ASSERT_FALSE(one.empty());
    EXPECT_TRUE(one == StrokeOn(2));
    EXPECT_TRUE(one == StrokeOn(all));
    comms::cRender::s_Viewer = nullptr;
    // StrokeOn leaves the processor count and the near-face hook changed for the whole process;
    // both are put back for later tests.
    AppOptionsFrameState::NumProcessors = comms::cThread::CpuCount();
    PaintMeshHooks::NearFaces = nullptr;
}
