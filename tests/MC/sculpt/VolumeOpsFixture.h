// A voxel scene for the whole-volume operations: a current volume "Body" on its own layer, an
// undo history, a screen whose pixels are the voxels' x and y (w = 1), and a rectangle selection
// whose signed weight is the distance in pixels to its border (positive inside).
#pragma once

#include "SculptFixture.h"

#include "tests/MC/volume/LayerTreeFixture.h"
#include "MC/sculpt/RectangleCut.h"
#include "MC/sculpt/SculptHooks.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VORenderQueue.h"
#include "framework/platform/Main.h"
#include "framework/render/IRenderSystem.h"
#include "ui/tools/PenSelection.h"

#include <algorithm>

namespace volopstest {

inline Rct& Selection() { return PenSelectionState::RectSelection; }

inline float RectWeight(float x, float y, float, float) {
    const Rct& r = Selection();
    return std::min(std::min(x - r.x, r.x + r.width - x), std::min(y - r.y, r.y + r.height - y));
}

// The density of every voxel of v summed with those of `extra` (null: none), per voxel key.
inline std::map<sculpttest::Key, long> Densities(VolumeObject& v) {
    std::map<sculpttest::Key, long> out;
    VOCellCash cache;
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell*) {
        for (int z = 0; z < 8; ++z)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const int vx = 8 * k.x + x, vy = 8 * k.y + y, vz = 8 * k.z + z;
                    const unsigned short d = v.GetPreciseValue(vx, vy, vz, &cache);
                    if (d != 0) out[sculpttest::Key{vx, vy, vz}] = d;
                }
    });
    return out;
}

} // namespace volopstest

class VolumeOps : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        StartVolumeUndo();
        CurVTree = &VTree;
        v = NewVolume("Body");
        layer = NewLayer(&RootVTree, v);
        CurVObj = v;
        savedVP = InitVP;
        savedWVP = *IRS->GetWorldViewProjTM();
        InitVP = Rct{0, 0, 1024, 1024};
        comms::cMat4 m = comms::cMat4::Identity;
        m(0, 0) = 2.0f / 1024, m(3, 0) = -1;
        m(1, 1) = -2.0f / 1024, m(3, 1) = 1;
        m(2, 2) = 0.001f;
        IRS->SetWorldViewProjTM(m);
        SculptPenHooks::SelWeightSignedZ = volopstest::RectWeight;
        volopstest::Selection() = Rct{-1000, -1000, 1032, 2000};  // x < 32
        VoxelSculptToolState::CurrentMode = 0;
        vo_InvertSelWeight = false;
        vo_InverseHiding = false;
    }
    void TearDown() override {
        SculptPenHooks::SelWeightSignedZ = nullptr;
        SculptHooks::AxialAxis = nullptr;
        SculptHooks::RandPoss = nullptr;
        VoxelSculptToolState::CurrentMode = 0;
        vo_InvertSelWeight = false;
        InitVP = savedVP;
        IRS->SetWorldViewProjTM(savedWVP);
        VORenderQueue::LastVisTree.Del(0, VORenderQueue::LastVisTree.NValues);
        VoxelScene::TearDown();
    }
    // The visible volumes become those that the samplers of all volumes read.
    static void ShowLayers() {
        VORenderQueue::LastVisTree.Del(0, VORenderQueue::LastVisTree.NValues);
        RootVTree.ProcessNode(VORenderQueue::LastVisTree, true, false);
    }
    // Extracts the surface of every cell of `volume`.
    static void Mesh(VolumeObject& volume) {
        ForEachCell(volume, [&](const tri_DWORD& k, const VolumeCell*) { volume.MarkDirtyCell(k.x, k.y, k.z, false); });
        volume.UpdateMesh(false);
    }
    VolumeObject* v = nullptr;
    VoxTreeBranch* layer = nullptr;
    Rct savedVP{0, 0, 0, 0};
    comms::cMat4 savedWVP;
};
