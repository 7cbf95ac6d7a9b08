/*
 * Connects the voxel engine to the graphics device by filling hooks, so callers of the hooks need
 * not know which path runs. The choice is made once, in InstallCudaDevice, and the hooks are set
 * only after the device has been initialised. The triangulation hook can still fall back to the
 * processor for a single batch.
 */
#include "MC/cuda/CudaInstall.h"

#include "MC/cuda/CudaCore.h"
#include "MC/sculpt/SculptHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/surface/DeviceTriangulation.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/volume/VolumeObject.h"
#include "framework/platform/cLog.h"
#include "framework/platform/cuda/DeviceRuntime.h"

OutTrangles* DeviceTriangulateBatch(int count) {
    if (init_cuda()) {
        if (UploadCells(count, false) && CalcCellsStatus()) {
            if (OutTrangles* result = cuTriangulate()) return result;
        }
        // Reached only when a device step failed; a failing init_cuda goes to the processor
        // without this report.
        ReportDeviceFailure("a surface extraction");
    }
    return CpuTriangulateBatch(count);
}

bool InstallCudaDevice() {
    if (!devrt::DevicePresent() || !init_cuda()) {
        comms::cLog::Message("No graphics device found: the voxel engine works on the processor.");
        VoxelSculptToolState::UseCUDA = false;
        InitCpuCellDevice();
        return false;
    }
    SurfaceHooks::TriangulateBatch = DeviceTriangulateBatch;
    SculptHooks::DeviceShape = [](VolumeObject& v, float (*fn)(comms::cVec3), comms::cVec3 pos, const AABoundBox& box,
                                  int subtract, bool add, int type) {
        return v.CreateFuncShapeCUDA(fn, pos, box, subtract, add, false, false, type);
    };
    SculptHooks::DeviceSmoothing = [](VolumeObject& v, comms::cVec3 pos, float radius, float extra, int mode) {
        return v.PerformSmoothingCUDA(pos, radius, extra, mode);
    };
    return true;
}
