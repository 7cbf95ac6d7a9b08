// The reference pictures in the voxel room of the program's own window on a display of the
// test's own, driven through the X test extension: a picture chosen for the sketch through the
// voxel tool's button shows in the read-back frame where its plane lies; the pictures' panel
// shows its commands, switches and opacities, and clicks on it flip the picture in the frame,
// scale it by a typed percentage (and not by text that is no number), switch "TransformAll" and
// close the panel; dragging the placer's corner scales the picture and Ctrl+Z puts it back.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "MC/picking/ScreenRects.h"
#include "MC/primitives/SheetPlacer.h"
#include "MC/tool/RefImageFlags.h"
#include "MC/tool/VoxelSculptTool.h"
#include "framework/images/cImage.h"
#include "framework/platform/cDialogScript.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cFreeViewer.h"
#include "paint/aux/StillImage.h"
#include "tests/support/FramePixels.h"
#include "ui/interface/StillImageHooks.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/SimpleSlider.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/app/RefImagesProgram.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSketchMode = 31;
constexpr unsigned kGreen = 0xFF20E020u, kRed = 0xFF2020E0u;  // red first in the picture's bytes

class RefImagesVoxelRoom : public RefImagesProgram {
protected:
    RefImagesVoxelRoom() : RefImagesProgram("morv_refimages") {}
    // The pixel at p; black beyond the window.
    static unsigned long At(const std::vector<unsigned long>& picture, const comms::cVec3& p) {
        const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
        const int x = int(p.x), y = int(p.y);
        if (x < 0 || y < 0 || x >= w || y >= h || size_t(y) * size_t(w) + size_t(x) >= picture.size()) return 0;
        return picture[size_t(y) * size_t(w) + size_t(x)];
    }
    static int Channel(unsigned long p, int shift) { return int(p >> shift & 0xFF); }
    // Where the picture's texel column at `share` of its width (0 left, 1 right) shows, a quarter
    // of the way up: off the middle row, where the floor grid seen edge-on runs.
    static comms::cVec3 Across(const StillImage& s, float share) {
        return OnScreen(s.Center + s.AxisX * ((share - 0.5f) * s.VisibleSizeX) + s.AxisY * (0.25f * s.VisibleSizeY));
    }
    // A click in the middle of the widget, then frames until `done` shows its effect (`what`
    // names it). Sent once: most of the panel's buttons toggle or step.
    static void Click(const BaseWidget* w, const std::function<bool()>& done, const std::string& what) {
        const int x = int(w->ScreenX + w->Width / 2), y = int(w->ScreenY + w->Height / 2);
        EXPECT_TRUE(inprocess::PointerTo(x, y));
        Frames(1);
        inprocess::LeftButton(true);
        Frames(1);
        inprocess::LeftButton(false);
        inprocess::FramesUntil(done, testsupport::kEffectWaitMs, what);
        Frames(3);
    }
};

