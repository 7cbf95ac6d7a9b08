// The image plane import: the sizes it chooses, the plane it builds (vertices, faces, records,
// neighbours, texels with and without images) and the command through its real question box.
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/ui/files/FileCommandsFixture.h"

#include "paint/brush/TexturePattern.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/files/ImagePlaneImport.h"
#include "ui/files/MapParamClasses.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/StdButtons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using A = ModalAnswers;

// A w x h pattern whose every pixel is `word` (blue in the lowest byte).
void Fill(TexturePattern& p, int w, int h, unsigned word) {
    p.Width = w;
    p.Height = h;
    // The sides are widened before the product, so the pixel count is computed in size_t and not
    // in int.
    p.Pixels.assign(size_t(w) * size_t(h), word);
}

// Builds straight into the scene mesh PMS, with the question box left out; ImagePlaneCommand below
// goes through the box.
class ImagePlane : public filetest::FileCommandTest {};

// Needs no fixture, as the sizes follow from the three arguments alone.
TEST(ImagePlaneSizes, FollowTheImagesAndTheAnswers) {
    struct Case {
        int Largest;
        unsigned Mesh, Wire;
        int D, E, J;
    };
    // D is the answered mesh size or else the largest side rounded up to a power of two, at most
    // 4096; J is D / E, at least 2. For 3000 without answers D is 4096, E is 256 and J is 16; with
    // answers 4 and 1 they become 2048, 128 and 16.
    const Case cases[] = {
        {-1, 0, 0, 512, 256, 2},      // no image: the defaults
        {3000, 0, 0, 4096, 256, 16},  // a 3000 x 2000 image
        {512, 0, 0, 512, 256, 2},     // exactly a power of two
        {513, 0, 0, 1024, 256, 4},
        {9000, 0, 0, 4096, 256, 16},  // capped
        {-1, 1, 4, 256, 1024, 2},     // 256 / 1024 is 0, raised to 2
        {3000, 4, 1, 2048, 128, 16},  // answers win over the images
        {-1, 3, 2, 1024, 256, 4},
    };
    for (const Case& c : cases) {
        const ImagePlaneSizes s = ImagePlaneSizesFor(c.Largest, c.Mesh, c.Wire);
        EXPECT_EQ(s.D, c.D) << c.Largest << " " << c.Mesh << " " << c.Wire;
        EXPECT_EQ(s.E, c.E) << c.Largest << " " << c.Mesh << " " << c.Wire;
        EXPECT_EQ(s.J, c.J) << c.Largest << " " << c.Mesh << " " << c.Wire;
    }
}

