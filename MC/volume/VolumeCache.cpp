// The disk cache of idle layers: a volume goes into a cache file of its own and leaves an empty
// volume or a reduced proxy behind; uncaching reads it back into the same volume.
#include "ClassEngine/reflection/BinFile.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/volume/LayerCache.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeRecord.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxSceneFile.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cTimer.h"
#include "ui/tools/OptionsState.h"
#include "ui/tools/UndoMaster.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr int kSurfaceToolMode = 40;

bool FileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0;
}

// Looks at the names volumes hold, so a name counts as taken even when its file is missing from
// the disk.
bool NameInUse(const std::string& name) {
    for (int i = 0; i < CurVTree->NValues; ++i) {
        if (std::strcmp((*CurVTree)[i]->CacheFileName.GetText(), name.c_str()) == 0) return true;
    }
    return false;
}

void Tell(const char* what, const char* name) {
    std::string text = what;
    text += " \"";
    text += name != nullptr ? name : "";
    text += "\"";
    comms::cCoreHooks::ShowMessage(text.c_str(), "Error", 0);
}

// Writes the scale to every layer showing the volume. FromCache reads it back: a positive value is
// the proxy's reduction, a negative one means the volume was emptied without rescaling, and 0
// means nothing was noted.
void SetProxyScale(VolumeObject* v, float s) {
    comms::cList<VoxTreeBranch*> layers;
    RootVTree.CollectInstances(v, layers);
    for (int i = 0; i < layers.Count(); ++i) layers[i]->ProxyScale = s;
}

// Length of the image of the y axis through the upper 3 x 3 of m.
float YScale(const comms::cMat4& m) {
    comms::cVec3 y(0, 1, 0);
    y.TransformNormal(m);
    return y.Length();
}

// Reads the whole cache file; false (reported by name) when it is missing, refused or damaged.
bool ReadCacheFile(const char* name, MemoryBinStream& content) {
    const std::string path = IsOwnCacheFileName(name) ? ConfinedCachePath(name) : std::string();
    if (path.empty()) {
        Tell("Refused the cache file name", name);
        return false;
    }
    if (!FileExists(path)) {
        Tell("Can't load the missing cache file", name);
        return false;
    }
    content.ReadFromFile(path.c_str());
    content.SetReadPos(0);
    // The check reads through the stream, so the position goes back to 0 afterwards for the real
    // read.
    const bool whole = CheckVolumeRecord(content);
    content.SetReadPos(0);
    if (!whole) ReportDamaged(name);
    return whole;
}

} // namespace

std::string NewCacheFileName(const VolumeObject& v) {
    // Time plus a random number is only a starting point; the loop counts up until neither a
    // volume nor a file has the name. Volume ID 42 with number 17 gives Cache/V0000002A_17.volume.
    unsigned number = static_cast<unsigned>(static_cast<long long>(comms::cTimer::GetTimeMs())) + static_cast<unsigned>(std::rand());
    for (;; ++number) {
        char name[64];
        std::snprintf(name, sizeof(name), "Cache/V%08X_%u.volume", v.ID, number);
        if (!NameInUse(name) && !FileExists(ConfinedCachePath(name))) return name;
    }
}

bool IsOwnCacheFileName(const char* name) {
    if (name == nullptr || std::strncmp(name, "Cache", 5) != 0 || (name[5] != '/' && name[5] != '\\')) return false;
    const char* rest = name + 6;
    // After the single separator there must be a plain file name: Cache/a.volume passes, while
    // Cache/a/b.volume and Cache/..x are refused.
    return rest[0] != 0 && std::strpbrk(rest, "/\\") == nullptr && std::strstr(rest, "..") == nullptr;
}

bool VolumeObject::ToCache() {
    if (InCache) return true;
    // Remembered so that the caller's current volume can be assigned again once the resampling is
    // done.
    VolumeObject* const current = CurVObj;
    const std::string name = NewCacheFileName(*this);
    const std::string path = ConfinedCachePath(name.c_str());
    comms::cIO::CreatePath(path.c_str());
    DynArray<VolumeObject*, 15> list;
    list.Add(this);
    if (Companion != nullptr && Companion != this) list.Add(Companion);
    // The record is complete in memory before the file is placed; only a placed file lets the
    // volume give up its cells.
    InCache = true;
    CacheFileName.Assign(name.c_str());
    MemoryBinStream record;
    Store(record, &list, true);
    // An empty record counts as a failed write. The flag and the name, set before storing, are
    // then taken back and the cells stay as they were.
    if (record.Size() == 0 || !BinFile::SaveWhole(path.c_str(), record.GetData(), record.Size())) {
        InCache = false;
        CacheFileName.Assign("");
        Tell("The layer stays in memory: can't write the cache file", name.c_str());
        return false;
    }
    const int method = AppOptionsFrameState::CachingMethod;
    if (method <= 0) {
        Clear();
        if (Companion != nullptr) Companion->Clear();
        ++RenderStamp;
        SetProxyScale(this, -1);
    } else {
        // Method 1 gives 0.495, method 2 gives 0.2475, and 3 or more gives 0.12375.
        const float s = 0.99f / static_cast<float>(1 << (method > 3 ? 3 : method));
        MergeToThisVO(comms::cMat4().Scaling(s), true, true);
        if (Companion == this) {
            Companion = nullptr;
        } else if (Companion != nullptr) {
            Companion->MergeToThisVO(comms::cMat4().Scaling(s), false, true);
        }
        // The cells shrank by s, so the instances grow by 1 / s and the layer keeps its size in
        // the scene.
        VoxTreeBranch::ApplyTransformToInstances(comms::cMat4().Scaling(1 / s), this);
        SetProxyScale(this, s);
    }
    UndoMaster::RemoveAllFromDisk();
    // The resampling backed cells up; with the history gone they belong to no step.
    Volume_Undo::NoDrop();
    if (current != nullptr) AssignVO(current);
    if (WholeVolumeHooks::UpdateMesh != nullptr) WholeVolumeHooks::UpdateMesh(*this);
    if (LayerTreeHooks::ToSurfMode != nullptr) LayerTreeHooks::ToSurfMode(*this);
    DelUnused();
    return true;
}

