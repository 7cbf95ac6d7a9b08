// Layer cache files, mesh-in-cell links and the stand-alone layer file.
#include "MC/volume/VoxSceneFile.h"

#include "ClassEngine/reflection/BinFile.h"
#include "ClassEngine/reflection/FILE_WriteBinStream.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VolumeRecord.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cTimer.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <vector>

namespace {

// Cache file bytes are moved in pieces of at most this size, so a copy buffer stays small however
// large the file is. A file of 2,500,000 bytes goes through as 1,048,576, 1,048,576 and 402,848.
constexpr long long kCopyBlock = 1048576;

// Looks at the name itself and not at what it points to. A name that does not exist yet gives
// false, so new cache files can still be created.
bool IsLink(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void ReportRefusedName(const char* name, const char* source) {
    std::string text = "Refused the cache file name \"";
    text += name;
    text += "\" in ";
    text += source != nullptr ? source : "the scene";
    comms::cCoreHooks::ShowMessage(text.c_str(), "Warning", 1);
}

// Opens the cache file of a volume in the cache, when there is one.
FILE* OpenCache(VolumeObject* v, long long& size) {
    // Every reason not to store a file ends in the same null result: no volume, a volume not in
    // the cache, no name, a refused name or a file that cannot be opened. On success the caller
    // must close the handle.
    if (v == nullptr || !v->InCache || v->CacheFileName.GetLength() == 0) return nullptr;
    const std::string path = ConfinedCachePath(v->CacheFileName.GetText());
    if (path.empty()) return nullptr;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return nullptr;
    std::fseek(f, 0, SEEK_END);
    size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    // The size is later written as one 32-bit word, so a larger file cannot be described in the
    // chunk. A negative value means that ftell failed.
    if (size < 0 || size > 0xFFFFFFFFLL) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

// One link as read from the stream. Linked cells stay plain coordinates here, because cells are
// looked up only after the whole chunk has been read.
struct LinkSection {
    int x, y, z;
    DynArray<int, 15> First, Second;
    DynArray<int, 15> Cells;  // three coordinates per linked cell
};

} // namespace

// Turns a stored cache name into a full path, or returns an empty string when the name is refused.
// "Cache\a\b.volume" becomes the cache folder followed by "a/b.volume", while "Cache/../b.volume"
// and names without the "Cache/" prefix give an empty result. Callers must test for empty before
// they open or write anything.
std::string ConfinedCachePath(const char* name) {
    if (name == nullptr) return std::string();
    std::string n(name);
    for (char& c : n) {
        if (c == '\\') c = '/';
    }
    static const std::string kPrefix = "Cache/";
    if (n.compare(0, kPrefix.size(), kPrefix) != 0) return std::string();
    const std::string rest = n.substr(kPrefix.size());
    // The system path that the file layer writes to: with the work folder given as a relative
    // name, a plain relative path would be taken from the current folder instead, and cache
    // files written by the file layer would not be found again.
    std::string base = BinFile::SystemName(GetSafeFolder("Cache/")).ToCharPtr();
    if (!base.empty() && base.back() != '/') base += '/';
    std::string path = base;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = rest.find('/', start);
        const std::string part = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty part covers a bare "Cache/", a doubled slash and a trailing slash.
        if (part.empty() || part == "." || part == "..") return std::string();
        path += part;
        // Tested after each part is appended, so a linked folder in the middle of the path is
        // refused as well as a linked file at its end.
        if (IsLink(path)) return std::string();
        if (end == std::string::npos) break;
        path += '/';
        start = end + 1;
    }
    return path;
}

// Writes the number of files, then the name, size and bytes of each. The count comes first in the
// stream, so the list is walked twice, and both walks let OpenCache decide which volumes take
// part.
void StoreVCSH(BinStream& stream, const DynArray<VolumeObject*, 15>& list) {
    unsigned count = 0;
    for (int i = 0; i < list.NValues; ++i) {
        long long size = 0;
        if (FILE* f = OpenCache(list[i], size)) {
            ++count;
            std::fclose(f);
        }
    }
    stream.WriteDWORD(count);
    std::vector<unsigned char> buffer;
    for (int i = 0; i < list.NValues; ++i) {
        long long size = 0;
        FILE* f = OpenCache(list[i], size);
        if (f == nullptr) continue;
        WriteText(stream, list[i]->CacheFileName.GetText());
        stream.WriteDWORD(static_cast<unsigned>(size));
        buffer.resize(static_cast<std::size_t>(size < kCopyBlock ? size : kCopyBlock));
        for (long long left = size; left > 0;) {
            const long long part = left < kCopyBlock ? left : kCopyBlock;
            const std::size_t got = std::fread(buffer.data(), 1, static_cast<std::size_t>(part), f);
            // A file that shrank meanwhile is padded so that the announced size stays true.
            if (got < static_cast<std::size_t>(part)) std::memset(buffer.data() + got, 0, static_cast<std::size_t>(part) - got);
            stream.Write(buffer.data(), part);
            left -= part;
        }
        std::fclose(f);
    }
}

namespace {

// The cache files of a scene being added that were written under new names, old name first.
std::vector<std::pair<std::string, std::string>> g_AddedSceneRenames;

// A refused name counts as not existing.
bool CacheFileExists(const char* name) {
    struct stat st;
    const std::string path = ConfinedCachePath(name);
    return !path.empty() && stat(path.c_str(), &st) == 0;
}

// A name beside `name` whose file does not exist yet: "<stem>_<k>.volume".
std::string UnusedCacheName(const std::string& name) {
    // The number goes before the last dot: with "Cache/a.volume" taken, "Cache/a_1.volume" is
    // tried, then "Cache/a_2.volume". A name without a dot gets the number at its end.
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    for (unsigned k = 1;; ++k) {
        const std::string candidate = stem + "_" + std::to_string(k) + ext;
        if (!CacheFileExists(candidate.c_str())) return candidate;
    }
}

// The volumes (and their layers) that an added scene brought refer to its renamed cache files;
// each takes the new name of its own file only (a new name may be another file's old one).
void ApplyAddedSceneRenames(const std::vector<VolumeObject*>& before) {
    // The cache name is held both by the volume and by its layer, so both are walked. Volumes in
    // `before` are skipped, since they still use the files that kept the old names.
    for (int i = 0; i < CurVTree->NValues; ++i) {
        VolumeObject* v = (*CurVTree)[i];
        if (v == nullptr || std::find(before.begin(), before.end(), v) != before.end()) continue;
        for (const auto& rename : g_AddedSceneRenames)
            if (rename.first == v->CacheFileName.GetText()) {
                // Stopping at the first match matters. With the pairs a to a_1 and a_1 to a_1_1, a
                // volume named a must end as a_1; going on would carry it to a_1_1.
                v->CacheFileName.Assign(rename.second.c_str());
                break;
            }
    }
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, false, false);
    for (int i = 0; i < queue.NValues; ++i) {
        VoxTreeBranch* layer = queue[i].Layer;
        if (layer == nullptr || layer->Volume == nullptr ||
            std::find(before.begin(), before.end(), layer->Volume) != before.end())
            continue;
        for (const auto& rename : g_AddedSceneRenames)
            if (rename.first == layer->CacheName.GetText()) {
                layer->CacheName.Assign(rename.second.c_str());
                break;
            }
    }
    g_AddedSceneRenames.clear();
}

} // namespace

