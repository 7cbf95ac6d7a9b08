// The fill tool's fills on the freeze scene (four faces painted per texel, two with point
// grids), seen straight on: freeze written by the area fills and by the connected fill, the
// pen left as it was after every fill, and the undo step of a connected fill.
#include "FillFixture.h"

#include "framework/core/cMat4.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/tools/FillModificator.h"
#include "paint/tools/FillTool.h"
#include "paint/tools/PaintToolInstall.h"
#include "paint/texels/TexelBlocks.h"
#include "ui/tools/UndoMaster.h"

#include <algorithm>
#include <functional>

using namespace freezetest;
using namespace filltest;
using comms::cVec3;
using comms::cVec4;

namespace {

constexpr unsigned short kFrozen08 = 52428;  // 0.8 of 65535
constexpr unsigned short kHalf = 32767;      // (int)(0.5 * 65535)
constexpr unsigned short kFrozen095 = 62258;  // 0.95 of 65535, past what a freeze fill enters

struct FillKind {
    const char* Name;
    std::function<void()> Run;
};

const FillKind kAreaFills[] = {
    {"rectangle",
     [] {
         // The selection shape the frame step keeps while a rectangle is drawn; nothing draws
         // the visible surface into the depth check here. The point faces are hidden for it: these
         // cases look at the texel faces (a mixed rectangle has its own test below).
         for (int f : {kPointFaceA, kPointFaceB}) PMS.Faces[f].Visible = false;
         GeneralPen::SelectionMode = 1;
         GeneralPen::RectSelection = kWholeGrid;
         GeneralPen::ZCheck.Clear();
         m_FillTool.OnRectSelectionEnd(kWholeGrid);
         GeneralPen::SelectionMode = 0;
         for (int f : {kPointFaceA, kPointFaceB}) PMS.Faces[f].Visible = true;
     }},
    {"whole layer", [] { FillTool::ApplyTo(-1, -1); }},
};

TEST_F(FillScene, AreaFreezeFillsKeepTheHigherFreeze) {
    FillTool::FillWithFreeze = true;
    FillTool::FreezeDegree = 0.5f;
    for (const FillKind& fill : kAreaFills) {
        SCOPED_TRACE(fill.Name);
        SetFaceFreeze(0, kFrozen08);
        SetFaceFreeze(1, 0);
        fill.Run();
        EXPECT_TRUE(AllAre(0, kFrozen08));
        EXPECT_TRUE(AllAre(1, kHalf));
    }
}

// A rectangle over a mesh that mixes faces painted per texel with faces painted per point fills
// both kinds, whichever comes first in the picked list.
TEST_F(FillScene, ARectangleFillReachesTexelFacesAndPointFacesAlike) {
    FillTool::FillWithFreeze = true;
    FillTool::FreezeDegree = 0.5f;
    // The point grids are brought into the view, beside the texel faces.
    for (int f : {kPointFaceA, kPointFaceB})
        for (int i = 0; i < 9; ++i) PMS.Faces[f].Points[i].Pos = cVec3(-3 + 0.5f * float(i % 3) + float(f - kPointFaceA), 0.5f * float(i / 3), 0);
    GeneralPen::SelectionMode = 1;
    GeneralPen::RectSelection = kWholeGrid;
    GeneralPen::ZCheck.Clear();
    m_FillTool.OnRectSelectionEnd(kWholeGrid);
    GeneralPen::SelectionMode = 0;
    for (int f = 0; f < kTexelFaces; ++f) EXPECT_TRUE(AllAre(f, kHalf)) << f;
    for (int f : {kPointFaceA, kPointFaceB}) EXPECT_EQ(FacePoints(f), std::vector<float>(9, 0.5f)) << f;
    // The picked list is whole again afterwards.
    std::vector<int> listed(SurfaceModificator::NearFaces.GetValues(),
                            SurfaceModificator::NearFaces.GetValues() + SurfaceModificator::NearFaces.NValues);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<int>{0, 1, 2, 3, kPointFaceA, kPointFaceB}));
}

