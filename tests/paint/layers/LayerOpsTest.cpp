// The layer operations: their registry places, the dialog's buttons and its undo, the passes and
// undo records of an application in both stores, and the per-point formulas of smoothing and the
// colour corrections.
#include "BothStoresScene.h"
#include "OcclusionFixture.h"

#include "paint/brush/points/PaintPoint.h"
#include "paint/layers/ColorCorrections.h"
#include "paint/layers/LayerOpSmooth.h"
#include "paint/layers/LayerToolInstall.h"

#include <cmath>
#include <string>

namespace {

using A = ModalAnswers;
using bothstores::BothStoresScene;

// Presses button n (1-based) of the box that opens next.
A::Answer Press(int n) {
    // The scripted answer runs later, when the box is open, and sets the global BMG, from which
    // the dialog learns the button; n is captured by value because Press has returned by then.
    return A::Answer{0, [n](BaseClass*) { BMG = n; }};
}

// Runs the layer operations through their dialog, through whole applications and through the hooks
// for a single point.
class LayerOps : public OcclusionScene {
protected:
    void SetUp() override {
        OcclusionScene::SetUp();
        // A skip in the base SetUp returns from that function alone, so it is asked for here
        // before anything is installed.
        if (IsSkipped()) return;
        InstallLayerOps();
    }
    // The reference leads to the registered operation itself, not to a copy: settings made through
    // it stay until they are set back, which is why tests restore them at their end.
    template <class T>
    static T& Op(const char* name) {
        T* t = dynamic_cast<T*>(BasicTool::GetTool(name));
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }
    /// Two faces with kSide x kSide grids side by side, the first continuing into the second
    /// across its x side; the first's index.
    static int TwoNeighbourFaces() {
        const int a = AddFace(), b = AddFace();
        // The link is needed both ways: side 3 of the first face leads to the second, side 2 of
        // the second leads back. The second face has the index a + 1, on which a caller relies.
        PMS.Faces[a].Neib[3] = unsigned(b);
        PMS.Faces[b].Neib[2] = unsigned(a);
        return a;
    }
    /// The undo steps since `level` that an undo takes back one at a time (a step joined to the
    /// one below it goes with that one).
    static int UndoRecordsSince(int level) {
        int n = 0;
        // Joined steps are left out: three new steps, of which two are joined to the one below,
        // count as 1.
        for (int step = level + 1; step <= UndoMaster::UndoLevel; ++step) n += !UndoMaster::IsJoined(step);
        return n;
    }
    static OneLayerPoint& At(int face, int id, int i) { return PMS.GetSomeLayer(face, id, false)->Points[i]; }
};

TEST_F(LayerOps, EightOperationsKeepTheirPlacesAndReachTheAdjustMenu) {
    struct Case {
        const char* name;
        const char* text;
        // Smoothing and sharpening work from neighbours and can bring paint to a face without any,
        // so they must visit empty faces; the corrections map colours already there.
        bool spreads;
    } cases[] = {
        {"LayerOpSmooth", "SMOOTH_LAYER", true},         {"LayerOpSharpen", "SHARPEN_LAYER", true},
        {"CorrectHSV", "HSV_LAYER", false},              {"CorrectCMYK", "CMYK_LAYER", false},
        {"TransformColorSpace", "TRANSCOLOR_LAYER", false}, {"CorrectBrightContrast", "BC_LAYER", false},
        {"CorrectRGB", "RGB_LAYER", false},              {"CorrectGamma", "GAMMA_LAYER", false},
    };
    for (const Case& c : cases) {
        auto* op = dynamic_cast<BasicLayerOp*>(BasicTool::GetTool(c.name));
        ASSERT_NE(op, nullptr) << c.name;
        EXPECT_STREQ(op->GetClassName(), c.name);
        EXPECT_EQ(op->GetPriory(), 100000.0f) << c.name;
        EXPECT_EQ(op->GetMenuItemCategoty(0), 3) << c.name;
        EXPECT_EQ(op->GetNumCommands(), 1) << c.name;
        EXPECT_FALSE(op->CheckIfInToolPanel()) << c.name;
        EXPECT_FALSE(op->IsActive()) << c.name;
        EXPECT_STREQ(op->GetCommandMessage(0), c.text);
        EXPECT_EQ(std::string(op->GetCommandHint(0)), std::string(c.text) + "_HINT");
        EXPECT_EQ(op->ApplyToEmptyFaces(), c.spreads) << c.name;
    }
}

TEST_F(LayerOps, TheDialogOffersUndoAfterAnApplyAndItsUndoTakesTheApplicationBack) {
    const int face = AddFace();
    const int id = PMS.AddLayer(true, -1, -1);
    Paint(face, id, 0x00C86432u, 1);
    auto& rgb = Op<CorrectRGB>("CorrectRGB");
    // DeltaR is a percentage of the red channel, with 100 as neutral: 50 takes 200 to 100, and a
    // second application takes it to 50.
    rgb.DeltaR = 50;
    // Apply, Apply, Undo, Undo, then Cancel of the three-button box.
    A::Script({Press(2), Press(2), Press(3), Press(3), Press(3)});
    rgb.PerformCommand(0);
    ASSERT_EQ(A::Texts().size(), 5u);
    const bool undo[5] = {false, true, true, true, false};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NE(A::Texts()[i].find("Apply"), std::string::npos) << i << ": " << A::Texts()[i];
        EXPECT_EQ(A::Texts()[i].find("Undo") != std::string::npos, undo[i]) << i << ": " << A::Texts()[i];
    }
    EXPECT_EQ(At(face, id, 0).Color, 0x00C86432u) << "both applications were taken back";
    EXPECT_FALSE(rgb.IsActive());
    EXPECT_EQ(rgb.LimitByObject, 0);
}

