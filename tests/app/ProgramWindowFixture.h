/// A test of the program's own start-up in a real window on a display of its own, with a scratch
/// folder as its user folder; every frame it draws goes through the program's render step.
/// Include it after gtest and the project's headers (see InProcessProgram.h).
#pragma once

#include "paint/mesh/PolyMesh.h"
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

/// A left click of the program at window point (x, y): the pointer moved there and taken by the
/// program, a frame, the button held for `held` frames, two frames after its release.
inline void ProgramClick(int x, int y, int held = 1) {
    inprocess::PointerTo(x, y);
    ProgramFrames(1);
    inprocess::LeftButton(true);
    ProgramFrames(held);
    inprocess::LeftButton(false);
    ProgramFrames(2);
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