// Reads what StoreVCSH wrote and recreates the files. A refused name is reported and its bytes are
// read past, so that the next entry starts at the right place; false is returned only when the
// stream itself is damaged. Entries ahead of the damaged one are already on disk by then.
bool RestoreVCSH(BinStream& stream, const char* source) {
    RecordReader r(stream);
    const unsigned count = r.U32();
    // Checks the count against the stream at 9 bytes per entry before the loop trusts it. The
    // product is taken in 64 bits, as a count of 500,000,000 would overflow 32.
    if (!r.Need(static_cast<long long>(count) * 9)) return false;
    for (unsigned i = 0; i < count; ++i) {
        DString name;
        r.Text(name);
        const unsigned size = r.U32();
        if (!r.Need(size)) return false;
        std::string path = ConfinedCachePath(name.GetText());
        if (path.empty()) {
            ReportRefusedName(name.GetText(), source);
        } else if (SkipVoxelClear && CacheFileExists(name.GetText())) {
            // A scene being added never replaces the cache files already there.
            const std::string unique = UnusedCacheName(name.GetText());
            // The old name is kept as stored in the stream, because ApplyAddedSceneRenames
            // compares it with the volumes' names as exact text.
            g_AddedSceneRenames.emplace_back(name.GetText(), unique);
            path = ConfinedCachePath(unique.c_str());
        }
        // The file is gathered in memory and written only when all its bytes have arrived, so a
        // stream that breaks off leaves no half-written cache file.
        MemoryBinStream file;
        std::vector<unsigned char> buffer(static_cast<std::size_t>(size < kCopyBlock ? size : kCopyBlock));
        for (long long left = size; left > 0;) {
            const long long part = left < kCopyBlock ? left : kCopyBlock;
            r.Bytes(buffer.data(), part);
            if (!r.Good()) return false;
            if (!path.empty()) file.Write(buffer.data(), part);
            left -= part;
        }
        if (path.empty()) continue;
        const std::size_t slash = path.rfind('/');
        // Names may contain subfolders, which have to exist before the file is written.
        if (slash != std::string::npos) comms::cIO::CreatePath(path.substr(0, slash + 1).c_str());
        file.WriteToFile(path.c_str());
    }
    return r.Good();
}

