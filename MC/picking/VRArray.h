/// Scan-line crossings of the voxelizer: `VRCell` (one raw crossing in a scan's hash),
/// `VRCrossing` (its depth and direction code), `VRLine` (the cleaned crossings of one scan line)
/// and `VRArray` (all cleaned lines of one scan, each line one contiguous run in a block).
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"

/// Direction codes: even leaves the solid towards greater depth, odd enters it; 2 and 3 are the
/// hard forms whose distance ramp is 100 times steeper.
enum VRDirCode : unsigned short { VR_LEAVE = 0, VR_ENTER = 1, VR_HARD_LEAVE = 2, VR_HARD_ENTER = 3 };

struct VRCrossing {
    float Depth;
    unsigned short Dir;
    unsigned short Mark;
};
static_assert(sizeof(VRCrossing) == 8, "a crossing is 8 bytes");

struct VRCell {
    int u, v;
    VRCrossing c;
};

inline bi_DWORD VRKey(int u, int v) { return bi_DWORD{static_cast<unsigned int>(u), static_cast<unsigned int>(v)}; }

/// The raw crossings of one scan, many per line key.
using VRLines = uni_hash<VRCell, bi_DWORD, 1067967, 16384>;

struct VRLine {
    int u, v;
    VRCrossing* First;  // sorted by depth, entering first, strictly alternating
    int Count;          // even, at least 2
};

class VRArray {
public:
    static constexpr int kBlock = 8192;

    VRArray() = default;
    ~VRArray() { Clear(); }
    VRArray(const VRArray&) = delete;
    VRArray& operator=(const VRArray&) = delete;

    /// Copies `n` crossings into the open block (opening a block of 8192 records when it lacks
    /// room) and enters the line; a line of more than 8192 crossings is not stored. False when
    /// memory is out.
    bool AddLine(int u, int v, const VRCrossing* crossings, int n);
    /// The line at (u, v) or null; safe from many threads while nothing is added.
    const VRLine* Find(int u, int v) const;
    /// Frees every crossing block and the line table; the array is then as new.
    void Clear();
    /// Number of stored lines.
    int NLines() const { return Lines.Blocks.NValues * 2048 - Lines.FreeNodes.NValues; }

    DynArray<VRCrossing*, 15> Blocks;
    int Used = 0;  // records used in the last block
    uni_hash<VRLine, bi_DWORD, 567967, 2048> Lines;
};
