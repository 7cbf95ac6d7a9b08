// Carrying the current layer across the symmetry: copies leave the source half alone, flips
// exchange both halves (also in texel stores, where no texel written by the flip is read again),
// grids of other sizes are resampled, and freeze values follow only resampled copies.
#include "tests/paint/tools/TopoSymmFixture.h"

#include "paint/texels/ModelPointsScope.h"

#include <gtest/gtest.h>

namespace {

using namespace topotest;

// Two faces are matched as mirror images, each half gets its own colour, and a copy or flip of the
// whole layer is then judged by which colour, depth and index each texel ends up with.
// GridTransfer keeps the paint in point arrays owned by the faces, while TexelTransfer keeps it in
// one store that both faces share. In both, the geometry has to exist before the matching, and the
// matching before the tool runs. The red half is face 0 and the blue half face 1, whatever paint
// they hold at the moment.
constexpr unsigned kRedPaint = 0xFF2040C0u, kBluePaint = 0xFF10E030u;

// Two quads side by side whose point grids are g x g (left) and h x h (right), matched as
// mirror images of each other.
class GridTransfer : public TopoScene {
protected:
    void Build(int g, int h) {
        meshtest::BuildGrid(PMS, 2, 1, g);
        if (h != g) meshtest::GiveGrid(PMS, 1, h, h);
        Match(0, 1);
        ASSERT_EQ(T::Order1.NValues, 1);
    }
    // Passing true creates the layer's record when the face has none, so even a read through this
    // helper adds paint to the face. A test for a missing record has to ask with false instead.
    static OneLayerPoint* Layer(int face) { return PMS.GetCurrentLayer(face, true)->Points; }
    static int W(int face) { return PMS.Faces[face].TexW; }
    /// Face paint: colour c, depth d along the normal, the texel index in the opacity.
    static void Paint(int face, unsigned c, float d) {
        OneLayerPoint* p = Layer(face);
        // The index is a label that travels with the texel: on a 2 x 2 grid the opacities are 0 to
        // 3, so a copied texel tells where it came from.
        for (int i = 0; i < W(face) * PMS.Faces[face].TexH; ++i) p[i] = OneLayerPoint{comms::cVec3(0, 0, d), c, float(i), 0};
    }
};

TEST_F(GridTransfer, CopyRedToBlueWritesTheMirroredTexelsAndLeavesRedAlone) {
    Build(2, 2);
    Paint(0, kRedPaint, 0.5f);
    Paint(1, kBluePaint, 0);
    m_TopoSymmTool.CopyRedToBlue();
    const unsigned t = T::SymmMap[0u]->shift;
    ASSERT_EQ(t, 2u) << "side by side quads meet with shift 2 (flip V)";
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            const OneLayerPoint& red = Layer(0)[x + y * 2];
            // The row is mirrored and the column kept: red texel (1, 0), with opacity 1, is looked
            // up at blue (1, 1), index 3.
            const OneLayerPoint& blue = Layer(1)[x + (1 - y) * 2];
            EXPECT_EQ(red.Color, kRedPaint);
            EXPECT_EQ(red.Opacity, float(x + y * 2)) << "red unchanged";
            EXPECT_EQ(blue.Color, kRedPaint);
            EXPECT_EQ(blue.Opacity, float(x + y * 2)) << "texel " << x << "," << y << " lands flipped in v";
            EXPECT_NEAR(blue.Disp.z, 0.5f, 1e-4) << "depth along the normal stays along the normal";
        }
}

TEST_F(GridTransfer, CopyBlueToRedAndFlipLayer) {
    Build(2, 2);
    Paint(0, kRedPaint, 0.25f);
    Paint(1, kBluePaint, -0.25f);
    // The flip comes before the copy because a copy first would give both halves the same paint,
    // and a flip could no longer be seen.
    m_TopoSymmTool.FlipLayer();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Layer(0)[i].Color, kBluePaint);
        EXPECT_EQ(Layer(1)[i].Color, kRedPaint);
        EXPECT_NEAR(Layer(0)[i].Disp.z, -0.25f, 1e-4);
        EXPECT_NEAR(Layer(1)[i].Disp.z, 0.25f, 1e-4);
    }
    // After the flip the blue half holds the red paint, so copying it back leaves both faces red.
    m_TopoSymmTool.CopyBlueToRed();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Layer(0)[i].Color, kRedPaint) << "blue is the source now";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Layer(1)[i].Color, kRedPaint);
}

