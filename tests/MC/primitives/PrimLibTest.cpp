// The preset mesh library: read once per exact path, failures kept.
#include "MC/primitives/PrimLib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "tests/support/TempFolder.h"

namespace {

class PrimLibTest : public testing::Test {
protected:
    void SetUp() override {
        comms::cMeshIO::Init();
        // Render meshes are made on the recording device.
        comms::cRender::SetInstance(&m_Device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        std::filesystem::create_directories(m_Dir / "ToolsPresets");
        std::ofstream(m_Dir / "ToolsPresets/Tri.obj") << "v -1 -1 0\nv 1 -1 0\nv 0 1 0\nf 1 2 3\n";
    }
    void TearDown() override {
        FreeMeshLib();
        comms::cRender::Free(false);
        comms::cRender::SetInstance(nullptr);
    }
    TempFolder m_Dir{"primlib"};
    comms::cRecordingDevice m_Device;
};

} // namespace

TEST_F(PrimLibTest, AFileIsReadOnceAndAFailureIsKept) {
    const std::string path = m_Dir / "ToolsPresets/Tri.obj";
    PrimLibEntry* first = GetPrim(path.c_str(), true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->Mesh, nullptr);
    EXPECT_NE(first->RenderMesh, nullptr);
    EXPECT_EQ(first->Mesh->Positions.Count(), 3);
    // Gone from disk, the file is still served from the library: it is not read again.
    std::filesystem::remove(path);
    EXPECT_EQ(GetPrim(path.c_str(), false), first);

    const std::string missing = m_Dir / "ToolsPresets/Missing.obj";
    PrimLibEntry* failed = GetPrim(missing.c_str(), true);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->Mesh, nullptr);
    EXPECT_EQ(failed->RenderMesh, nullptr);
    // Appearing later does not help: the failure is kept for the run.
    std::ofstream(missing) << "v -1 -1 0\nv 1 -1 0\nv 0 1 0\nf 1 2 3\n";
    EXPECT_EQ(GetPrim(missing.c_str(), true), failed);
    EXPECT_EQ(failed->Mesh, nullptr);
    EXPECT_EQ(PrimLib.NValues, 2);
    EXPECT_EQ(GetPrim(nullptr, true), nullptr);
}

TEST_F(PrimLibTest, TwoSpellingsOfOneFileAreTwoEntries) {
    const std::string single = m_Dir / "ToolsPresets/Tri.obj";
    const std::string doubled = m_Dir / "ToolsPresets//Tri.obj";
    PrimLibEntry* a = GetPrim(single.c_str(), true);
    PrimLibEntry* b = GetPrim(doubled.c_str(), true);
    EXPECT_NE(a, b);
    EXPECT_NE(a->Mesh, nullptr);
    EXPECT_NE(b->Mesh, nullptr) << "each spelling reads the file";
    EXPECT_EQ(std::string(b->GetText()), doubled);
    FreeMeshLib();
    EXPECT_EQ(PrimLib.NValues, 0);
}
