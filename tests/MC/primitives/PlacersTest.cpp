// The placers: how their parts lie around the placed shape, and what a dragged part makes of it.
#include "MC/primitives/SheetPlacer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MC/primitives/PrimLib.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"

using comms::cVec3;

namespace {

class Placers : public testing::Test {
protected:
    void SetUp() override {
        comms::cRender::SetInstance(&m_Device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    }
    void TearDown() override {
        FreeMeshLib();
        comms::cRender::Free(false);
        comms::cRender::SetInstance(nullptr);
    }
    comms::cRecordingDevice m_Device;
};

void ExpectNear(const cVec3& got, const cVec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3) << what;
}

void PlaceSheet(SheetPlacer& sheet, float sx, float sy) {
    sheet.SetParams(cVec3::Zero, cVec3::AxisZ, cVec3::AxisX, cVec3::AxisY, sx, sy);
}

} // namespace

TEST_F(Placers, SheetLaysItsPartsAroundTheRectangle) {
    SheetPlacer sheet;
    EXPECT_EQ(sheet.Handles.NValues, 25);
    PlaceSheet(sheet, 200, 100);
    const cVec3 corners[4] = {cVec3(-100, -50, 0), cVec3(100, -50, 0), cVec3(-100, 50, 0), cVec3(100, 50, 0)};
    for (int k = 0; k < 4; k++) ExpectNear(sheet.Corners[k]->Pos, corners[k], "corner");
    const cVec3 edges[4] = {cVec3(100, 0, 0), cVec3(-100, 0, 0), cVec3(0, -50, 0), cVec3(0, 50, 0)};
    const float lengths[4] = {120, 120, 60, 60};
    for (int k = 0; k < 4; k++) {
        ExpectNear(sheet.EdgeCubes[k]->Pos, edges[k], "edge cube");
        EXPECT_NEAR(sheet.EdgeArrows[k]->Length, lengths[k], 1e-4);
    }
    EXPECT_EQ(sheet.EdgeArrows[0]->Color, 0xffff0000u);
    EXPECT_EQ(sheet.EdgeArrows[3]->Color, 0xff00ff00u);
    for (ArrowPrim* arrow : sheet.NormalArrows) {
        EXPECT_NEAR(arrow->Length, 50, 1e-4);
        EXPECT_FALSE(arrow->Visible) << "hidden while the sheet faces the view";
        EXPECT_EQ(arrow->Color, 0xff0000ffu);
    }
}

TEST_F(Placers, SheetDragsResizeAboutTheCentre) {
    struct Case {
        const char* what;
        int corner, edge;  // the captured part (-1 none)
        cVec3 to;
        float sizeX, sizeY;
    } cases[] = {{"corner 4 out to twice its distance", 3, -1, cVec3(200, 100, 0), 400, 200},
                 {"corner 1 in to half", 0, -1, cVec3(-50, -25, 0), 100, 50},
                 {"-X edge to -150", -1, 1, cVec3(-150, 0, 0), 300, 100},
                 {"+Y edge across the centre", -1, 3, cVec3(0, -20, 0), 200, 40}};
    for (const Case& c : cases) {
        SheetPlacer sheet;
        PlaceSheet(sheet, 200, 100);
        BaseDrawingPrim* part = c.corner >= 0 ? static_cast<BaseDrawingPrim*>(sheet.Corners[c.corner])
                                              : static_cast<BaseDrawingPrim*>(sheet.EdgeCubes[c.edge]);
        part->Captured = true;
        part->Pos = c.to;
        sheet.Process();
        EXPECT_NEAR(sheet.SizeX, c.sizeX, 1e-3) << c.what;
        EXPECT_NEAR(sheet.SizeY, c.sizeY, 1e-3) << c.what;
        ExpectNear(sheet.Center, cVec3::Zero, c.what);
    }
}

TEST_F(Placers, SheetMovesWithItsCentreAndRefusesACornerDragOfNothing) {
    SheetPlacer sheet;
    PlaceSheet(sheet, 200, 100);
    sheet.NormalArrows[0]->Captured = true;
    sheet.CenterBall->Pos = cVec3(0, 0, 30);
    sheet.Process();
    ExpectNear(sheet.Center, cVec3(0, 0, 30), "moved along the normal");
    EXPECT_FLOAT_EQ(sheet.SizeX, 200);
    ExpectNear(sheet.Corners[3]->Pos, cVec3(100, 50, 30), "the corners follow");

    SheetPlacer empty;
    PlaceSheet(empty, 0, 0);
    empty.Corners[3]->Captured = true;
    empty.Corners[3]->Pos = cVec3(10, 10, 0);
    empty.Process();
    EXPECT_EQ(empty.SizeX, 0);
    EXPECT_EQ(empty.SizeY, 0);
    for (BoundSpherePrim* corner : empty.Corners) EXPECT_TRUE(std::isfinite(corner->Pos.x));
}
