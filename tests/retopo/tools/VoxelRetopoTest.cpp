// Voxel retopology: the network of grid-plane edges is simplified, its closed loops of fewer than
// ten vertices become polygons, a volume's surface gives a coarse closed mesh on its surface, a
// volume without surface adds nothing, and the visible volumes become a new retopology piece.
#include "MC/render/DebugOverlay.h"
#include "MC/volume/VORenderQueue.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "retopo/tools/UVUndo.h"
#include "retopo/tools/VoxelRetopo.h"
#include "ui/tools/StdButtons.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/retopo/tools/RetopoToolFixture.h"
#include "tests/ui/tools/PaintUndoSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

using comms::cVec3;

namespace {

VoxGraph Graph(int n, std::initializer_list<std::pair<int, int>> edges) {
    VoxGraph g(static_cast<size_t>(n));
    for (const auto& [a, b] : edges) g[size_t(a)].push_back(b), g[size_t(b)].push_back(a);
    return g;
}

size_t EdgeCount(const VoxGraph& g) {
    size_t n = 0;
    for (const auto& list : g) n += list.size();
    return n / 2;
}

TEST(VoxGraphSimplify, DanglingChainsGoWholeAndChainsBetweenJunctionsBecomeOneEdge) {
    // Two triangles 0-1-2 and 0-3-4 joined at 0, with a chain 4-5-6-7 hanging from 4 and a
    // chain 1-8-9-2 doubling the edge 1-2.
    VoxGraph g = Graph(10, {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {3, 4}, {4, 0}, {4, 5}, {5, 6}, {6, 7}, {1, 8}, {8, 9}, {9, 2}});
    SimplifyVoxGraph(g);
    for (int v : {5, 6, 7, 8, 9}) EXPECT_TRUE(g[size_t(v)].empty()) << v;
    // Every vertex of two neighbours goes in turn: nothing but junctions of three or more would
    // stay, and here none is left once the chains are gone.
    EXPECT_EQ(EdgeCount(g), 0u);

    // A wheel keeps its hub and rim vertices: all have three neighbours or more.
    VoxGraph wheel = Graph(5, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {2, 3}, {3, 4}, {4, 1}});
    const VoxGraph before = wheel;
    SimplifyVoxGraph(wheel);
    EXPECT_EQ(wheel, before);
}

// A ring of n points on the unit circle round +z, and the records MakeVoxRtp makes for it.
struct Ring {
    explicit Ring(int n, std::initializer_list<std::pair<int, int>> chords = {}) : graph(size_t(n)) {
        for (int i = 0; i < n; ++i) {
            const float a = 6.2831853f * float(i) / float(n);
            pos.emplace_back(std::cos(a), std::sin(a), 0.0f);
            normal.emplace_back(0.0f, 0.0f, 1.0f);
        }
        for (int i = 0; i < n; ++i) Join(i, (i + 1) % n);
        for (const auto& [a, b] : chords) Join(a, b);
        for (size_t v = 0; v < graph.size(); ++v)
            for (int w : graph[v]) {
                records.push_back(VoxDirectedEdge{w, int(v), normal[v]});
                records.push_back(VoxDirectedEdge{int(v), w, normal[size_t(w)] * -1.0f});
            }
    }
    void Join(int a, int b) { graph[size_t(a)].push_back(b), graph[size_t(b)].push_back(a); }
    std::vector<std::vector<int>> Loops() const { return TraceVoxLoops(graph, records, pos, normal); }
    VoxGraph graph;
    std::vector<cVec3> pos, normal;
    std::vector<VoxDirectedEdge> records;
};

TEST(VoxLoops, ALoopThatWouldNeedTenVerticesOrMoreIsNotMade) {
    struct Case {
        int n;
        size_t loops;  // each way round
    };
    for (const Case& k : {Case{3, 2}, Case{4, 2}, Case{9, 2}, Case{10, 0}, Case{14, 0}}) {
        SCOPED_TRACE(k.n);
        const auto loops = Ring(k.n).Loops();
        ASSERT_EQ(loops.size(), k.loops);
        for (const auto& loop : loops) EXPECT_EQ(int(loop.size()), k.n);
    }
}

