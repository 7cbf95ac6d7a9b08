// The smoothing filters on a 16 x 16 texel face and on a grid of surface points: the texel filter
// writes only into the blocks' temporary copies, pulls a depth spike towards its neighbours and
// keeps a flat depth on its plane, honours locked transparency and skips texels without
// counted neighbours; a whole step commits the copies; the point filter and the in-place blur.
#include "paint/modificator/RegionPass.h"
#include "paint/modificator/StrokePass.h"

#include "tests/paint/mesh/MeshFixture.h"
#include "tests/paint/modificator/RecordingRender.h"
#include "tests/paint/texels/TexelFixture.h"

#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PaintMeshHooks.h"

#include <gtest/gtest.h>

#include <cmath>

using comms::cVec3;
using SM = SurfaceModificator;

namespace {

class Smoothing : public ::testing::Test {
protected:
    void SetUp() override {
        PMS.Clear(true);
        PMS.LastPick = MeshPick{};
        InstallTexelStorageHooks();
        viewer.Forward = cVec3(0, 0, -1);
        comms::cRender::s_Viewer = &viewer;
        SM::M = &PMS;
        SM::Backup.reset();
        SM::ViewDir = cVec3(0, 0, -1);
        SM::LastNormal = cVec3(0, 0, 1);
        SM::SetPoints = SM::SimplifiedMaker = false;
        GeneralPen::PenPressureType = 0;
        GeneralPen::SelectionMode = 0;
        GeneralPen::SmoothDegree = 1;
        GeneralPen::AllowSmoothVariation = false;
        GeneralPen::EnableChannel[0] = true;
        GeneralPen::EnableChannel[1] = false;
        GeneralPen::EnableChannel[3] = false;
        _SumV3 = cVec3::Zero;
        _av_Center = cVec3(8, 8, 0);
        _av_T = cVec3(1, 0, 0);
        _av_B = cVec3(0, 1, 0);
        // A pen much wider than the face: every texel gets nearly the full strength.
        SM::PrevPrevPos = SM::PrevPos = SM::CurrPos = cVec3(8, 8, 0);
        SM::PrevR = SM::Radius = 1000;
        SM::PrevPrevR = -1;
        SM::PrepareCubic();
    }
    void TearDown() override {
        comms::cRender::s_Viewer = nullptr;
        GeneralPen::EnableChannel[1] = true;
        GeneralPen::AllowSmoothVariation = true;
        SM::M = nullptr;
        SM::Pick = nullptr;
        SM::NearFaces.Clear();
        SM::NearVerts.Clear();
        SM::InsideVerts.Clear();
        SM::Backup.reset();
        PaintMeshHooks::NearFaces = nullptr;
        PMS.FreeUndoHistory();
        PMS.Clear(true);
    }
    /// Face 0 over texels [0, 16) of a 32 x 32 store on the scene mesh, layer 0 current, every
    /// texel value from `value(x, y)`.
    template <class F>
    void TexelFace(F&& value) {
        store = texeltest::StoreMesh::AddTarget(PMS, 32, 32);
        PMS.RenderTargets[0]->rtSizeX = PMS.RenderTargets[0]->rtSizeY = 32;
        texeltest::Rect(PMS, 0, 0, 16, 16, 32, 32);
        PMS.Faces[0].Visible = PMS.Faces[0].Editable = true;
        PMS.AddLayer(false, -1, 0);
        PMS.CurrLayer = 0;
        store->CreateFromMesh(&PMS, 0, true);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) texeltest::WritePoint(*store, x, y, 0) = value(x, y);
        store->SetCurrentLayer(0);
    }
    OneLayerPoint2D& Layer(int x, int y) { return *texeltest::PointAt(*store, x, y, 0); }
    OneLayerPoint2D& Copy(int x, int y) {
        MapQuad* q = texeltest::QuadAt(*store, x, y);
        return q->GetTempBackup()->Points[(y & 15) * 16 + (x & 15)];
    }
    comms::cViewer viewer;
    ModelPointsScope* store = nullptr;
};

OneLayerPoint2D Value(float depth, unsigned colour) { return OneLayerPoint2D{depth, colour, 0, 0, 0}; }

} // namespace

