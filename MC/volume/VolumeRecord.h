/// The volume record and the layer tree record of the native scene file: the tree writer
/// `StoreVOTree`, its reader `RestoreVOTree`, the flags that make a reader merge instead of
/// replace, and the little-endian field helpers the voxel records share.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/BinStream.h"

class DString;
class VoxTreeBranch;

/// While set, clearing the scene keeps the voxel volumes and layers (a layer file is merged).
extern bool SkipVoxelClear;
/// While set, volumes read get fresh identifiers and their layers follow.
extern bool SwizzleVobID;

/// Writes u32 T and the T bytes of the XML text of the layer and its subtree.
void StoreVOTree(VoxTreeBranch* root, BinStream& stream);
/// Reads a record written by `StoreVOTree`: the layers are appended under `root` (its children
/// emptied first with `reset`) and linked to volumes by `VobID`, else by name. False, with
/// nothing changed, when the record is damaged.
bool RestoreVOTree(VoxTreeBranch* root, BinStream& stream, bool reset);

/// True when the stream holds, from its read position on, one whole volume record with at
/// least one volume and its layer tree block, nothing missing and nothing after it. Reads the
/// stream; changes no volume.
bool CheckVolumeRecord(BinStream& stream);

/// Reading of counted fields: every count is checked against the bytes left.
class RecordReader {
public:
    explicit RecordReader(BinStream& stream) : m_Stream(stream) {}
    /// False from the first failed read on.
    bool Good() const { return m_Good; }
    void Fail() { m_Good = false; }
    bool Need(long long bytes);
    unsigned int U32();
    unsigned short U16();
    unsigned char U8();
    void Bytes(void* out, long long n);
    /// A text stored as u32 L + 1, L bytes and a zero byte.
    void Text(DString& out);
    /// u32 n then n items of `itemSize` bytes into a raw array.
    template <class T>
    void List(DynArray<T, 15>& out, int itemSize = sizeof(T)) {
        const unsigned int n = U32();
        if (!Need(static_cast<long long>(n) * itemSize)) return;
        out.Clear();
        for (unsigned int i = 0; i < n; ++i) {
            T item{};
            Bytes(&item, itemSize);
            out.Add(item);
        }
    }
    BinStream& Stream() { return m_Stream; }

private:
    BinStream& m_Stream;
    bool m_Good = true;
};

/// True when `indices` are whole triangles (a multiple of 3) into a list of `vertexCount`
/// vertices; a cell surface list that breaks this is damaged.
bool ValidSurfaceLists(const DynArray<unsigned short, 15>& indices, int vertexCount);

/// The writer counterparts.
void WriteText(BinStream& stream, const char* text);
template <class T>
void WriteList(BinStream& stream, const DynArray<T, 15>& list) {
    stream.WriteDWORD(static_cast<unsigned>(list.NValues));
    if (list.NValues > 0) stream.Write(list.GetValues(), static_cast<long long>(sizeof(T)) * list.NValues);
}
/// Tells the user that `source` could not be loaded.
void ReportDamaged(const char* source);
