/*
 * Turns a triangle corner of a remapped cell mesh into its local vertex index and global id. The
 * three seeks differ only in how they choose the corner: by number, by local index or by global
 * id. All of them first check that the cell has a remap and then read it through one helper, which
 * rejects positions past the end of the tables. A failed seek returns false and leaves the
 * caller's reference untouched.
 */
#include "MC/sculpt/FaceReference.h"

#include "MC/volume/CellMeshLink.h"
#include "MC/volume/VolumeCell.h"

namespace {

// Fills ref with corner `corner` of `face`; false when the face or the vertex is out of range.
bool FillReference(VolumeCell* cell, int face, int corner, FaceReference* ref) {
    const VolumeCellAttrib* a = cell->Attrib;
    const int at = 3 * face + corner;
    if (face < 0 || corner < 0 || corner > 2 || at >= a->Indices.NValues) return false;
    const int local = a->Indices[at];
    if (local >= a->MeshLink->Second.NValues) return false;
    // The mask drops the top bit of the stored id, so `StartSeekG` has to be given ids without
    // that bit.
    if (ref != nullptr) *ref = FaceReference{face, corner, a->MeshLink->Second[local] & 0x7FFFFFFF, local, cell};
    return true;
}

bool HasRemap(const VolumeCell* cell) { return cell->Attrib != nullptr && cell->Attrib->MeshLink != nullptr; }

// The corner of `face` whose value (local index or global id) equals `wanted`.
template <class Value>
bool Seek(VolumeCell* cell, int face, int wanted, FaceReference* ref, Value value) {
    if (!HasRemap(cell)) return false;
    for (int corner = 0; corner < 3; ++corner) {
        FaceReference r{};
        // Corners are tried in ascending order, so the first match wins if a triangle repeats a
        // vertex.
        if (FillReference(cell, face, corner, &r) && value(r) == wanted) {
            if (ref != nullptr) *ref = r;
            return true;
        }
    }
    return false;
}

} // namespace

bool VolumeCell::StartSeekI(int face, int corner, FaceReference* ref) {
    return HasRemap(this) && FillReference(this, face, corner, ref);
}

bool VolumeCell::StartSeekL(int face, int localIndex, FaceReference* ref) {
    return Seek(this, face, localIndex, ref, [](const FaceReference& r) { return r.LocalIndex; });
}

bool VolumeCell::StartSeekG(int face, int globalId, FaceReference* ref) {
    return Seek(this, face, globalId, ref, [](const FaceReference& r) { return r.GlobalId; });
}

Rct RctP(comms::cVec3 p) {
    // The casts cut towards zero: p.x = 10.7 gives a left edge of 8, which puts pixel 10 in the
    // middle of the five.
    return Rct{static_cast<float>(static_cast<int>(p.x) - 2), static_cast<float>(static_cast<int>(p.y) - 2), 5, 5};
}