TEST_F(Smoothing, TheTexelFilterWritesOnlyTheCopyAndPullsASpikeTowardsItsNeighbours) {
    TexelFace([](int x, int y) { return Value(x == 5 && y == 5 ? 8.5f : 0.0f, 0xFF000000u); });
    SmoothFace(0);
    EXPECT_EQ(Layer(5, 5).Depth, 8.5f) << "the layer is read, not written";
    // The spike's eight neighbours are flat: G (16 * 0) / 17 + (1 - G) 8.5 with G just below 1.
    EXPECT_NEAR(Copy(5, 5).Depth, 0, 0.01f);
    // A neighbour of the spike sees it once among eight.
    EXPECT_NEAR(Copy(6, 5).Depth, 16 * (8.5f / 8) / 17, 0.01f);
    EXPECT_NEAR(Copy(8, 8).Depth, 0, 1e-6f);
    EXPECT_EQ(texeltest::QuadAt(*store, 5, 5)->Dirty, 1);
}

TEST_F(Smoothing, AFlatDepthOnItsFittedPlaneStaysAsItIs) {
    TexelFace([](int x, int) { return Value(0.25f * float(x) + 1, 0xFF000000u); });
    // The plane d = 0.25 (x - 8.5) + 3 through the same values (texel x has its centre at
    // x + 0.5), around the pen.
    _SumV3 = cVec3(0.25f, 0, 3);
    _av_Center = cVec3(8.5f, 8, 0);
    SM::PrevPrevPos = SM::PrevPos = SM::CurrPos = cVec3(8, 8, 0);
    SM::Radius = SM::PrevR = 4;
    SM::PrepareCubic();
    SmoothFace(0);
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 15; ++x) EXPECT_NEAR(Copy(x, y).Depth, 0.25f * float(x) + 1, 1e-4f) << x << ", " << y;
}

TEST_F(Smoothing, ColoursAverageByOpacityAndLockedTransparencyKeepsTheTexelsOwn) {
    struct Case {
        bool Lock;
        unsigned Expected;
    };
    // A grey texel with alpha 0x40 among opaque white ones: the average is white at full alpha.
    const Case cases[] = {{false, 0xFFFFFFFFu}, {true, 0x40FFFFFFu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lock ? "locked" : "free");
        SetUp();
        GeneralPen::EnableChannel[0] = false;
        GeneralPen::EnableChannel[1] = true;
        GeneralPen::SmoothDegree = 1000;
        TexelFace([](int x, int y) { return Value(0, x == 5 && y == 5 ? 0x40808080u : 0xFFFFFFFFu); });
        PMS.GetLayer(0)->LockTransparency = c.Lock;
        SmoothFace(0);
        EXPECT_EQ(Copy(5, 5).Color, c.Expected);
        EXPECT_EQ(Layer(5, 5).Color, 0x40808080u);
        TearDown();
    }
}

TEST_F(Smoothing, ATexelWithoutCountedNeighboursKeepsItsValueAndFrozenTexelsStay) {
    TexelFace([](int x, int y) { return Value(x == 5 && y == 5 ? 8.5f : float(x == 10 && y == 10), 0xFF000000u); });
    // No face owns the texels around (5, 5); (10, 10) is fully frozen.
    for (int k = 0; k < 8; ++k) texeltest::SumAt(*store, 5 + _ddx[k], 5 + _ddy[k])->SetKind(LayersSumm::kNoFace);
    texeltest::SumAt(*store, 10, 10)->Freeze = 65535;
    SmoothFace(0);
    EXPECT_EQ(Copy(5, 5).Depth, 8.5f);
    EXPECT_EQ(Copy(10, 10).Depth, 1.0f);
}

TEST_F(Smoothing, AWholeStepCommitsTheCopiesIntoTheLayer) {
    RecordingRender render;
    TexelFace([](int x, int y) { return Value(x == 5 && y == 5 ? 8.5f : 0.0f, 0xFF000000u); });
    PMS.PutFacesInCells();
    PaintMeshHooks::NearFaces = [] { return &SM::NearFaces; };
    PMS.LastPick = MeshPick{};
    PMS.LastPick.Pos = cVec3(5, 5, 0);
    PMS.LastPick.Face = 0;
    PMS.LastPick.Hit = true;
    SM::Pick = &PMS.LastPick;
    SM::PrevPrevPos = SM::PrevPos = SM::CurrPos = cVec3(5, 5, 0);
    SM::PrevR = SM::Radius = 3;
    SM::UseViewDir = false;
    SmoothMod.Apply();
    EXPECT_LT(Layer(5, 5).Depth, 4.0f) << "the spike went down";
    EXPECT_GT(Layer(6, 5).Depth, 0.0f) << "and spread to its neighbours";
    EXPECT_EQ(Layer(14, 14).Depth, 0.0f) << "outside the pen nothing moves";
    EXPECT_EQ(texeltest::QuadAt(*store, 5, 5)->TempBackup, nullptr) << "the copy is returned";
    EXPECT_FALSE(SM::UseViewDir) << "the caller's view flag comes back";
    EXPECT_TRUE(SmoothMod.UpdateDuringStand());
}

