/// `VolumeCell`, one cell of 8 x 8 x 8 voxels of a volume: either an explicit block of 9 x 9 x 9
/// densities (one layer of overlap with the next cell on each positive axis) or one uniform
/// density; `VolumeCellAttrib`, its surface record; and the process-wide cell lock. Cells live in
/// their volume's pools and are reached through `VolumeObject::GetCell`; a uniform cell that
/// holds nothing else may have no record, and reads as its volume's shared record then.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "MC/volume/MCVertex.h"
#include "framework/core/cSpinLock.h"
#include "framework/core/cVec4.h"

#include <atomic>

class VolumeObject;
struct CellMeshLink;

/// Samples per block edge and per block.
constexpr int kCellEdge = 9;
constexpr int kCellSamples = kCellEdge * kCellEdge * kCellEdge;
/// Densities at or above this are inside the solid.
constexpr unsigned short kSurfaceDensity = 32768;

/// Position of block sample (i, j, k), x fastest.
inline int CellSampleIndex(int i, int j, int k) { return i + kCellEdge * (j + kCellEdge * k); }

/// Cell flag bits.
enum VolumeCellFlags : unsigned char {
    VCF_OUTSIDE = 1,      // at least one sample below 32768
    VCF_INSIDE = 2,       // at least one sample of 32768 or more
    VCF_DIRTY = 4,        // the surface must be extracted again
    VCF_EXPLICIT = 8,     // made explicit for an edit
    VCF_KEPT = 16,        // found uniform by the last compaction but told to keep the block
    VCF_UNFILLED = 32,    // block allocated, not yet filled from the uniform density
    VCF_HIDDEN = 64,      // takes no part in picking, scans, meshing and rendering
    VCF_SEGMENT = 128,    // marked by a segment selection
};

/// The process-wide cell lock: serialises insertions, backups and pool use of passes that may
/// create cells from worker threads. Not re-entrant.
extern comms::cSpinLock vc_CellMutex3;
/// True on the thread that holds the cell lock: a step that needs the lock inside a locked
/// caller (a uniform cell getting its record) then does not take it twice.
inline thread_local bool vc_CellLockHeld = false;

/// Holds the cell lock for a scope when asked to (passes that may run on one thread skip it).
class OptionalCellLock {
public:
    explicit OptionalCellLock(bool take) : m_Taken(take) {
        if (!m_Taken) return;
        vc_CellMutex3.Lock();
        vc_CellLockHeld = true;
    }
    ~OptionalCellLock() {
        if (!m_Taken) return;
        vc_CellLockHeld = false;
        vc_CellMutex3.Unlock();
    }
    OptionalCellLock(const OptionalCellLock&) = delete;
    OptionalCellLock& operator=(const OptionalCellLock&) = delete;

private:
    bool m_Taken;
};

struct VolumeCellAttrib {
    short Rect[4];                         // left, top, right, bottom of the last projection
    AABoundBox Box;                        // surface bounds in voxel space
    DynArray<MCVertex, 15> Vertices;       // extracted surface
    DynArray<MCVertex, 15> VertBackup;     // copy of Vertices taken by the first backup
    DynArray<unsigned short, 15> IdxBackup;  // copy of Indices taken by the same backup
    DynArray<MCVertex, 15> SurfVertices;   // per-cell vertices of surface mode
    DynArray<unsigned short, 15> Indices;  // three per triangle
    DynArray<comms::cVec4, 15> PickCache;  // 16-byte entries of surface-mode picking
    CellMeshLink* MeshLink;                // owned, optional
};

struct VolumeCell {
    VolumeCellAttrib* Attrib;
    VolumeObject* Owner;
    VolumeCell* Backup;        // state before the current edit; a backup never has one
    unsigned short* TempVox;   // result block of two-phase operations
    unsigned short* Vox;       // explicit samples; null for a uniform cell
    unsigned short Uniform;    // density of every sample while there is no block
    unsigned short Stamp;      // frame stamp of the last screen rectangle
    std::atomic<unsigned char> Flags;
    unsigned char Edge;        // samples per block edge: 9
    /// The volume's read-only stand-in for every record-less uniform cell of this density and
    /// these side bits; nothing may write it.
    bool Shared;

    /// A stack cell around a scratch block: owner set, flags 4, everything else empty.
    explicit VolumeCell(VolumeObject* owner);
    ~VolumeCell() { Destroy(); }
    VolumeCell(const VolumeCell&) = delete;
    VolumeCell& operator=(const VolumeCell&) = delete;

    unsigned char GetFlags() const { return Flags.load(std::memory_order_acquire); }
    bool HasFlags(unsigned char bits) const { return (GetFlags() & bits) == bits; }
    void SetFlags(unsigned char bits) { Flags.fetch_or(bits, std::memory_order_acq_rel); }
    void ClearFlags(unsigned char bits) { Flags.fetch_and(static_cast<unsigned char>(~bits), std::memory_order_acq_rel); }
    /// True for a cell with samples on both sides of the surface.
    bool HasSurface() const { return HasFlags(VCF_OUTSIDE | VCF_INSIDE); }
    /// The block when its samples are valid (allocated and filled), else null.
    const unsigned short* FilledVox() const { return Vox != nullptr && !(GetFlags() & VCF_UNFILLED) ? Vox : nullptr; }
    /// Copies the cell's 729 samples into `out`: the block, or the uniform density repeated.
    void CopySamplesTo(unsigned short* out) const;

    /// Mode bit 0 asks for a block, bit 1 for it to be filled now (without it the filling waits
    /// for the next call). With `lock` the pool is used under the cell lock. A block that cannot
    /// be had leaves the cell uniform.
    void Explicit(int mode, bool lock);
    /// Scans the block for the side bits; a uniform block is freed (`free`) or kept and marked.
    void Compact(bool free, bool lock);
    void AllocAttributes();
    void FreeAttributes();
    /// Frees the attribute record only when its three vertex lists are empty.
    void TryToFreeAttributes();
    /// Returns block, backup and temporary block to the pools, then frees the attributes.
    void Destroy();
    /// As `Destroy`, leaving the attribute record alone.
    void Destroy2();
    /// Sets the surface bounds from the vertices and moves the change stamp away from recent ones.
    void CalcAB(DynArray<MCVertex, 15>& vertices);
    /// Face references of a cell mesh with a remap table (defined by the sculpt code): the
    /// corner of `face` given by corner number, local vertex index or global id; false when the
    /// mesh has no remap table or no such corner.
    bool StartSeekI(int face, int corner, struct FaceReference* ref);
    bool StartSeekL(int face, int localIndex, struct FaceReference* ref);
    bool StartSeekG(int face, int globalId, struct FaceReference* ref);
};
// Cells are pool quanta of this size; the undo record writes their 48-byte images field by
// field, so both builds write the same record.
static_assert(sizeof(VolumeCell) == (sizeof(void*) == 8 ? 48 : 28), "cells are 48-byte pool quanta (28 in 32 bits)");
