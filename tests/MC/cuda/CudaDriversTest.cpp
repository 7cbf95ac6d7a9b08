// The device drivers through the volume: which edits go to the device, the densities of a
// device sphere, the batches of a large smoothing dab, uniform cells, the processor fall-back of
// a failing device, and the device surface update against the processor's.
#include "MC/cuda/CudaInstall.h"
#include "MC/sculpt/SculptHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/surface/DeviceTriangulation.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/cMath.h"
#include "framework/platform/cLog.h"
#include "tests/MC/cuda/CudaFixture.h"
#include "tests/MC/cuda/TriangleSets.h"
#include "tests/MC/sculpt/SculptFixture.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"

#include <cmath>
#include <map>
#include <string>

namespace {

using sculpttest::Key;

// Each test edits a VolumeObject through its ordinary calls and reads back which path ran, the
// resulting densities or the resulting triangles. The fixture adds the device drivers to the
// emulated device, so the hooks the volume calls lead to emulated launches, and some tests replace
// a hook with a recording stub. Hooks, tool mode and the UseCUDA flag are static state shared by
// the tests, so set-up gives them known values and tear-down restores them before the emulated
// device goes away.
struct Drivers : cudatest::Device {
    void SetUp() override {
        cudatest::Device::SetUp();
        ASSERT_TRUE(InstallCudaDevice());
        // The hook holds the address of the tool's flag, not its value, so a test that later
        // switches UseCUDA reaches the surface code too.
        SurfaceHooks::UseCUDA = &VoxelSculptToolState::UseCUDA;
        VoxelSculptToolState::UseCUDA = true;
        VoxelSculptToolState::CurrentMode = 0;
        PenFrameState::SmoothDegree = 1;
        SurfaceModificatorState::Pressure = 1;
    }
    void TearDown() override {
        SculptHooks::DeviceShape = nullptr;
        SculptHooks::DeviceSmoothing = nullptr;
        // Triangulation gets the processor routine back instead of null, unlike the two sculpt
        // hooks above.
        SurfaceHooks::TriangulateBatch = CpuTriangulateBatch;
        SurfaceHooks::UseCUDA = nullptr;
        VoxelSculptToolState::UseCUDA = true;
        VoxelSculptToolState::CurrentMode = 0;
        cudatest::Device::TearDown();
    }
};


// Densities that cross the level everywhere, so every cell holds a block and a surface.
unsigned short Waves(int x, int y, int z) {
    // The values stay within 12768 to 52768, so the cast to unsigned short cannot wrap.
    return static_cast<unsigned short>(32768 + 20000 * std::sin(0.7f * float(x)) * std::cos(0.5f * float(y + z)));
}

TEST_F(Drivers, EditsGoToTheDeviceOnlyWhenAskedForAndWithinItsRadii) {
    static int calls;
    // The stub captures nothing, which is why the counter is static. It returns true to report the
    // edit as done, though it leaves the volume untouched.
    SculptHooks::DeviceShape = [](VolumeObject&, float (*)(comms::cVec3), comms::cVec3, const AABoundBox&, int, bool, int) {
        ++calls;
        return true;
    };
    // The pairs bracket the limits: in mode 0 radius 63 goes to the device and 64 does not, in
    // mode 5 radius 10 does and 9 does not. Mode 8 accepts even radius 2.
    const struct {
        bool useCuda;
        int mode;
        float radius;
        bool device;
    } cases[] = {{true, 0, 63, true}, {true, 0, 64, false}, {false, 0, 20, false}, {true, 5, 9, false},
                 {true, 5, 10, true}, {true, 7, 9.5f, false}, {true, 8, 2, true}};
    for (const auto& c : cases) {
        VolumeObject v;
        VoxelSculptToolState::UseCUDA = c.useCuda;
        VoxelSculptToolState::CurrentMode = c.mode;
        calls = 0;
        v.CreateSphere(comms::cVec3(0, 0, 0), c.radius, false, false);
        EXPECT_EQ(calls, c.device ? 1 : 0) << c.mode << " " << c.radius;
    }
}

TEST_F(Drivers, PinchGoesToTheDeviceAsShiftOrPinchByItsReach) {
    static int lastType;
    SculptHooks::DeviceShape = [](VolumeObject&, float (*)(comms::cVec3), comms::cVec3, const AABoundBox&, int, bool, int type) {
        lastType = type;
        return true;
    };
    // An amount of 0 gives type 3 and 0.5 gives type 2. Radius plus length is 20 + 44 = 64 in the
    // case left to the processor and 20 + 43 = 63 in the one the device still takes.
    const struct {
        float r, length, amount;
        int type;  // -1: the processor
    } cases[] = {{30, 5, 0, 3}, {30, 5, 0.5f, 2}, {20, 44, 0, -1}, {20, 43, 0.5f, 2}};
    for (const auto& c : cases) {
        VolumeObject v;
        // Stays -1 if the hook is not called, which is how the processor case is recognised.
        lastType = -1;
        const comms::cVec3 n(0, 0, 1);
        v.PerformPinchVox(comms::cVec3(0, 0, 0), c.r, n, comms::cVec3(c.length, 0, 0), c.r, n, c.amount, comms::cVec3(1, 0, 0));
        EXPECT_EQ(lastType, c.type) << c.r << " " << c.length << " " << c.amount;
    }
}

TEST_F(Drivers, DeviceSphereCombinesItsFixedTransitionWithTheOldDensities) {
    VolumeObject v;
    sculpttest::MakeSphere(v, 20, 9, 0, 7);
    const auto before = sculpttest::Snapshot(v);
    const comms::cVec3 c(40, 36, 30);
    const float R = 12;
    v.CreateSphere(c, R, false, false);
    int raised = 0;
    for (const auto& [key, samples] : sculpttest::Snapshot(v)) {
        // The edit may create cells that the first snapshot lacks; their old density counts as 0.
        const auto old = before.find(key);
        for (int k = 0; k < 9; ++k)
            for (int j = 0; j < 9; ++j)
                for (int i = 0; i < 9; ++i) {
                    const comms::cVec3 p(float(8 * std::get<0>(key) + i), float(8 * std::get<1>(key) + j),
                                         float(8 * std::get<2>(key) + k));
                    const comms::cVec3 d = p - c;
                    // The level 32768 falls at distance R. With R = 12, a point 13 away gets 32768
                    // - 8192 (169 / 12 - 12), cut to 15701, and one 14 away is already limited to
                    // 0.
                    const float g = std::clamp(32768 - 8192 * (comms::cVec3::Dot(d, d) / R - R), 0.f, 65535.f);
                    const int o = old != before.end() ? old->second[CellSampleIndex(i, j, k)] : 0;
                    const int expected = std::max(o, int(g));
                    ASSERT_EQ(samples[CellSampleIndex(i, j, k)], expected) << p.x << " " << p.y << " " << p.z;
                    raised += expected > o;
                }
    }
    // Guards against an edit that changed nothing, which would meet the maximum wherever the old
    // density was the larger.
    EXPECT_GT(raised, 1000);
}

TEST_F(Drivers, ALargeSmoothingDabRunsInTwoBatchesAndMarksEveryCell) {
    VolumeObject v;
    // The fill starts at cell -1, so there is a cell just outside the dab's box for the last
    // check.
    sculpttest::FillCells(v, -1, 17, Waves);
    const auto before = sculpttest::Snapshot(v);
    // Drops the marks present before the dab, so the count below comes from the smoothing alone.
    v.DirtyCells.reset();
    // Radius 63 about (68, 68, 68): cells 0..16 on each axis, 4913 of them, more than one batch holds.
    ASSERT_TRUE(v.PerformSmoothingCUDA(comms::cVec3(68, 68, 68), 63, 0, 0));
    int dirty = 0;
    for (int x = 0; x <= 16; ++x)
        for (int y = 0; y <= 16; ++y)
            for (int z = 0; z <= 16; ++z) dirty += v.DirtyCells[tri_DWORD{x, y, z}] != nullptr;
    EXPECT_EQ(dirty, 4913);
    // A cell of the first and one of the second batch (x outermost: x = 16 comes after 4096 cells).
    const auto after = sculpttest::Snapshot(v);
    // With 17 x 17 = 289 cells per step of x, cell (16, 8, 8) has index 4624 + 136 + 8 = 4768,
    // past the first 4096, while (8, 8, 8) has 2456.
    for (const Key& k : {Key{0, 8, 8}, Key{16, 8, 8}, Key{8, 8, 8}}) EXPECT_NE(after.at(k), before.at(k));
    // Outside the box nothing changes.
    EXPECT_EQ(after.at(Key{-1, 8, 8}), before.at(Key{-1, 8, 8}));
}

TEST_F(Drivers, AUniformCellAwayFromTheSurfaceStaysUniform) {
    VolumeObject v;
    sculpttest::FillCells(v, 0, 4, [](int, int, int) { return 50000; });
    // The cell checked below spans 16 to 24 on each axis and so contains the dab's centre.
    // Averaging equal densities gives the same density, and the result must come back as a uniform
    // value without a sample block.
    ASSERT_TRUE(v.PerformSmoothingCUDA(comms::cVec3(20, 20, 20), 5, 0, 0));
    const VolumeCell* cell = v.FindCell(2, 2, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Vox, nullptr);
    EXPECT_EQ(cell->Uniform, 50000);
}

// One edit: 0 a sphere, 1 a smoothing dab, 2 a pinch.
void Edit(VolumeObject& v, int kind) {
    // The same seed before each edit keeps any random draws equal between the volumes compared.
    comms::cMath::Randomize(7);
    const comms::cVec3 n(1, 0, 0);
    if (kind == 0) v.CreateSphere(comms::cVec3(30, 24, 20), 8, false, false);
    else if (kind == 1) v.PerformSmoothing(comms::cVec3(22, 20, 20), 6, 0, 0);
    else v.PerformPinchVox(comms::cVec3(29, 20, 20), 6, n, comms::cVec3(29, 22, 20), 6, n, 0.8f, comms::cVec3(0, 2, 0));
}

TEST_F(Drivers, AFailingDeviceLeavesTheVolumeAsTheProcessorDoes) {
    // The launch that fails: for the sphere its edit or its status pass, for the smoothing the
    // hash, either pass or the status, for the pinch the hash or the warp.
    const struct {
        int kind, failAt;
    } cases[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}};
    for (const auto& c : cases) {
        VolumeObject device, cpu, healthy;
        for (VolumeObject* v : {&device, &cpu, &healthy}) sculpttest::MakeSphere(*v, 20, 9, 0, 5);
        // The log keeps growing across cases, so only the increase by one line is meaningful.
        const int lines = cudatest::LogLines("graphics device failed");
        // Launches count from 0, and the failure is armed after the spheres are built so that it
        // hits the edit itself. The reset after the edit lets the healthy volume use a working
        // device.
        devrt::Emulation::FailLaunch(c.failAt);
        Edit(device, c.kind);
        devrt::Emulation::Reset();
        EXPECT_EQ(cudatest::LogLines("graphics device failed"), lines + 1) << c.kind << " " << c.failAt;
        Edit(healthy, c.kind);
        VoxelSculptToolState::UseCUDA = false;
        Edit(cpu, c.kind);
        // Must be back on before the next case, or its edit would skip the device and no launch
        // would fail.
        VoxelSculptToolState::UseCUDA = true;
        const auto a = sculpttest::WithoutEmpty(sculpttest::Snapshot(device));
        EXPECT_TRUE(a == sculpttest::WithoutEmpty(sculpttest::Snapshot(cpu))) << c.kind << " " << c.failAt;
        // The same edit on a working device differs, so the comparison above means something.
        EXPECT_FALSE(a == sculpttest::WithoutEmpty(sculpttest::Snapshot(healthy))) << c.kind << " " << c.failAt;
    }
}

