/// The program in its own window for tests that end in the retopology tool: the scene shown
/// through the voxel room's frames, and a tear-down that also switches the tools off and empties
/// the retopology mesh and the debug overlay; and a baked map as ImageMagick reads it. Include it
/// where InProcessProgram.h may be included.
#pragma once

#include "MC/render/DebugOverlay.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "retopo/tools/RetopoTool.h"
#include "tests/MC/volume/SceneLayers.h"
#include "tests/app/VoxelToolProgram.h"
#include "ui/tools/BasicTool.h"

#include <cstdio>
#include <string>
#include <vector>

/// A baked map as ImageMagick reads it: its size ("512 x 512"), and how many of its texels the
/// bake covered (all but the uncovered grey #808080) with their mean blue.
struct BakedMapPixels {
    std::string Size;
    int Covered = 0;
    double MeanBlue = 0;
};
inline BakedMapPixels ReadBakedMap(const std::string& path) {
    BakedMapPixels out;
    FILE* pipe = popen(("convert '" + path + "' -format '%w x %h\\n' info:; convert '" + path + "' -depth 8 rgba:-").c_str(), "r");
    if (pipe == nullptr) return out;
    char line[64] = {};
    int w = 0, h = 0;
    if (std::fgets(line, sizeof line, pipe) != nullptr && std::sscanf(line, "%d x %d", &w, &h) == 2 && w > 0 && h > 0) {
        out.Size = std::to_string(w) + " x " + std::to_string(h);
        std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4);
        if (std::fread(rgba.data(), 1, rgba.size(), pipe) == rgba.size()) {
            double blue = 0;
            for (size_t i = 0; i < rgba.size(); i += 4) {
                if (rgba[i] == 128 && rgba[i + 1] == 128 && rgba[i + 2] == 128) continue;
                blue += rgba[i + 2];
                ++out.Covered;
            }
            out.MeanBlue = out.Covered > 0 ? blue / out.Covered : 0;
        } else {
            out.Size += " (short)";
        }
    }
    pclose(pipe);
    return out;
}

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
    /// pointer parked at the bottom of the view, off the scene, until they found a volume visible.
    static void ViewFromVoxelRoom(const comms::cVec3& centre, float distance) {
        comms::cFreeViewer* viewer = GetFreeViewer();
        ASSERT_NE(viewer, nullptr);
        viewer->Center = centre;
        viewer->Distance = distance;
        BasicTool::ActivateTool("VOX_SCULPT_TOOL");
        ASSERT_TRUE(inprocess::PointerTo(cLinuxMain_GetClientWidth() / 2, cLinuxMain_GetClientHeight() - 40));
        Frames(6);
        ASSERT_TRUE(inprocess::FramesUntil([] { return VORenderQueue::LastVisTree.NValues > 0; }, testsupport::kEffectWaitMs,
                                           "the voxel room's frames finding a volume visible"));
    }
};
