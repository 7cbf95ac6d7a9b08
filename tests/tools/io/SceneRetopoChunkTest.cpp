// The retopology and UV tools' chunks read through the scene loader: a file cut inside a chunk,
// or whole but with a chunk whose own record or strokes end early or whose counts it cannot
// hold, is refused by the file's name with the open scene kept; a face of a quarter of a million
// corners opens in linear time.
#include "SceneFileFixture.h"
#include "tests/support/LinearTime.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "tests/retopo/mesh/MeshFixtures.h"
#include "ui/tools/FrameStep.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace {

using namespace scenetest;

// The file with one block's payload cut to its first `keep` bytes and the block's size saying so;
// the blocks after it are kept whole.
Bytes WithShortBlock(const Bytes& file, const Block& block, size_t keep) {
    Bytes out(file.begin(), file.begin() + long(block.Offset + 8 + keep));
    PutU32(out, block.Offset + 4, unsigned(keep));
    out.insert(out.end(), file.begin() + long(block.Offset + 8 + block.Size), file.end());
    return out;
}

Bytes StrokeBytes(DrawnLines& strokes) {
    MemoryBinStream s;
    strokes.Store(&s);
    return retopotest::Bytes(s);
}

class SceneRetopoChunk : public SceneFile {
protected:
    void SetUp() override {
        SceneFile::SetUp();
        static const bool installed = [] {
            InstallRetopoTool();
            return true;
        }();
        (void)installed;
        BuildPainted(PMS);
        // The saved retopology state: a cube and one stroke of two points.
        retopotest::Cube(t.Mesh);
        t.ExpandClusters();
        auto* stroke = new OneDrawnStroke;
        stroke->Points.Add(OneDrawnPoint{comms::cVec3(0, 0, 1), comms::cVec3(0, 0, 1)});
        stroke->Points.Add(OneDrawnPoint{comms::cVec3(1, 0, 1), comms::cVec3(0, 0, 1)});
        t.Strokes.Strokes.Add(stroke);
        BuildSavedExtra();
        MemoryBinStream chunk;
        t.SaveData(chunk);
        chunkBytes = retopotest::Bytes(chunk);
        savedMesh = retopotest::Record(t.Mesh);
        meshBytes = savedMesh.size();
        good = Saved("good.hrb");
        const std::vector<Block> blocks = BlocksOf(good);
        const Block* rtp = Find(blocks, "RTP1");
        ASSERT_NE(rtp, nullptr) << "the scene file carries the retopology chunk";
        block = *rtp;
        ASSERT_EQ(Bytes(good.begin() + long(block.Offset + 8), good.begin() + long(block.Offset + 8 + block.Size)),
                  chunkBytes);

        // The open scene differs from the file: another layer name, a moved vertex, no stroke.
        PMS.GetLayer(1)->Name.Assign("open paint");
        t.Mesh.Verts[0] = comms::cVec3(5, 5, 5);
        t.Strokes.Clear();
        openMesh = retopotest::Record(t.Mesh);
        openStrokes = StrokeBytes(t.Strokes);
        std::snprintf(LastMeshName, sizeof LastMeshName, "%s", "open.hrb");
    }
    void TearDown() override {
        LastMeshName[0] = 0;
        t.Mesh.Clear();
        t.Strokes.Clear();
        SceneFile::TearDown();
    }

    /// More of the saved state, made before the file is saved.
    virtual void BuildSavedExtra() {}

    void ExpectRetopologyKept(const std::string& what) {
        EXPECT_EQ(retopotest::Record(t.Mesh), openMesh) << what;
        EXPECT_EQ(StrokeBytes(t.Strokes), openStrokes) << what;
    }

    RetopoTool& t = m_RetopoTool;
    Bytes good, chunkBytes, savedMesh, openMesh, openStrokes;
    size_t meshBytes = 0;
    Block block;
};

TEST_F(SceneRetopoChunk, AFileCutInsideTheChunkIsRefusedWithTheOpenSceneKept) {
    const std::string path = Path("cut.hrb");
    // In the header, at the payload's start, inside the mesh record, between record and strokes,
    // inside the strokes and one byte short of the end.
    const size_t payload = block.Offset + 8;
    for (const size_t length : {block.Offset + 3, payload, payload + meshBytes / 2, payload + meshBytes,
                                payload + meshBytes + 6, payload + block.Size - 1}) {
        const std::string what = "cut at " + std::to_string(length);
        WriteFile(path, Bytes(good.begin(), good.begin() + long(length)));
        const size_t before = LogSince().size();
        EXPECT_FALSE(LoadMesh(PMS, path.c_str())) << what;
        const std::string logged = LogSince().substr(before);
        EXPECT_EQ(Count(logged, "Can't load " + path), 1) << what << ": " << logged;
        EXPECT_EQ(PMS.Faces.NValues, 2) << what;
        EXPECT_STREQ(PMS.GetLayer(1)->Name.GetText(), "open paint") << what;
        EXPECT_STREQ(LastMeshName, "open.hrb") << what;
        ExpectRetopologyKept(what);
    }
}

