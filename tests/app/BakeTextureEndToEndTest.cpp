// Texture baking from the retopology room in the program's own window: a sphere shown by the
// voxel room's frames, its voxel retopology, seams and unwrap, then "BakeTexture" with its dialog
// answered writes a 512 x 512 tangent-space normal map that ImageMagick reads, its covered texels
// facing outwards (blue high), and the temporary mesh goes again.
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
#include "retopo/tools/BakeParams.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/VoxelRetopo.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/MC/volume/SceneLayers.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoMaster.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/app/RetopoWindowProgram.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class BakeTextureWindow : public RetopoWindowProgram {
protected:
    BakeTextureWindow() : RetopoWindowProgram("morv_bakewindow") {}
};

TEST_F(BakeTextureWindow, TheUnwrappedRetopologyMeshBakesANormalMapOfTheSphere) {
    ASSERT_TRUE(inprocess::Focus(400, 300));
    ViewFromVoxelRoom(AddSphereLayer(), 120);
    BasicTool::ActivateTool("RetopoTool");
    Frames(4);
    ASSERT_TRUE(ModalAnswers::Start());
    ModalAnswers::Script({{ModalAnswers::kEscape}});
    RtpVox();
    ModalAnswers::Stop();
    m_RetopoTool.AutoEdges();
    m_RetopoTool.Unwrap();
    Frames(2);
    ASSERT_GT(m_RetopoTool.Mesh.UVVerts.NValues, 0) << "the unwrap gave the mesh UVs";

    const std::string map = (std::filesystem::temp_directory_path() / "morv_bakewindow_n.png").string();
    std::remove(map.c_str());
    ModalAnswers::Script({{ModalAnswers::kEnter, [&](BaseClass* o) {
                               auto* p = dynamic_cast<BakeParams*>(o);
                               ASSERT_NE(p, nullptr) << "the dialog shows the bake settings";
                               EXPECT_TRUE(p->SmoothMesh) << "a bake from the retopology room smooths";
                               p->TexSizeX = p->TexSizeY = 0;
                               p->TangentNormalMap.Assign(map.c_str());
                               p->CreatePadding = false;
                           }}});
    m_RetopoTool.BakeTexture();
    ModalAnswers::Stop();
    ASSERT_TRUE(std::filesystem::exists(map));
    const BakedMapPixels read = ReadBakedMap(map);
    EXPECT_EQ(read.Size, "512 x 512");
    ASSERT_GT(read.Covered, 1000) << "the islands cover texels";
    EXPECT_GT(read.MeanBlue, 230.0);
    std::remove(map.c_str());
    const std::filesystem::path temp = std::filesystem::path(GetSafeUserFolder("Temp/"));
    EXPECT_FALSE(std::filesystem::exists(temp / "BakeRetopoMesh.obj"));
}

} // namespace
