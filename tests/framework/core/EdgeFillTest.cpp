// Edge filling of 32-bit, 16-bit and float maps, the policy of full border fills, and the
// image dumps through their writer hook.
#include "framework/core/CoreHooks.h"
#include "framework/core/EdgeFill.h"
#include "framework/core/PackedColors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// kEmpty marks pixels that are still to be filled; kLeftover is written to those that no pass has
// reached.
constexpr unsigned kEmpty = 0;
constexpr unsigned kLeftover = 0xFF0000FF;

// What the hooks report to the code under test, plus a count of the questions asked. Mode 0 asks
// the user, 1 fills without asking and 2 refuses full fills; an answer of 8 means Yes and 4 means
// No.
struct Policy {
    int mode = 0;
    int width = 64;
    int answer = 4;
    int asked = 0;
};
// Global because the hooks are lambdas without captures, which cannot reach a test's local
// variables.
Policy g_Policy;

class EdgeFill : public ::testing::Test {
protected:
    void SetUp() override {
        g_Policy = Policy();
        AutoUseFillPrevResult = false;
        UseFillEdges = false;
        EdgeFillHooks::FillBordersMode = [] { return g_Policy.mode; };
        EdgeFillHooks::BorderEdgesWidth = [] { return g_Policy.width; };
        comms::cCoreHooks::MessageBox = [](const char* text, const char* caption, int flags) {
            ++g_Policy.asked;
            EXPECT_STREQ(text, "QUEST_FILL_EDGES_ON_TEXTURE");
            EXPECT_STREQ(caption, "TEXTURE_SAVING");
            EXPECT_EQ(flags & 8, 8) << "a Yes/No question";
            return g_Policy.answer;
        };
    }
    void TearDown() override {
        EdgeFillHooks::FillBordersMode = nullptr;
        EdgeFillHooks::BorderEdgesWidth = nullptr;
        EdgeFillHooks::SaveRgba = nullptr;
        comms::cCoreHooks::MessageBox = nullptr;
        AutoUseFillPrevResult = false;
        UseFillEdges = false;
    }
};

// A size x size map with one texel set in its middle.
std::vector<unsigned> Seeded(int size, unsigned value) {
    std::vector<unsigned> map(static_cast<size_t>(size) * size, kEmpty);
    map[static_cast<size_t>(size / 2) * size + size / 2] = value;
    return map;
}

// Counts steps along rows and columns. Filling spreads to direct neighbours, so equal distances
// form a diamond.
int Distance(int x, int y, int size) { return std::abs(x - size / 2) + std::abs(y - size / 2); }

TEST_F(EdgeFill, OneTexelAndTwoPassesFillADiamondOfRadiusThree) {
    const int n = 11;
    std::vector<unsigned> map = Seeded(n, 0x80402010);
    // The reach is one more than the pass count: a count of 2 fills up to distance 3. The centre
    // is at 5, so the diamond spans columns 2 to 8 and stays clear of the border, which is not
    // filled in these maps.
    FillEdges(map.data(), n, n, n * 4, kEmpty, 2, kLeftover);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const unsigned v = map[static_cast<size_t>(y) * n + x];
            if (Distance(x, y, n) <= 3) {
                EXPECT_EQ(v, 0x80402010u) << x << "," << y;
            } else {
                EXPECT_EQ(v, kLeftover) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(g_Policy.asked, 0) << "small fills need no decision";
}

TEST_F(EdgeFill, NewPixelsAverageWhatWasSetBeforeThePass) {
    // Two seeds on one row with a gap of one: the gap averages both (edge weight 1 each).
    const int w = 7, h = 5;
    std::vector<unsigned> map(w * h, kEmpty);
    map[2 * w + 2] = 100;
    map[2 * w + 4] = 200;
    // A count of 0 still fills once. The gap at column 3 lies between 100 and 200 and becomes (100
    // + 200) / 2 = 150.
    FillEdges(map.data(), w, h, w * 4, kEmpty, 0, 0);
    EXPECT_EQ(map[2 * w + 3], 150u);
    EXPECT_EQ(map[2 * w + 0], kEmpty) << "the outermost column is never filled";
}

TEST_F(EdgeFill, TheOutermostRingStaysEmptyIn32BitMapsButNotInCopyingFills) {
    const int n = 5;
    std::vector<unsigned> map = Seeded(n, 9);
    // Ten passes would reach far beyond this map, so the ring stays empty by rule and not for lack
    // of passes. Ten is also the largest count that still passes as a small fill and raises no
    // question. The leftover value equals kEmpty here, so the untouched pixels can be counted: 25
    // - 9 = 16.
    FillEdges(map.data(), n, n, n * 4, kEmpty, 10, 0);
    int empty = 0;
    for (unsigned v : map) empty += v == kEmpty;
    EXPECT_EQ(empty, 16) << "the 16 border pixels of a 5 x 5 map";

    std::vector<unsigned short> map16(n * n, 0);
    map16[12] = 7;
    FillEdges16(map16.data(), n, n, n * 2, 0, 10, 0);
    for (unsigned short v : map16) EXPECT_EQ(v, 7);
}

TEST_F(EdgeFill, CopyingFillsTakeTheFirstNeighbourLeftRightAboveBelow) {
    const int w = 3, h = 3;
    std::vector<unsigned short> map = {0, 5, 0, 6, 0, 8, 0, 9, 0};
    // The centre has 6 to the left, 8 to the right, 5 above and 9 below. The result 6 shows that
    // one neighbour is copied; an average would give 7.
    FillEdges16(map.data(), w, h, w * 2, 0, 0, 1);
    EXPECT_EQ(map[4], 6) << "left wins";
    EXPECT_EQ(map[0], 1) << "leftover where nothing reached";
}

TEST_F(EdgeFill, FloatMapsEndWithoutEmptyMarkers) {
    unsigned bits = 0xFFFFFFFF;
    float marker;
    // A float with all bits set is a NaN and compares unequal even to itself, so empty pixels
    // cannot be found with ==. The bits are copied with memcpy to keep the pattern intact.
    std::memcpy(&marker, &bits, sizeof marker);
    const int n = 9;
    std::vector<float> map(n * n, marker);
    map[4 * n + 4] = 0.5f;
    FillEdgesF(map.data(), n, n, n * 4, 1);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float v = map[y * n + x];
            EXPECT_FALSE(badv(v));
            // One pass reaches distance 2. Pixels beyond it must become 0, since a NaN left in the
            // map would spread through later arithmetic.
            EXPECT_FLOAT_EQ(v, Distance(x, y, n) <= 2 ? 0.5f : 0.0f) << x << "," << y;
        }
    }
}