TEST_F(LayerOps, TheDialogsUndoLeavesOlderStepsAloneWhenAnApplicationChangedNothing) {
    const int face = AddFace();
    const int painted = PMS.AddLayer(true, -1, -1);
    Paint(face, painted, 0x00C86432u, 1);
    auto& rgb = Op<CorrectRGB>("CorrectRGB");
    rgb.DeltaR = 50;
    rgb.LimitByObject = rgb.LimitByMaterial = -1;
    {
        UndoStepGroup step;
        rgb.VirtualApply();
    }
    rgb.LimitByObject = rgb.LimitByMaterial = 0;
    ASSERT_EQ(At(face, painted, 0).Color, 0x00646432u);
    PMS.AddLayer(true, -1, -1);  // an empty current layer: nothing to correct
    // Apply, Undo, Cancel. The second box offers Undo although the application changed nothing;
    // three boxes rather than two prove that the second press was not Cancel.
    A::Script({Press(2), Press(3), Press(3)});
    rgb.PerformCommand(0);
    EXPECT_EQ(A::Texts().size(), 3u);
    // An undo that took back the latest step regardless would hit work done before the dialog
    // opened.
    EXPECT_EQ(At(face, painted, 0).Color, 0x00646432u) << "the earlier correction stays";
    rgb.DeltaR = 100;
}

TEST_F(LayerOps, CancelKeepsTheApplicationsMade) {
    const int face = AddFace();
    const int id = PMS.AddLayer(true, -1, -1);
    Paint(face, id, 0x00C86432u, 1);
    auto& rgb = Op<CorrectRGB>("CorrectRGB");
    rgb.DeltaR = 50;
    // With Undo offered the box has four buttons, so Cancel is 4 here.
    A::Script({Press(2), Press(2), Press(4)});
    rgb.PerformCommand(0);
    EXPECT_EQ(At(face, id, 0).Color, 0x00326432u) << "red 200 halved twice";
    UndoMaster::Undo();
    EXPECT_EQ(At(face, id, 0).Color, 0x00646432u) << "one undo takes back one application";
}

