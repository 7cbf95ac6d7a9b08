// Text layout: line breaks (opportunities, unbreakables, forced breaks), heights, centring,
// quoted braces and the bottom-aligned form, over a glyph font where every character is 10
// pixels wide.
#include "framework/core/TextEncodings.h"
#include "framework/render/GlyphFonts.h"
#include "framework/render/TextHelpers.h"
#include "tests/framework/render/FacadeFixture.h"
#include "tests/support/GlyphFontFile.h"

#include <string>

namespace {

class TextHelpersTest : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        FreeUniTbl();
        device->LoadedTextureWidth = 128;
        device->LoadedTextureHeight = 64;
        Write("Unicode/Font00.bf", morv_test::GlyphRecords(32, 8, 9, 10));
        InitUniTbl();
        EnableUnicode = 0;
    }
    void TearDown() override {
        FreeUniTbl();
        EnableUnicode = 0;
        FacadeFixture::TearDown();
    }

    struct Layout {
        int Height, Width;
    };
    Layout Measure(const char* text, int limit, int alignment = 0) {
        int width = limit;
        const int height = DrawMultilineText(0, 0, text, 12, 0xFFFFFFFFu, width, 0, alignment, false);
        return {height, width};
    }
};

struct BreakCase {
    const char* Text;
    int Limit;
    int Unicode;
    int Height, Width;
};

TEST_F(TextHelpersTest, LinesBreakAtOpportunitiesOrBeforeTheLastGlyph) {
    const BreakCase cases[] = {
        {"one two three", 80, 0, 34, 75},          // breaks after "two" and justifies it by 5
        {"one two three", 75, 0, 52, 50},          // the blank after "two" overflows: "one" goes alone
        {"HelloWorld", 70, 0, 34, 50},             // before the capital W
        {"HelloWorld", 70, 1, 34, 60},             // no opportunity: 6 glyphs, then the rest
        {"abc.", 30, 0, 16, 40},                   // the full stop stays on the line
        {"abcdefghijklmnopqrstuvwxyzabcd", 100, 0, 70, 90},  // lines of 9, the 10th begins the next
        {"a\nb", 10000, 0, 34, 10},
        {"a\r\nb", 10000, 0, 34, 10},
        {"\"{CR}\"", 10000, 0, 16, 60},            // braces inside quotes are text
        {"{CR}x", 10000, 0, 16, 10},
        {"a{dy10}b", 10000, 0, 44, 10},
    };
    for (const BreakCase& c : cases) {
        EnableUnicode = c.Unicode;
        const Layout l = Measure(c.Text, c.Limit);
        EXPECT_EQ(l.Height, c.Height) << c.Text << " limit " << c.Limit;
        EXPECT_EQ(l.Width, c.Width) << c.Text << " limit " << c.Limit;
    }
}

TEST_F(TextHelpersTest, NullTextOrSizeZeroDrawsNothing) {
    int width = 100;
    EXPECT_EQ(DrawMultilineText(0, 0, nullptr, 12, 0, width, 0, 0, true), 0);
    EXPECT_EQ(DrawMultilineText(0, 0, "abc", 0, 0, width, 0, 0, true), 0);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(comms::s_RsPoly2D.Count(), 0);
}

TEST_F(TextHelpersTest, CentredLinesReportTheLimitUnlessItIsHuge) {
    EXPECT_EQ(Measure("ab\nabcd", 300, 1).Width, 300);
    EXPECT_EQ(Measure("ab\nabcd", 10000, 1).Width, 40);
}

TEST_F(TextHelpersTest, BottomAlignedTwoLinesEndAtY) {
    EXPECT_EQ(DrawBottomAlignedText(10, 500, "one\ntwo", 1000, 12, 0xFFFFFFFFu, 0, false), 466);
    EXPECT_EQ(DrawBottomAlignedText(10, 500, "one\ntwo", 1000, 12, 0xFFFFFFFFu, 0, true), 466);
    EXPECT_EQ(GetTextHeight(), 16);
    EXPECT_EQ(GetTextWidth("abc"), 30);
}

TEST_F(TextHelpersTest, LongCommandsAreCutToTheirSlot) {
    const std::string text = "{R FF00FF00 " + std::string(600, 'c') + "}ab{C}";
    int width = 10000;
    EXPECT_EQ(DrawMultilineText(0, 0, text.c_str(), 12, 0, width, 0, 0, true), 16);
    EXPECT_EQ(width, 20);
    EXPECT_LT(std::strlen(ActiveRefCom), sizeof(ActiveRefCom));
}

} // namespace
