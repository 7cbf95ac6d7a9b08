// The mesh container: walking, triangulation, normals, validation and generated planes.
#include "framework/meshes/cMeshConatainer.h"

#include <gtest/gtest.h>

using comms::cMeshConatainer;
using comms::cVec3;
using Rec = comms::cVec<int, 3>;

namespace {

// Appends one polygon to the Raw stream: a head (corner count, packed material and texture,
// object), then one record per corner (position, texture coordinate, normal). The -1 entries mean
// no texture coordinate or normal yet. The next head lies corner count + 1 records further on,
// which is the step used by loops that walk Raw.
void AddPoly(cMeshConatainer& m, std::initializer_list<int> corners, int packed = 0, int object = 0) {
    m.Raw.Add(Rec(static_cast<int>(corners.size()), packed, object));
    for (int c : corners) m.Raw.Add(Rec(c, -1, -1));
}

} // namespace

TEST(MeshConatainer, EmptyIsTriangulatedWithoutPolygons) {
    cMeshConatainer m;
    // With no polygon in the stream, none can fail to be a triangle.
    EXPECT_TRUE(m.IsTriangulated());
    EXPECT_EQ(m.GetPolyCount(), 0);
    m.CalcNormals();
    EXPECT_EQ(m.Normals.Count(), 0);
}

TEST(MeshConatainer, FanTriangulationKeepsMaterialAndDropsObjectAndLines) {
    cMeshConatainer m;
    for (int i = 0; i < 5; ++i) m.Positions.Add(cVec3(float(i), 0, 0));
    // The packed value 0x00020001 holds material 1 in its low 16 bits and texture 2 in its high 16
    // bits.
    AddPoly(m, {0, 1, 2, 3}, 0x00020001, 7);
    AddPoly(m, {3, 4});
    AddPoly(m, {0, 1, 2, 3, 4}, 5, 2);
    EXPECT_EQ(m.GetPolyCount(), 3);
    EXPECT_FALSE(m.IsTriangulated());
    comms::cList<Rec> out;
    // A leftover record that Triangulate must discard; if it appended instead, the count and each
    // index below would be off by one.
    out.Add(Rec(9, 9, 9));
    m.Triangulate(out);
    // The quad gives 2 triangles, the two-corner line none and the pentagon 3. Each triangle takes
    // a head and 3 corners, so 5 * 4 = 20 records.
    ASSERT_EQ(out.Count(), 5 * 4);
    // The packed value is carried over whole, while object 7 becomes 0.
    EXPECT_EQ(out[0], Rec(3, 0x00020001, 0));
    EXPECT_EQ(out[1][0], 0);
    EXPECT_EQ(out[2][0], 1);
    EXPECT_EQ(out[3][0], 2);
    // The second triangle of the quad starts again at corner 0 and takes corners 2 and 3: the fan
    // turns about the first corner.
    EXPECT_EQ(out[5][0], 0);
    EXPECT_EQ(out[6][0], 2);
    EXPECT_EQ(out[7][0], 3);
    for (int t = 2; t < 5; ++t) {
        EXPECT_EQ(out[t * 4], Rec(3, 5, 0));
        EXPECT_EQ(out[t * 4 + 1][0], 0);
    }
    // The form without an argument rewrites the container's own stream, so the count goes from 3
    // polygons, line included, to 5 triangles.
    m.Triangulate();
    EXPECT_TRUE(m.IsTriangulated());
    EXPECT_EQ(m.GetPolyCount(), 5);
}

TEST(MeshConatainer, InvertRawFlipsCornerOrder) {
    cMeshConatainer m;
    AddPoly(m, {0, 1, 2, 3}, 4, 1);
    m.InvertRaw();
    // The head must survive the flip, as it carries the count by which the stream is walked.
    EXPECT_EQ(m.Raw[0], Rec(4, 4, 1));
    EXPECT_EQ(m.Raw[1][0], 3);
    EXPECT_EQ(m.Raw[2][0], 2);
    EXPECT_EQ(m.Raw[3][0], 1);
    EXPECT_EQ(m.Raw[4][0], 0);
}

