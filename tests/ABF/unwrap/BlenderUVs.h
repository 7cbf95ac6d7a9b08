/// An OBJ file's UV layout as an independent reader sees it (Blender in background mode): per
/// polygon its 3D area, UV area and UV bounds, and the islands (polygons joined by edges whose UVs
/// agree at both ends); and the check of a layout of equal islands stacked in the unit square.
#pragma once

#include "tests/framework/meshes/MeshTestFiles.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace blenderuv {

inline const std::string kScript = meshtest::kBlenderReadObj +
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

struct Layout {
    std::vector<Face> faces;
    int islands = -1;
    int status = -1;
    std::string text;  // the reader's whole output
};

/// Blender's reading of the OBJ file at `path`; its settings and the script stay in `dir`.
inline Layout Read(const meshtest::TempDir& dir, const std::string& path) {
    Layout out;
    out.text = meshtest::RunBlender(dir, "uvs", kScript, "'" + path + "'", &out.status);
    std::stringstream lines(out.text);
    for (std::string line; std::getline(lines, line);) {
        std::stringstream fields(line);
        std::string word;
        fields >> word;
        if (word == "RTM_F") {
            Face f{};
            fields >> f.area >> f.uvArea >> f.u0 >> f.v0 >> f.u1 >> f.v1;
            out.faces.push_back(f);
        } else if (word == "RTM_ISLANDS") {
            fields >> out.islands;
        }
    }
    return out;
}

/// Every polygon inside the unit square at the texel density of the first within 1 %, all on
/// the first one's bounds: the layout of equal sides that unwrap as copies of one island.
inline void ExpectStackedInUnitSquareAtOneDensity(const std::vector<Face>& faces) {
    ASSERT_FALSE(faces.empty());
    const double density = faces[0].uvArea / faces[0].area;
    for (const Face& f : faces) {
        EXPECT_GE(f.u0, 0.0);
        EXPECT_GE(f.v0, 0.0);
        EXPECT_LE(f.u1, 1.0);
        EXPECT_LE(f.v1, 1.0);
        EXPECT_NEAR(f.uvArea / f.area, density, 0.01 * density);
        EXPECT_NEAR(f.u0, faces[0].u0, 1e-4);
        EXPECT_NEAR(f.v0, faces[0].v0, 1e-4);
        EXPECT_NEAR(f.u1, faces[0].u1, 1e-4);
        EXPECT_NEAR(f.v1, faces[0].v1, 1e-4);
    }
}

} // namespace blenderuv
