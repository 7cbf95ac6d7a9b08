// A scene file whose UV chunk (or retopology chunk) holds one face of a quarter of a million
// corners, opened as a user opens a scene: whether the corners cycle over three vertices (so the
// same three edges come back again and again) or all differ, the check of the chunk and its load
// take linear time; a face that claims more corners than its chunk holds is refused by the
// file's name as fast, with both tools' meshes kept.
#include "tests/retopo/mesh/MeshFixtures.h"
#include "tests/support/LinearTime.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/io/SceneFileBlocks.h"

#include "framework/platform/cLog.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "tools/io/SceneLoader.h"
#include "tools/io/SceneWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using scenetest::Bytes;

constexpr unsigned kCorners = 255000;

class HugeFaceScene : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool installed = [] {
            InitClassList();
            InstallRetopoTool();
            InstallUV_map_Tool();
            return true;
        }();
        (void)installed;
        InstallUVToolHooks();
        ForgetLastFamilyTool();
        comms::cRender::SetInstance(&device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::RegisterAppVertexFormats();
        PMS.Clear(false);
    }
    void TearDown() override {
        m_uv_map_Tool.Mesh.Clear();
        m_RetopoTool.Mesh.Clear();
        m_RetopoTool.Strokes.Clear();
        PMS.Clear(false);
        comms::cRender::Free(false);
        comms::cRender::SetInstance(nullptr);
        RetopoMeshHooks::uvtool = nullptr;
        RetopoMeshHooks::ExpandClusters = nullptr;
    }

    /// The log's text from `from` on.
    static std::string LogFrom(size_t from) {
        const comms::cStr* log = comms::cLog::GetLog();
        const std::string all = log != nullptr && log->ToCharPtr() != nullptr ? log->ToCharPtr() : "";
        return from < all.size() ? all.substr(from) : std::string();
    }
    static size_t LogLength() { return size_t(comms::cLog::GetLog()->Length()); }

    comms::cRecordingDevice device;
};

// One face whose corner i is vertex i % 3 (three edges again and again) or vertex i, islands
// built as after every load.
void HugeFace(UV_map_Tool& tool, bool cycling) {
    tool.Mesh.Clear();
    using Ring = unsigned (*)(unsigned);
    const Ring ring = cycling ? Ring([](unsigned i) { return i % 3; }) : Ring([](unsigned i) { return i; });
    retopotest::HugeFace(tool.Mesh, cycling ? 3 : kCorners, kCorners, ring);
    tool.Mesh.CreateTopoLists();
    tool.Mesh.CalcFacesNormals();
    tool.ExpandClusters();
}

TEST_F(HugeFaceScene, AChunkOfOneHugeFaceOpensOrIsRefusedInLinearTime) {
    const struct {
        const char* what;
        bool retopology;   // the face in the retopology tool's chunk, else in the UV tool's
        bool cycling;      // the corners cycle over 3 vertices, else they all differ
        bool claimsMore;   // the ring's count says twice its corners: more than the chunk holds
    } cases[] = {
        {"UV chunk, corners cycling over 3 vertices", false, true, false},
        {"UV chunk, corners all distinct", false, false, false},
        {"UV chunk, a ring claiming more corners than the chunk holds", false, true, true},
        {"retopology chunk, corners cycling over 3 vertices", true, true, false},
        {"retopology chunk, a ring claiming more corners than the chunk holds", true, true, true},
    };
    TempFolder folder("huge_face");
    for (const auto& c : cases) {
        UV_map_Tool& huge = c.retopology ? static_cast<UV_map_Tool&>(m_RetopoTool) : m_uv_map_Tool;
        UV_map_Tool& other = c.retopology ? m_uv_map_Tool : static_cast<UV_map_Tool&>(m_RetopoTool);
        HugeFace(huge, c.cycling);
        other.Mesh.Clear();
        retopotest::Cube(other.Mesh);
        other.ExpandClusters();
        const Bytes savedHuge = retopotest::Record(huge.Mesh), savedOther = retopotest::Record(other.Mesh);
        const std::string path = folder / "huge.hrb";
        ASSERT_TRUE(WriteSceneFile(PMS, path.c_str())) << c.what;
        if (c.claimsMore) {
            Bytes file = scenetest::ReadFile(path);
            const auto at = std::search(file.begin(), file.end(), savedHuge.begin(), savedHuge.end());
            ASSERT_NE(at, file.end()) << c.what << ": the chunk holds the record";
            const size_t ringCount = retopotest::RecordCountOffsets(savedHuge)[8];
            scenetest::PutU32(file, size_t(at - file.begin()) + ringCount, 2 * kCorners + 1);
            scenetest::WriteFile(path, file);
        }

        // The open scene: other meshes in both tools.
        huge.Mesh.Clear();
        retopotest::Grid(huge.Mesh, 2);
        huge.ExpandClusters();
        other.Mesh.Verts[0] = comms::cVec3(5, 5, 5);
        const Bytes openHuge = retopotest::Record(huge.Mesh), openOther = retopotest::Record(other.Mesh);

        const size_t logStart = LogLength();
        const auto start = std::chrono::steady_clock::now();
        const bool opened = LoadMesh(PMS, path.c_str());
        EXPECT_LT(testsupport::SecondsSince(start), testsupport::kLinearTimeBound) << c.what;
        if (c.claimsMore) {
            EXPECT_FALSE(opened) << c.what;
            EXPECT_NE(LogFrom(logStart).find("Can't load " + path), std::string::npos) << c.what << ": " << LogFrom(logStart);
            EXPECT_EQ(retopotest::Record(huge.Mesh), openHuge) << c.what;
            EXPECT_EQ(retopotest::Record(other.Mesh), openOther) << c.what;
            continue;
        }
        ASSERT_TRUE(opened) << c.what << ": " << LogFrom(logStart);
        EXPECT_EQ(retopotest::Record(other.Mesh), savedOther) << c.what;
        ASSERT_EQ(huge.Mesh.Faces.NValues, 1) << c.what;
        if (!c.retopology) {
            EXPECT_EQ(retopotest::Record(huge.Mesh), savedHuge) << c.what;
            EXPECT_EQ(huge.Mesh.FaceVerts.size(0), int(kCorners) + 1) << c.what;
        }
    }
}

} // namespace
