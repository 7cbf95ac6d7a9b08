// The cluster remesher run on sphere volumes: what reaches the retopology mesh, determinism,
// the extraction's waiting for stable coverage, layer names and the failure paths.
#include "retopo/quad/ClusterRemesh.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/picking/PickingInstall.h"
#include "framework/core/KeyCodes.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/Main.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/quad/MCExtender.h"
#include "retopo/tools/RetopoTool.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/LayerTreeFixture.h"

#include <cmath>
#include <map>
#include <sys/stat.h>

namespace {

// Runs the remesher on voxel spheres inside a scene whose volumes, retopology mesh, extractor and
// work path are all program-wide state. Each test puts a sphere into the scene, then either calls
// MakeQuads for the whole run or fills McEx through WorkMesh and calls its steps directly. The
// outcome is judged by shape (Measure) or byte for byte (Record). Because the globals outlive a
// test, SetUp and TearDown reset those listed there, while tests that change PMS put it back
// themselves.
class ClusterRemesh : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        InstallPickingHooks();
        m_RetopoTool.Mesh.Clear();
        // The coverage count is static and survives a run; a leftover 1 would let the first
        // extraction of the next test succeed at once.
        MCExtender::nzero = 0;
        savedWorkPath = cMain_WorkPath;
        cMain_WorkPath = folder.c_str();
    }
    void TearDown() override {
        m_RetopoTool.Mesh.Clear();
        // Restored here as well as in the failure test, so the limit of 0 set there cannot outlast
        // it.
        maxClustSteps = 150000000;
        KeyStateHooks::IsDown = nullptr;
        cMain_WorkPath = savedWorkPath;
        // WorkMesh leaves McEx pointing at this test's volume, so the pointer is dropped before
        // the scene is torn down.
        McEx.volume = nullptr;
        VoxelScene::TearDown();
    }
    comms::cStr savedWorkPath;
    VolumeObject* Sphere(float r) {
        VolumeObject* v = NewVolume("Sphere");
        // The centre is 32 on each axis, the value the tests hand to Measure as c.
        surftest::MakeSphere(*v, 32, r, 0, 7);
        v->UpdateMesh(false);
        NewLayer(&RootVTree, v);
        // MakeQuads takes no volume argument; the current object is what it remeshes.
        CurVObj = v;
        return v;
    }
    /// The sphere of radius 20 as McEx's work mesh, its normals smoothed.
    void WorkMesh(comms::cMeshConatainer& work, int passes) {
        VolumeObject* v = Sphere(20);
        v->ToReducedRawMesh(true, 1000000, true, &work, comms::cMat4::Identity);
        McEx.volume = v;
        // McEx is shared between tests, so old clusters and tables go first; the normals can be
        // smoothed only once CreateVnVList has filled the new tables.
        McEx.Clear();
        McEx.CreateVnVList(work);
        McEx.SmoothNormals(passes);
    }
    // Serialises the mesh and copies the bytes out of the stream, so that two states can be
    // compared whole, layers included, after the stream is gone.
    static std::vector<unsigned char> Record(ClusteredMesh& m) {
        MemoryBinStream s;
        m.StoreInfo(s);
        return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size());
    }
};

struct Shape {
    int faces = 0, quads = 0, verts = 0, corners = 0;
    float worst = 0;       // largest distance of a vertex from the sphere
    int overused = 0;      // edges of more than two faces
};

// Looks only at faces of one layer; c is the sphere's centre coordinate on all three axes. A
// vertex shared by several faces is measured once, and its distance counts whether it lies inside
// or outside the sphere.
Shape Measure(ClusteredMesh& m, int group, float c, float r) {
    Shape s;
    DynArray<unsigned int, 15> ring;
    std::map<std::pair<unsigned, unsigned>, int> use;
    std::vector<bool> seen(size_t(m.Verts.NValues), false);
    for (int f = 0; f < m.Faces.NValues; ++f) {
        if (m.Faces[f].Group != group) continue;
        const int n = m.ToDA(unsigned(f), ring);
        if (n == 0) continue;
        ++s.faces;
        s.corners += n;
        s.quads += n == 4 ? 1 : 0;
        for (int i = 0; i < n; ++i) {
            const unsigned a = ring[i], b = ring[(i + 1) % n];
            // The smaller index goes first, so neighbours that walk an edge in opposite
            // directions, 2 to 5 and 5 to 2, count under the same key.
            ++use[{std::min(a, b), std::max(a, b)}];
            // This skip has to follow the edge count: a vertex already measured still begins a new
            // edge in this face.
            if (seen[a]) continue;
            seen[a] = true;
            ++s.verts;
            const comms::cVec3 p = m.Verts[int(a)];
            const float d = std::sqrt((p.x - c) * (p.x - c) + (p.y - c) * (p.y - c) + (p.z - c) * (p.z - c));
            s.worst = std::max(s.worst, std::fabs(d - r));
        }
    }
    for (const auto& e : use) s.overused += e.second > 2 ? 1 : 0;
    return s;
}

