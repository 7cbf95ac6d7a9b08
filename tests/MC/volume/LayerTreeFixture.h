// A clean voxel scene in a temporary working folder for the layer tree, scene file and undo
// tests: volumes with a few cells, layers over them, captured message boxes.
#pragma once

#include "SceneLayers.h"
#include "WorkFolder.h"

#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeRecord.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/Main.h"
#include "ui/tools/UndoMaster.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

class VoxelScene : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string pattern = MakeTempFolder("voxscene");
        ASSERT_FALSE(pattern.empty());
        folder = pattern;
        ASSERT_EQ(chdir(folder.c_str()), 0);
        Messages().clear();
        comms::cCoreHooks::MessageBox = [](const char* text, const char*, int) {
            Messages().push_back(text != nullptr ? text : "");
            return 1;
        };
        ClearScene();
    }
    void TearDown() override {
        ClearScene();
        comms::cCoreHooks::MessageBox = nullptr;
        LayerTreeHooks::CurrentMode = nullptr;
        LayerTreeHooks::Period = nullptr;
        LayerTreeHooks::InActiveList = nullptr;
        LayerTreeHooks::WrapTransforms = nullptr;
        if (chdir("/tmp") == 0) std::system(("rm -rf " + folder).c_str());
    }
    // Records volume undo steps from here on, kept in this scene's work folder.
    void StartVolumeUndo() {
        if (cMain_WorkPath.IsEmpty()) cMain_WorkPath = folder.c_str();
        UndoMaster::RemoveAllFromDisk();
        UndoMaster::RegisterUndoMaker(new Volume_Undo);
    }
    static void ClearScene() {
        RootVTree.ChildObjects.reset_class(&RootVTree.ChildObjects);
        VTree.reset_class(&VTree);
        CurVObj = nullptr;
        LastUsedVO = nullptr;
        VisibleObjs.Free();
    }
    static std::vector<std::string>& Messages() {
        static std::vector<std::string> texts;
        return texts;
    }
    static bool Told(const std::string& part) {
        for (const std::string& t : Messages()) {
            if (t.find(part) != std::string::npos) return true;
        }
        return false;
    }
    static VolumeObject* NewVolume(const char* name) { return voltest::NewVolume(name); }
    static VoxTreeBranch* NewLayer(VoxTreeBranch* parent, VolumeObject* v, bool instance = false) {
        return voltest::NewLayer(parent, v, instance);
    }
    // A cell holding a block whose samples follow `seed`.
    static VolumeCell* BlockCell(VolumeObject& v, int x, int y, int z, int seed) {
        VolumeCell* c = v.GetCell(x, y, z, true, false, false);
        c->Explicit(3, false);
        for (int i = 0; i < kCellSamples; ++i) c->Vox[i] = static_cast<unsigned short>((i * 90 + seed) & 0xFFFF);
        c->Compact(true, false);  // as an edit leaves it: side bits and uniform value set
        return c;
    }
    static VolumeCell* UniformCell(VolumeObject& v, int x, int y, int z, unsigned short value) {
        VolumeCell* c = v.GetCell(x, y, z, true, false, false);
        c->Uniform = value;
        c->ClearFlags(0xFF);
        c->SetFlags(value >= kSurfaceDensity ? VCF_INSIDE : VCF_OUTSIDE);
        return c;
    }
    std::string folder;
};
