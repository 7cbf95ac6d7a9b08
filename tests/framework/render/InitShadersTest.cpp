// The start-up shader list: shaders found again without compiling, a repeated request, and the
// request log started fresh.
#include "framework/render/InitShaders.h"
#include "tests/framework/render/FacadeFixture.h"

namespace {

class InitShadersTest : public FacadeFixture {};

TEST_F(InitShadersTest, StartUpShadersAreFoundAgainAndTheOldLogIsGone) {
    WriteShader("Font");
    WriteShader("sphere");
    Write("UnknownShaders.txt", "old\n");
    LoggingStarted = false;
    InitShaders();
    EXPECT_TRUE(LoggingStarted);
    EXPECT_FALSE(std::filesystem::exists(root + "/UnknownShaders.txt"));

    const size_t built = device->Shaders.size();
    const int font = comms::cRender::GetShaderID("Font", comms::cVertex::PositionColoredTextured::FormatID, nullptr);
    EXPECT_GE(font, 0);
    EXPECT_EQ(device->Shaders.size(), built);

    std::vector<std::pair<std::string, std::string>> spheres;
    for (const auto* c : device->CallsNamed("GetShaderID"))
        if (c->Texts[0] == "sphere") spheres.emplace_back(c->Texts[0], c->Texts[1]);
    EXPECT_EQ(spheres.size(), 2u);
    int sphereShaders = 0;
    for (const auto& s : device->Shaders) sphereShaders += s.Name == "sphere";
    EXPECT_EQ(sphereShaders, 1);
}

} // namespace
