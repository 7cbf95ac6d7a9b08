// Whole-layer edits, export into images and import from images of one texel store.
#include "TexelFixture.h"

#include "paint/brush/GeneralPen.h"
#include "paint/texels/TriRast3D.h"
#include "framework/scene/tiff32.h"

#include <cmath>

using namespace texeltest;

namespace {

// A 32 x 32 store with one face over texels 0..15 x 0..7, built, and layer 2 created.
struct Exchange : StoreMesh {
    // The face fills only the lower half of one 16 x 16 block, so that block holds face texels,
    // padding at row 8 and empty texels at row 12. The face has to be added before Build, which
    // makes the store from the mesh's faces.
    Exchange() : StoreMesh(32, 32) {
        Rect(M(), 0, 0, 16, 8, 32, 32);
        Build();
        M().GetLayer(2);
    }
    std::vector<unsigned> Image(unsigned fill = 0) const { return std::vector<unsigned>(32 * 32, fill); }
    // Image row 0 is the top one, while texel row 0 is at the bottom: texel (3, 2) lands at 3 + 29
    // * 32 = 931.
    static size_t Top(int x, int y) { return size_t(x) + size_t(31 - y) * 32; }
    // Counts the blocks of the store that hold a block of the layer, which shows whether an edit
    // created or freed any.
    int Blocks(int layer) {
        int n = 0;
        hash_context ctx;
        S().Quads.start_scan(ctx);
        while (MapQuad** q = S().Quads.next(ctx)) n += (*q)->FindLayer(layer) != nullptr ? 1 : 0;
        return n;
    }
};

TEST(TexelExport, SumsGoToTheImageUpsideDownForFaceAndPaddingTexels) {
    Exchange e;
    SumAt(e.S(), 3, 2)->Color = 0x11223344u;
    SumAt(e.S(), 3, 2)->Specular = 0x40;
    SumAt(e.S(), 3, 2)->Depth = 0.5f;
    // The fill of 7 tells a texel that was written with 0 from one that was not written at all.
    std::vector<unsigned> img = e.Image(7);
    e.S().ExportColor(img.data());
    EXPECT_EQ(img[Exchange::Top(3, 2)], 0x11223344u);
    EXPECT_EQ(SumAt(e.S(), 3, 8)->Kind(), LayersSumm::kPadding);
    EXPECT_EQ(img[Exchange::Top(3, 8)], 0u) << "a padding texel";
    EXPECT_EQ(img[Exchange::Top(3, 12)], 7u) << "no face: the background stays";
    e.S().ExportSpecular(img.data());
    EXPECT_EQ(img[Exchange::Top(3, 2)], 0xFF404040u);
    std::vector<float> depth(32 * 32, -1);
    e.S().ExportDisplacement(depth.data());
    EXPECT_EQ(depth[3 + 2 * 32], 0.5f) << "float images keep texel row order";
}

TEST(TexelExport, TangentSpaceNormals) {
    Exchange e;
    LayersSumm* flat = SumAt(e.S(), 1, 1);
    // A byte of 128 stands for no tilt, so red and green stay 128 and blue reaches 255.
    flat->NX = flat->NY = flat->MapNX = flat->MapNY = 128;
    LayersSumm* steep = SumAt(e.S(), 2, 1);
    steep->NX = 255, steep->NY = 128, steep->MapNX = 255, steep->MapNY = 128;
    // Both texels keep NY and MapNY at the neutral 128, so the same words are expected for either
    // value of the flag.
    for (bool flip : {false, true}) {
        std::vector<unsigned> img = e.Image();
        e.S().ExportNormarls(img.data(), flip);
        EXPECT_EQ(img[Exchange::Top(1, 1)], 0xFF8080FFu);
        // Unlike the colour export, which leaves such texels alone, this one puts a fill of its
        // own over the zeros.
        EXPECT_EQ(img[Exchange::Top(20, 20)], 0x17171717u) << "no face";
        // (382, 128) is pulled back to (254, 128): red 2, z = sqrt(128^2 - 126^2) = 22.
        EXPECT_EQ(img[Exchange::Top(2, 1)], 0xFF028096u);
    }
}

TEST(TexelExport, OneLayer) {
    Exchange e;
    // The 99 is the specular value, 0x63 in the words expected below.
    WritePoint(e.S(), 4, 4, 2) = OneLayerPoint2D{0.25f, 0x00102030u, 0, 99, 0};
    WritePoint(e.S(), 5, 4, 2).Color = 0x80102030u;
    std::vector<unsigned> img = e.Image(5);
    e.S().ExportLayerColor(img.data(), 2);
    EXPECT_EQ(img[Exchange::Top(4, 4)], 0x01102030u) << "a transparent texel gets alpha 1";
    EXPECT_EQ(img[Exchange::Top(5, 4)], 0x80102030u);
    EXPECT_EQ(img[Exchange::Top(4, 8)], 5u) << "padding texels are not written";
    // With the flag set the specular goes into alpha over white; without it, into the three colour
    // bytes under an alpha of 255.
    e.S().ExportLayerSpecular(img.data(), 2, true);
    EXPECT_EQ(img[Exchange::Top(4, 4)], 0x63FFFFFFu);
    e.S().ExportLayerSpecular(img.data(), 2, false);
    EXPECT_EQ(img[Exchange::Top(4, 4)], 0xFF636363u);
    std::vector<float> depth(32 * 32, -1);
    e.S().ExportLayerDisplacement(depth.data(), 2);
    EXPECT_EQ(depth[4 + 4 * 32], 0.25f);
    EXPECT_EQ(depth[20 + 20 * 32], -1);
}

TEST(TexelImport, ColourAndSpecularMakeLayerBlocksOnlyWhereTheyBringData) {
    Exchange e;
    std::vector<unsigned> red = e.Image(0xFFFF0000u);
    e.S().ImportLayerSpecular(red.data(), 2);
    EXPECT_EQ(e.Blocks(2), 0) << "every low byte is 0";
    // Once the layer has a block here, the zeros of the same image are no longer ignored and
    // replace the 50.
    WritePoint(e.S(), 1, 1, 2).Specular = 50;
    e.S().ImportLayerSpecular(red.data(), 2);
    EXPECT_EQ(PointAt(e.S(), 1, 1, 2)->Specular, 0) << "green 0 where the layer has a block";
    std::vector<unsigned> img = e.Image(0x00FFFFFFu);
    // This is the only word with a nonzero alpha. With the flag false it does not count, so no
    // block is made; with the flag true its whole block is made, and even the transparent texel
    // (1, 1) takes its image word.
    img[Exchange::Top(3, 12)] = 0x80FF0000u;  // outside every face and padding
    e.S().ImportLayerColor(img.data(), 3, false);
    EXPECT_EQ(e.Blocks(3), 0);
    e.S().ImportLayerColor(img.data(), 3, true);
    ASSERT_NE(PointAt(e.S(), 3, 12, 3), nullptr);
    EXPECT_EQ(PointAt(e.S(), 3, 12, 3)->Color, 0x80FF0000u);
    EXPECT_EQ(PointAt(e.S(), 1, 1, 3)->Color, 0x00FFFFFFu) << "every selected texel of a block that brings data";
}

TEST(TexelImport, DisplacementFromAFloatImage) {
    Exchange e;
    const float img[4] = {1, 2, 3, 4};  // 2 x 2, bottom row first
    // The numbers are width, height, layer, scale and offset, so these calls try a width of 0, a
    // height of -1 and a null image.
    e.S().ImportLayerDisplacement(const_cast<float*>(img), 0, 2, 2, 1, 0);
    e.S().ImportLayerDisplacement(const_cast<float*>(img), 2, -1, 2, 1, 0);
    e.S().ImportLayerDisplacement(nullptr, 2, 2, 2, 1, 0);
    EXPECT_EQ(e.Blocks(2), 0) << "an image without size imports nothing";
    e.S().ImportLayerDisplacement(const_cast<float*>(img), 2, 2, 2, 2.0f, 0.5f);
    // The scale is applied before the offset: 1 * 2 + 0.5 = 2.5.
    EXPECT_EQ(PointAt(e.S(), 0, 0, 2)->Depth, 2.5f);
    // Texel 8 of 32 is u = 0.25, which is 0.5 of a column in an image two wide, so the sample is
    // 1.5, midway between 1 and 2.
    EXPECT_NEAR(PointAt(e.S(), 8, 0, 2)->Depth, 2 * 1.5f + 0.5f, 1e-5) << "half way to the second column";
    // Row 4 is v = 0.125, a quarter of a row up from 1 towards 3, which gives 1.5 again.
    EXPECT_NEAR(PointAt(e.S(), 0, 4, 2)->Depth, 2 * 1.5f + 0.5f, 1e-5) << "a quarter of the way up";
    EXPECT_EQ(PointAt(e.S(), 3, 8, 2)->Depth, 0) << "padding texels are not imported";
}

TEST(TexelImport, DisplacementFromAFloatTiffImage) {
    Exchange e;
    tiff_io empty;
    e.S().ImportLayerDisplacement(&empty, 2, 1, 0);
    e.S().ImportLayerDisplacement(static_cast<tiff_io*>(nullptr), 2, 1, 0);
    tiff_io t;
    ASSERT_TRUE(t.Create(8, 8, 1, 32));
    e.S().ImportLayerDisplacement(&t, 2, 1, 0);
    EXPECT_EQ(e.Blocks(2), 0) << "no image, and depths of 0, import nothing";
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t.SetPixel(x, y, 0.25f, 0);
    // Every pixel is 0.25, so each face texel gets 0.25 * 2 + 0.5 = 1 wherever it samples.
    e.S().ImportLayerDisplacement(&t, 2, 2.0f, 0.5f);
    EXPECT_EQ(PointAt(e.S(), 0, 0, 2)->Depth, 1.0f);
    EXPECT_EQ(PointAt(e.S(), 15, 7, 2)->Depth, 1.0f);
    EXPECT_EQ(PointAt(e.S(), 3, 8, 2)->Depth, 0) << "padding texels are not imported";
}

TEST(TexelLayerEdits, ClearingAChannelFreesEmptiedBlocks) {
    Exchange e;
    WritePoint(e.S(), 1, 1, 2).Color = 0xFF112233u;
    WritePoint(e.S(), 17, 1, 2).Color = 0xFF112233u;
    // This depth shares a block with the colour at (17, 1) and keeps that block alive when the
    // colour is cleared.
    WritePoint(e.S(), 17, 2, 2).Depth = 0.5f;
    e.S().SetZeroColor(2);
    EXPECT_EQ(PointAt(e.S(), 1, 1, 2), nullptr) << "colour only: the block goes";
    ASSERT_NE(PointAt(e.S(), 17, 1, 2), nullptr);
    // Clearing the colour zeroes only the alpha. A texel with such leftover colour bytes counts as
    // empty, so the block goes once its depth is cleared too.
    EXPECT_EQ(PointAt(e.S(), 17, 1, 2)->Color, 0x00112233u);
    e.S().SetZeroHeight(2);
    EXPECT_EQ(e.Blocks(2), 0);
}

TEST(TexelLayerEdits, InvertingAndCopying) {
    Exchange e;
    // The layer has no blocks yet; the missing specular reads as 0 and inverts to 255.
    e.S().InvertSpecular(2);
    EXPECT_EQ(e.Blocks(2), 1) << "every block gets the layer";
    EXPECT_EQ(PointAt(e.S(), 10, 12, 2)->Specular, 255) << "every texel of the block";
    OneLayerPoint2D& p = WritePoint(e.S(), 2, 2, 2);
    p.Color = 0x80306090u;
    e.S().InvertColor(2);
    // Each colour byte becomes 255 minus itself, as in 0x30 to 0xCF, while the alpha stays 0x80.
    EXPECT_EQ(p.Color, 0x80CF9F6Fu);
    e.S().CopyColorToSpecular(2);
    // The mean of the three bytes is 159, and weighting it by the alpha gives 159 * 128 / 255 =
    // 79.
    EXPECT_EQ(p.Specular, ((0xCF + 0x9F + 0x6F) / 3) * 0x80 / 255);
}

TEST(TexelLayerEdits, DeletingKeepsFrozenPaintInProportion) {
    Exchange e;
    OneLayerPoint2D& half = WritePoint(e.S(), 1, 1, 2);
    OneLayerPoint2D& free = WritePoint(e.S(), 2, 1, 2);
    half = free = OneLayerPoint2D{2.0f, 0xC8112233u, 0, 100, 0};
    // 32768 of 65535 is about half, so half of the depth 2 and half of the alpha 200 (0x64 = 100)
    // remain. The specular stays whole because the last flag below is false.
    SumAt(e.S(), 1, 1)->Freeze = 32768;
    e.S().DeleteUnfrozen(2, true, true, false);
    EXPECT_NEAR(half.Depth, 1.0f, 1e-3);
    EXPECT_EQ(half.Color, 0x64112233u);
    EXPECT_EQ(half.Specular, 100);
    EXPECT_EQ(free.Depth, 0);
    EXPECT_EQ(free.Color, 0x00112233u);
    EXPECT_TRUE(e.S().BackupMade);
    EXPECT_EQ(QuadAt(e.S(), 1, 1)->LayerBackups.NValues, 1);
}

TEST(TexelLayerEdits, FillingWithThePenColourRespectsTheFreeze) {
    Exchange e;
    GeneralPen::Color = comms::cVec4(1, 0, 0, 1);  // x is the low byte
    GeneralPen::EnableChannel[3] = true;
    GeneralPen::SpecularDegree = 0.5f;
    e.S().FillByColor(2, true);
    EXPECT_EQ(e.Blocks(2), 0) << "keeping alpha: no block is created";
    OneLayerPoint2D& frozen = WritePoint(e.S(), 3, 3, 2);
    frozen.Color = 0x80123456u;
    SumAt(e.S(), 3, 3)->Freeze = 65535;
    // The block at x 16.. has every texel frozen beyond the limit: it is skipped.
    WritePoint(e.S(), 18, 3, 2).Color = 0x80123456u;
    // The write above has to come first: it creates this block, which no face covers, and the
    // lookup would otherwise give null.
    MapQuad* right = QuadAt(e.S(), 18, 3);
    for (LayersSumm& s : right->Summ) s.Freeze = 65500;
    e.S().FillByColor(2, false);
    EXPECT_EQ(frozen.Color, 0x80123456u) << "fully frozen";
    EXPECT_EQ(PointAt(e.S(), 4, 3, 2)->Color, 0xFF0000FFu);
    // 0.5 * 255 = 127.5 is cut to 127.
    EXPECT_EQ(PointAt(e.S(), 4, 3, 2)->Specular, 127);
    EXPECT_EQ(PointAt(e.S(), 19, 3, 2)->Color, 0u);
    // The skip comes before any backup is taken, so the untouched block has none.
    EXPECT_EQ(right->LayerBackups.NValues, 0);
    // The pen settings are static and outlive the test, so they are put back for the tests that
    // follow.
    GeneralPen::EnableChannel[3] = false;
    GeneralPen::SpecularDegree = 1;
}

TEST(TexelLayerEdits, SmoothingTheFreezeNeedsAllFourNeighbours) {
    Exchange e;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) SumAt(e.S(), x, y)->Freeze = x == 5 && y == 5 ? 40000 : 0;
    SumAt(e.S(), 0, 3)->Freeze = 1000;
    // A neighbour that differs strongly from (0, 3) would show at once if column 0 were smoothed.
    SumAt(e.S(), 1, 3)->Freeze = 9000;
    e.S().SmoothFreeze(0.5f);
    // In row order, in place: (5, 4) and (4, 5) become 5000 before (5, 5) is reached, which
    // becomes (10000 / 4) / 2 + 20000; (6, 5) then 21250 / 4 / 2, (4, 6) 5000 / 4 / 2.
    EXPECT_EQ(SumAt(e.S(), 5, 4)->Freeze, 5000);
    EXPECT_EQ(SumAt(e.S(), 5, 5)->Freeze, 21250);
    EXPECT_EQ(SumAt(e.S(), 5, 6)->Freeze, (625 + 21250) / 4 / 2);
    EXPECT_EQ(SumAt(e.S(), 0, 3)->Freeze, 1000) << "column 0 has no left neighbour";
    EXPECT_NE(QuadAt(e.S(), 5, 5)->FreezeSnapshot, nullptr);
}

