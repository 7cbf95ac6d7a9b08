// The MESH record of the per-stroke face backups.
#include "ui/tools/SurfaceUndo.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ui/tools/StrokeStateBlock.h"
#include "ui/tools/UndoHooks.h"
#include "framework/platform/cLog.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

using H = PaintMeshUndoHooks;
using L = PaintLayersUndoHooks;

// These three accessors turn an unset hook into null, so callers test only the result.
std::string* SavedText() { return L::SavedLayersText != nullptr ? L::SavedLayersText() : nullptr; }
std::vector<StrokeBackupEntry>* Table() { return H::StrokeBackups != nullptr ? H::StrokeBackups() : nullptr; }
UndoFaceState* Face(int i) { return H::Face != nullptr ? H::Face(i) : nullptr; }

void WriteInt(BinStream& s, int value) { s.WriteDWORD(static_cast<unsigned>(value)); }

// An 8-byte field that only tells whether an array follows.
void WritePresence(BinStream& s, bool present) {
    s.WriteDWORD(present ? 1u : 0u);
    s.WriteDWORD(0);
}

bool ReadPresence(BinStream& s) {
    // The two reads are separate initialisers and therefore run in order, low half first, as
    // WritePresence wrote them.
    const unsigned low = s.ReadDWORD(), high = s.ReadDWORD();
    return (low | high) != 0;
}

// Writes exactly size bytes, cutting longer data and padding shorter data with zeros, because the
// reader derives the length from the grid and not from a stored count.
void WriteArray(BinStream& s, const std::vector<unsigned char>& data, size_t size) {
    std::vector<unsigned char> out(size, 0);
    std::copy_n(data.begin(), std::min(size, data.size()), out.begin());
    if (size > 0) s.Write(out.data(), static_cast<long long>(size));
}

// The entry keeps its face's grid size in its padding (bytes 138-141), so that a reader never
// lays the arrays over a grid of another size.
void WriteBackup(BinStream& s, const UndoFaceBackup& b) {
    const UndoFaceState* face = Face(b.Face);
    // For a missing face the size is 0 by 0, so its arrays take no bytes even when their presence
    // fields are set; the reader computes the same zero lengths.
    const unsigned short w = face != nullptr ? face->Width : 0, h = face != nullptr ? face->Height : 0;
    const size_t cells = size_t(w) * h;
    WritePresence(s, !b.Grid.empty());
    s.Write(b.Head, 8);
    WritePresence(s, !b.Cells12.empty());
    WritePresence(s, !b.Cells4.empty());
    WriteInt(s, b.Layer);
    s.Write(b.Members, sizeof(b.Members));
    WriteInt(s, b.Face);
    s.WriteBYTE(b.Recorded ? 1 : 0);
    s.WriteBYTE(b.Flag2);
    s.WriteWORD(w);
    s.WriteWORD(h);
    const unsigned char unused[2] = {};
    s.Write(unused, 2);
    // The arrays follow in the order Grid, Cells4, Cells12, which differs from the order of their
    // presence fields; ReadBackup relies on both. They take 24, 4 and 12 bytes per cell, so a 16
    // by 16 face needs 6144, 1024 and 3072 bytes.
    if (!b.Grid.empty()) WriteArray(s, b.Grid, cells * 24);
    if (!b.Cells4.empty()) WriteArray(s, b.Cells4, cells * 4);
    if (!b.Cells12.empty()) WriteArray(s, b.Cells12, cells * 12);
}

bool ReadArray(BinStream& s, std::vector<unsigned char>& data, size_t size) {
    // Compared before the vector is sized, so a length beyond the end of the stream fails without
    // allocating memory for it.
    if (static_cast<long long>(size) > s.BytesLeft()) return false;
    data.assign(size, 0);
    if (size > 0) s.Read(data.data(), static_cast<long long>(size));
    return true;
}

