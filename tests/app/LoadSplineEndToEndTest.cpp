// The outline loader and the voxel text mode's slab mesh in the program's own window on a display
// of the test's own, as the start-up wires them: the spline toolbar's "LoadSpl" line, with the open
// dialog answered by the test with a square SVG, makes the square the curve selection, fitted into
// the free work area, and the next frames draw it at the fitted square's columns and size; the
// text hook the voxel text mode runs every frame writes "Temp/text.obj" once per change of the
// text, and the OBJ reader loads what it wrote.
#include "MC/tool/VoxelCurveHooks.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/CompatFiles.h"
#include "tools/curves/TextTool.h"
#include "ui/tools/PenSelection.h"
#include "ui/tools/SelectionSpline.h"
#include "ui/widgets/FileDialogHooks.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"

namespace {

using S = PenSelectionState;
using Frame = std::vector<unsigned long>;

std::string& Chosen() {
    static std::string path;
    return path;
}

class LoadSplineWindow : public ProgramWindowFixture {
protected:
    LoadSplineWindow() : ProgramWindowFixture("morv_loadspline") {}
    void TearDown() override {
        if (window) {
            S::SelPoints.Clear();
            S::SelectionMode = 0;
        }
        ProgramWindowFixture::TearDown();
    }

    // The outline's green, half-transparent over the view.
    static bool Green(unsigned long p) {
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        return g > r + 40 && g > b + 40;
    }
};

TEST_F(LoadSplineWindow, TheToolbarsLoadSplWithASquareSvgSelectsAndDrawsTheFittedSquare) {
    ProgramFrames(2);
    ASSERT_NE(SplineMenuTmb, nullptr) << "the frames made no spline toolbar";
    const std::string name = std::string("$") + TextManager::GetText("LoadSpl");
    BaseWidget* load = SplineMenuTmb->Find(name.c_str(), true);
    ASSERT_NE(load, nullptr) << "no " << name << " line in the spline toolbar's menu";

    const std::string svg = scratch.Path() + "/square.svg";
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                          "<rect x='20' y='20' width='60' height='60'/></svg>";
    const Frame before = inprocess::Pixels();
    Chosen() = svg;
    auto* const startupDialog = FileDialogHooks::ShowFileDialog;
    FileDialogHooks::ShowFileDialog = [](const FileDialogRequest& dialog, char*, int, bool, std::string& chosen) {
        const bool offersSvg = std::any_of(dialog.Filters.begin(), dialog.Filters.end(),
                                           [](const auto& f) { return f.second == "*.svg"; });
        if (!offersSvg || dialog.Save) return false;
        chosen = Chosen();
        return true;
    };
    load->CallCallbacks(EV_LBUTTONDOWN);
    FileDialogHooks::ShowFileDialog = startupDialog;

    ASSERT_EQ(S::SelectionMode, 5) << "the loaded square is not the curve selection";
    ASSERT_EQ(S::SelPoints.NValues, 5);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < S::SelPoints.NValues; ++i) {
        minX = std::min(minX, S::SelPoints[i].x), maxX = std::max(maxX, S::SelPoints[i].x);
        minY = std::min(minY, S::SelPoints[i].y), maxY = std::max(maxY, S::SelPoints[i].y);
    }
    // Fitted with its proportions into the middle half of the free work area.
    BaseWidget* dock = WidgetInterfaceHooks::EmptyDock != nullptr ? WidgetInterfaceHooks::EmptyDock() : nullptr;
    ASSERT_NE(dock, nullptr);
    const float side = std::min(dock->Width, dock->Height) / 2;
    EXPECT_NEAR(maxX - minX, side, 1e-3);
    EXPECT_NEAR(maxY - minY, side, 1e-3);
    EXPECT_NEAR((minX + maxX) / 2, dock->ScreenX + dock->Width / 2, 1e-3);
    EXPECT_NEAR((minY + maxY) / 2, dock->ScreenY + dock->Height / 2, 1e-3);

    ProgramFrames(3);
    ASSERT_EQ(S::SelectionMode, 5) << "the frames dropped the curve selection";
    const Frame after = inprocess::Pixels();
    ASSERT_EQ(after.size(), before.size());
    // The outline as the frame shows it: the box of the pixels that turned green, at the fitted
    // square's place (window rows downward, as the points are; a mirrored outline would sit
    // higher on a window whose free work area has unequal margins above and below).
    const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            if (!Green(after[i]) || Green(before[i])) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << "the frame shows no outline";
    EXPECT_NEAR(left, minX, 1.5);
    EXPECT_NEAR(right, maxX, 1.5);
    EXPECT_NEAR(top, minY, 1.5);
    EXPECT_NEAR(bottom, maxY, 1.5);
}

TEST_F(LoadSplineWindow, TheVoxelTextModeWritesTheTextMeshOncePerTextChangeAndTheObjReaderLoadsIt) {
    ASSERT_NE(VoxelCurveHooks::ProcessText3D, nullptr);
    // Where the file layer puts the name the voxel text mode loads.
    comms::cStr where = comms::cIO::EnsureAbsolutePath(GetSafeFolder("Temp/text.obj"));
    comms::cIO::ReplaceReadPath(&where);
    const std::string obj = where.m_Str;
    const auto faces = [&obj] {
        std::unique_ptr<comms::cMeshConatainer> mesh(comms::cMeshIO::LoadMesh(obj.c_str()));
        return mesh != nullptr ? mesh->GetPolyCount() : -1;
    };
    const std::string kept = m_TextTool.TypeTextThere.GetText();
    m_TextTool.TypeTextThere.Assign("I");
    std::filesystem::remove(obj);
    EXPECT_TRUE(VoxelCurveHooks::ProcessText3D(8));
    ASSERT_TRUE(std::filesystem::exists(obj)) << obj << " was not written";
    const int one = faces();
    EXPECT_GT(one, 0) << "the OBJ reader does not load " << obj;

    // The same text and thickness in the next frames: nothing is written again.
    std::filesystem::remove(obj);
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(VoxelCurveHooks::ProcessText3D(8));
    EXPECT_FALSE(std::filesystem::exists(obj)) << "the unchanged text was written again";

    m_TextTool.TypeTextThere.Assign("II");
    EXPECT_TRUE(VoxelCurveHooks::ProcessText3D(8));
    ASSERT_TRUE(std::filesystem::exists(obj)) << "the changed text was not written";
    EXPECT_GT(faces(), one) << "the second letter's faces are not in the mesh";
    EXPECT_FALSE(VoxelCurveHooks::ProcessText3D(8));
    m_TextTool.TypeTextThere.Assign(kept.c_str());
}

} // namespace
