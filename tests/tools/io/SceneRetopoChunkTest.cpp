// The retopology tool's chunk read through the scene loader: a file cut inside the chunk is refused
// with the open scene kept; a chunk whose own record or strokes end early, in a file that is
// otherwise whole, is reported by the file's name and keeps only what was read whole.
#include "SceneFileFixture.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "tests/retopo/mesh/MeshFixtures.h"
#include "ui/tools/FrameStep.h"

#include <gtest/gtest.h>

namespace {

using namespace scenetest;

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
        MemoryBinStream chunk;
        t.SaveData(chunk);
        chunkBytes = retopotest::Bytes(chunk);
        savedMesh = retopotest::Record(t.Mesh);
        meshBytes = savedMesh.size();
        good = Saved("good.hrb");
        const Block* rtp = Find(BlocksOf(good), "RTP1");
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

// The scene is replaced before the tools read their chunks, so the open retopology state is gone
// by then: a record cut short leaves the retopology empty, a whole record with damaged strokes is
// kept without them, and the file is named once either way.
TEST_F(SceneRetopoChunk, AChunkEndingEarlyInAWholeFileKeepsOnlyAWholeMeshRecord) {
    const std::string path = Path("short chunk.hrb");
    struct Case {
        const char* what;
        size_t keep;
        bool meshKept;
    };
    const Case cases[] = {
        {"inside the mesh record", meshBytes / 2, false},
        {"the record without strokes", meshBytes, true},
        {"inside the strokes", meshBytes + 6, true},
        {"one byte short", chunkBytes.size() - 1, true},
    };
    for (const Case& c : cases) {
        // The block's size says what it holds: only the retopology chunk itself is short.
        Bytes file(good.begin(), good.begin() + long(block.Offset + 8 + c.keep));
        PutU32(file, block.Offset + 4, unsigned(c.keep));
        file.insert(file.end(), good.begin() + long(block.Offset + 8 + block.Size), good.end());
        WriteFile(path, file);
        const size_t before = LogSince().size();
        EXPECT_TRUE(LoadMesh(PMS, path.c_str())) << c.what;
        const std::string logged = LogSince().substr(before);
        EXPECT_EQ(Count(logged, "damaged"), 1) << c.what << ": " << logged;
        EXPECT_EQ(Count(logged, "\"" + path + "\""), 1) << c.what << ": " << logged;
        if (c.meshKept) {
            EXPECT_EQ(retopotest::Record(t.Mesh), savedMesh) << c.what;
        } else {
            EXPECT_EQ(t.Mesh.Verts.NValues, 0) << c.what;
            EXPECT_EQ(t.Mesh.Faces.NValues, 0) << c.what;
        }
        EXPECT_EQ(t.Strokes.Strokes.NValues, 0) << c.what;
    }
    // The whole file brings the saved state back, strokes and all.
    ASSERT_TRUE(LoadMesh(PMS, Path("good.hrb").c_str())) << LogSince();
    MemoryBinStream again;
    t.SaveData(again);
    EXPECT_EQ(retopotest::Bytes(again), chunkBytes);
}

} // namespace
