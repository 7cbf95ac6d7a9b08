// The tangent-frame rasteriser: the frame rows of every covered texel, the world normal from a
// normal-map colour (mode 0) or from the summed tangent-space normal (mode 1), and which texels
// it fills again.
#include "TexelFixture.h"

#include "paint/texels/RasterTBN.h"
#include "paint/texels/TexelOptionsState.h"

#include <cmath>

using namespace texeltest;

namespace {

// Texel (3, 3) lies in block (0, 0), so its texture coordinates are also its offsets inside the 16
// x 16 block: the index is 3 * 16 + 3 = 51, counted row by row.
constexpr int kX = 3, kY = 3, kIndex = kY * 16 + kX;

void ExpectNear(const comms::cVec3& got, const comms::cVec3& want, const char* what, float tolerance = 1e-4f) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << what << " component " << i;
}

// One quad over texels [0, 8) x [0, 8) of a 32 x 32 store, built, with layer `layer` current.
struct FrameMesh {
    StoreMesh sm{32, 32};
    explicit FrameMesh(int layer = 0) {
        Rect(sm.M(), 0, 0, 8, 8, 32, 32);
        sm.Build();
        // The current layer is switched after Build, so `layer` plays no part in building. Mode 0
        // takes its colour from the block of this layer.
        sm.M().CurrLayer = layer;
    }
    // The two modes keep their records in separate arrays, and an array is absent until a fill of
    // its own mode has run. Call AddFaceToWorldNrm with the same mode first. The reference stays
    // usable over later fills, which some tests rely on.
    WorldNormalsInQuad& Record(int mode) {
        MapQuad* q = QuadAt(sm.S(), kX, kY);
        return (mode == 0 ? q->WorldNrm : q->WorldNrm2)[kIndex];
    }
    // Changes the corners after Build. This is enough because the rasteriser reads the corner
    // frames when it fills, so call it before AddFaceToWorldNrm.
    void SetCornerBinormals(const comms::cVec3& b) {
        for (int c = 0; c < sm.M().UVVerts.NValues; ++c) sm.M().UVVerts[c].Binormal = b;
    }
    // Sets two byte pairs of one texel, with 128 as the zero of each component. Mode 1 adds the
    // offsets of both pairs, so the values must fit 0..255 before the casts.
    void SetNormalBytes(int nx, int ny, int mx, int my) {
        LayersSumm* s = SumAt(sm.S(), kX, kY);
        s->NX = (unsigned char)nx, s->NY = (unsigned char)ny, s->MapNX = (unsigned char)mx, s->MapNY = (unsigned char)my;
    }
};

TEST(TangentFrameRaster, RowsHoldTangentBinormalNormalInTheOrderThePackingReads) {
    FrameMesh fm;
    const comms::cVec3 w = comms::cVec3(0.3f, -0.5f, 0.8f).ToNormal();
    const float u = (kX + 0.5f) / 32, v = (kY + 0.5f) / 32;
    // The colour has to be in the layer before the fill, since mode 0 derives the world normal
    // from it. The sample position is the texel centre, 3.5 / 32 in both directions.
    WritePoint(fm.sm.S(), kX, kY, 0).Color = fm.sm.S().GetLocalNColor(0, u, v, w);
    fm.sm.S().AddFaceToWorldNrm(0, 0);
    const WorldNormalsInQuad& r = fm.Record(0);
    // Go by the position of a row and not by its member name: NormalRow holds the tangent and
    // TangentRow holds the normal.
    ExpectNear(r.NormalRow, comms::cVec3(1, 0, 0), "first row: tangent");
    ExpectNear(r.BinormalRow, comms::cVec3(0, 1, 0), "second row: binormal");
    ExpectNear(r.TangentRow, comms::cVec3(0, 0, 1), "third row: normal");
    // The colour the store packs for a world vector reads back through the record's frame as
    // that vector (the packing stores the vector's opposite).
    ExpectNear(r.WorldNormal, w * -1.0f, "world normal of the layer colour", 1e-2f);
    EXPECT_EQ(r.Face, RasterTBN::kComputedFace);

    fm.sm.S().AddFaceToWorldNrm(0, 1);
    ExpectNear(fm.Record(1).NormalRow, comms::cVec3(-1, 0, 0), "mode 1 stores the tangent negated");
    ExpectNear(fm.Record(1).TangentRow, comms::cVec3(0, 0, 1), "mode 1 normal");
}

