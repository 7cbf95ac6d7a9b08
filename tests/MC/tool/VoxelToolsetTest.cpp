// The voxel tool's toolset bar per mode, as the sequence of controls it asks the interface for.
#include "tests/MC/tool/VoxelToolFixture.h"

#include "MC/tool/VoxelInterfaceHooks.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/TextWidget.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using H = VoxelInterfaceHooks;
using S = VoxelSculptToolState;

// Replaces the interface's toolset hooks with recorders that append one string per requested
// control, so a whole bar can be compared as a list. BarOf sets the mode and selection, runs
// CreateToolset and returns the log. The recorders capture nothing and reach the log, the widgets
// and the combo boxes through functions holding static lists. The hooks must be set before a bar
// is built, and TearDown clears them before the widgets are destroyed.
std::vector<std::string>& Bar() {
    static std::vector<std::string> controls;
    return controls;
}
// Owns the widgets handed to the tool, in order of creation. They stay alive until TearDown, even
// across several BarOf calls, so the tool can go on filling a widget after the hook has returned
// it.
std::vector<std::unique_ptr<BaseWidget>>& Made() {
    static std::vector<std::unique_ptr<BaseWidget>> widgets;
    return widgets;
}
// Plain pointers to combo boxes owned by Made, valid only until that list is cleared. BarOf
// empties this list first, so it holds the boxes of the latest bar alone.
std::vector<ComboBox*>& Combos() {
    static std::vector<ComboBox*> boxes;
    return boxes;
}

class Toolset : public VoxelToolScene {
protected:
    void SetUp() override {
        VoxelToolScene::SetUp();
        Bar().clear();
        Combos().clear();
        H::AddToolsetChecker = [](bool*, const char* name, const char*) { Bar().push_back(std::string("check ") + name); };
        H::AddToolsetButton = [](const char* text, const char*) -> BaseWidget* {
            Bar().push_back(std::string("button ") + text);
            Made().emplace_back(new BaseWidget);
            return Made().back().get();
        };
        H::AddToolsetText = [](const char* name, const char*) -> TextWidget* {
            Bar().push_back(std::string("text ") + name);
            auto* t = new TextWidget;
            Made().emplace_back(t);
            return t;
        };
        H::AddToolsetComboBox = [](const char* hint, int width) -> ComboBox* {
            Bar().push_back(std::string("combo ") + hint + " " + std::to_string(width));
            auto* c = new ComboBox;
            Made().emplace_back(c);
            Combos().push_back(c);
            return c;
        };
        // Logs the width and the upper limit cut to a whole number, so a limit of 1.5 would read
        // as 1. The slider11 recorder logs only the name.
        H::AddToolsetSlider = [](const char* name, const char*, int width, float*, float, float max) {
            Bar().push_back(std::string("slider ") + name + " " + std::to_string(width) + " " + std::to_string(int(max)));
        };
        H::AddToolsetSlider11 = [](const char* name, const char*, int, float*, float, float) {
            Bar().push_back(std::string("slider11 ") + name);
        };
        H::AddToolsetPenIcon = [](bool*, const char* hint) { Bar().push_back(std::string("pen ") + hint); };
        H::AddToolsetDelimiter = [] { Bar().push_back("|"); };
        H::AddToolsetPenControls = [](bool, bool) { Bar().push_back("pen controls"); };
        H::AddToolsetDeepControls = [](bool) { Bar().push_back("deep"); };
        // These are static because the hooks keep their addresses, which must stay valid after
        // SetUp returns.
        static bool smoothVariation = true;
        static float opacity = 1;
        H::AllowSmoothVariation = &smoothVariation;
        H::ColorOpacity = &opacity;
    }
    void TearDown() override {
        H::AddToolsetChecker = nullptr;
        H::AddToolsetButton = nullptr;
        H::AddToolsetText = nullptr;
        H::AddToolsetComboBox = nullptr;
        H::AddToolsetSlider = nullptr;
        H::AddToolsetSlider11 = nullptr;
        H::AddToolsetPenIcon = nullptr;
        H::AddToolsetDelimiter = nullptr;
        H::AddToolsetPenControls = nullptr;
        H::AddToolsetDeepControls = nullptr;
        H::AllowSmoothVariation = nullptr;
        H::ColorOpacity = nullptr;
        Made().clear();
        VoxelToolScene::TearDown();
    }
    // The selection is written on every call and defaults to 0, so a bar built with a selection
    // does not affect the next one. The log is returned by value and survives the clearing done by
    // a later call.
    std::vector<std::string> BarOf(int mode, int selection = 0) {
        Bar().clear();
        Combos().clear();
        S::CurrentMode = mode;
        PenFrameState::SelectionMode = selection;
        m_VoxelSculptTool.CreateToolset();
        return Bar();
    }
};

