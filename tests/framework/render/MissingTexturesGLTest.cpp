// Files that fail to load as textures: each is read and logged once, whatever its spelling, and
// answers "none" from then on without the disk being asked, until the memory is cleared.
#include "cRenderGLTestFixture.h"

#include <string>

using namespace comms;
using namespace gltest;

namespace {

class MissingTextureTest : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        if (IsSkipped()) return;
        linear = cRender::GetSamplerStateID(cFilter::Linear, cAddressMode::Clamp, cAddressMode::Clamp, cAddressMode::Clamp);
        wrapped = cRender::GetSamplerStateID(cFilter::Linear, cAddressMode::Wrap, cAddressMode::Wrap, cAddressMode::Wrap);
    }
    // How often the log gained `text` since the test began.
    int TimesLogged(const std::string& text) const {
        const std::string log(cLog::GetLog()->ToCharPtr());
        int n = 0;
        for (size_t at = log.find(text, logStart); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
    int linear = -1, wrapped = -1;
};

TEST_F(MissingTextureTest, AFailedFileIsReadAndLoggedOnceUnderEverySpellingAndSampler) {
    const char* spellings[] = {"Textures/dark/gone.tst", "textures\\dark\\gone.tst", "TEXTURES/Dark\\GONE.tst"};
    for (int round = 0; round < 3; ++round) {
        for (const char* name : spellings) {
            SCOPED_TRACE(name);
            EXPECT_EQ(cRender::GetTextureID(name, linear), -1);
            EXPECT_EQ(cRender::GetTextureID(name, wrapped), -1);
        }
    }
    EXPECT_EQ(TimesLogged("Can't load"), 1);

    // The file appearing later changes nothing: the disk is not asked again ...
    Write("Textures/dark/gone.tst", "4 4 10 20 30 255");
    EXPECT_EQ(cRender::GetTextureID("Textures/dark/gone.tst", linear), -1);
    // ... until a caller that wrote it clears the memory.
    cRender::ForgetMissingTextures();
    EXPECT_GE(cRender::GetTextureID("textures\\dark\\gone.tst", linear), 0);
}

TEST_F(MissingTextureTest, LoadableFilesAndBadRequestsAreNotRemembered) {
    Write("Textures/brick.tst", "4 4 10 20 30 255");
    const int brick = cRender::GetTextureID("Textures/brick.tst", linear);
    ASSERT_GE(brick, 0);
    EXPECT_EQ(cRender::GetTextureID("Textures/brick.tst", linear), brick);
    // A freed texture is loaded afresh, not taken for a missing file.
    cRender::FreeTexture(brick);
    EXPECT_GE(cRender::GetTextureID("Textures/brick.tst", linear), 0);

    // A request with no sampler state fails without saying anything about the file.
    Write("Textures/stone.tst", "4 4 10 20 30 255");
    EXPECT_EQ(cRender::GetTextureID("Textures/stone.tst", -1), -1);
    EXPECT_GE(cRender::GetTextureID("Textures/stone.tst", linear), 0);
    EXPECT_EQ(cRender::GetTextureID("", linear), -1);
    EXPECT_EQ(cRender::GetTextureID(nullptr, linear), -1);
}

TEST_F(MissingTextureTest, AFreshDeviceAsksAgain) {
    EXPECT_EQ(cRender::GetTextureID("Textures/late.tst", linear), -1);
    Write("Textures/late.tst", "4 4 10 20 30 255");
    cRender::Free(false);
    ASSERT_TRUE(cRender::Init(nullptr, 0));
    const int sampler = cRender::GetSamplerStateID(cFilter::Linear, cAddressMode::Clamp, cAddressMode::Clamp,
                                                   cAddressMode::Clamp);
    EXPECT_GE(cRender::GetTextureID("Textures/late.tst", sampler), 0);
}

} // namespace
