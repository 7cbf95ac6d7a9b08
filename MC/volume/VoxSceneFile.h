/// The voxel chunks of the native scene file: chunk framing (a four-character tag, a 32-bit
/// size, the payload), the layer cache files ("VCSH"), the mesh-in-cell links ("MVSV") and the
/// cache-name confinement every reader of names from files goes through.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/BinStream.h"
#include "MC/tool/ext/VoxelExtension.h"

#include <string>

class VolumeObject;

/// The 32-bit word of a tag of up to four characters, the first one most significant.
constexpr unsigned int TagWord(const char* tag) {
    unsigned int w = 0;
    int n = 0;
    for (; n < 4 && tag[n] != 0; ++n) w = (w << 8) | static_cast<unsigned char>(static_cast<signed char>(tag[n]));
    return w << (8 * (4 - n));
}

/// Writes tag, size and payload; the size comes from a first run of `writer` over a counter.
template <class Writer>
void WriteChunk(BinStream& stream, const char* tag, const Writer& writer);

/// The system path (as the file layer writes it) of a cache file named `name` inside the user
/// folder's "Cache/" folder, or empty when the name would leave it (absolute, "..", empty parts,
/// a link on the way out).
std::string ConfinedCachePath(const char* name);

/// The "VCSH" payload: the cache files of the listed volumes that are in the cache.
void StoreVCSH(BinStream& stream, const DynArray<VolumeObject*, 15>& list);
/// Recreates the cache files of a "VCSH" payload. Names that would leave "Cache/" are refused
/// and reported, and the reading goes on; false when the payload itself is damaged. While a
/// scene is being added (`SkipVoxelClear`), a file that exists already is kept and the added
/// one is written under a new name, which `VoxTreeBranch::MergeHRB` gives the added layers.
bool RestoreVCSH(BinStream& stream, const char* source);

/// The built-in voxel extension that saves the mesh-in-cell links of every volume.
class MeshInVCellSaver : public VoxelExtension {
public:
    int GetNumSaveChunks() override { return 1; }
    unsigned int GetSaveMagic(int) override { return TagWord("MVSV"); }
    bool PresentInVoxelTools() override { return false; }
    bool PresentInSurfaceTools() override { return false; }
    void SaveData(int index, BinStream& stream) override;
    /// False when the payload is damaged; what was read stays (links are additions only).
    bool LoadData(int index, BinStream& stream) override;
};

#include "ClassEngine/reflection/BinStreamCounter.h"

template <class Writer>
void WriteChunk(BinStream& stream, const char* tag, const Writer& writer) {
    BinStreamCounter counter;
    writer(static_cast<BinStream&>(counter));
    stream.WriteDWORD(TagWord(tag));
    stream.WriteDWORD(static_cast<unsigned>(counter.Size()));
    writer(stream);
}
