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
    // The options and hooks are static, so a change made by one test outlives that test's fixture
    // object. This puts back just what the mask tests change; a test that touches another static
    // has to restore it itself or in a derived fixture. TransformMode goes back to 1, not 0,
    // because DefaultsPerMode expects the gizmo box for mode 30.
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

// There is no setup: the test runs on what static initialization or the previous TearDown left.
// Modes whose mask depends on a setting, such as 16, 30, 32 and 39, therefore appear here with
// that setting at its default, and the tests below switch the settings one after another.
TEST_F(VoxelToolMask, DefaultsPerMode) {
    struct Case {
        int mode;
        // The expected union of group bits. 0xA0102, for instance, is 0x80000 + 0x20000 + 0x100 +
        // 0x2, so the merge panel is put together from four groups.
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
    // With the second argument true the mode no longer limits the result: all 32 bits are set, so
    // each group takes part.
    EXPECT_EQ(VoxelToolClassMask(30, true), 0xFFFFFFFFu);
}

TEST_F(VoxelToolMask, MergeModeFollowsItsSettings) {
    S::TransformMode = 0;
    // Against the default 0xA0102, the bit 0x80000 goes and 0x4000000 and 0x1 come in, which gives
    // 0x4020103.
    EXPECT_EQ(VoxelToolClassMask(30, false), 0x4020103u);  // sliders and shifts, plain bit
    S::MergeToSeparateInstances = true;
    S::MergeAsSkin = true;
    // The two settings together replace 0x20000 by 0x10000 and add 0x8000000, so 0x4020103 becomes
    // 0xC010103.
    EXPECT_EQ(VoxelToolClassMask(30, false), 0xC010103u);
    // Mode 22 reacts differently from mode 30 to the same settings: it keeps 0x80000 and only
    // gains the plain bit 0x1.
    EXPECT_EQ(VoxelToolClassMask(22, false), 0x80080001u);
}

TEST_F(VoxelToolMask, StatefulModes) {
    S::TRN_MODE = 3;
    // The value 3 adds 0x8000 to the 0x4000 that mode 16 has by default.
    EXPECT_EQ(VoxelToolClassMask(16, false), 0xC000u);
    H::ClothSimulationRuns = [] { return true; };
    // A running simulation swaps the group instead of adding one: 0x10000000 is replaced by
    // 0x20000000.
    EXPECT_EQ(VoxelToolClassMask(39, false), 0x20000000u);
    H::CurvesBoxCurrentCurve = [] { return 2; };
    // The current curve's value decides between two groups: with 2 the bit 0x20 gives way to 0x40,
    // while 0x100 stays.
    EXPECT_EQ(VoxelToolClassMask(32, false), 0x140u);
    S::RunBrushAlongCurve = true;
    // The curve hook still returns 2 here, so this also checks precedence: running the brush along
    // the curve drops 0x40 and leaves 0x100 with 0x40000000.
    EXPECT_EQ(VoxelToolClassMask(32, false), 0x40000100u);
}

TEST_F(VoxelToolMask, SelectionBorderGroups) {
    PenSelectionState::SelectionMode = 1;
    // Selection mode 1 adds 0x200000 to the 0xA00 of mode 12.
    EXPECT_EQ(VoxelToolClassMask(12, false), 0x200A00u);
    EXPECT_EQ(VoxelToolClassMask(28, false), 0x1u);  // the rectangle modes keep their own panel
    S::BorderStyle = 2;
    // Border style 2 adds 0x400000 on top of the selection's 0x200000, next to the plain bit.
    EXPECT_EQ(VoxelToolClassMask(1, false), 0x600001u);
    H::SupportRectSurfDistortion = [] { return true; };
    // Once the hook reports true, both border bits disappear although the selection mode and the
    // border style are still set.
    EXPECT_EQ(VoxelToolClassMask(1, false), 0x1u);
}

// A plain TEST without the fixture: nothing is reset before or after it. It reads what static
// initialization left, so a test that changes one of these values without restoring it can make
// this one fail, depending on the order of the run.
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
#include "MC/primitives/BasePrim.h"
#include "MC/tool/PrimGallery.h"
#include "MC/tool/RefImageFlags.h"
#include "MC/tool/TextToolState.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/VoxelToolPresets.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The element list follows the current mask, so the names must be collected again after each
// change of mode or setting. The set merges members that share a name: count() tells whether a
// name is present, and MemberCounts is needed to learn how often.
std::set<std::string> ShownMembers(VoxelSculptTool& tool) {
    std::set<std::string> names;
    const int n = tool.GetAmountOfElements();
    for (int i = 0; i < n; ++i) names.insert(tool.GetElementID(i));
    return names;
}

// How often each member name takes part under the current mask.
std::map<std::string, int> MemberCounts(VoxelSculptTool& tool) {
    std::map<std::string, int> counts;
    const int n = tool.GetAmountOfElements();
    for (int i = 0; i < n; ++i) ++counts[tool.GetElementID(i)];
    return counts;
}

// Adds a temporary folder and a tool object to the mask fixture. The tool is new for each test,
// but the options it shows, writes and reads are the static ones, so they need the resets in
// TearDown as before.
class VoxelToolOptionFile : public VoxelToolMask {
protected:
    // A fatal failure here makes gtest skip the test body, so no test goes on with an empty folder
    // name and writes to "/ToolsPresets" at the root.
    void SetUp() override {
        const std::string pattern = MakeTempFolder("morv-voxopts-");
        ASSERT_FALSE(pattern.empty());
        folder = pattern;
        file = folder + "/ToolsPresets/VoxelToolSets.xml";
    }
    // gtest calls this even when SetUp failed; folder is then empty and remove_all has nothing to
    // delete. The error_code overload keeps a failed removal from throwing. The base TearDown must
    // be called explicitly, since overriding it would otherwise leave the mask settings changed
    // for the next test.
    void TearDown() override {
        S::CurrentMode = 0;
        S::Spacing = 1;
        S::cmMoveMode = false;
        VoxelToolMask::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // A file that cannot be opened yields an empty string, so a search for a tag in it finds
    // nothing.
    std::string Text() const {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // An ofstream creates no folders, so ToolsPresets must already exist. The damaged-file test
    // gets it by writing a good preset first.
    void Put(const std::string& text) const {
        std::ofstream(file, std::ios::trunc) << text;
    }
    std::string folder, file;
    VoxelSculptTool tool;
};

TEST_F(VoxelToolOptionFile, MergePanelFollowsItsSettings) {
    S::CurrentMode = 30;
    // The tool's own mask has to agree with VoxelToolClassMask for the current mode, here the
    // 0xA0102 of DefaultsPerMode.
    EXPECT_EQ(tool.GetClassMask(), 0xA0102u);
    EXPECT_FALSE(tool.ShouldSaveInShortForm());
    std::set<std::string> shown = ShownMembers(tool);
    EXPECT_EQ(shown.count("MrgYaw"), 0u);
    EXPECT_EQ(shown.count("MergeAsSkin"), 1u);
    EXPECT_EQ(shown.count("ExtraIntanceDensity"), 0u);
    S::TransformMode = 0;
    shown = ShownMembers(tool);
    for (const char* name : {"MrgYaw", "MrgRollJitter", "ShiftX", "ShiftZ"}) EXPECT_EQ(shown.count(name), 1u) << name;
    // TransformMode stays 0 from the step above. The separate-instances setting exchanges rows:
    // the two other merge choices go, and the density and volume rows come in.
    S::MergeToSeparateInstances = true;
    shown = ShownMembers(tool);
    EXPECT_EQ(shown.count("MergeToSeparateVolumes"), 0u);
    EXPECT_EQ(shown.count("MergeAsSkin"), 0u);
    for (const char* name : {"ExtraIntanceDensity", "RespectNegativeVolumes", "CutThroughVolumes"})
        EXPECT_EQ(shown.count(name), 1u) << name;
    // The merge settings are still switched on, yet mode 32 shows its own rows. Its rotation row
    // is named xRotate::1, while mode 38 uses Rotate::1; the per-mode test further down keeps the
    // two apart.
    S::CurrentMode = 32;
    shown = ShownMembers(tool);
    EXPECT_EQ(shown.count("xRotate::1"), 1u);
    EXPECT_EQ(shown.count("SplOverallRotation"), 1u);
    EXPECT_EQ(shown.count("Spacing"), 0u);
}

TEST_F(VoxelToolOptionFile, ChoiceListsGetTheirEntriesOnce) {
    // Two tools list their elements before the counts are read. The enumerators are looked up in
    // the shared ENUM, so if each tool added the entries again, TRN_MODE would hold 10 instead of
    // 5.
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
    // Each value differs from the one the fixture restores (1, 0 and false), so a read that did
    // nothing could not pass.
    S::Spacing = 3.5f;
    S::TRN_MODE = 3;
    S::cmMoveMode = true;
    ASSERT_TRUE(WriteVoxelToolSets(tool, file.c_str()));
    // The flag must be off again after the write. Left on, it would make each later panel list the
    // members of all groups, whatever the mode.
    EXPECT_FALSE(S::ShowAllMembers);
    const std::string text = Text();
    EXPECT_LT(text.find("<InstInSubtree>"), text.find("<BorderStyle>"));  // registration order
    EXPECT_LT(text.find("<BorderStyle>"), text.find("<TextThickness>"));
    EXPECT_NE(text.find("<Spacing>"), std::string::npos);

    // The options go back to their defaults before the read, so the values checked below can only
    // come from the file.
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
    // 7 is neither the 2 of the good file nor the 4 in the damaged texts, so a value taken over
    // from a refused file would show up at once.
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

// The number is padded to at least two digits and not cut to two: 3 gives 03, 183 stays 183.
TEST(VoxelModePresets, Names) {
    EXPECT_EQ(VoxelModePresetName(3), "VOXTOOL_#03");
    EXPECT_EQ(VoxelModePresetName(40), "VOXTOOL_#40");
    EXPECT_EQ(VoxelModePresetName(183), "VOXTOOL_#183");
}

// Every row of the option table is registered, the gallery's rows only when primitives exist:
// with every group shown the panel holds all of them, and each mode's panel holds its commands
// and nested objects.
TEST_F(VoxelToolOptionFile, EveryRowTakesPartInItsModesPanel) {
    S::ShowAllMembers = true;
    // The gallery of the nine shapes adds its caption, three rows and nine buttons.
    EXPECT_EQ(tool.GetAmountOfElements(), 206);
    std::map<std::string, int> all = MemberCounts(tool);
    // This has to happen before the per-mode checks, where hidden members would otherwise appear,
    // and the fixture does not reset it.
    S::ShowAllMembers = false;
    // Names are not unique in the table. The same command is registered for several groups, so
    // these counts hold only while all groups are shown; the checks per mode below ask just for
    // presence.
    EXPECT_EQ(all["SHandler"], 4);
    EXPECT_EQ(all["Apply"], 2);
    EXPECT_EQ(all["SPL_TUBE"], 3);
    EXPECT_EQ(all["Visible"], 3);
    EXPECT_EQ(all["START_CLOTH"], 2);

    struct Case {
        int mode;
        std::vector<const char*> shown, hidden;
    } cases[] = {
        {22, {"NewInstance", "NewMirrorZ", "InstInSubtree", "UnInstanceLikeThis", "CHandler"}, {"Apply", "SHandler"}},
        {23, {"WrapParams", "SHandler", "Apply"}, {"CHandler", "NumAxialClones"}},
        {25, {"BareliefCoef", "SHandler", "Apply"}, {"WrapParams"}},
        {16, {"TRN_MODE", "ClearSelection", "SHandler"}, {"AsAirbrush", "Apply"}},
        {24, {"SHandler", "NumAxialClones", "MergeAxialAsInstances", "Apply"}, {"WrapParams"}},
        {30, {"AutoScale", "SEL_MESH", "SUBD_MESH", "MRG_PEN", "MRG_TRANSFORM", "MAKE_CLOSED", "PICK_RETOPO",
              "CHandler", "Apply"}, {"START_CLOTH"}},
        {39, {"SEL_MESH", "START_CLOTH", "RESET_CLOTH", "DROP_TO_RETOPO", "RESET_PLANE", "ClothGravity"},
         {"PAUSE_CLOTH", "END_CLOTH"}},
        {32, {"SPL_NEW_CURVE", "SPL_HARDNESS", "SPL_CLEARALL", "SPL_EXPORT", "SAVE_CURVE", "LOAD_CURVE", "Apply"},
         {"TextFont"}},
        {38, {"Rotate::1", "SPL_DEL_POINT", "SAVE_CURVE", "TextFont", "TypeTextThere", "Apply"},
         {"SPL_CLEARALL", "xRotate::1"}},
        {33, {"SPL_TUBE", "ProfileType"}, {"SPL_NEW_CURVE"}},
        {31, {"HowToUseSketch", "ApplySketch", "Visible", "ChooseYRefImage"}, {"Apply"}},
        {9, {"PickPlParams"}, {"Apply"}},
        {37, {"MorePrimitives", "PrimUsage", "PRefresh", "", "Apply"}, {"CHandler"}},
    };
    for (const Case& c : cases) {
        S::CurrentMode = c.mode;
        const std::set<std::string> shown = ShownMembers(tool);
        for (const char* name : c.shown) EXPECT_EQ(shown.count(name), 1u) << name << " in mode " << c.mode;
        for (const char* name : c.hidden) EXPECT_EQ(shown.count(name), 0u) << name << " in mode " << c.mode;
    }
    // Set only after the loop, because the mode 39 case there expects the idle simulation, with
    // PAUSE_CLOTH and END_CLOTH hidden.
    H::ClothSimulationRuns = [] { return true; };
    S::CurrentMode = 39;
    const std::set<std::string> running = ShownMembers(tool);
    for (const char* name : {"START_CLOTH", "PAUSE_CLOTH", "END_CLOTH", "RESET_CLOTH", "ClothThickness"})
        EXPECT_EQ(running.count(name), 1u) << name;
    EXPECT_EQ(running.count("RESET_PLANE"), 0u);
    EXPECT_EQ(MemberCounts(tool)["2"], 2) << "the running simulation's two button rows";
}

// The preset file holds the text mode's text and never the transform gizmo's box, which belongs
// to the scene.
TEST_F(VoxelToolOptionFile, ThePresetFileHoldsTheTextButNotTheGizmoBox) {
    TextToolState::TypeTextThere.Assign("Hello");
    ASSERT_TRUE(WriteVoxelToolSets(tool, file.c_str()));
    const std::string text = Text();
    EXPECT_EQ(text.find("<CHandler"), std::string::npos);
    EXPECT_EQ(text.find("<>"), std::string::npos) << "the primitive view keeps no settings";
    EXPECT_NE(text.find("<SHandler"), std::string::npos);
    EXPECT_LT(text.find("<TypeTextThere"), text.find("<TextThickness"));
    // Emptied between write and read so that "Hello" can only come back from the file.
    TextToolState::TypeTextThere.Assign("");
    ASSERT_TRUE(ReadVoxelToolSets(tool, file.c_str()));
    EXPECT_STREQ(TextToolState::TypeTextThere.GetText(), "Hello");
    // The text is static and no TearDown clears it, so the test does so itself.
    TextToolState::TypeTextThere.Assign("");
}

// The three reference images' flags share the name "Visible"; a preset read back by name must
// not give the first image the last one's flag.
TEST_F(VoxelToolOptionFile, APresetRoundTripKeepsEachReferenceImagesFlag) {
    // The flags must differ for this to prove anything: with three equal values, a mix-up between
    // members of the same name would go unnoticed.
    RefImageFlags::Visible[0] = true;  // the first image shown, the last not
    ASSERT_TRUE(WriteVoxelToolSets(tool, file.c_str()));
    ASSERT_TRUE(ReadVoxelToolSets(tool, file.c_str()));
    EXPECT_TRUE(RefImageFlags::Visible[0]);
    EXPECT_FALSE(RefImageFlags::Visible[1]);
    EXPECT_FALSE(RefImageFlags::Visible[2]);
    for (bool& v : RefImageFlags::Visible) v = false;
}

// The merge mode's two placement buttons switch its panel between the gizmo box and the angle
// sliders; Apply hands the tool an Enter.
TEST_F(VoxelToolOptionFile, MergePlacementButtonsAndApply) {
    S::CurrentMode = 30;
    tool.MRG_PEN();
    EXPECT_EQ(S::TransformMode, 0);
    EXPECT_EQ(ShownMembers(tool).count("MrgYaw"), 1u);
    tool.MRG_TRANSFORM();
    EXPECT_EQ(S::TransformMode, 1);
    EXPECT_EQ(ShownMembers(tool).count("MrgYaw"), 0u);
    // Records the keys instead of acting on them. It works because Apply reaches OnKey through the
    // virtual call; 13 is the carriage return that stands for Enter.
    struct Keyed : VoxelSculptTool {
        std::vector<int> keys;
        bool OnKey(char key) override {
            keys.push_back(key);
            return true;
        }
    } keyed;
    keyed.Apply();
    EXPECT_EQ(keyed.keys, std::vector<int>{13});
}

// Gallery rows: a separator per category, rows of at most three buttons counted within the
// category, and only the primitives of sub-index 0.
TEST(PrimGallery, CategoriesOpenRowsOfAtMostThreeButtons) {
    struct Prim {
        const char* category;
        const char* name;
        int sub;
    } prims[] = {{"Basic", "Sphere", 0}, {"Basic", "Sphere2", 1}, {"Basic", "Cube", 0}, {"Basic", "Cone", 0},
                 {"Gears", "G1", 0},     {"Gears", "G2", 0},      {"Gears", "G3", 0},   {"Gears", "G4", 0},
                 {"Gears", "G5", 0},     {"Free", "Cage", 0}};
    // A gallery entry of a given group name and category.
    struct GalleryPrim : BasePrim {
        const char* name = "";
        const char* category = "";
        void GetName(comms::cStr& out) override { out = name; }
        const char* GetCategory() override { return category; }
    };
    // The list holds raw pointers, so the owning vector is declared first and outlives it.
    std::vector<std::unique_ptr<GalleryPrim>> owned;
    DynArray<BasePrim*, 16> list;
    for (const Prim& p : prims) {
        owned.push_back(std::make_unique<GalleryPrim>());
        owned.back()->category = p.category;
        owned.back()->name = p.name;
        owned.back()->SubIndex = p.sub;
        list.Add(owned.back().get());
    }
    std::vector<std::string> rows;
    for (const PrimGalleryEntry& e : PrimGalleryRows(list)) rows.push_back((e.Button ? "button " : "sep ") + e.Name);
    // Each category gives a separator with its name, then one with the button count before each
    // row. Sphere2 has sub-index 1 and is left out, so Basic fills exactly one row of 3. The five
    // Gears split into 3 and 2, and Free starts counting afresh with 1.
    EXPECT_EQ(rows, (std::vector<std::string>{"sep Basic", "sep 3", "button Sphere", "button Cube", "button Cone",
                                              "sep Gears", "sep 3", "button G1", "button G2", "button G3", "sep 2",
                                              "button G4", "button G5", "sep Free", "sep 1", "button Cage"}));
    DynArray<BasePrim*, 16> none;
    EXPECT_TRUE(PrimGalleryRows(none).empty());
}

}  // namespace
