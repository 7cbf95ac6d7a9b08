// Texture patterns: statistics on load, wrapped bilinear sampling, the colour adjustment, the
// distortion grid and its undo by pattern identity, the placements, and the estimator hooks
// the brush engine installs.
#include "tests/support/ProcessFolder.h"
#include "paint/brush/BrushInstall.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "paint/brush/TexturePattern.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/volume/ShaderEstimator.h"
#include "framework/images/cImage.h"
#include "ui/tools/UndoMaster.h"

#include <gtest/gtest.h>
#include <cstring>
#include <vector>

using comms::cVec2;
using comms::cVec3;
using comms::cVec4;

namespace {

// An Rgba8 image of the given words (bytes in memory order of the word).
comms::cImage Image(int w, int h, const std::vector<unsigned>& words) {
    comms::cImage image(comms::cFormat::Rgba8, w, h, 1, 1);
    // The byte count comes from the vector, not from w and h, so callers must pass exactly w * h
    // words.
    std::memcpy(image.GetPixels(0), words.data(), words.size() * 4);
    return image;
}

// The name matters as well as the pixels: a .jpg name makes the pattern opaque, so the default is
// a .png.
void Fill(TexturePattern& p, int w, int h, const std::vector<unsigned>& words, const char* name = "x.png") {
    comms::cImage image = Image(w, h, words);
    p.CreateFromImage(image, false, name);
}

void ExpectVec(const cVec4& a, const cVec4& b, float tol = 1e-3f) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], tol) << i;
}

} // namespace

// The two samplers differ on an empty pattern: getPixelUV gives ones and getPixelXY gives zeros,
// while a loaded pattern answers in the range 0 to 255.
TEST(TexturePatterns, SamplingRepeatsAndInterpolates) {
    TexturePattern empty;
    ExpectVec(empty.getPixelUV(0.3f, 0.3f), cVec4(1, 1, 1, 1));
    ExpectVec(empty.getPixelXY(2, 2), cVec4(0, 0, 0, 0));

    TexturePattern one;
    Fill(one, 1, 1, {0xFF102030u});
    // The low byte of the word comes out as x, so 0xFF102030 reads as (0x30, 0x20, 0x10, 255).
    // With a single texel every coordinate, negative ones included, wraps onto it.
    for (float u : {0.f, 0.4f, 3.7f, -1.2f}) ExpectVec(one.getPixelUV(u, u * 2), cVec4(0x30, 0x20, 0x10, 255));

    TexturePattern p;
    std::vector<unsigned> words(16);
    // Texel i carries 16 * i in its low byte, so x divided by 16 tells which texel was read.
    for (int i = 0; i < 16; ++i) words[i] = 0xFF000000u | unsigned(i * 16);
    Fill(p, 4, 4, words);
    for (float v : {0.f, 0.5f, 0.8f}) ExpectVec(p.getPixelUV(1.25f, v), p.getPixelUV(0.25f, v));
    // Texel centres: (0.5 + i) / 4 samples texel i exactly.
    EXPECT_NEAR(p.getPixelUV(1.5f / 4, 0.5f / 4).x, 16, 1e-3);
    // u = 1/4 lies on the border of texels 0 and 1, so the result is (0 + 16) / 2 = 8.
    EXPECT_NEAR(p.getPixelUV(1.0f / 4, 0.5f / 4).x, 8, 1e-3) << "half way between texels 0 and 1";
    // Column -1 wraps to 3 and row 4 wraps to 0, which is word 3.
    ExpectVec(p.getPixelXY(-1, 4), DW2V4D(words[3]));
    // The z of the second coordinate is the blend weight: texel 1 gives 16, texel 0 gives 0, and a
    // weight of 0.5 gives 8.
    ExpectVec(p.getPixelUV2(cVec3(1.5f / 4, 0.5f / 4, 0), cVec3(0.5f / 4, 0.5f / 4, 0.5f)), cVec4(8, 0, 0, 255));
}