TEST_F(LayerOps, RepeatedPassesWriteOneUndoRecordPerLayerAndLeaveNoBackups) {
    TexelL();
    for (int x = 0; x < 4; ++x) texeltest::WritePoint(*store, x, 0, 1).Color = 0xFF0000FFu;
    Paint(TwoNeighbourFaces(), 1, 0x000000FFu, 1);
    auto& smooth = Op<LayerOpSmooth>("LayerOpSmooth");
    struct Case {
        int repeats;
        bool allLayers;
    } cases[] = {{1, false}, {3, false}, {3, true}};
    // Steps counted in the first case, one pass over one layer. The later cases are measured
    // against it: three passes must add none, and all layers multiply it by the number of visible
    // ones.
    int perLayer = 0;
    for (const Case& c : cases) {
        smooth.RepeatCount = c.repeats;
        smooth.ApplyToAllLayers = c.allLayers;
        smooth.LimitByObject = smooth.LimitByMaterial = -1;
        const int before = UndoMaster::UndoLevel;
        smooth.Apply();
        const int steps = UndoRecordsSince(before);
        if (perLayer == 0) perLayer = steps;
        ASSERT_GT(perLayer, 0);
        int visible = 0;
        for (int i = 0; i < PMS.Layers.NValues; ++i) visible += PMS.Layers[i]->Visible;
        EXPECT_EQ(steps, perLayer * (c.allLayers ? visible : 1)) << c.repeats;
        EXPECT_EQ(PMS.CurrLayer, 1) << "the user's layer is current again";
        // Backups in both stores must be used up by the end: those held in the texel blocks are
        // summed here, and the face backups are empty if the first next of a scan finds nothing.
        int pending = 0;
        texelwalk::ForEachQuad(*store, [&](const bi_DWORD&, MapQuad* q) { pending += q->LayerBackups.NValues; });
        EXPECT_EQ(pending, 0) << c.repeats;
        hash_context ctx;
        PMS.FaceBackup.start_scan(ctx);
        EXPECT_EQ(PMS.FaceBackup.next(ctx), nullptr) << c.repeats;
    }
    smooth.RepeatCount = 1;
    smooth.ApplyToAllLayers = false;
    smooth.LimitByObject = smooth.LimitByMaterial = 0;
}

TEST_F(LayerOps, UndoOfASmoothingThatSpreadLeavesNoPaintBehind) {
    TexelL();
    // At the edge of block (0, 0): the paint spreads into block (1, 0), which holds no layer 1.
    texeltest::WritePoint(*store, 15, 5, 1).Color = 0xFF00FF00u;
    // Layer 1 must be absent from the next block, or the undo would have no new paint to remove
    // there.
    ASSERT_EQ(texeltest::PointAt(*store, 16, 5, 1), nullptr);
    const int painted = TwoNeighbourFaces();
    Paint(painted, 1, 0x000000FFu, 1);
    auto& smooth = Op<LayerOpSmooth>("LayerOpSmooth");
    // Later passes can spread from paint that earlier ones created, which the single undo step has
    // to cover as well.
    smooth.RepeatCount = 3;
    smooth.LimitByObject = smooth.LimitByMaterial = -1;
    // The whole scene is kept for comparison, so paint left at a place not named here can be found
    // too.
    const BothStoresScene before = BothStoresScene::Take(*store);
    const int level = UndoMaster::UndoLevel;
    {
        UndoStepGroup step;
        smooth.VirtualApply();
    }
    ASSERT_NE(texeltest::PointAt(*store, 16, 5, 1), nullptr);
    EXPECT_NE(texeltest::PointAt(*store, 16, 5, 1)->Color >> 24, 0u) << "paint spread into the next block";
    ASSERT_NE(PMS.GetSomeLayer(painted + 1, 1, false), nullptr) << "paint spread into the neighbour face";
    EXPECT_EQ(UndoRecordsSince(level), 1);
    UndoMaster::Undo();
    EXPECT_EQ(BothStoresScene::Take(*store).Against(before), "");
    smooth.RepeatCount = 1;
    smooth.LimitByObject = smooth.LimitByMaterial = 0;
}

// A face texel's record for the hooks, with its own value and its surface point.
struct FacePoint {
    SurfPoint3D point{};
    OneLayerPoint value = OneLayerPoint::Fresh();
    ModPointInfo info;
    // The record in info points into this object, so it must stay where it was built; a copy would
    // still refer to the original's point and value.
    FacePoint(unsigned colour, float opacity, float freeze) {
        point.Freeze = freeze;
        value.Color = colour;
        value.Opacity = opacity;
        info.Point = &point;
        info.Layer = info.Start = &value;
        // No face stands behind the record. That is enough for a correction, which maps one colour
        // by itself, but not for smoothing, which looks up neighbours.
        info.Face = -1;
    }
};

