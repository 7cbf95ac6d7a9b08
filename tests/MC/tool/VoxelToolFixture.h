// A clean voxel scene in a temporary working folder for the voxel tool's tests, with the tool's
// mode, extension, options and pen presets put back after each test and the log captured.
#pragma once

#include "MC/curves/VoxelExts.h"
#include "MC/tool/VoxelSculptTool.h"
#include "tests/MC/volume/LayerTreeFixture.h"
#include "ui/tools/PenFrameState.h"
#include "ui/tools/ToolHooks.h"

#include <string>
#include <vector>

class VoxelToolScene : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        Reset();
        Logged().clear();
        comms::cCoreHooks::Log = [](const char* text) { Logged().push_back(text); };
    }
    void TearDown() override {
        Reset();
        comms::cCoreHooks::Log = nullptr;
        // Extensions a test registered go; the built-in ones stay for the run.
        while (VoxelExts.NValues > kBuiltInExtensions) VoxelExts.DelElement(VoxelExts.NValues - 1);
        VoxelScene::TearDown();
    }
    static void Reset() {
        RegisterVoxelExtensions();
        VoxelSculptTool::CurrentMode = 0;
        VoxelExtension::Current = nullptr;
        VoxelSculptTool::SilentMode = false;
        VoxelSculptTool::SomethingMerged = false;
        VoxelSculptTool::TransformMode = 1;
        VoxelSculptTool::CurrRawMesh = nullptr;
        VoxelSculptTool::cmRotateMode = false;
        for (bool& invert : VoxelSculptTool::InvertAtoolAction) invert = false;
        ToolRegistryHooks::StoreToolPreset = nullptr;
        ToolRegistryHooks::ActivateToolPreset = nullptr;
        PenFrameState::SelectionMode = 0;
        PenFrameState::PenPressureType = 0;
        m_VoxelSculptTool.SaveChunkIndex = 0;
        m_VoxelSculptTool.SHandler = StrightHandlers();
        m_VoxelSculptTool.Placer = CubePlacer();
    }
    static std::vector<std::string>& Logged() {
        static std::vector<std::string> lines;
        return lines;
    }
    static constexpr int kBuiltInExtensions = 1;
};
