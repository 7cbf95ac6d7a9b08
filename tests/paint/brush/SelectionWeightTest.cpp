// The selection weights of every selection mode, plain and signed, with the border, the far
// plane and the rounding of the signed weights; and the deepest weight of each mode.
#include "paint/brush/SelectionWeights.h"

#include "paint/brush/GeneralPen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks how a screen position, and optionally a depth, becomes a selection weight in each
// selection mode. The plain weight divides the depth inside the selection by BorderWidth and stops
// at 1, while the signed one stays in pixels and is negative outside. The settings, the curve
// buffer and the rounding switch are all global, so SetUp gives each test the same start and
// TearDown resets the mode, buffer, far plane and radii. Rounding is off at the start, so a test
// that needs it must switch it on.
class SelectionWeight : public ::testing::Test {
protected:
    void SetUp() override {
        GeneralPen::SelectionMode = 0;
        GeneralPen::BorderWidth = 3;
        GeneralPen::EnableFarPlane = false;
        GeneralPen::BasicFarPlane = 30;
        AllowRoundingInCurveBuffer = false;
        // A curve buffer of one row: values 0, 1.5, 3, 6, -2 at pixels 10..14 of row 5.
        CurveBuffer& b = GeneralPen::CurvBuff;
        b.Clear();
        // The grid is filled by hand, without building a curve; Data must hold W * H values, here
        // 5.
        b.X0 = 10, b.Y0 = 5, b.W = 5, b.H = 1;
        b.Data = {0, 1.5f, 3, 6, -2};
        b.Outside = 0;
    }
    void TearDown() override {
        GeneralPen::SelectionMode = 0;
        GeneralPen::CurvBuff.Clear();
        GeneralPen::CurvBuff.Outside = 0;
        GeneralPen::EnableFarPlane = false;
        // Rounding is left on, the opposite of SetUp, so code that runs after this fixture finds
        // it on.
        AllowRoundingInCurveBuffer = true;
        GeneralPen::RadiusX = GeneralPen::RadiusY = 0;
    }
};

} // namespace

TEST_F(SelectionWeight, CurveModesReadTheBufferAcrossTheBorder) {
    struct Case {
        float x, border, plain;
    };
    // (The single row makes the cells below count as the outside value 0: sample on the row.)
    const Case cases[] = {{11, 3, 0.5f}, {12, 3, 1}, {13, 3, 1}, {14, 3, -2 / 3.f}, {10, 3, 0}, {11, 0, 1}, {14, 0, 0}};
    // With border 3 the values give 1.5 / 3 = 0.5, 6 / 3 capped at 1, and -2 / 3, which is not
    // raised to 0. With border 0 there is no ramp to divide by: 1.5 gives 1 and -2 gives 0.
    for (int mode : {2, 3, 5}) {
        GeneralPen::SelectionMode = mode;
        for (const Case& c : cases) {
            GeneralPen::BorderWidth = c.border;
            EXPECT_FLOAT_EQ(GeneralPen::GetSelWeight(c.x, 5), c.plain) << mode << " " << c.x;
            EXPECT_FLOAT_EQ(GeneralPen::GetSelWeightSigned(c.x, 5), GeneralPen::CurvBuff.GetDist(c.x, 5));
        }
    }
    // This is twice the largest value in the buffer, 6.
    EXPECT_FLOAT_EQ(GetMaxSelWeight(), 12);
}

TEST_F(SelectionWeight, FreehandIsOneAndUnknownModesAreOutside) {
    EXPECT_EQ(GeneralPen::GetSelWeight(-1000, 1e6f), 1);
    EXPECT_EQ(GeneralPen::GetSelWeightSigned(-1000, 1e6f), 1);
    EXPECT_EQ(GetMaxSelWeight(), 1);
    GeneralPen::SelectionMode = 9;
    EXPECT_EQ(GeneralPen::GetSelWeight(0, 0), 0);
    EXPECT_EQ(GeneralPen::GetSelWeightSigned(0, 0), -100000);
    // The deepest weight is negative for an unknown mode, so a caller cannot take it as a positive
    // divisor.
    EXPECT_EQ(GetMaxSelWeight(), -100000);
}

