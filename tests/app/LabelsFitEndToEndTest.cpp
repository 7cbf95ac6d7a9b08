// The labels of the program at its default layout, through its own start-up on a display of the
// test's own: every one-line label of the interface, its docks and the windows shown at start and
// with each tool of the tools panel fits its widget beside its check box or icon.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/Main.h"
#include "framework/render/TextHelpers.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/FrameWidget.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/InProcessProgram.h"
#include "tests/app/SecondProcess.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The width a one-line label has for its text: what the widget's drawing leaves after its
// margins, its check box or icon and the 4-pixel lead of left-aligned text.
float TextRoom(const TextWidget& t) {
    float room = t.Width - 2 - float(t.RightMargin + t.LeftMargin);
    if (t.CheckTarget != nullptr || t.RadioTarget != nullptr) room -= 16;
    if (t.IconTexture != -1) room -= float(t.IconWidth);
    if (t.Align == 0) room -= 4;
    return room;
}

// A value field's number is the value, not a label: its digits are the user's.
bool IsNumber(const char* text) {
    char* end = nullptr;
    std::strtod(text, &end);
    return end != text && *end == 0;
}

struct Labels {
    int Checked = 0;
    std::ostringstream Cut;
};

// The shown one-line labels under w, measured as their drawing measures them; those wider than
// their room are named.
void Measure(BaseWidget* w, Labels& labels) {
    if (w == nullptr || !w->Visible || w->Dead) return;
    if (auto* t = dynamic_cast<TextWidget*>(w)) {
        const char* text = t->Text.GetText();
        const bool onScreen = t->Width > 0 && t->ScreenX < cLinuxMain_GetClientWidth() &&
                              t->ScreenY < cLinuxMain_GetClientHeight() && t->ScreenX + t->Width > 0 &&
                              t->ScreenY + t->Height > 0;
        if (onScreen && text[0] != 0 && t->WrapWidth > 9999 && !IsNumber(text)) {
            int width = t->WrapWidth;
            DrawMultilineText(0, 0, text, t->TextSize, 0, width, 0, t->Align, false);
            ++labels.Checked;
            if (float(width) > TextRoom(*t))
                labels.Cut << "\"" << text << "\" (" << width << " px in " << TextRoom(*t) << "); ";
        }
    }
    for (int i = 0; i < w->SubWidgets.NValues; ++i) Measure(w->SubWidgets[i], labels);
}

// The labels of every widget tree the program draws: the interface, its docks and its windows.
void MeasureAll(Labels& labels) {
    std::vector<BaseWidget*> tops;
    for (BaseWidget* w : {PenInterface::WholeScreen, PenInterface::Root, PenInterface::RootDock}) {
        while (w != nullptr && w->GetParentWidget() != nullptr) w = w->GetParentWidget();
        if (w != nullptr && std::find(tops.begin(), tops.end(), w) == tops.end()) tops.push_back(w);
    }
    for (BaseWidget* top : tops) Measure(top, labels);
}

// The program with the data folder of the build tree, as the built program has it: its glyph
// fonts are made at build time, and without them every text measures nothing. The process keeps
// the font and glyph tables it loads (and their files' ids) for the rest of its run, so a later
// start with the shipped data folder would look for those files there: these run in a process of
// their own (the tests at the end).
class LabelsFitWithBuildData : public inprocess::ProgramTest {
protected:
    LabelsFitWithBuildData() : ProgramTest("morv_labelsfit") {}
    void SetUp() override {
        ASSERT_FALSE(scratch.Path().empty());
        ASSERT_EQ(chdir(scratch.Path().c_str()), 0);
        const std::string why = inprocess::Prepare(display.Name(), scratch.Path());
        if (!why.empty()) GTEST_SKIP() << why;
        comms::cIO::SetDefaultSourceFolder(MORV_BUILD_DIR "/data");
        ASSERT_TRUE(inprocess::StartWindow(window));
        inprocess::FinishStart();
        inprocess::Frames(4);
    }
};

