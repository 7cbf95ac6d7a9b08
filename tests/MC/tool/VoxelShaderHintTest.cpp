// The shader picture hint: only "@@@SHD" hints are the tool's, a picture is loaded once while the
// same one is hovered and freed when another one is, and a picture that does not load draws
// nothing but still answers for the hint.
#include "tests/MC/tool/VoxelToolFixture.h"
#include "tests/MC/volume/ModalAnswers.h"

#include "framework/render/cRecordingDevice.h"

namespace {

// The prefix has to stand at the very start and in this order, so "SHD@@@" is refused as well as
// another "@@@" word. The height is only bounded from below, because the text adds to it.
TEST(VoxelShaderHint, OnlyShaderHintsAreTheToolsAndTheirSizeHoldsTheUsageText) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    int w = 0, h = 0;
    EXPECT_FALSE(m_VoxelSculptTool.GetSpecificHintRect("@@@OTHER", w, h));
    EXPECT_FALSE(m_VoxelSculptTool.HandleUnusualHint("SHD@@@", 0, 0));
    ASSERT_TRUE(m_VoxelSculptTool.GetSpecificHintRect("@@@SHDShaders/Custom/Clay/mcubes_256.tga", w, h));
    EXPECT_EQ(w, 260);
    EXPECT_GT(h, 280) << "the picture and at least one line of text";
}

// Follows one picture through its life: loaded on the first hover, kept while the name stays the
// same, and freed when another name arrives, even if that one fails to load.
TEST(VoxelShaderHint, ThePictureIsLoadedOnceWhileTheSameShaderIsHovered) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    auto* device = static_cast<comms::cRecordingDevice*>(comms::cRender::GetInstance());
    VoxelSculptTool& tool = m_VoxelSculptTool;
    // Counted before the first hint, so the later `frees + 1` also shows that the first load freed
    // nothing.
    const int frees = device->CountCalls("FreeTexture");
    EXPECT_TRUE(tool.HandleUnusualHint("@@@SHDShaders/Custom/Clay/mcubes_256.tga", 10, 10));
    const auto loadsOf = [&](const std::string& name) {
        int n = 0;
        // Calls recorded without a text are passed over, since Texts[0] would not exist for them.
        for (const auto* call : device->CallsNamed("GetTextureID"))
            if (!call->Texts.empty() && call->Texts[0] == name) ++n;
        return n;
    };
    const int loads = loadsOf("Shaders/Custom/Clay/mcubes_256.tga");
    EXPECT_EQ(loads, 1);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(tool.HandleUnusualHint("@@@SHDShaders/Custom/Clay/mcubes_256.tga", 10, 10));
    EXPECT_EQ(loadsOf("Shaders/Custom/Clay/mcubes_256.tga"), 1) << "hovering again loads nothing";
    EXPECT_TRUE(tool.HandleUnusualHint("@@@SHDshaders/custom/CLAY/mcubes_256.tga", 10, 10)) << "the name's case does not count";
    // Both spellings are added up, so a reload under either name would make the sum 2.
    EXPECT_EQ(loadsOf("Shaders/Custom/Clay/mcubes_256.tga") + loadsOf("shaders/custom/CLAY/mcubes_256.tga"), 1);
    const int first = tool.CurrBigTexture;
    EXPECT_NE(first, -1);
    // The device now fails this name. The hint is still answered with true, and CurrBigTexture
    // becomes -1, the value for no picture.
    device->MissingTextures.insert("Shaders/Custom/Gone/mcubes_256.tga");
    EXPECT_TRUE(tool.HandleUnusualHint("@@@SHDShaders/Custom/Gone/mcubes_256.tga", 10, 10));
    EXPECT_EQ(device->CountCalls("FreeTexture"), frees + 1) << "the previous picture is freed";
    EXPECT_EQ(tool.CurrBigTexture, -1);
    device->MissingTextures.clear();
    tool.CurrBigTexName = "";
}

}  // namespace
