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

#include <string>
#include <unistd.h>

/// `n` frames of the program, each after the toolkit's pending events.
inline void ProgramFrames(int n) {
    for (int i = 0; i < n; ++i) {
        morv_test::Pump();
        cLinuxMain_OnRender(nullptr);
    }
}

/// Whether the program's input queue holds a left-button event: a press, or a release when
/// `press` is false.
inline bool LeftButtonQueued(bool press) {
    const comms::cList<comms::cInput::Event*>& queue = *comms::cInput::GetEvents();
    for (int i = 0; i < queue.Count(); ++i)
        if (queue[i]->Type == comms::cInput::Event::Key && queue[i]->Code == comms::cInput::LeftButton &&
            queue[i]->Pressed == press)
            return true;
    return false;
}

/// Presses (or releases) the left button and runs frames until the program has taken it: the
/// window's handler queued the event and a frame's input handling took it from the queue.
/// Whether it did; a timeout names the press or the release.
inline bool LeftButtonTaken(bool press) {
    inprocess::LeftButton(press);
    bool queued = false;
    return testsupport::WaitForEffect(
        std::string("the program to take the left button's ") + (press ? "press" : "release"),
        [&] { return queued && !LeftButtonQueued(press); },
        [&] {
            morv_test::Pump();
            queued = queued || LeftButtonQueued(press);
            cLinuxMain_OnRender(nullptr);
        });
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
