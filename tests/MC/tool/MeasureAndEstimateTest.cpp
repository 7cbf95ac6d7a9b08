// The voxel tool's measuring line and readout, the shift of the stroke's reference plane, the
// sketch box cut by the reference images and the polygon estimate with its autoscale.
#include "MC/picking/VoxelPickHooks.h"
#include "MC/tool/MeasureAndEstimate.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VolumeObject.h"
#include "framework/meshes/cMeshConatainer.h"
#include "tests/MC/tool/VoxelToolFixture.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using S = VoxelSculptToolState;

// Bounds the length of the difference, not each component, and a distance equal to eps already
// fails.
bool Near(const comms::cVec3& a, const comms::cVec3& b, float eps = 1e-3f) { return (a - b).Length() < eps; }

// One recorded call of the line hook. The hook's second unsigned argument is dropped.
struct Line {
    comms::cVec3 a, b;
    unsigned colour;
    bool last;
};
// The hook lambdas capture nothing, so they reach the records through functions like this one
// rather than through fixture members. The list outlives a test, and SetUp empties it.
std::vector<Line>& Lines() {
    static std::vector<Line> lines;
    return lines;
}
std::vector<std::string>& Readouts() {
    static std::vector<std::string> texts;
    return texts;
}

class Measure : public VoxelToolScene {
protected:
    void SetUp() override {
        VoxelToolScene::SetUp();
        Lines().clear();
        Readouts().clear();
        // Hands over the address of the member, so a test moves the pick by assigning to pick.
        // TearDown must clear the pointer before the fixture goes away.
        VoxelPickHooks::PickPoint = &pick;
        VoxelInputHooks::ShowFloatingWarning = [](const char* text, int) { Readouts().push_back(text); };
        VoxelInputHooks::DrawMeasLine = [](const comms::cVec3& a, const comms::cVec3& b, unsigned colour, unsigned,
                                           bool last) { Lines().push_back({a, b, colour, last}); };
    }
    void TearDown() override {
        VoxelPickHooks::PickPoint = nullptr;
        VoxelInputHooks::ShowFloatingWarning = nullptr;
        VoxelInputHooks::DrawMeasLine = nullptr;
        // The button and the constraint are shared state that the test leaves switched on, so they
        // are reset here for the tests that follow.
        Widgets::lPressed = false;
        S::MeasureAlign = 0;
        VoxelToolScene::TearDown();
    }
    comms::cVec3 pick;
};

TEST(MeasureAlign, KeepsTheComponentsOfTheConstraint) {
    const comms::cVec3 d(1, 2, 3);
    // Codes 1 to 3 keep one axis, and 4 to 6 keep the pairs xy, yz and xz. Code 0 keeps the whole
    // vector, and so does 9, which lies outside the known codes.
    const struct {
        int align;
        comms::cVec3 kept;
    } rows[] = {{0, {1, 2, 3}}, {1, {1, 0, 0}}, {2, {0, 2, 0}}, {3, {0, 0, 3}},
                {4, {1, 2, 0}}, {5, {0, 2, 3}}, {6, {1, 0, 3}}, {9, {1, 2, 3}}};
    for (const auto& row : rows) EXPECT_TRUE(Near(AlignMeasure(d, row.align), row.kept)) << row.align;
}

