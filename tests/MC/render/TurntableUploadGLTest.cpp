// The gallery turntable rendered with the OpenGL device: its 32 frames become the fields of the
// upload page; without an upload address, or when the page cannot be written, no page is opened
// and the user is told.
#include "VolumeFrameFixture.h"
#include "tests/MC/volume/WorkFolder.h"

#include "MC/render/AORenderer.h"
#include "MC/render/RenderParams.h"
#include "MC/render/Turntables.h"
#include "framework/core/CoreHooks.h"
#include "framework/images/cImages.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cSettings.h"
#include "ui/widgets/ScreenshotUpload.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace rendertest;

// Replaces the two ways out of an upload, opening the page and showing a message, with lambdas
// that note what they were given. Each test then checks which of the two happened.
class TurntableUpload : public RenderFrame {
protected:
    void SetUp() override {
        RenderFrame::SetUp();
        if (IsSkipped()) return;
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        RParam.reset_class(&RParam);
        RParam.MaxRenederSteps = 1;
        AOR.FreeTextures();
        // The lists are static because lambdas without captures fill them. They outlive a single
        // test and have to be emptied here.
        opened.clear();
        told.clear();
        ScreenshotUploadHooks::OpenPage = [](const char* page) { opened.push_back(page); };
        comms::cCoreHooks::MessageBox = [](const char* text, const char*, int) {
            told.push_back(text);
            return 1;
        };
        // Settings are created only if there are none, and owned remembers that. TearDown then
        // deletes only what this fixture made.
        if (comms::g_Settings == nullptr) {
            owned = new comms::cSettings;
            comms::g_Settings = owned;
        }
        page = GetSafeUserFolder("RenderedImages/upload.html");
        // remove_all and not remove, because one test puts a directory with content at this path.
        std::filesystem::remove_all(page);
    }
    void TearDown() override {
        ScreenshotUploadHooks::OpenPage = nullptr;
        comms::cCoreHooks::MessageBox = nullptr;
        // Done before owned is deleted. Settings that existed earlier live on after the test and
        // must not keep its address.
        if (comms::g_Settings != nullptr) comms::g_Settings->ScreenshotUploadEndpoint = "";
        if (owned != nullptr) {
            comms::g_Settings = nullptr;
            delete owned;
        }
        // With an error code the removal reports a failure instead of throwing out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(page, ignored);
        AOR.FreeTextures();
        RParam.reset_class(&RParam);
        RenderFrame::TearDown();
    }
    static inline std::vector<std::string> opened, told;
    comms::cSettings* owned = nullptr;
    std::string page;
};

TEST_F(TurntableUpload, FramesBecomeThePageFields) {
    comms::g_Settings->ScreenshotUploadEndpoint = "https://example.invalid/upload";
    UplTurn2(1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], page);
    std::ifstream in(page);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields are numbered from 0, so a field 31 and no field 32 mean 32 frames. The last picture
    // on disk is accordingly 000031.jpg.
    EXPECT_NE(text.find("name=\"31\"value=\""), std::string::npos);
    EXPECT_EQ(text.find("name=\"32\"value=\""), std::string::npos);
    EXPECT_NE(text.find("action=\"https://example.invalid/upload\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(GetSafeUserFolder("RenderedImages/temp_turn/000031.jpg")));
    EXPECT_FALSE(RParam.RenderFramesSeq) << "the user's settings are back";
}

TEST_F(TurntableUpload, NoAddressWritesNoPage) {
    UplTurn2(1);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(std::filesystem::exists(page));
    // A single message, and it names the setting that the user has to fill in.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("ScreenshotUploadEndpoint"), std::string::npos);
}

TEST_F(TurntableUpload, UnwritablePageIsShownAndNothingIsOpened) {
    comms::g_Settings->ScreenshotUploadEndpoint = "https://example.invalid/upload";
    // A directory that is not empty now occupies the page's path, so no file can be opened for
    // writing there.
    std::filesystem::create_directories(page + "/blocker");
    UplTurn2(1);
    EXPECT_TRUE(opened.empty()) << "no stale page is opened";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("upload.html"), std::string::npos);
}

} // namespace
