// A box retopology mesh cut by the automatic seams, unwrapped, exported as OBJ and read by an
// independent reader (Blender in background mode): its islands, UV range, texel density and the
// six equal sides stacked on one square must be what the unwrap promises. Skipped when Blender is
// not installed.
#include "tests/ABF/unwrap/BlenderUVs.h"
#include "tests/retopo/mesh/MeshFixtures.h"

#include "framework/core/cMath.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"

#include <gtest/gtest.h>

#include <string>

using namespace retopotest;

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
    const blenderuv::Layout read = blenderuv::Read(dir, out);
    ASSERT_EQ(read.status, 0) << read.text;
    ASSERT_EQ(read.faces.size(), 6u) << read.text;
    EXPECT_EQ(read.islands, 6);
    blenderuv::ExpectStackedInUnitSquareAtOneDensity(read.faces);
}