TEST_F(Measure, TheStartFollowsThePickUntilThePressThenTheLineRunsFromIt) {
    pick = comms::cVec3(1, 1, 1);
    MeasureStep();
    EXPECT_TRUE(Near(S::StartMesPoint, pick));
    EXPECT_TRUE(Readouts().empty()) << "nothing is shown while the button is up";
    EXPECT_TRUE(Lines().empty());

    Widgets::lPressed = true;
    // From (1, 1, 1) the difference is (3, 4, 0), so the free length is 5, while the constraint to
    // x used further down splits it into 3 and 4.
    pick = comms::cVec3(4, 5, 1);
    MeasureStep();
    EXPECT_TRUE(Near(S::StartMesPoint, comms::cVec3(1, 1, 1))) << "held: the start stays";
    ASSERT_EQ(Readouts().size(), 1u);
    EXPECT_EQ(Readouts()[0].find("Height"), std::string::npos) << "no constraint: one value";
    EXPECT_NE(Readouts()[0].find("5.0"), std::string::npos) << Readouts()[0];

    // The button is still down and the pick unchanged, so the next step differs from the last one
    // only by the constraint. The records are emptied so that its output can be counted alone.
    Readouts().clear();
    Lines().clear();
    S::MeasureAlign = 1;
    MeasureStep();
    ASSERT_EQ(Readouts().size(), 1u);
    const std::string& text = Readouts()[0];
    EXPECT_NE(text.find("Height"), std::string::npos) << text;
    EXPECT_NE(text.find("3.0"), std::string::npos) << "the length along x: " << text;
    EXPECT_NE(text.find("4.0"), std::string::npos) << "the rest to the pick: " << text;
    // Two passes of two segments: along x to (4, 1, 1), then on to the pick; the faint pass first.
    ASSERT_EQ(Lines().size(), 4u);
    // Each pass takes two consecutive records, so pass 1 starts at index 2. The passes draw the
    // same geometry and differ in the alpha byte, 0x50 and then 0xFF, and in the last flag, which
    // is set for the second pass only.
    for (int pass = 0; pass < 2; ++pass) {
        const Line& first = Lines()[2 * pass];
        const Line& second = Lines()[2 * pass + 1];
        EXPECT_TRUE(Near(first.a, comms::cVec3(1, 1, 1)) && Near(first.b, comms::cVec3(4, 1, 1)));
        EXPECT_TRUE(Near(second.a, comms::cVec3(4, 1, 1)) && Near(second.b, pick));
        EXPECT_EQ(first.colour, pass == 0 ? 0x50FF0000u : 0xFFFF0000u);
        EXPECT_EQ(first.last, pass == 1);
    }
}

TEST(ReferencePlane, ShiftsAlongTheUnitFirstDirectionOnce) {
    vo_FirstPick = comms::cVec3(1, 2, 3);
    // The direction has length 2 on purpose: a request of 5 must move z from 3 to 8, while an
    // unnormalised direction would take it to 13.
    vo_FirstDir = comms::cVec3(0, 0, 2);
    S::MovePlaneForward = 0;
    ShiftReferencePlane();
    EXPECT_TRUE(Near(vo_FirstPick, comms::cVec3(1, 2, 3)));
    S::MovePlaneForward = 5;
    ShiftReferencePlane();
    EXPECT_TRUE(Near(vo_FirstPick, comms::cVec3(1, 2, 8), 0.02f)) << vo_FirstPick.z;
    EXPECT_EQ(S::MovePlaneForward, 0);
    ShiftReferencePlane();
    EXPECT_TRUE(Near(vo_FirstPick, comms::cVec3(1, 2, 8), 0.02f)) << "the request is used once";
}

// Left, Top, Width and Height give the opaque content in pixels of a 100 x 100 image, measured
// from its corner. The expected extents count from the middle: (Left - 50) * visible / 100, so
// Left 30 at visible 100 starts at -20.
SketchImage Image(comms::cVec3 axisX, comms::cVec3 axisY, float visible, int left, int top, int width, int height) {
    SketchImage image;
    image.Texture = 7;
    image.Visible = true;
    image.SizeX = image.SizeY = 100;
    image.VisibleSizeX = image.VisibleSizeY = visible;
    image.AxisX = axisX;
    image.AxisY = axisY;
    image.Left = left;
    image.Top = top;
    image.Width = width;
    image.Height = height;
    return image;
}

TEST(SketchBox, TheImagesPrismsBoundTheBoxOrItCountsForNothing) {
    const comms::cVec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    // Across z: content x -20..0, y -10..0; across x, at half size: y and z -25..25.
    const SketchImage front = Image(X, Y, 100, 30, 40, 20, 10);
    const SketchImage side = Image(Y, Z, 50, 0, 0, 100, 100);
    // Three copies of the side image, each put out of use in one way. Paired with the front image,
    // each must give the same zero result as the front image alone.
    SketchImage blank = side, hidden = side, untextured = side;
    blank.Width = 0;
    hidden.Visible = false;
    untextured.Texture = -1;
    // With both images the box is 20 wide in x, which the front alone bounds, 10 in y, where the
    // front's range lies inside the side's, and 50 in z. Each component of the result is the area
    // of the two faces across that axis, so x gives 2 * 10 * 50 = 1000.
    const struct {
        std::vector<SketchImage> images;
        comms::cVec3 square;
        const char* what;
    } rows[] = {
        {{}, {0, 0, 0}, "no image: the box keeps its 20000"},
        {{front}, {0, 0, 0}, "one image leaves its normal unbounded"},
        {{front, side}, {2 * 10 * 50, 2 * 20 * 50, 2 * 20 * 10}, "two images bound all three axes"},
        {{front, blank}, {0, 0, 0}, "an image without opaque pixels is ignored"},
        {{front, hidden}, {0, 0, 0}, "a hidden image is ignored"},
        {{front, untextured}, {0, 0, 0}, "an image without texture is ignored"},
    };
    for (const auto& row : rows)
        EXPECT_TRUE(Near(SketchMeshSquare(row.images.data(), static_cast<int>(row.images.size())), row.square))
            << row.what;
}