void AddNamedLayer(const char* name) {
    RetopoGroup* g = new RetopoGroup;
    g->Name.Assign(name);
    g->SetParent(&m_RetopoTool.Mesh.Groups);
    m_RetopoTool.Mesh.Groups.Add(g);
}

// Empty slots are skipped and the first match wins; a missing name gives -1.
int GroupNamed(ClusteredMesh& m, const char* name) {
    for (int g = 0; g < m.Groups.NValues; ++g)
        if (m.Groups[g] != nullptr && std::strcmp(m.Groups[g]->Name.GetText(), name) == 0) return g;
    return -1;
}

TEST_F(ClusterRemesh, ASphereBecomesAQuadLayerOnItsSurface) {
    Sphere(20);
    // Values unlike the defaults, so a run that changes the paint mesh frame and fails to put it
    // back shows up.
    PMS.CellSize = 3.5f;
    PMS.Shift = comms::cVec3(1, 2, 3);
    PMS.Scale = 0.25f;
    MakeQuads(0.3f, 31);
    EXPECT_EQ(PMS.CellSize, 3.5f);
    EXPECT_EQ(PMS.Shift, comms::cVec3(1, 2, 3));
    EXPECT_EQ(PMS.Scale, 0.25f);
    PMS.CellSize = 1;
    PMS.Shift = comms::cVec3(0, 0, 0);
    PMS.Scale = 1;
    EXPECT_NE(access("temp/temp.obj", F_OK), 0) << "the quad mesh is merged in memory";
    EXPECT_EQ(access(GetSafeFolder("Temp/coarse.obj"), F_OK), 0) << "the check file of the raw polygons";
    ClusteredMesh& m = m_RetopoTool.Mesh;
    const int g = GroupNamed(m, "QuadMesh1");
    ASSERT_GE(g, 0);
    EXPECT_EQ(m.CurGroup, g);
    const Shape s = Measure(m, g, 32, 20);
    EXPECT_GT(s.faces, 20);
    // Integer arithmetic: 25 faces ask for 225 / 10 = 22 quads at least.
    EXPECT_GE(s.quads, s.faces * 9 / 10);
    EXPECT_LT(s.worst, 0.5f);
    EXPECT_EQ(s.overused, 0);
}

TEST_F(ClusterRemesh, TheSameVolumeTwiceGivesTheSameMesh) {
    Sphere(20);
    MakeQuads(0.3f, 5);
    const std::vector<unsigned char> first = Record(m_RetopoTool.Mesh);
    m_RetopoTool.Mesh.Clear();
    // Both runs must start from the same count, or the second could extract after fewer iterations
    // and differ for that reason alone.
    MCExtender::nzero = 0;
    MakeQuads(0.3f, 5);
    EXPECT_EQ(Record(m_RetopoTool.Mesh), first);
    // Two empty meshes would also compare equal; this proves that a layer was made.
    EXPECT_GE(GroupNamed(m_RetopoTool.Mesh, "QuadMesh1"), 0);
}

TEST_F(ClusterRemesh, ExtractionWaitsForTwoFullyCoveredIterations) {
    comms::cMeshConatainer work;
    WorkMesh(work, 3);
    // The flood of one seed covers the whole sphere.
    ASSERT_TRUE(McEx.AddNextCluster());
    const int before = m_RetopoTool.Mesh.Groups.NValues;
    comms::cMeshConatainer out1, out2;
    EXPECT_FALSE(McEx.ExtractMesh(&out1)) << "the first full coverage of a fresh run";
    EXPECT_EQ(MCExtender::nzero, 1);
    EXPECT_EQ(out1.Raw.Count(), 0);
    EXPECT_EQ(m_RetopoTool.Mesh.Groups.NValues, before);
    // The count stood at 1 after the refused call, so this second covered call is the one that
    // yields a mesh and adds its layer.
    EXPECT_TRUE(McEx.ExtractMesh(&out2));
    EXPECT_EQ(m_RetopoTool.Mesh.Groups.NValues, before + 1);
    // An uncovered face starts the count again.
    McEx.faces[0].cluster = -1;
    comms::cMeshConatainer out3;
    EXPECT_FALSE(McEx.ExtractMesh(&out3));
    EXPECT_EQ(MCExtender::nzero, 0);
}