TEST_F(LayerOps, CorrectionsMapEachColourByItself) {
    auto& hsv = Op<CorrectHSV>("CorrectHSV");
    auto& cmyk = Op<CorrectCMYK>("CorrectCMYK");
    auto& rgb = Op<CorrectRGB>("CorrectRGB");
    auto& gamma = Op<CorrectGamma>("CorrectGamma");
    auto& bc = Op<CorrectBrightContrast>("CorrectBrightContrast");
    auto& transform = Op<TransformColorSpace>("TransformColorSpace");
    struct Case {
        const char* what;
        BasicLayerOp* op;
        std::function<void()> set;
        unsigned in, out;
        // Share of the change held back: at 0.5, DeltaR 0 takes red 200 only to 100, which is
        // 0x64, and at 1 the colour stays.
        float freeze = 0;
    } cases[] = {
        {"HSV defaults", &hsv, [] {}, 0x7F336699u, 0x7F336699u},
        {"CMYK defaults", &cmyk, [] {}, 0x7F336699u, 0x7F336699u},
        {"RGB defaults", &rgb, [] {}, 0x7F336699u, 0x7F336699u},
        {"gamma 1", &gamma, [] {}, 0x7F336699u, 0x7F336699u},
        {"brightness and contrast 0", &bc, [] {}, 0x7F336699u, 0x7F336699u},
        {"the three primaries", &transform, [] {}, 0x7F336699u, 0x7F336699u},
        {"hue 120: red to blue", &hsv, [&] { hsv.DeltaH = 120; }, 0x00FF0000u, 0x000000FFu},
        {"hue -120: red to green", &hsv, [&] { hsv.DeltaH = -120; }, 0x00FF0000u, 0x0000FF00u},
        {"gamma 0: black to white", &gamma, [&] { gamma.Gamma = 0; }, 0x22000000u, 0x22FFFFFFu},
        {"contrast 100", &bc, [&] { bc.Contrast = 100; }, 0x00817F80u, 0x00FF0080u},
        {"cyan 200 doubles green and blue", &cmyk, [&] { cmyk.DeltaC = 200; }, 0x00402010u, 0x00404020u},
        {"black 200", &cmyk, [&] { cmyk.DeltaK = 200; }, 0x00FFFFFFu, 0x00000000u},
        {"red 200 stops at 255", &rgb, [&] { rgb.DeltaR = 200; }, 0x00C80000u, 0x00FF0000u},
        {"frozen", &rgb, [&] { rgb.DeltaR = 0; }, 0x00C80000u, 0x00C80000u, 1},
        {"half frozen", &rgb, [&] { rgb.DeltaR = 0; }, 0x00C80000u, 0x00640000u, 0.5f},
        {"red primary to green", &transform, [&] { transform.NewRed = 0xFF00FF00u; }, 0x00800000u, 0x00008000u},
    };
    for (const Case& c : cases) {
        // Neutral values come before each case, or a setting would reach the next row: 0 for hue
        // shift and contrast, 1 for gamma, 100 for the percentages, pure red for the primary.
        hsv.DeltaH = 0;
        gamma.Gamma = 1;
        bc.Contrast = 0;
        cmyk.DeltaC = cmyk.DeltaK = 100;
        rgb.DeltaR = 100;
        transform.NewRed = 0xFFFF0000u;
        c.set();
        c.op->PreApply();
        FacePoint p(c.in, 1, c.freeze);
        c.op->ApplyToPointOnFace(&p.info);
        // The top byte is compared as well and must pass through, as 0x22 does with gamma 0.
        // Contrast 100 pushes channels away from 0x80: 0x81 becomes 0xFF, 0x7F becomes 0 and 0x80
        // stays.
        EXPECT_EQ(p.value.Color, c.out) << c.what;
        c.op->PostApply();
    }
    // The frozen point changes when frozen areas are admitted.
    rgb.DeltaR = 0;
    // Now freeze 1 no longer holds the point: DeltaR 0 takes red 200 to 0, where the frozen row
    // above kept it.
    rgb.ApplyToFrozenAreas = true;
    FacePoint p(0x00C80000u, 1, 1);
    rgb.ApplyToPointOnFace(&p.info);
    EXPECT_EQ(p.value.Color, 0u);
    rgb.ApplyToFrozenAreas = false;
    rgb.DeltaR = 100;
    hsv.DeltaH = 0;
    gamma.Gamma = 1;
    bc.Contrast = 0;
    cmyk.DeltaC = cmyk.DeltaK = 100;
}

