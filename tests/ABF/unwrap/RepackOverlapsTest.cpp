// Repacking the overlapping UV sets of a paint mesh: islands are the faces that share corner
// records, copies are laid apart, each axis is stretched to the unit square, a face's texture
// ratio widens its island, and sets without overlaps are left as they are.
#include "ABF/unwrap/Wrapper.h"
#include "framework/images/cImage.h"
#include "paint/brush/TexturePattern.h"
#include "tests/ABF/unwrap/PaintMeshBuild.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using comms::cVec2;
using comms::cVec3;
using namespace unwraptest;

namespace {

const std::vector<cVec2> kSquareUV = {cVec2(0.1f, 0.1f), cVec2(0.9f, 0.1f), cVec2(0.9f, 0.9f), cVec2(0.1f, 0.9f)};

// Two unit quads side by side in space (positions 0-5). `layout` names, per face, the four
// coordinate indices of its corners.
void TwoQuads(PolyMesh& m, const std::vector<cVec2>& uvs, const int layout[2][4], const std::vector<int>& sets = {}) {
    const std::vector<cVec3> p = {cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(2, 0, 0), cVec3(0, 1, 0), cVec3(1, 1, 0), cVec3(2, 1, 0)};
    const int pos[2][4] = {{0, 1, 4, 3}, {1, 2, 5, 4}};
    std::vector<std::vector<Corner>> faces(2);
    for (int f = 0; f < 2; ++f)
        for (int k = 0; k < 4; ++k) faces[size_t(f)].push_back(Corner{pos[f][k], layout[f][k]});
    BuildPaintMesh(m, p, uvs, faces, sets);
    int count = 1;
    for (int s : sets) count = std::max(count, s + 1);
    for (int s = 0; s < count; ++s) m.UVSets.Add(new RTUVSet);
}

class Repack : public ::testing::Test {
protected:
    void TearDown() override { mesh.Clear(true); }
    PolyMesh mesh;
};

TEST_F(Repack, IslandsAreTheFacesSharingCornerRecordsAndEndApartFillingTheUnitSquare) {
    // Coordinates 0-3 the square, 4-7 the same square again, 8-9 the square's right side moved
    // on to join the first face's right side.
    std::vector<cVec2> uvs = kSquareUV;
    uvs.insert(uvs.end(), kSquareUV.begin(), kSquareUV.end());
    struct Case {
        const char* what;
        int layout[2][4];
        int coordinates;  // how many of `uvs` the case uses
        size_t islands;
    };
    const Case cases[] = {
        {"two copies of one square", {{0, 1, 2, 3}, {4, 5, 6, 7}}, 8, 2},
        // The faces meet at positions 1 and 4 but each has its own corner records there.
        {"a shared edge in space only", {{0, 1, 2, 3}, {4, 5, 6, 7}}, 8, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TwoQuads(mesh, std::vector<cVec2>(uvs.begin(), uvs.begin() + k.coordinates), k.layout);
        Wrapper w;
        w.CreateLSCM_clusters(&mesh, true);
        ASSERT_EQ(w.islands.size(), k.islands);
        const UVBox a = BoxOf(mesh, {0}), b = BoxOf(mesh, {1});
        EXPECT_FALSE(a.Overlaps(b));
        UVBox all = BoxOf(mesh, {0, 1});
        EXPECT_GE(all.u0, 0.0f);
        EXPECT_GE(all.v0, 0.0f);
        EXPECT_LT(all.u1, 1.0f);
        EXPECT_LT(all.v1, 1.0f);
        EXPECT_GT(all.u1, 0.95f) << "each axis is stretched on its own";
        EXPECT_GT(all.v1, 0.95f);
        EXPECT_EQ(mesh.UVVerts.NValues, 8) << "corner records are kept, only moved";
    }
}

TEST_F(Repack, FacesSharingCornerRecordsStayOneIslandAndKeepTheirShape) {
    // The second face reuses the first face's right-side records (1 and 2); the shared square
    // strip runs over both and then over the copy of face 0 (records 6-9) lying on top.
    const std::vector<cVec2> uvs = {cVec2(0.1f, 0.1f), cVec2(0.5f, 0.1f), cVec2(0.5f, 0.5f), cVec2(0.1f, 0.5f),
                                    cVec2(0.9f, 0.1f), cVec2(0.9f, 0.5f)};
    const int layout[2][4] = {{0, 1, 2, 3}, {1, 4, 5, 2}};
    TwoQuads(mesh, uvs, layout);
    // A third face in another place whose coordinates lie over the strip.
    const int extra[4] = {0, 1, 4, 3};
    std::vector<unsigned> ring;
    for (int k = 0; k < 4; ++k) {
        VertexUV r{};
        r.PosIndex = extra[k];
        r.u = uvs[size_t(k)].x + 0.2f;
        r.v = uvs[size_t(k)].y;
        ring.push_back(mesh.AddVertexUV(&r));
    }
    ring.push_back(ring.front());
    for (unsigned c : ring) mesh.AddFaceVertex(2, c), mesh.BaseFaceVerts.add(2, c);
    mesh.Faces[2].UVSetIdx = 0;
    mesh.FinalizeFace(2);
    Wrapper w;
    w.CreateLSCM_clusters(&mesh, true);
    ASSERT_EQ(w.islands.size(), 2u);
    const UVBox strip = BoxOf(mesh, {0, 1}), lone = BoxOf(mesh, {2});
    EXPECT_FALSE(strip.Overlaps(lone));
    // The strip is twice as long as high, the lone square square: the ratio between the two
    // keeps, whatever each axis was stretched by (unless the strip was turned).
    const float ratio = (strip.Width() / strip.Height()) / (lone.Width() / lone.Height());
    EXPECT_TRUE(std::fabs(ratio - 2.0f) < 0.05f || std::fabs(ratio - 0.5f) < 0.02f) << ratio;
}

TEST_F(Repack, SetsWithoutOverlapsAreLeftAsTheyAre) {
    // Set 0 holds two squares apart, set 1 two squares on top of each other.
    const std::vector<cVec2> uvs = {cVec2(0.1f, 0.1f), cVec2(0.4f, 0.1f), cVec2(0.4f, 0.4f), cVec2(0.1f, 0.4f),
                                    cVec2(0.6f, 0.6f), cVec2(0.9f, 0.6f), cVec2(0.9f, 0.9f), cVec2(0.6f, 0.9f)};
    const int layout[2][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}};
    TwoQuads(mesh, uvs, layout, {0, 0});
    Wrapper w;
    w.CreateLSCM_clusters(&mesh, true);
    EXPECT_TRUE(w.islands.empty());
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(mesh.UVVerts[c].u, uvs[size_t(c)].x) << c;
        EXPECT_EQ(mesh.UVVerts[c].v, uvs[size_t(c)].y) << c;
    }
}