// The corners have tangent (1, 0, 0) and binormal (2, 2, 0). Option 0 keeps the tangent and
// corrects the binormal: (2, 2, 0) less its part along x is (0, 2, 0), so (0, 1, 0). Options 1 and
// 2 keep the binormal direction (r, r, 0) and correct the tangent: (1, 0, 0) - r * (r, r, 0) =
// (0.5, -0.5, 0), which normalises to (r, -r, 0).
TEST(TangentFrameRaster, TheOptionChoosesWhichOfTangentAndBinormalIsCorrected) {
    const float r = std::sqrt(0.5f);
    struct Case {
        int option;
        comms::cVec3 T, B;
    } cases[] = {{0, {1, 0, 0}, {0, 1, 0}}, {1, {r, -r, 0}, {r, r, 0}}, {2, {r, -r, 0}, {r, r, 0}}};
    for (int mode : {0, 1}) {
        for (const Case& c : cases) {
            AppOptionsTexelState::TBN_Normalisation = c.option;
            // A new mesh for each case, so no record filled under another option can be kept.
            FrameMesh fm;
            fm.SetCornerBinormals(comms::cVec3(2, 2, 0));
            fm.sm.S().AddFaceToWorldNrm(0, mode);
            const WorldNormalsInQuad& rec = fm.Record(mode);
            // Mode 1 stores the tangent negated; turning it back lets both modes share one table.
            const comms::cVec3 T = mode == 0 ? rec.NormalRow : rec.NormalRow * -1.0f;
            SCOPED_TRACE(testing::Message() << "mode " << mode << " option " << c.option);
            ExpectNear(T, c.T, "tangent");
            ExpectNear(rec.BinormalRow, c.B, "binormal");
        }
    }
    // The option is static and would carry over into later tests. The checks above do not stop the
    // test when they fail, so this line is reached.
    AppOptionsTexelState::TBN_Normalisation = 0;
}

TEST(TangentFrameRaster, ModeZeroProjectsOutTheNormalAndModeOneDoesNot) {
    FrameMesh fm;
    // The tangent leans into the normal (0, 0, 1). Mode 0 removes that part and gets (1, 0, 0);
    // mode 1 normalises to (r, 0, r) and stores it negated.
    for (int c = 0; c < fm.sm.M().UVVerts.NValues; ++c) fm.sm.M().UVVerts[c].Tangent = comms::cVec3(1, 0, 1);
    fm.sm.S().AddFaceToWorldNrm(0, 0);
    fm.sm.S().AddFaceToWorldNrm(0, 1);
    ExpectNear(fm.Record(0).NormalRow, comms::cVec3(1, 0, 0), "mode 0");
    const float r = std::sqrt(0.5f);
    ExpectNear(fm.Record(1).NormalRow, comms::cVec3(-r, 0, -r), "mode 1");
}

TEST(TangentFrameRaster, ModeZeroWithoutLayerDataKeepsTheFormerWorldNormal) {
    FrameMesh fm(0);
    WritePoint(fm.sm.S(), kX, kY, 0).Color = 0xFF808001u;
    fm.sm.S().AddFaceToWorldNrm(0, 0);
    const comms::cVec3 before = fm.Record(0).WorldNormal;
    // A zero vector here would let the last comparison pass without a world normal ever having
    // been computed.
    ASSERT_FALSE(before == comms::cVec3::Zero);

    fm.sm.M().CurrLayer = 5;  // no block of layer 5 anywhere
    // The frame is given a quarter turn about the normal, so a second fill shows in the rows.
    for (int c = 0; c < fm.sm.M().UVVerts.NValues; ++c) fm.sm.M().UVVerts[c].Tangent = comms::cVec3(0, 1, 0);
    for (int c = 0; c < fm.sm.M().UVVerts.NValues; ++c) fm.sm.M().UVVerts[c].Binormal = comms::cVec3(-1, 0, 0);
    fm.sm.S().AddFaceToWorldNrm(0, 0);
    ExpectNear(fm.Record(0).NormalRow, comms::cVec3(0, 1, 0), "the frame is filled again");
    ExpectNear(fm.Record(0).WorldNormal, before, "the world normal stays");
}

// A record is kept when its face word equals the face being filled and its stamp, without the
// change mark, equals the current layer, here 2. Another face, another layer or kComputedFace, the
// word an ordinary fill leaves, makes mode 0 compute the normal again.
TEST(TangentFrameRaster, ModeZeroKeepsARecordStampedWithItsFaceAndLayer) {
    struct Case {
        unsigned face;
        unsigned stamp;
        bool kept;
    } cases[] = {{0, 2, true}, {0, 2 | WorldNormalsInQuad::kChangeMark, true}, {1, 2, false}, {0, 3, false},
                 {RasterTBN::kComputedFace, 2, false}};
    for (const Case& c : cases) {
        FrameMesh fm(2);
        WritePoint(fm.sm.S(), kX, kY, 2).Color = 0xFF808001u;
        fm.sm.S().AddFaceToWorldNrm(0, 0);
        WorldNormalsInQuad& r = fm.Record(0);
        // Unit length and far from the (0, 0, -1) the colour gives, so the two outcomes cannot be
        // confused.
        const comms::cVec3 smoothed = comms::cVec3(0, 0.6f, 0.8f);
        r.WorldNormal = smoothed;
        r.Face = c.face;
        r.Stamp = c.stamp;
        fm.sm.S().AddFaceToWorldNrm(0, 0);
        SCOPED_TRACE(testing::Message() << "face word " << c.face << " stamp " << c.stamp);
        if (c.kept) {
            ExpectNear(r.WorldNormal, smoothed, "kept");
        } else {
            ExpectNear(r.WorldNormal, comms::cVec3(0, 0, -1), "filled again from the colour");
        }
        EXPECT_EQ(r.Stamp, c.stamp) << "mode 0 leaves the stamp word alone";
    }
}