TEST_F(LayerOps, ColourCorrectionOfTexelBlocksKeepsAlphaAndTheColourSpaceLeavesThem) {
    TexelL();
    OneLayerPoint2D& v = texeltest::WritePoint(*store, 3, 3, 1);
    v.Color = 0x80C86432u;
    auto& rgb = Op<CorrectRGB>("CorrectRGB");
    rgb.DeltaR = 50;
    rgb.LimitByObject = rgb.LimitByMaterial = -1;
    rgb.VirtualApply();
    EXPECT_EQ(texeltest::PointAt(*store, 3, 3, 1)->Color, 0x80646432u);
    auto& transform = Op<TransformColorSpace>("TransformColorSpace");
    transform.NewRed = 0xFF00FF00u;
    transform.LimitByObject = transform.LimitByMaterial = -1;
    transform.VirtualApply();
    // Had the new primary reached the block, the 0x64 of red would have moved into green. The
    // value left by the red correction must remain.
    EXPECT_EQ(texeltest::PointAt(*store, 3, 3, 1)->Color, 0x80646432u);
    transform.NewRed = 0xFFFF0000u;
    rgb.DeltaR = 100;
    rgb.LimitByObject = rgb.LimitByMaterial = transform.LimitByObject = transform.LimitByMaterial = 0;
}

TEST_F(LayerOps, FaceSmoothingTakesTheNeighbourMeanAndHonoursFreeze) {
    TwoNeighbourFaces();
    // Face 0's texels: 0 (0, 0), 1 (1, 0), 2 (0, 1), 3 (1, 1); its texel 1 sees texel 0, the
    // first texel of face 1 and texel 3.
    const int id = PMS.AddLayer(true, -1, -1);
    Paint(0, id, 0x00000000u, 1);
    // Zero opacity gives face 1 no say in the colour, (0x30 + 0x60) / 2 = 0x48, while it still
    // counts in the mean opacity, (1 + 0 + 1) / 3.
    Paint(1, id, 0x00000000u, 0);
    At(0, id, 0).Color = 0x00300000u;
    At(0, id, 3).Color = 0x00600000u;
    auto& smooth = Op<LayerOpSmooth>("LayerOpSmooth");
    struct Case {
        const char* what;
        float degree, freeze;
        bool frozenAreas;
        unsigned colour;
        float opacity;
    } cases[] = {
        // Opacities 1, 0 (face 1), 1: the colour is the opacity-weighted mean, opacity 2/3.
        {"degree 1", 1, 0, false, 0x00480000u, 2.0f / 3},
        {"degree 0.5", 0.5f, 0, false, 0x00240000u, 5.0f / 6},
        {"half frozen", 1, 0.5f, false, 0x00240000u, 5.0f / 6},
        {"frozen", 1, 1, false, 0x00000000u, 1},
        {"frozen, frozen areas admitted", 1, 1, true, 0x00000000u, 1},
        {"half frozen, frozen areas admitted", 1, 0.5f, true, 0x00480000u, 2.0f / 3},
    };
    // Degree and freeze scale the step from the old value to the mean: half of it gives 0x24 and 1
    // - 1/6 = 5/6. Admitting frozen areas lifts a partial freeze altogether, but a fully frozen
    // point stays, unlike in the colour corrections.
    for (const Case& c : cases) {
        smooth.Degree = c.degree;
        smooth.ApplyToFrozenAreas = c.frozenAreas;
        PMS.Faces[0].Points[1].Freeze = c.freeze;
        // The hook writes its result into this texel, so its start value is set anew for each
        // case.
        At(0, id, 1).Color = 0;
        At(0, id, 1).Opacity = 1;
        ModPointInfo p;
        p.Face = 0;
        // Column and row locate the neighbours and must match the point passed: row 0, column 1 is
        // index 1 of the grid.
        p.Column = 1;
        p.Row = 0;
        p.Point = &PMS.Faces[0].Points[1];
        p.Layer = p.Start = &At(0, id, 1);
        smooth.ApplyToPointOnFace(&p);
        EXPECT_EQ(At(0, id, 1).Color, c.colour) << c.what;
        EXPECT_NEAR(At(0, id, 1).Opacity, c.opacity, 1e-6) << c.what;
    }
    smooth.Degree = 1;
    smooth.ApplyToFrozenAreas = false;
    PMS.Faces[0].Points[1].Freeze = 0;
}

