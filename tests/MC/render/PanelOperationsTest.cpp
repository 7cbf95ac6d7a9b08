// Operations reached through member panels: the render settings' light buttons add and delete
// lights (a lone light cannot be deleted), the rectangle parameters show as many base points as
// their shape has, and the voxel tool's button that drops the cloth opens the retopology tool.
#include "tests/ui/widgets/DeviceTestSupport.h"

#include "MC/render/RenderParams.h"
#include "MC/sculpt/PolynomeBackground.h"
#include "MC/tool/PickPlaneParams.h"
#include "MC/tool/RectParams.h"
#include "MC/tool/VoxelSculptTool.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/MemberPanel.h"

#include <string>
#include <vector>

namespace {

// Builds an object's member panel without a tool window, finds buttons by name and presses them by
// calling their callbacks.
class PanelOperations : public wtest::DeviceTest {
protected:
    void SetUp() override {
        wtest::DeviceTest::SetUp();
        // The lights belong to the global settings; the reset gives each test a single light to
        // start from.
        ResetRParamsLights();
    }
    void TearDown() override {
        // The panel goes before the reset, because its rows were built from the lights that the
        // reset replaces.
        delete panel;
        ResetRParamsLights();
        wtest::DeviceTest::TearDown();
    }
    // The object's panel (the render settings' by default) built anew, as a tool panel is after
    // a change.
    void Rebuild(BaseClass* object = &RParam) {
        // Buttons found earlier belong to the old panel, so their pointers are dead after this and
        // must be looked up again.
        delete panel;
        panel = new BaseWidget;
        WidgetPaint::Rect rect{0, 0, 300, 0};
        CreateControlWithBaseClass(panel, rect, nullptr, nullptr, object, object, nullptr);
    }
    // A button's widget name is its member name with a dollar sign in front: "AddLight" is looked
    // up as "$AddLight".
    std::vector<FrameWidget*> Buttons(const char* name) {
        std::vector<FrameWidget*> out;
        Collect(panel, std::string("$") + name, out);
        return out;
    }
    // A widget is visited before its children and children in index order, so the results follow
    // the panel: the first DelLight button belongs to the first light. Widgets marked Dead are
    // left out.
    static void Collect(BaseWidget* w, const std::string& name, std::vector<FrameWidget*>& out) {
        auto* button = dynamic_cast<FrameWidget*>(w);
        if (button != nullptr && !button->Dead && name == button->Name.GetText()) out.push_back(button);
        for (int i = 0; i < w->SubWidgets.NValues; i++) Collect(w->SubWidgets[i], name, out);
    }
    BaseWidget* panel = nullptr;
};

TEST_F(PanelOperations, LightsAreAddedAndDeletedByTheirButtonsButTheLastOneStays) {
    Rebuild();
    EXPECT_TRUE(Buttons("DelLight").empty()) << "a lone light shows no delete button";
    std::vector<FrameWidget*> add = Buttons("AddLight");
    ASSERT_EQ(add.size(), 1u);
    add[0]->CallCallbacks(EV_LBUTTONDOWN);
    ASSERT_EQ(RParam.Lights.NValues, 2);
    // Kept as a pointer because the light moves from index 1 to 0 when the first one is deleted.
    ExtraLight* second = RParam.Lights[1];
    EXPECT_EQ(second->GetParent(), &RParam.Lights);
    EXPECT_FLOAT_EQ(second->xPos, 45);
    EXPECT_EQ(second->Color, 0xFF808080u);

    // The old panel was laid out for one light; the delete buttons appear once it is built for
    // two.
    Rebuild();
    std::vector<FrameWidget*> del = Buttons("DelLight");
    ASSERT_EQ(del.size(), 2u) << "each of two lights can be deleted";
    del[0]->CallCallbacks(EV_LBUTTONDOWN);
    ASSERT_EQ(RParam.Lights.NValues, 1);
    EXPECT_EQ(RParam.Lights[0], second) << "the pressed row's light went, the other stayed";

    Rebuild();
    EXPECT_TRUE(Buttons("DelLight").empty());
}

// DelLight looks for the light in its parent array and does nothing if it is not there. The stray
// light is a local variable, so deleting it would also free memory that never came from new.
TEST_F(PanelOperations, ALightOutsideItsParentArrayIsLeftAlone) {
    ClassArray<ExtraLight> other;
    AddDefaultLight(other);
    AddDefaultLight(other);
    ExtraLight stray;
    stray.SetParent(&other);  // parented to an array that does not hold it
    // The mask comes from the parent's count: two lights give 1, although this light is not one of
    // them.
    EXPECT_EQ(stray.GetClassMask(), 1u);
    stray.DelLight();
    EXPECT_EQ(other.NValues, 2);
    EXPECT_FLOAT_EQ(stray.Power, 1) << "the light is still whole";
    ExtraLight* held = other[1];
    held->DelLight();
    ASSERT_EQ(other.NValues, 1);
    EXPECT_EQ(other[0]->GetClassMask(), 2u);
}

TEST_F(PanelOperations, TheRectangleShapeShowsItsBasePointsOnly) {
    // The mask is one bit per shape, 1 shifted left by the shape number: shape 2 gives 4 and shows
    // four points.
    const struct {
        int shape;
        unsigned mask;
        int points;
    } cases[] = {{0, 1, 0}, {1, 2, 3}, {2, 4, 4}};
    // The shape is a global setting, so it is put back after the loop.
    const int kept = PolyBasePoints;
    RectParams params;
    for (const auto& c : cases) {
        PolyBasePoints = c.shape;
        EXPECT_EQ(params.GetClassMask(), c.mask) << c.shape;
        int shown = 0;
        const unsigned mask = params.GetClassMask();
        for (int i = 0; i < params.GetAmountOfElements(); ++i) {
            const OneClassMemberStorage* m = params.GetElementCMS(i);
            // Finding "PP[" at position 0 is a starts-with test, guarded against members without a
            // name. A member shows when its mask shares a bit with the class mask.
            if (m->Name != nullptr && std::string(m->Name).rfind("PP[", 0) == 0 && (m->Mask & mask) != 0) ++shown;
        }
        EXPECT_EQ(shown, c.points) << c.shape;
    }
    PolyBasePoints = kept;
}

// Stands for the retopology tool, which lives above this library.
class RetopoStandIn : public BasicTool {
public:
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }
    bool Active = false;
};

TEST_F(PanelOperations, TheDropToRetopologyButtonOpensTheRetopologyTool) {
    std::vector<BasicTool*> kept;
    for (int i = 0; i < BasicTool::Tools.NValues; ++i) kept.push_back(BasicTool::Tools[i]);
    RetopoStandIn retopo;
    BasicTool::InstallTool(&retopo, "RetopoTool");
    VoxelSculptTool::CurrentMode = 39;  // the cloth mode shows the button
    Rebuild(&m_VoxelSculptTool);
    std::vector<FrameWidget*> drop = Buttons("DROP_TO_RETOPO");
    ASSERT_EQ(drop.size(), 1u);
    drop[0]->CallCallbacks(EV_LBUTTONDOWN);
    EXPECT_TRUE(retopo.Active);
    ASSERT_NE(BasicTool::ActiveTool(), nullptr);
    EXPECT_STREQ(BasicTool::ActiveTool()->ToolName.GetText(), "RetopoTool");
    VoxelSculptTool::CurrentMode = 0;
    retopo.DeActivate();
    BasicTool::Tools.Clear();
    for (BasicTool* tool : kept) BasicTool::Tools.Add(tool);
}

} // namespace
