// The model import's choices that the options keep: the switch the import dialogs show and the
// readers use is the one written to and read from "Options.xml".
#include "OptionsFixture.h"

#include "paint/mesh/PaintMeshDialogs.h"

namespace {

using A = AppOptions;

class ImportChoicesOptions : public OptionsFixture {
protected:
    // The choices are program-wide: the next test starts from the values of a fresh start.
    void TearDown() override {
        Global_DontSnapSubdVertices = true;
        A::TexSizeX = A::TexSizeY = 2;
        A::MillionsOfPolygons = 4;
        OptionsFixture::TearDown();
    }
};

TEST_F(ImportChoicesOptions, TheImportSwitchAndSizesChosenInTheDialogSurviveAWriteAndARead) {
    MarkThemeApplied();
    AppOpt.Read();
    Global_DontSnapSubdVertices = false;
    A::TexSizeX = 4;
    A::TexSizeY = 1;
    A::MillionsOfPolygons = 2.5f;
    ASSERT_TRUE(AppOpt.Write(false));
    const std::string written = Text("Options.xml");
    EXPECT_NE(written.find("<Global_DontSnapSubdVertices>"), std::string::npos) << written.substr(0, 600);

    Global_DontSnapSubdVertices = true;
    A::TexSizeX = A::TexSizeY = 2;
    A::MillionsOfPolygons = 4;
    AppOpt.Read();
    EXPECT_FALSE(Global_DontSnapSubdVertices);
    EXPECT_EQ(A::TexSizeX, 4);
    EXPECT_EQ(A::TexSizeY, 1);
    EXPECT_FLOAT_EQ(A::MillionsOfPolygons, 2.5f);

    Global_DontSnapSubdVertices = true;
    ASSERT_TRUE(AppOpt.Write(false));
    Global_DontSnapSubdVertices = false;
    AppOpt.Read();
    EXPECT_TRUE(Global_DontSnapSubdVertices) << "the saved value follows the switch both ways";
}

}  // namespace
