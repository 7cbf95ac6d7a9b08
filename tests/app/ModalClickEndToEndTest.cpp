// A modal question in the program's own window on a display of the test's own, answered with the
// real mouse through the X test extension while a tool that works on the scene is active: the
// clicks meant for the box, the press that answers it and the keys typed while it is up never
// reach the tool under it.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/KeyState.h"
#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "tests/app/TexelPlane.h"
#include "tests/paint/texels/TexelFixture.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/MessageBoxes.h"
#include "tests/app/LabelledWidget.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/InProcessProgram.h"
#include "tests/app/ProgramWindowFixture.h"

#include <cstring>

namespace {

constexpr int kTexels = 64;

// Where a click lands while the box is up.
enum class Target { Yes, Body, Beside };

// The user's hand while a box is up, one step per timer tick of the nested frames: lets go of
// the press that opened the box (when one did), clicks the target holding the button a few
// ticks, then, unless the target was the Yes button, clicks Yes.
struct Hand {
    bool HoldingOpener = false;
    Target Aim = Target::Yes;
    int Step = 0, Ticks = 0;
    bool Done = false;
    int BesideX = 0, BesideY = 0;

    void MoveTo(BaseWidget* box, Target t) const {
        if (t == Target::Body) {
            inprocess::MoveTo(int(box->ScreenX + 30), int(box->ScreenY + 20));
        } else if (t == Target::Beside) {
            inprocess::MoveTo(BesideX, BesideY);
        } else if (BaseWidget* yes = FindLabelled(box, "Yes")) {
            inprocess::MoveTo(int(yes->ScreenX + yes->Width / 2), int(yes->ScreenY + yes->Height / 2));
        }
    }
    void Tick() {
        BaseWidget* box = GlobalModalMsgBoxPtr;
        // The press on Yes closes the box; its release still comes.
        const bool shown = box != nullptr && !box->Dead;
        if (Done || (!shown && Step % 3 != 2)) return;
        if (++Ticks < 4) return;
        Ticks = 0;
        const Target aim = Step < 3 ? Aim : Target::Yes;
        switch (Step % 3) {
        case 0:
            if (HoldingOpener && Step == 0) inprocess::LeftButton(false);
            MoveTo(box, aim);
            break;
        case 1: inprocess::LeftButton(true); break;
        case 2:
            inprocess::LeftButton(false);
            Done = aim == Target::Yes;
            break;
        }
        XFlush(inprocess::Dpy());
        ++Step;
    }
};
Hand g_Hand;

// The user answering the box with the keyboard: taps Escape every few ticks while the box is up;
// should a tool take the key instead, clicks Yes after five taps so that the run still ends.
struct KeyHand {
    bool Active = false;
    int Ticks = 0, Taps = 0;
    bool ClickedYes = false;

    void Tick() {
        BaseWidget* box = GlobalModalMsgBoxPtr;
        if (!Active || box == nullptr || box->Dead || ++Ticks < 6) return;
        Ticks = 0;
        if (Taps < 5) {
            inprocess::TapKey(XK_Escape);
            ++Taps;
        } else if (BaseWidget* yes = FindLabelled(box, "Yes")) {
            inprocess::MoveTo(int(yes->ScreenX + yes->Width / 2), int(yes->ScreenY + yes->Height / 2));
            inprocess::LeftButton(true);
            inprocess::LeftButton(false);
            ClickedYes = true;
        }
        XFlush(inprocess::Dpy());
    }
};
KeyHand g_Keys;

gboolean HandTick(gpointer) {
    g_Hand.Tick();
    g_Keys.Tick();
    return TRUE;
}

// A tool that, like the fill tool on a large surface, asks on its first press whether to go
// on; it notes every press and release that reaches it once the question is up.
class AskingTool : public BasicTool {
public:
    float GetPriory() override { return 0; }
    bool IsActive() override { return m_Active; }
    void Activate() override { m_Active = true; }
    void DeActivate() override { m_Active = false; }
    bool OnLMB_Down() override {
        Late += Asked ? 1 : 0;
        if (!Asked) {
            Asked = true;
            Answer = Ask("QUEST_LONG_FILL", "FILL_WARNING");
        }
        return true;
    }
    bool OnLMB_Up() override {
        Late += Asked ? 1 : 0;
        return false;
    }
    bool OnDBL() override {
        Late += Asked ? 1 : 0;
        return false;
    }
    // Takes every key, as a tool that cancels its work on Escape does.
    bool OnKey(char) override {
        ++Keys;
        return true;
    }
    bool Asked = false, Answer = false;
    int Late = 0, Keys = 0;

private:
    bool m_Active = false;
};
AskingTool g_Tool;

class ModalClick : public ProgramWindowFixture {
protected:
    ModalClick() : ProgramWindowFixture("morv_modalclick") {}
    void SetUp() override {
        ProgramWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        g_Tool.PageIndex = BasicTool::CurrentPage;
        BasicTool::InstallTool(&g_Tool, "TEST_ASKING_TOOL");
        TexelPlane(kTexels)->RefreshAll();
        comms::cFreeViewer* viewer = GetFreeViewer();
        ASSERT_NE(viewer, nullptr) << "the start-up makes the free viewer";
        viewer->SetView(comms::cFreeViewer::OrthoView::NegZ);
        viewer->Center = comms::cVec3(1, 1, 0);
        viewer->Distance = 4;
        GeneralPen::PenPressureType = 0;
        GeneralPen::SymmetryMask = 0;
        GeneralPen::PenRadius = 0.1f;
        timer = g_timeout_add(20, &HandTick, nullptr);
    }
    void TearDown() override {
        if (timer != 0) g_source_remove(timer);
        BasicTool::DeactivateAll();
        const int k = BasicTool::Tools.find(&g_Tool);
        if (k >= 0) BasicTool::Tools.Del(k, 1);
        ProgramWindowFixture::TearDown();
    }
    // The tool chosen, the pointer resting over the plane and the plane hit there.
    void Choose(const char* tool) {
        BasicTool::ActivateTool(tool);
        inprocess::PointerTo(PlaneX(), PlaneY());
        inprocess::FramesUntil([] { return BasicTool::Pick.Hit; }, testsupport::kEffectWaitMs, "the plane under the pointer");
        ASSERT_TRUE(BasicTool::Pick.Hit) << "the pointer is over the plane";
        inprocess::WaitPastDoubleClick();
        ProgramFrames(1);
        UndoMaster::RemoveAllFromDisk();
        ASSERT_EQ(UndoMaster::UndoLevel, 0);
    }
    // A point of the plane below the middle of the view, beside the box that is centred there.
    static int PlaneX() { return cLinuxMain_GetClientWidth() / 2 + 20; }
    static int PlaneY() { return cLinuxMain_GetClientHeight() / 2 + 100; }
    static void Aim(Target t, bool holdingOpener) {
        g_Hand = Hand{};
        g_Hand.Aim = t;
        g_Hand.HoldingOpener = holdingOpener;
        g_Hand.BesideX = PlaneX();
        g_Hand.BesideY = PlaneY();
    }
    // The frames after the box until the hand is done and has let go, and a few more in which
    // a press or a paint that wrongly got through would show.
    static void SettleHand() {
        inprocess::FramesUntil([] { return g_Hand.Done && !_KEY(1); }, testsupport::kEffectWaitMs,
                               "the hand done with the box and the button let go");
        ProgramFrames(10);
    }
    static int PaintedTexels() {
        ModelPointsScope& store = *PMS.RenderTargets[0]->Store;
        int n = 0;
        for (int y = 0; y < kTexels; ++y)
            for (int x = 0; x < kTexels; ++x) {
                const OneLayerPoint2D* p = texeltest::PointAt(store, x, y, 1);
                n += p != nullptr && (p->Color >> 24) != 0 ? 1 : 0;
            }
        return n;
    }

