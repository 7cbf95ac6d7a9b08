/// The program in its own window for tests that end in the retopology tool: the scene shown
/// through the voxel room's frames, and a tear-down that also switches the tools off and empties
/// the retopology mesh and the debug overlay. Include it where InProcessProgram.h may be included.
#pragma once

#include "MC/render/DebugOverlay.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "retopo/tools/RetopoTool.h"
#include "tests/MC/volume/SceneLayers.h"
#include "tests/app/VoxelToolProgram.h"
#include "ui/tools/BasicTool.h"

class RetopoWindowProgram : public VoxelToolProgram {
protected:
    explicit RetopoWindowProgram(const char* scratchPrefix) : VoxelToolProgram(scratchPrefix) {}
    void TearDown() override {
        if (window) {
            BasicTool::DeactivateAll();
            m_RetopoTool.Mesh.Clear();
            ClearDbg();
        }
        VoxelToolProgram::TearDown();
    }
    /// A sphere volume "Sphere" of radius 18 about voxel (32, 32, 32), current, in a layer of the
    /// scene; answers its centre in the world.
    static comms::cVec3 AddSphereLayer() {
        VolumeObject* sphere = voltest::NewVolume("Sphere");
        voltest::NewLayer(&RootVTree, sphere);
        sphere->CreateSphere(comms::cVec3(32, 32, 32), 18, false, false);
        CurVObj = sphere;
        LastUsedVO = sphere;
        comms::cVec3 centre(32, 32, 32);
        sphere->TransformPt(centre);
        return centre;
    }
    /// The view around `centre` from `distance` away, through the voxel room's frames with the
    /// pointer parked at the bottom of the view, off the scene.
    static void ViewFromVoxelRoom(const comms::cVec3& centre, float distance) {
        comms::cFreeViewer* viewer = GetFreeViewer();
        ASSERT_NE(viewer, nullptr);
        viewer->Center = centre;
        viewer->Distance = distance;
        BasicTool::ActivateTool("VOX_SCULPT_TOOL");
        inprocess::MoveTo(cLinuxMain_GetClientWidth() / 2, cLinuxMain_GetClientHeight() - 40);
        Frames(6);
    }
};