TEST_F(GridTransfer, GridsOfOtherSizesAreResampledAndTakeTheSourceFreeze) {
    Build(2, 4);
    Paint(0, kRedPaint, 0);
    Paint(1, kBluePaint, 0);
    // Four points are the whole 2 x 2 grid of the source, so any mix of its freeze values is again
    // 0.75.
    for (int i = 0; i < 4; ++i) PMS.Faces[0].Points[i].Freeze = 0.75f;
    m_TopoSymmTool.CopyRedToBlue();
    // The inner texels of the 4 x 4 grid sample the middle of the red face only.
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x) {
            EXPECT_EQ(Layer(1)[x + 4 * y].Color, kRedPaint) << x << "," << y;
            EXPECT_NEAR(PMS.Faces[1].Points[x + 4 * y].Freeze, 0.75f, 1e-5);
        }
    EXPECT_EQ(Layer(0)[0].Color, kRedPaint);
}

TEST_F(GridTransfer, TexelByTexelCopiesKeepTheTargetFreeze) {
    Build(2, 2);
    Paint(0, kRedPaint, 0);
    for (int i = 0; i < 4; ++i) PMS.Faces[0].Points[i].Freeze = 0.75f;
    m_TopoSymmTool.CopyRedToBlue();
    // Equal grid sizes map one texel to one texel, and this path carries the paint over but leaves
    // the target's own freeze at 0.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PMS.Faces[1].Points[i].Freeze, 0.0f);
}

TEST_F(GridTransfer, AFaceWithoutPaintOfTheLayerGetsARecordFromItsCounterpart) {
    Build(2, 2);
    Paint(0, kRedPaint, 0);
    // Layer(1) must not be called before this check, as it would create the very record whose
    // absence is being tested.
    ASSERT_EQ(PMS.GetCurrentLayer(1, false), nullptr);
    m_TopoSymmTool.CopyRedToBlue();
    // Checked before Layer(1) is read, since that call would supply a record even if the copy had
    // made none.
    ASSERT_NE(PMS.GetCurrentLayer(1, false), nullptr);
    EXPECT_EQ(Layer(1)[0].Color, kRedPaint);
}

TEST_F(GridTransfer, HiddenFacesAndAnEmptyMatchingChangeNothing) {
    Build(2, 2);
    Paint(0, kRedPaint, 0);
    Paint(1, kBluePaint, 0);
    PMS.Faces[1].Visible = false;
    m_TopoSymmTool.CopyRedToBlue();
    EXPECT_EQ(Layer(1)[0].Color, kBluePaint);
    // The face is shown again so that only the emptied matching can hold back the second copy.
    PMS.Faces[1].Visible = true;
    ResetTool();
    m_TopoSymmTool.CopyRedToBlue();
    EXPECT_EQ(Layer(1)[0].Color, kBluePaint);
}