TEST_F(Smoothing, TheColourBlurWorksInPlace) {
    TexelFace([](int x, int y) { return Value(0, x == 5 && y == 5 ? 0xFF0000FFu : 0xFF000000u); });
    SmoothFaceColorPL(0);
    EXPECT_EQ(texeltest::QuadAt(*store, 5, 5)->TempBackup, nullptr) << "no copy is made";
    // The spike is spread: it and its neighbours now hold some blue, far texels none.
    EXPECT_LT(Layer(5, 5).Color & 0xFFu, 0xFFu);
    EXPECT_GT(Layer(6, 6).Color & 0xFFu, 0u);
    EXPECT_EQ(Layer(12, 12).Color, 0xFF000000u);
}

TEST_F(Smoothing, ThePointFilterMovesAPointTowardsItsNeighboursInTheFacesPoints) {
    meshtest::BuildGrid(PMS, 1, 1, 0);
    meshtest::GiveGrid(PMS, 0, 5, 5);
    PMS.Faces[0].Visible = PMS.Faces[0].Editable = true;
    OneFaceLayer* layer = PMS.GetCurrentLayer(0, true);
    for (int k = 0; k < 25; ++k) {
        PMS.Faces[0].Points[k].Pos = cVec3(float(k % 5), float(k / 5), 0);
        layer->Points[k] = OneLayerPoint::Fresh();
    }
    layer->Points[12].Disp = cVec3(0, 0, 5);
    mp_clr = mp_spec = mp_ch = false;
    layer->Points[12].Opacity = 0.75f;
    SmoothPointFace(0, false);
    const SurfPoint3D& p = PMS.Faces[0].Points[12];
    EXPECT_LT(p.Pos.z, 5.0f) << "pulled towards the flat neighbourhood";
    EXPECT_EQ(p.N.x, 0.75f) << "without the colour channels the opacity is only copied";
    EXPECT_EQ(layer->Points[12].Disp, cVec3(0, 0, 5)) << "the layer is read, not written";
    EXPECT_EQ(PMS.Faces[0].Points[0].Pos, cVec3::Zero) << "the points hold the layer's values";
}

TEST_F(Smoothing, AWholeStepOnSurfacePointsSmoothsTheLayerAndKeepsALockedOpacity) {
    RecordingRender render;
    struct Case {
        bool Lock;
        float Opacity;
    };
    // The colour channel averages the opacity towards the neighbours' 0.25 unless it is locked.
    const Case cases[] = {{false, -1}, {true, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lock ? "locked" : "free");
        SetUp();
        GeneralPen::EnableChannel[1] = true;
        PaintMeshHooks::NearFaces = [] { return &SM::NearFaces; };
        meshtest::BuildGrid(PMS, 1, 1, 0);
        meshtest::GiveGrid(PMS, 0, 5, 5);
        PMS.Faces[0].Visible = PMS.Faces[0].Editable = true;
        PMS.AddLayer(false, -1, 0);
        PMS.CurrLayer = 0;
        PMS.GetLayer(0)->LockTransparency = c.Lock;
        OneFaceLayer* layer = PMS.GetCurrentLayer(0, true);
        for (int k = 0; k < 25; ++k) {
            PMS.Faces[0].Points[k].Pos = cVec3(float(k % 5) / 4, float(k / 5) / 4, 0);
            layer->Points[k] = OneLayerPoint::Fresh();
            layer->Points[k].Opacity = 0.25f;
        }
        layer->Points[12].Disp = cVec3(0, 0, 5);
        layer->Points[12].Opacity = 0.75f;
        PMS.PutFacesInCells();
        PMS.LastPick = MeshPick{};
        PMS.LastPick.Pos = cVec3(0.5f, 0.5f, 0);
        PMS.LastPick.Face = 0;
        PMS.LastPick.Hit = true;
        SM::Pick = &PMS.LastPick;
        SM::PrevPrevPos = SM::PrevPos = SM::CurrPos = cVec3(0.5f, 0.5f, 0);
        SM::PrevR = SM::Radius = 10;
        SmoothMod.Apply();
        EXPECT_LT(layer->Points[12].Disp.z, 5.0f) << "the layer itself is smoothed";
        if (c.Lock)
            EXPECT_EQ(layer->Points[12].Opacity, c.Opacity);
        else
            EXPECT_LT(layer->Points[12].Opacity, 0.75f);
        TearDown();
    }
}