// Writes the links volume by volume. Volumes are identified only by their position in VTree, so
// one without links still writes a zero count, and LoadData needs the same volume order.
void MeshInVCellSaver::SaveData(int, BinStream& stream) {
    stream.WriteDWORD(static_cast<unsigned>(VTree.NValues));
    for (int i = 0; i < VTree.NValues; ++i) {
        VolumeObject& v = *VTree[i];
        // Gathered first because the number of links precedes them in the stream.
        std::vector<std::pair<tri_DWORD, CellMeshLink*>> links;
        ForEachCell(v, [&](const tri_DWORD& key, const VolumeCell* cell) {
            if (cell->Attrib != nullptr && cell->Attrib->MeshLink != nullptr) links.emplace_back(key, cell->Attrib->MeshLink);
        });
        stream.WriteDWORD(static_cast<unsigned>(links.size()));
        for (const auto& entry : links) {
            stream.WriteDWORD(static_cast<unsigned>(entry.first.x));
            stream.WriteDWORD(static_cast<unsigned>(entry.first.y));
            stream.WriteDWORD(static_cast<unsigned>(entry.first.z));
            WriteList(stream, entry.second->First);
            WriteList(stream, entry.second->Second);
            stream.WriteDWORD(static_cast<unsigned>(entry.second->Cells.NValues));
            // Only coordinates are stored for a linked cell; LoadData finds its pointer again from
            // them.
            for (int k = 0; k < entry.second->Cells.NValues; ++k) {
                stream.WriteDWORD(static_cast<unsigned>(entry.second->Cells[k].x));
                stream.WriteDWORD(static_cast<unsigned>(entry.second->Cells[k].y));
                stream.WriteDWORD(static_cast<unsigned>(entry.second->Cells[k].z));
            }
        }
    }
}

