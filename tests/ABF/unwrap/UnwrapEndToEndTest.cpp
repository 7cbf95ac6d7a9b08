// A box retopology mesh cut by the automatic seams, unwrapped, exported as OBJ and read by an
// independent reader (Blender in background mode): its islands, UV range, overlaps and texel
// density must be what the unwrap promises. Skipped when Blender is not installed.
#include "tests/framework/meshes/MeshTestFiles.h"
#include "tests/retopo/mesh/MeshFixtures.h"

#include "framework/core/cMath.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using namespace retopotest;

namespace {

// Per polygon its 3D area, UV area and UV bounds; the islands are the polygons joined by edges
// whose UVs agree at both ends.
const char* kBlenderUVs =
    "import bpy, sys\n"
    "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
    "path = sys.argv[-1]\n"
    "if hasattr(bpy.ops.import_scene, 'obj'):\n"
    "    bpy.ops.import_scene.obj(filepath=path, split_mode='OFF')\n"
    "else:\n"
    "    bpy.ops.wm.obj_import(filepath=path)\n"
    "for o in bpy.data.objects:\n"
    "    if o.type != 'MESH':\n"
    "        continue\n"
    "    me = o.data\n"
    "    uv = me.uv_layers.active.data\n"
    "    parent = list(range(len(me.polygons)))\n"
    "    def find(i):\n"
    "        while parent[i] != i:\n"
    "            i = parent[i]\n"
    "        return i\n"
    "    edges = {}\n"
    "    for p in me.polygons:\n"
    "        n = p.loop_total\n"
    "        pts = [tuple(round(c, 5) for c in uv[p.loop_start + k].uv) for k in range(n)]\n"
    "        vs = [me.loops[p.loop_start + k].vertex_index for k in range(n)]\n"
    "        a = 0.0\n"
    "        for k in range(1, n - 1):\n"
    "            a += (pts[k][0] - pts[0][0]) * (pts[k + 1][1] - pts[0][1]) - (pts[k][1] - pts[0][1]) * (pts[k + 1][0] - pts[0][0])\n"
    "        us = [q[0] for q in pts]\n"
    "        ws = [q[1] for q in pts]\n"
    "        print('RTM_F %.7f %.7f %.7f %.7f %.7f %.7f' % (p.area, abs(a) / 2, min(us), min(ws), max(us), max(ws)))\n"
    "        for k in range(n):\n"
    "            e = (min(vs[k], vs[(k + 1) % n]), max(vs[k], vs[(k + 1) % n]))\n"
    "            ends = {vs[k]: pts[k], vs[(k + 1) % n]: pts[(k + 1) % n]}\n"
    "            for q, other in edges.get(e, []):\n"
    "                if other == ends:\n"
    "                    parent[find(q)] = find(p.index)\n"
    "            edges.setdefault(e, []).append((p.index, ends))\n"
    "    print('RTM_ISLANDS', len(set(find(i) for i in range(len(me.polygons)))))\n";

struct Face {
    double area, uvArea, u0, v0, u1, v1;
};

TEST(UnwrapEndToEnd, BoxUnwrapReadByAnIndependentReader) {
    if (!meshtest::HasTool("blender")) GTEST_SKIP() << "blender is not installed (scripts/setup installs it)";
    comms::cMath::Randomize(1);
    ClusteredMesh m;
    Cube(m);
    m.AutoEdges(true);
    m.Unwrap(1);
    comms::cMeshConatainer exported;
    m.VisToMesh(&exported, 0, nullptr);
    meshtest::TempDir dir;
    const std::string out = dir.File("box.obj");
    ASSERT_TRUE(comms::cMeshIO::SaveMesh(exported, out.c_str()));
    int status = 0;
    const std::string text = meshtest::RunBlender(dir, "uvs", kBlenderUVs, "'" + out + "'", &status);
    ASSERT_EQ(status, 0) << text;
    std::vector<Face> faces;
    int islands = -1;
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::stringstream fields(line);
        std::string word;
        fields >> word;
        if (word == "RTM_F") {
            Face f{};
            fields >> f.area >> f.uvArea >> f.u0 >> f.v0 >> f.u1 >> f.v1;
            faces.push_back(f);
        } else if (word == "RTM_ISLANDS") {
            fields >> islands;
        }
    }
    ASSERT_EQ(faces.size(), 6u) << text;
    EXPECT_EQ(islands, 6);
    for (const Face& f : faces) {
        EXPECT_GE(f.u0, 0.0);
        EXPECT_GE(f.v0, 0.0);
        EXPECT_LE(f.u1, 1.0);
        EXPECT_LE(f.v1, 1.0);
        EXPECT_NEAR(f.uvArea / f.area, faces[0].uvArea / faces[0].area, 0.01 * faces[0].uvArea / faces[0].area);
    }
    for (size_t a = 0; a < faces.size(); ++a)
        for (size_t b = a + 1; b < faces.size(); ++b) {
            const Face &p = faces[a], &q = faces[b];
            const bool apart = p.u1 <= q.u0 + 1e-4 || q.u1 <= p.u0 + 1e-4 || p.v1 <= q.v0 + 1e-4 || q.v1 <= p.v0 + 1e-4;
            EXPECT_TRUE(apart) << a << " overlaps " << b;
        }
}

} // namespace