TEST(VoxLoops, TheEdgesOfALoopGivenUpStayFreeForSmallerLoops) {
    // A 12-ring cut by the chord 0-6 into two 7-vertex halves: the ring itself is never a
    // polygon, the halves are (each once per way round).
    const auto loops = Ring(12, {{0, 6}}).Loops();
    std::set<std::set<int>> found;
    for (const auto& loop : loops) {
        EXPECT_EQ(loop.size(), 7u);
        found.insert(std::set<int>(loop.begin(), loop.end()));
    }
    EXPECT_EQ(found, (std::set<std::set<int>>{{0, 1, 2, 3, 4, 5, 6}, {6, 7, 8, 9, 10, 11, 0}}));
    // No directed edge is in two polygons.
    std::set<std::pair<int, int>> used;
    for (const auto& loop : loops)
        for (size_t i = 0; i < loop.size(); ++i) EXPECT_TRUE(used.insert({loop[i], loop[(i + 1) % loop.size()]}).second);
}

class VoxSphere : public ::testing::Test {
protected:
    void SetUp() override {
        surftest::FillCells(v, -2, 1, [](int x, int y, int z) {
            return surftest::SphereDensity(float(x), float(y), float(z), 0.3f, 0.2f, 0.1f, 11.0f);
        });
        v.UpdateMesh(true);
        ClearDbg();
    }
    void TearDown() override { ClearDbg(); }
    VolumeObject v;
};

TEST_F(VoxSphere, TheSurfaceBecomesPolygonsOfThreeToNineCornersOnTheSphere) {
    comms::cMeshConatainer out;
    out.Positions.Add(cVec3(5, 5, 5));  // what the container held before stays first
    out.Objects.Add(comms::cMeshConatainer::Object{});
    out.Materials.Add(comms::cSurface());
    // Twice the size, moved along x.
    const comms::cMat4 m(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 100, 0, 0, 1);
    MakeVoxRtp(&v, &out, "Sphere", m);
    ASSERT_EQ(out.Objects.Count(), 2);
    EXPECT_STREQ(out.Objects[1].Name.ToCharPtr(), "Sphere");
    ASSERT_EQ(out.Materials.Count(), 2);
    EXPECT_STREQ(out.Materials[1].Name.ToCharPtr(), "Sphere");
    EXPECT_EQ(out.Positions[0], cVec3(5, 5, 5));
    const cVec3 centre(100.6f, 0.4f, 0.2f);
    for (int i = 1; i < out.Positions.Count(); ++i)
        EXPECT_NEAR((out.Positions[i] - centre).Length() / 2.0f, 11.0f, 1.0f) << i;
    int polygons = 0;
    std::map<int, int> sizes;
    std::set<std::pair<int, int>> used;
    for (int i = 0; i < out.Raw.Count();) {
        const int n = out.Raw[i][0];
        ASSERT_GE(n, 3);
        ASSERT_LE(n, 9);
        EXPECT_EQ(out.Raw[i][1], 1) << "the surface this call added";
        EXPECT_EQ(out.Raw[i][2], 1) << "the object this call added";
        for (int k = 1; k <= n; ++k) {
            const comms::cVec<int, 3>& c = out.Raw[i + k];
            EXPECT_GE(c[0], 1);
            EXPECT_LT(c[0], out.Positions.Count());
            EXPECT_EQ(c[1], -1);
            EXPECT_EQ(c[2], -1);
            const int next = out.Raw[i + (k % n) + 1][0];
            EXPECT_TRUE(used.insert({c[0], next}).second) << "a directed edge in two polygons";
        }
        ++sizes[n];
        ++polygons;
        i += n + 1;
    }
    EXPECT_GT(polygons, 50);
    EXPECT_GT(sizes[4], polygons / 4) << "mostly quads along the grid";
    EXPECT_GT(DbgLines.NValues, 0) << "the chosen edges are drawn";
}

TEST(VoxRetopoEmpty, AVolumeWithoutSurfaceAddsNothing) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        VolumeObject v;
        if (full) surftest::FillCells(v, 0, 1, [](int, int, int) { return static_cast<unsigned short>(60000); });
        comms::cMeshConatainer out;
        MakeVoxRtp(&v, &out, "Empty", comms::cMat4::Identity);
        EXPECT_EQ(out.Positions.Count(), 0);
        EXPECT_EQ(out.Raw.Count(), 0);
        EXPECT_EQ(out.Objects.Count(), 0);
        EXPECT_EQ(out.Materials.Count(), 0);
    }
}