TEST_F(RefImagesVoxelRoom, APictureChosenForTheSketchShowsInTheFrame) {
    ASSERT_NE(PickingHooks::WorldToScreenSpace, nullptr) << "the start-up installs the projection";
    EnterRoom();
    if (HasFatalFailure()) return;
    const std::vector<unsigned long> before = inprocess::Pixels();
    // The sketch's button for the Z picture asks for the file.
    comms::cDialogScript::ScriptAnswers({Picture(kGreen, kGreen).c_str()});
    m_VoxelSculptTool.ChooseZRefImage();
    comms::cDialogScript::ClearScript();
    VoxelSculptTool::SetCurrentMode(kSketchMode, false);
    Frames(4);
    const StillImage& z = SImg[2];
    ASSERT_NE(z.TextureID, -1) << "the chosen file is the Z picture";
    ASSERT_TRUE(z.Visible);
    EXPECT_TRUE(StillImage::Active) << "the sketch mode opens the pictures' panel";
    const std::vector<unsigned long> after = inprocess::Pixels();
    ASSERT_EQ(after.size(), before.size());

    const comms::cVec3 middle = Across(z, 0.5f);
    // The view may show the plane from behind: left and right on the screen.
    comms::cVec3 left = Across(z, 0), right = Across(z, 1);
    if (right.x < left.x) std::swap(left, right);
    ASSERT_GT(right.x - left.x, 40) << "the picture covers a good part of the view";
    const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
    ASSERT_TRUE(left.x > 20 && right.x < w - 20 && middle.y > 20 && middle.y < h - 20);
    for (float share : {0.1f, 0.5f, 0.9f}) {
        SCOPED_TRACE(share);
        const unsigned long was = At(before, Across(z, share)), now = At(after, Across(z, share));
        EXPECT_GT(Channel(now, 8), Channel(was, 8) + 40) << std::hex << was << " -> " << now << ": greener";
        EXPECT_GT(Channel(now, 8), Channel(now, 16) + 40) << std::hex << now;
        EXPECT_GT(Channel(now, 8), Channel(now, 0) + 40) << std::hex << now;
    }
    // Beside the picture the view is as it was.
    const float gap = (right.x - left.x) * 0.2f;
    for (const comms::cVec3& p : {comms::cVec3(left.x - gap, middle.y, 0), comms::cVec3(right.x + gap, middle.y, 0)})
        EXPECT_TRUE(Near(At(before, p), At(after, p))) << std::hex << At(before, p) << " -> " << At(after, p);

    // Hidden, it leaves the frame.
    StillImage::Hide();
    Frames(3);
    EXPECT_TRUE(Near(At(inprocess::Pixels(), middle), At(before, middle)));
    EXPECT_FALSE(RefImageFlags::Visible[2]) << "the voxel tool's panel shows it hidden";
    // Switched on again in the voxel tool's panel, it comes back.
    RefImageFlags::Visible[2] = true;
    Frames(3);
    EXPECT_TRUE(z.Visible);
    EXPECT_GT(Channel(At(inprocess::Pixels(), middle), 8), Channel(At(before, middle), 8) + 40);
}

