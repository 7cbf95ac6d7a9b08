#include "framework/render/cVertex.h"
#include "framework/scene/cRawMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using comms::cList;
using comms::cRawMesh;
using comms::cRawSplit;
using comms::cVec2;
using comms::cVec3;
using comms::cVec4;
using Bump = comms::cVertex::Bump;
using Anim = comms::cVertex::Anim;
using Rec = cRawMesh::Record;

namespace {

struct Corner {
    int p, t, n;
};

void AddPoly(cRawMesh& mesh, int material, const std::vector<Corner>& corners) {
    mesh.Raw.Add(Rec(static_cast<int>(corners.size()), material, 0));
    for (const Corner& c : corners) mesh.Raw.Add(Rec(c.p, c.t, c.n));
}

/// A polygon whose corners use the same index for position, texture coordinate and normal.
void AddPoly(cRawMesh& mesh, int material, const std::vector<int>& same) {
    std::vector<Corner> corners;
    for (int i : same) corners.push_back({i, i, i});
    AddPoly(mesh, material, corners);
}

std::vector<int> Ints(const cList<int>& list) { return std::vector<int>(list.m_List, list.m_List + list.Count()); }

std::vector<Rec> Records(const cList<Rec>& list) { return std::vector<Rec>(list.m_List, list.m_List + list.Count()); }

void ExpectVec(const cVec3& v, float x, float y, float z, float tolerance = 1e-5f) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

// The unit cube with one texture coordinate per position and six outward-wound quads.
void Cube(cRawMesh& mesh) {
    for (int i = 0; i < 8; i++) {
        mesh.Positions.Add(cVec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f));
        mesh.TexCoords.Add(cVec2(static_cast<float>(i) / 8, 0.5f));
    }
    const std::vector<std::vector<int>> faces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                 {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) AddPoly(mesh, 0, f);
}

// A square in the z = 0 plane whose texture coordinates are u = x / 2 and v = y.
void UvSquare(cRawMesh& mesh) {
    const cVec3 p[4] = {cVec3(0, 0, 0), cVec3(2, 0, 0), cVec3(2, 1, 0), cVec3(0, 1, 0)};
    for (const cVec3& q : p) {
        mesh.Positions.Add(q);
        mesh.TexCoords.Add(cVec2(q.x / 2, q.y));
    }
    AddPoly(mesh, 0, {0, 1, 2, 3});
}

} // namespace

TEST(cRawMeshStream, CountsTrianglesAndFans) {
    cRawMesh mesh;
    EXPECT_EQ(mesh.GetPolyCount(), 0);
    EXPECT_TRUE(mesh.IsTriangulated());

    for (int i = 0; i < 5; i++) mesh.Positions.Add(cVec3(static_cast<float>(i), static_cast<float>(i * i), 0));
    AddPoly(mesh, 0, {0, 1, 2});
    EXPECT_TRUE(mesh.IsTriangulated());
    AddPoly(mesh, 0, {0, 1, 2, 3});
    AddPoly(mesh, 0, {3, 4});  // two corners: counted, but no triangle
    EXPECT_EQ(mesh.GetPolyCount(), 3);
    EXPECT_FALSE(mesh.IsTriangulated());

    cList<int> positions;
    mesh.Triangulate(&positions);
    EXPECT_EQ(Ints(positions), (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 2, 3}));

    mesh.Triangulate();
    EXPECT_TRUE(mesh.IsTriangulated());
    EXPECT_EQ(mesh.GetPolyCount(), 3);
    EXPECT_EQ(Records(mesh.Raw)[8], Rec(3, 0, 0));
    EXPECT_EQ(Records(mesh.Raw)[10], Rec(2, 2, 2));
    EXPECT_EQ(Records(mesh.Raw)[11], Rec(3, 3, 3));
}