TEST_F(Repack, OnlyTheOverlappingSetIsRepacked) {
    std::vector<cVec2> uvs = kSquareUV;
    uvs.insert(uvs.end(), kSquareUV.begin(), kSquareUV.end());
    uvs.insert(uvs.end(), kSquareUV.begin(), kSquareUV.end());
    // Three unit quads apart in space, each with corner records of its own.
    std::vector<cVec3> p;
    std::vector<std::vector<Corner>> faces(3);
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 4; ++k) {
            p.emplace_back(float(2 * f + ((k + 1) / 2 % 2)), float(k / 2), 0.0f);
            faces[size_t(f)].push_back(Corner{4 * f + k, 4 * f + k});
        }
    // Face 0 alone in set 0; faces 1 and 2 on top of each other in set 1.
    BuildPaintMesh(mesh, p, uvs, faces, {0, 1, 1});
    mesh.UVSets.Add(new RTUVSet);
    mesh.UVSets.Add(new RTUVSet);
    Wrapper w;
    w.CreateLSCM_clusters(&mesh, true);
    EXPECT_EQ(w.islands.size(), 2u) << "the islands of the last set repacked";
    for (const cVec2& c : FaceUVs(mesh, 0)) EXPECT_TRUE(c.x == 0.1f || c.x == 0.9f);
    EXPECT_FALSE(BoxOf(mesh, {1}).Overlaps(BoxOf(mesh, {2})));
}

TEST_F(Repack, AFaceWhoseMaterialPatternIsTwiceAsWideAsTheTextureIsLaidOutTwiceAsWide) {
    std::vector<cVec2> uvs = kSquareUV;
    uvs.insert(uvs.end(), kSquareUV.begin(), kSquareUV.end());
    const int layout[2][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}};
    TwoQuads(mesh, uvs, layout);
    mesh.TexWidth = mesh.TexHeight = 32;
    auto* plain = new OneMaterial;
    auto* wide = new OneMaterial;
    comms::cImage image(comms::cFormat::Rgba8, 64, 32, 1, 1);
    std::memset(image.GetPixels(0), 0xff, 64 * 32 * 4);
    auto* pattern = new TexturePattern;
    pattern->CreateFromImage(image, false, "wide");
    ASSERT_EQ(pattern->getWidth(), 64);
    wide->Extra = pattern;
    mesh.Materials.Add(plain);
    mesh.Materials.Add(wide);
    mesh.Faces[1].MtlIdx = 1;
    Wrapper w;
    w.CreateLSCM_clusters(&mesh, true);
    delete pattern;
    wide->Extra = nullptr;
    ASSERT_EQ(w.islands.size(), 2u);
    // Before the per-axis stretch: the packed island of face 1 is twice the other's along one
    // axis (either, as islands may be turned) and as long along the other.
    float size[2][2] = {};
    for (const OneCluster* island : w.islands) {
        float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
        for (const WrapVertex& v : island->vertices)
            x0 = std::min(x0, v.placed[0]), x1 = std::max(x1, v.placed[0]), y0 = std::min(y0, v.placed[1]),
            y1 = std::max(y1, v.placed[1]);
        const int face = island->triangles.front().sourceFace;
        size[face][0] = std::max(x1 - x0, y1 - y0);
        size[face][1] = std::min(x1 - x0, y1 - y0);
    }
    EXPECT_NEAR(size[0][0] / size[0][1], 1.0f, 0.02f);
    EXPECT_NEAR(size[1][0] / size[1][1], 2.0f, 0.04f);
    EXPECT_NEAR(size[1][1] / size[0][1], 1.0f, 0.02f);
}

} // namespace