TEST_F(RefImagesVoxelRoom, ThePanelShowsItsControlsAndItsButtonsWorkByClicks) {
    ASSERT_NE(PickingHooks::WorldToScreenSpace, nullptr);
    EnterRoom();
    if (HasFatalFailure()) return;
    // A picture dropped as a reference, as the main interface hands it on: green left, red right.
    ASSERT_NE(StillImageHooks::AssignTexture, nullptr);
    StillImageHooks::AssignTexture(2, Picture(kGreen, kRed).c_str());
    StillImageHooks::Activate(true);
    Frames(4);
    ASSERT_TRUE(StillImage::Active);
    BaseWidget* panel = StillImage::Opt;
    ASSERT_NE(panel, nullptr) << "the panel window is open";
    ASSERT_NE(DockSpace::EmptyDock, nullptr);
    EXPECT_EQ(panel->Width, 374);
    EXPECT_EQ(panel->Height, 99);
    const DockSpace* dock = DockSpace::EmptyDock;
    EXPECT_EQ(panel->ScreenX, dock->ScreenX + dock->Width / 2 - 187) << "over the middle of the empty dock area";
    EXPECT_EQ(panel->ScreenY, dock->ScreenY + 38) << dock->ScreenY << " " << dock->Height;

    struct Control {
        const char* Text;
        float X, Y, W, H;
    };
    const Control buttons[] = {
        {"ChooseImage", 3, 1, 100, 18}, {"FlipX", 103, 1, 100, 18},    {"FlipY", 203, 1, 100, 18},
        {"MoveX", 311, 1, 60, 18},      {"MoveY", 311, 19, 60, 18},    {"MoveZ", 311, 37, 60, 18},
        {"ScaleX", 311, 58, 60, 18},    {"ScaleY", 311, 76, 60, 18},   {"RotateCW", 3, 19, 100, 18},
        {"RotateCCW", 103, 19, 100, 18}, {"Reset", 203, 19, 100, 18},  {"ShowHide", 3, 37, 100, 18},
        {"HideAll", 103, 37, 100, 18},  {"Close", 203, 37, 100, 18},   {"ShowAllRefs", 3, 55, 152, 18},
        {"TransformAll", 155, 55, 152, 18},
    };
    const auto find = [&](const char* id) -> BaseWidget* {
        const std::string text = TextManager::GetText(id);
        for (int i = 0; i < panel->SubWidgets.NValues; ++i) {
            auto* t = dynamic_cast<TextWidget*>(panel->SubWidgets[i]);
            if (t != nullptr && text == t->Text.GetText()) return t;
        }
        return nullptr;
    };
    for (const Control& c : buttons) {
        SCOPED_TRACE(c.Text);
        const BaseWidget* w = find(c.Text);
        ASSERT_NE(w, nullptr) << "no control says " << TextManager::GetText(c.Text);
        EXPECT_EQ(w->X, c.X);
        EXPECT_EQ(w->Y, c.Y);
        EXPECT_EQ(w->Width, c.W);
        EXPECT_EQ(w->Height, c.H);
    }
    EXPECT_EQ(static_cast<TextWidget*>(find("TransformAll"))->CheckTarget, &StillImage::TransformAll);
    std::vector<SimpleSlider*> sliders;
    for (int i = 0; i < panel->SubWidgets.NValues; ++i)
        if (auto* s = dynamic_cast<SimpleSlider*>(panel->SubWidgets[i])) sliders.push_back(s);
    ASSERT_EQ(sliders.size(), 2u);
    EXPECT_EQ(sliders[0]->FloatTarget, &StillImage::PreviewOpacity);
    EXPECT_EQ(sliders[1]->FloatTarget, &StillImage::PreviewOpacityIns);
    EXPECT_EQ(std::string(sliders[0]->Caption.GetText()), TextManager::GetText("StillImgOpacity"));
    EXPECT_EQ(sliders[1]->X, 155);

    // The picture shows green on its left and red on its right; a click on FlipX swaps them.
    const StillImage& z = SImg[2];
    const comms::cVec3 axis = z.AxisX;
    const comms::cVec3 leftAt = Across(z, 0.15f), rightAt = Across(z, 0.85f);
    std::vector<unsigned long> frame = inprocess::Pixels();
    const bool greenLeft = Channel(At(frame, leftAt), 8) > Channel(At(frame, leftAt), 16) + 40;
    ASSERT_TRUE(greenLeft) << std::hex << At(frame, leftAt);
    Click(find("FlipX"), [&] { return (z.AxisX + axis).Length() < 1e-5f; }, "the picture flipped by FlipX");
    EXPECT_NEAR((z.AxisX + axis).Length(), 0, 1e-5f) << "the picture's width runs the other way";
    frame = inprocess::Pixels();
    EXPECT_GT(Channel(At(frame, leftAt), 16), Channel(At(frame, leftAt), 8) + 40) << std::hex << At(frame, leftAt);
    EXPECT_GT(Channel(At(frame, rightAt), 8), Channel(At(frame, rightAt), 16) + 40) << std::hex << At(frame, rightAt);

    // Typed scales: "150" widens the picture by half; text that is no number changes nothing.
    const float width = z.VisibleSizeX, height = z.VisibleSizeY;
    const auto answered = [] { return !comms::cDialogScript::HasAnswers(); };
    comms::cDialogScript::ScriptAnswers({"150"});
    Click(find("ScaleX"), answered, "the scale typed for ScaleX");
    EXPECT_NEAR(z.VisibleSizeX, width * 1.5f, 1e-3f);
    comms::cDialogScript::ScriptAnswers({"abc"});
    Click(find("ScaleY"), answered, "the text typed for ScaleY");
    comms::cDialogScript::ClearScript();
    EXPECT_NEAR(z.VisibleSizeY, height, 1e-3f) << "no zero height";
    for (const StillImage& s : SImg) EXPECT_TRUE(std::isfinite(s.VisibleSizeX) && std::isfinite(s.VisibleSizeY));

    Click(find("TransformAll"), [] { return StillImage::TransformAll; }, "TransformAll ticked");
    EXPECT_TRUE(StillImage::TransformAll);
    inprocess::WaitPastDoubleClick();
    Click(find("TransformAll"), [] { return !StillImage::TransformAll; }, "TransformAll cleared");
    EXPECT_FALSE(StillImage::TransformAll);

    Click(find("Close"), [] { return !StillImage::Active; }, "the panel closed by Close");
    EXPECT_FALSE(StillImage::Active);
    EXPECT_EQ(StillImage::Opt, nullptr) << "closing destroys the window";
    EXPECT_TRUE(z.Visible) << "the picture stays in the scene";
}