TEST(MeshConatainer, CalcNormalsSmoothPerPositionAndAxisZForUnused) {
    cMeshConatainer m;
    m.Positions.Add(cVec3(0, 0, 0));
    m.Positions.Add(cVec3(1, 0, 0));
    m.Positions.Add(cVec3(1, 1, 0));
    m.Positions.Add(cVec3(0, 1, 0));
    m.Positions.Add(cVec3(5, 5, 5));  // unused
    AddPoly(m, {0, 1, 2});
    AddPoly(m, {0, 2, 3});
    // Position 4 is named here, but a line has no area and adds nothing to its normal, which
    // therefore falls back to AxisZ.
    AddPoly(m, {3, 4});  // a line: normal indices only
    m.CalcNormals();
    ASSERT_EQ(m.Normals.Count(), 5);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR((m.Normals[i] - cVec3::AxisZ).Length(), 0.0f, 1e-6f);
    EXPECT_EQ(m.Normals[4], cVec3::AxisZ);
    // Normals are stored one per position, so each corner's normal index must equal its position
    // index, for the line's corners as well.
    for (int i = 0; i < m.Raw.Count(); i += m.Raw[i][0] + 1)
        for (int k = 1; k <= m.Raw[i][0]; ++k) EXPECT_EQ(m.Raw[i + k][2], m.Raw[i + k][0]);
}