using Controls = std::vector<std::string>;
const Controls kSmoothTail = {"pen controls", "pen ALLOW_SMOOTH_VAR_HINT", "slider SMOOTH_DEG 100 1", "|"};

// Takes the first list by value and appends to that copy, so shared lists such as kSmoothTail stay
// unchanged.
Controls Join(Controls a, const Controls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(Toolset, EachModeGetsItsControlsInOrder) {
    const struct {
        int mode;
        Controls bar;
    } rows[] = {
        {14, {"combo MeasureAlign_HINT 100", "pen controls"}},
        {35, {"check DrawOnPlane", "button Params", "|", "text InvertToolAction", "|", "slider SmoothSpeed 120 5", "check StickToGround", "|", "pen controls", "deep"}},
        {36, {"check DrawOnPlane", "button Params", "|", "text InvertToolAction", "|", "slider SmoothSpeed 120 5", "|", "check StickToGround",
              "combo MuscleType_HINT 100", "|", "pen controls", "deep"}},
        {4, Join({"text DoubleSided", "|", "text InvertToolAction", "|"}, {"pen controls", "deep"})},
        {0, Join({"text InvertToolAction", "|", "slider GrowPower 160 1", "|", "slider ThawPower 160 1", "|"}, kSmoothTail)},
        {28, Join({"slider11 SplitBorderWidth"}, kSmoothTail)},
        {43, Join({"check DontLiftEdges", "|", "slider PlaneSoftness 160 1", "|", "slider Sampling 160 2", "|"}, kSmoothTail)},
        {49, {"text InvertToolAction", "|", "text ExtrudeDir", "combo ExtrudeDir_HINT 80", "|", "pen controls", "deep"}},
        {16, {"pen controls", "deep", "slider MASK_OPACITY 120 2", "|"}},
        {21, {"pen controls", "deep"}},
    };
    // The mode number is printed on failure, since the rows carry no other name.
    for (const auto& row : rows) EXPECT_EQ(BarOf(row.mode), row.bar) << row.mode;
}

TEST_F(Toolset, TheSpineModesAndASelectionGetTheDrawOnPlaneControls) {
    const Controls plane = {"check DrawOnPlane", "button Params", "|"};
    const Controls spine = BarOf(34);
    // An assertion, because taking the first three entries of a shorter list would run past its
    // end.
    ASSERT_GE(spine.size(), 3u);
    EXPECT_EQ(Controls(spine.begin(), spine.begin() + 3), plane);
    const Controls withSelection = BarOf(21, 1);
    // With a selection, mode 21 gains the plane controls and the extrude direction list; without
    // one the table above expects just the pen and deep controls.
    EXPECT_EQ(withSelection, Join(plane, {"text ExtrudeDir", "combo ExtrudeDir_HINT 80", "|", "pen controls", "deep"}));
    ASSERT_EQ(Combos().size(), 1u);
    EXPECT_EQ(Combos()[0]->GetElmCount(), 6) << "a selection's list has no initial vertex normal";
    EXPECT_EQ(Combos()[0]->Target, &S::SurfExtrudeDir);
    BarOf(48, 1);
    ASSERT_EQ(Combos().size(), 1u);
    // Mode 48 offers one entry more than mode 21 under the same selection and writes to a separate
    // variable, so the two choices do not overwrite each other.
    EXPECT_EQ(Combos()[0]->GetElmCount(), 7);
    EXPECT_EQ(Combos()[0]->Target, &S::SurfExtrudeDir2);
}

TEST_F(Toolset, AnExtensionWithItsOwnToolsetStillGetsTheDrawOnPlaneControls) {
    // Returning true tells the tool that the bar is complete. In mode 0 the log then holds just
    // the extension's entry and none of the controls that mode has in the table above.
    struct OwnBar : VoxelExtension {
        bool CreateToolset() override {
            Bar().push_back("extension");
            return true;
        }
    } extension;
    VoxelExtension::Current = &extension;
    EXPECT_EQ(BarOf(33), (Controls{"check DrawOnPlane", "button Params", "|", "extension"}));
    EXPECT_EQ(BarOf(0), (Controls{"extension"}));
    // The extension lives on this test's stack, so the global pointer must be cleared before the
    // test returns. The checks above do not stop the test when they fail, so this line is still
    // reached.
    VoxelExtension::Current = nullptr;
}

TEST_F(Toolset, TheInvertCheckBoxIsBoundToTheModesEntry) {
    BarOf(7);
    // The invert check box must be the first widget this mode creates. The cast gives null for
    // another kind of widget, which the assertion catches before CheckTarget is read.
    auto* text = dynamic_cast<TextWidget*>(Made().front().get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->CheckTarget, &S::InvertAtoolAction[7]);
}

}  // namespace