// Works in two stages: parse everything into `parts`, then build the links. Every return of false
// lies in the first stage, so a damaged chunk leaves the volumes as they were.
bool MeshInVCellSaver::LoadData(int, BinStream& stream) {
    RecordReader r(stream);
    const unsigned volumes = r.U32();
    // The whole chunk is read and checked before any cell changes.
    std::vector<std::vector<LinkSection>> parts;
    // Volumes beyond those in VTree are left unread. The reader's state is part of the condition,
    // so a damaged stream ends the loop early.
    for (unsigned i = 0; i < volumes && i < static_cast<unsigned>(VTree.NValues) && r.Good(); ++i) {
        const unsigned m = r.U32();
        // Three coordinates and the cell count take 16 of the 24 bytes, leaving 8 for the two
        // lists. The check precedes the allocation of m sections.
        if (!r.Need(static_cast<long long>(m) * 24)) return false;
        parts.emplace_back(m);
        for (LinkSection& s : parts.back()) {
            s.x = static_cast<int>(r.U32());
            s.y = static_cast<int>(r.U32());
            s.z = static_cast<int>(r.U32());
            r.List(s.First);
            r.List(s.Second);
            const unsigned k = r.U32();
            // Each linked cell is three words of 4 bytes.
            if (!r.Need(static_cast<long long>(k) * 12)) return false;
            for (unsigned c = 0; c < 3 * k; ++c) s.Cells.Add(static_cast<int>(r.U32()));
        }
    }
    if (!r.Good()) return false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        VolumeObject& v = *VTree[static_cast<int>(i)];
        int largest = 0;
        for (LinkSection& s : parts[i]) {
            VolumeCell* cell = v.GetCell(s.x, s.y, s.z, true, false, false);
            // A cell that cannot be had, or that gets no attributes, loses its link without
            // failing the load. Its numbers do not count towards `largest` either.
            if (cell == nullptr) continue;
            if (cell->Attrib == nullptr) cell->AllocAttributes();
            if (cell->Attrib == nullptr) continue;
            CellMeshLink* link = new CellMeshLink;
            s.First.CopyArrayTo(link->First);
            s.Second.CopyArrayTo(link->Second);
            for (int c = 0; c + 2 < s.Cells.NValues; c += 3) {
                CellMeshLinkedCell linked{v.GetCell(s.Cells[c], s.Cells[c + 1], s.Cells[c + 2], true, false, false),
                                          s.Cells[c], s.Cells[c + 1], s.Cells[c + 2]};
                link->Cells.Add(linked);
            }
            // The cell's attributes own the link, so the earlier one is deleted before the pointer
            // is replaced. If two records name the same cell, the later one stays.
            delete cell->Attrib->MeshLink;
            cell->Attrib->MeshLink = link;
            for (int k = 0; k < s.First.NValues; ++k) {
                if (s.First[k] > largest) largest = s.First[k];
            }
        }
        // New link numbers must start above those loaded: First values 3, 7 and 5 give 8. A volume
        // that received no positive number keeps its counter.
        if (largest > 0) v.NextLinkNumber = largest + 1;
    }
    return true;
}

// Writes this layer as a file of its own by rearranging the live layer tree for the duration of
// the write and then putting it back. Anything added between the rearranging and the restoring
// must not leave early, or the scene would keep the reduced tree.
void VoxTreeBranch::SaveHRB(bool withSubtree, const char* path) {
    if (Volume == nullptr || path == nullptr) return;
    FILE_WriteBinStream stream(path, false);
    float scale = 1, cellSize = 1;
    comms::cVec3 shift;
    // Without the hook, scale and cell size are written as 1.
    if (LayerTreeHooks::SceneScale != nullptr) LayerTreeHooks::SceneScale(scale, shift, cellSize);
    stream.WriteDWORD(TagWord("MESH"));
    stream.WriteDWORD(1);
    stream.WriteDWORD(TagWord("MSSK"));
    // The payload size: 4 bytes of scale, 12 of shift and 4 of cell size.
    stream.WriteDWORD(20);
    stream.Write(&scale, 4);
    stream.Write(&shift.x, 12);
    stream.Write(&cellSize, 4);
    DynArray<VolumeObject*, 15> list;
    list.Add(Volume);
    // Pending surface changes are applied before the volume is stored.
    if (Volume->PendingSurfChanges && !Volume->SurfMode && LayerTreeHooks::ApplyMeshChange != nullptr) {
        LayerTreeHooks::ApplyMeshChange(*Volume, false);
    }
    if (withSubtree) {
        // The list grows while it is walked, which collects the subtree level by level. If A has
        // children B and C, and B has child D, the order is A, B, C, D. A child without a volume
        // is not added, so its own children are not reached.
        for (int i = 0; i < list.NValues; ++i) {
            VoxTreeBranch* l = find(list[i]);
            if (l == nullptr) continue;
            for (int c = 0; c < l->ChildObjects.NValues; ++c) {
                if (l->ChildObjects[c]->Volume != nullptr) list.Add(l->ChildObjects[c]->Volume);
            }
        }
    }
    WriteChunk(stream, "VCSH", [&](BinStream& s) { StoreVCSH(s, list); });
    // The written tree holds this layer alone at level 1 (with its subtree when asked).
    DynArray<VoxTreeBranch*, 15> topLevel, ownChildren;
    // The root's children are remembered in order, since the list is emptied and later refilled
    // from this copy.
    for (int i = 0; i < RootVTree.ChildObjects.NValues; ++i) topLevel.Add(RootVTree.ChildObjects[i]);
    RootVTree.ChildObjects.Clear();
    VoxTreeBranch* oldParent = Parent;
    RootVTree.ChildObjects.Add(this);
    if (!withSubtree) {
        for (int i = 0; i < ChildObjects.NValues; ++i) ownChildren.Add(ChildObjects[i]);
        ChildObjects.Clear();
    }
    // A layer at level 4 gives -3, so it is written at level 1 and its children at level 2.
    const int shiftLevel = 1 - Level;
    DynArray<VoxTreeBranch*, 15> shifted;
    for (int i = 0; i < list.NValues; ++i) {
        VoxTreeBranch* l = RootVTree.find(list[i]);
        // Each layer is taken once, as a second entry would shift its level twice. The search runs
        // in the reduced tree, so only layers that will be written are found.
        if (l != nullptr && shifted.find(l) < 0) shifted.Add(l);
    }
    for (int i = 0; i < shifted.NValues; ++i) shifted[i]->Level += shiftLevel;
    WriteChunk(stream, "VOL3", [&](BinStream& s) { Volume->Store(s, &list, false); });
    // The same list and amount are used to undo the shift, so the levels differ from the scene's
    // only during the store.
    for (int i = 0; i < shifted.NValues; ++i) shifted[i]->Level -= shiftLevel;
    for (int i = 0; i < ownChildren.NValues; ++i) ChildObjects.Add(ownChildren[i]);
    RootVTree.ChildObjects.Clear();
    for (int i = 0; i < topLevel.NValues; ++i) RootVTree.ChildObjects.Add(topLevel[i]);
    Parent = oldParent;
    if (Parent != nullptr) {
        // Re-adding set this layer's engine parent to the root's list; its own parent keeps it.
        SetParent(&Parent->ChildObjects);
    }
}

