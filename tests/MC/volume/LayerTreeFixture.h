// A clean voxel scene in a temporary working folder for the layer tree, scene file and undo
// tests: volumes with a few cells, layers over them, captured message boxes.
#pragma once

#include "WorkFolder.h"

#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeRecord.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/CoreHooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

class VoxelScene : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/voxsceneXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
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
    // A volume in the volume list with the given name.
    static VolumeObject* NewVolume(const char* name) {
        VolumeObject* v = new VolumeObject;
        v->Name.Assign(name);
        VTree.Add(v);
        return v;
    }
    // A layer under `parent` that shows v (its master unless `instance`).
    static VoxTreeBranch* NewLayer(VoxTreeBranch* parent, VolumeObject* v, bool instance = false) {
        VoxTreeBranch* l = new VoxTreeBranch;
        l->SetMatrix(comms::cMat4::Identity);
        l->Parent = parent;
        l->Level = parent->Level + 1;
        parent->ChildObjects.Add(l);
        l->Volume = v;
        l->Instance = instance;
        if (v != nullptr) {
            l->Name.Assign(v->Name.GetText());
            l->VobID = static_cast<int>(v->ID);
        }
        return l;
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
