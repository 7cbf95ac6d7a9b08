/*
 * Switches a cell between a block of samples and one uniform density, and returns its storage to
 * the owner's pools. Explicit readies a cell for an edit, and Compact afterwards works out the
 * side bits and can drop a uniform block. Between them a block may be allocated but unfilled,
 * which a flag records, so copying samples goes through FilledVox.
 */
#include "MC/volume/VolumeCell.h"

#include "MC/volume/CellMeshLink.h"
#include "MC/volume/VolumeObject.h"

#include <algorithm>
#include <new>

comms::cSpinLock vc_CellMutex3;

// All or nothing: if any of the three lists cannot be copied, the partial copy is deleted and null
// returned.
CellMeshLink* CellMeshLink::Clone(const CellMeshLink& src) {
    CellMeshLink* copy = new (std::nothrow) CellMeshLink;
    if (copy == nullptr) return nullptr;
    if (!src.First.CopyArrayTo(copy->First) || !src.Second.CopyArrayTo(copy->Second) ||
        !src.Cells.CopyArrayTo(copy->Cells)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

VolumeCell::VolumeCell(VolumeObject* owner)
    : Attrib(nullptr), Owner(owner), Backup(nullptr), TempVox(nullptr), Vox(nullptr), Uniform(0),
      Stamp(0), Flags(VCF_DIRTY), Edge(0), Shared(false) {}

void VolumeCell::CopySamplesTo(unsigned short* out) const {
    if (const unsigned short* block = FilledVox()) {
        std::copy(block, block + kCellSamples, out);
    } else {
        std::fill(out, out + kCellSamples, Uniform);
    }
}

void VolumeCell::Explicit(int mode, bool lock) {
    if (Vox != nullptr) {
        // Completes a fill that an earlier call put off, whatever the mode asks for now.
        if (GetFlags() & VCF_UNFILLED) {
            std::fill(Vox, Vox + kCellSamples, Uniform);
            ClearFlags(VCF_UNFILLED);
        }
    } else if (mode & 1) {
        {
            OptionalCellLock guard(lock);
            Vox = Owner->AllocVox();
        }
        if (Vox != nullptr) {
            if (mode & 2) {
                std::fill(Vox, Vox + kCellSamples, Uniform);
            } else {
                SetFlags(VCF_UNFILLED);
            }
        }
    }
    SetFlags(VCF_EXPLICIT);
}

void VolumeCell::Compact(bool free, bool lock) {
    if (Vox == nullptr) {
        ClearFlags(VCF_EXPLICIT);
        return;
    }
    ClearFlags(VCF_OUTSIDE | VCF_INSIDE | VCF_KEPT);
    const unsigned short first = Vox[0];
    unsigned char sides = 0;
    bool uniform = true;
    for (int i = 0; i < kCellSamples; ++i) {
        const unsigned short s = Vox[i];
        // Samples 32767 and 32768 fall on different sides, so meeting both settles the side bits
        // and ends the scan early.
        sides |= s >= kSurfaceDensity ? VCF_INSIDE : VCF_OUTSIDE;
        if (s != first) uniform = false;
        if (sides == (VCF_INSIDE | VCF_OUTSIDE)) break;
    }
    // An early stop means both sides are present, so the block cannot be uniform.
    if (sides == (VCF_INSIDE | VCF_OUTSIDE)) uniform = false;
    SetFlags(sides);
    Uniform = first;
    if (uniform) {
        if (free) {
            unsigned short* block = Vox;
            // The block is detached from the cell before it goes back to the pool. Uniform was set
            // above, so the cell still has a density to read.
            Vox = nullptr;
            ClearFlags(VCF_UNFILLED);
            OptionalCellLock guard(lock);
            Owner->FreeVox(block);
        } else {
            SetFlags(VCF_KEPT);
        }
    }
    ClearFlags(VCF_EXPLICIT);
}

void VolumeCell::AllocAttributes() {
    if (Attrib == nullptr) Attrib = Owner->AllocAttrib();
}

void VolumeCell::FreeAttributes() {
    if (Attrib == nullptr) return;
    Owner->FreeAttrib(Attrib);
    Attrib = nullptr;
}

void VolumeCell::TryToFreeAttributes() {
    if (Attrib != nullptr && Attrib->Vertices.NValues == 0 && Attrib->VertBackup.NValues == 0 &&
        Attrib->SurfVertices.NValues == 0) {
        FreeAttributes();
    }
}

void VolumeCell::Destroy2() {
    if (Owner == nullptr) return;
    Owner->FreeVox(Vox);
    Owner->FreeCell(Backup);
    Owner->FreeVox(TempVox);
    // Cleared pointers let the destructor run after an explicit Destroy without returning the same
    // storage twice.
    Vox = nullptr;
    Backup = nullptr;
    TempVox = nullptr;
}

void VolumeCell::Destroy() {
    Destroy2();
    if (Owner != nullptr) FreeAttributes();
}

void VolumeCell::CalcAB(DynArray<MCVertex, 15>& vertices) {
    if (Attrib != nullptr) {
        // Starts inside out so the first vertex sets both corners; an empty list leaves Min above
        // Max.
        AABoundBox box{comms::cVec3(100000, 100000, 100000), comms::cVec3(-100000, -100000, -100000)};
        for (int i = 0; i < vertices.NValues; ++i) {
            const comms::cVec3& p = vertices[i].Pos;
            for (int a = 0; a < 3; ++a) {
                box.Min[a] = std::min(box.Min[a], p[a]);
                box.Max[a] = std::max(box.Max[a], p[a]);
            }
        }
        Attrib->Box = box;
    }
    // The subtraction wraps within 16 bits: a stamp of 100 becomes 55624.
    Stamp = static_cast<unsigned short>(Stamp - 10012);
}
