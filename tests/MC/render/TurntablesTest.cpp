// Turntables: the limits of their parameter boxes, the upload page's fields, and that the render
// settings are the user's own again after a turntable, whatever becomes of it.
#include "RecordingFixture.h"

#include "MC/render/AORenderer.h"
#include "MC/render/Turntables.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cSettings.h"
#include "framework/render/cViewer.h"
#include "ui/widgets/ScreenshotUpload.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace {

using rendertest::RecordingTest;

// OnChangeMember is called directly with the name of the edited member, as an edit in the box
// would do. It limits the frame count and copies the frame size to RSizeX and RSizeY.
TEST(TurntableBoxes, FrameCountsAndOutlineFollowTheEdits) {
    TSC.NumFramesInSequence = 0;
    TSC.FrameResolutionX = 800;
    TSC.FrameResolutionY = 600;
    TSC.OnChangeMember(nullptr, nullptr, nullptr, "NumFramesInSequence");
    EXPECT_EQ(TSC.NumFramesInSequence, 1);
    EXPECT_EQ(RSizeX, 800);
    EXPECT_EQ(RSizeY, 600);
    // The count is held between 1 and 512: 600 becomes 512, 0 and -5 become 1, and 100 stays.
    // Resolution 0 stands for 640 x 480 and 1 for 1280 x 720. Both boxes write the same RSizeX and
    // RSizeY, so the latest edit decides.
    struct Case {
        int frames, kept;
        unsigned resolution;
        int w, h;
    } cases[] = {{600, 512, 0, 640, 480}, {0, 1, 1, 1280, 720}, {-5, 1, 0, 640, 480}, {100, 100, 1, 1280, 720}};
    for (const Case& c : cases) {
        YTparams.NumFramesInSequence = c.frames;
        YTparams.FrameResolution = c.resolution;
        YTparams.OnChangeMember(nullptr, nullptr, nullptr, "NumFramesInSequence");
        EXPECT_EQ(YTparams.NumFramesInSequence, c.kept) << c.frames;
        EXPECT_EQ(RSizeX, c.w);
        EXPECT_EQ(RSizeY, c.h);
    }
    // Puts the defaults back, which are checked here and also undo the edits made above to this
    // global object.
    TSC.reset_class(&TSC);
    EXPECT_STREQ(TSC.SequenceName.GetText(), "render");
    EXPECT_EQ(TSC.NumFramesInSequence, 64);
}

// Ten bytes take 16 characters; each frame is a hidden field named by its index, without a blank
// before its value.
TEST(TurntablePageText, FieldsAsTheServiceExpects) {
    const unsigned char ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::string b64 = UploadBase64(ten, sizeof(ten));
    EXPECT_EQ(b64.size(), 16u);
    // Ten bytes are three groups of three and one byte over. That byte is filled up with two zero
    // bytes, so the text ends in "CgAA", where standard Base64 would write "Cg==".
    EXPECT_EQ(b64, "AQIDBAUGBwgJCgAA");
    // The second argument chooses the page: -1 the gallery, 0 and 1 the two video services. The
    // frames' fields are named "0" and "1" after their place in the list.
    const std::string gallery = TurntablePage({b64, "QQ"}, -1, "https://example.invalid/up?a=1&b=2");
    EXPECT_NE(gallery.find("<input type=\"hidden\" name=\"0\"value=\"" + b64 + "\">\n"), std::string::npos);
    EXPECT_NE(gallery.find("name=\"1\"value=\"QQ\">"), std::string::npos);
    EXPECT_NE(gallery.find("name=\"imageUpload\" enctype=\"multipart/form-data\" method=\"post\""), std::string::npos);
    // The address stands inside an HTML attribute, so its & has to be written as &amp;.
    EXPECT_NE(gallery.find("action=\"https://example.invalid/up?a=1&amp;b=2\""), std::string::npos);
    EXPECT_NE(gallery.find("temp_turn/000000.jpg"), std::string::npos);
    EXPECT_NE(gallery.find("UploadTurntable"), std::string::npos);
    EXPECT_EQ(gallery.find("name=\"-1\""), std::string::npos);
    EXPECT_EQ(gallery.find("swf"), std::string::npos) << "no plug-in viewer";

    const std::string video = TurntablePage({b64}, 1, "https://example.invalid/");
    // The video page sends the first frame an extra time, under the name "-1". The gallery page
    // must not have that field, as checked above.
    const size_t first = video.find("name=\"-1\"value=\"" + b64 + "\">");
    const size_t middle = video.find("name=\"img_title\" maxlength=\"50\"");
    const size_t frame0 = video.find("name=\"0\"value=");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(middle, std::string::npos);
    // The order on the page matters: the extra frame comes before the title box, and the numbered
    // frames follow it.
    EXPECT_LT(first, middle);
    EXPECT_LT(middle, frame0);
    EXPECT_NE(video.find("name=\"img_description\" maxlength=\"150\""), std::string::npos);
    EXPECT_NE(video.find("<select name=\"video_fps\"><option value=\"7\">"), std::string::npos);
    EXPECT_NE(video.find("<select name=\"turns\">"), std::string::npos);
    EXPECT_NE(video.find("name=\"ImageAction\"value=\"UploadToVimeo\""), std::string::npos);
    EXPECT_NE(video.find("name=\"ImageAction2\"value=\"DeleteJPGFiles\""), std::string::npos);
    // An empty frame list still gives a page with its button.
    EXPECT_NE(TurntablePage({}, 0, "x").find("UploadToYoutube"), std::string::npos);
}