// A polygon naming a position the list does not hold (a damaged file) adds to no normal; the
// slot past the count holds a stale position that would tilt them.
TEST(MeshConatainer, CalcNormalsLeavesOutPolygonsNamingMissingPositions) {
    cMeshConatainer m;
    m.Positions.Add(cVec3(0, 0, 0));
    m.Positions.Add(cVec3(1, 0, 0));
    m.Positions.Add(cVec3(0, 1, 0));
    m.Positions.Add(cVec3(0, 0, 9));
    m.Positions.SetCount(3);
    AddPoly(m, {0, 1, 2});
    // Index 3 equals the count, the first one out of range. Were the stale (0, 0, 9) used, this
    // triangle would add (0, -9, 0) and pull the normals of positions 0 and 1 away from z.
    AddPoly(m, {0, 1, 3});
    // A negative index must be caught as well as one that is too large.
    AddPoly(m, {2, -1, 0});
    EXPECT_FALSE(m.CornerPositionsKnown());
    m.CalcNormals();
    ASSERT_EQ(m.Normals.Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR((m.Normals[i] - cVec3::AxisZ).Length(), 0.0f, 1e-6f) << i;
}

TEST(MeshConatainer, CornerPositionsKnownNeedsAWholeStreamOfKnownCorners) {
    cMeshConatainer m;
    for (int i = 0; i < 3; ++i) m.Positions.Add(cVec3(float(i), 0, 0));
    // A stream without polygons passes, since it names no position.
    EXPECT_TRUE(m.CornerPositionsKnown());
    AddPoly(m, {0, 1, 2});
    EXPECT_TRUE(m.CornerPositionsKnown());
    m.Raw.Add(Rec(4, 0, 0));  // a head claiming corners the stream lacks
    // The single corner names a position that exists, so the refusal must come from the missing
    // three records.
    m.Raw.Add(Rec(0, -1, -1));
    EXPECT_FALSE(m.CornerPositionsKnown());
}

TEST(MeshConatainer, ClearKeepsMaterialsAndObjects) {
    cMeshConatainer m;
    m.Name = "x";
    m.Positions.Add(cVec3::Zero);
    m.Materials.Add(comms::cSurface());
    m.Objects.Add(cMeshConatainer::Object());
    AddPoly(m, {0, 0, 0});
    // Polygons go, but the lists that their heads index stay, so a container can be refilled
    // against the same materials and objects.
    m.Clear();
    EXPECT_TRUE(m.Name.IsEmpty());
    EXPECT_EQ(m.Positions.Count(), 0);
    EXPECT_EQ(m.Raw.Count(), 0);
    EXPECT_EQ(m.Materials.Count(), 1);
    EXPECT_EQ(m.Objects.Count(), 1);
}

TEST(MeshConatainer, IsValidAcceptsSeveralMaterialsWithTextureIndices) {
    cMeshConatainer m;
    for (int i = 0; i < 3; ++i) m.Positions.Add(cVec3(float(i), 0, 0));
    m.Materials.Add(comms::cSurface());
    m.Materials.Add(comms::cSurface());
    AddPoly(m, {0, 1, 2}, 1 | (1 << 16));
    // AddPoly leaves -1 in these two entries, which IsValid refuses; 0 is accepted even though the
    // container has no texture coordinates or normals.
    for (int i = 1; i <= 3; ++i) m.Raw[i][1] = m.Raw[i][2] = 0;
    EXPECT_TRUE(m.IsValid(false));
    // Material 2 is one past the two materials. The texture half stays 1, so the material alone
    // decides.
    m.Raw[0][1] = 2 | (1 << 16);
    EXPECT_FALSE(m.IsValid(false));
}

struct InvalidCase {
    const char* what;
    // A plain function pointer suffices because the lambdas below capture nothing.
    void (*spoil)(cMeshConatainer&);
};

// Each case runs as a test of its own on a new container, so one spoiled field cannot hide
// another.
class MeshConatainerInvalid : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(MeshConatainerInvalid, IsFound) {
    cMeshConatainer m;
    for (int i = 0; i < 3; ++i) m.Positions.Add(cVec3(float(i), 0, 0));
    m.TexCoords.Add(comms::cVec2(0, 0));
    m.Normals.Add(cVec3::AxisZ);
    m.Raw.Add(Rec(3, 0, 0));
    for (int i = 0; i < 3; ++i) m.Raw.Add(Rec(i, 0, 0));
    // The container must pass before it is spoiled, or the refusal below would prove nothing about
    // the case.
    ASSERT_TRUE(m.IsValid(false));
    GetParam().spoil(m);
    EXPECT_FALSE(m.IsValid(true)) << GetParam().what;
}

// Each entry breaks one rule of a valid triangle. 1e31 is a finite float and is still refused as a
// position; 5 corners are claimed where 3 follow; position 3 of 3 and normal 1 of 1 are each the
// first index out of range.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeshConatainerInvalid,
    ::testing::Values(
        InvalidCase{"nan position", [](cMeshConatainer& m) { m.Positions[1].y = std::nanf(""); }},
        InvalidCase{"huge position", [](cMeshConatainer& m) { m.Positions[1].y = 1e31f; }},
        InvalidCase{"inf texcoord", [](cMeshConatainer& m) { m.TexCoords[0].x = INFINITY; }},
        InvalidCase{"tangent count", [](cMeshConatainer& m) {
            // The container has one normal, and tangent frames have to match the normals in
            // number.
            m.Tangents.Add(cMeshConatainer::TangentFrame{cVec3::AxisX, cVec3::AxisY}, 2);
        }},
        InvalidCase{"degree", [](cMeshConatainer& m) { m.Raw[0][0] = 2; }},
        InvalidCase{"short stream", [](cMeshConatainer& m) { m.Raw[0][0] = 5; }},
        InvalidCase{"position index", [](cMeshConatainer& m) { m.Raw[2][0] = 3; }},
        InvalidCase{"texcoord index", [](cMeshConatainer& m) { m.Raw[2][1] = -1; }},
        InvalidCase{"normal index", [](cMeshConatainer& m) { m.Raw[2][2] = 1; }},
        InvalidCase{"no texcoords but -1", [](cMeshConatainer& m) {
            // An empty texture coordinate list does not make -1 acceptable; the corner index has
            // to be 0 in that case.
            m.TexCoords.SetCount(0);
            m.Raw[1][1] = -1;
        }}));