TEST_F(LayerOps, APointWithoutNeighboursKeepsItsValue) {
    const int face = AddFace();
    OneFace& f = PMS.Faces[face];
    // A grid of one texel on a face joined to no other leaves nothing to average. The mean must
    // then be skipped, not divided by a count of 0, and the value kept to the bit.
    f.TexW = f.TexH = 1;
    const int id = PMS.AddLayer(true, -1, -1);
    OneFaceLayer* l = PMS.GetSomeLayer(face, id, true);
    l->Points[0].Color = 0x40102030u;
    l->Points[0].Opacity = 0.25f;
    auto& smooth = Op<LayerOpSmooth>("LayerOpSmooth");
    ModPointInfo p;
    p.Face = face;
    p.Column = p.Row = 0;
    p.Point = &f.Points[0];
    p.Layer = p.Start = &l->Points[0];
    smooth.ApplyToPointOnFace(&p);
    EXPECT_EQ(l->Points[0].Color, 0x40102030u);
    EXPECT_EQ(l->Points[0].Opacity, 0.25f);
    f.TexW = f.TexH = kSide;
}

TEST_F(LayerOps, TexelSmoothingWeighsColourByAlphaAndSharpeningKeepsFlatPaint) {
    TexelL();
    // Texel (4, 4) between an opaque red texel, a transparent green one and two absent ones.
    texeltest::WritePoint(*store, 3, 4, 1).Color = 0xFF0000FFu;
    texeltest::WritePoint(*store, 5, 4, 1).Color = 0x0000FF00u;
    OneLayerPoint2D& own = texeltest::WritePoint(*store, 4, 4, 1);
    auto& smooth = Op<LayerOpSmooth>("LayerOpSmooth");
    struct Case {
        const char* what;
        BasicLayerOp* op;
        unsigned own, want;
    } cases[] = {
        // Neighbours read: red (alpha 255), green (alpha 0) and the own block's empty texels
        // above and below (alpha 0): mean alpha 63.75, mean colour red.
        {"smoothing", &smooth, 0x00000000u, 0x3F0000FFu},
    };
    for (const Case& c : cases) {
        own.Color = c.own;
        ModPointInfoPL p{};
        MapQuadRef ref(1);
        ASSERT_TRUE(store->GetQuadRef(ref, 4, 4, false, false, false));
        p.Texel = &ref.Summ();
        p.Layer = p.Start = &own;
        p.TexX = p.TexY = 4;
        p.LayerInfo = PMS.GetLayer(1);
        p.Scope = store;
        c.op->PreApply();
        c.op->ApplyToPointPL(&p);
        c.op->PostApply();
        // 255 / 4 = 63.75 is cut to 0x3F. The colour keeps its full 0xFF because a neighbour with
        // alpha 0 adds none of its colour; a plain mean would have darkened it and mixed in the
        // second one.
        EXPECT_EQ(own.Color, c.want) << c.what;
    }
    // Sharpening a uniform area changes nothing.
    for (int x = 8; x < 11; ++x)
        for (int y = 8; y < 11; ++y) texeltest::WritePoint(*store, x, y, 1).Color = 0x80406080u;
    // Texel (9, 9) is the middle of the 3 x 3 area, so its neighbours equal it, the difference to
    // sharpen is 0 and the colour must come out unchanged.
    auto& sharpen = Op<LayerOpSharpen>("LayerOpSharpen");
    ModPointInfoPL p{};
    MapQuadRef ref(1);
    ASSERT_TRUE(store->GetQuadRef(ref, 9, 9, false, false, false));
    p.Texel = &ref.Summ();
    p.Layer = p.Start = &ref.LayerBlock->Points[ref.Index];
    p.TexX = p.TexY = 9;
    p.LayerInfo = PMS.GetLayer(1);
    p.Scope = store;
    // PreApply and PostApply belong together: the degree checked below has to be back at 1 once
    // PostApply has run.
    sharpen.PreApply();
    sharpen.ApplyToPointPL(&p);
    sharpen.PostApply();
    EXPECT_EQ(p.Layer->Color, 0x80406080u);
    EXPECT_EQ(sharpen.Degree, 1.0f) << "the degree is restored after the application";
}

} // namespace
