// The simple simplifier: its bucket queue, triangle quality, the fold and flip terms of a move's
// cost, and the reduction's ends (99 vertices, the first move above the limit) and its log.
#include "MC/surface/SimplifiedMesh.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

struct Item : queue_base {
    explicit Item(float c) : cost(c) {}
    float getCost() override { return cost; }
    void setCost(float c) override { cost = c; }
    float cost;
};

// An n x m grid of unit squares in z = 0, two triangles each; `bump` lifts the centre vertex.
void Grid(Simplified_Mesh& s, int n, int m, float bump = 0) {
    s.Clear();
    s.SetMaxTriangles(2 * (n - 1) * (m - 1));
    s.SetMaxVert(n * m);
    for (int j = 0; j + 1 < m; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const int a = i + n * j, b = a + 1, c = a + 1 + n, d = a + n;
            s.AddTriangle(a, b, c);
            s.AddTriangle(a, c, d);
        }
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < n; ++i)
            s.AddVertex(comms::cVec3(float(i), float(j), i == n / 2 && j == m / 2 ? bump : 0.0f));
    s.CreateStructOfTriVrt();
}

int Active(const Simplified_Mesh& s) {
    int n = 0;
    for (int v = 0; v < s.vertexCount; ++v) n += s.vertices[v].active;
    return n;
}

// Runs in a folder of its own, so a file the reduction wrote would show.
struct Folder {
    Folder() {
        path = MakeTempFolder("simpmesh");
        if (getcwd(old, sizeof old) == nullptr) old[0] = 0;
        EXPECT_EQ(chdir(path.c_str()), 0);
    }
    ~Folder() {
        if (chdir(old[0] ? old : "/tmp") != 0) return;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    bool Has(const char* name) const { return access((path + "/" + name).c_str(), F_OK) == 0; }
    std::string path;
    char old[4096];
};

} // namespace

TEST(SimpleSimplifier, BucketQueue) {
    fast_queue q;
    q.set_range(0, 0.01f, 100);
    EXPECT_EQ(q.getValueIndex(-1), 0);
    EXPECT_EQ(q.getValueIndex(0.005f), 50);
    EXPECT_EQ(q.getValueIndex(0.01f), 99);
    EXPECT_EQ(q.getValueIndex(7), 99);
    Item big1(0.5f), big2(3), small(0.001f);
    q.add(big1);
    q.add(big2);
    q.add(small);
    EXPECT_EQ(q.get_cheapest(), &small);
    q.remove(small);
    EXPECT_EQ(q.get_cheapest(), &big2);  // the last bucket: the one added last first
    q.change(big2, 0.002f);
    EXPECT_EQ(q.get_cheapest(), &big2);
    q.remove(big2);
    q.remove(big1);
    EXPECT_EQ(q.get_cheapest(), nullptr);
}

TEST(SimpleSimplifier, TriangleQuality) {
    Simplified_Mesh s;
    s.SetMaxVert(4);
    s.AddVertex(comms::cVec3(0, 0, 0));
    s.AddVertex(comms::cVec3(2, 0, 0));
    s.AddVertex(comms::cVec3(1, std::sqrt(3.f), 0));
    s.AddVertex(comms::cVec3(4, 0, 0));
    float longest = 0;
    comms::cVec3 n;
    EXPECT_NEAR(GetTriQuality(&s, 0, 1, 2, longest, &n), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(longest, 2);
    EXPECT_NEAR(n.z, 1, 1e-6f);
    EXPECT_FLOAT_EQ(GetTriQuality(&s, 0, 1, 3, longest, nullptr), 0);  // collinear
    EXPECT_FLOAT_EQ(GetTriQuality(&s, 0, 0, 0, longest, nullptr), 0);
}

TEST(SimpleSimplifier, FoldsAndFlipsRaiseTheCost) {
    Simplified_Mesh s;
    Grid(s, 5, 5);
    s.SetVecNToTriangles();
    // The centre 12 onto its neighbour 13 on a flat grid: a plain move.
    const float plain = s.GetCollapseCost(12, 13);
    EXPECT_GT(plain, 0);
    EXPECT_LT(plain, 1e-4f);
    // With 13 pulled over to the far side of 12, the move turns faces over.
    s.vertices[13].pos = comms::cVec3(0.5f, 2.2f, 0);
    s.SetVecNToTriangles();
    EXPECT_GT(s.GetCollapseCost(12, 13), plain * 1000);
}

TEST(SimpleSimplifier, EndsAt99VerticesOrAfterTheFirstMoveAboveTheLimit) {
    Folder folder;
    const float saved = SimpLimit;
    struct Case {
        int n, m;
        float limit;
        int active;
    } cases[] = {
        {11, 9, 1e30f, 99},   // 99 vertices: left as they are
        {20, 20, 1e30f, 99},  // never below 99
        {20, 20, -1, 399},    // the first move already costs more: it is made, then the end
    };
    for (const Case& c : cases) {
        SimpLimit = c.limit;
        Simplified_Mesh s;
        Grid(s, c.n, c.m);
        s.Simplify();
        EXPECT_EQ(Active(s), c.active) << c.n << " x " << c.m;
        for (int t = 0; t < s.triangleCount; ++t) {
            if (!s.triangles[t].active) continue;
            for (int k = 0; k < 3; ++k) EXPECT_TRUE(s.vertices[s.triangles[t].corners[k]].active);
        }
    }
    SimpLimit = saved;
    EXPECT_FALSE(folder.Has("simp.log"));
}
