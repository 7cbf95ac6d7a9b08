// The voxel tool's option groups per mode and its option defaults.
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/VoxelToolClassMask.h"
#include "MC/tool/VoxelToolOptionHooks.h"
#include "ui/tools/PenSelection.h"

#include <gtest/gtest.h>

namespace {

using S = VoxelSculptToolState;
using H = VoxelToolOptionHooks;

// Every test starts from the initial option values and idle services.
class VoxelToolMask : public ::testing::Test {
protected:
    void TearDown() override {
        S::MergeAsSkin = S::MergeToSeparateInstances = S::RunBrushAlongCurve = false;
        S::TransformMode = 1;
        S::TRN_MODE = 0;
        S::BorderStyle = 0;
        PenSelectionState::SelectionMode = 0;
        H::SupportRectSurfDistortion = nullptr;
        H::ClothSimulationRuns = nullptr;
        H::CurvesBoxCurrentCurve = nullptr;
    }
};

TEST_F(VoxelToolMask, DefaultsPerMode) {
    struct Case {
        int mode;
        unsigned mask;
    };
    const Case cases[] = {
        {30, 0xA0102},      // merge: gizmo box, not the angle sliders
        {0, 0x801},         {5, 0x801},       {12, 0xA00},      {13, 0xC00},
        {22, 0x80080000},   {39, 0x10000000}, {33, 0x8},        {34, 0x4},
        {32, 0x120},        {38, 0x1000100},  {8, 0x80},        {9, 0x1000},
        {10, 0x1000},       {31, 0x2000},     {16, 0x4000},     {21, 0x80000},
        {23, 0x40100},      {24, 0x100100},   {37, 0x800100},   {25, 0x2000100},
        {40, 0x801},        {1, 0x1},         {57, 0x1},
    };
    for (const Case& c : cases) EXPECT_EQ(VoxelToolClassMask(c.mode, false), c.mask) << "mode " << c.mode;
    EXPECT_EQ(VoxelToolClassMask(30, true), 0xFFFFFFFFu);
}

TEST_F(VoxelToolMask, MergeModeFollowsItsSettings) {
    S::TransformMode = 0;
    EXPECT_EQ(VoxelToolClassMask(30, false), 0x4020103u);  // sliders and shifts, plain bit
    S::MergeToSeparateInstances = true;
    S::MergeAsSkin = true;
    EXPECT_EQ(VoxelToolClassMask(30, false), 0xC010103u);
    EXPECT_EQ(VoxelToolClassMask(22, false), 0x80080001u);
}

TEST_F(VoxelToolMask, StatefulModes) {
    S::TRN_MODE = 3;
    EXPECT_EQ(VoxelToolClassMask(16, false), 0xC000u);
    H::ClothSimulationRuns = [] { return true; };
    EXPECT_EQ(VoxelToolClassMask(39, false), 0x20000000u);
    H::CurvesBoxCurrentCurve = [] { return 2; };
    EXPECT_EQ(VoxelToolClassMask(32, false), 0x140u);
    S::RunBrushAlongCurve = true;
    EXPECT_EQ(VoxelToolClassMask(32, false), 0x40000100u);
}

TEST_F(VoxelToolMask, SelectionBorderGroups) {
    PenSelectionState::SelectionMode = 1;
    EXPECT_EQ(VoxelToolClassMask(12, false), 0x200A00u);
    EXPECT_EQ(VoxelToolClassMask(28, false), 0x1u);  // the rectangle modes keep their own panel
    S::BorderStyle = 2;
    EXPECT_EQ(VoxelToolClassMask(1, false), 0x600001u);
    H::SupportRectSurfDistortion = [] { return true; };
    EXPECT_EQ(VoxelToolClassMask(1, false), 0x1u);
}

TEST(VoxelToolDefaults, InitialValues) {
    EXPECT_TRUE(S::UseCUDA);
    EXPECT_TRUE(S::MoveBasedGrowth);
    EXPECT_TRUE(S::cmExtrudeMode);
    EXPECT_EQ(S::ShadersState, 7);
    EXPECT_EQ(S::LastPickObjID, -1);
    EXPECT_EQ(S::NumAxialClones, 4);
    EXPECT_EQ(S::SketchPreSmoothSteps, 6);
    EXPECT_FLOAT_EQ(S::SplitBorderWidth, 2.5f);
    EXPECT_FLOAT_EQ(S::TextThickness, 8.0f);
    for (bool inverted : S::InvertAtoolAction) EXPECT_FALSE(inverted);
}

}  // namespace

// The registered options, their preset file and the per-mode preset names.
#include "ClassEngine/reflection/Enumerators.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/VoxelToolPresets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

std::set<std::string> ShownMembers(VoxelSculptTool& tool) {
    std::set<std::string> names;
    const int n = tool.GetAmountOfElements();
    for (int i = 0; i < n; ++i) names.insert(tool.GetElementID(i));
    return names;
}

