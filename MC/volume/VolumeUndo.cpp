// The volume undo record: writing it from the cell backups, releasing them, and its replay.
#include "MC/volume/VolumeUndo.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/RLE2.h"
#include "MC/volume/VolumeRecord.h"
#include "MC/volume/VoxSceneFile.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "framework/core/cMath.h"

#include <cmath>
#include <cstring>
#include <unordered_set>
#include <vector>

// Writes the state that cells had before an edit into an undo record and puts it back. Edits leave
// backups in the cells; `Drop` writes them together with the layer tree and the tool state and
// releases them, while `NoDrop` releases them without writing. `Undo` reads the record once
// without applying it, then replays it, and drops a step of its own for the opposite direction.
// These paths share `LastUsedVO`, each volume's change list and `DropHideMode`, which must be set
// before the drop it is meant for. Flips have a small record of their own with just the axes and
// the volume.
bool DropHideMode = false;
// Set by both `Drop` and `NoDrop`, also when they return early because there is no last used
// volume.
bool SomethingVODropped = false;

namespace {

// At 18191 entries the change list is still used; from 18192 on it counts as overflowed and every
// cell is walked.
constexpr int kListedCellsLimit = 18191;
// Leaving this mode's replay takes a path of its own: `Undo` then writes no opposite step.
constexpr int kModeTranspose = 16;
constexpr int kModeSurfaceOnly = 17;
constexpr int kFirstSurfaceMode = 40, kLastSurfaceMode = 54;
// Size of the fixed cell image. `WriteImage` fills the bytes at 32, 40 to 45 and leaves the others
// zero.
constexpr int kImageBytes = 48;
// Coordinates, has backup, hidden, has mesh link and three list counts.
constexpr int kMinFullCell = 12 + 1 + 1 + 1 + 12;
// Three 4-byte coordinates and one byte for the hidden state.
constexpr int kHideCell = 13;

// The cells of a volume that a record visits: the change list, or every cell once it overflowed.
std::vector<std::pair<tri_DWORD, VolumeCell*>> VisitedCells(VolumeObject& v) {
    std::vector<std::pair<tri_DWORD, VolumeCell*>> cells;
    // The change list can name a cell more than once. The set keeps the first mention, so a cell
    // is written and released once.
    std::unordered_set<VolumeCell*> seen;
    auto take = [&](const tri_DWORD& c, VolumeCell* cell) {
        if (cell != nullptr && seen.insert(cell).second) cells.emplace_back(c, cell);
    };
    if (v.ChangedList.NValues > kListedCellsLimit) {
        ForEachCell(v, take);
    } else {
        // Entries whose cell no longer exists come back null and are skipped by `take`.
        for (int i = 0; i < v.ChangedList.NValues; ++i) take(v.ChangedList[i], v.GetCell(v.ChangedList[i].x, v.ChangedList[i].y, v.ChangedList[i].z, false, false, false));
    }
    return cells;
}

// A cell counts as changed with either a backup of its samples or backed-up vertices; a surface
// edit can leave the second without the first.
bool IsRecorded(const VolumeCell* cell) {
    return cell->Backup != nullptr || (cell->Attrib != nullptr && cell->Attrib->VertBackup.NValues > 0);
}

// Linked cells are written by coordinates, because their pointers mean nothing once the record is
// replayed. `ApplyFullCell` looks the cells up again.
void WriteLink(BinStream& s, const CellMeshLink& link) {
    WriteList(s, link.First);
    WriteList(s, link.Second);
    s.WriteDWORD(static_cast<unsigned>(link.Cells.NValues));
    for (int k = 0; k < link.Cells.NValues; ++k) {
        s.WriteDWORD(static_cast<unsigned>(link.Cells[k].x));
        s.WriteDWORD(static_cast<unsigned>(link.Cells[k].y));
        s.WriteDWORD(static_cast<unsigned>(link.Cells[k].z));
    }
}

// Byte 32 tells whether a packed block follows, 40 holds the uniform value, 42 the stamp, 44 the
// flags and 45 the side. `ReadFullCell` and `ApplyFullCell` use the same offsets, so they must
// change together.
void WriteImage(BinStream& s, const VolumeCell& b) {
    unsigned char image[kImageBytes] = {};
    image[32] = b.FilledVox() != nullptr ? 1 : 0;
    std::memcpy(image + 40, &b.Uniform, 2);
    std::memcpy(image + 42, &b.Stamp, 2);
    // The dirty bit is added so that the cell counts as changed once these flags are put back.
    image[44] = static_cast<unsigned char>(b.GetFlags() | VCF_DIRTY);
    image[45] = b.Edge;
    s.Write(image, kImageBytes);
    if (image[32] != 0) StoreRLE2(&s, const_cast<unsigned short*>(b.FilledVox()), b.Edge * b.Edge * b.Edge);
}

// Mixes two sources. Samples, hidden state and mesh link come from the backup, the state before
// the edit; the index and vertex backups and the surface vertices are taken from the live cell.
// Without a backup the hidden state is the live one and no link is written.
void WriteFullCell(BinStream& s, const tri_DWORD& c, VolumeCell* cell, VolumeCell* backup) {
    s.WriteDWORD(static_cast<unsigned>(c.x));
    s.WriteDWORD(static_cast<unsigned>(c.y));
    s.WriteDWORD(static_cast<unsigned>(c.z));
    s.WriteBYTE(backup != nullptr ? 1 : 0);
    if (backup != nullptr) WriteImage(s, *backup);
    const VolumeCell* hiddenFrom = backup != nullptr ? backup : cell;
    s.WriteBYTE(hiddenFrom->HasFlags(VCF_HIDDEN) ? 1 : 0);
    const CellMeshLink* link = backup != nullptr && backup->Attrib != nullptr ? backup->Attrib->MeshLink : nullptr;
    s.WriteBYTE(link != nullptr ? 1 : 0);
    if (link != nullptr) WriteLink(s, *link);
    // The reader takes these lists as `Indices`, `Third` and `Vertices`, in this order. A cell
    // without attributes writes three zero counts, so the layout stays the same.
    if (VolumeCellAttrib* a = cell->Attrib) {
        WriteList(s, a->IdxBackup);
        WriteList(s, a->SurfVertices);
        WriteList(s, a->VertBackup);
    } else {
        s.WriteDWORD(0);
        s.WriteDWORD(0);
        s.WriteDWORD(0);
    }
}

void FreeBackupLists(VolumeCell* cell) {
    if (cell == nullptr || cell->Attrib == nullptr) return;
    cell->Attrib->VertBackup.Clear();
    cell->Attrib->IdxBackup.Clear();
}

// Releases what a record (or `NoDrop`) has taken of one cell.
void TidyCell(VolumeObject& v, const tri_DWORD& c, VolumeCell* cell, VolumeCell* backup, bool hide) {
    // A full step releases the lists in the live cell, while a hide step leaves the live cell
    // alone and releases those of the backup.
    if (!hide) {
        FreeBackupLists(cell);
        // Must come before `TryToFreeAttributes`, as the vertices it measures belong to the
        // attributes.
        if (cell->Attrib != nullptr) cell->CalcAB(cell->Attrib->Vertices);
        if (LayerTreeHooks::AddDirtyCell != nullptr) LayerTreeHooks::AddDirtyCell(v, c.x, c.y, c.z);
        cell->TryToFreeAttributes();
    } else if (backup != nullptr) {
        FreeBackupLists(backup);
        backup->TryToFreeAttributes();
    }
    // Callers have already set `cell->Backup` to null, so the cell is not left with a pointer to
    // the freed backup.
    v.FreeCell(backup);
}

void WritePickTable(BinStream& s, VolumeObject& v) {
    DynArray<int, 15> entries;
    if (LayerTreeHooks::GetPickTable != nullptr) LayerTreeHooks::GetPickTable(v, entries);
    // Four integers make one entry. With 3 entries the size field is 4 + 16 * 3 = 52, and `Replay`
    // rejects a record where size and entry count disagree.
    const int e = entries.NValues / 4;
    s.WriteDWORD(static_cast<unsigned>(4 + 16 * e));
    s.WriteDWORD(static_cast<unsigned>(e));
    if (e > 0) s.Write(entries.GetValues(), 16LL * e);
}

// Writes one volume and releases its backups on the way, so it can run once per step. A volume
// without recorded cells still gets its head and a count of 0.
void WriteVolume(BinStream& s, VolumeObject& v, bool hide) {
    s.WriteDWORD(v.ID);
    WriteText(s, v.Name.GetText());
    s.Write(v.Transform.m, sizeof(v.Transform.m));
    s.WriteBYTE(v.SurfMode ? 1 : 0);
    WritePickTable(s, v);
    auto cells = VisitedCells(v);
    // Collected before anything is written, because the count precedes the cells and the loop
    // below clears the backups that `IsRecorded` looks at.
    std::vector<std::pair<tri_DWORD, VolumeCell*>> recorded;
    for (auto& entry : cells) {
        if (entry.second->Attrib != nullptr) entry.second->Attrib->PickCache.Clear();
        if (IsRecorded(entry.second)) recorded.push_back(entry);
    }
    s.WriteDWORD(static_cast<unsigned>(recorded.size()));
    for (auto& entry : recorded) {
        VolumeCell* cell = entry.second;
        VolumeCell* backup = cell->Backup;
        // Detached before the cell is written and tidied, since `TidyCell` frees the backup.
        cell->Backup = nullptr;
        if (hide) {
            s.WriteDWORD(static_cast<unsigned>(entry.first.x));
            s.WriteDWORD(static_cast<unsigned>(entry.first.y));
            s.WriteDWORD(static_cast<unsigned>(entry.first.z));
            // The backup holds the state before the edit, so its flag is the one to return to.
            s.WriteBYTE((backup != nullptr ? backup : cell)->HasFlags(VCF_HIDDEN) ? 1 : 0);
        } else {
            WriteFullCell(s, entry.first, cell, backup);
        }
        TidyCell(v, entry.first, cell, backup, hide);
    }
    // The next step has to start from an empty list, otherwise it would visit the cells of this
    // one again.
    v.ChangedList.Clear();
    v.BackupCount = 0;
}

void WriteToolState(BinStream& s) {
    if (LayerTreeHooks::WriteToolState != nullptr) LayerTreeHooks::WriteToolState(s);
}

// The identifier decides first, so a renamed volume is still found. The name is the fallback for a
// volume whose identifier has changed.
VolumeObject* FindByIdOrName(unsigned id, const char* name) {
    VolumeObject* found = nullptr;
    for (int i = 0; i < CurVTree->NValues; ++i) {
        if ((*CurVTree)[i]->ID == id) found = (*CurVTree)[i];
    }
    if (found != nullptr) return found;
    for (int i = 0; i < CurVTree->NValues; ++i) {
        if (std::strcmp((*CurVTree)[i]->Name.GetText(), name) == 0) return (*CurVTree)[i];
    }
    return nullptr;
}

// One cell of a full record as read.
struct ReadCell {
    int x = 0, y = 0, z = 0;
    bool HasBackup = false;
    unsigned char Image[kImageBytes] = {};
    // Stays empty for a cell that was uniform; `ApplyFullCell` takes that as the sign to free the
    // live block.
    std::vector<unsigned short> Block;
    bool Hidden = false;
    bool HasLink = false;
    // `LinkCells` is flat, with x, y and z of each linked cell in a row.
    DynArray<int, 15> First, Second, LinkCells;
    DynArray<unsigned short, 15> Indices;
    // `Third` ends up in the cell's `SurfVertices`, and `Vertices` holds what was written from
    // `VertBackup`.
    DynArray<MCVertex, 15> Third, Vertices;
};

// Reads one cell without touching any volume, so the checking pass and the replay share it.
bool ReadFullCell(RecordReader& r, ReadCell& c) {
    c.x = static_cast<int>(r.U32());
    c.y = static_cast<int>(r.U32());
    c.z = static_cast<int>(r.U32());
    c.HasBackup = r.U8() != 0;
    if (c.HasBackup) {
        r.Bytes(c.Image, kImageBytes);
        if (!r.Good()) return false;
        // Bytes 32 to 39 are taken as one field: any of them being non-zero means that a packed
        // block follows.
        if (c.Image[32] != 0 || std::memcmp(c.Image + 33, "\0\0\0\0\0\0\0", 7) != 0) {
            // The block buffer has room for one cell size, so another side cannot be unpacked and
            // the record is refused.
            if (c.Image[45] != kCellEdge) return false;
            c.Block.resize(kCellSamples);
            if (!RestoreRLE2(&r.Stream(), c.Block.data(), kCellSamples)) return false;
        }
    }
    c.Hidden = r.U8() != 0;
    c.HasLink = r.U8() != 0;
    if (c.HasLink) {
        r.List(c.First);
        r.List(c.Second);
        const unsigned k = r.U32();
        // Checked in 64 bits before the loop, at 12 bytes per linked cell, so a damaged count
        // cannot start a huge read.
        if (!r.Need(12LL * k)) return false;
        for (unsigned i = 0; i < 3 * k; ++i) c.LinkCells.Add(static_cast<int>(r.U32()));
    }
    r.List(c.Indices);
    r.List(c.Third);
    r.List(c.Vertices);
    return r.Good() && ValidSurfaceLists(c.Indices, c.Vertices.NValues);
}

// What the replay of one volume's cells notes for the work after them.
struct ReplayState {
    bool SurfaceContext = false;  // recorded surfaces stay; only their boxes are refreshed
    bool PendingAllowed = true;   // pre-edit vertices read mark surface edits as pending
    bool LongNormal = false;      // a read normal carries a freeze weight
    // Coordinates of the cells put back, kept because `FinishVolume` marks their neighbours after
    // the last cell is in place.
    std::vector<tri_DWORD> Replayed;
};

bool HasLongNormal(const DynArray<MCVertex, 15>& list) {
    for (int i = 0; i < list.NValues; ++i) {
        // Compares squares and so needs no root. The margin lets ordinary rounding of unit normals
        // pass: with a length of 1 + freeze / 65535, a freeze of 65 stays below 1.001 and 66 lies
        // above it.
        if (list[i].N.LengthSq() > 1.001f * 1.001f) return true;
    }
    return false;
}

// Puts one recorded cell back. Without a backup the samples stay as they are, and just the hidden
// state, the surface lists and the link are replaced.
void ApplyFullCell(VolumeObject& v, VolumeCell* cell, ReadCell& c, ReplayState& state) {
    if (c.HasBackup) {
        std::memcpy(&cell->Uniform, c.Image + 40, 2);
        cell->Edge = c.Image[45];
        cell->ClearFlags(0xFF);
        cell->SetFlags(c.Image[44]);
        if (!c.Block.empty()) {
            if (cell->Vox == nullptr) cell->Vox = v.AllocVox();
            if (cell->Vox != nullptr) std::memcpy(cell->Vox, c.Block.data(), sizeof(unsigned short) * kCellSamples);
            // The recorded flags may include this bit, which no longer holds once the block has
            // been copied in.
            cell->ClearFlags(VCF_UNFILLED);
        } else if (cell->Vox != nullptr) {
            // The recorded cell was uniform, so a block that the live cell has gained since must
            // go, or it would stand beside the restored uniform value.
            v.FreeVox(cell->Vox);
            cell->Vox = nullptr;
        }
    }
    // Done after the image flags, so the separate hidden byte has the last word and also works for
    // a cell without an image.
    if (c.Hidden) {
        cell->SetFlags(VCF_HIDDEN);
    } else {
        cell->ClearFlags(VCF_HIDDEN);
    }
    cell->Stamp = static_cast<unsigned short>(cell->Stamp + std::floor(comms::cMath::Rand01() * 32768 + 0.5f));
    // Attributes are allocated for recorded surface data alone; a cell that has none on either
    // side stays without them.
    const bool lists = c.HasLink || c.Indices.NValues > 0 || c.Third.NValues > 0 || c.Vertices.NValues > 0;
    if (cell->Attrib == nullptr && lists) cell->AllocAttributes();
    if (VolumeCellAttrib* a = cell->Attrib) {
        // The cell owns its link. It is deleted even when the record brings none, since the
        // recorded state then had no link.
        delete a->MeshLink;
        a->MeshLink = nullptr;
        if (c.HasLink) {
            a->MeshLink = new CellMeshLink;
            c.First.CopyArrayTo(a->MeshLink->First);
            c.Second.CopyArrayTo(a->MeshLink->Second);
            // Steps through the flat triples: 6 numbers give the two cells at 0 and 3. Each
            // pointer is looked up afresh in this volume.
            for (int i = 0; i + 2 < c.LinkCells.NValues; i += 3) {
                const int x = c.LinkCells[i], y = c.LinkCells[i + 1], z = c.LinkCells[i + 2];
                a->MeshLink->Cells.Add(CellMeshLinkedCell{v.GetCell(x, y, z, true, false, false), x, y, z});
            }
        }
        c.Indices.CopyArrayTo(a->Indices);
        c.Third.CopyArrayTo(a->SurfVertices);
        c.Vertices.CopyArrayTo(a->Vertices);
    }
    if (c.Third.NValues > 0 && state.PendingAllowed) v.PendingSurfChanges = true;
    if (HasLongNormal(c.Third) || HasLongNormal(c.Vertices)) state.LongNormal = true;
    v.MarkDirtyCell(c.x, c.y, c.z, state.SurfaceContext || v.SurfMode);
}

// True when the replay keeps the recorded surfaces: a surface tool mode, a mode that works on
// the surface of a volume in surface mode, or a surface extension.
bool InSurfaceContext(int mode) {
    // Depends on the current volume's mode at the time of the call, so it matters that `Replay`
    // asks before it changes any `SurfMode`.
    const bool surf = CurVObj != nullptr && CurVObj->SurfMode;
    if (mode == kModeTranspose || (mode >= kFirstSurfaceMode && mode <= kLastSurfaceMode)) return true;
    for (int m : {1, 14, 15, kModeSurfaceOnly, 21, 22}) {
        if (mode == m && surf) return true;
    }
    const bool extension = LayerTreeHooks::ExtensionInSurfaceTools != nullptr && LayerTreeHooks::ExtensionInSurfaceTools();
    // In surface-only mode with a volume in voxel mode, an active extension does not count either.
    return extension && !(mode == kModeSurfaceOnly && !surf);
}

// Widens the redraw area by the cell's last screen rectangle (x, y, width, height).
void GrowDirtRect(const VolumeCell* cell) {
    if (cell->Attrib == nullptr) return;
    const short* r = cell->Attrib->Rect;
    // A width of 0 means there is no rectangle to add.
    if (r[2] > 0) VolumeObject::DirtRect.Union(Rct{float(r[0]), float(r[1]), float(r[2]), float(r[3])});
}

void AddToOcTree(VolumeObject& v, int x, int y, int z) {
    if (LayerTreeHooks::AddDirtyCell != nullptr) LayerTreeHooks::AddDirtyCell(v, x, y, z);
}

// The work after a volume's cells: neighbour marking, the pick pool, re-meshing and the boxes
// of every cell whose screen rectangle is stale.
void FinishVolume(VolumeObject& v, int mode, const ReplayState& state, const DynArray<int, 15>& table) {
    // Kept surfaces need no re-meshing around them, with one exception: the transpose mode marks
    // neighbours when no replayed normal carried a freeze weight.
    if (!state.SurfaceContext || (mode == kModeTranspose && !state.LongNormal)) {
        for (const tri_DWORD& c : state.Replayed) {
            // Covers the 3 by 3 by 3 block around each cell, 27 in all, including the cell itself.
            for (int dz = -1; dz <= 1; ++dz)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) v.MarkDirtyCell(c.x + dx, c.y + dy, c.z + dz, v.SurfMode);
        }
    }
    if (LayerTreeHooks::SetPickTable != nullptr) LayerTreeHooks::SetPickTable(v, table);
    v.BackupCount = 0;
    VolumeObject::WholeDirty = true;
    if (WholeVolumeHooks::UpdateMesh != nullptr) WholeVolumeHooks::UpdateMesh(v);
    std::vector<tri_DWORD> stale;
    // Only cells with vertices are written, and those always have records of their own.
    ForEachCell(v, [&](const tri_DWORD& key, const VolumeCell* cell) {
        // The stamp was raised in `Replay` before the cells went in, so cells that do not carry
        // the new value count as stale here.
        if (cell->Stamp == VolumeObject::RenderStamp) return;
        if (cell->Attrib != nullptr) v.GetCell(key.x, key.y, key.z, false, false, false)->CalcAB(cell->Attrib->Vertices);
        stale.push_back(key);
    });
    // Handed on after the walk, so the hook does not run while the cells are being visited.
    for (const tri_DWORD& c : stale) AddToOcTree(v, c.x, c.y, c.z);
}

