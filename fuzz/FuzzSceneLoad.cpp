/*
 * Sets up process-wide hooks, classes and a renderer so that scene files open without a user.
 */
#include "FuzzSceneLoad.h"

#include "FuzzFolder.h"

#include "MC/tool/VoxSculptToolInstall.h"
#include "app/Startup.h"
#include "framework/core/CoreHooks.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/mesh/PolyMesh.h"

void PrepareFuzzSceneLoad() {
    FuzzFolder();
    InstallStartupHooks();
    InstallVoxSculptTool();
    InitClassList();
    // Returns 1 at once instead of waiting for a click; set after the hook installers, so they
    // cannot replace it.
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    comms::cRender::SetInstance(new comms::cRecordingDevice);
    comms::cRender::Init(nullptr, 0);
    comms::RegisterAppVertexFormats();
}
