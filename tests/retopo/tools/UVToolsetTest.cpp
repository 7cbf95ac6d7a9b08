// The UV tool's toolset row: the switches in their radio group, the rows the brush switch swaps,
// the UV set choices, and moving faces through the move-to box without changing its caption.
#include "tests/ui/interface/ToolsetFixture.h"

#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/RetopoTool.h"
#include "tests/retopo/mesh/MeshFixtures.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/TextWidget.h"

#include <string>
#include <vector>

namespace {

// Each test builds the row with CreateToolset and then reads it back through the helpers, which
// look at the widgets currently in the row and keep nothing between builds.
class UVToolset : public ToolsetFixture {
protected:
    UV_map_Tool& t = m_uv_map_Tool;
    void SetUp() override {
        ToolsetFixture::SetUp();
        // Three UV sets with a render target of the same name each. Their order fixes the indices
        // used below: skin 0, cloth 1, metal 2.
        for (const char* name : {"skin", "cloth", "metal"}) {
            auto* set = new RTUVSet;
            set->Name.Assign(name);
            PMS.UVSets.Add(set);
            auto* rt = new MRenderTarget;
            rt->Name.Assign(name);
            PMS.RenderTargets.Add(rt);
        }
    }
    // The switches belong to a global tool, and the checker type and edge option are static, so
    // they are put back by hand; body on with brush and tweak off is the state in which the
    // selection rows show.
    void TearDown() override {
        t.Mesh.Clear();
        t.uvBrush = t.uvTweak = false;
        t.uvBody = true;
        UV_map_Tool::CheckerType = 1;
        UV_map_Tool::PreserveEdges = true;
        PMS.Clear(false);
        ToolsetFixture::TearDown();
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (BaseWidget* w : Row()) out.push_back(w->Name.GetText());
        return out;
    }
    static bool Has(const std::vector<std::string>& names, const char* name) {
        for (const std::string& n : names)
            if (n == name) return true;
        return false;
    }
    // Picks the combo boxes out by their type and keeps the row's order, so tests can address them
    // by position: 0 the sets, 1 the move box, 2 the checker.
    static std::vector<ComboBox*> Boxes() {
        std::vector<ComboBox*> out;
        for (BaseWidget* w : Row())
            if (auto* b = dynamic_cast<ComboBox*>(w)) out.push_back(b);
        return out;
    }
};

TEST_F(UVToolset, TheSwitchesShareOneRadioGroupAndTheBrushSwapsTheSelectionRows) {
    t.CreateToolset();
    const std::vector<std::string> names = Names();
    for (const char* s : {"$uvVerts", "$uvEdges", "$uvFaces", "$uvBody", "$uvBrush", "$uvTweak"}) {
        ASSERT_TRUE(Has(names, s)) << s;
        for (BaseWidget* w : Row()) {
            if (std::string(w->Name.GetText()) == s) {
                // The shared group number is what makes the six switches exclude one another; a
                // switch with another number could stay on beside them.
                EXPECT_EQ(static_cast<TextWidget*>(w)->RadioGroup, 123) << s;
            }
        }
    }
    EXPECT_TRUE(Has(names, "$uvSelect"));
    EXPECT_TRUE(Has(names, "$uvManipulate"));
    EXPECT_TRUE(Has(names, "$IslandsPreview"));
    EXPECT_TRUE(Sliders().empty()) << "no pen controls without the brush";
    ASSERT_EQ(Boxes().size(), 3u) << "sets, move to, checker";

    // The widgets of the first build are marked dead before the row is built again. Were they
    // still listed, the old $uvSelect would fail the checks below.
    for (int i = 0; i < PenInterface::Toolset->SubWidgets.NValues; ++i) PenInterface::Toolset->SubWidgets[i]->Dead = true;
    // The fields are set directly, without a click that would run the radio group, so the old
    // switch has to be turned off by hand.
    t.uvBody = false;
    t.uvBrush = true;
    t.CreateToolset();
    const std::vector<std::string> brush = Names();
    EXPECT_FALSE(Has(brush, "$uvSelect"));
    EXPECT_FALSE(Has(brush, "$uvManipulate"));
    EXPECT_FALSE(Sliders().empty()) << "the pen and depth controls come in";
}

TEST_F(UVToolset, TheMoveBoxMovesTheSelectedFacesAndKeepsItsCaption) {
    retopotest::Grid(t.Mesh, 2);
    t.Mesh.SelFaces.Add(0);
    t.Mesh.CurUVSet = 0;
    t.CreateToolset();
    const std::vector<ComboBox*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    ComboBox* sets = boxes[0];
    ComboBox* move = boxes[1];
    // The box writes straight into the mesh's current set, so choosing a line needs no copy of the
    // value.
    EXPECT_EQ(sets->Target, &t.Mesh.CurUVSet);
    EXPECT_EQ(sets->GetElmCount(), 6) << "three sets and three commands";
    EXPECT_EQ(move->GetElmCount(), 3) << "the caption line is hidden";
    // The line of "metal" (the caption takes no index).
    TextWidget* metal = nullptr;
    // The line is found by its visible text, because the hidden caption makes the child's position
    // differ from the index of the set.
    for (int i = 0; i < move->Holder->SubWidgets.NValues; ++i) {
        auto* line = dynamic_cast<TextWidget*>(move->Holder->SubWidgets[i]);
        if (line != nullptr && std::string(line->Text.GetText()) == "metal") metal = line;
    }
    ASSERT_NE(metal, nullptr);
    // Sends the line the event of a real click, so the whole path from the line through the box to
    // the mesh is run.
    metal->CallCallbacks(EV_LBUTTONDOWN);
    // Metal is the third set, so index 2 is expected; counting the caption as a line would give 3.
    EXPECT_EQ(t.Mesh.Faces[0].UVSet, 2);
    EXPECT_EQ(t.Mesh.SelFaces.NValues, 0);
    // The choice returns to 0, so the box goes on showing its caption and not the set last chosen.
    EXPECT_EQ(t.MoveToChoice, 0);
    // Moving faces to another set must not switch the view to that set.
    EXPECT_EQ(t.Mesh.CurUVSet, 0);
}

// Choosing a line of the checker box goes through the box's value callback, which the drawing of
// the mesh depends on: the mesh is marked for a rebuild of its render data.
TEST_F(UVToolset, TheCheckerBoxSetsTheTypeAndRebuildsTheMeshTexture) {
    retopotest::Grid(t.Mesh, 2);
    t.CreateToolset();
    const std::vector<ComboBox*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    ComboBox* checker = boxes[2];
    EXPECT_EQ(checker->Target, &UV_map_Tool::CheckerType);
    // The order 2, 0, 1 starts from type 1, so each click is a real change, and the last one
    // leaves the default in place.
    for (int line : {2, 0, 1}) {
        // Cleared before each click, so a mark left by the previous line cannot satisfy the check.
        t.Mesh.Modified = false;
        checker->OnClick(line);
        EXPECT_EQ(UV_map_Tool::CheckerType, line);
        EXPECT_TRUE(t.Mesh.Modified) << "line " << line;
    }
}

// The brush brings its relaxation switch, bound to the option the relaxation reads; it is not in
// the row without the brush.
TEST_F(UVToolset, TheBrushRowHoldsThePreserveEdgesSwitch) {
    t.CreateToolset();
    EXPECT_FALSE(Has(Names(), "$PreserveEdges"));
    for (int i = 0; i < PenInterface::Toolset->SubWidgets.NValues; ++i) PenInterface::Toolset->SubWidgets[i]->Dead = true;
    t.uvBody = false;
    t.uvBrush = true;
    t.CreateToolset();
    TextWidget* sw = nullptr;
    for (BaseWidget* w : Row())
        if (std::string(w->Name.GetText()) == "$PreserveEdges") sw = static_cast<TextWidget*>(w);
    ASSERT_NE(sw, nullptr);
    // The addresses are compared, since equal values would not show that the switch changes the
    // option itself.
    EXPECT_EQ(sw->CheckTarget, &UV_map_Tool::PreserveEdges);
    EXPECT_EQ(sw->RadioGroup, 0) << "independent of the six switches";
    const std::vector<std::string> names = Names();
    // Gives the position of a name in the row, or -1 when it is absent. A missing $IslandsPreview
    // would therefore fail the comparison below, and $PreserveEdges is already known to be there.
    auto at = [&](const char* n) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == n) return int(i);
        return -1;
    };
    EXPECT_LT(at("$PreserveEdges"), at("$IslandsPreview"));
}

} // namespace