TEST_F(ImagePlane, WithoutImagesIsAGreyFlatGridSpanningTheSceneBox) {
    // The scene holds another mesh first, so the counts below also show that the plane replaces it
    // instead of being added to it.
    meshtest::BuildGrid(PMS, 2, 1, 2);
    TexturePattern colour, depth;
    BuildImagePlane(PMS, ImagePlaneSizes{16, 4, 2}, colour, depth, false, 1.0f);

    // E = 4 cells a side give 5 x 5 vertices and 4 x 4 faces; J = 2 gives the 2 x 2 texels of a
    // face, and D = 16 is the texture side.
    ASSERT_EQ(PMS.Verts.NValues, 25);
    ASSERT_EQ(PMS.Faces.NValues, 16);
    EXPECT_EQ(PMS.TotalPoints, 16 * 4);
    EXPECT_EQ(PMS.TexWidth, 16);
    EXPECT_EQ(PMS.TexHeight, 16);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < PMS.Verts.NValues; ++i) {
        const VertexPos& v = PMS.Verts[i];
        EXPECT_FLOAT_EQ(v.y, 2.0f);
        EXPECT_FLOAT_EQ(v.W, 1.0f);
        // One range serves both axes because the plane is square and centred: x and z each run
        // from -50 to 50.
        lo = std::min({lo, v.x, v.z});
        hi = std::max({hi, v.x, v.z});
    }
    EXPECT_FLOAT_EQ(lo, -50.0f);
    EXPECT_FLOAT_EQ(hi, 50.0f);
    // Row 1, column 3: x from column, z falls with the row.
    EXPECT_FLOAT_EQ(PMS.Verts[1 * 5 + 3].x, 25.0f);
    // A cell is 100 / 4 = 25 wide, so column 3 lies at -50 + 3 * 25 = 25 and row 1 at 50 - 25 =
    // 25.
    EXPECT_FLOAT_EQ(PMS.Verts[1 * 5 + 3].z, 25.0f);
    EXPECT_FLOAT_EQ(PMS.Bounds.Min.y, -2.0f);
    EXPECT_FLOAT_EQ(PMS.Bounds.Max.x, 50.0f);
    // The scale a model of that box gets at import; the cells are sized again afterwards.
    EXPECT_FLOAT_EQ(PMS.Scale, 7.2378783f);

    ASSERT_EQ(PMS.RenderTargets.NValues, 1);
    ASSERT_EQ(PMS.UVSets.NValues, 1);
    ASSERT_EQ(PMS.Materials.NValues, 1);
    ASSERT_EQ(PMS.SubObjects.NValues, 1);
    EXPECT_STREQ(PMS.RenderTargets[0]->Name.GetText(), "Plane");
    EXPECT_EQ(PMS.RenderTargets[0]->rtSizeX, 16);
    EXPECT_STREQ(PMS.UVSets[0]->Name.GetText(), "Plane");
    EXPECT_EQ(PMS.UVSets[0]->uvTexSizeX, 16);
    ASSERT_EQ(PMS.UVSets[0]->MtlsList.NValues, 1);
    EXPECT_EQ(PMS.UVSets[0]->MtlsList[0]->MtlIndex, 0);
    EXPECT_STREQ(PMS.Materials[0]->Name.GetText(), "PlaneMtl");
    EXPECT_STREQ(PMS.SubObjects[0]->Name.GetText(), "Plane");
    EXPECT_TRUE(PMS.SubObjects[0]->Visible);
    EXPECT_GE(PMS.Layers.NValues, 2);

    for (int f = 0; f < PMS.Faces.NValues; ++f) {
        const OneFace& face = PMS.Faces[f];
        EXPECT_EQ(face.TexW, 2);
        EXPECT_EQ(face.TexH, 2);
        EXPECT_EQ(face.NumLayers, 1) << "no layer-1 block without images, face " << f;
        // The mask leaves out the top byte, so the grey is compared without its alpha.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(face.Points[k].Color & 0xFFFFFFu, 0x808080u);
    }
}

TEST_F(ImagePlane, FacesRunRowByRowWithTheirNeighboursAndFiveCornerEntries) {
    TexturePattern colour, depth;
    BuildImagePlane(PMS, ImagePlaneSizes{16, 4, 2}, colour, depth, false, 1.0f);
    // All bits set marks a side on the border of the plane, where there is no neighbour.
    const unsigned none = 0xFFFFFFFFu;
    struct Case {
        int Face;
        unsigned Neib[4];
    };
    // The slots are previous row, next row, previous column, next column. With 4 faces in a row,
    // face 5 has 5 - 4 = 1, 5 + 4 = 9, 4 and 6; face 15, in the last row and column, lacks the
    // second and the fourth.
    const Case cases[] = {
        {0, {none, 4, none, 1}},
        {5, {1, 9, 4, 6}},
        {15, {11, none, 14, none}},
        {3, {none, 7, 2, none}},
    };
    for (const Case& c : cases)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(PMS.Faces[c.Face].Neib[k], c.Neib[k]) << c.Face << " slot " << k;
    // Face 5 is row 1, column 1: corners (1,1), (1,2), (2,2), (2,1), then (1,1) again.
    DynArray<unsigned, 15> corners;
    // Four corners are returned although five entries are stored; the scan below counts the stored
    // ones.
    ASSERT_EQ(PMS.GetFaceVerts(5, corners), 4u);
    // A vertex index is row * 5 + column, so corner (2,1) is 2 * 5 + 1 = 11.
    const int want[4] = {6, 7, 12, 11};
    // Corners are UV vertex indices and reach the position through PosIndex.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(PMS.UVVerts[int(corners[k])].PosIndex, want[k]);
    int entries = 0;
    hash_context ctx;
    PMS.FaceVerts.start_scan(5, ctx);
    while (PMS.FaceVerts.next(ctx) != nullptr) ++entries;
    // The fifth entry repeats the first corner and closes the loop.
    EXPECT_EQ(entries, 5);
}