// Each cell's triangles.
std::map<Key, std::vector<cudatest::Triangle>> CellTriangles(VolumeObject& v) {
    std::map<Key, std::vector<cudatest::Triangle>> out;
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell* c) {
        if (c->Attrib == nullptr) return;
        // Creates the entry even when the cell has no indices, so the map's size counts cells with
        // surface data, not cells with triangles.
        auto& list = out[Key{k.x, k.y, k.z}];
        const auto& idx = c->Attrib->Indices;
        const auto& vs = c->Attrib->Vertices;
        for (int t = 0; t + 2 < idx.NValues; t += 3) list.push_back(cudatest::Corners(vs[idx[t]], vs[idx[t + 1]], vs[idx[t + 2]]));
    });
    return out;
}

TEST_F(Drivers, StrokeAndSurfaceUpdateOnASixtyFourCubedVolume) {
    VolumeObject device, cpu;
    sculpttest::MakeSphere(device, 32, 14, 0, 7);
    sculpttest::MakeSphere(cpu, 32, 14, 0, 7);
    device.CreateSphere(comms::cVec3(40, 36, 30), 10, false, false);
    device.PerformSmoothing(comms::cVec3(32, 32, 46), 8, 0, 0);
    // The processor volume takes the device's densities, so the surfaces can be compared.
    ForEachCell(device, [&](const tri_DWORD& k, const VolumeCell* c) {
        VolumeCell* o = cpu.GetCell(k.x, k.y, k.z, true, false, false);
        // Comes before the copy, which writes into the sample block o->Vox; the cell is compacted
        // again once filled.
        o->Explicit(3, false);
        c->CopySamplesTo(o->Vox);
        o->Compact(true, false);
        // Marking the same cells in both volumes makes both updates cover them.
        cpu.MarkDirtyCell(k.x, k.y, k.z, false);
        device.MarkDirtyCell(k.x, k.y, k.z, false);
    });
    // UseCUDA stays on for both volumes, so the argument is what sets the two updates apart.
    device.UpdateMesh(false);
    cpu.UpdateMesh(true);
    const auto a = CellTriangles(device), b = CellTriangles(cpu);
    EXPECT_GT(a.size(), 20u);
    // Equal sizes, together with each key of a being found in b, prove that both volumes have
    // surfaces in the same cells.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [key, triangles] : a) {
        ASSERT_TRUE(b.count(key));
        EXPECT_TRUE(cudatest::SameTriangles(triangles, b.at(key)))
            << std::get<0>(key) << " " << std::get<1>(key) << " " << std::get<2>(key);
    }
}

} // namespace