TEST(cRawMeshStream, FanKeepsMaterialsAndWholeCorners) {
    cRawMesh mesh;
    AddPoly(mesh, 2, std::vector<Corner>{{0, 10, 20}, {1, 11, 21}, {2, 12, 22}, {3, 13, 23}, {4, 14, 24}});
    cList<Rec> fan;
    mesh.Triangulate(&fan);
    const std::vector<Rec> expected = {Rec(3, 2, 0), Rec(0, 10, 20), Rec(1, 11, 21), Rec(2, 12, 22),
                                       Rec(3, 2, 0), Rec(0, 10, 20), Rec(2, 12, 22), Rec(3, 13, 23),
                                       Rec(3, 2, 0), Rec(0, 10, 20), Rec(3, 13, 23), Rec(4, 14, 24)};
    EXPECT_EQ(Records(fan), expected);
}

TEST(cRawMeshStream, InvertReversesCornersAndTwiceRestores) {
    cRawMesh mesh;
    AddPoly(mesh, 1, {0, 1, 2, 3, 4});
    AddPoly(mesh, 0, {5, 6, 7, 8});
    const std::vector<Rec> before = Records(mesh.Raw);
    mesh.InvertRaw();
    const std::vector<Rec> once = Records(mesh.Raw);
    EXPECT_EQ(once[0], Rec(5, 1, 0));
    EXPECT_EQ(once[1], Rec(4, 4, 4));
    EXPECT_EQ(once[3], Rec(2, 2, 2));  // the middle corner of an odd count stays
    EXPECT_EQ(once[5], Rec(0, 0, 0));
    EXPECT_EQ(once[6], Rec(4, 0, 0));
    EXPECT_EQ(once[7], Rec(8, 8, 8));
    mesh.InvertRaw();
    EXPECT_EQ(Records(mesh.Raw), before);
}

TEST(cRawMeshStream, ClearKeepsStorageAndLeavesTables) {
    cRawMesh mesh;
    Cube(mesh);
    mesh.Materials.Add("a");
    mesh.CalcNormals(false);
    mesh.CalcTangents();
    const int capacity = mesh.Raw.m_Capacity;
    mesh.Clear();
    EXPECT_EQ(mesh.Positions.Count() + mesh.TexCoords.Count() + mesh.Normals.Count() + mesh.Tangents.Count() +
                  mesh.Raw.Count() + mesh.Materials.Count(),
              0);
    EXPECT_EQ(mesh.Raw.m_Capacity, capacity);
}

// Damaged streams: a head whose corners run past the end, or a negative count, end the stream.
TEST(cRawMeshStream, TruncatedStreamEndsAtTheBrokenHead) {
    cRawMesh mesh;
    for (int i = 0; i < 4; i++) mesh.Positions.Add(cVec3(static_cast<float>(i), static_cast<float>(i % 2), 0));
    AddPoly(mesh, 0, {0, 1, 2});
    mesh.Raw.Add(Rec(4, 0, 0));
    mesh.Raw.Add(Rec(0, 0, 0));
    EXPECT_EQ(mesh.GetPolyCount(), 1);
    mesh.InvertRaw();
    mesh.CalcNormals(true);
    EXPECT_EQ(mesh.Normals.Count(), 1);
    cList<cRawSplit<Bump>> pieces;
    mesh.Split(&pieces);
    EXPECT_EQ(pieces[0].Indices.Count(), 3);

    mesh.Raw[4] = Rec(-2, 0, 0);
    EXPECT_EQ(mesh.GetPolyCount(), 1);
}