TEST_F(FillScene, TheConnectedFreezeFillReplacesTheFreezeOfItsRegionOnly) {
    FillTool::FillWithFreeze = true;
    FillTool::FreezeDegree = 0.5f;
    SetFaceFreeze(0, kFrozen08);
    for (int f = 1; f < kTexelFaces; ++f) SetFaceFreeze(f, kFrozen095);
    ClickOnFace(0);
    EXPECT_TRUE(AllAre(0, kHalf));
    // The region stops where the freeze reaches the limit of a freeze fill (0.9).
    for (int f = 1; f < kTexelFaces; ++f) EXPECT_TRUE(AllAre(f, kFrozen095)) << f;
}

TEST_F(FillScene, AClickNearAGradientPointStillFillsOutsideLinesMode) {
    FillTool::FillWithFreeze = true;
    FillTool::FreezeDegree = 0.5f;
    // Every ray passes near a point of a very large radius.
    FillTool::R1 = 1e9f;
    ClickOnFace(0);
    EXPECT_TRUE(AllAre(0, kHalf));
    EXPECT_EQ(m_FillTool.PickState, 0);
    FillTool::R1 = 10;
}

TEST_F(FillScene, APendingPointPickOrANonSurfaceClickFillsNothing) {
    FillTool::FillWithFreeze = true;
    m_FillTool.PickState = 1;
    FillTool::Pos1 = FillTool::Pos2 = cVec3(1e6f, 0, 0);
    ClickOnFace(0);
    EXPECT_TRUE(AllAre(0, 0));
    m_FillTool.PickState = 0;
    BasicTool::Pick.Hit = false;
    EXPECT_TRUE(m_FillTool.OnLMB_Down());
    EXPECT_TRUE(AllAre(0, 0));
}

TEST_F(FillScene, ThePenIsAsItWasAfterEveryFill) {
    std::vector<FillKind> fills(std::begin(kAreaFills), std::end(kAreaFills));
    fills.push_back({"connected", [] { ClickOnFace(1); }});
    for (bool freeze : {false, true}) {
        FillTool::FillWithFreeze = freeze;
        for (const FillKind& fill : fills) {
            SCOPED_TRACE(testing::Message() << fill.Name << (freeze ? " freeze" : " paint"));
            GeneralPen::PenRadius = 13.5f;
            GeneralPen::PenPressureType = 1;
            GeneralPen::CurrentShape = 3;
            GeneralPen::DeepDegree = 0.3f;
            GeneralPen::CurrColor1 = cVec4(0.1f, 0.2f, 0.3f, 0.4f);
            BasicPenShape::FadeOnEdge = true;
            fill.Run();
            EXPECT_EQ(GeneralPen::PenRadius, 13.5f);
            EXPECT_EQ(GeneralPen::PenPressureType, 1);
            EXPECT_EQ(GeneralPen::CurrentShape, 3);
            EXPECT_EQ(GeneralPen::DeepDegree, 0.3f);
            EXPECT_TRUE(BasicPenShape::FadeOnEdge);
            for (int k = 0; k < 4; ++k) EXPECT_EQ(GeneralPen::CurrColor1[k], cVec4(0.1f, 0.2f, 0.3f, 0.4f)[k]);
            EXPECT_TRUE(SurfaceModificator::UseViewDir);
        }
    }
}

TEST_F(FillScene, TheConnectedFreezeFillOfSurfacePointsReplacesTheirFreeze) {
    FillTool::FillWithFreeze = true;
    FillTool::FreezeDegree = 0.5f;
    SetPoints(kPointFaceA, std::vector<float>(9, 0.8f));
    ClickOnPoints(kPointFaceA);
    EXPECT_EQ(FacePoints(kPointFaceA), std::vector<float>(9, 0.5f));
    EXPECT_EQ(PMS.Faces[kPointFaceA].FreezeState, 1);
    EXPECT_EQ(FacePoints(kPointFaceB), std::vector<float>(9, 0.0f)) << "not connected";
}