TEST(MeshConatainer, NoTextureValueIsNotAnIndex) {
    // A high half of all ones reads back as -1, meaning no texture, and must not leak into the
    // material in the low half.
    EXPECT_EQ(cMeshConatainer::TextureOf(3 | (0xFFFF << 16)), -1);
    EXPECT_EQ(cMeshConatainer::MaterialOf(3 | (0xFFFF << 16)), 3);
    EXPECT_EQ(cMeshConatainer::TextureOf(3 | (2 << 16)), 2);
}

TEST(MeshConatainer, PlaneArgsValidate) {
    cMeshConatainer::PlaneArgs a;
    // Each value out of range gets its own replacement: 0.05 is too small a width and becomes 1,
    // zero segments become 10, and a normal without direction becomes AxisY.
    a.Width = 0.05f;
    a.WidthSegs = 0;
    a.Normal = cVec3::Zero;
    a.Validate();
    EXPECT_EQ(a.Width, 1.0f);
    EXPECT_EQ(a.WidthSegs, 10);
    EXPECT_EQ(a.Normal, cVec3::AxisY);
    // A normal that has a direction is kept and scaled to length 1.
    a.Normal = cVec3(0, 0, 2);
    a.Validate();
    EXPECT_EQ(a.Normal, cVec3::AxisZ);
}

TEST(MeshConatainer, GenPlaneCounts) {
    cMeshConatainer::PlaneArgs a;
    a.SetDefaults();
    cMeshConatainer* one = cMeshConatainer::GenPlane(a);
    EXPECT_STREQ(one->Name.ToCharPtr(), "Plane");
    // Ten segments each way give 11 * 11 = 121 grid points and 10 * 10 = 100 quads.
    EXPECT_EQ(one->Positions.Count(), 121);
    EXPECT_EQ(one->TexCoords.Count(), 121);
    EXPECT_EQ(one->Normals.Count(), 121);
    EXPECT_EQ(one->Tangents.Count(), 121);
    EXPECT_EQ(one->GetPolyCount(), 100);
    EXPECT_TRUE(one->IsValid(true));
    // Corners of the first quad: row 0 column 0, row 1, row 1 + 1, row 0 + 1.
    EXPECT_EQ(one->Raw[1], Rec(0, 0, 0));
    // One row down is 11 indices further, the number of points in a row.
    EXPECT_EQ(one->Raw[2], Rec(11, 11, 11));
    EXPECT_EQ(one->Raw[3], Rec(12, 12, 12));
    EXPECT_EQ(one->Raw[4], Rec(1, 1, 1));
    // GenPlane hands ownership to the caller.
    delete one;
    a.TwoSided = true;
    cMeshConatainer* two = cMeshConatainer::GenPlane(a);
    // The back side doubles the normals, tangents and polygons: 2 * 121 and 2 * 100.
    EXPECT_EQ(two->Normals.Count(), 242);
    EXPECT_EQ(two->Tangents.Count(), 242);
    EXPECT_EQ(two->GetPolyCount(), 200);
    EXPECT_EQ(two->Normals[121], -cVec3::AxisY);
    // Record 5 is the head of the first quad's back side, placed straight after its front. Its
    // first corner shares position and texture coordinate 0, and its normal index is moved by 121
    // into the second half, where the normals point down.
    EXPECT_EQ(two->Raw[6], Rec(0, 0, 121));
    EXPECT_TRUE(two->IsValid(true));
    delete two;
}

TEST(MeshConatainer, GenPlaneHexagonalIsValidTriangles) {
    cMeshConatainer* m = cMeshConatainer::GenPlaneHexagonal(3, 2, 1, false);
    EXPECT_STREQ(m->Name.ToCharPtr(), "HexagonalPlane");
    // 12 + 6 = 18 positions for a plane 3 cells wide and 2 high.
    EXPECT_EQ(m->Positions.Count(), 4 * 3 + 3 * 2);
    // Row 0: 3 triangles per cell, row 1 (last): 4 + 1.
    EXPECT_EQ(m->GetPolyCount(), 3 * 3 + 3 * 5);
    EXPECT_TRUE(m->IsTriangulated());
    EXPECT_TRUE(m->IsValid(true));
    delete m;
}