bool VolumeObject::FromCache() {
    if (!InCache) return true;
    MemoryBinStream content;
    // The file is read and checked before anything is cleared, so a missing or damaged file leaves
    // the proxy and its cached state intact.
    if (!ReadCacheFile(CacheFileName.GetText(), content)) return false;
    const unsigned id = ID;
    VolumeObject* const companion = Companion;
    const unsigned companionID = companion != nullptr ? companion->ID : 0;
    const comms::cMat4 kept = Transform;
    const int mode = LayerTreeHooks::CurrentMode != nullptr ? LayerTreeHooks::CurrentMode() : 0;
    Clear();
    if (companion != nullptr && companion != this) companion->Clear();
    const bool surf = SurfMode;
    if (LayerTreeHooks::SetCurrentMode != nullptr) LayerTreeHooks::SetCurrentMode(kSurfaceToolMode, true);
    // A copy is needed because CacheFileName is emptied before the file is removed.
    const std::string name = CacheFileName.GetText();
    Restore(content, name.c_str(), true, name.c_str(), this);
    const float a = YScale(Transform), b = YScale(kept);
    // The transform from before the read wins over the stored one, so a layer moved while cached
    // stays where it was put.
    SetTransform(kept);
    InCache = false;
    CacheFileName.Assign("");
    comms::cIO::RemoveFile(ConfinedCachePath(name.c_str()).c_str());
    UndoMaster::RemoveAllFromDisk();
    AssignVO(this);
    // The former tool mode returns only when the restored volume has the same surface mode as the
    // proxy had.
    if (SurfMode == surf && LayerTreeHooks::SetCurrentMode != nullptr) LayerTreeHooks::SetCurrentMode(mode, true);
    ID = id;
    if (companion != nullptr && Companion != nullptr) Companion->ID = companionID;
    // Fallback when no layer noted a scale: the ratio of the two y axis lengths. A stored length
    // of 1 against 2.02 on the proxy gives about 0.495, undoing the enlargement made by ToCache.
    float k = b != 0 ? a / b : 1;
    if (VoxTreeBranch* layer = RootVTree.find(this)) {
        // The noted scale is preferred because the ratio would also cancel scaling done while
        // cached. If the user tripled a proxy enlarged 2.02 times, 6.06 * 0.495 keeps the 3, while
        // the ratio 1 / 6.06 would lose it. A negative value gives 1, as an emptied volume was not
        // enlarged.
        if (layer->ProxyScale != 0) k = layer->ProxyScale >= 0 ? layer->ProxyScale : 1;
    }
    VoxTreeBranch::ApplyTransformToInstances(comms::cMat4().Scaling(k), this);
    return true;
}

void CacheLayer() {
    if (CurVObj == nullptr) return;
    if (CurVObj->InCache) {
        CurVObj->FromCacheEx();
    } else {
        CurVObj->ToCache();
    }
}

void CacheClick(long long volume) {
    for (int i = 0; i < CurVTree->NValues; ++i) {
        VolumeObject* v = (*CurVTree)[i];
        // The argument is a volume's address as an integer. It is only compared with the listed
        // volumes, so a value that matches none does nothing.
        if (reinterpret_cast<long long>(v) != volume) continue;
        if (v->InCache) {
            v->FromCacheEx();
        } else {
            v->ToCache();
        }
        return;
    }
}

void CacheVis() {
    for (int i = 0; i < VORenderQueue::LastVisTree.NValues; ++i) {
        VolumeObject* v = VORenderQueue::LastVisTree[i].Volume;
        // A volume shown by several layers occurs several times here; after the first success
        // InCache makes the others skip it.
        if (v != nullptr && !v->InCache) v->ToCache();
    }
}

void UnCacheVis() {
    for (int i = 0; i < VORenderQueue::LastVisTree.NValues; ++i) {
        VolumeObject* v = VORenderQueue::LastVisTree[i].Volume;
        // A volume whose restore failed is still marked cached, so a further copy of it in the
        // list tries again.
        if (v != nullptr && v->InCache) v->FromCacheEx();
    }
}