TEST_F(ClusterRemesh, AClusterOfFourteenOrMoreCornersIsLeftToTheHoleClosing) {
    // Caps at both poles, each bordered by 14 sectors: a cap's loop has 14 corners.
    comms::cMeshConatainer work;
    WorkMesh(work, 1);
    // Clusters 0 and 1 are the caps, 2 to 15 the fourteen sectors between them.
    for (int k = 0; k < 16; ++k) {
        ExtCluster c;
        const float a = (float(k - 2) + 0.5f) * 6.2831853f / 14;
        c.normal = k == 0 ? comms::cVec3(0, 0, 1) : k == 1 ? comms::cVec3(0, 0, -1) : comms::cVec3(std::cos(a), std::sin(a), 0);
        c.center = comms::cVec3(32, 32, 32) + c.normal * 20;
        c.face = 0;
        McEx.clusters.Add(c);
    }
    for (int f = 0; f < McEx.faces.Count(); ++f) {
        const comms::cVec3 d = McEx.faces[f].center - comms::cVec3(32, 32, 32);
        const float z = d.z / d.Length();
        // The sector comes from the angle moved into 0 to 2 pi and cut in 14. Along +y that is
        // 4.712 / 6.283 * 14 = 10.5, so sector 10 and k = 12. A full turn can give 14, which the
        // modulo takes back to sector 0, keeping k within 2 to 15.
        int k;
        if (z > 0.6f) k = 0;
        else if (z < -0.6f) k = 1;
        else k = 2 + int(std::floor((std::atan2(d.y, d.x) + 3.14159265f) / 6.2831853f * 14)) % 14;
        McEx.faces[f].cluster = short(k);
    }
    // Stands for one covered iteration already past, so the single call below extracts.
    MCExtender::nzero = 1;
    comms::cMeshConatainer out;
    ASSERT_TRUE(McEx.ExtractMesh(&out));
    std::unique_ptr<comms::cMeshConatainer> coarse(comms::cMeshIO::LoadMesh(GetSafeFolder("Temp/coarse.obj")));
    ASSERT_NE(coarse, nullptr);
    int sides[16] = {0};
    int boundary = 0;
    std::map<std::pair<int, int>, int> use;
    for (int i = 0; i < coarse->Raw.Count();) {
        const int n = coarse->Raw[i][0];
        // Slot 15 gathers polygons of 15 or more corners, which leaves slot 14 for exactly 14.
        ++sides[std::min(n, 15)];
        for (int k = 1; k <= n; ++k) {
            // Raw holds a corner count followed by that many corners. With n = 4 and k = 4, b is
            // read from i + 1, the first corner, which closes the loop.
            const int a = coarse->Raw[i + k][0], b = coarse->Raw[i + (k % n) + 1][0];
            ++use[{std::min(a, b), std::max(a, b)}];
        }
        i += n + 1;
    }
    for (const auto& e : use) boundary += e.second != 2 ? 1 : 0;
    EXPECT_EQ(boundary, 0) << "both caps are closed";
    EXPECT_EQ(sides[14], 0) << "no 14-corner polygon is made";
    // A loop of 14 corners splits into (14 - 2) / 2 = 6 quads, so two caps and 14 sectors give at
    // least 26.
    EXPECT_GE(sides[4], 14 + 2 * 6) << "the sectors and each cap's strip of quads";
}

TEST_F(ClusterRemesh, TheNewLayerTakesTheFirstFreeQuadMeshName) {
    Sphere(20);
    AddNamedLayer("QuadMesh1");
    AddNamedLayer("QuadMesh2");
    MakeQuads(0.3f, 3);
    EXPECT_GE(GroupNamed(m_RetopoTool.Mesh, "QuadMesh3"), 0);
    EXPECT_EQ(m_RetopoTool.Mesh.CurGroup, GroupNamed(m_RetopoTool.Mesh, "QuadMesh3"));
}

