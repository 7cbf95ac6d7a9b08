// The automatic retopology wizard's remesh as the program wires it at start-up, on a system
// without OpenBLAS: one box names the missing library and says the solves run on the slower
// reference BLAS, the remesh still makes its quad layer, and a second remesh shows no second box.
#include "app/AppFrame.h"
#include "tests/app/StartedProgram.h"

#include "MC/surface/QuadWizard.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeCell.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/Main.h"
#include "framework/platform/ShowMessageBox.h"
#include "retopo/quad/solver/BlasLibrary.h"
#include "retopo/tools/RetopoTool.h"
#include "tests/MC/sculpt/SculptFixture.h"
#include "tests/MC/volume/SceneLayers.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/TextManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> s_Boxes;

int RecordBox(const char* text, const char*, const char* const*, int, int) {
    s_Boxes.emplace_back(text);
    return 1;
}

void Frames(int n) {
    for (int i = 0; i < n; ++i) comms::cMain_OnRender(comms::cRect(0, 0, 800, 600));
}

// The wizard's remesh of a sphere volume: the faces of the retopology mesh after it.
int RemeshSphere(const char* name) {
    VolumeObject* sphere = voltest::NewVolume(name);
    voltest::NewLayer(&RootVTree, sphere);
    sculpttest::MakeSphere(*sphere, 0, 16, -3, 2);
    ForEachCell(*sphere, [&](const tri_DWORD& k, const VolumeCell*) { sphere->MarkDirtyCell(k.x, k.y, k.z, false); });
    CurVObj = sphere;
    sphere->UpdateMesh(false);
    VxQPR2.IntermediateKFaces = 10;
    VxQPR2.ApproxPolycount = 600;
    QuadWizard3(1);
    Frames(2);
    return m_RetopoTool.Mesh.Faces.NValues;
}

}  // namespace

TEST(SolverBlasEndToEnd, AMissingOpenBlasIsNamedInOneBoxAndTheRemeshStillRuns) {
    TempFolder temp("morv_solverblas");
    const ProgramEnd end;
    ASSERT_NE(StartProgramIn(temp.Path()), nullptr);
    Frames(1);
    const char* missing = "libopenblas-not-installed.so.0";
    SetOpenBlasFileForTests(missing);
    const auto shown = comms::cMessageBoxHost::s_Show;
    comms::cMessageBoxHost::s_Show = RecordBox;

    const int first = RemeshSphere("Volume1");
    ASSERT_EQ(s_Boxes.size(), 1u);
    EXPECT_NE(s_Boxes[0].find(missing), std::string::npos) << s_Boxes[0];
    EXPECT_NE(s_Boxes[0].find(TextManager::GetText(kOpenBlasMissingTextId)), std::string::npos) << s_Boxes[0];
    EXPECT_GT(first, 200);

    EXPECT_GT(RemeshSphere("Volume2"), first) << "the second layer joins the first";
    EXPECT_EQ(s_Boxes.size(), 1u);
    comms::cMessageBoxHost::s_Show = shown;
    SetOpenBlasFileForTests(nullptr);
}
