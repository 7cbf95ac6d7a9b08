// The automatic quads in the program as its users start it: the voxel tool's close command
// reaching the hole closing through its hook, and the layer tree's quadrangulation with its
// parameter box answered OK turning a sphere into a quad layer of the retopology mesh, which an
// independent reader (Blender in background mode) reads back from its OBJ export.
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "retopo/tools/RetopoTool.h"
#include "ui/options/AppOptions.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/MC/volume/SceneLayers.h"
#include "tests/framework/meshes/MeshTestFiles.h"

#include <gtest/gtest.h>
// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"

#include <cmath>
#include <map>
#include <sstream>
#include <string>

namespace {

using A = ModalAnswers;

// Sums the counts over the mesh objects in the scene and prints them as vertices, faces and
// four-cornered faces. The test below finds the tag and reads the numbers in that same order.
const std::string kBlenderCounts = meshtest::kBlenderReadObj +
    "v = f = q = 0\n"
    "for o in bpy.data.objects:\n"
    "    if o.type == 'MESH':\n"
    "        v += len(o.data.vertices)\n"
    "        f += len(o.data.polygons)\n"
    "        q += sum(1 for p in o.data.polygons if p.loop_total == 4)\n"
    "print('RTM_COUNTS', v, f, q)\n";

class QuadRemeshEndToEnd : public ProgramWindowFixture {
protected:
    QuadRemeshEndToEnd() : ProgramWindowFixture("morv_quadremesh") {}
    // A failed ASSERT leaves the test body early, so the option and the scene globals are put back
    // here, where they cannot carry over into the next test.
    void TearDown() override {
        A::Stop();
        AppOptions::EdgeLoopFriendlyQuadrangulation = true;
        m_RetopoTool.Mesh.Clear();
        RootVTree.ChildObjects.reset_class(&RootVTree.ChildObjects);
        VTree.reset_class(&VTree);
        CurVObj = nullptr;
        ProgramWindowFixture::TearDown();
    }
};

// Counts how many faces use each edge. Raw is a run of records: a header whose first component is
// the corner count n, then n entries whose first component is a position index. The smaller index
// goes first in the key, so neighbours that walk an edge in opposite directions add to one entry.
std::map<std::pair<int, int>, int> EdgeUse(const comms::cMeshConatainer& m) {
    std::map<std::pair<int, int>, int> out;
    for (int i = 0; i < m.Raw.Count();) {
        const int n = m.Raw[i][0];
        for (int k = 0; k < n; ++k) {
            const int a = m.Raw[i + 1 + k][0], b = m.Raw[i + 1 + (k + 1) % n][0];
            ++out[{std::min(a, b), std::max(a, b)}];
        }
        // Steps over the header and its n corners; a quad takes five entries.
        i += n + 1;
    }
    return out;
}

TEST_F(QuadRemeshEndToEnd, TheCloseCommandClosesAnOpenCube) {
    auto* mesh = new comms::cMeshConatainer;
    // The bits of i are the coordinates: corner 5 is (1, 0, 1).
    for (int i = 0; i < 8; ++i) mesh->Positions.Add(comms::cVec3(float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)));
    // The side at z = 1 is left out, so edges 4-5, 5-7, 6-7 and 4-6 each start with one face.
    const int faces[5][4] = {{0, 2, 3, 1}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        mesh->Raw.Add(comms::cVec<int, 3>{4, 0, 0});
        for (int c : f) mesh->Raw.Add(comms::cVec<int, 3>{c, -1, -1});
    }
    m_VoxelSculptTool.OpenRawMesh(mesh, false);
    m_VoxelSculptTool.MAKE_CLOSED();
    ASSERT_NE(VoxelSculptTool::CurrRawMesh, nullptr);
    int open = 0;
    for (const auto& e : EdgeUse(*VoxelSculptTool::CurrRawMesh)) open += e.second == 1 ? 1 : 0;
    EXPECT_EQ(open, 0) << "no edge is left with one face";
    // Capping the hole with the existing corners alone would also leave no open edge, but would
    // keep the count at 8.
    EXPECT_GT(VoxelSculptTool::CurrRawMesh->Positions.Count(), 8) << "the fan's centre point";
}

