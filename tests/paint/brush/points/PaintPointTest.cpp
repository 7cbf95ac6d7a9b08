// The per-point paint routines point by point, as the surface modificator calls them: the pen
// disc, freeze, the depth rules of the standard and growth strokes, colour blending, opacity
// and its lock, specular limits and the erase weight of higher layers.
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "paint/brush/TexturePattern.h"
#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/render/RgbaImages.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/brush/points/PaintPointHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelRecords.h"
#include "ui/tools/ModificatorState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using comms::cVec3;
using comms::cVec4;
using SM = SurfaceModificatorState;

// A shape whose channel weights the test chooses (colour weight, depth, specular, erase).
class FixedShape : public BasicPenShape {
public:
    // The position is ignored, so every point gets the same weights wherever it lies in the pen
    // disc, and the results depend only on the values a test stores in the two fields.
    void GetWeight8D(float, float, cVec4& color, cVec4& channels) const override {
        color = Color;
        channels = Channels;
    }
    cVec4 Color = cVec4(1, 1, 1, 1);
    // The third component is the erase weight. It is 0 here, so a dab erases nothing until the
    // eraser test raises it to 1.
    cVec4 Channels = cVec4(1, 1, 0, 0);
};

// One vertex and one texel with their layer and stroke-start values.
struct Points {
    SurfPoint3D Surf{};
    OneLayerPoint Layer{}, Start{};
    LayersSumm Summ{};
    OneLayerPoint2D Texel{}, TexelStart{};
    OneLayerInfo Info;
    ModPointInfo V;
    ModPointInfoPL T{};

    // The two records are wired to members of this same object, so a copied `Points` would still
    // point into the one it was copied from. Build a fresh one for each case instead of copying.
    Points() {
        Surf.BaseN = Surf.N = cVec3(0, 0, 1);
        // Both colours start white with a zero top byte, but that byte differs in meaning: for a
        // vertex it holds the specular, with opacity in a float of its own; for a texel it holds
        // the opacity, with specular in a separate field. That is why colour checks mask with
        // 0xFFFFFF.
        Layer = Start = OneLayerPoint{cVec3(0, 0, 0), 0x00FFFFFFu, 0, 0};
        Texel = TexelStart = OneLayerPoint2D{0, 0x00FFFFFFu, 0, 0, 0};
        V.Point = &Surf;
        V.Layer = &Layer;
        V.Start = &Start;
        V.LayerInfo = &Info;
        T.Texel = &Summ;
        T.Layer = &Texel;
        T.Start = &TexelStart;
        T.LayerInfo = &Info;
        T.Normal = cVec3(0, 0, 1);
        T.Weight = 1;
    }
    // Moves the vertex and the texel together, so one call serves whichever kind of routine is run
    // next. Coordinates are in pen radii, with the rim at distance 1.
    void At(float x, float y) {
        V.X = T.X = x;
        V.Y = T.Y = y;
    }
    // The stroke begins again: the start values become the current ones.
    void NewStroke() {
        Start = Layer;
        TexelStart = Texel;
    }
};

