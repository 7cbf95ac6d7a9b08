// The handle meshes: loaded once from the data folder and picked through their type codes.
#include "tools/geometry/handles/HandleMeshes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "framework/meshes/cMeshIO.h"
#include "framework/render/BaseMesh.h"
#include "framework/platform/cIO.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "tools/geometry/handles/HandlePicking.h"

namespace {

// The handle meshes read from the shipped data folder (preset paths are relative to the
// program's data folder) under a recording device; the folder and device are put back after.
class HandleMeshes : public ::testing::Test {
protected:
    void SetUp() override {
        const char* folder = comms::cIO::GetDefaultSourceFolder().ToCharPtr();
        previous = folder != nullptr ? folder : "";
        comms::cIO::SetDefaultSourceFolder(MORV_SHIPPED_DATA);
        comms::cRender::SetInstance(&device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::cMeshIO::Init();
        InitPrimitives();
    }
    void TearDown() override {
        comms::cRender::Free(false);
        comms::cRender::SetInstance(nullptr);
        comms::cIO::SetDefaultSourceFolder(previous.c_str());
    }
    std::string previous;
    comms::cRecordingDevice device;
};

} // namespace

TEST_F(HandleMeshes, LoadedOnceAndPickedByType) {
    comms::cMeshConatainer* loaded[HM_Count];
    for (int type = 0; type < HM_Count; type++) {
        loaded[type] = HandleMesh(type);
        EXPECT_NE(loaded[type], nullptr) << type;
    }
    EXPECT_NE(shm_Sphere, nullptr);
    EXPECT_NE(shm_Gear, nullptr);
    InitPrimitives();
    for (int type = 0; type < HM_Count; type++) EXPECT_EQ(HandleMesh(type), loaded[type]) << "not read again";
    EXPECT_EQ(HandleMesh(7), nullptr);

    comms::cSeg ray;
    ray.SetFromRay(comms::cVec3(0.5f, 0.5f, -10), comms::cVec3(0, 0, 1), 0.001f);
    EXPECT_NEAR(PickObject(ray, comms::cMat4::Identity, HM_Cube), 9, 1e-4) << "the unit cube's near face";
    comms::cSeg wide;
    wide.SetFromRay(comms::cVec3(1.5f, 0, -10), comms::cVec3(0, 0, 1), 0.001f);
    EXPECT_EQ(PickObject(wide, comms::cMat4::Identity, HM_Cube), FLT_MAX);
    RenderObject(comms::cMat4::Identity, 0xff00ff00, HM_Cube);
    RenderObject(comms::cMat4::Identity, 0xff00ff00, 12);  // an unknown type draws nothing
}

// A device made again (a second start in the same process) gets render meshes of its own: the
// first device's buffer ids name nothing there, or another mesh's buffers. The files are not
// read again.
TEST_F(HandleMeshes, ADeviceMadeAgainGetsRenderMeshesOfItsOwn) {
    ASSERT_NE(shm_Cube, nullptr);
    comms::cMeshConatainer* cube = HandleMesh(HM_Cube);
    RenderObject(comms::cMat4::Identity, 0xff00ff00, HM_Cube);
    shm_Cube->NPri = -7;  // marks the first device's mesh, wherever a new one is placed

    comms::cRender::Free(false);
    ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    InitPrimitives();
    ASSERT_NE(shm_Cube, nullptr);
    EXPECT_NE(shm_Cube->NPri, -7) << "the cube's render mesh is made for the new device";
    EXPECT_EQ(HandleMesh(HM_Cube), cube) << "not read again";
}
