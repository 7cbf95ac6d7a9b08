// The volume record (version 5, read back from version 3 on) and the layer tree record.
#include "MC/volume/VolumeRecord.h"

#include "ClassEngine/reflection/xmlQuote.h"
#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/RLE2.h"
#include "MC/volume/VoxSceneFile.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/CoreHooks.h"
#include "ui/tools/BasicTool.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Turns volumes and layers into a flat byte record and back. The writer puts out a version, a
// volume count, one section per volume and then the layer tree as XML text. The reader first
// builds the volumes outside the scene through a `RecordReader`, whose failure state sticks, and
// touches `CurVTree` after all sections have passed. From there the volumes either join the scene
// as new ones, or their sections are read a second time into the volumes they match. New volumes
// must be in `CurVTree` under their stored identifiers before `RestoreVOTree` links the layers to
// them.
bool SkipVoxelClear = false;
bool SwizzleVobID = false;

namespace {

// Written by `VolumeObject::Store`. Readers take 3 to 5: the flags word and the cell surfaces are
// read from 4 on, the companion word from 5 on.
constexpr unsigned kVersion = 5;
// Lies outside 1 to 255, the range `ReadSection` takes as the 24-byte vertex layout, so a volume
// written here in surface mode is read back with 28-byte vertices.
constexpr unsigned kSurfaceFlag = 256;
// Bytes per density sample as written. The reader also accepts 1 and widens such samples by 256.
constexpr int kValueWidth = 2;
// Coordinates, side, flags, has block and uniform value.
constexpr int kMinCellBytes = 11;
// Goes into the low 16 bits of a vertex's `Extra`; as a signed 16-bit number it is -1.
constexpr unsigned kNoEdgeKey = 0xFFFF;
// Bits of the flag byte in the record. They are separate from the in-memory `VCF_` bits, so
// `StoreCell` and `ReadCell` translate them one by one. `CF_MESH` announces three surface lists at
// the end of the cell.
enum CellFileFlags : unsigned char { CF_OUTSIDE = 1, CF_INSIDE = 2, CF_HIDDEN = 4, CF_MESH = 8 };

// Called first by both the tree writer and the tree reader. The static flag lets the registration
// run once and makes later calls return at once.
void RegisterLayerClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    // Taken before the two sample objects are built, so that the value put back at the end also
    // cancels whatever their constructors add to the counter.
    const int names = VObjGUID;
    VoxTreeBranch layer;
    VoxVisualTree root;
    reg_class(&layer, "VOXEL");
    reg_class(&root, "VOXEL");
    VObjGUID = names;  // registering must not use up layer names
}

// Writes 11 fixed bytes, then the packed block if there is one, then the three surface lists if
// `CF_MESH` is set. `ReadCell` must consume the same order. Coordinates are cut to 16 bits and
// read back as signed: -3 is stored as 65533 and returns as -3, so the usable range is -32768 to
// 32767.
void StoreCell(BinStream& s, const tri_DWORD& c, const VolumeCell* cell, bool withMesh) {
    const unsigned char f = cell->GetFlags();
    const unsigned short* block = cell->FilledVox();
    // Worked out once, so that the `CF_MESH` bit and the lists at the end cannot disagree.
    const bool mesh = withMesh && cell->Attrib != nullptr;
    s.WriteWORD(static_cast<unsigned short>(c.x));
    s.WriteWORD(static_cast<unsigned short>(c.y));
    s.WriteWORD(static_cast<unsigned short>(c.z));
    s.WriteBYTE(cell->Edge);
    s.WriteBYTE(static_cast<unsigned char>((f & VCF_OUTSIDE ? CF_OUTSIDE : 0) | (f & VCF_INSIDE ? CF_INSIDE : 0) |
                                           (f & VCF_HIDDEN ? CF_HIDDEN : 0) | (mesh ? CF_MESH : 0)));
    s.WriteBYTE(block != nullptr ? 1 : 0);
    s.WriteWORD(cell->Uniform);
    // The sample count is the cube of the side, so an `Edge` of 8 would mean 512 samples.
    if (block != nullptr) StoreRLE2(&s, const_cast<unsigned short*>(block), cell->Edge * cell->Edge * cell->Edge);
    if (!mesh) return;
    WriteList(s, cell->Attrib->Vertices);
    WriteList(s, cell->Attrib->Indices);
    WriteList(s, cell->Attrib->SurfVertices);
}