TEST_F(LabelsFitWithBuildData, DISABLED_EveryLabelShownAtStartAndInEachToolsPanelFitsItsWidget) {
    inprocess::Frames(16);  // the docked panels and their strips settle in the first frames
    Labels start;
    MeasureAll(start);
    EXPECT_GT(start.Checked, 3) << "the start shows almost no labels: are the glyph fonts made?";
    EXPECT_EQ(start.Cut.str(), "");

    std::vector<std::string> tools;
    for (int i = 0; i < BasicTool::Tools.NValues; ++i) {
        BasicTool* tool = BasicTool::Tools[i];
        if (tool->CheckIfInToolPanel() && !tool->AlwaysActive) tools.push_back(tool->ToolName.GetText());
    }
    ASSERT_GT(tools.size(), 1u);
    for (const std::string& name : tools) {
        BasicTool::ActivateTool(name.c_str());
        inprocess::Frames(3);
        Labels withTool;
        MeasureAll(withTool);
        EXPECT_EQ(withTool.Cut.str(), "") << "with the tool " << name;
    }
}

// The shown button of the voxel tool's mode list with that text.
FrameWidget* ModeButton(BaseWidget* w, const char* text) {
    if (w == nullptr || !w->Visible || w->Dead) return nullptr;
    auto* f = dynamic_cast<FrameWidget*>(w);
    if (f != nullptr && std::strcmp(f->Text.GetText(), text) == 0) return f;
    for (int i = 0; i < w->SubWidgets.NValues; ++i)
        if (FrameWidget* found = ModeButton(w->SubWidgets[i], text)) return found;
    return nullptr;
}

// Each mode of the voxel tool opens its own options in the tool's window. Leaving some modes
// (Axial, Wrap, a merge never applied) asks whether to apply their work in a modal box, which
// would wait for an answer: the tool's silent mode answers yes. Logo is left out: entering it
// opens the file dialog for the logo picture.
TEST_F(LabelsFitWithBuildData, DISABLED_EachVoxelModesOptionsFitTheirWindow) {
    inprocess::Frames(16);
    BasicTool::ActivateTool("VOX_SCULPT_TOOL");
    inprocess::Frames(3);
    VoxelSculptToolState::SilentMode = true;
    const char* const modes[] = {"Grow",      "Smooth",  "Clay",      "Carve",     "Airbrush",    "Build",
                                 "Extrude",   "Spheres", "Branches",  "Rasp",      "Flatten",     "Pinch",
                                 "Follow",    "Measure", "Pick",      "Transpose", "Move",        "Hide",
                                 "Cut off",   "Copy",    "Transform", "Instances", "Axial",       "Cut and clone",
                                 "Clone",     "Split",   "Merge",     "Sketch",    "Curves",      "Snake",
                                 "Free spline", "Tube",  "Muscles",   "Primitives", "Text",       "Fill",
                                 "Wrap",      "Relief",  "Cloth"};
    for (const char* mode : modes) {
        FrameWidget* button = ModeButton(PenInterface::WholeScreen, mode);
        EXPECT_NE(button, nullptr) << "no mode button " << mode;
        if (button == nullptr) continue;
        button->CallCallbacks(EV_LBUTTONDOWN);
        button->CallCallbacks(EV_LBUTTONUP);
        inprocess::Frames(3);
        Labels labels;
        MeasureAll(labels);
        EXPECT_EQ(labels.Cut.str(), "") << "in the mode " << mode;
    }
    VoxelSculptToolState::SilentMode = false;
}

TEST(LabelsFitEndToEnd, EveryLabelShownAtStartAndInEachToolsPanelFitsItsWidget) {
    EXPECT_TRUE(morv_test::PassesInFreshProcess(
        "LabelsFitWithBuildData.DISABLED_EveryLabelShownAtStartAndInEachToolsPanelFitsItsWidget", nullptr, ""))
        << "its own process failed: see its output above";
}

TEST(LabelsFitEndToEnd, EachVoxelModesOptionsFitTheirWindow) {
    EXPECT_TRUE(
        morv_test::PassesInFreshProcess("LabelsFitWithBuildData.DISABLED_EachVoxelModesOptionsFitTheirWindow", nullptr, ""))
        << "its own process failed: see its output above";
}

} // namespace
