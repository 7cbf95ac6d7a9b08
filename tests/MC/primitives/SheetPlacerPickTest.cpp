// The sheet placer's part under the pointer, with its shipped handle meshes: where the outline
// runs into a corner ball the ball is the part a press grabs, whichever way the sheet's axes run;
// the outline alone still answers the pointer.
#include "MC/primitives/SheetPlacer.h"

#include <gtest/gtest.h>

#include "MC/picking/ScreenRects.h"
#include "tests/MC/primitives/OrthoViewFixture.h"
#include "ui/widgets/Widgets.h"

using comms::cVec2;
using comms::cVec3;

namespace {

class SheetPick : public ShippedMeshesTest {
protected:
    void SetUp() override {
        ShippedMeshesTest::SetUp();
        PickingHooks::WorldToScreenSpace = [](cVec3& p) { p = cVec3(320 + 2 * p.x, 240 - 2 * p.y, 0.5f); };
    }
    void TearDown() override {
        PickingHooks::WorldToScreenSpace = nullptr;
        ShippedMeshesTest::TearDown();
    }
    // One frame of the placer with the pointer over the world point (x, y); the index of the
    // highlighted part, -1 for none.
    static int HotAt(SheetPlacer& sheet, float x, float y) {
        const cVec2 m = At(x, y);
        Widgets::MouseX = int(m.x);
        Widgets::MouseY = int(m.y);
        sheet.Render();
        for (int i = 0; i < sheet.Handles.NValues; i++)
            if (sheet.Handles[i]->Highlighted) return i;
        return -1;
    }
};

TEST_F(SheetPick, TheCornerBallWinsWhereTheOutlineRunsIntoIt) {
    ASSERT_NE(SheetPlacer().Corners[0]->PickMesh, nullptr) << "the handle meshes are shipped";
    struct Case {
        const char* what;
        float ax, ay;  // the signs of the sheet's axes along world x and y
    } cases[] = {{"as placed", 1, 1}, {"flipped along x", -1, 1}, {"flipped along y", 1, -1}, {"both", -1, -1}};
    for (const Case& c : cases) {
        SheetPlacer sheet;
        sheet.SetParams(cVec3::Zero, cVec3::AxisZ, cVec3::AxisX * c.ax, cVec3::AxisY * c.ay, 200, 100);
        HotAt(sheet, 0, 200);  // the first frame lays the parts' meshes out
        for (int k = 0; k < 4; k++) {
            const cVec3 p = sheet.Corners[k]->Pos;
            // The pointer on the ball's centre, and on each outline line just inside the ball.
            const float dx = p.x > 0 ? -2.0f : 2.0f, dy = p.y > 0 ? -2.0f : 2.0f;
            const cVec2 points[3] = {cVec2(p.x, p.y), cVec2(p.x + dx, p.y), cVec2(p.x, p.y + dy)};
            for (const cVec2& q : points)
                EXPECT_EQ(HotAt(sheet, q.x, q.y), 1 + k)
                    << c.what << ": corner ball " << k + 1 << " under the pointer at " << q.x << ", " << q.y;
        }
        // Halfway between a corner and an edge cube only the outline is under the pointer: it
        // still keeps the press from going on to what lies behind the placer.
        const int hot = HotAt(sheet, -50, 50);
        ASSERT_GE(hot, 0) << c.what;
        EXPECT_NE(dynamic_cast<PassiveLineConnector*>(sheet.Handles[hot]), nullptr) << c.what;
        EXPECT_TRUE(sheet.CheckHighlight()) << c.what;
    }
}

} // namespace