TEST(TexturePatterns, LoadStatistics) {
    TexturePattern jpg;
    // Both words have alpha 0, so the 255 found below can only have been set on load.
    Fill(jpg, 2, 1, {0x00FFFFFFu, 0x00FFFFFFu}, "c:\\a\\stone.jpg");
    EXPECT_EQ(jpg.Pixels[0] >> 24, 255u) << "JPEG images are opaque";
    TexturePattern clearPng;
    Fill(clearPng, 2, 1, {0x00123456u, 0x00123456u});
    EXPECT_EQ(clearPng.Pixels[1] >> 24, 255u) << "an all-transparent image is opaque";
    EXPECT_NEAR(clearPng.Mean.y, 0x34, 1e-3);

    // 200 pixels: 2 of green 0 (1 %), the rest green 100: the dark point is the first bin past 1 %.
    std::vector<unsigned> words(200, 0xFF006400u);
    // Two of 200 is exactly 1 %, which is not past the limit, so bin 0 is passed over and the next
    // filled bin, 0x64 = 100, is taken.
    words[0] = words[1] = 0xFF000000u;
    TexturePattern dark;
    Fill(dark, 200, 1, words);
    // The low byte is 0 and alpha is 255 in the bright texels, yet x and w both read 100, so
    // neither follows its own channel.
    EXPECT_EQ(dark.LowLevel.x, 100);
    EXPECT_EQ(dark.LowLevel.w, 100);
    EXPECT_NEAR(dark.HighLevel.w, 255, 1e-3) << "all alpha 255";

    TexturePattern grey;
    comms::cImage image = Image(2, 1, {0xFF00FF00u, 0xFF000000u});
    // With the second argument true no colour pixels are kept, and sampling gives 255 in each
    // channel, unlike the ones of a pattern that was never filled.
    grey.CreateFromImage(image, true, "g.png");
    EXPECT_TRUE(grey.Pixels.empty());
    ExpectVec(grey.getPixelUV(0, 0), cVec4(255, 255, 255, 255));
}

TEST(TexturePatterns, ColourAdjustment) {
    TexturePattern p;
    Fill(p, 2, 1, {0xFF102030u, 0xFF90A0B0u});
    // The source pixels are passed in and the result goes to AdjustedPixels; neutral settings
    // leave that buffer empty.
    p.ApplyHSLBC(p.Pixels.data(), false);
    EXPECT_TRUE(p.AdjustedPixels.empty()) << "neutral";
    // The first texel's channels, 0x10 to 0x30, lie below 128 and go to 0; the second's, 0x90 to
    // 0xB0, lie above and go to 255. Alpha stays.
    p.Contrast = 1;
    p.ApplyHSLBC(p.Pixels.data(), false);
    ASSERT_EQ(p.AdjustedPixels.size(), 2u);
    EXPECT_EQ(p.AdjustedPixels[0], 0xFF000000u) << "contrast 1 thresholds at 128";
    EXPECT_EQ(p.AdjustedPixels[1], 0xFFFFFFFFu);
    p.Contrast = -1;
    // Contrast -1 flattens each colour channel to 128, and this brightness adds 10: 138 = 0x8A.
    p.Brightness = 0.1f;
    p.ApplyHSLBC(p.Pixels.data(), false);
    EXPECT_EQ(p.AdjustedPixels[0], 0xFF8A8A8Au) << "flat grey 128 plus the brightness";
    // Sampling reads the adjusted buffer when there is one, as the source texel would give (48,
    // 32, 16).
    ExpectVec(p.getPixelXY(0, 0), cVec4(138, 138, 138, 255));
    p.Contrast = 0;
    p.Brightness = 0;
    p.Hue = 120;
    p.ApplyHSLBC(p.Pixels.data(), false);
    const cVec4 turned = DW2V4D(p.AdjustedPixels[0]);
    EXPECT_NEAR(turned.w, 255, 1e-3) << "alpha kept";
    // Returning to neutral has to drop the buffer, or sampling would go on showing the old
    // adjustment.
    p.Hue = 0;
    p.ApplyHSLBC(p.Pixels.data(), false);
    EXPECT_TRUE(p.AdjustedPixels.empty());
    unsigned w = 0x11223344u;
    SwapDW(&w);
    // The lowest and third bytes change places (0x44 and 0x22); the other two stay.
    EXPECT_EQ(w, 0x11443322u);
    EXPECT_NEAR(sq8(65536.f), 2, 1e-6);
}

