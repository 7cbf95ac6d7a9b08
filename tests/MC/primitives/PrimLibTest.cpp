// The preset mesh library: read once per exact path, failures kept.
#include "MC/primitives/PrimLib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/render/BaseMesh.h"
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

// The shipped presets are modelled in the unit spaces the shapes and handles place them from.
TEST_F(PrimLibTest, ShippedPresetsLoadInTheirUnitSpaces) {
    struct Case {
        const char* name;
        float low, high;  // the extent along y
    } cases[] = {{"Sphere", -1, 1},   {"Sphere2", -1, 1},      {"Cube", -1, 1},        {"Cube2", -1, 1},
                 {"Cylinder", -1, 1}, {"Cylinder2", -1, 1},    {"Hemisphere2", 0, 1},  {"OpenCylinder", -1, 1},
                 {"Cone", -1, 1},     {"Pyramid", -1, 1},      {"Octahedron", -1, 1},  {"Ring", -0.08f, 0.08f},
                 {"Sector", 0, 1},    {"Gear", -0.2f, 0.2f}};
    for (const Case& c : cases) {
        const std::string path = std::string(MORV_SHIPPED_DATA) + "/ToolsPresets//" + c.name + ".obj";
        PrimLibEntry* e = GetPrim(path.c_str(), true);
        ASSERT_NE(e->Mesh, nullptr) << c.name;
        EXPECT_NE(e->RenderMesh, nullptr) << c.name;
        float low = 1e9f, high = -1e9f, radius = 0;
        for (int i = 0; i < e->Mesh->Positions.Count(); i++) {
            const comms::cVec3& p = e->Mesh->Positions[i];
            low = std::min(low, p.y);
            high = std::max(high, p.y);
            radius = std::max(radius, std::max(std::fabs(p.x), std::fabs(p.z)));
        }
        EXPECT_NEAR(low, c.low, 1e-4) << c.name;
        EXPECT_NEAR(high, c.high, 1e-4) << c.name;
        EXPECT_LE(radius, 1.0801f) << c.name;
        EXPECT_GE(radius, 0.7f) << c.name;
    }
}

// An independent reader sees the same faces in every shipped preset as ours does.
TEST_F(PrimLibTest, ShippedPresetsReadTheSameInAnotherReader) {
    if (std::system("command -v assimp > /dev/null 2>&1") != 0) GTEST_SKIP() << "assimp is not installed";
    for (const char* name : {"Sphere", "Sphere2", "Cube", "Cube2", "Cylinder", "Cylinder2", "Hemisphere2",
                             "OpenCylinder", "Cone", "Ring", "Sector", "Gear", "Pyramid", "Octahedron"}) {
        const std::string path = std::string(MORV_SHIPPED_DATA) + "/ToolsPresets/" + name + ".obj";
        PrimLibEntry* e = GetPrim(path.c_str(), true);
        ASSERT_NE(e->Mesh, nullptr) << name;
        int polygons = 0;
        for (int i = 0; i < e->Mesh->Raw.Count(); i += e->Mesh->Raw[i][0] + 1) ++polygons;
        FILE* out = popen(("assimp info '" + path + "' -r 2>/dev/null").c_str(), "r");
        ASSERT_NE(out, nullptr);
        char line[256];
        int faces = -1;
        while (std::fgets(line, sizeof(line), out) != nullptr)
            if (std::sscanf(line, " Faces: %d", &faces) == 1) break;
        pclose(out);
        EXPECT_EQ(faces, polygons) << name;
    }
}

// A render mesh lives in the buffers of the device it was first drawn with: once the device is
// made again (a second start in the same process), the library's entry draws from a mesh of the
// new device, not from buffer ids that name nothing there, or another mesh's buffers.
TEST_F(PrimLibTest, ADeviceMadeAgainGivesEveryEntryARenderMeshOfItsOwn) {
    const std::string path = m_Dir / "ToolsPresets/Tri.obj";
    PrimLibEntry* entry = GetPrim(path.c_str(), true);
    ASSERT_NE(entry->RenderMesh, nullptr);
    entry->RenderMesh->setShader(0);
    entry->RenderMesh->render();
    ASSERT_NE(entry->RenderMesh->GetVB(), -1) << "drawn once, the mesh is in a buffer of the first device";
    entry->RenderMesh->NPri = -7;  // marks the first device's mesh, wherever a new one is placed

    const int generation = comms::cRender::GetDeviceGeneration();
    comms::cRender::Free(false);
    ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    ASSERT_NE(comms::cRender::GetDeviceGeneration(), generation);
    EXPECT_EQ(GetPrim(path.c_str(), true), entry);
    ASSERT_NE(entry->RenderMesh, nullptr);
    EXPECT_NE(entry->RenderMesh->NPri, -7) << "the first device's mesh and its buffer ids are not kept";
    EXPECT_EQ(entry->RenderMesh->NVert, 3) << "the mesh is made again from the kept file";
}