TEST_F(QuadRemeshEndToEnd, QuadrangulatingASphereAddsAQuadLayerThatAnIndependentReaderReads) {
    VolumeObject* v = voltest::NewVolume("Sphere");
    // The distance check further down relies on these numbers: centre 32 on each axis, radius 20.
    surftest::MakeSphere(*v, 32, 20, 0, 7);
    v->UpdateMesh(false);
    VoxTreeBranch* layer = voltest::NewLayer(&RootVTree, v);
    // The option that sends the command to the edge-loop wizard instead of the cluster remesher.
    AppOptions::EdgeLoopFriendlyQuadrangulation = false;
    ASSERT_TRUE(A::Start());
    // The answer is queued before the command, because the parameter box opens while Quadrangulate
    // runs.
    A::Script({{A::kEnter}});
    layer->Quadrangulate();
    ProgramFrames(2);
    ASSERT_EQ(A::Texts().size(), 1u) << "the parameter box";
    EXPECT_NE(A::Texts()[0].find("Quadran"), std::string::npos) << A::Texts()[0];
    EXPECT_TRUE(m_RetopoTool.IsActive());

    ClusteredMesh& m = m_RetopoTool.Mesh;
    int group = -1;
    for (int g = 0; g < m.Groups.NValues; ++g)
        if (std::string(m.Groups[g]->Name.GetText()) == "QuadMesh1") group = g;
    ASSERT_GE(group, 0);
    int faces = 0, quads = 0;
    float worst = 0;
    DynArray<unsigned int, 15> ring;
    std::map<std::pair<unsigned, unsigned>, int> use;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const int n = m.ToDA(unsigned(f), ring);
        // Entries without corners and faces of other groups stay out of the counts.
        if (n == 0 || m.Faces[f].Group != group) continue;
        ++faces;
        quads += n == 4 ? 1 : 0;
        for (int i = 0; i < n; ++i) {
            ++use[{std::min(ring[i], ring[(i + 1) % n]), std::max(ring[i], ring[(i + 1) % n])}];
            comms::cVec3 p = m.Verts[int(ring[i])];
            // The sphere is defined in the volume's own space, so the vertex is taken back there
            // before it is measured.
            v->TransformPtInv(p);
            // A vertex at (52.3, 32, 32) lies 20.3 from the centre and so is off by 0.3, within
            // the limit of 0.5.
            worst = std::max(worst, std::fabs((p - comms::cVec3(32, 32, 32)).Length() - 20));
        }
    }
    ASSERT_GT(faces, 0);
    // At least nine faces in ten are quads, in whole numbers: 200 faces need 180.
    EXPECT_GE(quads * 10, faces * 9) << quads << " of " << faces;
    EXPECT_LT(worst, 0.5f) << "every vertex near the density-32768 surface";
    // One use is allowed, as on a border; three would mean that faces branch at the edge.
    for (const auto& e : use) EXPECT_LE(e.second, 2);

    if (!meshtest::HasTool("blender")) GTEST_SKIP() << "blender is not installed (scripts/setup installs it)";
    comms::cMeshConatainer exported;
    m.VisToMesh(&exported, 0, nullptr);
    int exportedFaces = 0, exportedQuads = 0;
    // Walks the same header-and-corners records as EdgeUse.
    for (int i = 0; i < exported.Raw.Count(); i += exported.Raw[i][0] + 1) {
        ++exportedFaces;
        exportedQuads += exported.Raw[i][0] == 4 ? 1 : 0;
    }
    meshtest::TempDir dir;
    const std::string path = dir.File("quads.obj");
    ASSERT_TRUE(comms::cMeshIO::SaveMesh(exported, path.c_str()));
    int status = 0;
    const std::string text = meshtest::RunBlender(dir, "counts", kBlenderCounts, "'" + path + "'", &status);
    ASSERT_EQ(status, 0) << text;
    const size_t at = text.find("RTM_COUNTS");
    ASSERT_NE(at, std::string::npos) << text;
    // The tag is 10 characters long, so the stream starts at the space before the first number.
    std::stringstream line(text.substr(at + 10));
    int bv = -1, bf = -1, bq = -1;
    line >> bv >> bf >> bq;
    EXPECT_EQ(bv, exported.Positions.Count());
    EXPECT_EQ(bf, exportedFaces);
    EXPECT_EQ(bq, exportedQuads);
    // Blender's count is compared with the export, and this ties the export to the faces counted
    // in the QuadMesh1 group.
    EXPECT_EQ(exportedFaces, faces);
}

} // namespace
