// Tool chunks are offered to their tools' `CanLoadData` before the open scene is replaced: the
// tool sees exactly its payload (from memory, or from the file for big data), and a "no" refuses
// the file by name with nothing loaded and the open scene kept.
#include "SceneFileFixture.h"

#include "ClassEngine/reflection/BinStream.h"
#include "ui/tools/BasicTool.h"

#include <gtest/gtest.h>

namespace {

using namespace scenetest;

// Writes a short known payload while enabled; records what its check and its load were given.
class ChunkProbeTool : public BasicTool {
public:
    unsigned GetSaveMagic() override { return enabled ? UndoMaster::Tag("TSTC") : 0; }
    bool HasBigSaveDataSize() override { return big; }
    void SaveData(BinStream& s) override {
        for (unsigned char c : payload) s.WriteBYTE(c);
    }
    bool CanLoadData(BinStream& s) override {
        ++checks;
        seen.clear();
        for (size_t i = 0; i < payload.size() && s.BytesLeft() > 0; ++i) seen.push_back(s.ReadBYTE());
        return readable;
    }
    void LoadData(BinStream&) override { ++loads; }

    bool enabled = false, big = false, readable = true;
    Bytes payload{1, 2, 3, 250, 7};
    Bytes seen;
    int checks = 0, loads = 0;
};

ChunkProbeTool probe;

class SceneToolChunkCheck : public SceneFile {
protected:
    void SetUp() override {
        SceneFile::SetUp();
        static const bool installed = [] {
            BasicTool::InstallTool(&probe, "ChunkProbeTool");
            return true;
        }();
        (void)installed;
        BuildPainted(PMS);
        probe.enabled = true;
    }
    void TearDown() override {
        probe.enabled = probe.big = false;
        probe.readable = true;
        SceneFile::TearDown();
    }
};

TEST_F(SceneToolChunkCheck, TheToolIsAskedAboutItsOwnBytesAndItsNoRefusesTheFile) {
    struct Case {
        bool big, readable;
    };
    for (const Case c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        const std::string what = std::string(c.big ? "big data" : "memory") + (c.readable ? ", readable" : ", damaged");
        probe.big = c.big;
        probe.readable = true;
        probe.checks = probe.loads = 0;
        PMS.GetLayer(1)->Name.Assign("saved paint");
        const std::string path = Path(c.big ? "big.hrb" : "memory.hrb");
        const Bytes file = Saved(c.big ? "big.hrb" : "memory.hrb");
        ASSERT_NE(Find(BlocksOf(file), "TSTC"), nullptr) << what;
        PMS.GetLayer(1)->Name.Assign("open paint");
        probe.readable = c.readable;

        const size_t before = LogSince().size();
        EXPECT_EQ(LoadMesh(PMS, path.c_str()), c.readable) << what;
        const std::string logged = LogSince().substr(before);
        EXPECT_EQ(probe.checks, 1) << what;
        EXPECT_EQ(probe.seen, probe.payload) << what;
        EXPECT_EQ(probe.loads, c.readable ? 1 : 0) << what;
        if (c.readable) {
            EXPECT_STREQ(PMS.GetLayer(1)->Name.GetText(), "saved paint") << what;
        } else {
            EXPECT_EQ(Count(logged, "Can't load " + path + ": the TSTC block is damaged"), 1) << what << ": " << logged;
            EXPECT_STREQ(PMS.GetLayer(1)->Name.GetText(), "open paint") << what;
            EXPECT_EQ(PMS.Faces.NValues, 2) << what;
        }
    }
}

} // namespace