TEST(cRawMeshNormals, CubeSmoothAndFlat) {
    cRawMesh mesh;
    Cube(mesh);
    mesh.CalcNormals(false);
    ASSERT_EQ(mesh.Normals.Count(), 8);
    const float k = 1 / std::sqrt(3.0f);
    ExpectVec(mesh.Normals[0], -k, -k, -k);
    ExpectVec(mesh.Normals[7], k, k, k);
    EXPECT_EQ(mesh.Raw[2][2], 2);  // a corner's normal index is its position index

    cList<cRawSplit<Bump>> pieces;
    mesh.Split(&pieces);
    ASSERT_EQ(pieces.Count(), 1);
    EXPECT_EQ(pieces[0].Vertices.Count(), 8);
    EXPECT_EQ(pieces[0].Indices.Count(), 36);

    mesh.CalcNormals(true);
    ASSERT_EQ(mesh.Normals.Count(), 6);
    ExpectVec(mesh.Normals[0], 0, 0, -1);
    ExpectVec(mesh.Normals[5], 1, 0, 0);
    EXPECT_EQ(mesh.Raw[5 * 5 + 3][2], 5);  // a corner of face 5 points at normal 5
    mesh.Split(&pieces);
    ASSERT_EQ(pieces.Count(), 1);
    EXPECT_EQ(pieces[0].Vertices.Count(), 24);
    EXPECT_EQ(pieces[0].Indices.Count(), 36);
}

// A shared smooth normal adds each face normal times its own squared length, so a face twice as
// long in each direction (area x4, normal x4) weighs 64 times as much as the small one.
TEST(cRawMeshNormals, SmoothNormalWeighsFacesByCubedSize) {
    cRawMesh mesh;
    mesh.Positions.Add(cVec3(0, 0, 0));
    mesh.Positions.Add(cVec3(2, 0, 0));
    mesh.Positions.Add(cVec3(0, 2, 0));  // big triangle in z = 0: f = (0, 0, 4)
    mesh.Positions.Add(cVec3(0, 0, 1));
    mesh.Positions.Add(cVec3(1, 0, 0));  // small triangle in y = 0: f = (0, 1, 0)
    AddPoly(mesh, 0, {0, 1, 2});
    AddPoly(mesh, 0, {0, 3, 4});
    mesh.CalcNormals(false);
    // (0, 0, 4) * 16 + (0, 1, 0) * 1 = (0, 1, 64)
    const float l = std::sqrt(1.0f + 64 * 64);
    ExpectVec(mesh.Normals[0], 0, 1 / l, 64 / l);
    ExpectVec(mesh.Normals[1], 0, 0, 1);
    ExpectVec(mesh.Normals[3], 0, 1, 0);
}

TEST(cRawMeshNormals, DegenerateAndShortPolygonsGiveTheDefaultNormal) {
    cRawMesh mesh;
    for (int i = 0; i < 4; i++) mesh.Positions.Add(cVec3(1, 1, 1));
    mesh.Positions.Add(cVec3(5, 0, 0));  // touched by no polygon
    AddPoly(mesh, 0, {0, 1, 2});         // all three positions coincide: f = 0
    AddPoly(mesh, 0, {2, 3});
    mesh.CalcNormals(false);
    ASSERT_EQ(mesh.Normals.Count(), 5);
    for (int i = 0; i < 5; i++) ExpectVec(mesh.Normals[i], 0, 0, 1, 0);

    mesh.CalcNormals(true);
    ASSERT_EQ(mesh.Normals.Count(), 2);
    ExpectVec(mesh.Normals[1], 0, 0, 1, 0);
    EXPECT_EQ(mesh.Raw[5][2], 1);
    EXPECT_EQ(mesh.Raw[6][2], 1);

    cRawMesh empty;
    empty.CalcNormals(false);
    empty.CalcNormals(true);
    EXPECT_EQ(empty.Normals.Count(), 0);
}