class PaintPoints : public ::testing::Test {
protected:
    // The pen, the view settings and the mesh are global state shared between tests, so everything
    // the routines are steered by is set again here. A test that changes one of these values can
    // then not alter the outcome of the next test in this fixture.
    void SetUp() override {
        GeneralPen::CurrentShapePtr = nullptr;
        GeneralPen::CurrentPen = GeneralPen::CurrentPattern = GeneralPen::CurrentStrip = 0;
        GeneralPen::CurrentPenPtr = nullptr;
        GeneralPen::CurrentPatternPtr = nullptr;
        GeneralPen::CurrentStripPtr = nullptr;
        for (bool& on : GeneralPen::EnableChannel) on = false;
        GeneralPen::EnableColor = true;
        // Components run blue, green, red, alpha, so this is pure red and appears as 0xFF0000 in
        // the packed colours.
        GeneralPen::CurrColor1 = cVec4(0, 0, 1, 1);
        GeneralPen::ColorOpacity = 1;
        GeneralPen::SpecularOpacity = 1;
        GeneralPen::SpecularDegree = 1;
        // With radius 5 and scale 1 below, a full dab is worth 0.5 x 5 / 1 = 2.5 of depth, the
        // figure the depth tests build on.
        GeneralPen::DeepDegree = 0.5f;
        GeneralPen::PenRadius = 5;
        GeneralPen::Falloff = 0;
        GeneralPen::ColorUsage = 0;
        GeneralPen::DepthAction = true;
        GeneralPen::DepthOnColorDependence = 0;
        GeneralPen::AllowDepthVariation = GeneralPen::AllowOpacityVariation = GeneralPen::AllowSpecVariation = false;
        SM::UseViewDir = SM::SimplifiedMaker = false;
        SM::ViewDir = cVec3(0, 0, -1);
        PMS.CurrLayer = 0;
        PMS.Scale = 1;
        PMS.LastPick.InUV = false;
    }
    // Tests point this at a shape on their own stack, which is gone by now, so the pointer must
    // not outlive the test body.
    void TearDown() override { GeneralPen::CurrentShapePtr = nullptr; }

    using VertexFn = float (*)(float, ModPointInfo&, float, float);
    using TexelFn = float (*)(float, ModPointInfoPL&, float, float);
    // The overloads let a test name a vertex or a texel routine alike. The first argument equals
    // the mesh scale set in `SetUp`, and the last is the pressure on the radius, 1 meaning no
    // reduction.
    static float Dab(VertexFn fn, Points& p) { return fn(1, p.V, 1, 1); }
    static float Dab(TexelFn fn, Points& p) { return fn(1, p.T, 1, 1); }
};

struct VertexRoutine {
    const char* Name;
    float (*Fn)(float, ModPointInfo&, float, float);
};
struct TexelRoutine {
    const char* Name;
    float (*Fn)(float, ModPointInfoPL&, float, float);
};
// The order matters: the texture coordinate test picks entries 0 and 1 by index to leave out the
// growth routine, which must stay last here and in the texel table.
const VertexRoutine kVertex[] = {{"ModifyPoint", GeneralPen::ModifyPoint},
                                 {"ModifyPointPS", GeneralPen::ModifyPointPS},
                                 {"ModifyPointGrow", GeneralPen::ModifyPointGrow}};
const TexelRoutine kTexel[] = {{"ModifyPointPL", GeneralPen::ModifyPointPL},
                               {"ModifyPointPLPS", GeneralPen::ModifyPointPLPS},
                               {"ModifyPointGrowPL", GeneralPen::ModifyPointGrowPL}};

// Switches on depth (0), colour (1) and specular (3). Channel 2 stays off, as `SetUp` left it.
void EnableAll() {
    GeneralPen::EnableChannel[0] = GeneralPen::EnableChannel[1] = GeneralPen::EnableChannel[3] = true;
}

} // namespace

TEST_F(PaintPoints, OutsideThePenDiscNothingChanges) {
    EnableAll();
    SimplePen shape;
    GeneralPen::CurrentShapePtr = &shape;
    // The first three positions lie on the rim, for example 0.8 x 0.8 + 0.6 x 0.6 = 1, so the rim
    // itself counts as outside. NaN compares false with everything, so a routine that only rejects
    // distances of 1 or more would let it through and paint.
    for (const cVec4 at : {cVec4(1, 0, 0, 0), cVec4(0, -1, 0, 0), cVec4(0.8f, 0.6f, 0, 0), cVec4(NAN, 0, 0, 0)}) {
        for (const VertexRoutine& r : kVertex) {
            Points p;
            p.At(at.x, at.y);
            // A return of 0 tells the caller that the point was not touched; the checks after it
            // confirm that the layer agrees.
            EXPECT_EQ(Dab(r.Fn, p), 0) << r.Name << " at " << at.x << "," << at.y;
            EXPECT_EQ(p.Layer.Color, 0x00FFFFFFu) << r.Name;
            EXPECT_EQ(p.Layer.Disp.z, 0) << r.Name;
            EXPECT_EQ(p.Layer.Opacity, 0) << r.Name;
        }
        for (const TexelRoutine& r : kTexel) {
            Points p;
            p.At(at.x, at.y);
            EXPECT_EQ(Dab(r.Fn, p), 0) << r.Name;
            EXPECT_EQ(p.Texel.Color, 0x00FFFFFFu) << r.Name;
            EXPECT_EQ(p.Texel.Depth, 0) << r.Name;
        }
    }
}

