// The voxel tool's save chunks: "VOL3" (the current volume), "VCSH" (the cache files of cached
// layers), then the chunks of every registered extension in registry order.
#include "MC/tool/VoxelSculptTool.h"

#include "MC/curves/VoxelExts.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VolumeRecord.h"
#include "MC/volume/VoxSceneFile.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ui/tools/SceneFileHooks.h"

namespace {

constexpr int kOwnChunks = 2;

// The extension that holds chunk `index` (counted from the first extension chunk), with the
// index local to it; null past the last one.
VoxelExtension* ExtensionChunk(int index, int& local) {
    RegisterVoxelExtensions();
    for (int i = 0; i < VoxelExts.NValues && index >= 0; ++i) {
        VoxelExtension* ext = VoxelExts[i];
        const int count = ext != nullptr ? ext->GetNumSaveChunks() : 0;
        if (index < count) {
            local = index;
            return ext;
        }
        index -= count;
    }
    return nullptr;
}

} // namespace

int VoxelSculptTool::GetNumSaveChunks() {
    RegisterVoxelExtensions();
    int count = kOwnChunks;
    for (int i = 0; i < VoxelExts.NValues; ++i) {
        if (VoxelExts[i] != nullptr) count += VoxelExts[i]->GetNumSaveChunks();
    }
    return count;
}

unsigned VoxelSculptTool::GetSaveMagic() {
    if (SaveChunkIndex == 0) return TagWord("VOL3");
    if (SaveChunkIndex == 1) return TagWord("VCSH");
    int local = 0;
    VoxelExtension* ext = ExtensionChunk(SaveChunkIndex - kOwnChunks, local);
    return ext != nullptr ? ext->GetSaveMagic(local) : 0;
}

void VoxelSculptTool::SaveData(BinStream& stream) {
    if (SaveChunkIndex == 0) {
        VolumeObject* v = CurVObj;
        if (v == nullptr) {
            stream.WriteDWORD(0xFFFFFFFFu);
            return;
        }
        if (v->PendingSurfChanges && !v->SurfMode) v->ApplyMeshChange(false);
        v->Store(stream, nullptr, false);
    } else if (SaveChunkIndex == 1) {
        SaveCache(stream, *CurVTree);
    } else {
        int local = 0;
        if (VoxelExtension* ext = ExtensionChunk(SaveChunkIndex - kOwnChunks, local)) ext->SaveData(local, stream);
    }
}

void VoxelSculptTool::LoadData(BinStream& stream) {
    if (SaveChunkIndex == 0) {
        // Even "no volume" takes a whole marker word; fewer bytes are a cut chunk.
        if (stream.BytesLeft() < 4) {
            ReportDamaged(LoadedSceneName());
            return;
        }
        // Without a current volume the record makes its own layer.
        VolumeObject::Restore(stream, LoadedSceneName(), false, nullptr, CurVObj);
    } else if (SaveChunkIndex == 1) {
        RestoreVCSH(stream, LoadedSceneName());
    } else {
        int local = 0;
        if (VoxelExtension* ext = ExtensionChunk(SaveChunkIndex - kOwnChunks, local)) ext->LoadData(local, stream);
    }
}

void VoxelSculptTool::SaveCache(BinStream& stream, DynArray<VolumeObject*, 15>& volumes) { StoreVCSH(stream, volumes); }
