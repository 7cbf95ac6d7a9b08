/// `ParallelVOB`: the record of the one background meshing job shared by the main thread and
/// its worker (`PVB`), `EnsureFinishedPVB`, the bounded wait every volume-changing operation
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

    std::atomic<bool> Cancel{false};
    std::atomic<bool> Busy{false};
    std::atomic<bool> Ready{false};   // written last by the worker
    std::atomic<bool> CopyReleased{false};
    int Mode = 0;                     // 1: simplified meshing
    VolumeObject* Retired = nullptr;  // copy whose meshes were taken over, to be destroyed
    DynArray<tri_DWORD, 15> CellList;
    VolumeObject* Working = nullptr;  // the clone the worker meshes
    VolumeObject* Source = nullptr;
    unsigned long Worker = 0;
    unsigned long Releaser = 0;
};

extern ParallelVOB PVB;

/// Waits (polling every 5 ms, for at most 29,999 ms) for a pending job and takes its result over;
/// otherwise raises the job's Cancel flag so that a late result is thrown away.
void EnsureFinishedPVB();
/// Thread entry: destroys the retired copy of the job at `job` and sets it to none.
void PVO_Destructor(void* job);
/// Brightens a colour estimate: the four components times 1.69, in place.
void CorrectCL(comms::cVec4& c);