// The field order here is the version 5 layout that `ReadSection` expects; a change needs a new
// version number and a branch there. `list` must be the same list `Store` writes, because
// companions are stored as positions in it.
void StoreSection(BinStream& s, VolumeObject& v, const DynArray<VolumeObject*, 15>& list, bool withMeshes) {
    s.WriteDWORD(v.ID);
    s.Write(v.Transform.m, sizeof(v.Transform.m));
    WriteText(s, v.Name.GetText());
    s.WriteDWORD(v.Color);
    s.WriteDWORD(v.SurfMode ? kSurfaceFlag : 0);
    // Stored as position plus one, which keeps 0 free for no companion. A companion at index 2 is
    // written as 3, and the reader subtracts the one again.
    s.WriteDWORD(v.Companion != nullptr ? static_cast<unsigned>(list.find(v.Companion) + 1) : 0);
    DString name, xml;
    if (LayerTreeHooks::GetShader != nullptr) LayerTreeHooks::GetShader(v, name, xml);
    const bool params = xml.GetLength() > 0;
    // The size covers both texts with their zero bytes. A name of 3 characters with 4 characters
    // of XML gives 3 + 1 + 4 + 1 = 9; the name alone gives 4, and the reader tells the two cases
    // apart by that size.
    s.WriteDWORD(static_cast<unsigned>(name.GetLength() + 1 + (params ? xml.GetLength() + 1 : 0)));
    s.Write(name.GetText(), name.GetLength() + 1);
    if (params) s.Write(xml.GetText(), xml.GetLength() + 1);
    int count = 0;
    // The count stands before the cells in the record, so the cells are walked twice. Both walks
    // must see the same cells, hence nothing may change the volume between them.
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell*) { ++count; });
    s.WriteDWORD(static_cast<unsigned>(count));
    s.WriteDWORD(kValueWidth);
    // A volume in surface mode gets its surfaces written even when the caller asked for none.
    const bool mesh = v.SurfMode || withMeshes;
    ForEachCell(v, [&](const tri_DWORD& c, const VolumeCell* cell) { StoreCell(s, c, cell, mesh); });
}

// One volume as read, before it joins the scene.
struct ReadVolume {
    // Owns the volume until it is released into `CurVTree`. Entries that are not released are
    // deleted with the vector, which is how a rejected record disappears again.
    std::unique_ptr<VolumeObject> Volume;
    long long Start = 0;  // stream position of the entry
    DString Name;
    // Kept apart from `Volume->ID`, since the new volume has an identifier of its own that
    // `SwizzleVobID` may want back.
    unsigned StoredID = 0;
    // One-based position of the companion within the same record; 0 means none and is also what
    // records before version 5 leave here.
    unsigned Companion = 0;
    bool OldVertexForm = false;
};

// Vertices of the old layout lie on no shared lattice edge (key -1); their freeze weight is the
// one their normal carries in its length, 1 + freeze / 65535, as the surface code writes it.
unsigned OldVertexExtra(const MCVertex& v) {
    const double length = std::sqrt(double(v.N.x) * v.N.x + double(v.N.y) * v.N.y + double(v.N.z) * v.N.z);
    // A length of 1 or less, or one that is not finite, gives no freeze. The cap at 65535 keeps
    // the weight within the upper 16 bits. A length of 1.5 gives 32767.5, rounds to 32768 and
    // makes `Extra` 0x8000FFFF.
    const double freeze = std::isfinite(length) && length > 1 ? std::min((length - 1) * 65535.0, 65535.0) : 0.0;
    return kNoEdgeKey | static_cast<unsigned>(std::lround(freeze)) << 16;
}

// Replaces the cell's three surface lists with those of the record. False means that the
// attributes could not be allocated, that bytes ran out, or that the indices do not fit the
// vertices.
bool ReadCellMesh(RecordReader& r, VolumeCell* cell, bool oldForm) {
    if (cell->Attrib == nullptr) cell->AllocAttributes();
    VolumeCellAttrib* a = cell->Attrib;
    if (a == nullptr) return false;
    // `List` copies this many bytes into a zeroed vertex, so with 24 the last 4 bytes stay zero
    // until the loops below fill in `Extra`.
    const int vertexBytes = oldForm ? 24 : 28;
    r.List(a->Vertices, vertexBytes);
    r.List(a->Indices);
    r.List(a->SurfVertices, vertexBytes);
    if (oldForm) {
        for (int i = 0; i < a->Vertices.NValues; ++i) a->Vertices[i].Extra = OldVertexExtra(a->Vertices[i]);
        for (int i = 0; i < a->SurfVertices.NValues; ++i) a->SurfVertices[i].Extra = OldVertexExtra(a->SurfVertices[i]);
    }
    return r.Good() && ValidSurfaceLists(a->Indices, a->Vertices.NValues);
}