TEST_F(SelectionWeight, RectangleWeightsPlainSignedAndRounded) {
    GeneralPen::SelectionMode = 1;
    GeneralPen::RectSelection = Rct{100, 50, -80, 40};  // drawn right to left: 20..100 x 50..90
    EXPECT_FLOAT_EQ(GeneralPen::GetSelWeight(21.5f, 70), 0.5f);
    EXPECT_FLOAT_EQ(GeneralPen::GetSelWeight(60, 70), 1);
    EXPECT_EQ(GeneralPen::GetSelWeight(19, 70), 0);
    // The nearest edge decides: the top at 50 is 8 away, the bottom 32 and the sides 40.
    EXPECT_FLOAT_EQ(GeneralPen::GetSelWeightSigned(60, 58), 8);
    EXPECT_FLOAT_EQ(GeneralPen::GetSelWeightSigned(60, 45), -5);
    AllowRoundingInCurveBuffer = true;  // half-size 20: (400 - 144) / 40
    EXPECT_FLOAT_EQ(GeneralPen::GetSelWeightSigned(60, 58), 6.4f);
    // At the middle rounding gives 400 / 40 = 10, half of the plain depth of 20; the outside value
    // below stays -5, as without rounding.
    EXPECT_FLOAT_EQ(GeneralPen::GetSelWeightSigned(60, 70), 10);
    EXPECT_FLOAT_EQ(GeneralPen::GetSelWeightSigned(60, 45), -5);
    EXPECT_FLOAT_EQ(GetMaxSelWeight(), 20);
}

TEST_F(SelectionWeight, EllipseWeightsAndADegenerateEllipse) {
    GeneralPen::SelectionMode = 4;
    GeneralPen::Center[0] = 100, GeneralPen::Center[1] = 100;
    GeneralPen::RadiusX = 40, GeneralPen::RadiusY = 20;
    EXPECT_FLOAT_EQ(GeneralPen::GetSelWeight(138.5f, 100), 0.5f);
    EXPECT_FLOAT_EQ(GeneralPen::GetSelWeight(100, 100), 1);
    EXPECT_EQ(GeneralPen::GetSelWeight(100, 121), 0);
    EXPECT_FLOAT_EQ(GeneralPen::GetSelWeightSigned(100, 110), 20);  // 10 of 20 in the scale of 40
    AllowRoundingInCurveBuffer = true;
    // The point is half way out, 20 in the scale of 40, so the result is 1200 / 80 = 15.
    EXPECT_FLOAT_EQ(GeneralPen::GetSelWeightSigned(100, 110), (1600 - 400) / 80.f);
    EXPECT_FLOAT_EQ(GetMaxSelWeight(), 20);
    // A zero radius cannot be divided by, so even the centre counts as outside.
    GeneralPen::RadiusX = 0;
    EXPECT_EQ(GeneralPen::GetSelWeight(100, 100), 0);
    EXPECT_EQ(GeneralPen::GetSelWeightSigned(100, 100), -100000);
}

TEST_F(SelectionWeight, FarPlaneLimitsTheDepth) {
    GeneralPen::EnableFarPlane = true;
    struct Case {
        float z, plain;
    };
    // The ramp is as wide as the border and centred on the far plane: it runs from 28.5 to 31.5,
    // so 29.4 gives (31.5 - 29.4) / 3 = 0.7. Freehand mode adds no limit of its own.
    const Case cases[] = {{0, 1}, {30, 0.5f}, {31.5f, 0}, {33, 0}, {33.1f, 0}, {28.5f, 1}, {29.4f, 0.7f}};
    for (const Case& c : cases) EXPECT_NEAR(GeneralPen::GetSelWeightZ(5, 5, c.z), c.plain, 1e-5) << c.z;
    EXPECT_FLOAT_EQ(GeneralPen::GetSelWeightSignedZ(5, 5, 29, 2), 0.5f);
    EXPECT_FLOAT_EQ(GeneralPen::GetSelWeightSignedZ(5, 5, 0, 2), 1);
    GeneralPen::SelectionMode = 3;
    // GetSelWeight gives -2 / 3 at this pixel, but the form with depth returns 0.
    EXPECT_EQ(GeneralPen::GetSelWeightZ(14, 5, 0), 0);  // outside the outline, whatever the depth
    GeneralPen::EnableFarPlane = false;
    EXPECT_EQ(GeneralPen::GetSelWeightZ(12, 5, 1000), 1);
}

TEST_F(SelectionWeight, PlainWeightsStayInRangeAfterASignedBuildIsReplaced) {
    DynArray<OneSelPoint, 15> pts;
    for (const auto& p : {std::pair<float, float>{20, 10}, {120, 10}, {120, 60}, {20, 60}}) {
        OneSelPoint q;
        q.x = p.first;
        q.y = p.second;
        pts.Add(q);
    }
    GeneralPen::SelectionMode = 3;
    GeneralPen::CurvBuff.CreateSignedCurveBuffer(pts, false);
    // The outside value -100000 is divided by the border of 3, giving about -33333.
    EXPECT_LT(GeneralPen::GetSelWeight(-500, -500), -1000);  // signed buffers are negative outside
    GeneralPen::CurvBuff.CreateCurveBuffer(pts, true);
    // The unsigned build must also replace the outside value, or the large negative weight would
    // survive here.
    EXPECT_EQ(GeneralPen::GetSelWeight(-500, -500), 0);
    EXPECT_EQ(GeneralPen::GetSelWeight(70, 30), 1);
}