// The two kinds of point differ when they start fully transparent: the vertex ends at 0.5 x 0.5 =
// 0.25, while the texel ends at 0.5 x 255 = 127.5, stored as 127. In both the old white must not
// mix into the colour, because it had no opacity.
TEST_F(PaintPoints, HalfOpacityFromTransparentGivesAQuarterOrAbout127) {
    GeneralPen::EnableChannel[1] = true;
    GeneralPen::ColorOpacity = 0.5f;
    Points p;
    Dab(GeneralPen::ModifyPoint, p);
    EXPECT_FLOAT_EQ(p.Layer.Opacity, 0.25f);
    EXPECT_EQ(p.Layer.Color & 0xFFFFFFu, 0xFF0000u) << "blended from nothing: the pen colour";
    Dab(GeneralPen::ModifyPointPL, p);
    EXPECT_EQ(p.Texel.Color >> 24, 127u);
    EXPECT_EQ(p.Texel.Color & 0xFFFFFFu, 0xFF0000u);
}

TEST_F(PaintPoints, FrozenPointsTakeNoDepthColourOrSpecular) {
    EnableAll();
    FixedShape shape;
    GeneralPen::CurrentShapePtr = &shape;
    for (const VertexRoutine& r : kVertex) {
        Points p;
        // Full freeze is 1 for a vertex and 65535 for a texel, so the same state is written in two
        // scales.
        p.Surf.Freeze = 1;
        Dab(r.Fn, p);
        EXPECT_EQ(p.Layer.Disp.z, 0) << r.Name;
        EXPECT_EQ(p.Layer.Color, 0x00FFFFFFu) << r.Name;
        EXPECT_EQ(p.Layer.Opacity, 0) << r.Name;
    }
    for (const TexelRoutine& r : kTexel) {
        Points p;
        p.Summ.Freeze = 65535;
        Dab(r.Fn, p);
        EXPECT_EQ(p.Texel.Depth, 0) << r.Name;
        EXPECT_EQ(p.Texel.Color, 0x00FFFFFFu) << r.Name;
        EXPECT_EQ(p.Texel.Specular, 0) << r.Name;
    }
}

TEST_F(PaintPoints, LockedTransparencyNeverRaisesOpacity) {
    GeneralPen::EnableChannel[1] = GeneralPen::EnableChannel[3] = true;
    SimplePen shape;
    GeneralPen::CurrentShapePtr = &shape;
    for (const VertexRoutine& r : kVertex) {
        Points p;
        p.Info.LockTransparency = true;
        // Layer and stroke start must agree, or the dab would begin from a stroke that never
        // happened. The texel case below uses the same level: 0x66 is 102, which is 0.4 x 255.
        p.Layer.Opacity = p.Start.Opacity = 0.4f;
        // Repeated dabs matter because a small rise in each one could pass unnoticed after a
        // single dab.
        for (int i = 0; i < 3; ++i) Dab(r.Fn, p);
        EXPECT_LE(p.Layer.Opacity, 0.4f) << r.Name;
    }
    for (const TexelRoutine& r : kTexel) {
        Points p;
        p.Info.LockTransparency = true;
        p.Texel.Color = p.TexelStart.Color = 0x66FFFFFFu;
        for (int i = 0; i < 3; ++i) Dab(r.Fn, p);
        EXPECT_LE(p.Texel.Color >> 24, 0x66u) << r.Name;
    }
    GeneralPen::CurrentShapePtr = nullptr;
    Points p;
    // This is the counterpart without the lock: 0.9 plus the dab's 0.5 would pass 1, so the
    // expected value also shows the upper limit.
    p.Layer.Opacity = p.Start.Opacity = 0.9f;
    GeneralPen::ColorOpacity = 0.5f;
    Dab(GeneralPen::ModifyPointGrow, p);
    EXPECT_FLOAT_EQ(p.Layer.Opacity, 1) << "unlocked, the growth stroke raises it to 1";
}

