// The island preview: what one preview holds, the islands that are never unwrapped for it, and
// the worker's job slot: one job at a time, results stored by the main thread, stale results
// (the mesh record was stored or restored, or the mesh cleared, meanwhile) dropped, and records
// dropped only after the worker ended. The unwrap busy flag, held by a test, keeps a job running
// as long as it needs.
#include "ABF/unwrap/ClustersPreview.h"

#include "ABF/unwrap/UnwrapCluster.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/core/ExMalloc.h"
#include "framework/core/CoreHooks.h"
#include "tests/retopo/mesh/MeshFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

using comms::cVec2;
using namespace retopotest;

namespace {

// Island 1: the faces of an n x n grid; island 2: one quad apart; each with an island record.
void TwoIslands(ClusteredMesh& m, int n) {
    Grid(m, n);
    const unsigned base = unsigned(m.Verts.NValues);
    for (int i = 0; i < 4; ++i) AddVert(m, float(n + 2 + (i & 1)), float(i >> 1), 0);
    const unsigned apart = AddFace(m, {base, base + 1, base + 3, base + 2});
    m.CreateTopoLists();
    m.CalcFacesNormals();
    for (int f = 0; f < m.Faces.NValues; ++f) m.Faces[f].Cluster = unsigned(f) == apart ? 2 : 1;
    m.Clusters.Add(ClusterInfo{0, 1, nullptr});
    m.Clusters.Add(ClusterInfo{int(apart), 2, nullptr});
}

// A mesh of the test tool with two islands, the tool active, and the busy flag given back.
class IslandPreview : public ::testing::Test {
protected:
    ToolScope tool;
    ClusteredMesh m;
    ClusterThreadStorage slot;
    bool holding = false;
    void SetUp() override {
        tool.mesh = &m;
        TwoIslands(m, 3);
    }
    void TearDown() override { Release(); }
    // Jobs wait in their solve until the flag is released.
    void Hold() { holding = TakeUnwrapBusyFlag(1000); ASSERT_TRUE(holding); }
    void Release() {
        if (holding) ReleaseUnwrapBusyFlag();
        holding = false;
    }
    ClusterPreview* Preview(int island) { return m.Clusters[island - 1].preview; }
};

} // namespace

TEST_F(IslandPreview, APreviewHoldsTheIslandScaledIntoTheUnitSquareAndItsAreaFactors) {
    std::unique_ptr<ClusterPreview> p(m.CalcClusterInfo(1));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->vertices.size(), 16u);
    ASSERT_EQ(p->polygons.size(), 18u * 5u) << "two triangles per quad, (3, face, a, b, c) each";
    float maxU = 0, maxV = 0;
    for (const ClusterPreview::Vertex& v : p->vertices) {
        EXPECT_GE(v.u, 0.0f);
        EXPECT_GE(v.v, 0.0f);
        maxU = std::max(maxU, v.u);
        maxV = std::max(maxV, v.v);
    }
    EXPECT_FLOAT_EQ(std::max(maxU, maxV), 1.0f) << "the longer side spans the square";
    EXPECT_GT(p->width, 0.0f);
    EXPECT_GT(p->height, 0.0f);
    for (size_t i = 0; i < p->polygons.size(); i += 5) {
        EXPECT_EQ(p->polygons[i], 3);
        EXPECT_EQ(m.Faces[p->polygons[i + 1]].Cluster, 1);
        for (int k = 2; k < 5; ++k) EXPECT_LT(size_t(p->polygons[i + size_t(k)]), p->vertices.size());
    }
    // A flat grid unwraps without stretch: every face of the island has the largest ratio.
    for (int f = 0; f < 9; ++f) EXPECT_NEAR(m.Faces[f].UVRatio, 1.0f, 0.02f) << "face " << f;
    EXPECT_EQ(m.Faces[9].UVRatio, 0.0f) << "the other island is not touched";
}

TEST_F(IslandPreview, AnIslandOfMoreThan10000FacesGetsAnEmptyPreviewAtOnce) {
    ClusteredMesh big;
    tool.mesh = &big;
    TwoIslands(big, 100);
    // One more face in island 1: 10,001.
    const unsigned v0 = AddVert(big, -1, 0, 0), v1 = AddVert(big, -1, 1, 0);
    const unsigned f = AddFace(big, {v0, 0, 101, v1});
    big.Faces[int(f)].Cluster = 1;
    ASSERT_EQ(IslandFaceCount(big, 1), 10001);
    Hold();  // an unwrap would wait here: the answer must not need one
    slot.CalcClusterInfo(1, &tool);
    EXPECT_FALSE(slot.Busy());
    ASSERT_NE(big.Clusters[0].preview, nullptr);
    EXPECT_TRUE(big.Clusters[0].preview->vertices.empty());
    EXPECT_TRUE(big.Clusters[0].preview->polygons.empty());
    EXPECT_EQ(big.Clusters[0].preview->width, 0.0f);
    std::unique_ptr<ClusterPreview> direct(big.CalcClusterInfo(1));
    ASSERT_TRUE(direct);
    EXPECT_TRUE(direct->vertices.empty());
    std::unique_ptr<ClusterPreview> none(big.CalcClusterInfo(7));
    ASSERT_TRUE(none) << "an island of no face";
    EXPECT_TRUE(none->vertices.empty());
}