// Reads what `StoreCell` wrote, plus the older one-byte form. On false the cell may be half
// filled, so a caller building a new volume has to discard it.
bool ReadCell(RecordReader& r, VolumeObject& v, int width, bool meshes, bool oldForm) {
    // The shortest head is 10 bytes: 6 for the coordinates, 3 single bytes and a one-byte uniform
    // value. The second byte of a wide value is checked by `U16` itself.
    if (!r.Need(kMinCellBytes - 1)) return false;
    const int x = static_cast<short>(r.U16()), y = static_cast<short>(r.U16()), z = static_cast<short>(r.U16());
    const int side = r.U8();
    const unsigned char f = r.U8();
    const bool hasBlock = r.U8() != 0;
    // One-byte values move to the upper byte of the 16-bit range: 200 becomes 51200.
    const unsigned short uniform = width == 1 ? static_cast<unsigned short>(r.U8() * 256) : r.U16();
    if (!r.Good()) return false;
    if (hasBlock && side != kCellEdge) return false;  // no block layout exists for another side
    VolumeCell* cell = v.GetCell(x, y, z, true, false, false);
    if (cell == nullptr) return false;
    cell->Uniform = uniform;
    // An existing cell may carry other flags, so all are dropped first. The cell ends up with the
    // three recorded states and `VCF_DIRTY`.
    cell->ClearFlags(0xFF);
    cell->SetFlags(static_cast<unsigned char>((f & CF_OUTSIDE ? VCF_OUTSIDE : 0) | (f & CF_INSIDE ? VCF_INSIDE : 0) |
                                              (f & CF_HIDDEN ? VCF_HIDDEN : 0) | VCF_DIRTY));
    cell->Edge = static_cast<unsigned char>(side);
    if (hasBlock) {
        if (cell->Vox == nullptr) cell->Vox = v.AllocVox();
        if (cell->Vox == nullptr) return false;
        // One-byte samples are stored plainly, without run-length packing, so the whole block can
        // be checked against the bytes left in one go.
        if (width == 1) {
            if (!r.Need(kCellSamples)) return false;
            for (int i = 0; i < kCellSamples; ++i) cell->Vox[i] = static_cast<unsigned short>(r.U8() * 256);
        } else if (!RestoreRLE2(&r.Stream(), cell->Vox, kCellSamples)) {
            return false;
        }
    } else if (cell->Vox != nullptr) {  // an existing cell read as uniform
        v.FreeVox(cell->Vox);
        cell->Vox = nullptr;
    }
    // `meshes` is false for version 3, where the bit is ignored and no list is read.
    if ((f & CF_MESH) && meshes && !ReadCellMesh(r, cell, oldForm)) return false;
    // Such a cell cannot be kept, but its fields had to be read first so that the stream stands at
    // the next cell.
    if (side != kCellEdge) {
        v.DeleteCell(x, y, z);
    } else if (hasBlock) {
        // Compacting can take the block away. A cell then left with no block, a zero value and no
        // surface holds nothing and is removed.
        cell->Compact(true, false);
        if (cell->Vox == nullptr && cell->Uniform == 0 && cell->Attrib == nullptr) v.DeleteCell(x, y, z);
    }
    return r.Good();
}