TEST_F(PaintPoints, StandardDepthKeepsTheLargestDabOfTheStroke) {
    GeneralPen::EnableChannel[0] = true;
    struct Case {
        // The expected factor is the larger of the two weights in either order, so a weaker dab
        // after a stronger one changes nothing and a stronger one replaces the weaker.
        bool texel;
        float first, second, expected;
    } cases[] = {{false, 1, 1, 1}, {false, 1, 0.5f, 1}, {false, 0.5f, 1, 1}, {true, 1, 1, 1}, {true, 1, 0.5f, 1}, {true, 0.5f, 1, 1}};
    for (const Case& c : cases) {
        Points p;
        // A start depth other than zero shows that the dab is added to the stroke's start and not
        // to the current depth: two full dabs give 0.25 + 2.5 = 2.75, where summing them would
        // give 5.25.
        p.Layer.Disp = p.Start.Disp = cVec3(0, 0, 0.25f);
        p.Texel.Depth = p.TexelStart.Depth = 0.25f;
        // The amount is D.x x f x DeepDegree x PenRadius / scale: 2.5 x the dab weight.
        for (float w : {c.first, c.second}) {
            p.V.Weight = p.T.Weight = w;
            if (c.texel)
                Dab(GeneralPen::ModifyPointPL, p);
            else
                Dab(GeneralPen::ModifyPoint, p);
        }
        const float depth = c.texel ? p.Texel.Depth : p.Layer.Disp.z;
        EXPECT_FLOAT_EQ(depth, 0.25f + 2.5f * c.expected) << c.texel << " " << c.first << "," << c.second;
    }
    // Absolute depth: a point already deeper along its normal keeps its depth.
    GeneralPen::DepthAction = false;
    Points p;
    p.Layer.Disp = cVec3(0, 0, 4);
    Dab(GeneralPen::ModifyPoint, p);
    EXPECT_FLOAT_EQ(p.Layer.Disp.z, 4);
    // This depth is below the 2.5 a full dab reaches, so it is raised to exactly 2.5 and not to 1
    // + 2.5.
    p.Layer.Disp = cVec3(0, 0, 1);
    Dab(GeneralPen::ModifyPoint, p);
    EXPECT_FLOAT_EQ(p.Layer.Disp.z, 2.5f);
}

TEST_F(PaintPoints, GrowthDabsAddAnEighthEach) {
    GeneralPen::EnableChannel[0] = true;
    SimplePen shape;
    GeneralPen::CurrentShapePtr = &shape;
    Points p;
    // The growth routine returns the share it applied, an eighth of a full dab, so the depth
    // gained is 0.125 x 2.5 = 0.3125. Unlike the standard stroke, the second dab adds to the first
    // and gives 0.625.
    EXPECT_FLOAT_EQ(Dab(GeneralPen::ModifyPointGrow, p), 0.125f);
    const float one = p.Layer.Disp.z;
    EXPECT_FLOAT_EQ(one, 0.125f * 2.5f);
    Dab(GeneralPen::ModifyPointGrow, p);
    EXPECT_FLOAT_EQ(p.Layer.Disp.z, 2 * one) << "two dabs in one stroke double it";
    Dab(GeneralPen::ModifyPointGrowPL, p);
    Dab(GeneralPen::ModifyPointGrowPL, p);
    EXPECT_FLOAT_EQ(p.Texel.Depth, 2 * one);
}

