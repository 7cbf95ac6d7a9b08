// The measure tool: the length format by size and unit, its four text slots, the unit factor,
// the measurement of a drag on the paint mesh and the cursor read-out of the statistics line.
#include "paint/tools/MeasureTool.h"

#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/tools/PaintToolInstall.h"
#include "paint/tools/PenToolsInstall.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/OptionsState.h"

#include <gtest/gtest.h>

#include <string>

using comms::cVec3;

namespace {

enum Unit { kM = 0, kMm = 1, kCm = 2, kKm = 3, kFt = 4, kIn = 5 };

class Measure : public ::testing::Test {
protected:
    void SetUp() override {
        Units(kM, kM);
        PMS.Scale = 1;
        PMS.LastPick = MeshPick{};
        GeneralPen::LMB = false;
        GeneralPen::PenPressureType = 0;
        AppOptionsFrameState::ShowCurrentPointPos = true;
        m_MeasureTool.Length = 0;
    }
    void TearDown() override {
        Units(kM, kM);
        PMS.Scale = 1;
        PMS.LastPick = MeshPick{};
        GeneralPen::LMB = false;
    }
    // Sets the units and lets a frame compute their factor.
    static void Units(int src, int dst) {
        m_MeasureTool.SrcValues = src;
        m_MeasureTool.DstValues = dst;
        const MeshPick keep = PMS.LastPick;
        PMS.LastPick.Hit = false;
        m_MeasureTool.Process();
        PMS.LastPick = keep;
    }
    static void Frame(bool hit, const cVec3& at, bool lmb) {
        PMS.LastPick.Hit = hit;
        PMS.LastPick.Pos = at;
        GeneralPen::LMB = lmb;
        m_MeasureTool.Process();
    }
};

TEST_F(Measure, PrintUnitChoosesDecimalsBySizeAndAppendsTheUnit) {
    struct Case {
        int src, dst;
        float value;
        const char* text;
    };
    const Case cases[] = {
        {kM, kCm, 0.5f, "50.00cm"},          {kM, kM, 2500, "2500m"},     {kM, kM, -2500.7f, "-2500m"},
        {kM, kM, 0.000005f, "0.000005m"},    {kM, kM, 0.00005f, "0.0000500m"}, {kM, kM, 0.0005f, "0.000500m"},
        {kM, kM, 0.005f, "0.00500m"},        {kM, kM, 0.5f, "0.5000m"},   {kM, kM, 5, "5.000m"},
        {kM, kM, 999.94f, "999.9m"},         {kM, kMm, 2, "2000mm"},      {kM, kKm, 1500, "1.500km"},
        {kM, kM, 1e10f, "10000000000m"},
    };
    for (const Case& c : cases) {
        Units(c.src, c.dst);
        EXPECT_STREQ(PrintUnit(c.value, 0), c.text) << c.value;
    }
}

TEST_F(Measure, FourSlotsStayValidTogetherAndTheFifthReusesTheFirst) {
    const char* a = PrintUnit(1, 0);
    const char* b = PrintUnit(2, 1);
    const char* c = PrintUnit(3, 2);
    EXPECT_STREQ(a, "1.000m");
    EXPECT_STREQ(b, "2.000m");
    EXPECT_STREQ(c, "3.000m");
    const char* e = PrintUnit(5, 4);
    EXPECT_EQ(e, a);
    EXPECT_STREQ(a, "5.000m");
    EXPECT_STREQ(b, "2.000m");
    // A negative slot still lands on one of the four texts.
    const char* n = PrintUnit(7, -1);
    EXPECT_EQ(n, PrintUnit(7, 3));
}

TEST_F(Measure, TheFactorFollowsTheUnitsAtTheNextFrame) {
    Units(kM, kCm);
    EXPECT_FLOAT_EQ(GeneralPen::MeasureScale, 100);
    m_MeasureTool.SrcValues = kIn;
    m_MeasureTool.DstValues = kM;
    EXPECT_FLOAT_EQ(GeneralPen::MeasureScale, 100) << "only a frame recomputes it";
    m_MeasureTool.Process();
    EXPECT_FLOAT_EQ(GeneralPen::MeasureScale, 1 / 39.36996f);
    // A unit index out of range (a damaged options file) keeps the last factor.
    m_MeasureTool.DstValues = 99;
    m_MeasureTool.Process();
    EXPECT_FLOAT_EQ(GeneralPen::MeasureScale, 1 / 39.36996f);
    EXPECT_STREQ(GetMeasureName(), "");
}

TEST_F(Measure, ADragMeasuresInShownUnitsAndKeepsTheLengthOffTheMesh) {
    PMS.Scale = 2;
    Units(kM, kCm);
    Frame(true, cVec3(0, 0, 0), false);
    Frame(false, cVec3(10, 0, 0), false);  // a press outside the mesh does not move the start
    Frame(true, cVec3(6, 8, 0), true);     // 5 model units away
    EXPECT_FLOAT_EQ(m_MeasureTool.Length, 500);
    EXPECT_FLOAT_EQ(m_MeasureTool.EndPoint.x, 3);
    Frame(false, cVec3(100, 0, 0), true);
    EXPECT_FLOAT_EQ(m_MeasureTool.Length, 500);
}

TEST_F(Measure, TheCursorReadOutPrintsModelCoordinatesAndTheLineLength) {
    InstallMeasureTool();
    InstallPenToolServices();
    EXPECT_EQ(BasicTool::GetTool("MeasureTool"), &m_MeasureTool);
    ASSERT_EQ(FrameStepHooks::PointPositionText, &PointPositionText);
    char text[128];
    EXPECT_FALSE(PointPositionText(text, int(sizeof text))) << "the cursor is not over the mesh";
    PMS.Scale = 2;
    Units(kM, kCm);
    PMS.LastPick.Hit = true;
    PMS.LastPick.Pos = cVec3(1, 2, -4);
    ASSERT_TRUE(PointPositionText(text, int(sizeof text)));
    EXPECT_STREQ(text, "X=50.00cm Y=100.0cm Z=-200.0cm");
    // A line stroke shows its length first, converted to the shown unit once like the
    // coordinates: 4 world units are 2 model units, 200 cm.
    GeneralPen::PenPressureType = 4;
    SurfaceModificator::PrevPos = cVec3(1, 2, 0);
    ASSERT_TRUE(PointPositionText(text, int(sizeof text)));
    EXPECT_STREQ(text, "L=200.0cm X=50.00cm Y=100.0cm Z=-200.0cm");
    AppOptionsFrameState::ShowCurrentPointPos = false;
    EXPECT_FALSE(PointPositionText(text, int(sizeof text)));
}

} // namespace
