// A sphere layer with its extracted surface in a clean scene whose undo history holds one step,
// with the surface code and the voxelizer installed, for the layer cache tests.
#pragma once

#include "LayerTreeFixture.h"

#include "MC/picking/PickingInstall.h"
#include "MC/surface/SurfaceInstall.h"
#include "MC/volume/LayerCache.h"
#include "MC/volume/VoxSceneFile.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "framework/core/Threader.h"
#include "framework/platform/Main.h"
#include "tests/MC/sculpt/SculptFixture.h"
#include "ui/tools/OptionsState.h"

#include <sys/stat.h>

class LayerCacheScene : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        if (cMain_WorkPath.IsEmpty()) cMain_WorkPath = folder.c_str();
        InstallSurfaceHooks();
        InstallPickingHooks();
        LayerTreeHooks::ToSurfMode = [](VolumeObject& volume) { volume.SurfMode = true; };
        UndoMaster::RemoveAllFromDisk();
        UndoMaster::RegisterUndoMaker(new Volume_Undo);
        v = NewVolume("Ball");
        layer = NewLayer(&RootVTree, v);
        comms::cMat4 m = comms::cMat4().Scaling(0.5f);
        m.m[12] = 3;  // a translation, so that scalings are seen to apply in voxel space
        layer->SetMatrix(m);
        v->SetTransform(m);
        CurVObj = v;
        sculpttest::MakeSphere(*v, 0, 20, -3, 2);
        Remesh(*v);
        // One undo step, so that the deletion of the history can be seen.
        v->CreateBackup(0, 0, 0);
        Volume_Undo::Drop();
        ASSERT_EQ(UndoMaster::UndoLevel, 1);
        AppOptionsFrameState::CachingMethod = 0;
    }
    void TearDown() override {
        AppOptionsFrameState::CachingMethod = 0;
        LayerTreeHooks::ToSurfMode = nullptr;
        Threader::NumProcessors = nullptr;
        // The cache folder lies in the work folder of the first test; it is removed with it.
        const std::string cache = CacheFolder();
        std::system(("rm -rf '" + cache + "'").c_str());
        const std::string base = cache.substr(0, cache.rfind('/', cache.size() - 2) + 1);
        if (base.rfind("/tmp/voxscene", 0) == 0 && base != folder + "/") std::system(("rm -rf '" + base + "'").c_str());
        VoxelScene::TearDown();
    }
    static void Remesh(VolumeObject& volume) {
        ForEachCell(volume, [&](const tri_DWORD& k, VolumeCell*) { volume.MarkDirtyCell(k.x, k.y, k.z, false); });
        volume.UpdateMesh(false);
    }
    static std::string CacheFolder() {
        const std::string probe = ConfinedCachePath("Cache/probe");
        return probe.substr(0, probe.size() - 5);
    }
    static bool Exists(const std::string& path) {
        struct stat st;
        return stat(path.c_str(), &st) == 0;
    }
    std::string CacheFile() const { return ConfinedCachePath(v->CacheFileName.GetText()); }
    static std::vector<float> Matrix(const comms::cMat4& m) { return std::vector<float>(m.m, m.m + 16); }

    VolumeObject* v = nullptr;
    VoxTreeBranch* layer = nullptr;
};