TEST(cRawMeshTangents, GradientsOfTheTextureCoordinates) {
    cRawMesh mesh;
    UvSquare(mesh);
    mesh.CalcTangents();
    EXPECT_EQ(mesh.Tangents.Count(), 0);  // no normals yet

    mesh.CalcNormals(false);
    mesh.CalcTangents();
    ASSERT_EQ(mesh.Tangents.Count(), 4);
    for (int i = 0; i < 4; i++) {
        ExpectVec(mesh.Tangents[i].Tangent, 1, 0, 0);
        ExpectVec(mesh.Tangents[i].BiTangent, 0, 1, 0);
    }
    cList<cRawSplit<Bump>> pieces;
    mesh.Split(&pieces);
    ASSERT_EQ(pieces[0].Vertices.Count(), 4);
    const Bump& v = pieces[0].Vertices[2];
    ExpectVec(v.Pos, 2, 1, 0);
    ExpectVec(v.Normal, 0, 0, 1);
    EXPECT_FLOAT_EQ(v.TexCoord.x, 1);
    EXPECT_FLOAT_EQ(v.TexCoord.y, 1);
    ExpectVec(v.Tangent, 1, 0, 0);
    ExpectVec(v.BiTangent, 0, 1, 0);

    mesh.TexCoords.SetCount(0);
    mesh.CalcTangents();
    EXPECT_EQ(mesh.Tangents.Count(), 0);
}

// Each polygon's gradient is divided by its squared length before the sum, so a polygon whose
// texture is stretched (u changing slowly) pulls harder on a shared tangent.
TEST(cRawMeshTangents, SharedTangentFavoursTheStretchedPolygon) {
    cRawMesh mesh;
    mesh.Positions.Add(cVec3(0, 0, 0));
    mesh.Positions.Add(cVec3(1, 0, 0));
    mesh.Positions.Add(cVec3(0, 1, 0));
    mesh.Positions.Add(cVec3(-1, 0, 0));
    mesh.TexCoords.Add(cVec2(0, 0));
    mesh.TexCoords.Add(cVec2(1, 0));    // first triangle: u = x, gradient (1, 0, 0)
    mesh.TexCoords.Add(cVec2(0, 1));
    mesh.TexCoords.Add(cVec2(0, 0));
    mesh.TexCoords.Add(cVec2(0.5f, 0));  // second: u = y / 2, gradient (0, 0.5, 0) -> (0, 2, 0)
    mesh.Normals.Add(cVec3(0, 0, 1));
    AddPoly(mesh, 0, std::vector<Corner>{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}});
    AddPoly(mesh, 0, std::vector<Corner>{{0, 3, 0}, {3, 3, 0}, {2, 4, 0}});
    mesh.CalcTangents();
    ASSERT_EQ(mesh.Tangents.Count(), 1);
    const float l = std::sqrt(5.0f);
    ExpectVec(mesh.Tangents[0].Tangent, 1 / l, 2 / l, 0);
}

