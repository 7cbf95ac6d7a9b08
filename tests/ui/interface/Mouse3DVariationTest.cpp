// The 3D mouse's parameter variation: the strongest axis picks the pen value, each value moves by
// its rule and stays in its range, and the caption names the value reached.
#include "InterfaceFixture.h"

#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"
#include "paint/brush/GeneralPen.h"
#include "ui/interface/ParamVariation.h"
#include "ui/widgets/TextManager.h"

#include <cmath>
#include <string>

namespace {

using A = AppOptions;
using G = GeneralPen;
using comms::cVec3;
using comms::cVec4;

// The pen values are statics, so each test starts from known numbers; the expected results below
// are worked out from them.
class Mouse3DVariation : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        TextManager::Init();
        G::PenRadius = 10;
        G::DeepDegree = 0.5f;
        G::ColorOpacity = 1;
        G::PenRotation = 1;
        G::Falloff = G::FocalShift = 0;
        G::SpecularDegree = 0.5f;
        A::ShowFalloff = true;
    }
    void TearDown() override {
        A::ShowFalloff = true;
        G::SpecularDegree = 1;
        InterfaceFixture::TearDown();
    }
    // Builds the caption as the translated label, " : " and the value, so the checks hold in
    // whatever language the texts are loaded.
    static std::string Expect(const char* id, const char* value) { return std::string(TextManager::GetText(id)) + " : " + value; }
};

TEST_F(Mouse3DVariation, TheStrongestAxisChangesItsPenValue) {
    std::string caption;
    const float k = 0.1f;
    // The result tells which value moved: -1 for none, 0 radius (push along z), 1 depth (y), 3
    // rotation (turn about y), 4 falloff or focal shift (turn about x), 5 specular (turn about z).
    EXPECT_EQ(VaryPenByMouse3D(cVec3(0, 0, 0), cVec4(0, 0, 0, 0), k, caption), -1) << "at rest";
    EXPECT_TRUE(caption.empty());
    EXPECT_EQ(G::PenRadius, 10);

    EXPECT_EQ(VaryPenByMouse3D(cVec3(0.5f, -1, 2), cVec4(0, 0, 0, 0), k, caption), 0);
    // The z push of 2 wins over -1 and 0.5. The radius grows by a factor: 10 * exp(0.2) is about
    // 12.21, and the caption shows 12.
    EXPECT_NEAR(G::PenRadius, 10 * std::exp(2 * 2 * 0.1f * 0.5f), 1e-4);
    EXPECT_EQ(caption, Expect("PEN_RADIUS", "12"));

    // Depth: upward movement counts double; the range is 0.001 to 4.
    EXPECT_EQ(VaryPenByMouse3D(cVec3(0, 2, 0), cVec4(0, 0, 0, 0), k, caption), 1);
    // The push of 2 counts as 4, so the depth gains 4 * 0.1 * 0.5 = 0.2 and reaches 0.7, shown as
    // 70 percent.
    EXPECT_NEAR(G::DeepDegree, 0.5f + 4 * 0.1f * 0.5f, 1e-5);
    EXPECT_EQ(caption, Expect("PEN_DEPTH", "70"));
    // Pushes of 200 either way go far past the range, so the value must land exactly on its lower
    // and then its upper end.
    VaryPenByMouse3D(cVec3(0, -200, 0), cVec4(0, 0, 0, 0), k, caption);
    EXPECT_FLOAT_EQ(G::DeepDegree, 0.001f);
    VaryPenByMouse3D(cVec3(0, 200, 0), cVec4(0, 0, 0, 0), k, caption);
    EXPECT_FLOAT_EQ(G::DeepDegree, 4);

    VaryPenByMouse3D(cVec3(400, 0, 0), cVec4(0, 0, 0, 0), k, caption);
    EXPECT_FLOAT_EQ(G::ColorOpacity, 8) << "the opacity stops at 8";

    // Rotation axes are weighed by the amount w; spin wraps the angle into one turn.
    EXPECT_EQ(VaryPenByMouse3D(cVec3(0.5f, 0, 0), cVec4(0.1f, 1, 0, 2), k, caption), 3);
    const float turn = 6.28318530717958647692f;
    // The turn about y weighs 1 * 2 = 2 and beats the push of 0.5. The angle reaches 1.5 radians,
    // about 85.94 degrees, and the caption cuts this to 85 instead of rounding.
    EXPECT_NEAR(G::PenRotation, 1 + 1 * 0.5f * 0.1f * 2 * 5, 1e-5);
    EXPECT_EQ(caption, Expect("PEN_ROTSN", "85"));
    // By the same rule this is a change of -25 radians, several turns below zero. A single added
    // turn would not bring it back into range.
    VaryPenByMouse3D(cVec3(0, 0, 0), cVec4(0, -100, 0, 1), k, caption);
    EXPECT_GE(G::PenRotation, 0);
    EXPECT_LT(G::PenRotation, turn);

    EXPECT_EQ(VaryPenByMouse3D(cVec3(0, 0, 0), cVec4(1, 0, 0.5f, 1), k, caption), 4);
    EXPECT_NEAR(G::Falloff, 0.05f, 1e-6);
    EXPECT_EQ(caption, Expect("FALLOFF", "5"));
    // The option redirects the same axis: the focal shift now takes the turn and stops at -1,
    // while the falloff keeps the 0.05 from the step before.
    A::ShowFalloff = false;
    VaryPenByMouse3D(cVec3(0, 0, 0), cVec4(-100, 0, 0, 1), k, caption);
    EXPECT_FLOAT_EQ(G::FocalShift, -1) << "without the falloff shown, the focal shift moves";
    EXPECT_NEAR(G::Falloff, 0.05f, 1e-6);

    EXPECT_EQ(VaryPenByMouse3D(cVec3(0, 0, 0), cVec4(0, 0, 2, 1), k, caption), 5);
    // 0.5 - 0.1 = 0.4, shown as 40.
    EXPECT_NEAR(G::SpecularDegree, 0.5f - 2 * 0.1f * 0.5f, 1e-6) << "rolling right lowers the specular";
    EXPECT_EQ(caption, Expect("PEN_SPEC", "40"));
}

TEST_F(Mouse3DVariation, TheIndicatorIsDrawnWithTheCapAtRestToo) {
    // The cast is not checked at run time: the fixture must have installed a recording device as
    // the render instance. Its calls are cleared so that only this indicator's drawing is seen.
    auto* device = static_cast<comms::cRecordingDevice*>(comms::cRender::GetInstance());
    device->ClearCalls();
    Mouse3DVaryParameters(cVec3(0, 0, 0), cVec4(0, 0, 0, 0), 0.1f);
    // Either kind of draw call will do; the check fails only if both lists are empty.
    EXPECT_FALSE(device->CallsNamed("DrawArraysFromMemory").empty() && device->CallsNamed("DrawIndexedFromMemory").empty());
    EXPECT_EQ(G::PenRadius, 10);
}

} // namespace