TEST_F(ClusterRemesh, WithShiftHeldTheResultIsNotSubdivided) {
    Sphere(20);
    MakeQuads(0.3f, 5);
    const Shape full = Measure(m_RetopoTool.Mesh, GroupNamed(m_RetopoTool.Mesh, "QuadMesh1"), 32, 20);
    m_RetopoTool.Mesh.Clear();
    // Restarting the count lets both runs reach the same clusters, so that only the held key
    // separates the results.
    MCExtender::nzero = 0;
    KeyStateHooks::IsDown = [](int code) { return code == GetCodeByVK(16); };
    MakeQuads(0.3f, 5);
    const Shape coarse = Measure(m_RetopoTool.Mesh, GroupNamed(m_RetopoTool.Mesh, "QuadMesh1"), 32, 20);
    // A quad splits into 4 and a triangle into 3, so the corners of the coarse mesh add up to the
    // faces of the full one.
    EXPECT_EQ(full.faces, coarse.corners) << "subdividing makes one quad per corner";
    EXPECT_LT(coarse.faces, full.faces / 3);
    EXPECT_LT(coarse.worst, 0.5f) << "the relaxing still projects";
}

TEST_F(ClusterRemesh, FailedRunsLeaveTheRetopologyMeshAndPaintMeshFrameAlone) {
    struct Case {
        const char* what;
        void (*prepare)(const std::string& folder);
    } cases[] = {
        {"iterations hit the limit", [](const std::string&) { maxClustSteps = 0; }},
        {"the user folder cannot take the coarse file",
         [](const std::string& folder) { std::fclose(std::fopen((folder + "/Temp").c_str(), "w")); }},
    };
    for (const Case& c : cases) {
        Sphere(20);
        ClusteredMesh& m = m_RetopoTool.Mesh;
        m.Clear();
        // Gives the record some content, so a run that wiped the mesh would be noticed.
        AddNamedLayer("Mine");
        PMS.CellSize = 3.5f;
        PMS.Shift = comms::cVec3(1, 2, 3);
        PMS.Scale = 0.25f;
        const std::vector<unsigned char> before = Record(m);
        MCExtender::nzero = 0;
        c.prepare(folder);
        // Emptied just before the run, so a message found afterwards belongs to this case.
        Messages().clear();
        MakeQuads(0.3f, 3);
        EXPECT_EQ(Record(m), before) << c.what;
        EXPECT_EQ(PMS.CellSize, 3.5f) << c.what;
        EXPECT_EQ(PMS.Shift, comms::cVec3(1, 2, 3)) << c.what;
        EXPECT_EQ(PMS.Scale, 0.25f) << c.what;
        EXPECT_FALSE(Messages().empty()) << c.what << ": the user is told";
        // Both preparations are undone after each case, whichever was used, so the next one fails
        // only for its own cause.
        maxClustSteps = 150000000;
        std::remove((folder + "/Temp").c_str());
        ClearScene();
    }
    PMS.CellSize = 1;
    PMS.Shift = comms::cVec3(0, 0, 0);
    PMS.Scale = 1;
}

TEST_F(ClusterRemesh, ASphereAboutTheOriginGivesAMirrorSymmetricMesh) {
    // Mirror copies of the seeds keep the clusters, cuts and collapses symmetric.
    VolumeObject* v = NewVolume("Centred");
    // The last two arguments move with the centre: 0 to 7 about 32 becomes -4 to 3 about 0.
    surftest::MakeSphere(*v, 0, 20, -4, 3);
    v->UpdateMesh(false);
    NewLayer(&RootVTree, v);
    CurVObj = v;
    // All three mirror bits are set; the mask is global and goes back to 0 right after the run.
    GeneralPen::SymmetryMask = 7;
    MakeQuads(0.3f, 5);
    GeneralPen::SymmetryMask = 0;
    ClusteredMesh& m = m_RetopoTool.Mesh;
    const int g = GroupNamed(m, "QuadMesh1");
    ASSERT_GE(g, 0);
    std::vector<comms::cVec3> points;
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        if (m.Faces[f].Group != g) continue;
        const int n = m.ToDA(unsigned(f), ring);
        // Shared vertices are stored once per face, which does not alter a nearest distance.
        for (int i = 0; i < n; ++i) points.push_back(m.Verts[int(ring[i])]);
    }
    ASSERT_FALSE(points.empty());
    for (int code = 1; code < 8; ++code) {
        float worst = 0;
        // Takes each point's mirror image, finds the closest mesh point and keeps the largest such
        // gap. One direction is enough, since a mirror undoes itself and the reverse search would
        // give the same distances.
        for (const comms::cVec3& p : points) {
            const comms::cVec3 q = MirrorByCode(p, code);
            float best = 1e9f;
            for (const comms::cVec3& r : points) best = std::min(best, (r - q).Length());
            worst = std::max(worst, best);
        }
        EXPECT_LT(worst, 0.3f) << "mirror code " << code;
    }
}

} // namespace
