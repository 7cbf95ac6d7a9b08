// The retopology tool in the program's own window on a display of the test's own: a 2 x 2 patch
// built in its mesh, merged into the scene through the tool, is drawn in the paint room's frame
// where the empty scene showed only the background, and the merge leaves no temporary file.
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/tools/RetopoTool.h"
#include "MC/volume/VoxTreeBranch.h"
#include "paint/mesh/LayerInfo.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/retopo/tools/UVFixtures.h"
#include "ui/files/AskAboutUV.h"
#include "tests/support/FramePixels.h"
#include "tools/io/ImportQuestionHooks.h"
#include "tools/io/MeshConversionCheck.h"
#include "ui/tools/BasicTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"

namespace {

// The import's question answered as the user keeping the model's UVs would.
int KeepUVs(float& resolution, bool&, float&, bool&, int&, int&, PolyMesh*) {
    resolution = 0.002f;
    return 1;
}

class RetopoMergeWindow : public ProgramWindowFixture {
protected:
    RetopoMergeWindow() : ProgramWindowFixture("morv_retopomerge") {}
    void TearDown() override {
        if (window) {
            ImportQuestionHooks::AskAboutUV = kept;
            BasicTool::DeactivateAll();
            m_RetopoTool.Mesh.Clear();
        }
        ProgramWindowFixture::TearDown();
    }
    // Pixels of the middle quarter of the view that differ from the background.
    static int Covered() {
        ProgramFrames(3);
        const std::vector<unsigned long> frame = inprocess::Pixels();
        const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
        int n = 0;
        for (int y = 3 * h / 8; y < 5 * h / 8; ++y)
            for (int x = 3 * w / 8; x < 5 * w / 8; ++x) {
                const size_t at = size_t(y) * size_t(w) + size_t(x);
                if (at < frame.size() && !Near(frame[at], BackgroundAt(y, h))) ++n;
            }
        return n;
    }
    int (*kept)(float&, bool&, float&, bool&, int&, int&, PolyMesh*) = nullptr;
};

TEST_F(RetopoMergeWindow, AMergedPatchIsDrawnInThePaintRoomsFrame) {
    comms::cFreeViewer* viewer = GetFreeViewer();
    ASSERT_NE(viewer, nullptr);
    viewer->SetView(comms::cFreeViewer::OrthoView::NegZ);
    viewer->Center = comms::cVec3(1, 1, 0);
    viewer->Distance = 4;
    ASSERT_EQ(PMS.Faces.NValues, 0);
    const int empty = Covered();

    BasicTool::ActivateTool("RetopoTool");
    ASSERT_EQ(BasicTool::ActiveTool(), &m_RetopoTool);
    uvtest::UVGrid(m_RetopoTool.Mesh, 2);
    m_RetopoTool.Mesh.CalcFacesNormals();
    kept = ImportQuestionHooks::AskAboutUV;
    ImportQuestionHooks::AskAboutUV = KeepUVs;
    m_RetopoTool.MergeIntoScene(0);
    const std::string log = comms::cLog::GetLog()->ToCharPtr();
    ASSERT_EQ(PMS.Faces.NValues, 4) << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
    const std::filesystem::path temp = std::filesystem::path(scratch.Path()) / "Temp";
    EXPECT_TRUE(!std::filesystem::exists(temp) || std::filesystem::is_empty(temp)) << "no temporary file is left";

    // The paint room: the retopology tool's own drawing is off, the scene mesh shows.
    BasicTool::DeactivateAll();
    const int merged = Covered();
    const int quarter = (cLinuxMain_GetClientWidth() / 4) * (cLinuxMain_GetClientHeight() / 4);
    EXPECT_GT(merged, empty + quarter / 5) << "the merged patch covers the middle of the view, where the empty "
                                                "scene showed the background and the floor grid";
}

TEST_F(RetopoMergeWindow, PerTexelMergesAddThePatchAndSetTheCurrentLayer) {
    ASSERT_TRUE(ModalAnswers::Start());
    kept = ImportQuestionHooks::AskAboutUV;
    ImportQuestionHooks::AskAboutUV = KeepUVs;
    BasicTool::ActivateTool("RetopoTool");
    uvtest::UVGrid(m_RetopoTool.Mesh, 2);
    m_RetopoTool.Mesh.CalcFacesNormals();
    // The per-texel import confirms its settings once per merge.
    ModalAnswers::Script({{ModalAnswers::kEnter}});
    m_RetopoTool.MergeIntoSceneDP();
    ModalAnswers::Stop();
    ASSERT_EQ(PMS.Faces.NValues, 4);
    EXPECT_EQ(PMS.CurrLayer, 0);
    EXPECT_EQ(AskAboutUVStyle, 1) << "left at 1";
    for (void (RetopoTool::*merge)() : {&RetopoTool::MergeForDPExact, &RetopoTool::MergeForDP}) {
        const int faces = PMS.Faces.NValues;
        ModalAnswers::Script({{ModalAnswers::kEnter}});
        (m_RetopoTool.*merge)();
        ModalAnswers::Stop();
        EXPECT_EQ(PMS.Faces.NValues, faces + 4);
        EXPECT_EQ(PMS.CurrLayer, 1);
        EXPECT_EQ(AskAboutUVStyle, 0);
    }
    EXPECT_EQ(ModalAnswers::Texts().size(), 3u);
    ProgramFrames(3);
}

TEST_F(RetopoMergeWindow, WithoutAVolumeTheNormalMapMergeAsksNothingMoreAndKeepsOneNormalMapLayer) {
    ASSERT_TRUE(ModalAnswers::Start());
    kept = ImportQuestionHooks::AskAboutUV;
    ImportQuestionHooks::AskAboutUV = KeepUVs;
    VolumeObject* volume = CurVObj;
    CurVObj = nullptr;
    BasicTool::ActivateTool("RetopoTool");
    uvtest::UVGrid(m_RetopoTool.Mesh, 2);
    m_RetopoTool.Mesh.CalcFacesNormals();
    auto named = [](const char* name) {
        int n = 0;
        for (int k = 0; k < PMS.Layers.NValues; ++k)
            n += PMS.Layers[k]->Name.GetText() != nullptr && std::string(PMS.Layers[k]->Name.GetText()) == name;
        return n;
    };
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // Only the per-texel import's settings are confirmed: no occlusion question.
        ModalAnswers::Script({{ModalAnswers::kEnter}});
        m_RetopoTool.MergeIntoScene(2);
        ModalAnswers::Stop();
        EXPECT_EQ(PMS.Faces.NValues, 4 * run);
        EXPECT_EQ(PMS.CurrLayer, 1);
        EXPECT_EQ(named("Normalmap"), 1) << "the scene's normal-map layer is reused";
        EXPECT_EQ(named("BakedOcclusion"), 0) << "no volume, no occlusion";
        EXPECT_FALSE(AcceptWrong);
    }
    EXPECT_EQ(ModalAnswers::Texts().size(), 2u);
    CurVObj = volume;
    ProgramFrames(3);
}

} // namespace
