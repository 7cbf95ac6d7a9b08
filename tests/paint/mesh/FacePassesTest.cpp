// Face passes: every face of the kind's set reached exactly once whatever the part count, the
// current-mesh pointer, and progress.
#include "MeshFixture.h"

#include "framework/platform/cThread.h"
#include "paint/mesh/FacePasses.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "framework/platform/cTimer.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/tools/OptionsState.h"
#include "ui/tools/StoredToolData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

using Options = AppOptionsFrameState;

// Count is handed to the pass as a plain function, so it reaches its counters through these
// globals. They are atomic because the parts of a pass may run on several threads. g_Visits points
// at a local of Run and is valid only while that call runs.
std::vector<std::atomic<int>>* g_Visits = nullptr;
std::atomic<int> g_WrongMesh{0};
PolyMesh* g_Expected = nullptr;

// Compares the current-mesh pointer with the mesh under test on every call. An index outside the
// table is dropped rather than written past its end.
void Count(int face) {
    if (CPMS != g_Expected) ++g_WrongMesh;
    if (face >= 0 && face < int(g_Visits->size())) ++(*g_Visits)[size_t(face)];
}

class FacePasses : public ::testing::Test {
protected:
    void SetUp() override {
        savedP = Options::NumProcessors;
        savedMulti = Options::UseMultiCore;
        g_WrongMesh = 0;
    }
    // The options and the hook are global, so whatever a test changed is put back here before the
    // next one runs.
    void TearDown() override {
        Options::NumProcessors = savedP;
        Options::UseMultiCore = savedMulti;
        comms::cThread::SetCpuCount(0);
        PaintMeshHooks::NearFaces = nullptr;
    }
    // Runs a pass and returns how often each of n face indices was visited.
    std::vector<int> Run(PolyMesh& m, int type, int n) {
        // Atomics can be neither copied nor moved, so the vector gets its full size at once; every
        // count starts at zero.
        std::vector<std::atomic<int>> visits(static_cast<size_t>(n));
        g_Visits = &visits;
        g_Expected = &m;
        m.Apply_MT_Operation(type, Count, 0, 0);
        std::vector<int> out;
        for (auto& v : visits) out.push_back(v.load());
        return out;
    }
    int savedP = 1;
    bool savedMulti = true;
};

TEST_F(FacePasses, AllFacesOnceForEveryPartCount) {
    PolyMesh m;
    m.Faces.Add(OneFace::Fresh(), 37);
    // The counts run from fewer processors than faces, through 37 for 37 faces, to 40, where there
    // are more processors than faces to share out.
    for (int P = 1; P <= 40; ++P) {
        comms::cThread::SetCpuCount(P);
        Options::NumProcessors = comms::cThread::CpuCount();
        EXPECT_EQ(Run(m, 0, 37), std::vector<int>(37, 1)) << P;
    }
    // Only SetUp clears this counter, so the check covers all forty passes above.
    EXPECT_EQ(g_WrongMesh.load(), 0);
    // After a pass the pointer is back on the scene mesh and not left on the local m.
    EXPECT_EQ(CPMS, &PMS);
    // With multi-core off, a processor count of 8 must change nothing in the result.
    Options::UseMultiCore = false;
    Options::NumProcessors = 8;
    EXPECT_EQ(Run(m, 0, 37), std::vector<int>(37, 1));
}

TEST_F(FacePasses, DirtyFacesOnceForEveryPartCount) {
    PolyMesh m;
    m.Faces.Add(OneFace::Fresh(), 20);
    // The face index serves as key and as value. Processor counts 7 and 33 below exceed these five
    // entries.
    for (unsigned f : {3u, 17u, 5u, 11u, 0u}) m.DirtyFaces.add(f, f);
    std::vector<int> expect(20, 0);
    for (int f : {3, 17, 5, 11, 0}) expect[size_t(f)] = 1;
    for (int P : {1, 2, 3, 7, 33}) {
        Options::NumProcessors = P;
        EXPECT_EQ(Run(m, 1, 20), expect) << P;
    }
    m.DirtyFaces.reset();
    EXPECT_EQ(Run(m, 1, 20), std::vector<int>(20, 0));
}