TEST(TangentFrameRaster, ModeOneWorldNormalFromTheSummedBytes) {
    // The tangent-space (x, y) of the bytes pulled back into the disc of radius 126 / 127.
    auto limited = [](float a, float b) {
        const float len = std::sqrt(a * a + b * b);
        const float k = len > 126 ? 126 / len : 1.0f;
        const float x = a * k / 127, y = b * k / 127, zz = 1 - x * x - y * y;
        // In the face's frame T = +x, B = +y, N = +z, with the stored tangent -T.
        return comms::cVec3(-x, y, zz > 0 ? std::sqrt(zz) : 0).ToNormal();
    };
    // The arguments of limited are sums of offsets from 128: the fourth row has (200 - 128) + (100
    // - 128) = 44 and (150 - 128) + 0 = 22.
    struct Case {
        int nx, ny, mx, my;
        comms::cVec3 want;
    } cases[] = {
        {128, 128, 128, 128, {0, 0, 1}},                 // neutral: the normal
        {160, 128, 160, 128, limited(64, 0)},            // along the stored (negated) tangent
        {128, 96, 128, 96, limited(0, -64)},             // along the binormal
        {200, 150, 100, 128, limited(44, 22)},           // first + third, second + fourth
        {255, 128, 255, 128, limited(254, 0)},           // limited to the rim
        {255, 0, 255, 0, limited(254, -256)},
    };
    for (const Case& c : cases) {
        FrameMesh fm;
        fm.SetNormalBytes(c.nx, c.ny, c.mx, c.my);
        fm.sm.S().AddFaceToWorldNrm(0, 1);
        SCOPED_TRACE(testing::Message() << c.nx << " " << c.ny << " " << c.mx << " " << c.my);
        ExpectNear(fm.Record(1).WorldNormal, c.want, "world normal", 1e-3f);
    }
}

TEST(TangentFrameRaster, ModeOneIsCachedPerSession) {
    FrameMesh fm;
    const int session = WorldNormalsInQuad::SessionID;
    fm.SetNormalBytes(128, 128, 128, 128);
    fm.sm.S().AddFaceToWorldNrm(0, 1);
    WorldNormalsInQuad& r = fm.Record(1);
    ExpectNear(r.WorldNormal, comms::cVec3(0, 0, 1), "first fill");
    EXPECT_EQ(r.Stamp, unsigned(session) & 0x7FFFFFFFu);
    // The mark is set by hand to show that the session comparison ignores it and that a new fill
    // carries it over.
    r.Stamp |= WorldNormalsInQuad::kChangeMark;

    fm.SetNormalBytes(160, 128, 160, 128);
    fm.sm.S().AddFaceToWorldNrm(0, 1);
    ExpectNear(r.WorldNormal, comms::cVec3(0, 0, 1), "same session: the first result stays");

    // A different session number is what makes the stored stamp stale; the changed bytes alone did
    // not.
    WorldNormalsInQuad::SessionID = session + 977;
    fm.sm.S().AddFaceToWorldNrm(0, 1);
    // Two bytes of 160 sum to 64, so x is about -64 / 127 = -0.504, well past the bound, while the
    // cached normal has x = 0.
    EXPECT_LT(r.WorldNormal.x, -0.4f) << "new session: computed again";
    EXPECT_EQ(r.Stamp, (unsigned(session + 977) & 0x7FFFFFFFu) | WorldNormalsInQuad::kChangeMark)
        << "the change mark is kept";
    // The session number is shared by all stores in the process, so it is put back for the tests
    // that follow.
    WorldNormalsInQuad::SessionID = session;
}

TEST(TangentFrameRaster, OnlyTheCoveredTexelsGetRecords) {
    FrameMesh fm;
    fm.sm.S().AddFaceToWorldNrm(0, 1);
    MapQuad* q = QuadAt(fm.sm.S(), 0, 0);
    ASSERT_NE(q->WorldNrm2, nullptr);
    EXPECT_EQ(q->WorldNrm, nullptr) << "mode 1 fills its own array only";
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool covered = x < 8 && y < 8;
            // TangentRow holds the unit normal in a filled record, so a zero row marks a texel the
            // fill never touched.
            EXPECT_EQ(!(q->WorldNrm2[y * 16 + x].TangentRow == comms::cVec3::Zero), covered) << x << " " << y;
        }
    fm.sm.S().AddFaceToWorldNrm(7, 1);  // no such face: nothing, no crash
}

} // namespace