TEST_F(EdgeFill, FullBorderFillsFollowTheOptions) {
    const int n = 41;
    struct Case {
        const char* what;
        int mode;
        int answer;
        int passes;
        bool filled;
        bool useAfter;
        int asked;
    };
    // A fill counts as full above 10 passes, so the counts 64 and 11 are subject to the options
    // while 8 is not. The answer 8 in the first two rows would permit the fill if a question were
    // asked, which the count of 0 rules out.
    const Case cases[] = {
        {"never: nothing changes", 2, 8, 64, false, false, 0},
        {"never, but a small fill is done", 2, 8, 8, true, false, 0},
        {"ask, answered No", 0, 4, 64, false, false, 1},
        {"ask, answered Yes", 0, 8, 64, true, true, 1},
        {"always", 1, 4, 11, true, true, 0},
    };
    for (const Case& c : cases) {
        // The framework calls SetUp once per test, so it is repeated here to clear the question
        // count and UseFillEdges left by the previous case.
        SetUp();
        g_Policy.mode = c.mode;
        g_Policy.answer = c.answer;
        g_Policy.width = 3;
        std::vector<unsigned> map = Seeded(n, 0x11);
        const std::vector<unsigned> before = map;
        FillEdges(map.data(), n, n, n * 4, kEmpty, c.passes, kLeftover);
        EXPECT_EQ(g_Policy.asked, c.asked) << c.what;
        EXPECT_EQ(UseFillEdges, c.useAfter) << c.what;
        if (!c.filled) {
            EXPECT_EQ(map, before) << c.what << ": the leftover is not written either";
            continue;
        }
        // A full fill takes the options' pass count (3) instead of the one asked for.
        const int radius = c.passes > 10 ? 4 : c.passes + 1;
        // With the option's width of 3, a full fill reaches distance 4: column 24 is filled and
        // column 25 holds the leftover. The small fill of 8 passes reaches 9, so the edge lies
        // between columns 29 and 30.
        EXPECT_EQ(map[(n / 2) * n + n / 2 + radius], 0x11u) << c.what;
        EXPECT_EQ(map[(n / 2) * n + n / 2 + radius + 1], kLeftover) << c.what;
    }
}

TEST_F(EdgeFill, AnExportAsksOnceAndReusesTheAnswer) {
    g_Policy.answer = 8;
    g_Policy.width = 2;
    const int n = 21;
    std::vector<unsigned> first = Seeded(n, 0x22);
    FillEdges(first.data(), n, n, n * 4, kEmpty, 64, 0);
    ASSERT_TRUE(UseFillEdges);
    // From here on UseFillEdges stands in for the user's answer. The first fill set it to true, so
    // the second map is filled without a new question and comes out identical.
    AutoUseFillPrevResult = true;
    std::vector<unsigned> second = Seeded(n, 0x22);
    FillEdges(second.data(), n, n, n * 4, kEmpty, 64, 0);
    EXPECT_EQ(g_Policy.asked, 1);
    EXPECT_EQ(second, first);

    // The stored decision works the other way too: with false the map stays as it was, leftover
    // included, and the count of questions remains 1.
    UseFillEdges = false;
    std::vector<unsigned> declined = Seeded(n, 0x22);
    const std::vector<unsigned> before = declined;
    FillEdges(declined.data(), n, n, n * 4, kEmpty, 64, kLeftover);
    EXPECT_EQ(declined, before);
    EXPECT_EQ(g_Policy.asked, 1);
}