TEST_F(ImagePlane, TexelsTakeTheColourAndTheDepthOfTheImages) {
    TexturePattern colour, depth;
    Fill(colour, 4, 4, 0x80336699u);      // alpha 0x80, red 0x33, green 0x66, blue 0x99
    Fill(depth, 4, 4, 0xFF00FF00u);       // full green
    // Full green is depth 1, which the scale 4 turns into a displacement of 4; with the plane at
    // height 2 the surface comes to 6.
    BuildImagePlane(PMS, ImagePlaneSizes{16, 4, 2}, colour, depth, true, 4.0f);
    const OneFace& f = PMS.Faces[5];
    ASSERT_EQ(f.NumLayers, 2);
    const OneFaceLayer* top = nullptr;
    // The block is found by its layer id, so the test does not depend on the order of the blocks
    // in the face.
    for (int k = 0; k < f.NumLayers; ++k)
        if (f.Layers[k].LayerID != PMS.Layers[0]->LayerID) top = &f.Layers[k];
    ASSERT_NE(top, nullptr);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(top->Points[k].Color & 0xFFFFFFu, 0x336699u);
        // Opacity is the alpha byte over 255: 0x80 is 128, about 0.502.
        EXPECT_NEAR(top->Points[k].Opacity, 128.0f / 255.0f, 1e-4f);
        EXPECT_NEAR(top->Points[k].Disp.y, 4.0f, 1e-4f);
    }
    // The composed surface lies the depth above the plane.
    EXPECT_NEAR(f.Points[0].Pos.y, 6.0f, 1e-3f);
}

TEST_F(ImagePlane, TexelPositionsSitAtTheirCentresOnTheFace) {
    TexturePattern colour, depth;
    BuildImagePlane(PMS, ImagePlaneSizes{16, 4, 2}, colour, depth, false, 1.0f);
    // Face 0 spans x -50..-25 and z 50..25; texel (i = 1 towards the next row, j = 0).
    const SurfPoint3D& p = PMS.Faces[0].Points[0 + 2 * 1];
    // Centres of two texels lie at 0.25 and 0.75 of the side: x is -50 + 6.25 = -43.75 and z is 50
    // - 18.75 = 31.25.
    EXPECT_NEAR(p.Pos.x, -50.0f + 25.0f * 0.25f, 1e-3f);
    EXPECT_NEAR(p.Pos.z, 50.0f - 25.0f * 0.75f, 1e-3f);
}

class ImagePlaneCommand : public filetest::ModalCommandTest {};

TEST_F(ImagePlaneCommand, DefaultsBuildA256GridOf512Texels) {
    meshtest::BuildGrid(PMS, 2, 1, 2);
    // The script has to be set before the command, which does not return until its box is closed;
    // the checks run while the box is open.
    A::Script({{A::kEnter, [](BaseClass* o) {
                    auto* q = dynamic_cast<ImagePlaneParams*>(o);
                    // A failed assert leaves just this lambda, and the import goes on.
                    ASSERT_NE(q, nullptr);
                    EXPECT_EQ(q->DepthTexture, -1);
                    EXPECT_EQ(q->ColorTexture, -1);
                    EXPECT_FLOAT_EQ(q->DepthScale, 1.0f);
                }}});
    // The command returns 1 after Cancel as well, so the outcome is read from the mesh and from
    // NeedRecreate, which SetUp cleared.
    EXPECT_EQ(PenInterface::ImportImagePlane(), 1);
    EXPECT_EQ(PMS.Faces.NValues, 256 * 256);
    EXPECT_EQ(PMS.TexWidth, 512);
    EXPECT_EQ(PMS.Faces[0].TexW, 2);
    EXPECT_TRUE(PenInterface::NeedRecreate);
}

TEST_F(ImagePlaneCommand, CancelLeavesTheSceneAsItWas) {
    meshtest::BuildGrid(PMS, 2, 1, 2);
    A::Script({{A::kEscape}});
    EXPECT_EQ(PenInterface::ImportImagePlane(), 1);
    // These are the two faces of the 2 x 1 grid built above.
    EXPECT_EQ(PMS.Faces.NValues, 2);
    EXPECT_FALSE(PenInterface::NeedRecreate);
}

} // namespace
