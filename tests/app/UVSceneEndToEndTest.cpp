// A scene whose UV tool holds a mesh of two UV islands and whose retopology tool a mesh of its
// own, saved by the program's scene writer: a fresh process that loads the file gets each tool
// its own mesh back, and saving again writes the same "UVM1" bytes.
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/UV_map_Tool.h"
#include "tests/app/SceneProcess.h"
#include "tests/app/SecondProcess.h"
#include "tests/paint/texels/PtexFixture.h"
#include "tests/retopo/tools/UVFixtures.h"
#include "tests/support/TempFolder.h"
#include "tools/io/SceneLoader.h"
#include "tools/io/SceneWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr const char* kFolderVariable = "MORV_UV_SCENE_FOLDER";

void PrepareProcess() { morv_test::PrepareSceneProcess(); }

Bytes UVChunk() { return morv_test::ChunkBytes(m_uv_map_Tool); }

Bytes RetopoChunk() { return morv_test::ChunkBytes(m_RetopoTool); }

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Run by the test below in a process of its own.
TEST(UVSceneEndToEnd, DISABLED_SecondRun) {
    const char* folder = std::getenv(kFolderVariable);
    ASSERT_NE(folder, nullptr);
    PrepareProcess();
    const std::string f = folder;
    ASSERT_TRUE(LoadMesh(PMS, (f + "/scene.hrb").c_str()));
    EXPECT_EQ(m_uv_map_Tool.Mesh.Faces.NValues, 2) << "the UV tool's mesh is its own, not the retopology tool's";
    EXPECT_EQ(m_RetopoTool.Mesh.Faces.NValues, 1);
    EXPECT_TRUE(RetopoChunk() == ReadFile(f + "/rtp1.bin")) << "the retopology mesh comes back byte for byte";
    EXPECT_TRUE(UVChunk() == ReadFile(f + "/uvm1.bin")) << "the UV mesh comes back byte for byte";
    ASSERT_TRUE(SaveMesh(PMS, (f + "/again.hrb").c_str()));
    EXPECT_TRUE(UVChunk() == ReadFile(f + "/uvm1.bin")) << "saved again: the same bytes";
}

TEST(UVSceneEndToEnd, AFreshProcessLoadsAndSavesTheSameUVMeshBytes) {
    PrepareProcess();
    TempFolder folder("morv_uvscene");
    const std::string f = folder.Path();
    ptextest::BuildRow(PMS, 2, 1);
    ClusteredMesh& m = m_uv_map_Tool.Mesh;
    m.Clear();
    uvtest::UVFace(m, {{0.1f, 0.1f}, {0.4f, 0.1f}, {0.4f, 0.4f}, {0.1f, 0.4f}});
    uvtest::UVFace(m, {{0.6f, 0.6f}, {0.9f, 0.6f}, {0.9f, 0.9f}, {0.6f, 0.9f}});
    m.CreateTopoLists();
    m_uv_map_Tool.ExpandClusters();
    const Bytes chunk = UVChunk();
    ASSERT_GT(chunk.size(), 16u);
    WriteFile(f + "/uvm1.bin", chunk);
    // The retopology tool keeps a mesh of its own in the same file.
    m_RetopoTool.Mesh.Clear();
    uvtest::UVFace(m_RetopoTool.Mesh, {{0.2f, 0.2f}, {0.7f, 0.2f}, {0.5f, 0.8f}});
    m_RetopoTool.Mesh.CreateTopoLists();
    m_RetopoTool.ExpandClusters();
    WriteFile(f + "/rtp1.bin", RetopoChunk());
    ASSERT_TRUE(SaveMesh(PMS, (f + "/scene.hrb").c_str()));
    EXPECT_TRUE(morv_test::PassesInFreshProcess("UVSceneEndToEnd.DISABLED_SecondRun", kFolderVariable, f))
        << "the second process did not get the UV mesh back, or saved other bytes";
    m.Clear();
    m_RetopoTool.Mesh.Clear();
    PMS.Clear(true);
}

} // namespace