TEST(TexelRasterCallback, RecordsFramesInsideItsBufferOnly) {
    FrameCell cells[4];
    for (FrameCell& c : cells) c.Tag = -1;
    TriRast3D r;
    r.Out = cells;
    r.W = 2;
    r.H = 2;
    r.Tag = 9;
    r.Pos = {comms::cVec3(1, 0, 0), comms::cVec3(2, 0, 0), comms::cVec3(0, 4, 0)};
    r.Normal = {comms::cVec3(0, 0, 2), comms::cVec3::Zero, comms::cVec3::Zero};
    // The width is 2, so x = 2 is just past the last column; the next call tries a negative row.
    r.OnPoint(2, 0, 0, 0.5f, 0.25f);
    r.OnPoint(0, -1, 0, 0.5f, 0.25f);
    for (const FrameCell& c : cells) EXPECT_EQ(c.Tag, -1);
    r.OnPoint(1, 1, 0, 0.5f, 0.25f);
    EXPECT_EQ(cells[3].Tag, 9);
    // Entry 0 is the start and entries 1 and 2 are steps scaled by the two weights: x = 1 + 0.5 *
    // 2 = 2 and y = 0.25 * 4 = 1. The cell is x + y * W = 3.
    EXPECT_EQ(cells[3].Pos, comms::cVec3(2, 1, 0));
    // The normal is brought to unit length from (0, 0, 2).
    EXPECT_EQ(cells[3].N, comms::cVec3(0, 0, 1));
}

} // namespace