// Reads one volume entry into v; an existing volume (`keepName`) keeps its name.
bool ReadSection(RecordReader& r, unsigned version, ReadVolume& out, VolumeObject& v, bool keepName) {
    out.StoredID = r.U32();
    comms::cMat4 m;
    r.Bytes(m.m, sizeof(m.m));
    // A matrix with a zero or non-finite determinant has no usable inverse, so the volume gets the
    // identity instead of failing the whole record.
    const float det = m.Determinant();
    if (!r.Good()) return false;
    v.SetTransform(det != 0 && std::isfinite(det) ? m : comms::cMat4::Identity);
    // The stored name is kept in `out` even when the volume keeps its own, as `MatchExisting`
    // compares against it.
    r.Text(out.Name);
    if (!keepName) v.Name.Assign(out.Name.GetText());
    v.Color = r.U32();
    unsigned flags = 0;
    // Fields an older version lacks stay 0, which means no surface mode and no companion.
    if (version >= 4) flags = r.U32();
    if (version >= 5) out.Companion = r.U32();
    v.SurfMode = flags != 0;
    // Flags of 256 mean surface mode with 28-byte vertices, 1 means surface mode with 24-byte
    // ones, and 0 means voxel mode with 28-byte ones.
    out.OldVertexForm = flags >= 1 && flags <= 255;
    const unsigned shaderSize = r.U32();
    // Checked before the buffer is allocated, so a damaged size cannot ask for gigabytes.
    if (!r.Need(shaderSize)) return false;
    std::string shader(shaderSize, '\0');
    r.Bytes(&shader[0], shaderSize);
    const char* name = shader.c_str();
    const std::size_t nameEnd = std::strlen(name) + 1;
    // The XML starts after the name's zero byte, if the block goes on. With size 9 and a
    // 3-character name, `nameEnd` is 4 and the XML starts there; with size 4 there is none. The
    // string's own terminator covers an empty or unterminated block.
    const char* xml = nameEnd < shader.size() ? shader.c_str() + nameEnd : "";
    if (LayerTreeHooks::SetShader != nullptr) LayerTreeHooks::SetShader(v, name, xml);
    const unsigned count = r.U32();
    const unsigned width = r.U32();
    if (!r.Good() || (width != 1 && width != 2)) return false;
    // The product is formed in 64 bits, since a large count times 11 would wrap in 32 bits and
    // pass the test.
    if (!r.Need(static_cast<long long>(count) * kMinCellBytes)) return false;
    for (unsigned i = 0; i < count; ++i) {
        if (!ReadCell(r, v, static_cast<int>(width), version >= 4, out.OldVertexForm)) return false;
    }
    return true;
}

// Every layer of the subtree gets its `Parent` and its child list as its engine parent.
void FixParents(VoxTreeBranch* b) {
    // The index moves on after a real child only: removing a null entry shifts the next one into
    // the same place.
    for (int i = 0; i < b->ChildObjects.NValues;) {
        VoxTreeBranch* child = b->ChildObjects[i];
        if (child == nullptr) {
            b->ChildObjects.DelElement(i);
            continue;
        }
        child->Parent = b;
        child->SetParent(&b->ChildObjects);
        FixParents(child);
        ++i;
    }
}

} // namespace

// Checks without moving the stream. Once it has failed it stays failed, even for a smaller request
// that would fit.
bool RecordReader::Need(long long bytes) {
    if (!m_Good) return false;
    if (bytes < 0 || bytes > m_Stream.BytesLeft()) m_Good = false;
    return m_Good;
}

// These three return 0 after a failure, so callers can read several fields in a row and test
// `Good` once.
unsigned int RecordReader::U32() { return Need(4) ? m_Stream.ReadDWORD() : 0; }
unsigned short RecordReader::U16() { return Need(2) ? m_Stream.ReadWORD() : 0; }
unsigned char RecordReader::U8() { return Need(1) ? m_Stream.ReadBYTE() : 0; }

// When the bytes are not there, `out` is left untouched, so buffers passed in should already be
// initialised. A short read fails as well.
void RecordReader::Bytes(void* out, long long n) {
    if (Need(n) && m_Stream.Read(out, n) != n) m_Good = false;
}

void RecordReader::Text(DString& out) {
    const unsigned n = U32();
    // The stored length counts the zero byte, so even an empty text has length 1 and a length of 0
    // is damage.
    if (n == 0 || !Need(n)) {
        m_Good = false;
        return;
    }
    std::string text(n, '\0');
    Bytes(&text[0], n);
    out.Assign(text.c_str());
}

// With 3 vertices the indices 0 to 2 pass and 3 fails. Empty lists pass, and 4 indices fail
// because one is left over.
bool ValidSurfaceLists(const DynArray<unsigned short, 15>& indices, int vertexCount) {
    if (indices.NValues % 3 != 0) return false;
    for (int i = 0; i < indices.NValues; ++i) {
        if (indices[i] >= vertexCount) return false;
    }
    return true;
}

void WriteText(BinStream& stream, const char* text) {
    const unsigned n = static_cast<unsigned>(std::strlen(text));
    stream.WriteDWORD(n + 1);
    stream.Write(text, n + 1);
}