// A depth fill of surface points moves the face's corner vertices with them: each comes out
// re-derived, unmarked and at weight 1.
TEST_F(FillScene, AConnectedDepthFillOfSurfacePointsMovesTheFaceCorners) {
    const bool channels[4] = {GeneralPen::EnableChannel[0], GeneralPen::EnableChannel[1], GeneralPen::EnableChannel[2],
                              GeneralPen::EnableChannel[3]};
    const float deep = GeneralPen::DeepDegree;
    GeneralPen::EnableChannel[0] = true;
    GeneralPen::EnableChannel[1] = GeneralPen::EnableChannel[3] = false;
    GeneralPen::DeepDegree = 1;
    // As any earlier pass leaves them: no vertex marked.
    for (int v = 0; v < PMS.Verts.NValues; ++v) PMS.Verts[v].Touched = false;
    DynArray<unsigned int, 15> corners;
    PMS.GetFaceVerts(unsigned(kPointFaceA), corners);
    ASSERT_GT(corners.NValues, 0);
    std::vector<cVec3> before;
    for (int c = 0; c < corners.NValues; ++c) {
        const VertexPos& v = PMS.Verts[PMS.UVVerts[int(corners[c])].PosIndex];
        before.emplace_back(v.x, v.y, v.z);
    }
    ClickOnPoints(kPointFaceA);
    for (int c = 0; c < corners.NValues; ++c) {
        const VertexPos& v = PMS.Verts[PMS.UVVerts[int(corners[c])].PosIndex];
        EXPECT_GT(cVec3::Distance(cVec3(v.x, v.y, v.z), before[size_t(c)]), 1e-4f) << "corner " << c;
        EXPECT_FALSE(v.Touched) << "corner " << c;
        EXPECT_EQ(v.W, 1.f) << "corner " << c;
    }
    std::copy(channels, channels + 4, GeneralPen::EnableChannel);
    GeneralPen::DeepDegree = deep;
}

TEST_F(FillScene, UndoAfterAConnectedTexelFillGivesTheLayerBack) {
    GeneralPen::EnableChannel[1] = true;
    GeneralPen::Color = cVec4(0, 1, 0, 1);
    const auto colours = [](int face) {
        std::vector<unsigned> out;
        const OneFace& f = PMS.Faces[face];
        ModelPointsScope* s = PMS.GetMPS(f.RTIdx);
        for (int i = 0; i < f.PtArray->Count; ++i) {
            MapQuadRef ref(PMS.CurrLayer);
            const ShortPoint& p = f.PtArray->Points()[i];
            out.push_back(s->GetQuadRef(ref, p.X, p.Y, false, false, false) && ref.LayerBlock != nullptr
                              ? ref.LayerBlock->Points[ref.Index].Color
                              : 0u);
        }
        return out;
    };
    const std::vector<unsigned> before = colours(0);
    const int level = UndoMaster::UndoLevel;
    ClickOnFace(0);
    ASSERT_NE(colours(0), before) << "the click painted the face";
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1) << "one undo step";
    UndoMaster::Undo();
    EXPECT_EQ(colours(0), before);
}

TEST_F(FillScene, TheGlobalModificatorStaysOnlyForTheOtherTools) {
    FillTool::DistortionType = 3;
    for (bool others : {false, true}) {
        FillTool::UseInOtherTools = others;
        FillTool::ApplyTo(-1, -1);
        EXPECT_EQ(GLMOD != nullptr, others);
        FillTool::ProcessFillUsage();
        EXPECT_EQ(GLMOD != nullptr, others);
    }
    FillTool::UseInOtherTools = false;
    FillTool::DistortionType = 0;
    FillTool::ProcessFillUsage();
    EXPECT_EQ(GLMOD, nullptr);
}

} // namespace