TEST_F(PaintPoints, ContinuousShapesBlendFromTheStrokeStartSpotsAccumulate) {
    GeneralPen::EnableChannel[1] = true;
    GeneralPen::ColorOpacity = 0.5f;
    FixedShape shape;
    GeneralPen::CurrentShapePtr = &shape;
    // The lambda captures nothing and reaches the shape through the global pointer, so that
    // pointer must be set before the call. Each call starts from opaque white and gives two dabs
    // without renewing the stroke start.
    auto twice = [](bool spots, bool texel) {
        Points p;
        p.Layer.Opacity = p.Start.Opacity = 1;
        p.Layer.Color = p.Start.Color = 0xFFFFFFu;
        p.Texel.Color = p.TexelStart.Color = 0xFFFFFFFFu;
        static_cast<BasicPenShape*>(GeneralPen::CurrentShapePtr)->DrawBySpots = spots;
        for (int i = 0; i < 2; ++i) {
            if (texel)
                Dab(GeneralPen::ModifyPointPL, p);
            else
                Dab(GeneralPen::ModifyPoint, p);
            if (i == 0) {
                // Halfway from 255 to 0 is 127.5, stored as 0x7F. The first dab gives this with or
                // without spots, since layer and stroke start are still equal.
                EXPECT_EQ((texel ? p.Texel.Color : p.Layer.Color) & 0xFFFFFFu, 0xFF7F7Fu) << "pink";
            }
        }
        return (texel ? p.Texel.Color : p.Layer.Color) & 0xFFFFFFu;
    };
    for (bool texel : {false, true}) {
        EXPECT_EQ(twice(false, texel), 0xFF7F7Fu) << "the same pink as one dab, texel " << texel;
        // Spots blend from the current colour, so the second dab halves 127 again to 63, or 0x3F.
        // A continuous shape blends from the start colour each time and stays at 0x7F.
        EXPECT_EQ(twice(true, texel), 0xFF3F3Fu) << "further toward red, texel " << texel;
    }
}

TEST_F(PaintPoints, SpecularIsLimitedTo255AndEraseClearsHigherLayers) {
    GeneralPen::EnableChannel[3] = true;
    // Three times the full 255 would not fit the byte that holds the specular, so the result has
    // to stop at 255 and not wrap round.
    GeneralPen::SpecularDegree = 3;
    Points p;
    Dab(GeneralPen::ModifyPoint, p);
    EXPECT_EQ(p.Layer.Color >> 24, 255u);
    Dab(GeneralPen::ModifyPointPL, p);
    EXPECT_EQ(p.Texel.Specular, 255u);

    // The erase weight counts only above the first layer.
    GeneralPen::EnableChannel[3] = false;
    GeneralPen::EnableChannel[0] = GeneralPen::EnableChannel[1] = true;
    // With no depth from the dab itself, any change of depth below can only come from the erase
    // weight.
    GeneralPen::DeepDegree = 0;
    FixedShape eraser;
    eraser.Channels = cVec4(1, 1, 1, 0);
    GeneralPen::CurrentShapePtr = &eraser;
    GeneralPen::ColorOpacity = 0.5f;
    // The same dab runs on both layers. On layer 0 the depth stays 1 and the colour blends half
    // way; on layer 1 the depth falls to 0, and the old opacity is erased before blending, so no
    // white remains in the colour.
    for (int layer : {0, 1}) {
        PMS.CurrLayer = layer;
        Points q;
        q.Layer.Disp = q.Start.Disp = cVec3(0, 0, 1);
        q.Layer.Opacity = q.Start.Opacity = 1;
        q.Layer.Color = q.Start.Color = 0xFFFFFFu;
        q.Texel.Depth = q.TexelStart.Depth = 1;
        q.Texel.Color = q.TexelStart.Color = 0xFFFFFFFFu;
        Dab(GeneralPen::ModifyPoint, q);
        Dab(GeneralPen::ModifyPointPL, q);
        EXPECT_FLOAT_EQ(q.Layer.Disp.z, layer == 0 ? 1.f : 0.f) << layer;
        EXPECT_FLOAT_EQ(q.Texel.Depth, layer == 0 ? 1.f : 0.f) << layer;
        // Without its opacity the texel takes the pen colour whole; on layer 0 it blends.
        EXPECT_EQ(q.Texel.Color & 0xFFFFFFu, layer == 0 ? 0xFF7F7Fu : 0xFF0000u) << layer;
        EXPECT_EQ(q.Layer.Color & 0xFFFFFFu, layer == 0 ? 0xFF7F7Fu : 0xFF0000u) << layer;
    }
}

