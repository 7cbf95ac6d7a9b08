// The screenshot upload page: the base64 form text, the page written for a picture and its
// address setting.
#include "framework/core/CoreHooks.h"
#include "framework/platform/Main.h"
#include "framework/platform/cSettings.h"
#include "ui/widgets/ScreenshotUpload.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The hooks' lambdas capture nothing, so what they see has to go into statics. SetUp empties both
// lists, or one test would count the pages and messages of another.
struct Opened {
    static inline std::vector<std::string> Pages;
    static inline std::vector<std::string> Messages;
};

class UploadPage : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string pattern = MakeTempFolder("upload");
        ASSERT_FALSE(pattern.empty());
        folder = pattern;
        ASSERT_EQ(chdir(folder.c_str()), 0);
        if (cMain_WorkPath.IsEmpty()) cMain_WorkPath = folder.c_str();
        Opened::Pages.clear();
        Opened::Messages.clear();
        ScreenshotUploadHooks::OpenPage = [](const char* page) { Opened::Pages.push_back(page); };
        // Answers at once in place of a real box, which would hold up the test until somebody
        // closed it.
        comms::cCoreHooks::MessageBox = [](const char* text, const char*, int) {
            Opened::Messages.push_back(text);
            return 1;
        };
        // Settings that already exist are used as they are. Only an object made here is remembered
        // in owned, and only that one is deleted in TearDown.
        if (comms::g_Settings == nullptr) {
            owned = new comms::cSettings;
            comms::g_Settings = owned;
        }
        // The ampersand and the quotes are there for the page test, which checks how they are
        // written inside an HTML attribute.
        comms::g_Settings->ScreenshotUploadEndpoint = "https://example.invalid/up?a=1&b=\"2\"";
        picture = folder + "/picture.jpg";
    }
    void TearDown() override {
        ScreenshotUploadHooks::OpenPage = nullptr;
        comms::cCoreHooks::MessageBox = nullptr;
        // Has to come before the settings may be deleted below, as it writes through the same
        // pointer.
        comms::g_Settings->ScreenshotUploadEndpoint = "";
        if (owned != nullptr) {
            // The global pointer is cleared first, so it never names a deleted object and the next
            // SetUp makes a new one.
            comms::g_Settings = nullptr;
            delete owned;
        }
        // The process leaves the scratch folder before it is removed, and nothing is removed if
        // that step fails.
        if (chdir("/tmp") == 0) std::system(("rm -rf " + folder).c_str());
    }
    // The stream is a temporary, so the file is closed at the end of the statement and complete
    // before SendFile reads it.
    void Picture(const std::string& bytes) { std::ofstream(picture, std::ios::binary) << bytes; }
    std::string folder, picture;
    comms::cSettings* owned = nullptr;
};

} // namespace

// Missing bytes of the last group count as zero and come out as A, not as an equals sign. M is
// 0x4D, or 010011 01 in bits, which gives T, then Q for 010000, then A twice. The length is thus 4
// for every started group of 3 bytes, so 4 bytes give 8 characters.
TEST_F(UploadPage, Base64CompletesTheLastGroupWithZerosAndNoPadding) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"M", "TQAA"},         {"Ma", "TWEA"},    {"Man", "TWFu"},
        {"Mana", "TWFuYQAA"}, {std::string("\xff\xfe\x00", 3), "//4A"}, {"Hello!", "SGVsbG8h"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(UploadBase64(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), text) << bytes;
    }
    const unsigned char four[4] = {1, 2, 3, 4}, three[3] = {1, 2, 3};
    EXPECT_EQ(UploadBase64(four, 4).size(), 8u);
    EXPECT_EQ(UploadBase64(three, 3).size(), 4u);
}

TEST_F(UploadPage, PageCarriesTheFormTheFieldAndTheSubmitScriptInOrder) {
    Picture("Mana");
    SendFile(picture.c_str());
    ASSERT_EQ(Opened::Pages.size(), 1u);
    EXPECT_EQ(Opened::Pages[0], UploadPagePath());
    EXPECT_EQ(UploadPagePath().substr(UploadPagePath().size() - 16), "Temp/upload.html");
    const std::string page = morv_test::ReadTextFile(UploadPagePath());
    const size_t heading = page.find("<h1 align=\"center\">Please wait. The image is uploading to server now.</h1>");
    const size_t table = page.find("<table height=\"700\" align=\"center\">");
    const size_t form = page.find("<form name=\"imageUpload\" enctype=\"multipart/form-data\" method=\"post\" action=\"");
    const size_t field = page.find("<input type=\"hidden\" name=\"image64\" value=\"TWFuYQAA\"");
    const size_t script = page.find("document.forms[\"imageUpload\"].submit()");
    // These checks must stop the test before the order is compared: npos is the largest size_t, so
    // a missing script would otherwise pass as coming last.
    ASSERT_NE(table, std::string::npos);
    ASSERT_NE(heading, std::string::npos);
    ASSERT_NE(form, std::string::npos);
    ASSERT_NE(field, std::string::npos);
    ASSERT_NE(script, std::string::npos);
    EXPECT_LT(table, heading);
    EXPECT_LT(heading, form);
    // A script in a page runs as soon as it is read and finds only what stands above it, so the
    // form and its field must precede the submit.
    EXPECT_LT(form, field);
    EXPECT_LT(field, script);
    // The address cannot end the attribute early.
    EXPECT_NE(page.find("action=\"https://example.invalid/up?a=1&amp;b=&quot;2&quot;\""), std::string::npos);
}

TEST_F(UploadPage, WithoutAnAddressNoPageIsWrittenAndTheUserIsTold) {
    comms::g_Settings->ScreenshotUploadEndpoint = "";
    // A page left by an earlier test would look like one written now.
    std::remove(UploadPagePath().c_str());
    Picture("abc");
    SendFile(picture.c_str());
    EXPECT_TRUE(Opened::Pages.empty());
    EXPECT_TRUE(morv_test::ReadTextFile(UploadPagePath()).empty());
    ASSERT_EQ(Opened::Messages.size(), 1u);
    EXPECT_NE(Opened::Messages[0].find("ScreenshotUploadEndpoint"), std::string::npos);
}

// The address is set here, so the missing picture alone stops the upload, and it does so without a
// message.
TEST_F(UploadPage, MissingPictureWritesAndOpensNothing) {
    SendFile((folder + "/none.jpg").c_str());
    EXPECT_TRUE(Opened::Pages.empty());
    EXPECT_TRUE(Opened::Messages.empty());
}

TEST_F(UploadPage, RequestsCollapseIntoOneUploadOnTheNextPass) {
    // The flag is global and may still be set from elsewhere. UploadScreenshot only raises it, so
    // two requests before a pass leave one upload to do.
    DoUpload = false;
    UploadScreenshot();
    UploadScreenshot();
    EXPECT_TRUE(DoUpload);
    UploadScreenshotProcess();  // no device: the capture fails and nothing is sent
    // The request is dropped even when the capture fails, so later passes do not try it again.
    EXPECT_FALSE(DoUpload);
    EXPECT_TRUE(Opened::Pages.empty());
}

TEST_F(UploadPage, CaptionsAreThreeTextsInOrder) {
    ScrUploadParams params;
    params.RegisterMembers();
    OneClassStorage* storage = params.GetClassStorage();
    ASSERT_NE(storage, nullptr);
    ASSERT_EQ(storage->Members.NValues, 3);
    EXPECT_STREQ(storage->Members[0]->Name, "CaptionText");
    EXPECT_STREQ(storage->Members[2]->Name, "BrandingText");
}
