// The shipped cloth plane opens through the model codecs as a flat square of quads whose links
// the cloth simulation builds.
#include "MC/sculpt/ClothSim.h"
#include "MC/volume/VolumeObject.h"
#include "framework/meshes/MeshCodecsInstall.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

TEST(ClothPlaneData, TheShippedPlaneIsAFlatSquareOfQuads) {
    comms::InstallMeshCodecs();
    std::unique_ptr<comms::cMeshConatainer> mesh(comms::cMeshIO::LoadMesh(MORV_DATA_DIR "/Samples/planeGridFall.obj"));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->Positions.Count(), 33 * 33);
    EXPECT_EQ(mesh->GetPolyCount(), 32 * 32);
    for (int i = 0; i < mesh->Positions.Count(); ++i) {
        const comms::cVec3& p = mesh->Positions[i];
        EXPECT_EQ(p.y, 0) << i;
        EXPECT_LE(std::fabs(p.x), 1) << i;
        EXPECT_LE(std::fabs(p.z), 1) << i;
    }
    // Every grid edge once and both diagonals of every quad.
    VolumeObject volume;
    ClothSimStruct sim;
    volume.InitClothSimoulation(&sim, mesh.get());
    EXPECT_EQ(sim.Links.size(), static_cast<size_t>(2 * 32 * 33 + 2 * 32 * 32));
    EXPECT_EQ(sim.PolygonCount, 32 * 32);
}