    guint timer = 0;
};

struct Case {
    const char* What;
    Target Aim;
};
const Case kCases[] = {{"the Yes button", Target::Yes}, {"the box's body", Target::Body}, {"the plane beside the box", Target::Beside}};

// The tool's own press opens the question; a click on the box, or on the scene around it while
// it is up, and the press on Yes that answers it go to the box only.
TEST_F(ModalClick, ClicksOnAQuestionAskedByAToolsPressNeverReachTheTool) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.What);
        g_Tool.Asked = g_Tool.Answer = false;
        g_Tool.Late = 0;
        Choose("TEST_ASKING_TOOL");
        if (HasFatalFailure()) return;
        Aim(c.Aim, true);
        inprocess::LeftButton(true);
        XFlush(inprocess::Dpy());
        inprocess::FramesUntil([] { return g_Tool.Asked; }, testsupport::kEffectWaitMs, "the press reaching the tool");
        ASSERT_TRUE(g_Tool.Asked) << "the press reached the tool";
        SettleHand();
        EXPECT_TRUE(g_Tool.Answer) << "Yes answered the question";
        EXPECT_EQ(g_Tool.Late, 0) << "presses or releases reached the tool once its question was up";
    }
}

// The standard pen is chosen and a question is up (as a command asks it): pressing and holding
// on the plane around the box, or on the box, paints nothing and leaves the undo level alone.
TEST_F(ModalClick, ThePenPaintsNothingWhileAQuestionIsUp) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.What);
        Choose("StdPen");
        if (HasFatalFailure()) return;
        ASSERT_EQ(PaintedTexels(), 0);
        Aim(c.Aim, false);
        EXPECT_TRUE(Ask("QUEST_LONG_FILL", "FILL_WARNING"));
        SettleHand();
        EXPECT_EQ(PaintedTexels(), 0) << "the pen painted under the box";
        EXPECT_EQ(UndoMaster::UndoLevel, 0);
    }
}

// A question is up while a tool that takes every key is chosen: Escape answers the box (No)
// and the tool never sees a key.
TEST_F(ModalClick, EscapeAnswersAQuestionAndNeverReachesTheToolUnderIt) {
    g_Tool.Asked = g_Tool.Answer = false;
    g_Tool.Keys = 0;
    Choose("TEST_ASKING_TOOL");
    if (HasFatalFailure()) return;
    g_Hand = Hand{};
    g_Hand.Done = true;
    g_Keys = KeyHand{};
    g_Keys.Active = true;
    EXPECT_FALSE(Ask("QUEST_LONG_FILL", "FILL_WARNING"));
    g_Keys.Active = false;
    ProgramFrames(4);
    EXPECT_FALSE(g_Keys.ClickedYes) << "Escape did not close the box";
    EXPECT_EQ(g_Keys.Taps, 1);
    EXPECT_EQ(g_Tool.Keys, 0) << "keys reached the tool while its question was up";
}

}  // namespace
