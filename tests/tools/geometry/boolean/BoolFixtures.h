/// Closed meshes and measures for the boolean tests: boxes and spheres with outward triangles,
/// the enclosed volume, the closedness check, and the union as the file entry makes it.
#pragma once

#include "framework/platform/Main.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/geometry/MeshFixtures.h"
#include "tools/geometry/boolean/BoolState.h"
#include "tools/geometry/SlotWalk.h"
#include "tools/geometry/boolean/bool_struct.h"

#include <cmath>
#include <map>
#include <utility>

#include <gtest/gtest.h>

namespace booltest {

/// The user folder (where unfinished triangulations and diagnostics go) points at a folder of the
/// test's own while the fixture lives; diagnostics are off again afterwards.
class UserFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(user.Path().empty());
        saved = cMain_WorkPath;
        cMain_WorkPath = user.Path().c_str();
    }
    void TearDown() override {
        cMain_WorkPath = saved;
        BoolState().Diagnostics = false;
    }

    TempFolder user{"morv_bool_user"};
    comms::cStr saved;
};

/// The unit cube scaled by s and then moved by d.
inline void Box(BasicMesh& m, double s, dVector d) {
    meshtest::Cube(m);
    m.scale(s);
    m.shift(d);
}

/// A sphere of `segments` x `bands` (2 segments (bands - 1) triangles), its axis tilted from z
/// by `tilt` radians about x and then about y.
inline void Sphere(BasicMesh& m, dVector c, double r, int segments, int bands, double tilt = 0) {
    const double pi = std::acos(-1.0), ct = std::cos(tilt), st = std::sin(tilt);
    auto add = [&](double x, double y, double z) {
        const double y1 = ct * y - st * z, z1 = st * y + ct * z;
        const double x2 = ct * x + st * z1, z2 = -st * x + ct * z1;
        return meshtest::Add(m, c.X + x2, c.Y + y1, c.Z + z2);
    };
    const unsigned int south = add(0, 0, -r);
    for (int j = 1; j < bands; ++j) {
        const double phi = -pi / 2 + pi * j / bands;
        for (int i = 0; i < segments; ++i) {
            const double th = 2 * pi * i / segments;
            add(r * std::cos(phi) * std::cos(th), r * std::cos(phi) * std::sin(th), r * std::sin(phi));
        }
    }
    const unsigned int north = add(0, 0, r);
    auto ring = [&](int j, int i) { return 1 + unsigned((j - 1) * segments + (i % segments)); };
    for (int i = 0; i < segments; ++i) {
        meshtest::Outward(m, south, ring(1, i), ring(1, i + 1), c);
        meshtest::Outward(m, north, ring(bands - 1, i), ring(bands - 1, i + 1), c);
        for (int j = 1; j + 1 < bands; ++j) {
            meshtest::Outward(m, ring(j, i), ring(j, i + 1), ring(j + 1, i + 1), c);
            meshtest::Outward(m, ring(j, i), ring(j + 1, i + 1), ring(j + 1, i), c);
        }
    }
}

/// The volume enclosed by outward triangles.
inline double Volume(BasicMesh& m) {
    double v = 0;
    ForEachSlot(m.Tris, [&](int, unsigned int, const BasicTriangle& t) {
        const dVector a = meshtest::P(m, t.V0), b = meshtest::P(m, t.V1), c = meshtest::P(m, t.V2);
        v += dVector::Dot(a, dVector::Cross(b, c)) / 6;
    });
    return v;
}

/// True when every directed edge occurs once and its reverse once too.
inline bool Closed(BasicMesh& m) {
    std::map<std::pair<unsigned int, unsigned int>, int> directed;
    ForEachSlot(m.Tris, [&](int, unsigned int, const BasicTriangle& t) {
        ++directed[{t.V0, t.V1}], ++directed[{t.V1, t.V2}], ++directed[{t.V2, t.V0}];
    });
    for (const auto& [e, n] : directed) {
        const auto back = directed.find({e.second, e.first});
        if (n != 1 || back == directed.end() || back->second != 1) return false;
    }
    return !directed.empty();
}

/// The union as `TestBool` makes it: both inputs and the result inverted around `boolean`.
inline void Union(BasicMesh& out, BasicMesh& a, BasicMesh& b) {
    a.invertNormals();
    b.invertNormals();
    out.boolean(a, b, false);
    out.invertNormals();
}

} // namespace booltest
