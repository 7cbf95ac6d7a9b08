// The program started in a scratch folder for the end-to-end tests of the voxel room: the folder
// is the work, program and home folder, the renderer records, and the frame step runs under a
// bare root widget (the main window has not landed).
#pragma once

#include "app/AppCallbacks.h"
#include "app/Startup.h"
#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/tools/FrameHooks.h"
#include "ui/widgets/BaseWidget.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

inline BaseWidget& TestMainWindow() {
    static BaseWidget root;
    return root;
}

/// Ends a start as the program's exit does (its widget layers freed, then the renderer with the
/// recording device), when it goes out of scope: declared after the test's folder, it runs before
/// the folder goes, after a failed check too.
struct ProgramEnd {
    ProgramEnd() = default;
    ProgramEnd(const ProgramEnd&) = delete;
    ProgramEnd& operator=(const ProgramEnd&) = delete;
    ~ProgramEnd() {
        comms::cMain_OnFree();
        comms::cRender::Free(true);
    }
};

/// Starts the program in `folder` up to `cMain_OnInit`; the recording device (owned by the
/// renderer), or null when the folder or the renderer could not be set up.
inline comms::cRecordingDevice* StartProgramIn(const std::string& folder) {
    if (folder.empty() || chdir(folder.c_str()) != 0) return nullptr;
    std::filesystem::create_directories(folder + "/app");
    comms::cIO::SetDefaultSourceFolder((folder + "/app").c_str());
    setenv("MORV_FILES_PATH", (folder + "/user").c_str(), 1);
    setenv("HOME", folder.c_str(), 1);  // the exchange folder lives under the home folder
    InstallStartupHooks();
    auto* device = new comms::cRecordingDevice;
    comms::cRender::SetInstance(device);
    if (!comms::cRender::Init(nullptr, 0)) return nullptr;
    comms::cMain_OnPreInit();
    FrameStepHooks::Root = [] { return &TestMainWindow(); };
    comms::cMain_OnInit();
    return device;
}