// Reads (and with `apply` replays) a record after its tag; false when it is damaged.
bool Replay(RecordReader& r, bool apply, bool keepRedo, int& mode) {
    // Kept because the replay may change it; it is put back before the tool state is read.
    VolumeObject* const used = LastUsedVO;
    const unsigned hideWord = r.U32();
    const bool hide = hideWord == TagWord("VOLH");
    mode = static_cast<int>(r.U32());
    r.U32();  // scene scale: the paint mesh keeps its own
    const int merges = static_cast<int>(r.U32());
    if (!r.Good()) return false;
    if (apply) {
        // Comes before `InSurfaceContext` is asked, so the current volume and the extension are
        // looked at in the recorded mode.
        if (LayerTreeHooks::SwitchMode != nullptr) LayerTreeHooks::SwitchMode(mode);
        if (LayerTreeHooks::NumMerges != nullptr) *LayerTreeHooks::NumMerges = merges;
    }
    const unsigned whole = r.U32();
    if (whole == 1) {
        if (!apply) return false;  // never written; cannot be checked without reading it
        if (!VolumeObject::Restore(r.Stream(), "the undo record")) return false;
    }
    if (apply) {
        // The recorded tree replaces the present one entirely. This has to precede the volumes,
        // which take their matrices from the layers below.
        if (!RestoreVOTree(&RootVTree, r.Stream(), true)) return false;
    } else {
        // The checking pass skips the tree text by its length and does not parse it.
        const unsigned length = r.U32();
        if (!r.Need(length)) return false;
        std::vector<char> skip(length);
        r.Bytes(skip.data(), length);
    }
    const unsigned currentID = r.U32();
    DString currentName;
    r.Text(currentName);
    const unsigned count = r.U32();
    if (!r.Good() || !r.Need(77LL * count)) return false;
    // Fixed for all volumes before the loop, because the loop overwrites `SurfMode`, possibly that
    // of the current volume.
    const bool surfaceContext = apply && InSurfaceContext(mode);
    for (unsigned i = 0; i < count; ++i) {
        const unsigned id = r.U32();
        DString name;
        r.Text(name);
        comms::cMat4 m;
        r.Bytes(m.m, sizeof(m.m));
        const bool surf = r.U8() != 0;
        const unsigned tableSize = r.U32();
        const unsigned entries = r.U32();
        // The 64-bit product matters: 268435456 entries times 16 wraps to 0 in 32 bits, and a size
        // field of 4 would then pass.
        if (!r.Good() || tableSize != 4 + 16ULL * entries || !r.Need(16LL * entries)) return false;
        DynArray<int, 15> table;
        for (unsigned k = 0; k < 4 * entries; ++k) table.Add(static_cast<int>(r.U32()));
        // Null in the checking pass and for a volume that no longer exists. Its fields are read
        // all the same, so the stream reaches the next volume.
        VolumeObject* v = apply ? FindByIdOrName(id, name.GetText()) : nullptr;
        if (v != nullptr) {
            v->SetTransform(m);
            v->SurfMode = surf;
            // The layer has the last word on the transform; the recorded matrix stays for a volume
            // that no layer owns.
            if (VoxTreeBranch* owner = RootVTree.find(v)) v->SetTransform(owner->GetMatrix());
            ++VolumeObject::RenderStamp;
        }
        ReplayState state;
        state.SurfaceContext = surfaceContext;
        // Worked out per volume and after `SurfMode` was set, so it sees the restored mode if this
        // is the current volume.
        state.PendingAllowed = !(mode == kModeSurfaceOnly && !(CurVObj != nullptr && CurVObj->SurfMode));
        bool cellsLost = false;
        const unsigned cells = r.U32();
        // The smallest possible cell of each form bounds the count before the loop starts.
        if (!r.Need(static_cast<long long>(cells) * (hide ? kHideCell : kMinFullCell))) return false;
        for (unsigned k = 0; k < cells; ++k) {
            ReadCell c;
            if (hide) {
                c.x = static_cast<int>(r.U32());
                c.y = static_cast<int>(r.U32());
                c.z = static_cast<int>(r.U32());
                c.Hidden = r.U8() != 0;
                if (!r.Good()) return false;
            } else if (!ReadFullCell(r, c)) {
                return false;
            }
            if (v == nullptr || cellsLost) continue;
            // `keepRedo` is passed on before the cell is changed, while its present state can
            // still be backed up for the step that `Drop` writes afterwards.
            VolumeCell* cell = v->GetCell(c.x, c.y, c.z, true, keepRedo, false);
            // Without the cell the rest of this volume's entries cannot be put back either.
            cellsLost = cell == nullptr;
            if (cellsLost) continue;
            // Taken before the cell changes, so the screen area it covered until now is redrawn
            // too.
            GrowDirtRect(cell);
            if (!hide) {
                ApplyFullCell(*v, cell, c, state);
            } else if (c.Hidden) {
                cell->SetFlags(VCF_HIDDEN);
            } else {
                cell->ClearFlags(VCF_HIDDEN);
            }
            if (cell->Attrib != nullptr) {
                cell->CalcAB(cell->Attrib->Vertices);
                AddToOcTree(*v, c.x, c.y, c.z);
            }
            state.Replayed.push_back(tri_DWORD{c.x, c.y, c.z});
        }
        if (v != nullptr) FinishVolume(*v, mode, state, table);
    }
    if (apply) {
        LastUsedVO = used;
        // Read in the applying pass alone; the checking pass ends in front of the tool state.
        if (LayerTreeHooks::ReadToolState != nullptr) LayerTreeHooks::ReadToolState(r.Stream());
        if (LayerTreeHooks::ResetGizmoFrames != nullptr) LayerTreeHooks::ResetGizmoFrames();
        // If neither identifier nor name is found, the current volume stays what it is.
        if (VolumeObject* current = FindByIdOrName(currentID, currentName.GetText())) CurVObj = current;
    }
    return r.Good();
}

} // namespace

