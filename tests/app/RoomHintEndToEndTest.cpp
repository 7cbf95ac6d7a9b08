// The status line's hint after a room's tab is clicked, in the program's own window on a display of
// the test's own, driven through the X test extension: the line shows the hint of the room that is
// shown, never the one of the room left, while the pointer still rests on the tab.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/UV_map_Tool.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameStep.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/app/InProcessProgram.h"
#include "tests/app/ProgramWindowFixture.h"
#include "tests/app/RoomWalk.h"

#include <string>
#include <vector>

namespace {

class RoomHint : public ProgramWindowFixture {
protected:
    RoomHint() : ProgramWindowFixture("morv_roomhint") {}
    // The status line: the hint drawn at the foot of the view.
    static std::string StatusLine() { return Widgets::LocalHint ? "" : Widgets::CurrentHint.GetText(); }
    // What a click that entered no room met: the page shown, the pointer, the left button as the
    // widgets saw it, the navigation mode and the widgets under the pointer, back to front.
    static std::string UnderPointer() {
        std::string under;
        DynArray<BaseWidget*, 15> list;
        Widgets::CreateWidgetsListUnderPoint(nullptr, Widgets::MouseX, Widgets::MouseY, list);
        for (int i = 0; i < list.NValues; ++i) under += std::string(" '") + (list[i]->Name.GetText() ? list[i]->Name.GetText() : "") + "'";
        return "page " + std::to_string(BasicTool::CurrentPage) + " pointer " + std::to_string(Widgets::MouseX) + "," +
               std::to_string(Widgets::MouseY) + " left " + (Widgets::lPressed ? "held" : "up") + " navi " +
               std::to_string(WidgetInterfaceHooks::CurNavyMode ? WidgetInterfaceHooks::CurNavyMode() : -1) + " under:" + under;
    }
};

// The retopology room's hint, then the UV room's: the UV room's tool gives its own.
TEST_F(RoomHint, TheUVRoomReplacesTheRetopologyRoomsHint) {
    ASSERT_TRUE(inprocess::EnterRoom("Retopo"));
    const std::string retopo = TextManager::GetText(m_RetopoTool.GetWorkHint());
    EXPECT_EQ(StatusLine(), retopo);
    ASSERT_TRUE(inprocess::EnterRoom("UV"));
    ASSERT_EQ(BasicTool::ActiveTool(), &m_uv_map_Tool) << "the UV room's tool is active in the UV room";
    EXPECT_EQ(StatusLine(), TextManager::GetText(m_uv_map_Tool.GetWorkHint()));
    EXPECT_NE(StatusLine(), retopo);
}

// Every room, entered from the one before it and from the one after it, shows the hint a move of
// the pointer by one pixel would show: what lies under the pointer in the room entered.
TEST_F(RoomHint, EveryRoomShowsTheHintOfWhatLiesUnderThePointer) {
    const std::vector<std::string> rooms = inprocess::RoomIds();
    ASSERT_GT(rooms.size(), 2u);
    std::vector<std::string> road(rooms.begin() + 1, rooms.end());
    road.insert(road.end(), rooms.rbegin() + 1, rooms.rend());
    for (const std::string& room : road) {
        SCOPED_TRACE(room);
        ASSERT_TRUE(inprocess::EnterRoom(room)) << UnderPointer();
        const std::string shown = StatusLine();
        ASSERT_TRUE(inprocess::PointerTo(Widgets::MouseX + 1, Widgets::MouseY));
        ProgramFrames(1);
        EXPECT_EQ(shown, StatusLine());
    }
}

} // namespace