class Polycount : public VoxelToolScene {
protected:
    void SetUp() override {
        VoxelToolScene::SetUp();
        v = voltest::NewVolume("V");
        voltest::NewLayer(&RootVTree, v);
        CurVObj = v;
        S::CurrentMode = 30;
        S::MeshSquare = comms::cVec3(100, 200, 300);
        S::LastDrawTM = comms::cMat4::Identity;
        m_VoxelSculptTool.Placer.PlacerTransform = comms::cMat4::Identity;
        // The model has 150 positions and nothing else, because the autoscale target is derived
        // from the vertex count.
        for (int i = 0; i < 150; ++i) mesh.Positions.Add(comms::cVec3(static_cast<float>(i), 0, 0));
    }
    void TearDown() override {
        PerformAutoscale = false;
        S::MeshSquare = comms::cVec3(0, 0, 0);
        S::LastDrawTM = comms::cMat4::Zero;
        // The pointer may refer to this fixture's own mesh, so it must not outlive the test.
        S::CurrRawMesh = nullptr;
        VoxelToolScene::TearDown();
    }
    VolumeObject* v = nullptr;
    comms::cMeshConatainer mesh;
};

TEST_F(Polycount, TheEstimateGrowsWithTheSquareOfThePlacementScale) {
    EstimatePolycountStep();
    // 2 (100 + 200 + 300), the lengths through the fast inverse square root (within 0.2 %).
    EXPECT_NEAR(S::EstimatedPolycount, 1200, 4);
    // Doubling the lengths multiplies the areas by 4, hence 4 * 1200 = 4800.
    S::LastDrawTM.Scaling(2);
    EstimatePolycountStep();
    EXPECT_NEAR(S::EstimatedPolycount, 4800, 10);
    S::CurrentMode = 31;  // the sketch is not placed: its estimate ignores the placement
    EstimatePolycountStep();
    EXPECT_NEAR(S::EstimatedPolycount, 1200, 4);
}

TEST_F(Polycount, AutoscaleMakesTheEstimateFourTimesTheVertexCount) {
    S::CurrRawMesh = &mesh;
    PerformAutoscale = true;
    // This call uses up the request and changes the placer's transform. The target is 4 * 150 =
    // 600, half of the 1200 at unit scale, which a uniform scale of about 0.707 reaches.
    EstimatePolycountStep();
    EXPECT_FALSE(PerformAutoscale);
    // The estimate reads LastDrawTM and not the placer, so the new transform has to be copied over
    // before it can show in the second estimate.
    S::LastDrawTM = m_VoxelSculptTool.Placer.PlacerTransform;
    EstimatePolycountStep();
    EXPECT_NEAR(S::EstimatedPolycount, 4 * 150, 3);
}

TEST_F(Polycount, AutoscaleWithoutAModelOrAnEstimateOnlyClearsTheRequest) {
    // The first round has an area but no model, the second a model but no area, so each missing
    // input is tested alone. In both the placer must stay at the identity.
    for (bool withModel : {false, true}) {
        S::CurrRawMesh = withModel ? &mesh : nullptr;
        if (withModel) S::MeshSquare = comms::cVec3(0, 0, 0);  // nothing to scale against
        PerformAutoscale = true;
        EstimatePolycountStep();
        EXPECT_FALSE(PerformAutoscale);
        EXPECT_TRUE(m_VoxelSculptTool.Placer.PlacerTransform == comms::cMat4::Identity) << withModel;
    }
}

}  // namespace