unsigned int Volume_Undo::GetMagic() { return TagWord("VOL3"); }

// The write order up to the tool state is the read order of `Replay`. `tree` is a layer record
// stored earlier: `Undo` passes the layers from before its replay, since the present tree is by
// then the replayed one. Without it the tree is stored as it stands.
void Volume_Undo::Drop(DynArray<VolumeObject*, 15>* whole, MemoryBinStream* tree) {
    SomethingVODropped = true;
    VolumeObject::IgnoreDropUndo = false;
    VolumeObject* const entry = LastUsedVO;
    if (entry == nullptr) return;
    // The hide flag is taken and cleared at once, so it holds for one step.
    const bool hide = DropHideMode;
    DropHideMode = false;
    // The record is built in memory and written by the undo manager to a file of its own
    // beside the step file, so no two writers ever share a temporary file.
    MemoryBinStream s;
    s.WriteDWORD(TagWord("VOL3"));
    s.WriteDWORD(hide ? TagWord("VOLH") : 0);
    s.WriteDWORD(static_cast<unsigned>(LayerTreeHooks::CurrentMode != nullptr ? LayerTreeHooks::CurrentMode() : 0));
    float scale = 1, cellSize = 1;
    comms::cVec3 shift;
    if (LayerTreeHooks::SceneScale != nullptr) LayerTreeHooks::SceneScale(scale, shift, cellSize);
    s.Write(&scale, 4);
    s.WriteDWORD(static_cast<unsigned>(LayerTreeHooks::NumMerges != nullptr ? *LayerTreeHooks::NumMerges : 0));
    if (whole != nullptr && CurVObj != nullptr) {
        s.WriteDWORD(1);
        CurVObj->Store(s, whole, false);
    } else {
        s.WriteDWORD(0);
    }
    if (tree != nullptr) {
        s.Write(tree->GetData(), tree->Size());
    } else {
        StoreVOTree(&RootVTree, s);
    }
    // Identifier 0 and an empty name stand for no current volume.
    s.WriteDWORD(CurVObj != nullptr ? CurVObj->ID : 0);
    WriteText(s, CurVObj != nullptr ? CurVObj->Name.GetText() : "");
    s.WriteDWORD(static_cast<unsigned>(CurVTree->NValues));
    for (int i = 0; i < CurVTree->NValues; ++i) {
        // Each volume is the last used one while it is written; the original is put back before
        // the tool state follows.
        LastUsedVO = (*CurVTree)[i];
        WriteVolume(s, *(*CurVTree)[i], hide);
    }
    LastUsedVO = entry;
    WriteToolState(s);
    // The backups are already released at this point, so this stream is now the sole holder of the
    // step.
    UndoMaster::SaveUndoInfo(s);
    entry->BackupCount = 0;
    // The step is over: the cells it left uniform and unmarked give their records up. Surface
    // mode keeps them, as its pick pools hold cells from one edit to the next.
    for (int i = 0; i < CurVTree->NValues; ++i)
        if (!(*CurVTree)[i]->SurfMode) (*CurVTree)[i]->TagUniformCells();
}