TEST_F(RefImagesVoxelRoom, DraggingThePlacersCornerScalesThePictureAndCtrlZPutsItBack) {
    ASSERT_NE(PickingHooks::WorldToScreenSpace, nullptr);
    EnterRoom();
    if (HasFatalFailure()) return;
    StillImageHooks::AssignTexture(2, Picture(kGreen, kGreen).c_str());
    Frames(4);
    ASSERT_TRUE(StillImage::Active);
    ASSERT_NE(StillImage::Placer, nullptr);
    UndoMaster::RemoveAllFromDisk();
    const StillImage& z = SImg[2];
    const float width = z.VisibleSizeX, height = z.VisibleSizeY;
    const comms::cVec3 centre = z.Center;
    // The (+X, +Y) corner, dragged outwards to half as far again from the centre.
    const comms::cVec3 corner = z.AxisX * (0.5f * width) + z.AxisY * (0.5f * height);
    const comms::cVec3 from = OnScreen(centre + corner), to = OnScreen(centre + corner * 1.5f);
    ASSERT_TRUE(inprocess::PointerTo(int(from.x), int(from.y)));
    Frames(1);
    inprocess::LeftButton(true);
    inprocess::FramesUntil([] { return StillImage::Placer->Corners[3]->Captured; }, testsupport::kEffectWaitMs,
                           "the corner grabbed by the press");
    ASSERT_TRUE(StillImage::Placer->Corners[3]->Captured) << "the corner is grabbed";
    for (int step = 1; step <= 8; ++step)
        EXPECT_TRUE(inprocess::PointerTo(int(from.x + (to.x - from.x) * float(step) / 8),
                                         int(from.y + (to.y - from.y) * float(step) / 8)));
    inprocess::LeftButton(false);
    inprocess::FramesUntil([] { return !StillImage::Placer->Corners[3]->Captured && UndoMaster::UndoLevel >= 1; },
                           testsupport::kEffectWaitMs, "the corner let go and the drag's undo step");
    Frames(3);
    EXPECT_NEAR(z.VisibleSizeX, width * 1.5f, width * 0.1f) << "the picture is wider";
    EXPECT_NEAR(z.VisibleSizeY / z.VisibleSizeX, height / width, 1e-3f) << "and keeps its aspect";
    EXPECT_NEAR((z.Center - centre).Length(), 0, 1e-3f);
    EXPECT_GE(UndoMaster::UndoLevel, 1) << "the drag recorded its undo step";
    // Just inside the new right edge, beyond the old one, the frame shows the picture.
    const std::vector<unsigned long> frame = inprocess::Pixels();
    const comms::cVec3 beyond = OnScreen(centre + z.AxisX * (0.45f * z.VisibleSizeX) + z.AxisY * (0.1f * z.VisibleSizeY));
    EXPECT_GT(Channel(At(frame, beyond), 8), Channel(At(frame, beyond), 16) + 40) << std::hex << At(frame, beyond);

    CtrlZ([&] { return std::fabs(z.VisibleSizeX - width) <= 1e-3f; }, "Ctrl+Z giving the picture's size back");
    EXPECT_NEAR(z.VisibleSizeX, width, 1e-3f) << "Ctrl+Z gives the size back";
    EXPECT_NEAR(z.VisibleSizeY, height, 1e-3f);
}

}  // namespace
