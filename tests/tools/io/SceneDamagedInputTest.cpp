// Damaged and hostile scene files: cut at every sixty-fourth of their length, with counts that
// the bytes do not hold, or of another kind. Each is refused with one log line naming it, and
// the open scene keeps its faces, its volume and its name.
#include "SceneFileFixture.h"

#include "MC/volume/VolumeObject.h"
#include "paint/texels/ModelPointsScope.h"
#include "ui/tools/FrameStep.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace scenetest;

class DamagedScene : public SceneFile {
protected:
    void SetUp() override {
        SceneFile::SetUp();
        BuildPainted(PMS);
        good = Saved("good.hrb");
        volume = NewVolume("kept");
        BlockCell(*volume, 0, 0, 0, 7);
        CurVObj = volume;
        std::snprintf(LastMeshName, sizeof LastMeshName, "%s", "open.hrb");
    }
    void TearDown() override {
        LastMeshName[0] = 0;
        SceneFile::TearDown();
    }

    // The file is refused, once in the log by name, and the open scene is what it was.
    void ExpectRefused(const Bytes& file, const std::string& what) {
        SCOPED_TRACE(what);
        const std::string path = Path("bad.hrb");
        WriteFile(path, file);
        const size_t before = LogSince().size();
        EXPECT_FALSE(LoadMesh(PMS, path.c_str()));
        const std::string logged = LogSince().substr(before);
        EXPECT_EQ(Count(logged, path), 1) << logged;
        EXPECT_EQ(Count(logged, "Can't load " + path), 1) << logged;
        EXPECT_EQ(PMS.Faces.NValues, 2);
        EXPECT_EQ(PMS.Layers.NValues, 2);
        EXPECT_EQ(CurVObj, volume);
        EXPECT_NE(volume->GetCell(0, 0, 0, false, false, false), nullptr);
        EXPECT_STREQ(LastMeshName, "open.hrb");
    }

    Bytes good;
    VolumeObject* volume = nullptr;
};

TEST_F(DamagedScene, AFileCutAtAnySixtyFourthIsRefused) {
    for (int k = 0; k < 64; ++k) {
        const size_t length = good.size() * size_t(k) / 64;
        // A cut that happens to fall between blocks leaves a sound, shorter file.
        bool between = length == 8;
        for (const Block& b : BlocksOf(good)) between = between || b.Offset + 8 + b.Size == length;
        if (between) continue;
        ExpectRefused(Bytes(good.begin(), good.begin() + long(length)), "cut at " + std::to_string(length));
    }
}

TEST_F(DamagedScene, CountsAndIndicesTheFileCannotHoldAreRefused) {
    const Block geometry = *Find(BlocksOf(good), "SAR7");
    const size_t payload = geometry.Offset + 8;
    const std::pair<const char*, std::function<void(Bytes&)>> cases[] = {
        {"a corner count beyond the file", [&](Bytes& b) { PutU32(b, payload + 8, 0x10000000u); }},
        {"a vertex count beyond the file", [&](Bytes& b) { PutU32(b, payload + 12, 0x7FFFFFFFu); }},
        {"a corner naming a vertex that is not there", [&](Bytes& b) { PutU32(b, payload + 20, 99); }},
        {"a block size beyond the file", [&](Bytes& b) { PutU32(b, geometry.Offset + 4, geometry.Size + 1000); }},
        {"a content block shorter than its size",
         [&](Bytes& b) {
             const Block rndr = *Find(BlocksOf(b), "RNDR");
             PutU32(b, rndr.Offset + 4, 4);
         }},
        {"a first word other than MESH", [&](Bytes& b) { b[0] = 'X'; }},
    };
    for (const auto& [what, damage] : cases) {
        Bytes bad = good;
        damage(bad);
        ExpectRefused(bad, what);
    }
    ExpectRefused(Bytes(), "an empty file");
}

// Texel stores whose layer ids the mesh cannot hold, whose size no texture takes or whose
// blocks the store cannot hold, each appended to the sound file; the sound store loads.
TEST_F(DamagedScene, TexelStoresTheMeshCannotHoldAreRefused) {
    const std::pair<const char*, std::pair<const char*, Bytes>> cases[] = {
        {"a layer id above the largest", {"MAQ2", TexelStore(32, 32, {{0, 0}}, PolyMesh::kLargestLayerID + 1)}},
        {"an older layer id below 0", {"MAQ1", OlderTexelStore(0xFFFFFFFFu)}},
        {"an older layer id above the largest", {"MAQ1", OlderTexelStore(40000)}},
        {"a store wider than any texture", {"MAQ2", TexelStore(40000, 16, {{0, 0}}, 1)}},
        {"more blocks than the store has places", {"MAQ2", TexelStore(16, 16, {{0, 0}, {0, 0}}, 1)}},
        {"blocks in a store without texels", {"MAQ2", TexelStore(0, 0, {{0, 0}}, 1)}},
    };
    for (const auto& [what, block] : cases) ExpectRefused(Inserted(good, "none", block.first, block.second), what);
    WriteFile(Path("sound.hrb"), Inserted(good, "none", "MAQ2", TexelStore(32, 32, {{0, 0}, {1, 1}}, 1)));
    ASSERT_TRUE(LoadMesh(PMS, Path("sound.hrb").c_str())) << LogSince();
    ASSERT_NE(PMS.GetMPS(0), nullptr);
    EXPECT_NE(PMS.GetMPS(0)->FindQuad(1, 1), nullptr);
}

TEST_F(DamagedScene, AMissingFileIsRefused) {
    EXPECT_FALSE(LoadMesh(PMS, Path("none.hrb").c_str()));
    EXPECT_EQ(Count(LogSince(), "Can't load " + Path("none.hrb")), 1);
    EXPECT_EQ(PMS.Faces.NValues, 2);
}

} // namespace