// Ends a step without a record. It visits and releases the same cells as `Drop`, so edits that
// follow start with empty change lists and no backups.
void Volume_Undo::NoDrop() {
    SomethingVODropped = true;
    VolumeObject::IgnoreDropUndo = false;
    VolumeObject* const entry = LastUsedVO;
    if (entry == nullptr) return;
    const bool hide = DropHideMode;
    DropHideMode = false;
    for (int i = 0; i < CurVTree->NValues; ++i) {
        VolumeObject& v = *(*CurVTree)[i];
        for (auto& cell : VisitedCells(v)) {
            // Tested before `Backup` is cleared, since the test depends on it.
            if (!IsRecorded(cell.second)) continue;
            VolumeCell* backup = cell.second->Backup;
            cell.second->Backup = nullptr;
            TidyCell(v, cell.first, cell.second, backup, hide);
        }
        v.ChangedList.Clear();
        v.BackupCount = 0;
    }
    entry->BackupCount = 0;
}

void Volume_Undo::Undo(BinStream& stream) {
    VolumeObject* const used = LastUsedVO;
    if (used == nullptr) return;
    // The record is copied whole so that it can be checked before anything changes.
    MemoryBinStream record;
    // A record that would not fit the address space (the 32-bit program) cannot be copied: it
    // is refused as damaged instead of being cut to its low bits.
    const long long left = stream.BytesLeft();
    if (left < 0 || static_cast<unsigned long long>(left) > std::vector<unsigned char>().max_size()) {
        ReportDamaged("the volume undo step");
        return;
    }
    std::vector<unsigned char> buffer(static_cast<std::size_t>(left));
    // Passes on as many bytes as were really read, so a short read gives a shorter record for the
    // check below to judge.
    if (!buffer.empty()) record.Write(buffer.data(), stream.Read(buffer.data(), static_cast<long long>(buffer.size())));
    // A replay started in the transpose mode ends the redo history instead of writing a step.
    const bool keepRedo = (LayerTreeHooks::CurrentMode != nullptr ? LayerTreeHooks::CurrentMode() : 0) != kModeTranspose;
    int mode = 0;
    {
        RecordReader check(record);
        // Runs the whole reader with `apply` off. It changes no volume or layer, so a damaged step
        // is reported with the scene still intact.
        if (!Replay(check, false, keepRedo, mode)) {
            ReportDamaged("the volume undo step");
            return;
        }
    }
    MemoryBinStream before;
    // Stored now because the replay replaces the tree, and the opposite step needs the layers as
    // they are at this moment.
    StoreVOTree(&RootVTree, before);
    vthash = -1;
    // The checking pass has moved the read position, so the replay starts again from the front.
    record.SetReadPos(0);
    RecordReader r(record);
    Replay(r, true, keepRedo, mode);
    if (!keepRedo) {
        NoDrop();
        // The step above was removed by the undo itself; the redo steps beyond it go too.
        const int level = UndoMaster::UndoLevel;
        // At level 5 this clears the redo steps of levels 6 and 7 and then returns to 5. The level
        // is moved because `KillRedo` takes no argument.
        for (int above = 1; above <= 2; ++above) {
            UndoMaster::UndoLevel = level + above;
            UndoMaster::KillRedo();
        }
        UndoMaster::UndoLevel = level;
    } else {
        // The replay's own changes become the step in the other direction, with the layers stored
        // before it.
        Drop(nullptr, &before);
    }
    // Follows the drop, so volumes that lost their layer are still in the list while their cells
    // are written.
    RemoveUnusedVObjects();
    if (LayerTreeHooks::KeepReadScaleAngle != nullptr) LayerTreeHooks::KeepReadScaleAngle();
}