// The worker's copy of the island is asked for in the form that may answer null under every
// compiler: without memory for it no job starts and nothing is stored; a later request works.
TEST_F(IslandPreview, WithoutMemoryForTheIslandsCopyNoJobStartsUntilALaterRequest) {
    const comms::cCoreHooks::MessageBoxFn previous = comms::cCoreHooks::MessageBox;
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    ExMallocFail = [](int size) { return size == int(sizeof(ClusteredMesh)); };
    slot.CalcClusterInfo(1, &tool);
    ExMallocFail = nullptr;
    comms::cCoreHooks::MessageBox = previous;
    EXPECT_FALSE(slot.Busy());
    EXPECT_FALSE(slot.Collect());
    EXPECT_EQ(Preview(1), nullptr);

    slot.CalcClusterInfo(1, &tool);
    slot.WaitForJob();
    EXPECT_TRUE(slot.Collect());
    ASSERT_NE(Preview(1), nullptr);
    EXPECT_EQ(Preview(1)->vertices.size(), 16u);
}

TEST_F(IslandPreview, ASecondRequestIsIgnoredWhileTheFirstRunsWhosePreviewIsStillStored) {
    Hold();
    slot.CalcClusterInfo(1, &tool);
    ASSERT_TRUE(slot.Busy());
    slot.CalcClusterInfo(2, &tool);
    EXPECT_EQ(slot.island, 1);
    EXPECT_FALSE(slot.Collect()) << "nothing to hand back while the job runs";
    Release();
    slot.WaitForJob();
    EXPECT_TRUE(slot.Collect());
    ASSERT_NE(Preview(1), nullptr);
    EXPECT_EQ(Preview(1)->vertices.size(), 16u);
    EXPECT_EQ(Preview(2), nullptr);
    // The island now has its preview: asking again starts nothing; the other island's turn.
    slot.CalcClusterInfo(1, &tool);
    EXPECT_FALSE(slot.Busy());
    slot.CalcClusterInfo(2, &tool);
    slot.WaitForJob();
    EXPECT_TRUE(slot.Collect());
    ASSERT_NE(Preview(2), nullptr);
    EXPECT_EQ(Preview(2)->vertices.size(), 4u);
}

TEST_F(IslandPreview, AStoreRestoreOrClearDuringAJobDiscardsItsResult) {
    MemoryBinStream before;
    m.StoreInfo(before);
    const std::vector<unsigned char> record = Bytes(before);
    struct Case {
        const char* what;
        std::function<void()> during;
    };
    const Case cases[] = {
        {"the mesh cleared and built again to the same counts", [&] {
             m.Clear();
             TwoIslands(m, 3);
         }},
        {"an undo step taken", [&] { MemoryBinStream s; m.StoreInfo(s); }},
        {"a selection undo step taken", [&] { MemoryBinStream s; m.StoreSelInfo(s); }},
        {"an undo (the record restored)",
         [&] {
             MemoryBinStream s;
             s.Write(record.data(), static_cast<long long>(record.size()));
             ASSERT_TRUE(m.RestoreInfo(s));
         }},
    };
    for (const Case& c : cases) {
        Hold();
        slot.CalcClusterInfo(1, &tool);
        ASSERT_TRUE(slot.Busy()) << c.what;
        c.during();
        Release();
        slot.WaitForJob();
        EXPECT_FALSE(slot.Collect()) << c.what;
        EXPECT_EQ(Preview(1), nullptr) << c.what;
        EXPECT_EQ(slot.Source(), nullptr) << c.what;
    }
}

TEST_F(IslandPreview, DroppingThePreviewsWaitsForTheRunningJobAndDiscardsIt) {
    m.Clusters[1].preview = new ClusterPreview;
    Hold();
    slot.CalcClusterInfo(1, &tool);
    ASSERT_TRUE(slot.Busy());
    std::thread releaser([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Release();
    });
    m.KillClustersPreview();
    releaser.join();
    EXPECT_FALSE(slot.Busy());
    EXPECT_EQ(slot.Source(), nullptr);
    EXPECT_EQ(Preview(1), nullptr);
    EXPECT_EQ(Preview(2), nullptr);
    EXPECT_FALSE(slot.Collect());
}

TEST(PartialAssignment, AnswersWhetherTheCurrentUVSetIsOnlyPartlyUnwrapped) {
    struct Case {
        const char* what;
        bool firstHasUVs, secondHasUVs;
        int secondSet;
        bool secondDeleted;
        bool expected;
    };
    const Case cases[] = {
        {"all faces with UVs", true, true, 0, false, false},
        {"no face with UVs", false, false, 0, false, false},
        {"one with, one without", true, false, 0, false, true},
        {"the face without UVs is of another set", true, false, 1, false, false},
        {"the face without UVs is deleted", true, false, 0, true, false},
    };
    for (const Case& c : cases) {
        ClusteredMesh m;
        Grid(m, 1);
        for (int i = 0; i < 4; ++i) AddVert(m, float(i & 1) + 3, float(i >> 1), 0);
        const unsigned second = AddFace(m, {4, 5, 7, 6}, 0, c.secondSet);
        for (int v = 0; v < 8; ++v) m.UVVerts.Add(UVVert{v, 0, cVec2(0, 0)});
        if (c.firstHasUVs) AddUVRing(m, 0, {0, 1, 3, 2});
        if (c.secondHasUVs) AddUVRing(m, second, {4, 5, 7, 6});
        if (c.secondDeleted) m.EraseFace(second);
        EXPECT_EQ(m.TestPartialAssignment(), c.expected) << c.what;
    }
}
