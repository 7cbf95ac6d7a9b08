// A cube read from an OBJ file, subdivided once and written again is read back by Blender with
// the counts and corner positions of one Catmull-Clark level.
#include "tests/framework/meshes/MeshTestFiles.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "retopo/polysculpt/subdiv/SubdWeights.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace meshtest;

// The result is judged by Blender's importer rather than by `LoadMesh`, so a mistake shared by
// this program's OBJ reader and writer cannot cancel itself out.
TEST(SubdivEndToEnd, BlenderReadsTheSubdividedCube) {
    if (!HasTool("blender")) GTEST_SKIP() << "blender is not installed";
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    std::string obj;
    // Bits 0, 1 and 2 of i choose the signs of x, y and z: i = 5 gives "v 1 -1 1", which is vertex
    // 6 in the file because OBJ counts from 1.
    for (int i = 0; i < 8; ++i)
        obj += std::string("v ") + (i & 1 ? "1" : "-1") + (i & 2 ? " 1" : " -1") + (i & 4 ? " 1\n" : " -1\n");
    // Neighbouring faces walk their shared edge in opposite directions, with normals pointing
    // outwards.
    obj += "f 1 3 4 2\nf 5 6 8 7\nf 1 2 6 5\nf 3 7 8 4\nf 1 5 7 3\nf 2 4 8 6\n";
    Write(dir.File("cube.obj"), obj);

    std::unique_ptr<comms::cMeshConatainer> cube(comms::cMeshIO::LoadMesh(dir.File("cube.obj").c_str()));
    ASSERT_NE(cube, nullptr);
    ASSERT_EQ(cube->Positions.Count(), 8);
    comms::cMeshConatainer once;
    SubdWeights level;
    // The expected corner positions assume this value, so a different one stops the test before
    // the subdivision.
    ASSERT_EQ(ctclK, 0.0f);
    level.Subdivide(cube.get(), &once, nullptr, false, false);
    ASSERT_TRUE(comms::cMeshIO::SaveMesh(once, dir.File("cube1.obj").c_str()));

    int status = 0;
    // The path goes last on the command line, where the script takes it from `sys.argv[-1]`.
    const std::string out = RunBlender(dir, "read",
                                       "import bpy, sys\n"
                                       "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
                                       "bpy.ops.wm.obj_import(filepath=sys.argv[-1])\n"
                                       "m = bpy.context.selected_objects[0].data\n"
                                       "quads = sum(1 for p in m.polygons if len(p.vertices) == 4)\n"
                                       "big = max(max(abs(c) for c in v.co) for v in m.vertices)\n"
                                       "corners = sum(1 for v in m.vertices if all(abs(abs(c) - 11 / 18) < 1e-5 for c in v.co))\n"
                                       "print('RESULT %d %d %d %d %.6f' % (len(m.vertices), len(m.polygons), quads, corners, big))\n",
                                       "'" + dir.File("cube1.obj") + "'", &status);
    ASSERT_EQ(status, 0) << out;
    // 8 corners + 12 edges + 6 faces make 26 vertices, and 6 faces of 4 corners make 24 quads; the
    // face centres keep the largest coordinate at 1.
    EXPECT_NE(out.find("RESULT 26 24 24 8 1.000000"), std::string::npos) << out;
}

} // namespace
