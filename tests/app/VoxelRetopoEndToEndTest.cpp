// Voxel retopology in the program's own window on a display of the test's own: a sphere shown by
// the voxel room's frames, the retopology tool chosen from the registry, then the voxel
// retopology: the placement's question is asked, the retopology mesh holds the coarse piece on
// the sphere's surface, the frames build its render data, and no temporary model stays.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "MC/render/DebugOverlay.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/CompatFiles.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/VoxelRetopo.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/MC/volume/SceneLayers.h"
#include "tests/app/SphereFrameChange.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoMaster.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/app/RetopoWindowProgram.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

class VoxelRetopoWindow : public RetopoWindowProgram {
protected:
    VoxelRetopoWindow() : RetopoWindowProgram("morv_voxretopo") {}
};

TEST_F(VoxelRetopoWindow, TheVisibleSphereBecomesACoarseRetopologyMeshOnItsSurface) {
    ASSERT_TRUE(inprocess::Focus(400, 300));
    const comms::cVec3 centre = AddSphereLayer();
    // The voxel room's frames find the sphere visible; then the retopology tool takes over.
    ViewFromVoxelRoom(centre, 120);
    ASSERT_GT(VORenderQueue::LastVisTree.NValues, 0) << "the frames found the sphere visible";
    BasicTool::ActivateTool("RetopoTool");
    ASSERT_EQ(BasicTool::ActiveTool(), &m_RetopoTool);
    Frames(4);
    const int facesBefore = m_RetopoTool.Mesh.Faces.NValues;
    const std::vector<unsigned long> bare = inprocess::Pixels();

    ASSERT_TRUE(ModalAnswers::Start());
    ModalAnswers::Script({{ModalAnswers::kEscape}});  // the placement asks whether to snap: no
    RtpVox();
    ModalAnswers::Stop();
    ASSERT_EQ(ModalAnswers::Texts().size(), 1u);
    EXPECT_NE(ModalAnswers::Texts()[0].find("Snap the vertices"), std::string::npos) << ModalAnswers::Texts()[0];
    EXPECT_GT(m_RetopoTool.Mesh.Faces.NValues, facesBefore + 50) << "the coarse piece is in the retopology mesh";
    ClusteredMesh& mesh = m_RetopoTool.Mesh;
    for (int v = 0; v < mesh.Verts.NValues; ++v) {
        if (!mesh.VertAlive(unsigned(v))) continue;
        EXPECT_NEAR((mesh.Verts[v] - centre).Length(), 18.0f, 1.5f) << v;
    }
    ClearDbg();
    Frames(4);
    EXPECT_GT(mesh.DisplayMeshes.NValues, 0) << "the frames built the new piece's render data";
    EXPECT_FALSE(mesh.Modified);
    // Its faces and wires show over the sphere, all over its outline.
    ASSERT_NE(PickingHooks::WorldToScreenSpace, nullptr);
    const SphereFrameChange change = ChangeOverSphere(bare, inprocess::Pixels(), cLinuxMain_GetClientWidth(),
                                                      cLinuxMain_GetClientHeight(), centre, 18, GetFreeViewer()->Right);
    for (int k = 0; k < 4; ++k) EXPECT_GT(change.quarters[k], 0.2) << "quarter " << k << " of the sphere";
    EXPECT_LT(change.around, 0.02) << "beside the sphere";
    // The temporary model went with the placement.
    const std::filesystem::path temp = std::filesystem::path(GetSafeUserFolder("Temp/"));
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(temp, ec))
        EXPECT_NE(entry.path().filename().string().rfind("voxretopo-", 0), 0u) << entry.path();
}

} // namespace