TEST(TexturePatterns, GridMovesAndSmooths) {
    // Eight nodes a side over the unit square put node i at i / 8, so 0.25 is node 2 and a radius
    // of 0.125 reaches exactly to node 3.
    DistortedGrid g(8);
    const comms::cMat4 id = comms::cMat4::Identity;
    g.MoveGrid(0.25f, 0.25f, 0.125f, cVec2(0.01f, 0), id);
    EXPECT_FLOAT_EQ(g.GetValue(2, 2, false).x, 0.01f) << "full delta at the centre";
    EXPECT_EQ(g.GetValue(3, 2, false).x, 0) << "a node at exactly the radius stays";
    EXPECT_EQ(g.StartOfEdit.size(), 64u);
    // The third argument picks the copy in StartOfEdit, taken before the move, instead of the
    // current nodes.
    EXPECT_EQ(g.GetValue(2, 2, true).x, 0) << "the edit's start is kept";
    EXPECT_TRUE(g.CheckDistortion());
    DistortedGrid h(8);
    // This overload scales the delta: 0.001 arrives at the centre node as 0.032.
    h.MoveGrid(cVec2(0.5f, 0.5f), 0.1f, cVec2(0.001f, 0));
    EXPECT_FLOAT_EQ(h.GetValue(4, 4, false).x, 0.032f);
    // The point lies half way between node 4 (0.032) and node 5, which is outside the radius and
    // still 0, so the mean is 0.016.
    EXPECT_FLOAT_EQ(h.GetDistortion(0.5f + 1.f / 16, 0.5f).x, 0.016f);
    GeneralPen::SmoothDegree = 1;
    h.SmoothGrid(0.5f, 0.5f, 0.1f, id);
    EXPECT_FLOAT_EQ(h.GetValue(4, 4, false).x, 0) << "the centre takes the mean of its still neighbours";

    TexturePattern p;
    Fill(p, 4, 1, {0xFF000000u, 0xFF000040u, 0xFF000080u, 0xFF0000C0u});
    p.Grid = new DistortedGrid(4);
    // A shift of 0.25 is one whole texel of this four-texel row.
    for (cVec2& n : p.Grid->Nodes) n = cVec2(0.25f, 0);
    const float counter = p.ChangeCounter;
    GeneralPen::DistortMode = 0;
    ApplyTP(&p);
    ASSERT_EQ(p.DistortedPixels.size(), 4u);
    // Texel 0 is looked up at u = 0 + 0.25, the border between texels 0 and 1, so 0 and 0x40 mix
    // to 0x20.
    EXPECT_EQ(p.DistortedPixels[0] & 0xFF, 0x20u) << "a quarter on: half way to the neighbour's centre";
    EXPECT_EQ(p.ChangeCounter, counter + 1);
    // The test made this grid with new, so it deletes it and nulls the pointer before the pattern
    // is used again.
    delete p.Grid;
    p.Grid = nullptr;
    ApplyTP(&p);
    EXPECT_TRUE(p.DistortedPixels.empty());
}

TEST(TexturePatterns, GridRecordsAreCheckedAndUndoFindsItsPatternById) {
    MemoryBinStream s;
    // The record is a node count followed by pairs of 4-byte values. Ten nodes are no square, so N
    // is the whole root, 3, while all ten nodes stay stored.
    s.WriteDWORD(10);
    for (int i = 0; i < 10; ++i) s.Write(&i, 4), s.Write(&i, 4);
    TexturePattern p;
    const int before = pmmhash;
    LoadTPBS(s, &p);
    ASSERT_NE(p.Grid, nullptr);
    EXPECT_EQ(p.Grid->N, 3);
    EXPECT_EQ(p.Grid->Nodes.size(), 10u);
    EXPECT_EQ(pmmhash, before + 1);
    MemoryBinStream lying;
    // No node data follows this count, and the grid loaded before must go as well instead of
    // staying in place.
    lying.WriteDWORD(1000000);
    LoadTPBS(lying, &p);
    EXPECT_EQ(p.Grid, nullptr) << "a count beyond the record makes no grid";

    // Two materials; the record names the second's colour pattern by its identity.
    TexturePattern a, b;
    OnePenStyle first, second;
    first.ChannelPatterns[1] = &a;
    second.ChannelPatterns[1] = &b;
    // Undo gets no pattern pointer and has to search these materials, so both must be in the list.
    // Putting the wanted one second shows that the search does not stop at the first.
    GeneralPen::Pens.Clear();
    GeneralPen::Pens.Add(&first);
    GeneralPen::Pens.Add(&second);
    EXPECT_NE(a.Identity, b.Identity);
    EXPECT_NE(a.Identity, 0u);
    MemoryBinStream record;
    // The layout is the identity, a node count of 4, then four x, y pairs, which make a 2 by 2
    // grid.
    record.WriteDWORD(b.Identity);
    record.WriteDWORD(4);
    const float nodes[8] = {0.1f, 0, 0.2f, 0, 0.3f, 0, 0.4f, 0};
    record.Write(nodes, sizeof nodes);
    record.SetReadPos(0);
    DistortUndo undo;
    EXPECT_EQ(undo.GetMagic(), UndoMaster::Tag("DSTR"));
    undo.Undo(record);
    EXPECT_EQ(a.Grid, nullptr);
    ASSERT_NE(b.Grid, nullptr);
    EXPECT_EQ(b.Grid->N, 2);
    EXPECT_FLOAT_EQ(b.Grid->Nodes[3].x, 0.4f);
    // The list holds pointers to locals of this test, so it is emptied before they go out of
    // scope.
    GeneralPen::Pens.Clear();
    // A material owns its channel patterns; these two belong to the test.
    first.ChannelPatterns[1] = second.ChannelPatterns[1] = nullptr;
}

