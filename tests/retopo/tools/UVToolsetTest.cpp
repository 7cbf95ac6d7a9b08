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

class UVToolset : public ToolsetFixture {
protected:
    UV_map_Tool& t = m_uv_map_Tool;
    void SetUp() override {
        ToolsetFixture::SetUp();
        for (const char* name : {"skin", "cloth", "metal"}) {
            auto* set = new RTUVSet;
            set->Name.Assign(name);
            PMS.UVSets.Add(set);
            auto* rt = new MRenderTarget;
            rt->Name.Assign(name);
            PMS.RenderTargets.Add(rt);
        }
    }
    void TearDown() override {
        t.Mesh.Clear();
        t.uvBrush = t.uvTweak = false;
        t.uvBody = true;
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
                EXPECT_EQ(static_cast<TextWidget*>(w)->RadioGroup, 123) << s;
            }
        }
    }
    EXPECT_TRUE(Has(names, "$uvSelect"));
    EXPECT_TRUE(Has(names, "$uvManipulate"));
    EXPECT_TRUE(Has(names, "$IslandsPreview"));
    EXPECT_TRUE(Sliders().empty()) << "no pen controls without the brush";
    ASSERT_EQ(Boxes().size(), 3u) << "sets, move to, checker";

    for (int i = 0; i < PenInterface::Toolset->SubWidgets.NValues; ++i) PenInterface::Toolset->SubWidgets[i]->Dead = true;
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
    EXPECT_EQ(sets->Target, &t.Mesh.CurUVSet);
    EXPECT_EQ(sets->GetElmCount(), 6) << "three sets and three commands";
    EXPECT_EQ(move->GetElmCount(), 3) << "the caption line is hidden";
    // The line of "metal" (the caption takes no index).
    TextWidget* metal = nullptr;
    for (int i = 0; i < move->Holder->SubWidgets.NValues; ++i) {
        auto* line = dynamic_cast<TextWidget*>(move->Holder->SubWidgets[i]);
        if (line != nullptr && std::string(line->Text.GetText()) == "metal") metal = line;
    }
    ASSERT_NE(metal, nullptr);
    metal->CallCallbacks(EV_LBUTTONDOWN);
    EXPECT_EQ(t.Mesh.Faces[0].UVSet, 2);
    EXPECT_EQ(t.Mesh.SelFaces.NValues, 0);
    EXPECT_EQ(t.MoveToChoice, 0);
    EXPECT_EQ(t.Mesh.CurUVSet, 0);
}

} // namespace
