// The capture of the scene mesh into preview samples: which face a pixel shows, the rectangle's
// edges, the filters, the tiles and the normals, under a view that maps mesh units to pixels.
#include "paint/tools/thumbnail/FillThumbnail.h"

#include "framework/render/IRenderSystem.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"

#include <gtest/gtest.h>

using comms::cVec3;

namespace {

class Capture : public ::testing::Test {
protected:
    void SetUp() override {
        savedVP = InitVP;
        savedTM = *IRS->GetWorldViewProjTM();
        // A 100 x 100 view: mesh point (x, y, z) at window pixel (x, y) with depth z.
        InitVP = Rct{0, 0, 100, 100};
        comms::cMat4 m = comms::cMat4::Zero;
        m(0, 0) = 1.f / 50;
        m(3, 0) = -1;
        m(1, 1) = -1.f / 50;
        m(3, 1) = 1;
        m(2, 2) = 1;
        m(3, 3) = 1;
        IRS->SetWorldViewProjTM(m);
        PMS.Scale = 1;
    }
    void TearDown() override {
        PMS.Clear(true);
        InitVP = savedVP;
        IRS->SetWorldViewProjTM(savedTM);
    }

    /// An axis-aligned quad from (x0, y0) to (x1, y1) at depth z, with a 2 x 2 grid of one colour.
    static int AddQuad(float x0, float y0, float x1, float y1, float z, unsigned color, int object = 0) {
        PolyMesh& m = PMS;
        const unsigned face = unsigned(m.Faces.NValues);
        unsigned corners[4];
        const float at[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        for (int k = 0; k < 4; ++k) {
            VertexUV c{};
            c.PosIndex = int(m.AddVertexPos(cVec3(at[k][0], at[k][1], z)));
            c.NormalIndex = int(m.AddVertexN(cVec3(0, 0, 1)));
            corners[k] = m.AddVertexUV(&c);
        }
        for (unsigned c : {corners[0], corners[1], corners[2], corners[3], corners[0]}) m.AddFaceVertex(face, c);
        m.FinalizeFace(face);
        OneFace& f = m.Faces[int(face)];
        f.Visible = f.Editable = true;
        f.ObjIdx = (unsigned short)object;
        f.MtlIdx = 0;
        f.TexW = f.TexH = 2;
        f.Points = new SurfPoint3D[4]();
        const float gx[2] = {x0, x1}, gy[2] = {y0, y1};
        for (int i = 0; i < 4; ++i) {
            f.Points[i].Pos = cVec3(gx[i % 2], gy[i / 2], z);
            f.Points[i].N = cVec3(0, 0, 1);
            f.Points[i].Color = color;
            f.Points[i].Opacity = 1;
        }
        return int(face);
    }

    Rct savedVP{};
    comms::cMat4 savedTM;
};

TEST_F(Capture, ThePixelShowsTheNearerOfTwoFacesAndItsColour) {
    const int far = AddQuad(10, 10, 30, 30, 0.5f, 0x00FF0000u);
    const int near = AddQuad(20, 20, 40, 40, 0.2f, 0x0000FF00u);
    FillThumbnail t;
    t.CreateFromViewport(Rct{0, 0, 100, 100});
    const struct {
        int x, y, face;
        unsigned color;
    } cases[] = {{15, 15, far, 0x00FF0000u}, {25, 25, near, 0x0000FF00u}, {35, 35, near, 0x0000FF00u}};
    for (const auto& c : cases) {
        const PreviewPoint* s = t.get(c.x, c.y);
        ASSERT_NE(s, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(s->face, c.face) << c.x << "," << c.y;
        EXPECT_EQ(s->color & 0x00FFFFFFu, c.color);
        EXPECT_EQ(s->x, c.x);
        EXPECT_EQ(s->y, c.y);
        EXPECT_EQ(s->alpha, 255);
    }
    EXPECT_EQ(t.get(50, 50), nullptr);
    // The farther face drawn after the nearer one still loses.
    PMS.Clear(true);
    const int nearFirst = AddQuad(20, 20, 40, 40, 0.2f, 0x0000FF00u);
    AddQuad(10, 10, 30, 30, 0.5f, 0x00FF0000u);
    t.CreateFromViewport(Rct{0, 0, 100, 100});
    ASSERT_NE(t.get(25, 25), nullptr);
    EXPECT_EQ(t.get(25, 25)->face, nearFirst);
}

TEST_F(Capture, OnlyPixelsInsideTheRectangleAreSampled) {
    // One corner, (22, 32), lies inside the rectangle; the quad runs past its far edges.
    AddQuad(22, 32, 100, 100, 0.5f, 0x00808080u);
    FillThumbnail t;
    t.CreateFromViewport(Rct{20, 30, 40, 20});
    EXPECT_EQ(t.GridX, 20);
    EXPECT_EQ(t.GridW, 40);
    EXPECT_EQ(t.get(20, 30), nullptr) << "left of and above the quad";
    EXPECT_NE(t.get(30, 40), nullptr);
    EXPECT_NE(t.get(59, 49), nullptr);
    EXPECT_EQ(t.get(19, 40), nullptr);
    EXPECT_EQ(t.get(60, 40), nullptr);
    EXPECT_EQ(t.get(30, 50), nullptr);
    EXPECT_EQ(t.MaxX, 59);
    EXPECT_EQ(t.MaxY, 49);
    EXPECT_GE(t.MinX, 21);
    EXPECT_LE(t.MinX, 23);
    for (int i = 0; i < t.Points.NValues; ++i) {
        ASSERT_GE(t.Points[i].x, 20);
        ASSERT_LT(t.Points[i].x, 60);
        ASSERT_GE(t.Points[i].y, 30);
        ASSERT_LT(t.Points[i].y, 50);
    }
    // The box of under 64 x 64 pixels needs one tile.
    ASSERT_EQ(t.Tiles.NValues, 1);
    EXPECT_EQ(t.Tiles[0].x0, t.MinX);
    EXPECT_EQ(t.Tiles[0].colorTexture, -1);
}

TEST_F(Capture, FiltersAndFacesWhollyOutsideCaptureNothing) {
    struct Case {
        const char* what;
        int objFilter;
        Rct rect;
    };
    const Case cases[] = {
        {"another object", 1, Rct{0, 0, 100, 100}},
        // The quad covers the rectangle, but no corner lies inside it.
        {"corners all outside", -1, Rct{40, 40, 20, 20}},
        {"nothing in view", -1, Rct{0, 0, 0, 0}},
    };
    AddQuad(0, 0, 100, 100, 0.5f, 0x00808080u, 0);
    for (const Case& c : cases) {
        FillThumbnail t;
        t.ObjFilter = c.objFilter;
        t.CreateFromViewport(c.rect);
        EXPECT_EQ(t.Points.NValues, 0) << c.what;
        EXPECT_EQ(t.Tiles.NValues, 0) << c.what;
        for (const PreviewPoint* p : t.Grid) EXPECT_EQ(p, nullptr) << c.what;
    }
    FillThumbnail t;
    t.ObjFilter = 0;
    t.CreateFromViewport(Rct{0, 0, 100, 100});
    EXPECT_EQ(t.Points.NValues, 100 * 100);
    // 100 x 100 pixels: two tiles each way.
    EXPECT_EQ(t.Tiles.NValues, 4);
    t.Clear();
    EXPECT_EQ(t.Points.NValues, 0);
    EXPECT_EQ(t.get(5, 5), nullptr);
}

TEST_F(Capture, NormalsOfAFlatCaptureFaceTheViewAxis) {
    AddQuad(0, 0, 50, 50, 0.5f, 0x00808080u);
    FillThumbnail t;
    t.CreateFromViewport(Rct{0, 0, 50, 50});
    ASSERT_GT(t.Points.NValues, 0);
    t.CalcNormals();
    EXPECT_EQ(t.NormalCount, t.Points.NValues);
    // Right minus left along x, lower minus upper along y: their cross product is +z, which
    // packs as 128 - 127 in blue and 128 in red and green; the alpha byte on top.
    for (const int at : {0, t.Points.NValues / 2, t.Points.NValues - 1}) {
        const unsigned n = t.Points[at].normalColor;
        EXPECT_EQ(n & 0xFFu, 1u) << at;
        EXPECT_EQ(n >> 8 & 0xFFu, 128u) << at;
        EXPECT_EQ(n >> 16 & 0xFFu, 128u) << at;
        EXPECT_EQ(n >> 24, 255u) << at;
    }
}

} // namespace
