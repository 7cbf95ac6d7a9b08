/// The program started in its own window (`inprocess::ProgramTest`) for tests that drive the
/// voxel tool: frames, the Ctrl key and Ctrl+Z through the X test extension, each waited for
/// until the program shows its effect, and a tear-down that empties the undo history and the scene. Include it where InProcessProgram.h may be included.
#pragma once

#include "MC/tool/VoxelSculptTool.h"
#include "framework/platform/KeyState.h"
#include "ui/tools/UndoMaster.h"
#include "tests/app/InProcessProgram.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <functional>
#include <string>

class VoxelToolProgram : public inprocess::ProgramTest {
protected:
    explicit VoxelToolProgram(const char* scratchPrefix) : ProgramTest(scratchPrefix) {}
    void TearDown() override {
        if (window) {
            UndoMaster::RemoveAllFromDisk();
            m_VoxelSculptTool.OnClear();
        }
        ProgramTest::TearDown();
    }
    static void Frames(int n) { inprocess::Frames(n); }
    /// Ctrl pressed or released, then frames until the program's key state has it.
    static void Control(bool press) {
        Display* dpy = inprocess::Dpy();
        XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Control_L), press ? True : False, CurrentTime);
        XSync(dpy, False);
        inprocess::FramesUntil([press] { return _CTRL() == press; }, testsupport::kEffectWaitMs,
                               press ? "Ctrl held in the program" : "Ctrl released in the program");
    }
    /// Ctrl+Z as a user types it, then frames until `undone` shows the step taken back (`what`
    /// names it). Sent once: a second Ctrl+Z would take back an older step too.
    static void CtrlZ(const std::function<bool()>& undone, const std::string& what) {
        Control(true);
        inprocess::TapKey(XK_z);
        Frames(2);
        Control(false);
        inprocess::FramesUntil(undone, testsupport::kEffectWaitMs, what);
        Frames(3);
    }
};