// Each tool is asked about its chunk before the scene is replaced: a chunk whose record or
// strokes end early in a file that is otherwise whole refuses the file, named once, with the open
// scene and retopology kept.
TEST_F(SceneRetopoChunk, AChunkEndingEarlyInAWholeFileIsRefusedWithTheOpenSceneKept) {
    const std::string path = Path("short chunk.hrb");
    struct Case {
        const char* what;
        size_t keep;
    };
    const Case cases[] = {
        {"inside the mesh record", meshBytes / 2},
        {"the record without strokes", meshBytes},
        {"inside the strokes", meshBytes + 6},
        {"one byte short", chunkBytes.size() - 1},
    };
    for (const Case& c : cases) {
        WriteFile(path, WithShortBlock(good, block, c.keep));
        const size_t before = LogSince().size();
        EXPECT_FALSE(LoadMesh(PMS, path.c_str())) << c.what;
        const std::string logged = LogSince().substr(before);
        EXPECT_EQ(Count(logged, "Can't load " + path + ": the RTP1 block is damaged"), 1) << c.what << ": " << logged;
        EXPECT_EQ(Count(logged, "damaged"), 1) << c.what << ": " << logged;
        EXPECT_EQ(PMS.Faces.NValues, 2) << c.what;
        EXPECT_STREQ(PMS.GetLayer(1)->Name.GetText(), "open paint") << c.what;
        EXPECT_STREQ(LastMeshName, "open.hrb") << c.what;
        ExpectRetopologyKept(c.what);
    }
    // The whole file brings the saved state back, strokes and all.
    ASSERT_TRUE(LoadMesh(PMS, Path("good.hrb").c_str())) << LogSince();
    MemoryBinStream again;
    t.SaveData(again);
    EXPECT_EQ(retopotest::Bytes(again), chunkBytes);
}

// The UV tool's chunk "UVM1" (its mesh record alone) is asked about the same way. Its check runs
// after the retopology tool's whole chunk was read as a trial, which must leave the tool's
// tweak modes as the user had them.
class SceneUVChunk : public SceneRetopoChunk {
protected:
    void SetUp() override {
        static const bool installed = [] {
            InstallUV_map_Tool();
            return true;
        }();
        (void)installed;
        SceneRetopoChunk::SetUp();
        uvMeshBytes = retopotest::Record(uv.Mesh).size();
        savedFaces = uv.Mesh.Faces.NValues;
        savedX = uv.Mesh.Verts[0].x;
        const std::vector<Block> blocks = BlocksOf(good);
        const Block* found = Find(blocks, "UVM1");
        ASSERT_NE(found, nullptr) << "the scene file carries the UV chunk";
        uvBlock = *found;
        ASSERT_EQ(uvBlock.Size, uvMeshBytes);
        // The records carry the active tool's modes: the open ones are taken with the open modes.
        t.TweakVerts = false;
        t.TweakFaces = true;
        uv.Mesh.Verts[0] = comms::cVec3(7, 7, 7);
        openUV = retopotest::Record(uv.Mesh);
        openMesh = retopotest::Record(t.Mesh);
    }
    void BuildSavedExtra() override {
        retopotest::Cube(uv.Mesh);
        t.TweakVerts = true;
        t.TweakEdges = t.TweakFaces = false;
    }
    void TearDown() override {
        uv.Mesh.Clear();
        SceneRetopoChunk::TearDown();
    }

    UV_map_Tool& uv = m_uv_map_Tool;
    Block uvBlock;
    size_t uvMeshBytes = 0;
    int savedFaces = 0;
    float savedX = 0;
    Bytes openUV;
};