TEST_F(FacePasses, FacesUnderThePenThroughTheNearList) {
    // Static, so that the hook's lambda can return its address without a capture. It outlives the
    // test, hence the Clear before filling.
    static DynArray<int, 15> near;
    near.Clear();
    for (int f : {4, 1, 9}) near.Add(f);
    PaintMeshHooks::NearFaces = [] { return &near; };
    PolyMesh m;
    m.Faces.Add(OneFace::Fresh(), 10);
    std::vector<int> expect(10, 0);
    for (int f : {4, 1, 9}) expect[size_t(f)] = 1;
    for (int P : {1, 6}) {
        Options::NumProcessors = P;
        EXPECT_EQ(Run(m, 2, 10), expect);
    }
    EXPECT_EQ(pmapp::What, &Count);
    // Without the hook the pass has no list to walk and visits nothing, instead of failing.
    PaintMeshHooks::NearFaces = nullptr;
    EXPECT_EQ(Run(m, 2, 10), std::vector<int>(10, 0));
}

TEST_F(FacePasses, OtherKindsCallNothingButRefreshTheParentLists) {
    PolyMesh m;
    meshtest::BuildGrid(m, 2, 1, 0);
    Options::NumProcessors = 4;
    EXPECT_EQ(Run(m, 7, 2), std::vector<int>(2, 0));
    // No face was called, yet the parent list now has one entry for each of the two faces.
    EXPECT_EQ(m.ParentList.NValues, 2);
    EXPECT_EQ(CPMS, &PMS);
}

TEST_F(FacePasses, AttributePassesReachTheLayerCode) {
    static std::atomic<int> calls{0};
    calls = 0;
    PaintMeshHooks::CalcFaceAttributesWithLayers = [](PolyMesh&, int) { ++calls; };
    PolyMesh m;
    m.Faces.Add(OneFace::Fresh(), 50);
    Options::NumProcessors = 3;
    m.Apply_MT_Attrib(0, 0, 0);
    m.Apply_MT_Normals(0, 0, 0);
    // The two passes together make 50 calls for the 50 faces, not 100.
    EXPECT_EQ(calls.load(), 50);
    PaintMeshHooks::CalcFaceAttributesWithLayers = nullptr;
}

// Progress frames drawn by passes over small meshes, with a clock that moves a second per read.
class FacePassProgress : public FacePasses {
protected:
    void SetUp() override {
        FacePasses::SetUp();
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::cTimer::SetClockSource([] {
            static double now = 1000;
            return now += 1.0;
        });
        comms::cRender::BeginFrame();
        InPoorState = false;
    }
    void TearDown() override {
        comms::cTimer::SetClockSource(nullptr);
        comms::cRender::Free(true);
        FacePasses::TearDown();
    }
    // Frames drawn by one pass over 10 faces; the first progress call only starts the clock.
    int Frames(float range) {
        PrevTime = -1;
        const int before = device->CountCalls("EndFrame");
        PolyMesh m;
        m.Faces.Add(OneFace::Fresh(), 10);
        m.Apply_MT_Operation(0, [](int) {}, 20, range);
        return device->CountCalls("EndFrame") - before;
    }
    comms::cRecordingDevice* device = nullptr;
};

TEST_F(FacePassProgress, SmallMeshesShowProgressBeforeEachFaceOfTheCallingPart) {
    Options::UseMultiCore = false;
    // One part walks all ten faces and the first progress call draws nothing, which leaves nine
    // frames.
    EXPECT_EQ(Frames(50), 9);
    EXPECT_EQ(Frames(0), 0);
    Options::UseMultiCore = true;
    Options::NumProcessors = 2;
    EXPECT_EQ(Frames(50), 3);  // part 0 shows before faces 2, 4, 6 and 8
    Options::NumProcessors = 1;
    PolyMesh empty;
    PrevTime = -1;
    empty.Apply_MT_Operation(0, [](int) {}, 0, 100);
    // With no faces no progress call is made, so the clock keeps its unset value.
    EXPECT_EQ(PrevTime, -1);
}

} // namespace
