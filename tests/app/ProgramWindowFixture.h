/// A test of the program's own start-up in a real window on a display of its own, with a scratch
/// folder as its user folder; every frame it draws goes through the program's render step.
/// Include it after gtest and the project's headers (see InProcessProgram.h).
#pragma once

#include "framework/platform/cInput.h"
#include "paint/mesh/PolyMesh.h"
#include "tests/support/EffectWait.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoMaster.h"

#include "framework/platform/cLinuxMain.h"
#include "tests/app/InProcessProgram.h"
#include "tests/framework/platform/TestDisplay.h"
#include "tests/framework/platform/WindowPump.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unistd.h>

/// `n` frames of the program, each after the toolkit's pending events.
inline void ProgramFrames(int n) {
    for (int i = 0; i < n; ++i) {
        morv_test::Pump();
        cLinuxMain_OnRender(nullptr);
    }
}

/// Whether the program's input queue holds the event of key or mouse button `code`: its press,
/// or its release when `press` is false.
inline bool KeyQueued(int code, bool press) {
    const comms::cList<comms::cInput::Event*>& queue = *comms::cInput::GetEvents();
    for (int i = 0; i < queue.Count(); ++i)
        if (queue[i]->Type == comms::cInput::Event::Key && queue[i]->Code == code && queue[i]->Pressed == press)
            return true;
    return false;
}

/// Sends the press (or release) of key or mouse button `code` through `send` and runs frames
/// until the program has taken it: the window's handler queued the event, a frame's input
/// handling took it from the queue, and the frame's poll has the key held (or let go). Whether
/// it did; a timeout names `what`.
inline bool InputTaken(const std::function<void()>& send, int code, bool press, const std::string& what) {
    send();
    bool queued = false;
    return testsupport::WaitForEffect(
        "the program to take " + what,
        [&] { return queued && !KeyQueued(code, press) && comms::cInput::IsDown(code) == press; },
        [&] {
            morv_test::Pump();
            queued = queued || KeyQueued(code, press);
            cLinuxMain_OnRender(nullptr);
        });
}

/// Presses (or releases) the left button and runs frames until the program has taken it.
inline bool LeftButtonTaken(bool press) {
    return InputTaken([press] { inprocess::LeftButton(press); }, comms::cInput::LeftButton, press,
                      std::string("the left button's ") + (press ? "press" : "release"));
}

/// Presses (or releases) the key and runs frames until the program has taken it.
inline bool KeyTaken(KeySym key, bool press) {
    const KeyCode code = XKeysymToKeycode(inprocess::Dpy(), key);
    const auto send = [code, press] {
        XTestFakeKeyEvent(inprocess::Dpy(), code, press ? True : False, CurrentTime);
        XFlush(inprocess::Dpy());
    };
    return InputTaken(send, cLinuxMain_KeycodeToCode(code), press,
                      std::string("the ") + (press ? "press" : "release") + " of key " + XKeysymToString(key));
}

/// A left click of the program at window point (x, y): the pointer moved there and taken by the
/// program, a frame, the press taken, the button held for `held` frames in all, the release
/// taken and a frame after it. The button is released whatever came before; whether the program
/// took the move, the press and the release.
inline bool ProgramClick(int x, int y, int held = 1) {
    const bool moved = inprocess::PointerTo(x, y);
    ProgramFrames(1);
    const bool pressed = LeftButtonTaken(true);
    ProgramFrames(held - 1);
    const bool released = LeftButtonTaken(false);
    ProgramFrames(1);
    return moved && pressed && released;
}

/// Ends a run of the program in this process: its tools off, its undo files gone, the scene
/// cleared and the window closed (when `window` says one is open, which it then no longer is),
/// then the write folder and the working folder given back.
inline void EndProgramRun(bool& window) {
    if (window) {
        BasicTool::DeactivateAll();
        UndoMaster::RemoveAllFromDisk();
        PMS.Clear(true);
        inprocess::Close();
        window = false;
    }
    comms::cIO::SetDefaultSourceWriteFolder("");
    if (chdir("/") != 0) ADD_FAILURE() << "cannot leave the scratch folder";
}

class ProgramWindowFixture : public ::testing::Test {
protected:
    explicit ProgramWindowFixture(const char* folder) : scratch(folder) {}
    void SetUp() override {
        inprocess::OpenWindow(display.Name(), scratch.Path(), window);
        if (IsSkipped() || HasFatalFailure()) return;
        inprocess::FinishStart();
        ASSERT_TRUE(inprocess::Focus(10, 10));
        ProgramFrames(4);
    }
    void TearDown() override { EndProgramRun(window); }

    TestDisplay display;
    TempFolder scratch;
    bool window = false;
};
