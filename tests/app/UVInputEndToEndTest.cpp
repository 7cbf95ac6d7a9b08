// The input of the UV and retopology rooms in the program's own window on a display of its own:
// the frame step opens the UV preview, the function keys change the UV room's mode, a press in
// the preview reaches the mesh as one undo step, and the retopology room hides the preview and
// opens its groups window with the group buttons.
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/RetopoTool.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>
// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"
#include "tests/app/RoomWalk.h"

#include <X11/keysym.h>

namespace {

class UVInputEndToEnd : public ProgramWindowFixture {
protected:
    UVInputEndToEnd() : ProgramWindowFixture("morv_uvinput") {}
};

bool Shown(const char* name) {
    BaseWidget* w = PenInterface::Root != nullptr ? PenInterface::Root->Find(name, true) : nullptr;
    return w != nullptr && w->Visible;
}

} // namespace

TEST_F(UVInputEndToEnd, KeysAndPreviewPressesReachTheUVRoomAndTheRetopologyRoomShowsItsGroups) {
    BasicTool::ActivateTool("uv_mapper_tool");
    ProgramFrames(4);
    ASSERT_NE(m_uv_map_Tool.UvPreview, nullptr) << "the frame step opens the preview";
    EXPECT_TRUE(Shown("UV_PREV"));

    // A mode key set twice stays set: a key the busy program missed is sent again.
    EXPECT_TRUE(inprocess::InputUntil([] { inprocess::TapKey(XK_F1); }, [] { return m_uv_map_Tool.UV_WorkMode == 0; },
                                      "the UV room's mode 0 after F1"));
    EXPECT_TRUE(inprocess::InputUntil([] { inprocess::TapKey(XK_F3); }, [] { return m_uv_map_Tool.UV_WorkMode == 2; },
                                      "the UV room's mode 2 after F3"));

    const BaseWidget& preview = *m_uv_map_Tool.UvPreview;
    const int steps = UndoMaster::UndoLevel;
    ProgramClick(int(preview.ScreenX + preview.Width / 2), int(preview.ScreenY + preview.Height / 2));
    inprocess::FramesUntil([steps] { return UndoMaster::UndoLevel > steps; }, testsupport::kEffectWaitMs,
                           "the undo step of the press in the preview");
    EXPECT_EQ(UndoMaster::UndoLevel, steps + 1) << "the press in the preview is the mesh's, one step";

    BasicTool::ActivateTool("RetopoTool");
    ProgramFrames(4);
    EXPECT_GT(m_RetopoTool.UV_WorkMode, 2);
    EXPECT_NE(m_RetopoTool.GroupsWindow, nullptr);
    EXPECT_TRUE(Shown("RetopoGroups"));
    for (const char* button : {"$RtpGroupBtn0", "$RtpGroupBtn6"}) EXPECT_TRUE(Shown(button)) << button;
    EXPECT_STREQ(m_RetopoTool.Mesh.Groups[0]->Name.GetText(), "RetopoGroup1");
    BaseWidget* shell = m_RetopoTool.UvPreview->CheckIfInDockableHeader();
    EXPECT_FALSE(m_RetopoTool.UvPreview->Visible && (shell == nullptr || shell->Visible))
        << "the retopology modes hide the preview";

    BasicTool::ActivateTool("uv_mapper_tool");
    ProgramFrames(4);
    EXPECT_TRUE(Shown("UV_PREV")) << "back in the UV room the preview shows again";
}

// The room's first frame may come long after the click on its tab (a large mesh is unwrapped
// first, or the machine is busy): the preview that frame opens keeps its own place and leaves the
// tab under the pointer free, so that a click on the next room's tab enters it.
TEST_F(UVInputEndToEnd, ThePreviewTheFirstFrameOpensLeavesTheTabsFreeHoweverLateThatFrameComes) {
    const BaseWidget* tab = inprocess::RoomTab("Retopo");
    ASSERT_NE(tab, nullptr);
    const int x = int(tab->ScreenX + tab->Width / 2), y = int(tab->ScreenY + tab->Height / 2);
    ASSERT_TRUE(inprocess::PointerTo(x, y));
    Widgets::LastLMBTime = Widgets::ClockMs() - 1000;
    BasicTool::ActivateTool("uv_mapper_tool");
    ProgramFrames(4);
    ASSERT_NE(m_uv_map_Tool.UvPreview, nullptr) << "the frame step opens the preview";
    BaseWidget* shell = m_uv_map_Tool.UvPreview->CheckIfInDockableHeader();
    const BaseWidget& shown = shell != nullptr ? *shell : *m_uv_map_Tool.UvPreview;
    EXPECT_FALSE(x >= shown.ScreenX && x < shown.ScreenX + shown.Width && y >= shown.ScreenY && y < shown.ScreenY + shown.Height)
        << "the preview covers the tab under the pointer: (" << shown.ScreenX << ", " << shown.ScreenY << ") " << shown.Width
        << " x " << shown.Height;
    EXPECT_TRUE(inprocess::EnterRoom("Retopo")) << "a click on the Retopo tab";
}