void ReportDamaged(const char* source) {
    std::string text = "Can't load ";
    text += source != nullptr ? source : "the record";
    text += ": the data is damaged.";
    comms::cCoreHooks::ShowMessage(text.c_str(), "Error", 0);
}

// The text is written without a zero byte and its length does not count one, unlike `WriteText`.
// `StoreMode` is shared state and is switched on for the `Save` call alone.
void StoreVOTree(VoxTreeBranch* root, BinStream& stream) {
    RegisterLayerClasses();
    SetupVOMat(root);
    VoxTreeBranch::StoreMode = true;
    xmlQuote element;
    root->Save(element, root, nullptr);
    VoxTreeBranch::StoreMode = false;
    DString text;
    element.GetXMLSource(&text, 0);
    stream.WriteDWORD(static_cast<unsigned>(text.GetLength()));
    stream.Write(text.GetText(), text.GetLength());
}

// Loads into a tree of its own first. Up to the point where that has succeeded, `root` is not
// touched, which is what lets callers treat false as nothing changed.
bool RestoreVOTree(VoxTreeBranch* root, BinStream& stream, bool reset) {
    RegisterLayerClasses();
    RecordReader r(stream);
    const unsigned length = r.U32();
    if (!r.Need(length)) return false;
    std::string text(length, '\0');
    r.Bytes(&text[0], length);
    xmlQuote element;
    if (!r.Good() || element.Load(text.c_str()) <= 0) return false;
    VoxVisualTree loaded;
    VoxTreeBranch::StoreMode = true;
    const bool ok = loaded.Load(element, &loaded, nullptr, nullptr);
    VoxTreeBranch::StoreMode = false;
    if (!ok) return false;
    // Emptied after the text has loaded, so a damaged record leaves the old layers in place.
    if (reset) root->ChildObjects.reset_class(&root->ChildObjects);
    // Parents and volume links are set while the new layers are still on their own, so these
    // passes do not run over layers already under `root`.
    FixParents(&loaded);
    SetDestroyState(&loaded);
    PostSwizzle.clear();
    FindVOBS(&loaded);
    while (loaded.ChildObjects.NValues > 0) {
        VoxTreeBranch* child = loaded.ChildObjects[0];
        // The child leaves the temporary list before it joins `root`, so `loaded` goes out of
        // scope without owning it. `Parent` must change too, as it still points to that local
        // object.
        loaded.ChildObjects.Del(0, 1);
        child->Parent = root;
        root->ChildObjects.Add(child);
    }
    SetInvM(root);
    return true;
}

void VolumeObject::Store(BinStream& stream, DynArray<VolumeObject*, 15>* list, bool withMeshes) {
    DelUnused();
    DynArray<VolumeObject*, 15> all;
    // Without a list, all volumes of `CurVTree` are stored; `list` then points at the local array
    // for the rest of the call.
    if (list == nullptr) {
        for (int i = 0; i < CurVTree->NValues; ++i) all.Add((*CurVTree)[i]);
        list = &all;
    }
    // Every stored volume drops its empty cells, not only this one: a record read back and
    // stored again (with another volume current) must give the same bytes.
    for (int i = 0; i < list->NValues; ++i)
        if ((*list)[i] != nullptr && (*list)[i] != this) (*list)[i]->DelUnused();
    stream.WriteDWORD(kVersion);
    stream.WriteDWORD(static_cast<unsigned>(list->NValues));
    for (int i = 0; i < list->NValues; ++i) StoreSection(stream, *(*list)[i], *list, withMeshes);
    StoreVOTree(&RootVTree, stream);
}

