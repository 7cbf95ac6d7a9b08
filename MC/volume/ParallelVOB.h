/// `ParallelVOB`: the record of the one background meshing job shared by the main thread and
/// its worker (`PVB`) with the job's steps, `EnsureFinishedPVB`, the bounded wait every volume-changing operation
/// makes first, `PVO_Destructor`, the thread that frees a finished working copy, and the
/// colour helper of the volume colour estimate.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/UniHashKeys.h"
#include "framework/core/cVec4.h"

#include <atomic>

class VolumeObject;

struct ParallelVOB {
    ParallelVOB() = default;

    /// Marks of the copy's cells: a core cell's result goes back to the source, a border cell
    /// is read only (caps and neighbourhood tests).
    static constexpr unsigned char kCoreCell = 64;
    static constexpr unsigned char kBorderCell = 128;

    /// Starts the job on a worker thread: running, not done, not cancelled.
    void StartParallelThread();
    /// Worker steps; each returns at once when the job is cancelled. The copy holds the cells
    /// the moved surface passed through and their neighbours (core) and one more ring (border).
    void CloneForMeshing(VolumeObject* source);
    void CloneForSimplifiedMeshing(VolumeObject* source);
    /// Voxelizes the core cells' triangles into the copy, closed by caps toward the border,
    /// and triangulates the changed cells.
    void PerformMeshing();
    void PerformSimplifiedMeshing();
    /// Main thread: takes a finished job's core cells over into the source (nothing of it when
    /// cancelled) with one undo step, and disposes of the copy.
    void ApplyMeshing();

    std::atomic<bool> Cancel{false};
    std::atomic<bool> Busy{false};
    std::atomic<bool> Ready{false};   // written last by the worker
    std::atomic<bool> CopyReleased{false};
    int Mode = 0;                     // 1: simplified meshing
    // Copy whose meshes were taken over, to be destroyed; cleared by the disposer thread.
    std::atomic<VolumeObject*> Retired{nullptr};
    DynArray<tri_DWORD, 15> CellList;
    VolumeObject* Working = nullptr;  // the clone the worker meshes
    VolumeObject* Source = nullptr;
    unsigned long Worker = 0;         // joined once the worker is done
    unsigned long Releaser = 0;
};

extern ParallelVOB PVB;

/// Waits (polling every 5 ms, for at most 29,999 ms) for a pending job and takes its result over;
/// otherwise raises the job's Cancel flag so that a late result is thrown away.
void EnsureFinishedPVB();
/// Thread entry: destroys the retired copy of the job at `job` and sets it to none.
void PVO_Destructor(void* job);
/// Thread entry: copies and meshes the job at `job`, then sets its done flag.
void PVO_Thread(void* job);
/// Brightens a colour estimate: the four components times 1.69, in place.
void CorrectCL(comms::cVec4& c);
