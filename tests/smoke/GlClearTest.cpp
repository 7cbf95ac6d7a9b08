// Proves that the test display gives a working GL context: clear, read back, compare.
#include "tests/support/GlTestContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct ClearCase {
    float r, g, b, a;
    uint32_t expected; // 0xAABBGGRR
    const char* name;
};

// GoogleTest finds this overload by argument lookup and shows the case's name in failures instead
// of its raw bytes.
void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class GlClear : public testing::TestWithParam<ClearCase> {};

TEST_P(GlClear, ClearColourReadsBack) {
    morv_test::GlTestContext gl(32, 16);
    // A fatal check, because the GL calls below need a current context.
    ASSERT_TRUE(gl.IsValid()) << gl.Error();
    const ClearCase& c = GetParam();
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    EXPECT_EQ(gl.ReadPixel(0, 0), c.expected);
    // The corner opposite (0, 0) in a 32 x 16 surface, so a clear that covered only part of it
    // would show.
    EXPECT_EQ(gl.ReadPixel(31, 15), c.expected);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// TransparentBlue has alpha 0, so a surface that drops alpha and reads back as opaque fails. The
// names become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(Colours, GlClear,
                         testing::Values(ClearCase{1, 0, 0, 1, 0xFF0000FFu, "Red"},
                                         ClearCase{0, 1, 0, 1, 0xFF00FF00u, "Green"},
                                         ClearCase{0, 0, 1, 0, 0x00FF0000u, "TransparentBlue"},
                                         ClearCase{1, 1, 1, 1, 0xFFFFFFFFu, "White"}),
                         [](const testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

TEST(GlClearScissor, OnlyTheScissoredRectChanges) {
    morv_test::GlTestContext gl(16, 16);
    ASSERT_TRUE(gl.IsValid()) << gl.Error();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // Covers pixels 8 to 15 both ways. glClear obeys the scissor, so (12, 12) turns yellow while
    // (2, 2) keeps the black of the first clear.
    glScissor(8, 8, 8, 8);
    glClearColor(1, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glFinish();
    EXPECT_EQ(gl.ReadPixel(2, 2), 0xFF000000u);
    EXPECT_EQ(gl.ReadPixel(12, 12), 0xFF00FFFFu);
}

} // namespace