TEST(TexturePatterns, PlacementResetScaleAndTranslate) {
    TexturePatternTransform t;
    t.PatternWidth = 100;
    t.PatternHeight = 50;
    // The reset maps pattern pixels onto 0 to 1: 50 / 100 and 25 / 50 both give 0.5.
    t.tex_reset();
    cVec3 p(50, 25, 0);
    p.TransformCoordinate(t.M);
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    t.tex_scale(0, 0, 2, 2);
    EXPECT_EQ(t.Scale, 2);
    t.tex_translate(10, 4);
    EXPECT_FLOAT_EQ(t.Translation.x, 10);
    cVec3 q(0, 0, 0);
    q.TransformCoordinate(t.M);
    // The origin moves by 10, doubles to 20 and is divided by the width: 20 / 100 = 0.2. For y, 4
    // doubles to 8 and 8 / 50 = 0.16, with the sign turned.
    EXPECT_FLOAT_EQ(q.x, 0.2f) << "moved first, then scaled";
    EXPECT_FLOAT_EQ(q.y, -0.16f) << "screen y points down";

    GeneralPen::MappingType = 1;
    const cVec3 up(0, 0, 1);
    cVec3 w(3, 4, 9), second;
    t.tex_reset();
    // With the normal along z the point's z drops out: 3 / 100 and 4 / 50, both negated.
    t.ToUV2(w, second, &up);
    EXPECT_FLOAT_EQ(w.x, -0.03f);
    EXPECT_FLOAT_EQ(w.y, -0.08f);
    EXPECT_EQ(second.z, 0) << "far from a cube edge";
    // Two components of nearly equal size put the normal close to a cube edge, so the second
    // projection gets a weight.
    const cVec3 edge(0.9f, 0, 1);
    cVec3 e(3, 4, 9);
    t.ToUV2(e, second, &edge);
    EXPECT_NEAR(second.z, 0.3f, 1e-5);
    // The mapping type is static, so it is put back for the tests that follow.
    GeneralPen::MappingType = 0;
}

TEST(TexturePatterns, EstimatorTakesTheBrushEnginesHsv) {
    InstallBrushHooks();
    ASSERT_NE(EstimateHooks::RGBtoHSV, nullptr);
    ShaderParamList list;
    list.ShaderFile = "mcubes/Shader.fx";
    list.Params = {{"CubicTexture", "", ShaderParamEntry::Method, 1, 0},
                   {"Tint", "Color_modulator", 2, 0, 0x7F804040u},
                   {"Sat", "SaturationModulator", 0, 4, 0}};
    const auto e = BuildShaderEstimator(list);
    ASSERT_NE(e, nullptr);
    // The strongest channel stays at 0x80 and the two at 0x40 fall to 0, which is full saturation;
    // alpha rises from 0x7F to 0xFF.
    EXPECT_EQ(e->ColorModulator, 0xFF800000u) << std::hex << e->ColorModulator;
}