unsigned int VoxFlipUndo::GetMagic() { return TagWord("VFLI"); }

// Needs no cell data, because mirroring along the same axes a second time cancels the first. After
// the tag come three axis bytes and the identifier, 7 bytes in all.
void VoxFlipUndo::Drop(bool x, bool y, bool z) {
    if (CurVObj == nullptr) return;
    MemoryBinStream s;
    s.WriteDWORD(TagWord("VFLI"));
    s.WriteBYTE(x ? 1 : 0);
    s.WriteBYTE(y ? 1 : 0);
    s.WriteBYTE(z ? 1 : 0);
    s.WriteDWORD(CurVObj->ID);
    UndoMaster::SaveUndoInfo(s);
}

void VoxFlipUndo::Undo(BinStream& stream) {
    RecordReader r(stream);
    const bool x = r.U8() != 0, y = r.U8() != 0, z = r.U8() != 0;
    const unsigned id = r.U32();
    // A record that is too short leaves the scene alone, since nothing has been changed up to
    // here.
    if (!r.Good()) return;
    for (int i = 0; i < CurVTree->NValues; ++i) {
        if ((*CurVTree)[i]->ID != id) continue;
        // The flipped volume also becomes the current one. If no volume has the identifier, the
        // loop ends with nothing done.
        CurVObj = (*CurVTree)[i];
        CurVObj->Flip(x, y, z);
        return;
    }
}