class VoxelToolOptionFile : public VoxelToolMask {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/morv-voxopts-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        file = folder + "/ToolsPresets/VoxelToolSets.xml";
    }
    void TearDown() override {
        S::CurrentMode = 0;
        S::Spacing = 1;
        S::cmMoveMode = false;
        VoxelToolMask::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string Text() const {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Put(const std::string& text) const {
        std::ofstream(file, std::ios::trunc) << text;
    }
    std::string folder, file;
    VoxelSculptTool tool;
};

TEST_F(VoxelToolOptionFile, MergePanelFollowsItsSettings) {
    S::CurrentMode = 30;
    EXPECT_EQ(tool.GetClassMask(), 0xA0102u);
    EXPECT_FALSE(tool.ShouldSaveInShortForm());
    std::set<std::string> shown = ShownMembers(tool);
    EXPECT_EQ(shown.count("MrgYaw"), 0u);
    EXPECT_EQ(shown.count("MergeAsSkin"), 1u);
    EXPECT_EQ(shown.count("ExtraIntanceDensity"), 0u);
    S::TransformMode = 0;
    shown = ShownMembers(tool);
    for (const char* name : {"MrgYaw", "MrgRollJitter", "ShiftX", "ShiftZ"}) EXPECT_EQ(shown.count(name), 1u) << name;
    S::MergeToSeparateInstances = true;
    shown = ShownMembers(tool);
    EXPECT_EQ(shown.count("MergeToSeparateVolumes"), 0u);
    EXPECT_EQ(shown.count("MergeAsSkin"), 0u);
    for (const char* name : {"ExtraIntanceDensity", "RespectNegativeVolumes", "CutThroughVolumes"})
        EXPECT_EQ(shown.count(name), 1u) << name;
    S::CurrentMode = 32;
    shown = ShownMembers(tool);
    EXPECT_EQ(shown.count("xRotate::1"), 1u);
    EXPECT_EQ(shown.count("SplOverallRotation"), 1u);
    EXPECT_EQ(shown.count("Spacing"), 0u);
}

TEST_F(VoxelToolOptionFile, ChoiceListsGetTheirEntriesOnce) {
    tool.GetAmountOfElements();
    VoxelSculptTool other;
    other.GetAmountOfElements();
    Enumerator* trn = ENUM.Get("TRN_MODE");
    ASSERT_NE(trn, nullptr);
    EXPECT_EQ(trn->GetAmount(), 5);
    EXPECT_EQ(ENUM.Get("CURV_PROF_3D")->GetAmount(), 12);
    EXPECT_EQ(ENUM.Get("VOXBORDERSTYLE")->GetAmount(), 3);
}

TEST_F(VoxelToolOptionFile, EveryOptionGoesToTheFileAndComesBack) {
    S::CurrentMode = 12;  // a mode that shows almost nothing
    S::Spacing = 3.5f;
    S::TRN_MODE = 3;
    S::cmMoveMode = true;
    ASSERT_TRUE(WriteVoxelToolSets(tool, file.c_str()));
    EXPECT_FALSE(S::ShowAllMembers);
    const std::string text = Text();
    EXPECT_LT(text.find("<InstInSubtree>"), text.find("<BorderStyle>"));  // registration order
    EXPECT_LT(text.find("<BorderStyle>"), text.find("<TextThickness>"));
    EXPECT_NE(text.find("<Spacing>"), std::string::npos);

    S::Spacing = 1;
    S::TRN_MODE = 0;
    S::cmMoveMode = false;
    ASSERT_TRUE(ReadVoxelToolSets(tool, file.c_str()));
    EXPECT_FLOAT_EQ(S::Spacing, 3.5f);
    EXPECT_EQ(S::TRN_MODE, 3);
    EXPECT_TRUE(S::cmMoveMode);
    EXPECT_FALSE(S::ShowAllMembers);
}

// The file is outside input: a damaged one is refused whole and the current values stay.
TEST_F(VoxelToolOptionFile, DamagedOrMissingFileKeepsTheOptions) {
    EXPECT_FALSE(ReadVoxelToolSets(tool, file.c_str()));  // missing: first run
    S::Spacing = 2;
    ASSERT_TRUE(WriteVoxelToolSets(tool, file.c_str()));
    const std::string good = Text();
    S::Spacing = 7;
    const std::string damaged[] = {
        good.substr(0, good.size() / 2),                        // cut short
        "<OtherTool><Spacing>4</Spacing></OtherTool>",          // another record
        "<VoxelSculptTool><Spacing>4</Spacing></Wrong>",        // broken nesting
        "",                                                     // empty
    };
    for (const std::string& text : damaged) {
        Put(text);
        EXPECT_FALSE(ReadVoxelToolSets(tool, file.c_str())) << text;
        EXPECT_FLOAT_EQ(S::Spacing, 7) << text;
        EXPECT_FALSE(S::ShowAllMembers);
    }
}

TEST(VoxelModePresets, Names) {
    EXPECT_EQ(VoxelModePresetName(3), "VOXTOOL_#03");
    EXPECT_EQ(VoxelModePresetName(40), "VOXTOOL_#40");
    EXPECT_EQ(VoxelModePresetName(183), "VOXTOOL_#183");
}

}  // namespace