// The visible volumes of the last frame go into the retopology tool's mesh as a new piece.
class VoxRetopoPiece : public RetopoToolFixture {
protected:
    void SetUp() override {
        RetopoToolFixture::SetUp();
        uvtool()->Mesh.Clear();
        surftest::FillCells(sphere, -2, 1, [](int x, int y, int z) {
            return surftest::SphereDensity(float(x), float(y), float(z), 0.3f, 0.2f, 0.1f, 11.0f);
        });
        sphere.UpdateMesh(true);
        VORenderQueue::LastVisTree.Del(0, VORenderQueue::LastVisTree.NValues);
    }
    void TearDown() override {
        VORenderQueue::LastVisTree.Del(0, VORenderQueue::LastVisTree.NValues);
        ClearDbg();
        RetopoToolFixture::TearDown();
    }
    void Show(VolumeObject* v) {
        VORenderQueue e{};
        e.Layer = nullptr;
        e.Volume = v;
        e.M = e.InvM = comms::cMat4::Identity;
        VORenderQueue::LastVisTree.Add(e);
    }
    static int TempFiles() {
        const std::filesystem::path temp = std::filesystem::path(cMain_WorkPath.ToCharPtr()) / "Temp";
        int n = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(temp, ec))
            n += entry.path().filename().string().rfind("voxretopo-", 0) == 0 ? 1 : 0;
        return n;
    }
    VolumeObject sphere, empty;
};

TEST_F(VoxRetopoPiece, TheVisibleSphereBecomesRetopologyFacesAndNoTemporaryFileStays) {
    Show(&empty);
    Show(&sphere);
    comms::cMeshConatainer expected;
    MakeVoxRtp(&sphere, &expected, "", comms::cMat4::Identity);
    int polygons = 0;
    for (int i = 0; i < expected.Raw.Count(); i += expected.Raw[i][0] + 1) ++polygons;
    ASSERT_GT(polygons, 0);
    if (!ModalAnswers::Start()) GTEST_SKIP() << "the placement asks whether to snap: needs a display";
    ModalAnswers::Script({{ModalAnswers::kEscape}});  // no snapping
    RtpVox();
    ModalAnswers::Stop();
    ASSERT_EQ(ModalAnswers::Texts().size(), 1u);
    int faces = 0;
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < uvtool()->Mesh.Faces.NValues; ++f) faces += uvtool()->Mesh.ToDA(unsigned(f), ring) > 0;
    EXPECT_EQ(faces, polygons);
    EXPECT_EQ(uvtool()->MrsSource, nullptr) << "the placement is accepted at once";
    EXPECT_EQ(TempFiles(), 0);
}

TEST_F(VoxRetopoPiece, AFileThatCannotBeWrittenStopsWithAMessageAndLeavesTheMesh) {
    Show(&sphere);
    // A plain file where the temporary folder should be: nothing can be made in it.
    const std::filesystem::path temp = std::filesystem::path(cMain_WorkPath.ToCharPtr()) / "Temp";
    std::error_code ec;
    std::filesystem::remove_all(temp, ec);
    std::ofstream(temp.string()) << "in the way";
    if (!ModalAnswers::Start()) GTEST_SKIP() << "the message box needs a display";
    InitStdButtons();
    ModalAnswers::Script({{ModalAnswers::kEnter}});
    RtpVox();
    ModalAnswers::Stop();
    std::filesystem::remove(temp, ec);
    ASSERT_EQ(ModalAnswers::Texts().size(), 1u) << "one box, and no placement question after it";
    const std::string& text = ModalAnswers::Texts()[0];
    // The text, or its ID where the test's text table has no English loaded.
    EXPECT_TRUE(text.find("VOXRETOPO_NOT_WRITTEN") != std::string::npos || text.find("could not be written") != std::string::npos)
        << text;
    EXPECT_NE(text.find("Temp"), std::string::npos) << "the message names where";
    EXPECT_EQ(uvtool()->Mesh.Faces.NValues, 0);
    EXPECT_EQ(uvtool()->MrsSource, nullptr);
}

TEST_F(VoxRetopoPiece, NothingVisibleWithASurfaceLeavesTheMeshAsItWas) {
    Show(&empty);
    RtpVox();
    EXPECT_EQ(uvtool()->Mesh.Faces.NValues, 0);
    EXPECT_EQ(TempFiles(), 0);
}

} // namespace