namespace {

// The volume of the list that an entry read into existing volumes goes to: the one with the
// cache name, else the one with the stored identifier, else `self` or the first one by name.
VolumeObject* MatchExisting(const ReadVolume& entry, const char* cacheName, VolumeObject* self) {
    const auto first = [](auto&& matches) -> VolumeObject* {
        for (int i = 0; i < CurVTree->NValues; ++i) {
            VolumeObject* v = (*CurVTree)[i];
            if (v != nullptr && matches(*v)) return v;
        }
        return nullptr;
    };
    const char* name = entry.Name.GetText();
    if (cacheName != nullptr && cacheName[0] != 0) {
        if (VolumeObject* v = first([&](const VolumeObject& v) { return std::strcmp(v.CacheFileName.GetText(), cacheName) == 0; }))
            return v;
    }
    // The identifier goes before the name, since several volumes can share a name. Among equal
    // names `self` wins over the first in the list.
    if (VolumeObject* v = first([&](const VolumeObject& v) { return v.ID == entry.StoredID; })) return v;
    if (self != nullptr && std::strcmp(self->Name.GetText(), name) == 0) return self;
    return first([&](const VolumeObject& v) { return std::strcmp(v.Name.GetText(), name) == 0; });
}

// The read cells join the surface upkeep: a cell that came with its surface keeps it and only
// refreshes its box, the others are triangulated again.
void MarkReadCells(VolumeObject& v) {
    // The coordinates are collected first, so that the marking and the hooks do not run while the
    // cells are being walked.
    std::vector<std::pair<tri_DWORD, bool>> cells;
    ForEachCell(v, [&](const tri_DWORD& c, const VolumeCell* cell) { cells.push_back({c, cell->Attrib != nullptr}); });
    for (const auto& c : cells) {
        v.MarkDirtyCell(c.first.x, c.first.y, c.first.z, c.second);
        if (LayerTreeHooks::AddDirtyCell != nullptr) LayerTreeHooks::AddDirtyCell(v, c.first.x, c.first.y, c.first.z);
    }
    if (LayerTreeHooks::CalcCellsAABB != nullptr) LayerTreeHooks::CalcCellsAABB(v);
}

// Surface edits of the old vertex layout go into the densities; the volume returns to voxel mode.
void ApplyOldSurface(VolumeObject& v, const ReadVolume& entry) {
    if (!v.SurfMode || !entry.OldVertexForm) return;
    v.SurfMode = false;
    if (LayerTreeHooks::ApplyMeshChange != nullptr) LayerTreeHooks::ApplyMeshChange(v, false);
}

// Reads every entry into volumes of its own first, so that a damaged record changes nothing.
bool ReadEntries(RecordReader& r, unsigned version, std::vector<ReadVolume>& read) {
    for (ReadVolume& entry : read) {
        // Noted so that `RestoreIntoExisting` can come back and read the same section into another
        // volume.
        entry.Start = r.Stream().GetReadPos();
        entry.Volume.reset(new VolumeObject);
        if (!ReadSection(r, version, entry, *entry.Volume, false)) return false;
    }
    for (const ReadVolume& entry : read) {
        // Companions count from 1, so a record of 2 volumes allows 0, 1 and 2, while 3 is damage.
        if (entry.Companion > read.size()) return false;
    }
    return true;
}

// A record checked whole is read again straight into the volumes it matches.
void RestoreIntoExisting(BinStream& stream, unsigned version, std::vector<ReadVolume>& read, const char* cacheName,
                         VolumeObject* self) {
    // The second reading moves the stream back, so this position behind the last section is kept
    // and put back afterwards.
    const long long end = stream.GetReadPos();
    std::vector<VolumeObject*> targets;
    for (ReadVolume& entry : read) {
        // Only the first entry is the cached volume; a second one is its hidden-space volume.
        VolumeObject* target = MatchExisting(entry, &entry == &read.front() ? cacheName : nullptr, self);
        if (target == nullptr) {
            target = entry.Volume.release();
            target->ID = entry.StoredID;
            CurVTree->Add(target);
        } else {
            stream.SetReadPos(entry.Start);
            RecordReader again(stream);
            ReadSection(again, version, entry, *target, true);
            target->ID = entry.StoredID;
        }
        targets.push_back(target);
    }
    stream.SetReadPos(end);
    for (std::size_t i = 0; i < read.size(); ++i) {
        // Needs a second loop, as a companion may stand later in the record than the volume naming
        // it. A stored 2 picks `targets[1]`.
        if (read[i].Companion != 0) targets[i]->Companion = targets[read[i].Companion - 1];
        MarkReadCells(*targets[i]);
        ApplyOldSurface(*targets[i], read[i]);
    }
}

// An unknown version returns true with nothing loaded; false is kept for a record that was
// recognised but damaged, and the user has then been told.
bool ReadRecord(BinStream& stream, const char* source, bool intoExisting, const char* cacheName, VolumeObject* self) {
    RecordReader r(stream);
    const unsigned version = r.U32();
    if (!r.Good() || version < 3 || version > kVersion) return true;  // no record to read
    const unsigned count = r.U32();
    // A section takes at least 89 bytes: identifier, matrix, name, colour, shader and counts.
    if (!r.Need(static_cast<long long>(count) * 89)) {
        ReportDamaged(source);
        return false;
    }
    // `count` has passed the check against the bytes left, which also bounds this allocation.
    std::vector<ReadVolume> read(count);
    if (!ReadEntries(r, version, read)) {
        ReportDamaged(source);
        return false;
    }
    // Tool and mode change after the sections have been checked, so a record rejected above leaves
    // the user's tool alone.
    if (!intoExisting && count > 0) {
        BasicTool::ActivateTool("VOX_SCULPT_TOOL");
        if (LayerTreeHooks::SetCurrentMode != nullptr) LayerTreeHooks::SetCurrentMode(0, true);
    }
    if (intoExisting) {
        // The rest of the stream (a layer tree) is not for a restore into existing volumes.
        RestoreIntoExisting(stream, version, read, cacheName, self);
        return true;
    }
    const int first = CurVTree->NValues;
    const bool hasTree = stream.BytesLeft() > 0;
    // Layers link to the stored identifiers; with renumbering the volumes then take back the
    // fresh identifiers they were made with, and their layers follow.
    std::vector<unsigned> fresh;
    std::vector<VolumeObject*> added;
    for (ReadVolume& entry : read) {
        fresh.push_back(entry.Volume->ID);
        entry.Volume->ID = entry.StoredID;
        added.push_back(entry.Volume.get());
        CurVTree->Add(entry.Volume.release());
    }
    if (hasTree) {
        if (!RestoreVOTree(&RootVTree, stream, false)) {
            for (VolumeObject* v : added) CurVTree->Remove(v);
            ReportDamaged(source);
            return false;
        }
    } else {
        for (VolumeObject* v : added) {
            VoxTreeBranch* l = new VoxTreeBranch;
            l->Name.Assign(v->Name.GetText());
            l->Volume = v;
            std::memcpy(l->Tr, v->Transform.m, sizeof(l->Tr));
            l->InvM = v->InvTransform;
            l->VobID = static_cast<int>(v->ID);
            l->Level = 1;
            l->Parent = &RootVTree;
            RootVTree.ChildObjects.Add(l);
        }
    }
    for (std::size_t i = 0; i < read.size(); ++i) {
        VolumeObject* v = added[i];
        // Companion numbers are relative to the record, so the old list length is added: with 3
        // volumes before and a stored 2, the index is 3 + 2 - 1 = 4.
        if (read[i].Companion != 0) v->Companion = (*CurVTree)[first + static_cast<int>(read[i].Companion) - 1];
        if (SwizzleVobID) v->ID = fresh[i];
        MarkReadCells(*v);
        ApplyOldSurface(*v, read[i]);
    }
    if (SwizzleVobID) SetVIDS(&RootVTree);
    // The pointers in `added` may be stale after this, which is why it follows the last loop that
    // uses them.
    if (hasTree) RemoveUnusedVObjects();
    VolumeObject* current = nullptr;
    // Walking backwards and overwriting leaves the first visible volume of the whole list. With
    // none visible, the current volume stays.
    for (int i = CurVTree->NValues - 1; i >= 0; --i) {
        if ((*CurVTree)[i]->Visible) current = (*CurVTree)[i];
    }
    if (current != nullptr) AssignVO(current);
    return true;
}

} // namespace

bool VolumeObject::Restore(BinStream& stream, const char* source, bool intoExisting, const char* cacheName,
                           VolumeObject* self) {
    ++RenderStamp;
    EnsureFinishedPVB();
    AllowProgress = true;
    const bool read = ReadRecord(stream, source, intoExisting, cacheName, self);
    AllowProgress = false;
    return read;
}

// Uses the same section reader as a real load, so both agree on what is damaged. The volumes it
// builds are deleted with `read`.
bool CheckVolumeRecord(BinStream& stream) {
    RecordReader r(stream);
    const unsigned version = r.U32();
    if (!r.Good() || version < 3 || version > kVersion) return false;
    const unsigned count = r.U32();
    if (count == 0 || !r.Need(static_cast<long long>(count) * 89)) return false;
    std::vector<ReadVolume> read(count);
    if (!ReadEntries(r, version, read)) return false;
    const unsigned length = r.U32();
    // The tree text must end exactly at the end of the stream: with 120 bytes left after the
    // length field, the length has to be 120.
    return r.Good() && static_cast<long long>(length) == stream.BytesLeft();
}