TEST(cRawMeshTangents, ConstantCoordinateOrFlatCornersGiveTheDefault) {
    struct Case {
        const char* name;
        cVec2 uv[3];
        cVec3 p2;
        cVec3 tangent, bitangent;
    };
    const Case cases[] = {
        {"same u", {cVec2(0.5f, 0), cVec2(0.5f, 0), cVec2(0.5f, 1)}, cVec3(0, 1, 0), cVec3(0, 0, 1), cVec3(0, 1, 0)},
        {"same v", {cVec2(0, 0.5f), cVec2(1, 0.5f), cVec2(0, 0.5f)}, cVec3(0, 1, 0), cVec3(1, 0, 0), cVec3(0, 0, 1)},
        // collinear corners: the matrix cannot be inverted and the polygon adds nothing
        {"collinear", {cVec2(0, 0), cVec2(1, 0), cVec2(0, 1)}, cVec3(2, 0, 0), cVec3(0, 0, 1), cVec3(0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cRawMesh mesh;
        mesh.Positions.Add(cVec3(0, 0, 0));
        mesh.Positions.Add(cVec3(1, 0, 0));
        mesh.Positions.Add(c.p2);
        for (const cVec2& uv : c.uv) mesh.TexCoords.Add(uv);
        AddPoly(mesh, 0, {0, 1, 2});
        mesh.CalcNormals(false);
        mesh.CalcTangents();
        ASSERT_EQ(mesh.Tangents.Count(), 3);
        for (int i = 0; i < 3; i++) {
            ExpectVec(mesh.Tangents[i].Tangent, c.tangent.x, c.tangent.y, c.tangent.z);
            ExpectVec(mesh.Tangents[i].BiTangent, c.bitangent.x, c.bitangent.y, c.bitangent.z);
        }
    }
}

TEST(cRawMeshSplit, PiecesFollowTheMaterials) {
    cRawMesh mesh;
    UvSquare(mesh);
    cList<cRawSplit<Bump>> pieces;
    mesh.Split(&pieces);
    ASSERT_EQ(pieces.Count(), 1);
    EXPECT_STREQ(pieces[0].Name.m_Str, "default");
    EXPECT_EQ(Ints(pieces[0].Indices), (std::vector<int>{0, 1, 2, 0, 2, 3}));

    mesh.Materials.Add("red");
    mesh.Materials.Add("unused");
    mesh.Materials.Add("blue");
    mesh.Raw[0][1] = 2;
    AddPoly(mesh, 0, {0, 2, 3});
    mesh.Split(&pieces);
    ASSERT_EQ(pieces.Count(), 3);
    EXPECT_STREQ(pieces[0].Name.m_Str, "red");
    EXPECT_STREQ(pieces[1].Name.m_Str, "unused");
    EXPECT_STREQ(pieces[2].Name.m_Str, "blue");
    EXPECT_EQ(pieces[0].Vertices.Count(), 3);
    EXPECT_EQ(Ints(pieces[0].Indices), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pieces[1].Vertices.Count() + pieces[1].Indices.Count(), 0);
    EXPECT_EQ(pieces[2].Vertices.Count(), 4);
    EXPECT_EQ(pieces[2].Indices.Count(), 6);
    EXPECT_EQ(mesh.HashTables.Count(), 0);
    EXPECT_EQ(mesh.HashTables.m_Capacity, 0);

    mesh.ClearMaterials();
    EXPECT_EQ(mesh.Materials.Count(), 0);
    mesh.Split(&pieces);
    ASSERT_EQ(pieces.Count(), 1);
    EXPECT_STREQ(pieces[0].Name.m_Str, "default");
    EXPECT_EQ(pieces[0].Indices.Count(), 9);
    EXPECT_EQ(pieces[0].Vertices.Count(), 4);
}

TEST(cRawMeshSplit, WeldsOnlyTheSamePositionWithEqualBytes) {
    cRawMesh mesh;
    mesh.Positions.Add(cVec3(0, 0, 0));
    mesh.Positions.Add(cVec3(1, 0, 0));
    mesh.Positions.Add(cVec3(0, 1, 0));
    mesh.Positions.Add(cVec3(0, 0, 0));  // equal to position 0 under another index
    mesh.TexCoords.Add(cVec2(0, 0));
    mesh.TexCoords.Add(cVec2(1, 1));
    mesh.Normals.Add(cVec3(0, 0, 1));
    mesh.Normals.Add(cVec3(0, 0, -0.0f));
    mesh.Normals.Add(cVec3(0, 0, 0.0f));
    // corner of position 0 with texture coordinate 0, then 1: two vertices
    AddPoly(mesh, 0, std::vector<Corner>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    AddPoly(mesh, 0, std::vector<Corner>{{0, 1, 0}, {1, 0, 0}, {2, 0, 0}});
    // position 3 with the attributes of the first corner: not merged with position 0
    AddPoly(mesh, 0, std::vector<Corner>{{3, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    // +0.0 and -0.0 differ byte for byte
    AddPoly(mesh, 0, std::vector<Corner>{{0, 0, 1}, {0, 0, 2}, {0, 0, 2}});
    cList<cRawSplit<Bump>> pieces;
    mesh.Split(&pieces);
    ASSERT_EQ(pieces.Count(), 1);
    EXPECT_EQ(Ints(pieces[0].Indices), (std::vector<int>{0, 1, 2, 3, 1, 2, 4, 1, 2, 5, 6, 6}));
}

// A corner whose normal or texture-coordinate index names nothing keeps what the previous corner
// wrote into the shared buffer (zero before any corner wrote it).
TEST(cRawMeshSplit, MissingAttributesKeepThePreviousCorner) {
    cRawMesh mesh;
    for (int i = 0; i < 4; i++) mesh.Positions.Add(cVec3(static_cast<float>(i), 0, static_cast<float>(i % 2)));
    mesh.Normals.Add(cVec3(0, 1, 0));
    mesh.TexCoords.Add(cVec2(0.25f, 0.75f));
    AddPoly(mesh, 0, std::vector<Corner>{{0, -1, -1}, {1, 0, 0}, {2, -1, 7}});
    AddPoly(mesh, 0, std::vector<Corner>{{3, 5, -1}, {1, 0, 0}, {0, -1, -1}});
    cList<cRawSplit<Bump>> pieces;
    mesh.Split(&pieces);
    const cList<Bump>& v = pieces[0].Vertices;
    ASSERT_EQ(v.Count(), 5);
    ExpectVec(v[0].Normal, 0, 0, 0, 0);
    EXPECT_EQ(v[0].TexCoord.x, 0);
    ExpectVec(v[2].Normal, 0, 1, 0, 0);
    EXPECT_EQ(v[2].TexCoord.y, 0.75f);
    ExpectVec(v[3].Normal, 0, 1, 0, 0);
    // position 0 again, now carrying the normal and coordinate of the corner before it
    ExpectVec(v[4].Pos, 0, 0, 0, 0);
    ExpectVec(v[4].Normal, 0, 1, 0, 0);
    EXPECT_EQ(Ints(pieces[0].Indices), (std::vector<int>{0, 1, 2, 3, 1, 4}));
}

TEST(cRawMeshSplit, AnimVerticesCarryJointsByPosition) {
    cRawMesh mesh;
    UvSquare(mesh);
    for (int i = 0; i < 4; i++) {
        mesh.JointIndices.Add(cVec4(static_cast<float>(i), 0, 0, 0));
        mesh.JointWeights.Add(cVec4(1, 0, 0, static_cast<float>(i) / 4));
    }
    mesh.CalcNormals(false);
    mesh.CalcTangents();
    cList<cRawSplit<Anim>> pieces;
    mesh.Split(&pieces);
    ASSERT_EQ(pieces[0].Vertices.Count(), 4);
    const Anim& v = pieces[0].Vertices[3];
    ExpectVec(v.Pos, 0, 1, 0);
    ExpectVec(v.Tangent, 1, 0, 0);
    EXPECT_EQ(v.Indices.x, 3);
    EXPECT_EQ(v.Weights.x, 1);
    EXPECT_EQ(v.Weights.w, 0.75f);
}

// Indices that the decoders never write but a damaged file could: triangles naming a position or
// a material that does not exist are left out instead of read past the lists.
TEST(cRawMeshSplit, LeavesOutTrianglesWithBadIndices) {
    cRawMesh mesh;
    UvSquare(mesh);
    AddPoly(mesh, 0, {0, 1, 9});
    AddPoly(mesh, 0, {-1, 1, 2});
    AddPoly(mesh, 3, {0, 1, 2});
    AddPoly(mesh, -1, {0, 1, 2});
    mesh.JointIndices.Add(cVec4(1, 1, 1, 1));  // shorter than the positions
    mesh.CalcNormals(false);
    mesh.CalcTangents();
    cList<cRawSplit<Anim>> pieces;
    mesh.Split(&pieces);
    ASSERT_EQ(pieces.Count(), 1);
    EXPECT_EQ(Ints(pieces[0].Indices), (std::vector<int>{0, 1, 2, 0, 2, 3}));
}
