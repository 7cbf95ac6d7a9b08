// A ring split and a collapse on a quad grid, run through the command frame, exported and saved
// as OBJ, then read by independent readers (Blender in background mode, assimp). The readers
// part is skipped when they are not installed.
#include "EditFixtures.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "tests/framework/meshes/MeshTestFiles.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace retopotest;

namespace {

const std::string kBlenderCount = meshtest::kBlenderReadObj +
    "for o in bpy.data.objects:\n"
    "    if o.type == 'MESH':\n"
    "        tris = sum(1 for p in o.data.polygons if len(p.vertices) == 3)\n"
    "        print('RTM_COUNTS', len(o.data.vertices), len(o.data.polygons), tris)\n";

unsigned G(int x, int y) { return unsigned(y * 4 + x); }

class EditEndToEnd : public NoSnap {};

} // namespace

TEST_F(EditEndToEnd, ARingSplitAndACollapseReachTheSavedModel) {
    ClusteredMesh m;
    Grid(m, 3);
    ASSERT_EQ(m.Verts.NValues, 16);
    for (int x = 0; x <= 3; ++x) m.SelEdges.Add(EdgeKey(G(x, 1), G(x, 2)));
    m.SplitSelEdges(G(0, 1), G(0, 2), 0.5f);
    CommandFrame(m);
    EXPECT_EQ(UsedVertCount(m), 20);
    EXPECT_EQ(FaceCount(m), 12);
    // The new vertices on x = 0 and x = 1 bound the new edge inside the left quad.
    unsigned left = 0, right = 0;
    for (int v = 16; v < m.Verts.NValues; ++v) {
        if (m.Verts[v].x == 0) left = unsigned(v);
        if (m.Verts[v].x == 1) right = unsigned(v);
    }
    ASSERT_NE(m.EdgeFaces.size(EdgeKey(left, right)), 0);
    m.CollapseEdge(left, right);
    CommandFrame(m);
    EXPECT_EQ(UsedVertCount(m), 19);
    EXPECT_EQ(FaceCount(m), 12);
    EXPECT_EQ(FaceCount(m, 3), 2);

    if (!meshtest::HasTool("blender") || !meshtest::HasTool("assimp")) {
        GTEST_SKIP() << "blender or assimp is not installed (scripts/setup installs them)";
    }
    meshtest::TempDir dir;
    const std::string out = dir.File("edited.obj");
    comms::cMeshConatainer exported;
    m.VisToMesh(&exported, 0, nullptr);
    ASSERT_TRUE(comms::cMeshIO::SaveMesh(exported, out.c_str()));
    int status = 0;
    const std::string blender = meshtest::RunBlender(dir, "count", kBlenderCount, "'" + out + "'", &status);
    ASSERT_EQ(status, 0) << blender;
    std::stringstream lines(blender);
    int verts = 0, faces = 0, tris = 0;
    for (std::string line; std::getline(lines, line);) {
        std::stringstream fields(line);
        std::string word;
        fields >> word;
        if (word != "RTM_COUNTS") continue;
        int v = 0, f = 0, t = 0;
        fields >> v >> f >> t;
        verts += v, faces += f, tris += t;
    }
    EXPECT_EQ(verts, 19) << blender;
    EXPECT_EQ(faces, 12);
    EXPECT_EQ(tris, 2);
    const std::string info = meshtest::Run("assimp info '" + out + "' -r", &status);
    ASSERT_EQ(status, 0) << info;
    EXPECT_NE(info.find("Faces:              12"), std::string::npos) << info;
}