// Gives the turntables a camera and a current volume on the recording device, and collects the
// messages they show.
class Turntable : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        shown.clear();
        comms::cCoreHooks::MessageBox = [](const char* text, const char*, int) {
            // A null text is stored as an empty string, since a std::string cannot be built from a
            // null pointer.
            shown.push_back(text != nullptr ? text : "");
            return 1;
        };
        viewer = std::make_unique<comms::cViewer>();
        viewer->SetLookAtViewProjection(comms::cVec3(0, 5, 50), comms::cVec3(0, 0, 0), 60, comms::cRect(0, 0, 64, 48), 1,
                                        1000);
        comms::cRender::SetViewer(viewer.get());
        SetupVPTM();
        CurVObj = &volume;
        AOR.FreeTextures();
    }
    void TearDown() override {
        AOR.FreeTextures();
        // The current volume and the viewer are members of the fixture, which is destroyed after
        // TearDown. The globals must let go of them first.
        CurVObj = nullptr;
        comms::cCoreHooks::MessageBox = nullptr;
        comms::cRender::s_Viewer = nullptr;
        RecordingTest::TearDown();
    }
    static inline std::vector<std::string> shown;
    std::unique_ptr<comms::cViewer> viewer;
    VolumeObject volume;
};

TEST_F(Turntable, CancelTouchesNoFile) {
    const std::string settings = GetSafeUserFolder("TurnRender.xml");
    // Removed beforehand, so a file found afterwards can only have been written by the calls
    // below.
    std::filesystem::remove(settings);
    // 2 is the answer for Cancel and 1, used in the next test, starts the turntable. All three
    // variants must leave without writing their settings or showing a message.
    UplTurn4(2);
    UplTurn2(2);
    UplTurn3(2);
    EXPECT_FALSE(std::filesystem::exists(settings));
    EXPECT_TRUE(shown.empty());
}

// After a turntable every render setting is the user's own again; frames that were not written
// (the recording device reads no picture back) end the upload without a page.
TEST_F(Turntable, SettingsAreTheUsersOwnAgainAndMissingFramesWriteNoPage) {
    // Recognisable values of several kinds, a number, a text and a list, so that a setting the
    // turntable fails to put back shows up.
    RParam.MaxRenederSteps = 1;
    RParam.ViewSizeX = 333;
    RParam.Lightness = 77;
    RParam.SequenceName.Assign("mine");
    AddDefaultLight(RParam.Lights);
    // The lights are reached through pointers, so the count alone would not show a changed light.
    // Its position is checked as well.
    RParam.Lights[0]->xPos = 17;
    const std::string page = GetSafeUserFolder("RenderedImages/upload.html");
    // A page from an earlier run would make the check for a missing page fail.
    std::filesystem::remove(page);
    UplTurn2(1);
    EXPECT_EQ(RParam.ViewSizeX, 333);
    EXPECT_EQ(RParam.Lightness, 77);
    EXPECT_FALSE(RParam.RenderFramesSeq);
    EXPECT_STREQ(RParam.SequenceName.GetText(), "mine");
    ASSERT_EQ(RParam.Lights.NValues, 1);
    EXPECT_EQ(RParam.Lights[0]->xPos, 17);
    EXPECT_EQ(RParam.MaxRenederSteps, 1);
    EXPECT_FALSE(std::filesystem::exists(page));
    // The outline size lies outside RParam and is not put back: it keeps the gallery's frame size
    // of 840 x 585.
    EXPECT_EQ(RSizeX, 840);
    EXPECT_EQ(RSizeY, 585);
}

} // namespace
