// The retopology tool's "Retopo" menu: its header and the order of its lines with and without
// the Ptex merges, the check lines bound to the merge switches, a click running its command, and
// the lines it adds to the "Popups" windows menu before the voxel tool's.
#include "tests/ui/tools/PaintUndoSupport.h"

#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/UVUndo.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/retopo/mesh/MeshFixtures.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"

#include "tests/ui/widgets/MenuLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using menulines::LineNamed;
using menulines::Lines;

class RetopoMenu : public putest::PaintUndo {
protected:
    void SetUp() override {
        PaintUndo::SetUp();
        UndoMaster::RegisterUndoMaker(new UV_Undo);
        // An earlier test's scene clear may have left its widget deletion pass open, which stops
        // every menu click until the program's next frame ends it: this is that frame's end.
        GlobalProcessWidgets();
    }
    void TearDown() override {
        PenInterface::AllowPtex = true;
        m_RetopoTool.Mesh.Clear();
        PaintUndo::TearDown();
    }
    TextMenu* Build(BaseWidget& bar) {
        const int width = m_RetopoTool.CreateCustomMenu(&bar, 40);
        if (bar.SubWidgets.NValues != 1) return nullptr;
        auto* header = dynamic_cast<TextWidget*>(bar.SubWidgets[0]);
        if (header == nullptr || header->SubWidgets.NValues != 1) return nullptr;
        EXPECT_EQ(header->X, 40);
        EXPECT_EQ(width, int(header->Width + 4));
        return dynamic_cast<TextMenu*>(header->SubWidgets[0]);
    }
};

TEST_F(RetopoMenu, TheMenuHoldsItsLinesInOrderWithThePtexMergesOnlyWhenAllowed) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";  // the sub-menu arrow needs a render device
    const std::vector<std::string> head = {"ImportRawMesh", "ExportRawMesh", "ExportSelected", "UseCurrMesh",
                                           "SelectFaces", "Unwrap", "Close_Holes", "ClearTopoMesh", "ApplyTopoSubdiv",
                                           "ApplyTopoSmooth", "ApplyTopoSymm", "ApplyTopoSymmCurr", "BakeTexture",
                                           "MergeSelectedOnly", "MergeCoarsedMesh"};
    const std::vector<std::string> ptex = {"MergeIntoScenePtex", "MergeHullIntoScenePtex", "MergePatchIntoScenePtex"};
    const std::vector<std::string> tail = {"MergeIntoScene", "MergeHullIntoScene", "MergePatchIntoScene",
                                           "MergeForDPNM", "MergePatchIntoSceneDP", "STORE_RETOPO_MESH", "RESTORE_RETOPO_MESH"};
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "Ptex allowed" : "no Ptex");
        PenInterface::AllowPtex = allowed;
        BaseWidget bar;
        TextMenu* menu = Build(bar);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->IsTopMenu);
        std::vector<std::string> expected = head;
        if (allowed) expected.insert(expected.end(), ptex.begin(), ptex.end());
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(Lines(*menu), expected);
        EXPECT_EQ(LineNamed(*menu, "MergeSelectedOnly")->CheckTarget, &RetopoToolState::MergeOnlySelected);
        EXPECT_EQ(LineNamed(*menu, "MergeCoarsedMesh")->CheckTarget, &RetopoToolState::MergeCoarsedMesh);
    }

    // A click on "ClearTopoMesh" clears the mesh as one undo step.
    retopotest::Cube(m_RetopoTool.Mesh);
    BaseWidget bar;
    TextMenu* menu = Build(bar);
    ASSERT_NE(menu, nullptr);
    LineNamed(*menu, "ClearTopoMesh")->CallCallbacks(EV_LBUTTONDOWN);
    EXPECT_EQ(m_RetopoTool.Mesh.Faces.NValues, 0);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
}

TEST_F(RetopoMenu, ThePopupsMenuGetsTheGroupsAndPreviewLinesFirst) {
    for (const char* name : {"Help", "popups"}) {
        TextMenu menu(0, 0, "W");
        menu.Init();
        m_RetopoTool.CreateToolSpecificWindows(&menu, name);
        EXPECT_TRUE(Lines(menu).empty()) << name;
    }
    TextMenu menu(0, 0, "W");
    menu.Init();
    m_RetopoTool.CreateToolSpecificWindows(&menu, "Popups");
    const std::vector<std::string> lines = Lines(menu);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "RetopoGroups");
    EXPECT_EQ(lines[1], "UV_PREV");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "VoxTree"), lines.end()) << "then the voxel tool's lines";
}

TEST_F(RetopoMenu, TheBakeWithoutUVsAndTheSharpEdgeQuestionAnswerAsAsked) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    InitStdButtons();
    retopotest::Cube(m_RetopoTool.Mesh);
    ModalAnswers::Script({{ModalAnswers::kEnter}});
    m_RetopoTool.BakeTexture();
    ASSERT_EQ(ModalAnswers::Texts().size(), 1u);
    EXPECT_NE(ModalAnswers::Texts()[0].find(TextManager::GetText("BAKING_REQUIRES_UV_SET")), std::string::npos);
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    ModalAnswers::Stop();

    // Cancelled, the selection stays; confirmed at 45 degrees, every cube edge is sharp.
    ModalAnswers::Script({{ModalAnswers::kEscape}});
    m_RetopoTool.seSelSharp();
    ModalAnswers::Stop();
    EXPECT_EQ(m_RetopoTool.Mesh.SelEdges.NValues, 0);
    ModalAnswers::Script({{ModalAnswers::kEnter, [](BaseClass* o) { static_cast<EnterAngle*>(o)->CreaseAngle = 45; }}});
    m_RetopoTool.seSelSharp();
    ASSERT_EQ(ModalAnswers::Objects().size(), 3u);
    EXPECT_EQ(ModalAnswers::Objects()[2], &EAN);
    EXPECT_EQ(m_RetopoTool.Mesh.SelEdges.NValues, 12);
    EAN.CreaseAngle = 60;
    ModalAnswers::Stop();
}

} // namespace