// Reads one entry with its arrays, sized by the grid size the entry was written with; `fits`
// tells whether that face still exists with that grid size. False when the stream ends early.
bool ReadBackup(BinStream& s, UndoFaceBackup& b, bool& fits) {
    if (s.BytesLeft() < SurfaceUndo::kBackupSize) return false;
    const bool grid = ReadPresence(s);
    s.Read(b.Head, 8);
    // The scratch slot is a pointer of the writing run: meaningless here.
    std::fill(std::begin(b.Head), std::end(b.Head), 0);
    const bool cells12 = ReadPresence(s);
    const bool cells4 = ReadPresence(s);
    b.Layer = static_cast<int>(s.ReadDWORD());
    s.Read(b.Members, sizeof(b.Members));
    b.Face = static_cast<int>(s.ReadDWORD());
    b.Recorded = s.ReadBYTE() != 0;
    b.Flag2 = s.ReadBYTE();
    const unsigned short w = s.ReadWORD(), h = s.ReadWORD();
    unsigned char unused[2];
    s.Read(unused, 2);
    const UndoFaceState* face = Face(b.Face);
    fits = face != nullptr && face->Width == w && face->Height == h;
    const size_t cells = size_t(w) * h;
    // The arrays are read even when fits is false; otherwise the next entry would start in the
    // middle of this one's data.
    if (grid && !ReadArray(s, b.Grid, cells * 24)) return false;
    if (cells4 && !ReadArray(s, b.Cells4, cells * 4)) return false;
    if (cells12 && !ReadArray(s, b.Cells12, cells * 12)) return false;
    return true;
}

// Clears the face's slot only if it still points to this backup, since another one may have taken
// its place. It has to run before the backup is deleted, or the face would keep a dangling
// pointer.
void ClearFacePointer(UndoFaceBackup* backup) {
    if (backup == nullptr) return;
    if (UndoFaceState* face = Face(backup->Face)) {
        if (*face->Backup == backup) *face->Backup = nullptr;
    }
}

void Invalidate(int face) {
    if (H::InvalidateFaceGeometry != nullptr) H::InvalidateFaceGeometry(face);
}

void SaveRecord(bool flag, const std::vector<UndoFaceBackup*>& backups) {
    MemoryBinStream s;
    SurfaceUndo::WriteRecord(s, flag, backups);
    UndoMaster::SaveUndoInfo(s);
}

} // namespace

// The tag comes first, yet ReadRecord starts at the flag, so whoever dispatches the record must
// already have consumed the tag.
void SurfaceUndo::WriteRecord(BinStream& s, bool flag, const std::vector<UndoFaceBackup*>& backups) {
    s.WriteDWORD(UndoMaster::Tag("MESH"));
    s.WriteDWORD(flag ? 1u : 0u);
    StrokeStateBlock::Write(s);
    WriteInt(s, L::CurrentLayer != nullptr ? L::CurrentLayer() : 0);
    const std::string* saved = SavedText();
    const std::string text = saved != nullptr ? *saved : std::string();
    // The length counts the terminating zero: "abc" is stored as 4 and an empty text as 1, which
    // is why the reader rejects 0.
    s.WriteDWORD(static_cast<unsigned>(text.size() + 1));
    s.Write(text.c_str(), static_cast<long long>(text.size()) + 1);
    s.WriteDWORD(static_cast<unsigned>(backups.size()));
    for (const UndoFaceBackup* b : backups) WriteBackup(s, *b);
}