TEST_F(PaintPoints, PointsFacingAwayAreSkippedWhenBackFacesAre) {
    EnableAll();
    SM::UseViewDir = true;
    // The view direction now equals the normal of the points, so they face away from the viewer.
    // `SetUp` has the opposite direction, and there the check is switched off as well.
    SM::ViewDir = cVec3(0, 0, 1);
    for (const VertexRoutine& r : kVertex) {
        Points p;
        EXPECT_EQ(Dab(r.Fn, p), 0) << r.Name;
        EXPECT_EQ(p.Layer.Color, 0x00FFFFFFu) << r.Name;
    }
    for (const TexelRoutine& r : kTexel) {
        Points p;
        EXPECT_EQ(Dab(r.Fn, p), 0) << r.Name;
    }
}

TEST_F(PaintPoints, GrowthColourPressureFollowsTheOpacitySwitch) {
    GeneralPen::EnableChannel[1] = true;
    GeneralPen::ColorOpacity = 0.5f;
    // The depth switch takes both values beside each opacity setting to show that it has no say
    // here. Starting from opacity 0, the growth dab leaves 0.5 when pressure is ignored and 0.5 x
    // 0.5 = 0.25 when it counts.
    struct Case {
        bool depthSwitch, opacitySwitch;
        float expected;
    } cases[] = {{false, false, 0.5f}, {true, false, 0.5f}, {false, true, 0.25f}, {true, true, 0.25f}};
    for (const Case& c : cases) {
        GeneralPen::AllowDepthVariation = c.depthSwitch;
        GeneralPen::AllowOpacityVariation = c.opacitySwitch;
        Points p;
        // Half the radius under pressure: the opacity switch halves the colour opacity.
        GeneralPen::ModifyPointGrow(1, p.V, 1, 0.5f);
        EXPECT_FLOAT_EQ(p.Layer.Opacity, c.expected) << c.depthSwitch << c.opacitySwitch;
    }
    GeneralPen::AllowDepthVariation = GeneralPen::AllowOpacityVariation = false;
}

namespace {

// A uniform image of one colour word as a loaded channel pattern.
TexturePattern* Uniform(unsigned word) {
    comms::cImages::InstallCodecs();
    comms::cImages::InstallImageService();
    comms::cImage image;
    EXPECT_TRUE(CreateRgbaImage(image, 4, 4));
    unsigned* px = reinterpret_cast<unsigned*>(image.GetPixels(0));
    // With every pixel alike, the sampled value does not depend on the texture coordinates, so the
    // tests need no exact mapping.
    for (int i = 0; i < 16; ++i) px[i] = word;
    // The pattern is returned as a raw pointer, and the caller passes it on to a pen style, which
    // owns its patterns.
    auto* p = new TexturePattern;
    p->CreateFromImage(image, false, "uniform.tga");
    return p;
}

} // namespace

