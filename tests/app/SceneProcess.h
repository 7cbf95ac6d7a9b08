/// What a test process that saves or loads scenes through the program's writer and loader
/// needs of the start-up (hooks, classes, a recording device, the tools), and the bytes of a
/// tool's scene chunk.
#pragma once

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "app/Startup.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "ui/tools/BasicTool.h"

#include <vector>

namespace morv_test {

/// Once per process: the start-up's hooks and classes on a scratch folder and a recording device.
inline void PrepareSceneProcess(bool withTools = true) {
    static const bool done = [] {
        InstallStartupHooks();
        InitClassList();
        comms::cRender::SetInstance(new comms::cRecordingDevice);
        comms::cRender::Init(nullptr, 0);
        comms::RegisterAppVertexFormats();
        return true;
    }();
    (void)done;
    static bool tools = false;
    if (withTools && !tools) {
        BasicTool::InitAllTools();
        tools = true;
    }
}

/// The chunk `tool` gives the scene writer.
inline std::vector<unsigned char> ChunkBytes(BasicTool& tool) {
    MemoryBinStream s;
    tool.SaveData(s);
    return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size());
}

} // namespace morv_test
