// The main thread's side of background meshing: the per-frame check that reaps the disposer
// thread and applies or discards a finished job, and the take-over of a job's core cells.
#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/cThread.h"

#include <algorithm>
#include <utility>

namespace {

// Brings the result of a background meshing job from its working copy into the source volume.
// ProcessMeshChange polls the job's shared flags: a finished job goes to ApplyMeshing, or is
// thrown away when it was cancelled or the surface has changed since. ApplyMeshing joins the
// worker, takes over the core cells and hands the copy to a second thread for deletion. A later
// ProcessMeshChange joins that thread once Retired is null again.
constexpr unsigned char kSideBits = VCF_OUTSIDE | VCF_INSIDE;

void ResetStage() {
    if (LayerTreeHooks::ResetApplySurfaceStage != nullptr) LayerTreeHooks::ResetApplySurfaceStage();
}

// The handle is cleared after the wait, so a second call does nothing.
void JoinWorker(ParallelVOB& p) {
    if (p.Worker != 0) comms::cThread::WaitThread(p.Worker);
    p.Worker = 0;
}

template <class T>
void MoveList(DynArray<T, 15>& from, DynArray<T, 15>& to) {
    // Emptied first, so the swap leaves the giving list empty while its storage passes over
    // without copying elements.
    to.Clear();
    std::swap(to.Values, from.Values);
    std::swap(to.NValues, from.NValues);
    std::swap(to.MaxValues, from.MaxValues);
}

// The copy cell's densities, side bits and surface into the source cell (fetched with backup).
void TakeCell(VolumeObject& source, const tri_DWORD& c, VolumeCell& from) {
    VolumeCell* to = source.GetCell(c.x, c.y, c.z, true, true, false);
    if (to == nullptr) return;
    to->Uniform = from.Uniform;
    // The old side bits must go before the new ones are set, or a cell that changed sides would
    // carry both.
    to->ClearFlags(kSideBits | VCF_UNFILLED);
    to->SetFlags(from.GetFlags() & kSideBits);
    if (const unsigned short* block = from.FilledVox()) {
        if (to->Vox == nullptr) to->Vox = source.AllocVox();
        if (to->Vox != nullptr) std::copy(block, block + kCellSamples, to->Vox);
    } else if (to->Vox != nullptr) {
        source.FreeVox(to->Vox);
        to->Vox = nullptr;
    }
    if (from.Attrib != nullptr) {
        to->AllocAttributes();
        if (to->Attrib != nullptr) {
            MoveList(from.Attrib->Vertices, to->Attrib->Vertices);
            MoveList(from.Attrib->Indices, to->Attrib->Indices);
        }
    } else if (to->Attrib != nullptr) {
        // The undo lists of the record stay: only the surface goes.
        to->Attrib->Vertices.Clear();
        to->Attrib->Indices.Clear();
        to->TryToFreeAttributes();
    }
    if (to->Attrib != nullptr) {
        // The link numbers the replaced vertices. If the new count happened to match,
        // AddGlobalCellTriangulation2 would still accept it and weld by wrong numbers.
        delete to->Attrib->MeshLink;
        to->Attrib->MeshLink = nullptr;
    }
    source.MarkDirtyCell(c.x, c.y, c.z, true);
}

void DiscardCopy(ParallelVOB& p) {
    delete p.Working;
    p.Working = nullptr;
}

} // namespace

void ParallelVOB::ApplyMeshing() {
    JoinWorker(*this);
    VolumeObject* source = Source;
    if (source != nullptr) {
        CurVObj = source;
        LastUsedVO = source;
    }
    if (!Cancel && source != nullptr && Working != nullptr) {
        bool any = false;
        ForEachCell(*Working, [&](const tri_DWORD& c, VolumeCell* cell) {
            any = true;
            // Cells of the copy without this flag are not written back to the source.
            if (cell->GetFlags() & kCoreCell) TakeCell(*source, c, *cell);
        });
        if (any) Volume_Undo::Drop();
    }
    if (Working != nullptr) {
        if (!CopyReleased && Retired.load() == nullptr) {
            // Set before the thread starts, since PVO_Destructor is given only this object. While
            // an earlier copy is still being released, the new one is deleted on the calling
            // thread instead.
            Retired = Working;
            CopyReleased = true;
            Releaser = comms::cThread::CreateThread(PVO_Destructor, this, false, 0);
            if (Releaser == 0) PVO_Destructor(this);
        } else {
            delete Working;
        }
    }
    Cancel = false;
    Busy = false;
    Ready = false;
    Working = nullptr;
    if (source == nullptr) return;
    source->PendingSurfChanges = false;
    ForEachCell(*source, [](const tri_DWORD&, const VolumeCell* cell) {
        if (cell->Attrib == nullptr) return;
        cell->Attrib->SurfVertices.Clear();
        cell->Attrib->PickCache.Clear();
    });
}

void VolumeObject::ProcessMeshChange() {
    // A null Retired is the sign that the copy is gone; joining the thread then frees the slot for
    // the next one.
    if (PVB.CopyReleased && PVB.Retired.load() == nullptr) {
        if (PVB.Releaser != 0) comms::cThread::WaitThread(PVB.Releaser);
        PVB.Releaser = 0;
        PVB.CopyReleased = false;
    }
    if (PendingSurfChanges) {
        PVB.Cancel = true;
        ResetStage();
    }
    if (PVB.Busy && PVB.Ready) {
        if (PVB.Cancel || PendingSurfChanges) {
            // The worker has to end before the copy it works on is deleted.
            JoinWorker(PVB);
            DiscardCopy(PVB);
            PVB.Busy = false;
            PVB.Ready = false;
            PVB.Cancel = false;
        } else {
            PVB.ApplyMeshing();
        }
    }
    ResetStage();
}