TEST_F(PaintPoints, MaterialImagesScaleColourDepthAndSpecular) {
    EnableAll();
    OnePenStyle material;
    // The zero level of a depth image is its mean. Here that equals the green of every pixel, 0x40
    // - 0x40 = 0, so the dab has no depth although the channel is on.
    material.ChannelPatterns[0] = Uniform(0xFF404040u);  // its own mean: no relief
    material.ChannelPatterns[1] = Uniform(0x80FF4080u);  // blue 0x80, green 0x40, red 0xFF, alpha 0x80
    material.ChannelPatterns[3] = Uniform(0xFF008000u);  // green 0x80
    GeneralPen::CurrentPen = 1;
    GeneralPen::CurrentPenPtr = &material;
    PMS.LastPick.InUV = true;
    Points p;
    Dab(GeneralPen::ModifyPoint, p);
    EXPECT_FLOAT_EQ(p.Layer.Disp.z, 0) << "a flat depth image gives no depth";
    // The red pen times the image (red 255 / 256), opacity J x alpha 128 / 256.
    EXPECT_EQ(p.Layer.Color & 0xFFFFFFu, 0xFE0000u);
    EXPECT_FLOAT_EQ(p.Layer.Opacity, 0.25f);
    EXPECT_EQ(p.Layer.Color >> 24, 128u) << "specular 255 x green 128 / 255";

    // The images stay attached and only their switches go off, so colour and specular return to
    // the plain pen values, 0xFF0000 and 255.
    material.ChannelEnabled[1] = material.ChannelEnabled[3] = false;
    Points q;
    Dab(GeneralPen::ModifyPoint, q);
    EXPECT_EQ(q.Layer.Color & 0xFFFFFFu, 0xFF0000u) << "a disabled channel's image is not read";
    EXPECT_EQ(q.Layer.Color >> 24, 255u);
    // The material is a local object and `TearDown` resets only the shape, so the pointer to it
    // has to be cleared before the test ends.
    GeneralPen::CurrentPen = 0;
    GeneralPen::CurrentPenPtr = nullptr;
    PMS.LastPick.InUV = false;
}

namespace {

// A pattern modificator that hands out its own texture coordinates and notes what `Prepare` got.
class UVRecorder : public GlobalPointModifier {
public:
    bool RequiresUV() const override { return true; }
    // The offsets of 100 here and 200 in the texel overload make it visible in the recorded value
    // which of the two was called.
    comms::cVec2 PointUV(ModPointInfo& p) const override { return comms::cVec2(float(p.Column) + 100, float(p.Row)); }
    comms::cVec2 PointUV(ModPointInfoPL& t) const override { return comms::cVec2(float(t.TexX) + 200, float(t.TexY)); }
    void Prepare(const cVec3&, const comms::cVec2& uv, const cVec3&, GlobalModContext&) const override { Got.push_back(uv); }
    void ModifyDepth(const GlobalModContext&, float&) const override {}
    void ModifyColor(const GlobalModContext&, cVec4&, float&) const override {}
    void ModifySpecular(const GlobalModContext&, float&, float&) const override {}
    // `Prepare` is const in the interface, so the record it adds to has to be mutable.
    mutable std::vector<comms::cVec2> Got;
};

// A pattern lies alike on faces painted per point and per texel only when both routines give it
// the coordinates in one unit: the modificator's own, in texels of the render target.
TEST_F(PaintPoints, ThePatternGetsTheModificatorsTextureCoordinatesFromEitherKindOfPoint) {
    // Static storage lets the lambda below use the recorder without capturing it.
    static UVRecorder recorder;
    PaintPointHooks::GlobalModificator = []() -> const GlobalPointModifier* { return &recorder; };
    EnableAll();
    Points p;
    p.At(0, 0);
    p.V.Column = 3;
    p.V.Row = 4;
    // These differ from the modificator's answer of (103, 4), so a routine that passed the
    // vertex's own coordinates on to the pattern would fail the check.
    p.V.TexU = 0.25f;
    p.V.TexV = 0.5f;
    p.T.TexX = 7;
    p.T.TexY = 9;
    for (const VertexRoutine& r : {kVertex[0], kVertex[1]}) {
        // Clearing before each dab makes the size check mean that one dab prepares the modificator
        // exactly once.
        recorder.Got.clear();
        Dab(r.Fn, p);
        ASSERT_EQ(recorder.Got.size(), 1u) << r.Name;
        EXPECT_EQ(recorder.Got[0], comms::cVec2(103, 4)) << r.Name;
    }
    for (const TexelRoutine& r : {kTexel[0], kTexel[1]}) {
        recorder.Got.clear();
        Dab(r.Fn, p);
        ASSERT_EQ(recorder.Got.size(), 1u) << r.Name;
        EXPECT_EQ(recorder.Got[0], comms::cVec2(207, 9)) << r.Name;
    }
    // The hook is global and `SetUp` does not reset it, so leaving it set would keep the recorder
    // active in later tests.
    PaintPointHooks::GlobalModificator = nullptr;
}

} // namespace