// Two quads side by side painted in a texel store two texels wide, one texel each.
class TexelTransfer : public TopoScene {
protected:
    void SetUp() override {
        TopoScene::SetUp();
        meshtest::BuildGrid(PMS, 2, 1, 0);
        // Face 0 owns the texel at x = 0 and face 1 the one at x = 1.
        store = texeltest::StoreMesh::AddTarget(PMS, 2, 1);
        store->CreateFromMesh(&PMS, 0, true);
        // Texel reads layer 1, so the tool has to work on that same layer for its writes to be
        // seen.
        ModelPointsScope::GlobalSetCurrentLayer(1);
        ASSERT_NE(PMS.Faces[0].PtArray, nullptr);
        ASSERT_NE(PMS.Faces[1].PtArray, nullptr);
        Set(0, kRedPaint);
        Set(1, kBluePaint);
        Match(0, 1);
        ASSERT_EQ(T::Order1.NValues, 1);
    }
    // The record is looked up again on each call, in row 0 because the store is one texel high.
    // The result is null if the texel or its layer record can't be had.
    OneLayerPoint2D* Texel(int x) {
        MapQuadRef ref;
        if (!store->GetQuadRef(ref, x, 0, true, false, false)) return nullptr;
        LayerQuad* l = ref.Quad->GetLayerRef(&PMS, PMS.GetLayer(1), true);
        return l != nullptr ? &l->Points[ref.Index] : nullptr;
    }
    // Depth and specular are derived from x, so each texel stays recognisable without its colour:
    // texel 0 gets 1 and 10, texel 1 gets 2 and 20.
    void Set(int x, unsigned colour) {
        OneLayerPoint2D* p = Texel(x);
        ASSERT_NE(p, nullptr);
        *p = OneLayerPoint2D{float(x + 1), colour, 0, (unsigned char)(10 * (x + 1)), 0};
    }
    ModelPointsScope* store = nullptr;
};

TEST_F(TexelTransfer, FlippingATwoTexelLayerSwapsBothTexels) {
    // Both faces read and write the same store. If texel 0 were overwritten first and then read as
    // the source for texel 1, both would end up blue with depth 2.
    m_TopoSymmTool.FlipLayer();
    EXPECT_EQ(Texel(0)->Color, kBluePaint);
    EXPECT_EQ(Texel(1)->Color, kRedPaint);
    EXPECT_FLOAT_EQ(Texel(0)->Depth, 2);
    EXPECT_FLOAT_EQ(Texel(1)->Depth, 1);
    EXPECT_EQ(Texel(0)->Specular, 20);
    EXPECT_EQ(Texel(1)->Specular, 10);
}

TEST_F(TexelTransfer, CopiesGoOneWayAndMarkTheWrittenBlocks) {
    // Emptied first, so that a block found after the copy was marked by the copy and not by the
    // setup.
    store->DirtySet.reset();
    m_TopoSymmTool.CopyRedToBlue();
    EXPECT_EQ(Texel(0)->Color, kRedPaint);
    EXPECT_EQ(Texel(1)->Color, kRedPaint);
    EXPECT_NE(store->DirtySet.get(bi_DWORD{0, 0}, 0, false), nullptr);
    // Both texels are red by now, so the red half is repainted to make the copy back visible.
    Set(0, kBluePaint);
    m_TopoSymmTool.CopyBlueToRed();
    EXPECT_EQ(Texel(0)->Color, kRedPaint);
}

TEST_F(TexelTransfer, PenCopyBlendsByThePenWeightAndAHalfFrozenTexelTakesHalf) {
    FlatShape shape;
    // The global holds the address of this local, so the shape has to live through each projection
    // in the loop.
    GeneralPen::CurrentShapePtr = &shape;
    StandingPen(comms::cVec3(1, 0.5f, 0), 10);
    struct Case {
        // Freeze in the store is a 16-bit value with 65535 as fully frozen, unlike the float from
        // 0 to 1 in the face points. For 32768 the weight is about 0.5, giving 2 + (1 - 2) * 0.5 =
        // 1.5.
        unsigned short freeze;
        float depth;
    };
    // Texel 1 (depth 2) takes texel 0's depth 1 by the weight 1 - freeze.
    const Case cases[] = {{0, 1}, {32768, 1.5f}, {65535, 2}};
    for (const Case& c : cases) {
        // The previous round has changed the depth, so the target is put back to 2 before each
        // case.
        Set(1, kBluePaint);
        store->GetAbsoluteLS(1, 0)->Freeze = c.freeze;
        // This calls the projection of face 0 onto face 1 directly, with the shift found by the
        // matching, instead of going through the tool's layer copy.
        T::ProjFaceOnFacePL(0, 1, false, false, false, false, true, int(T::SymmMap[0u]->shift));
        EXPECT_NEAR(Texel(1)->Depth, c.depth, 1e-3) << "freeze " << c.freeze;
        EXPECT_FLOAT_EQ(Texel(0)->Depth, 1) << "the source stays";
    }
    PutPenAway();
}

} // namespace