namespace {

TEST_F(FillScene, ThePreviewCapturesTheFaceUnderEachPixelOfTheView) {
    // The point faces lie over some of the texel faces in this view.
    for (int f : {kPointFaceA, kPointFaceB}) PMS.Faces[f].Visible = false;
    FillTool::Preview.CreateFromViewport(kWholeGrid);
    ASSERT_GT(FillTool::Preview.Points.NValues, 0);
    int texelFaces = 0;
    for (int face = 0; face < PMS.Faces.NValues; ++face) {
        const OneFace& f = PMS.Faces[face];
        if (f.PtArray == nullptr || f.PtArray->Count == 0) continue;
        ++texelFaces;
        const cVec3 q = f.PtArray->Points()[f.PtArray->Count / 2].Pos * PMS.Scale;
        const PreviewPoint* s = FillTool::Preview.get(int(400 + 100 * q.x), int(300 - 75 * q.y));
        ASSERT_NE(s, nullptr) << "face " << face;
        EXPECT_EQ(s->face, face);
        EXPECT_NEAR(s->position.x, q.x / PMS.Scale, 0.05f / PMS.Scale);
    }
    EXPECT_GT(texelFaces, 0);
    // A hidden face is not captured.
    PMS.Faces[0].Visible = false;
    FillTool::Preview.CreateFromViewport(kWholeGrid);
    ASSERT_GT(FillTool::Preview.Points.NValues, 0);
    for (int i = 0; i < FillTool::Preview.Points.NValues; ++i) ASSERT_NE(FillTool::Preview.Points[i].face, 0);
    PMS.Faces[0].Visible = true;
    for (int f : {kPointFaceA, kPointFaceB}) PMS.Faces[f].Visible = true;
    // Clearing the mesh clears the preview with it.
    FillTool::Preview.CreateFromViewport(kWholeGrid);
    m_FillTool.OnClear();
    EXPECT_EQ(FillTool::Preview.Points.NValues, 0);
}

TEST_F(FillScene, CentringThePreviewFiltersItAndAsksForANewCapture) {
    FillTool::NeedRemakeFP = false;
    FillTool::prevPrvHash = 7;
    FillTool::CenterPreview(3, -1);
    EXPECT_EQ(FillTool::Preview.MtlFilter, 3);
    EXPECT_EQ(FillTool::Preview.ObjFilter, -1);
    EXPECT_TRUE(FillTool::FullScreenPreview);
    EXPECT_TRUE(FillTool::NeedRemakeFP);
    EXPECT_EQ(FillTool::prevPrvHash, 0);
    FillTool::CenterPreview(-1, 1);
    EXPECT_EQ(FillTool::Preview.MtlFilter, -1);
    EXPECT_EQ(FillTool::Preview.ObjFilter, 1);
    FillTool::Preview.ObjFilter = -1;
    FillTool::FullScreenPreview = false;
}

// Smoothing fills on face 0 painted black with one white texel, half frozen: the connected
// fill smooths every texel of its region at full strength (freeze only stops it where full),
// an area fill weights the smoothing by what the freeze leaves.
TEST_F(FillScene, SmoothingFillsPullAnOddTexelTowardItsNeighbours) {
    const OneFace& f = PMS.Faces[0];
    ModelPointsScope* s = PMS.GetMPS(f.RTIdx);
    const ShortPoint& odd = f.PtArray->Points()[f.PtArray->Count / 2];
    const auto layerValue = [&](int x, int y) -> OneLayerPoint2D& {
        MapQuadRef ref(PMS.CurrLayer);
        EXPECT_TRUE(s->GetQuadRef(ref, x, y, true, true, true) && ref.LayerBlock != nullptr);
        return ref.LayerBlock->Points[ref.Index];
    };
    const auto oddGrey = [&] { return int(layerValue(odd.X, odd.Y).Color & 0xFFu); };
    const bool channels[4] = {GeneralPen::EnableChannel[0], GeneralPen::EnableChannel[1],
                              GeneralPen::EnableChannel[2], GeneralPen::EnableChannel[3]};
    GeneralPen::EnableChannel[0] = GeneralPen::EnableChannel[3] = false;
    GeneralPen::EnableChannel[1] = true;
    GeneralPen::SmoothDegree = 1;
    FillTool::FillWithSmooth = true;
    FillTool::UseColorDiff = false;
    const struct {
        const char* Name;
        std::function<void()> Run;
        int Low, High;
    } cases[] = {
        // Its neighbours are black, or already a quarter white: at most 64 is left.
        {"connected", [] { ClickOnFace(0); }, 0, 64},
        // Half of it stays white; the other half takes the neighbours' 0 to 64.
        {"whole layer", [] { FillTool::ApplyTo(-1, -1); }, 127, 160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetFaceFreeze(0, kHalf);
        for (int i = 0; i < f.PtArray->Count; ++i) {
            const ShortPoint& p = f.PtArray->Points()[i];
            layerValue(p.X, p.Y).Color = 0xFF000000u;
        }
        layerValue(odd.X, odd.Y).Color = 0xFFFFFFFFu;
        c.Run();
        EXPECT_GE(oddGrey(), c.Low);
        EXPECT_LE(oddGrey(), c.High);
    }
    FillTool::FillWithSmooth = false;
    FillTool::UseColorDiff = true;
    std::copy(channels, channels + 4, GeneralPen::EnableChannel);
}

} // namespace