// On success the caller owns the entries in item.Backups. On failure they are all deleted and the
// list is empty, though the flag, state and layer may already be filled in.
bool SurfaceUndo::ReadRecord(BinStream& s, FaceBackupItem& item) {
    item.Flag = s.ReadDWORD() != 0;
    item.State.Read(s);
    item.Layer = static_cast<int>(s.ReadDWORD());
    const unsigned n = s.ReadDWORD();
    bool ok = n >= 1 && n <= s.BytesLeft();
    if (ok) {
        std::string text(n, '\0');
        s.Read(&text[0], n);
        item.LayersText.assign(text.c_str());
        const unsigned m = s.ReadDWORD();
        // The fixed parts of all entries must fit into the remaining bytes before any is
        // allocated. The product is computed in 64 bits so that a large count cannot wrap around.
        ok = static_cast<long long>(m) * kBackupSize <= s.BytesLeft();
        for (unsigned i = 0; ok && i < m; ++i) {
            UndoFaceBackup* b = new UndoFaceBackup;
            // Listed before it is read, so the cleanup at the end also frees an entry whose
            // reading failed.
            item.Backups.push_back(b);
            bool fits = false;
            ok = ReadBackup(s, *b, fits);
            if (ok && !fits) {
                comms::cLog::Message("Undo: the backup of face %d is skipped: the face is gone or its grid size changed.",
                                     b->Face);
                // The entry was appended last, so pop_back removes exactly this one; its arrays
                // are already consumed and reading goes on with the next.
                item.Backups.pop_back();
                delete b;
            }
        }
    }
    if (!ok) {
        for (UndoFaceBackup* b : item.Backups) delete b;
        item.Backups.clear();
    }
    return ok;
}

// Ends the action: backups not yet recorded go into one record, then all table backups are freed
// and the table is emptied. An entry without a backup is still recorded, through a temporary empty
// one.
void SurfaceUndo::DropSurfaceUndo(bool flag) {
    // The texel blocks and the faces one action changed are taken back by one undo.
    UndoStepGroup step;
    PlanePicUndo::DropSurfaceUndo(true);
    // Set when DropSurfaceUndoWithoutReset pointed faces at table backups. The slots of all faces
    // are cleared here, before those backups are deleted below.
    if (NeedCleanup) {
        NeedCleanup = false;
        const int count = H::FaceCount != nullptr ? H::FaceCount() : 0;
        for (int i = 0; i < count; ++i) {
            if (UndoFaceState* face = Face(i)) *face->Backup = nullptr;
        }
    }
    std::vector<StrokeBackupEntry>* table = Table();
    std::vector<UndoFaceBackup*> item;
    std::vector<UndoFaceBackup*> empties;
    if (table != nullptr) {
        for (StrokeBackupEntry& entry : *table) {
            if (entry.Backup != nullptr) {
                Invalidate(entry.Face);
                // This backup is already part of an earlier record, so writing it again would add
                // a second undo for the same change. Nulling the entry keeps the final loop from
                // deleting it twice.
                if (entry.Backup->Recorded) {
                    ClearFacePointer(entry.Backup);
                    delete entry.Backup;
                    entry.Backup = nullptr;
                    continue;
                }
                item.push_back(entry.Backup);
            } else {
                UndoFaceBackup* empty = new UndoFaceBackup;
                empty->Face = entry.Face;
                empty->Layer = entry.Layer;
                // The temporary backup is not stored in the table entry, so only the empties list
                // owns it and it is deleted right after the record is written.
                empties.push_back(empty);
                item.push_back(empty);
            }
        }
    }
    std::string* saved = SavedText();
    // A change of the layers alone also makes a record, with no faces in it. The text is cleared
    // once written so that the next record does not carry it again.
    if (!item.empty() || (saved != nullptr && !saved->empty())) {
        SaveRecord(flag, item);
        if (saved != nullptr) saved->clear();
    }
    for (UndoFaceBackup* empty : empties) delete empty;
    if (table != nullptr) {
        for (StrokeBackupEntry& entry : *table) {
            ClearFacePointer(entry.Backup);
            delete entry.Backup;
        }
        table->clear();
    }
}

