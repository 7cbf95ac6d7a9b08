// A model file through the retopology mesh and back out: loaded by the mesh codecs, merged,
// stored and restored, exported with its extrusion and saved again, then read by independent
// readers (Blender in background mode, assimp), which must find the same polygons at the
// positions the export promises. Skipped when the readers are not installed.
#include "MeshFixtures.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "paint/mesh/PolyMesh.h"
#include "tests/framework/meshes/MeshTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>

using comms::cVec3;
using namespace retopotest;

namespace {

// Prints one RTM_COUNTS line per mesh object and one RTM_V line per vertex; the prefixes let the
// test pick them out of whatever else Blender writes. Y forward and Z up are requested in both
// import calls so that the coordinates are not turned, and the world matrix is applied in case the
// importer put a transform on the object.
const char* kBlenderRead =
    "import bpy, sys\n"
    "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
    "path = sys.argv[-1]\n"
    "if hasattr(bpy.ops.import_scene, 'obj'):\n"
    "    bpy.ops.import_scene.obj(filepath=path, axis_forward='Y', axis_up='Z', split_mode='OFF')\n"
    "else:\n"
    "    bpy.ops.wm.obj_import(filepath=path, forward_axis='Y', up_axis='Z')\n"
    "for o in bpy.data.objects:\n"
    "    if o.type != 'MESH':\n"
    "        continue\n"
    "    print('RTM_COUNTS', len(o.data.vertices), len(o.data.polygons))\n"
    "    for v in o.data.vertices:\n"
    "        w = o.matrix_world @ v.co\n"
    "        print('RTM_V %.7f %.7f %.7f' % (w.x, w.y, w.z))\n";

using Point = std::array<double, 3>;

// Orders points by x, then y, then z, so that two sets can be compared pair by pair without
// relying on the vertex order of the reader. The argument is a copy, so the caller's list keeps
// its order.
std::vector<Point> Sorted(std::vector<Point> points) {
    std::sort(points.begin(), points.end());
    return points;
}

using EndToEnd = SceneMeshTest;

} // namespace

TEST_F(EndToEnd, ATwoObjectModelComesBackWhereTheExportPutsIt) {
    if (!meshtest::HasTool("blender") || !meshtest::HasTool("assimp")) {
        GTEST_SKIP() << "blender or assimp is not installed (scripts/setup installs them)";
    }
    meshtest::TempDir dir;
    const std::string in = dir.File("two.obj"), out = dir.File("back.obj");
    meshtest::Write(in,
                    "o first\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n"
                    "o second\nv 2 0 1\nv 3 0 1\nv 3 1 1\nv 2 1 1\nf 5 6 7\nf 5 7 8\n");
    // The loader returns a pointer that the test takes ownership of; it is checked before the mesh
    // is merged into the scene.
    std::unique_ptr<comms::cMeshConatainer> loaded(comms::cMeshIO::LoadMesh(in.c_str()));
    ASSERT_NE(loaded, nullptr);
    const float s = 2.0f, e = 0.5f;
    const cVec3 t(1, -2, 3);
    // Scale and shift are set before the merge and stay the same until the export, because both
    // directions of the conversion depend on them.
    PMS.Scale = s;
    PMS.Shift = t;
    ClusteredMesh built;
    ASSERT_TRUE(built.AddMeshIntoScene(loaded.get(), nullptr, false));
    ClusteredMesh m;
    {
        MemoryBinStream record;
        // The mesh that is exported is the restored one, so anything lost in the record would show
        // up in the reader's counts or positions.
        built.StoreInfo(record);
        ASSERT_TRUE(m.RestoreInfo(record));
    }
    std::vector<Point> expected;
    for (int v = 0; v < m.Verts.NValues; ++v) {
        // Extrusion comes first, then the scale is divided out and the shift added. A point (2, 4,
        // -6) with normal (0, 0, 1) becomes (2, 4, -5.5), then (1, 2, -2.75), and finally (2, 0,
        // 0.25).
        const cVec3 p = (m.Verts[v] + m.VertNormals[v] * e) * (1.0f / s) + t;
        expected.push_back({p.x, p.y, p.z});
    }
    comms::cMeshConatainer exported;
    m.VisToMesh(&exported, e, nullptr);
    ASSERT_TRUE(comms::cMeshIO::SaveMesh(exported, out.c_str()));

    int status = 0;
    const std::string blender = meshtest::RunBlender(dir, "read", kBlenderRead, "'" + out + "'", &status);
    ASSERT_EQ(status, 0) << blender;
    std::stringstream lines(blender);
    int verts = 0, faces = 0;
    std::vector<Point> read;
    for (std::string line; std::getline(lines, line);) {
        std::stringstream fields(line);
        std::string word;
        fields >> word;
        if (word == "RTM_COUNTS") {
            int v = 0, f = 0;
            fields >> v >> f;
            // Counts are summed, since the reader may give several objects and each prints its own
            // line.
            verts += v;
            faces += f;
        } else if (word == "RTM_V") {
            Point p;
            fields >> p[0] >> p[1] >> p[2];
            read.push_back(p);
        }
    }
    // Four vertices from each object, none of them welded, and one quad plus two triangles.
    EXPECT_EQ(verts, 8) << blender;
    EXPECT_EQ(faces, 3);
    // The sizes must match before the loop, which indexes both lists by the same counter.
    ASSERT_EQ(read.size(), expected.size());
    const std::vector<Point> a = Sorted(read), b = Sorted(expected);
    for (size_t i = 0; i < a.size(); ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[i][k], b[i][k], 1e-5) << i;

    // The -r option makes assimp import without post-processing, so the quad is still counted as
    // one face and not as two triangles.
    const std::string info = meshtest::Run("assimp info '" + out + "' -r", &status);
    ASSERT_EQ(status, 0) << info;
    EXPECT_NE(info.find("Faces:              3"), std::string::npos) << info;
}
