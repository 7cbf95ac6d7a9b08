// Texel frames: packing normals in tangent space and back, a face's frame at a UV position, the
// tangent-space colour of a world vector, the world-space normal map and the frame records.
#include "TexelFixture.h"

#include "paint/texels/TexelOptionsState.h"

#include <cmath>

using namespace texeltest;

namespace {

// An orthonormal frame turned 45 degrees about z. Rows of unit length at right angles are what
// lets packing undo unpacking.
WorldNormalsInQuad Tilted() {
    WorldNormalsInQuad r{};
    r.TangentRow = comms::cVec3(1, 1, 0).ToNormal();
    r.BinormalRow = comms::cVec3(-1, 1, 0).ToNormal();
    r.NormalRow = comms::cVec3(0, 0, 1);
    return r;
}

TEST(TexelFrames, PackingAWorldNormalInTangentSpaceIsInvertible) {
    const WorldNormalsInQuad r = Tilted();
    for (unsigned packed : {0xFF8080FFu, 0xFFC060B0u, 0xFF30A0E0u, 0x12808000u}) {
        const unsigned back = r.V32DW(r.DW2V3(packed));
        // The length of the packed vector is lost on the way, so the expected bytes come from its
        // normalised form, packed again as 128 + 127 * t. The tolerance of 1 allows for
        // truncation.
        comms::cVec3 t(float(int(packed & 0xFF) - 128), float(int((packed >> 8) & 0xFF) - 128),
                       float(int((packed >> 16) & 0xFF) - 128));
        t.Normalize();
        const unsigned unit = unsigned(int(128 + 127 * t.x)) | (unsigned(int(128 + 127 * t.y)) << 8);
        EXPECT_NEAR(int(back & 0xFF), int(unit & 0xFF), 1) << std::hex << packed;
        EXPECT_NEAR(int((back >> 8) & 0xFF), int((unit >> 8) & 0xFF), 1) << std::hex << packed;
        // The alpha is always written as 255, even for the input whose alpha is 0x12.
        EXPECT_EQ(back >> 24, 255u);
    }
    // A zero vector has no direction and has to come back as zero.
    EXPECT_EQ(r.T2W(comms::cVec3(0, 0, 0)), comms::cVec3::Zero);
}

TEST(TexelFrames, TheFrameOfAFaceAndTheLocalColourOfItsNormal) {
    StoreMesh sm(32, 32);
    Rect(sm.M(), 0, 0, 16, 16, 32, 32);
    comms::cVec3 T, B, N;
    // No Build is needed, since the frame comes from the mesh's face. The face spans UV 0 to 0.5,
    // so this point is its centre.
    sm.S().GetTBN(0, 0.25f, 0.25f, T, B, N);
    EXPECT_EQ(N, comms::cVec3(0, 0, 1));
    EXPECT_EQ(T, comms::cVec3(1, 0, 0));
    EXPECT_EQ(B, comms::cVec3(0, 1, 0));
    sm.S().GetTBN(0, 0.9f, 0.9f, T, B, N);
    EXPECT_EQ(N, comms::cVec3(0, 0, 1)) << "outside: the nearest fan triangle";
    // The vector's length of 3 has no effect: byte 0 is 128 - 127 * 1 = 1.
    const unsigned c = sm.S().GetLocalNColor(0, 0.25f, 0.25f, comms::cVec3(0, 0, 3));
    EXPECT_EQ(c & 0xFF, 1u) << "byte 0 from -N";
    EXPECT_EQ((c >> 8) & 0xFF, 128u);
    EXPECT_EQ((c >> 16) & 0xFF, 128u);
    EXPECT_EQ(c >> 24, 255u);
    sm.S().GetTBN(7, 0.25f, 0.25f, T, B, N);
    EXPECT_EQ(N, comms::cVec3::Zero) << "no such face";
}

TEST(TexelFrames, TheOptionChoosesWhichDirectionIsMadeOrthogonalFirst) {
    StoreMesh sm(32, 32);
    Rect(sm.M(), 0, 0, 16, 16, 32, 32);
    // The binormal is no longer at right angles to the tangent (1, 0, 0), so the order of
    // orthogonalising shows in the result.
    for (int c = 0; c < sm.M().UVVerts.NValues; ++c) sm.M().UVVerts[c].Binormal = comms::cVec3(1, 1, 0);
    const float r = std::sqrt(0.5f);
    struct Case {
        int option;
        comms::cVec3 T, B;
    } cases[] = {{0, {1, 0, 0}, {0, 1, 0}}, {1, {r, -r, 0}, {r, r, 0}}, {2, {0, 0, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        AppOptionsTexelState::TBN_Normalisation = c.option;
        comms::cVec3 T, B, N;
        sm.S().GetTBN(0, 0.25f, 0.25f, T, B, N);
        EXPECT_EQ(N, comms::cVec3(0, 0, 1)) << c.option;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(T[i], c.T[i], 1e-5) << c.option;
            EXPECT_NEAR(B[i], c.B[i], 1e-5) << c.option;
        }
    }
    // The option is global, so the value 0 is restored for later tests.
    AppOptionsTexelState::TBN_Normalisation = 0;
}

TEST(TexelFrames, TheWorldNormalMapIsWrittenUpsideDownOverTheBackground) {
    StoreMesh sm(32, 32);
    Rect(sm.M(), 0, 0, 4, 2, 32, 32);
    sm.Build();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            LayersSumm* s = SumAt(sm.S(), x, y);
            s->NX = s->NY = s->MapNX = s->MapNY = 128;
        }
    std::vector<unsigned> img(32 * 32, 0);
    sm.S().ExportWorldNormarls(img.data(), true);
    EXPECT_EQ(img[0], 0x17171717u) << "top row: no face";
    // A flat texel's normal is N: packed 128 - 127 w with w = -N.
    EXPECT_EQ(img[31 * 32 + 0], 0xFFFF8080u);
    // Image row 30 is texel row 1, the upper row of the face; row 29 below is texel row 2, already
    // outside it.
    EXPECT_EQ(img[30 * 32 + 3], 0xFFFF8080u);
    EXPECT_EQ(img[29 * 32 + 0], 0x17171717u);
}

TEST(TexelFrames, FrameRecordsOfAFace) {
    StoreMesh sm(32, 32);
    Rect(sm.M(), 0, 0, 8, 8, 32, 32);
    sm.Build();
    // This has to be written before the frame records are made, because they take their world
    // normal from the layer colour.
    WritePoint(sm.S(), 3, 3, 0).Color = 0xFFFF8080u;  // tangent-space +z
    // The second argument selects the records to fill: 0 makes WorldNrm and 1 makes WorldNrm2.
    sm.S().AddFaceToWorldNrm(0, 0);
    MapQuad* q = QuadAt(sm.S(), 3, 3);
    ASSERT_NE(q->WorldNrm, nullptr);
    EXPECT_EQ(q->WorldNrm2, nullptr);
    const WorldNormalsInQuad& r = q->WorldNrm[3 * 16 + 3];
    // The rows hold tangent, binormal and normal in that order.
    EXPECT_EQ(r.NormalRow, comms::cVec3(1, 0, 0));
    EXPECT_EQ(r.TangentRow, comms::cVec3(0, 0, 1));
    EXPECT_NEAR(r.WorldNormal.x, 1.0f, 1e-2) << "the layer colour read as a tangent-space normal";
    sm.S().AddFaceToWorldNrm(0, 1);
    ASSERT_NE(q->WorldNrm2, nullptr);
    // Sums that hold no normal (all bytes 0) lie outside the disc of tangent-space normals:
    // limited to its rim, they give a normal almost in the surface.
    EXPECT_NEAR(q->WorldNrm2[3 * 16 + 3].WorldNormal.z, 0.1245f, 1e-2);
}

} // namespace
