// The standard pen's frame: how many times the modificator applies for a symmetry mask and in
// which mirror copies, Ctrl's depth inversion and erasing, the depth and opacity put back after
// the frame, and the airbrush's still cursor. The scene mesh's current layer is hidden, so every
// application reports itself (and paints nothing): the report records the pen state it saw.
#include "paint/tools/StdPenTool.h"

#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "framework/render/CursorPos.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/StrokeCoreHooks.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/tools/AirbrushTool.h"
#include "paint/tools/EraserTool.h"
#include "ui/tools/FrameStep.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using SM = SurfaceModificator;

// One painting pass, captured while it runs, because the frame puts the pen's depth back before a
// test could look at it.
struct Application {
    int Code;            // the mirror copy: x + 2y + 4z of the mirrored axes
    float Depth;         // the pen depth it painted with
    // Taken as the inverse of UseViewDir: SetUp turns that on, so finding it off means the drawing
    // modificator's setting is active.
    bool DrawingModificator;  // the drawing modificator's view-direction setting was in force
};

// The hooks are lambdas without captures, so what they read or record lives in function statics
// like this one and not in fixture members.
std::vector<Application>& Applied() {
    static std::vector<Application> a;
    return a;
}

std::set<int>& Held() {
    static std::set<int> h;
    return h;
}

// SetUp does not put this back, so a test that depends on the cursor sets it first.
comms::cVec2& Mouse() {
    static comms::cVec2 m(100, 100);
    return m;
}

class StdPenFrame : public ::testing::Test {
protected:
    void SetUp() override {
        PMS.Clear(true);
        auto* layer = new OneLayerInfo;
        layer->LayerID = 1;
        // The layer must be hidden and its ID must match CurrLayer, or the passes would not reach
        // the recording hook.
        layer->Visible = false;
        PMS.Layers.Add(layer);
        PMS.CurrLayer = 1;
        SM::M = &PMS;
        SM::SkipAction = false;
        SM::IgnoreBackFaces = false;
        SM::UseViewDir = true;
        SM::SymmMul = comms::cVec3(1, 1, 1);
        BasicTool::Pick.Hit = true;
        BasicTool::Locked = false;
        GeneralPen::LMB = true;
        Widgets::lPressed = true;
        GeneralPen::PenPressureType = 0;
        GeneralPen::SymmetryMask = 0;
        GeneralPen::ShiftConstraintMode = 0;
        GeneralPen::DeepDegree = 0.5f;
        GeneralPen::ColorOpacity = 0.75f;
        GeneralPen::EnableChannel[0] = true;
        GeneralPen::CurrentShapePtr = nullptr;
        EraserPressed = false;
        Applied().clear();
        Held().clear();
        StrokeCoreHooks::WarnPaintiongOnInvisibleLayer = [] {
            const comms::cVec3 m = SM::SymmMul;
            // A negative factor marks a mirrored axis: (-1, 1, -1) gives 1 + 4 = 5.
            const int code = (m.x < 0 ? 1 : 0) + (m.y < 0 ? 2 : 0) + (m.z < 0 ? 4 : 0);
            Applied().push_back({code, GeneralPen::DeepDegree, !SM::UseViewDir});
        };
        KeyStateHooks::IsDown = [](int code) { return Held().count(GetVKByCode(code)) > 0; };
        CursorHooks::GetMousePosition = [] { return Mouse(); };
    }
    void TearDown() override {
        StrokeCoreHooks::WarnPaintiongOnInvisibleLayer = nullptr;
        KeyStateHooks::IsDown = nullptr;
        CursorHooks::GetMousePosition = nullptr;
        GeneralPen::SymmetryMask = 0;
        GeneralPen::LMB = false;
        Widgets::lPressed = false;
        BasicTool::Pick.Hit = false;
        SM::M = nullptr;
        PMS.Clear(true);
    }
    static std::vector<int> Codes() {
        std::vector<int> out;
        for (const Application& a : Applied()) out.push_back(a.Code);
        return out;
    }
};

