/// The program started in its own window (`inprocess::ProgramTest`) for tests that drive the
/// voxel tool: frames, the Ctrl key through the X test extension, and a tear-down that empties
/// the undo history and the scene. Include it where InProcessProgram.h may be included.
#pragma once

#include "MC/tool/VoxelSculptTool.h"
#include "ui/tools/UndoMaster.h"
#include "tests/app/InProcessProgram.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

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
    static void Control(bool press) {
        Display* dpy = inprocess::Dpy();
        XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Control_L), press ? True : False, CurrentTime);
        XSync(dpy, False);
        Frames(2);
    }
    /// Ctrl+Z as a user types it, and the frames that follow.
    static void CtrlZ() {
        Control(true);
        inprocess::TapKey(XK_z);
        Frames(2);
        Control(false);
        Frames(3);
    }
};