// Records the changes so far but keeps the table and its backups, so the action can go on. The
// Recorded mark tells DropSurfaceUndo to free these backups later without writing them again.
void SurfaceUndo::DropSurfaceUndoWithoutReset() {
    UndoStepGroup step;
    PlanePicUndo::DropSurfaceUndoWithoutReset();
    std::vector<StrokeBackupEntry>* table = Table();
    if (table == nullptr) return;
    std::vector<UndoFaceBackup*> item;
    bool pending = false;
    for (const StrokeBackupEntry& entry : *table) pending = pending || (entry.Backup != nullptr && !entry.Backup->Recorded);
    // With nothing new to record no step is saved, but the geometry of the listed faces is still
    // invalidated.
    if (!pending) {
        for (const StrokeBackupEntry& entry : *table) Invalidate(entry.Face);
        return;
    }
    for (StrokeBackupEntry& entry : *table) {
        if (entry.Backup == nullptr) continue;
        item.push_back(entry.Backup);
        UndoFaceState* face = Face(entry.Face);
        // Only an empty slot is filled; a backup the face already points to stays. NeedCleanup
        // makes the next DropSurfaceUndo clear these pointers.
        if (face != nullptr && *face->Backup == nullptr) {
            *face->Backup = entry.Backup;
            NeedCleanup = true;
        }
    }
    SaveRecord(true, item);
    // Marked only after saving, because WriteBackup stores the Recorded value and these entries
    // must go into the record as not yet recorded.
    for (StrokeBackupEntry& entry : *table) {
        if (entry.Backup != nullptr) entry.Backup->Recorded = true;
    }
}

// Reads the record, restores its layer stack if it has one, replays the faces and then moves the
// backups into the stroke table. An unreadable record ends the call before anything is replayed.
void SurfaceUndo::Undo(BinStream& stream) {
    if (UndoHooks::MarkStepRecorded != nullptr) UndoHooks::MarkStepRecorded();
    std::string* saved = SavedText();
    const std::string kept = saved != nullptr ? *saved : std::string();
    FaceBackupItem item;
    if (!ReadRecord(stream, item)) return;
    const bool restack = !item.LayersText.empty() && L::RestoreLayersInfo != nullptr;
    // The counterpart record puts back the stack that this one replaces.
    const std::string present = restack && L::StoreLayersInfo != nullptr ? L::StoreLayersInfo() : kept;
    if (restack) L::RestoreLayersInfo(item.LayersText.c_str());
    // The limit is tested against the size of the whole stream. The flag is cleared before the
    // replay, so ReplayBackupItem already sees the reduced item.
    if (item.Flag && stream.Size() >= kFlagSizeLimit) {
        item.Flag = false;
        // Said in the log, not in a box: a modal box here would hold the undo half-way until
        // the user answers it.
        comms::cLog::Message("Undo: this step is too large to be redone; redo is not available for it.");
    }
    // The replay runs with the replaced stack's text in the shared string; the previous text is
    // put back right afterwards, so a pending layer change is not lost.
    if (saved != nullptr) *saved = present;
    if (H::ReplayBackupItem != nullptr) H::ReplayBackupItem(item);
    if (saved != nullptr) *saved = kept;
    std::vector<StrokeBackupEntry>* table = Table();
    for (UndoFaceBackup* b : item.Backups) {
        if (table == nullptr) {
            delete b;
            continue;
        }
        auto same = std::find_if(table->begin(), table->end(),
                                 [&](const StrokeBackupEntry& e) { return e.Face == b->Face && e.Layer == b->Layer; });
        // Each backup ends with one owner. If the table already holds one for the same face and
        // layer, that one stays and the one read is deleted; otherwise the table takes it, reusing
        // an entry that has none.
        if (same != table->end() && same->Backup != nullptr) {
            delete b;
            continue;
        }
        if (same != table->end()) {
            same->Backup = b;
        } else {
            table->push_back(StrokeBackupEntry{b->Face, b->Layer, b});
        }
        if (UndoFaceState* face = Face(b->Face)) *face->Backup = b;
    }
}
