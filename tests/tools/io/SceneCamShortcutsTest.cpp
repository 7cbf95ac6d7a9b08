// The camera shortcuts in the scene file: one "CMSC" block, written by the standard pen alone,
// that brings the shortcuts back; a damaged or hostile block loads no shortcut while the rest of
// the scene loads.
#include "SceneFileFixture.h"

#include "paint/tools/AirbrushTool.h"
#include "paint/tools/ChangeColorTool.h"
#include "paint/tools/StdPenTool.h"

#include <gtest/gtest.h>

namespace {

using namespace scenetest;
using S = StdPenTool;

// The set-up saves a painted scene with two camera shortcuts, keeps the file's bytes and empties
// the shortcut list, so shortcuts seen after a load can only come from the file. One test reads
// the block's bytes and loads the scene back, the other swaps the block for damaged ones. The list
// is a static of StdPenTool, shared between tests, so it is cleared at tear-down too.
class SceneCamShortcuts : public SceneFile {
protected:
    void SetUp() override {
        SceneFile::SetUp();
        BasicTool::InstallTool(&m_Stdpen, "StdPen");
        BasicTool::InstallTool(&m_Airbrush, "Airbrush");
        BasicTool::InstallTool(&m_ChangeColor, "ChangeColor");
        BuildPainted(PMS);
        for (float d : {10.0f, 20.0f}) {
            auto* s = new CameraShortcut;
            s->m_ToEye = d;
            S::CamShortcuts.Add(s);
        }
        good = Saved("good.hrb");
        m_Stdpen.OnClear();
    }
    void TearDown() override {
        m_Stdpen.OnClear();
        SceneFile::TearDown();
    }
    // The distances 10 and 20 stand for the shortcuts, so a lost, doubled or swapped one shows in
    // the result.
    static std::vector<float> Order() {
        std::vector<float> out;
        for (int i = 0; i < S::CamShortcuts.NValues; ++i) out.push_back(S::CamShortcuts[i]->m_ToEye);
        return out;
    }
    Bytes good;
};

TEST_F(SceneCamShortcuts, OneBlockHoldsTheShortcutsAndBringsThemBack) {
    const std::vector<Block> blocks = BlocksOf(good);
    int count = 0;
    for (const Block& b : blocks) count += b.Tag == "CMSC" ? 1 : 0;
    EXPECT_EQ(count, 1) << "the airbrush and change-colour tools write none";
    const Block* cmsc = Find(blocks, "CMSC");
    ASSERT_NE(cmsc, nullptr);
    EXPECT_EQ(TagAt(good, cmsc->Offset), "CMSC");
    EXPECT_EQ(good[cmsc->Offset], 0x43);
    // The tag is stored last letter first: the second byte is 'S', where reading order would put
    // 'M'.
    EXPECT_EQ(good[cmsc->Offset + 1], 0x53);
    // The payload starts 8 bytes after the block's offset with a four-byte length, and the text
    // fills the rest.
    EXPECT_EQ(U32(good, cmsc->Offset + 8), cmsc->Size - 4) << "the length counts the closing zero byte";
    EXPECT_EQ(good[cmsc->Offset + 8 + cmsc->Size - 1], 0);
    ASSERT_TRUE(LoadMesh(PMS, Path("good.hrb").c_str()));
    EXPECT_EQ(Order(), (std::vector<float>{10, 20}));
}

TEST_F(SceneCamShortcuts, ADamagedBlockLoadsNoShortcutAndTheSceneLoads) {
    const std::vector<Block> blocks = BlocksOf(good);
    const Block* cmsc = Find(blocks, "CMSC");
    ASSERT_NE(cmsc, nullptr);
    const Bytes sound(good.begin() + long(cmsc->Offset + 8), good.begin() + long(cmsc->Offset + 8 + cmsc->Size));
    // The block that follows it, so that the damaged one takes its place.
    std::string next;
    for (size_t i = 0; i + 1 < blocks.size(); ++i)
        if (blocks[i].Tag == "CMSC") next = blocks[i + 1].Tag;
    const auto withLength = [&](unsigned length) {
        Bytes b = sound;
        PutU32(b, 0, length);
        return b;
    };
    ASSERT_GT(sound.size(), 8u);
    Bytes unclosed = sound;
    unclosed[sound.size() - 1] = '>';
    // The true length is the payload size less 4, so the first case claims four bytes too many.
    // 0xFFFFFFF0 is -16 when read as signed, and adding 16 wraps it to 0 in 32 bits. Two bytes
    // cannot even hold the length.
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"a length beyond the block", withLength(unsigned(sound.size()))},
        {"a hostile length", withLength(0xFFFFFFF0u)},
        {"no text", withLength(0)},
        {"a text without its zero byte", unclosed},
        {"only two bytes", Bytes{7, 0}},
    };
    for (const auto& [what, payload] : cases) {
        SCOPED_TRACE(what);
        // Shortcuts and mesh are emptied before each case, so the checks below cannot pass or fail
        // on what an earlier load left.
        m_Stdpen.OnClear();
        PMS.Clear(false);
        WriteFile(Path("bad.hrb"), Inserted(Without(good, {"CMSC"}), next, "CMSC", payload));
        ASSERT_TRUE(LoadMesh(PMS, Path("bad.hrb").c_str())) << LogSince();
        EXPECT_TRUE(Order().empty());
        // Both counts match the painted scene, so the damaged block does not cost the scene its
        // faces or layers.
        EXPECT_EQ(PMS.Faces.NValues, 2);
        EXPECT_EQ(PMS.Layers.NValues, 2);
    }
}

}  // namespace
