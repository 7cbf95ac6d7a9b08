// A sphere layer with its extracted surface in a clean scene whose undo history holds one step,
// with the surface code and the voxelizer installed: the layer cache and undo replay tests.
#pragma once

#include "WorkFolder.h"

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

/// The surface vertex positions of every cell that has a surface record.
using Vertices = std::map<sculpttest::Key, std::vector<comms::cVec3>>;

inline Vertices SurfaceOf(VolumeObject& v) {
    Vertices out;
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell* c) {
        if (c->Attrib == nullptr) return;
        auto& list = out[sculpttest::Key{k.x, k.y, k.z}];
        for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) list.push_back(c->Attrib->Vertices[i].Pos);
    });
    return out;
}

inline bool Same(const Vertices& a, const Vertices& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [key, list] : a) {
        const auto it = b.find(key);
        if (it == b.end() || it->second.size() != list.size()) return false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!(list[i] == it->second[i])) return false;
        }
    }
    return true;
}

class SphereScene : public VoxelScene {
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
        // The picking hooks installed above remesh every volume a record is read into; a later
        // test of the same program reads records with the volume code alone, as it does run
        // by itself.
        LayerTreeHooks::AddDirtyCell = nullptr;
        LayerTreeHooks::ApplyMeshChange = nullptr;
        Threader::NumProcessors = nullptr;
        std::system(("rm -rf '" + CacheFolder() + "'").c_str());
        VoxelScene::TearDown();
    }
    static void Remesh(VolumeObject& volume) {
        ForEachCell(volume, [&](const tri_DWORD& k, const VolumeCell*) { volume.MarkDirtyCell(k.x, k.y, k.z, false); });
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