void VoxTreeBranch::SaveHRB(long long withSubtree) {
    DString path;
    // A missing dialog hook or a dialog that returns false ends the call with nothing written.
    if (LayerTreeHooks::FileDialog == nullptr || !LayerTreeHooks::FileDialog(true, path)) return;
    SaveHRB(withSubtree != 0, path.GetText());
}

// Loads a scene file into the present scene. The flags, the ID shift and the snapshot of volumes
// must all precede the load, and the cache renames must follow it, when the new volumes exist.
void VoxTreeBranch::MergeHRB(const char* path) {
    if (path == nullptr || LayerTreeHooks::LoadSceneFile == nullptr) return;
    EnsureFinishedPVB();
    // Makes RestoreVCSH keep existing cache files and write clashing ones under new names.
    SkipVoxelClear = true;
    SwizzleVobID = true;
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, false, false);
    const unsigned clock = static_cast<unsigned>(static_cast<int>(comms::cTimer::GetTimeMs()));
    for (int i = 0; i < queue.NValues; ++i) {
        // Volume and layer are shifted by the same amount, so IDs that matched still match: with a
        // clock of 1000, a pair numbered 5 becomes 1005.
        queue[i].Volume->ID += clock;
        queue[i].Layer->VobID += static_cast<int>(clock);
    }
    // Taken before the load, so that any volume missing from it afterwards is known to have come
    // from the file.
    std::vector<VolumeObject*> before;
    for (int i = 0; i < CurVTree->NValues; ++i) before.push_back((*CurVTree)[i]);
    g_AddedSceneRenames.clear();
    LayerTreeHooks::LoadSceneFile(path);
    ApplyAddedSceneRenames(before);
    // Both flags are lowered again so that a later load outside a merge does not inherit them.
    SkipVoxelClear = false;
    SwizzleVobID = false;
}

void VoxTreeBranch::MergeHRB() {
    DString path;
    if (LayerTreeHooks::FileDialog == nullptr || !LayerTreeHooks::FileDialog(false, path)) return;
    MergeHRB(path.GetText());
}