// The order is compared too: the unmirrored pen comes first, z alternates fastest, then y, then x.
// Mask 5 mirrors x and z, giving 0, then z alone (4), x alone (1) and both (5).
TEST_F(StdPenFrame, TheSymmetryMaskGivesThePenAndEveryMirrorCopy) {
    struct Case {
        int Mask;
        std::vector<int> Codes;
    } const cases[] = {
        {0, {0}}, {2, {0, 2}}, {5, {0, 4, 1, 5}}, {7, {0, 4, 2, 6, 1, 5, 3, 7}},
    };
    for (const Case& c : cases) {
        Applied().clear();
        GeneralPen::SymmetryMask = c.Mask;
        m_Stdpen.Process();
        EXPECT_EQ(Codes(), c.Codes) << "mask " << c.Mask;
    }
}

// Mask 1 makes two passes, and both must see -0.5: inverting the depth anew in each pass would
// turn the second one back to 0.5.
TEST_F(StdPenFrame, CtrlPaintsNegativeDepthAndTheFrameGivesDepthAndOpacityBack) {
    Held().insert(17);
    GeneralPen::SymmetryMask = 1;
    m_Stdpen.Process();
    ASSERT_EQ(Applied().size(), 2u);
    for (const Application& a : Applied()) {
        EXPECT_FLOAT_EQ(a.Depth, -0.5f);
        EXPECT_TRUE(a.DrawingModificator);
    }
    EXPECT_FLOAT_EQ(GeneralPen::DeepDegree, 0.5f);
    EXPECT_FLOAT_EQ(GeneralPen::ColorOpacity, 0.75f);
}

// The eraser is reached in two ways, tried apart: Ctrl with channel 0 off, then EraserPressed with
// the channel on again and Ctrl released.
TEST_F(StdPenFrame, CtrlWithTheDepthChannelOffErasesInstead) {
    Held().insert(17);
    GeneralPen::EnableChannel[0] = false;
    m_Stdpen.Process();
    ASSERT_EQ(Applied().size(), 1u);
    EXPECT_FALSE(Applied()[0].DrawingModificator) << "the eraser's pass, not the drawing modificator's";
    EXPECT_FLOAT_EQ(GeneralPen::DeepDegree, 0.5f);
    GeneralPen::EnableChannel[0] = true;
    Held().clear();
    EraserPressed = true;  // the stylus' eraser end
    Applied().clear();
    m_Stdpen.Process();
    ASSERT_EQ(Applied().size(), 1u);
    EXPECT_FALSE(Applied()[0].DrawingModificator);
}

// Each condition is switched alone and put back, and the last frame must paint once. That shows
// the zeros came from the switches and not from a setup that cannot paint.
TEST_F(StdPenFrame, NothingIsPaintedOffTheMeshButtonUpLockedOrSkipped) {
    const auto frame = [] {
        Applied().clear();
        m_Stdpen.Process();
        return Applied().size();
    };
    BasicTool::Pick.Hit = false;
    EXPECT_EQ(frame(), 0u);
    BasicTool::Pick.Hit = true;
    GeneralPen::LMB = false;
    EXPECT_EQ(frame(), 0u);
    GeneralPen::LMB = true;
    BasicTool::Locked = true;
    EXPECT_EQ(frame(), 0u);
    BasicTool::Locked = false;
    SM::SkipAction = true;
    EXPECT_EQ(frame(), 0u);
    SM::SkipAction = false;
    EXPECT_EQ(frame(), 1u);
}

// The airbrush compares the cursor with that of an earlier frame, so the first position here must
// differ from the one it last saw. Two still frames add nothing though the button stays down, and
// a move of one pixel is enough to paint again.
TEST_F(StdPenFrame, TheAirbrushAddsOnlyWhenTheCursorMoved) {
    const auto frame = [] {
        Applied().clear();
        m_Airbrush.Process();
        return Applied().size();
    };
    Mouse() = comms::cVec2(200, 150);
    EXPECT_EQ(frame(), 1u);
    EXPECT_EQ(frame(), 0u);
    EXPECT_EQ(frame(), 0u);
    Mouse() = comms::cVec2(201, 150);
    EXPECT_EQ(frame(), 1u);
}

}  // namespace