TEST_F(EdgeFill, HeadlessQuestionDeclinesTheFill) {
    // Without an installed message box, ShowMessage answers a question with flag 8 by 4, which is
    // No. Twenty passes make this a full fill, so the question does arise and the map must stay
    // unchanged.
    comms::cCoreHooks::MessageBox = nullptr;
    const int n = 15;
    std::vector<unsigned> map = Seeded(n, 0x33);
    const std::vector<unsigned> before = map;
    FillEdges(map.data(), n, n, n * 4, kEmpty, 20, kLeftover);
    EXPECT_EQ(map, before);
}

TEST_F(EdgeFill, RowPitchWiderThanTheRowIsRespected) {
    const int w = 5, h = 5, stride = 8;
    std::vector<unsigned> map(stride * h, kEmpty);
    for (int y = 0; y < h; ++y) {
        // The padding holds a value other than kEmpty, so if it were taken for pixels its colour
        // would bleed into the last column.
        for (int x = w; x < stride; ++x) map[y * stride + x] = 0xABCDEF;  // padding, not pixels
    }
    map[2 * stride + 2] = 0x44;
    // The pitch is given in bytes, 8 pixels of 4 bytes, while the width stays at 5. With a wrong
    // row step the seed's colour would not land in the pixel directly above it.
    FillEdges(map.data(), w, h, stride * 4, kEmpty, 0, kLeftover);
    EXPECT_EQ(map[2 * stride + 3], 0x44u);
    EXPECT_EQ(map[1 * stride + 2], 0x44u);
    for (int y = 0; y < h; ++y) EXPECT_EQ(map[y * stride + 6], 0xABCDEFu) << "padding untouched";
}

struct Dumped {
    std::string file;
    std::vector<unsigned> pixels;
    int width = 0, height = 0;
};
Dumped g_Dumped;

TEST_F(EdgeFill, DumpsSwapChannelsAndMapFloatsToGrey) {
    EdgeFillHooks::SaveRgba = [](const char* file, const unsigned* pixels, int w, int h) {
        g_Dumped.file = file;
        // The pixels are copied so that they can be compared after the hook has returned.
        g_Dumped.pixels.assign(pixels, pixels + w * h);
        g_Dumped.width = w;
        g_Dumped.height = h;
        return true;
    };
    const unsigned colours[2] = {0x11223344, 0xAABBCCDD};
    ASSERT_TRUE(SaveBufferTo("c.png", colours, 2, 1));
    EXPECT_EQ(g_Dumped.file, "c.png");
    // The lowest and the third byte change places while the top byte and the second stay:
    // 0x11223344 becomes 0x11443322.
    EXPECT_EQ(g_Dumped.pixels, (std::vector<unsigned>{0x11443322, 0xAADDCCBB}));

    const float values[3] = {-1.0f, 0.0f, 1.0f};
    ASSERT_TRUE(SaveGreyFloatsTo("g.png", values, 3, 1));
    // The expected greys follow 128 + 127 * v: -1 gives 1, 0 gives 128 and 1 gives 255. The top
    // byte is set to 0xFF for an opaque image.
    EXPECT_EQ(g_Dumped.pixels, (std::vector<unsigned>{0xFF010101, 0xFF808080, 0xFFFFFFFF}));

    const float wide[3] = {2.0f, -2.0f, 0.5f};
    ASSERT_TRUE(SaveGreyFloatsToEx("e.png", wide, 3, 1, 1.0f));
    // Values outside the range are clamped to white and black. For 0.5 the same scale gives 191.5,
    // which is cut to 191, or 0xBF.
    EXPECT_EQ(g_Dumped.pixels, (std::vector<unsigned>{0xFFFFFFFF, 0xFF000000, 0xFFBFBFBF}));
}

TEST_F(EdgeFill, DumpsWithoutAWriterReportFailure) {
    const unsigned pixel = 1;
    // SetUp installs no image writer and TearDown clears the one from the dump test, so both calls
    // have nowhere to write and must return false.
    EXPECT_FALSE(SaveBufferTo("x.png", &pixel, 1, 1));
    EXPECT_FALSE(SaveBufferTo("x.png", nullptr, 1, 1));
}

} // namespace