TEST_F(SceneUVChunk, AShortUVChunkInAWholeFileIsRefusedWithTheOpenSceneKept) {
    const std::string path = Path("short uv.hrb");
    for (const size_t keep : {size_t(0), size_t(4), uvMeshBytes / 2, uvMeshBytes - 1}) {
        const std::string what = "UVM1 cut to " + std::to_string(keep);
        WriteFile(path, WithShortBlock(good, uvBlock, keep));
        const size_t before = LogSince().size();
        EXPECT_FALSE(LoadMesh(PMS, path.c_str())) << what;
        const std::string logged = LogSince().substr(before);
        EXPECT_EQ(Count(logged, "Can't load " + path + ": the UVM1 block is damaged"), 1) << what << ": " << logged;
        EXPECT_EQ(Count(logged, "damaged"), 1) << what << ": " << logged;
        EXPECT_EQ(PMS.Faces.NValues, 2) << what;
        EXPECT_STREQ(PMS.GetLayer(1)->Name.GetText(), "open paint") << what;
        EXPECT_STREQ(LastMeshName, "open.hrb") << what;
        EXPECT_EQ(retopotest::Record(uv.Mesh), openUV) << what;
        ExpectRetopologyKept(what);
        EXPECT_FALSE(t.TweakVerts) << what;
        EXPECT_TRUE(t.TweakFaces) << what;
    }
    // The whole file loads both meshes and the saved modes.
    ASSERT_TRUE(LoadMesh(PMS, Path("good.hrb").c_str())) << LogSince();
    EXPECT_EQ(uv.Mesh.Faces.NValues, savedFaces);
    EXPECT_EQ(uv.Mesh.Verts[0].x, savedX);
    EXPECT_EQ(retopotest::Record(t.Mesh), savedMesh);
    EXPECT_TRUE(t.TweakVerts);
    EXPECT_FALSE(t.TweakFaces);
}

} // namespace

namespace {

using namespace scenetest;

// A count or size of the chunk's mesh record set to what the file cannot hold (the file keeps its
// size): the file is refused by name, once, with the open scene and both tools' meshes kept.
TEST_F(SceneUVChunk, CountsAChunkCannotHoldAreRefusedByNameWithTheOpenSceneKept) {
    const std::string path = Path("hostile.hrb");
    for (const Block* b : {&block, &uvBlock}) {
        const std::string tag = b == &block ? "RTP1" : "UVM1";
        const size_t payload = b->Offset + 8;
        const Bytes record = b == &block ? savedMesh : Bytes(good.begin() + long(payload), good.begin() + long(payload + b->Size));
        for (const size_t at : retopotest::RecordCountOffsets(record)) {
            for (const unsigned hostile : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
                const std::string what = tag + " count at " + std::to_string(at) + " = " + std::to_string(hostile);
                Bytes file = good;
                PutU32(file, payload + at, hostile);
                WriteFile(path, file);
                const size_t before = LogSince().size();
                EXPECT_FALSE(LoadMesh(PMS, path.c_str())) << what;
                const std::string logged = LogSince().substr(before);
                EXPECT_EQ(Count(logged, "Can't load " + path + ": the " + tag + " block is damaged"), 1) << what << ": " << logged;
                EXPECT_EQ(PMS.Faces.NValues, 2) << what;
                EXPECT_STREQ(LastMeshName, "open.hrb") << what;
                ExpectRetopologyKept(what);
                EXPECT_EQ(retopotest::Record(uv.Mesh), openUV) << what;
            }
        }
    }
}

// A retopology mesh whose one face has a quarter of a million corners is saved and opened again
// as a user opens a scene: the check of its chunk and its load take linear time.
TEST_F(SceneRetopoChunk, AFaceOfAQuarterMillionCornersOpensInUnderASecond) {
    constexpr int kCorners = 255000;
    t.Mesh.Clear();
    t.Strokes.Clear();
    DynArray<unsigned int, 15> ring;
    for (int i = 0; i < kCorners; ++i) {
        const float a = float(i) * 6.2831853f / float(kCorners);
        ring.Add(retopotest::AddVert(t.Mesh, std::cos(a), std::sin(a), 0));
    }
    t.Mesh.FromDA(t.Mesh.GetNewFace(0, 0), ring);
    t.Mesh.CreateTopoLists();
    t.Mesh.CalcFacesNormals();
    const Bytes big = Saved("big.hrb");
    ASSERT_FALSE(big.empty());
    t.Mesh.Clear();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(LoadMesh(PMS, Path("big.hrb").c_str())) << LogSince();
    EXPECT_LT(testsupport::SecondsSince(start), testsupport::kLinearTimeBound);
    ASSERT_EQ(t.Mesh.Faces.NValues, 1);
    EXPECT_EQ(t.Mesh.Verts.NValues, kCorners);
}

} // namespace
