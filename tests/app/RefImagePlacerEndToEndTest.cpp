// The reference picture's placer in the voxel room of the program's own window, driven through
// the X test extension: a corner grab made while a voxel primitive is current writes one undo
// step, the picture's, so one Ctrl+Z gives the picture back and leaves the undo history where it
// was; and each of the placer's corner balls can be grabbed, with the picture flipped or not.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "MC/picking/ScreenRects.h"
#include "MC/primitives/SheetPlacer.h"
#include "framework/images/cImage.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cFreeViewer.h"
#include "paint/aux/StillImage.h"
#include "ui/interface/StillImageHooks.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/app/RefImagesProgram.h"

#include <cmath>
#include <string>

namespace {

constexpr int kPrimitivesMode = 37;

class RefImagePlacer : public RefImagesProgram {
protected:
    RefImagePlacer() : RefImagesProgram("morv_refplacer") {}
    // The room looking at the Z plane's green picture, its panel open (as a dropped picture
    // opens it).
    void ShowPicture() {
        EnterRoom();
        if (HasFatalFailure()) return;
        StillImageHooks::AssignTexture(2, Picture(0xFF20E020u, 0xFF20E020u).c_str());
        Frames(4);
        ASSERT_TRUE(StillImage::Active);
        ASSERT_NE(StillImage::Placer, nullptr);
    }
    // The picture's corner on the side of +AxisX and +AxisY, in the world.
    static comms::cVec3 Corner(const StillImage& s) {
        return s.Center + s.AxisX * (0.5f * s.VisibleSizeX) + s.AxisY * (0.5f * s.VisibleSizeY);
    }
    // The left button pressed over the world point p, then frames until a corner ball is
    // grabbed; the button stays down.
    static void PressAt(comms::cVec3 p) {
        const comms::cVec3 at = OnScreen(p);
        EXPECT_TRUE(inprocess::PointerTo(int(at.x), int(at.y)));
        Frames(1);
        inprocess::LeftButton(true);
        inprocess::FramesUntil([] { return GrabbedCorner() >= 0; }, testsupport::kEffectWaitMs,
                               "a corner ball grabbed by the press");
    }
    // The held button moved in eight steps to the world point p, each taken by the program, then
    // released and frames until the ball is let go.
    static void DragTo(comms::cVec3 from, comms::cVec3 p) {
        const comms::cVec3 a = OnScreen(from), b = OnScreen(p);
        for (int step = 1; step <= 8; ++step) {
            const float k = float(step) / 8;
            EXPECT_TRUE(inprocess::PointerTo(int(a.x + (b.x - a.x) * k), int(a.y + (b.y - a.y) * k)));
        }
        inprocess::LeftButton(false);
        inprocess::FramesUntil([] { return GrabbedCorner() < 0; }, testsupport::kEffectWaitMs,
                               "the corner ball let go");
        Frames(3);
    }
    // The placer's corner ball that is grabbed; -1 for none.
    static int GrabbedCorner() {
        for (int k = 0; k < 4; ++k)
            if (StillImage::Placer->Corners[k]->Captured) return k;
        return -1;
    }
};

TEST_F(RefImagePlacer, OneCornerGrabIsOneUndoStepEvenWithAVoxelPrimitiveCurrent) {
    ASSERT_NE(PickingHooks::WorldToScreenSpace, nullptr);
    ShowPicture();
    if (HasFatalFailure()) return;
    VoxelSculptTool::SetCurrentMode(kPrimitivesMode, false);
    Frames(4);
    ASSERT_NE(VoxelSculptTool::PrimParam, nullptr) << "the primitives mode holds a current shape";
    UndoMaster::RemoveAllFromDisk();
    const int level = UndoMaster::UndoLevel;
    const StillImage& z = SImg[2];
    const float width = z.VisibleSizeX, height = z.VisibleSizeY;
    const comms::cVec3 corner = Corner(z);
    PressAt(corner);
    ASSERT_EQ(GrabbedCorner(), 3) << "the (+X, +Y) corner is grabbed";
    DragTo(corner, z.Center + (corner - z.Center) * 1.5f);
    inprocess::FramesUntil([level] { return UndoMaster::UndoLevel > level; }, testsupport::kEffectWaitMs,
                           "the grab's undo step");
    ASSERT_NEAR(z.VisibleSizeX, width * 1.5f, width * 0.1f) << "the drag scaled the picture";
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1) << "one grab, one undo step";

    CtrlZ([&] { return std::fabs(z.VisibleSizeX - width) <= 1e-3f; }, "Ctrl+Z giving the picture back");
    EXPECT_NEAR(z.VisibleSizeX, width, 1e-3f) << "one Ctrl+Z gives the picture back";
    EXPECT_NEAR(z.VisibleSizeY, height, 1e-3f);
    EXPECT_EQ(UndoMaster::UndoLevel, level) << "and no step the user never made is left";
}

// The outline's lines run into the corner balls; a line, which no drag moves, must not take the
// press from the ball it ends in, whichever way the picture's axes run.
TEST_F(RefImagePlacer, EachCornerBallCanBeGrabbedWithTheAxesEitherWay) {
    ASSERT_NE(PickingHooks::WorldToScreenSpace, nullptr);
    ShowPicture();
    if (HasFatalFailure()) return;
    struct Case {
        const char* what;
        bool flipX, flipY;
    } cases[] = {{"as placed", false, false}, {"FlipX", true, false}, {"FlipY", false, true},
                 {"both flips", true, true}};
    StillImage& z = SImg[2];
    const float width = z.VisibleSizeX, height = z.VisibleSizeY;
    for (const Case& c : cases) {
        z.AxisX = comms::cVec3(1, 0, 0);
        z.AxisY = comms::cVec3(0, 1, 0);
        if (c.flipX) StillImage::FlipX();
        if (c.flipY) StillImage::FlipY();
        Frames(3);
        for (int k = 0; k < 4; ++k) {
            const comms::cVec3 corner = StillImage::Placer->Corners[k]->Pos;
            PressAt(corner);
            EXPECT_EQ(GrabbedCorner(), k) << c.what << ": corner ball " << k + 1 << " is grabbed";
            DragTo(corner, z.Center + (corner - z.Center) * 1.25f);
            EXPECT_NEAR(z.VisibleSizeX, width * 1.25f, width * 0.05f)
                << c.what << ": the drag of ball " << k + 1 << " scales the picture";
            z.VisibleSizeX = width;
            z.VisibleSizeY = height;
            Frames(2);
        }
    }
}

}  // namespace
