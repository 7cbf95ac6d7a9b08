// Services of the main window: the title is set only when the text changes, and text is drawn
// with the system font into an image.
#include "framework/platform/cLinuxMain.h"
#include "framework/platform/cLinuxMainText.h"
#include "framework/platform/cMessageBox.h"

#include "TestDisplay.h"
#include "TestPicture.h"
#include "tests/support/ToolkitDisplay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One display and one main window serve every test of the process.
class WindowServices : public ::testing::Test {
protected:
    void SetUp() override {
        static TestDisplay* server = nullptr;
        if (server == nullptr) {
            server = new TestDisplay;
            if (server->Name().empty()) GTEST_SKIP() << "no test display";
            setenv("DISPLAY", server->Name().c_str(), 1);
            ASSERT_TRUE(testsupport::OpenToolkit());
            ASSERT_TRUE(cLinuxMain_CreateWindow());
        }
        if (cLinuxMain_GetWindow() == nullptr) GTEST_SKIP() << "no main window";
    }
};

TEST_F(WindowServices, TitleIsSetOnlyWhenTheTextChanges) {
    GtkWindow* window = GTK_WINDOW(cLinuxMain_GetWindow());

    comms::cMain_SetWindowTitle("Scene one");
    EXPECT_EQ(std::string(gtk_window_get_title(window)), "Scene one");
    // Someone else changes the title; the same text again is not set a second time.
    gtk_window_set_title(window, "changed elsewhere");
    comms::cMain_SetWindowTitle("Scene one");
    EXPECT_EQ(std::string(gtk_window_get_title(window)), "changed elsewhere");
    comms::cMain_SetWindowTitle("Scene two");
    EXPECT_EQ(std::string(gtk_window_get_title(window)), "Scene two");
}

TEST_F(WindowServices, DrawTextIsWhiteOnBlackWithTheTextAtTheTop) {
    InstallPictureHooks();

    EXPECT_TRUE(comms::cMain_GetFontChanged());
    EXPECT_FALSE(comms::cMain_GetFontChanged());
    EXPECT_STREQ(comms::cMain_GetFontName().ToCharPtr(), "Sans 72");

    Picture empty;
    int width = -1, height = -1;
    comms::cMain_DrawText("", AsImage(&empty), &width, &height);
    // An empty layout has no width, but Pango still gives it the height of one line.
    EXPECT_EQ(width, 0);
    EXPECT_EQ(empty.width, 32);
    EXPECT_EQ(empty.height, cLinuxMain_TextImageSide(height));
    ASSERT_EQ(empty.channels, 4);
    bool allBlack = true;
    for (size_t i = 0; i < empty.bottomUp.size(); i += 4) allBlack = allBlack && empty.bottomUp[i] == 0 && empty.bottomUp[i + 3] == 255;
    EXPECT_TRUE(allBlack);

    comms::cMain_SetTextSize(40);
    EXPECT_EQ(comms::cMain_GetTextSize(), 40);
    Picture text;
    comms::cMain_DrawText("Hello", AsImage(&text), &width, &height);
    EXPECT_GT(width, 32);
    EXPECT_GT(height, 0);
    EXPECT_EQ(text.width, width <= 64 ? 64 : width <= 128 ? 128 : 256);
    // The text sits at the top of the picture, which is the end of the image's rows.
    int whiteTop = 0, whiteBottom = 0;
    const int row = text.width * 4;
    for (int y = 0; y < text.height; ++y) {
        for (int x = 0; x < text.width; ++x) {
            if (text.bottomUp[y * row + x * 4] > 200) ++(y >= text.height - height ? whiteTop : whiteBottom);
        }
    }
    EXPECT_GT(whiteTop, 0);
    EXPECT_EQ(whiteBottom, 0);
}

TEST(TextImageSide, PowersOfTwoFrom32To4096) {
    const int cases[][2] = {{0, 32}, {1, 32}, {32, 32}, {33, 64}, {1000, 1024}, {4096, 4096}, {9000, 4096}};
    for (const auto& c : cases) EXPECT_EQ(cLinuxMain_TextImageSide(c[0]), c[1]) << c[0];
}

} // namespace
