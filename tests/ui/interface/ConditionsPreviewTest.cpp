// The conditions preview: grey levels and the colour blend of a point's dependence weight, which
// samples are coloured, and a capture taken again only once the view has been still.
#include "InterfaceFixture.h"

#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/tools/thumbnail/FillThumbnail.h"
#include "ui/interface/ConditionsPreview.h"
#include "ui/tools/UndoMaster.h"

namespace {

using G = GeneralPen;
using UI = PenInterface;

PreviewPoint Sample(int face, short x, short y, unsigned captured) {
    PreviewPoint s{};
    s.face = face;
    s.tu = x;
    s.tv = y;
    s.color = captured;
    return s;
}

class ConditionsPreview : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        OneFace face{};
        face.TexW = face.TexH = 2;
        face.Points = new SurfPoint3D[4]();
        // Red 255, 0, 64 and 128; the dependence on red with level 0 gives weights 1, 0, 0.5, 1.
        const unsigned reds[4] = {255, 0, 64, 128};
        for (int i = 0; i < 4; ++i) face.Points[i].Color = 0xFF000000u | reds[i] << 16;
        PMS.Faces.Add(face);
        G::DepthOnColorDependence = 1;
        G::AverageColorLevel = 0;
        G::Color = comms::cVec4(1, 0, 0.5f, 1);
        G::EnableChannel[3] = true;
        G::SpecularDegree = 0.5f;
        BW_Preview = false;
    }
    void TearDown() override {
        for (int i = 0; i < PMS.Faces.NValues; ++i) delete[] PMS.Faces[i].Points;
        PMS.Faces.Clear();
        UI::CPreview.Clear();
        G::DepthOnColorDependence = 0;
        G::AverageColorLevel = 128;
        G::Color = comms::cVec4(0, 0, 0, 0);
        G::EnableChannel[3] = false;
        G::SpecularDegree = 1;
        BW_Preview = false;
        DependX = DependX1 = 0;
        Widgets::lPressed = false;
        InterfaceFixture::TearDown();
    }
};

TEST_F(ConditionsPreview, GreyLevelsShowTheWeightAndTheBlendLaysThePenColourOverTheSurface) {
    EXPECT_EQ(ConditionsPreviewColour(0xFF808080u, 1, true, 200), 0x00FFFFFFu) << "full weight: white, alpha 0";
    EXPECT_EQ(ConditionsPreviewColour(0xFF808080u, 0, true, 200), 0x00000000u) << "zero weight: black";
    EXPECT_EQ(ConditionsPreviewColour(0, 0.5f, true, 0), 0x007F7F7Fu);
    // Pen blue 1, green 0, red 0.5 over 0x80204060 at half weight, gloss 127.5.
    EXPECT_EQ(ConditionsPreviewColour(0x80204060u, 0.5f, false, 127.5f), 0x7F4F20AFu);
    EXPECT_EQ(ConditionsPreviewColour(0x80204060u, 0, false, 127.5f), 0x80204060u) << "zero weight keeps the surface";
    EXPECT_EQ(ConditionsPreviewColour(0x80204060u, 1, false, 255), 0xFF7F00FFu) << "full weight is the pen";
}

TEST_F(ConditionsPreview, OnlySamplesOnAFacesPointGridAreColouredByTheirPointsWeight) {
    FillThumbnail& p = UI::CPreview;
    p.Points.Clear();
    p.Points.Add(Sample(0, 0, 0, 0xFF000000u));  // red 255: weight 1
    p.Points.Add(Sample(0, 1, 0, 0xFF000000u));  // red 0: weight 0
    p.Points.Add(Sample(0, 0, 1, 0xFF000000u));  // red 64: weight 0.5
    p.Points.Add(Sample(0, 2, 0, 0x12345678u));  // beyond the grid
    p.Points.Add(Sample(0, 0, -1, 0x12345678u));
    p.Points.Add(Sample(1, 0, 0, 0x12345678u));  // no such face
    p.Points.Add(Sample(-1, 0, 0, 0x12345678u));
    KeepCapturedColours(p);
    BW_Preview = true;
    RecolourConditionsPreview(p);
    EXPECT_EQ(p.Points[0].color, 0x00FFFFFFu);
    EXPECT_EQ(p.Points[1].color, 0x00000000u);
    EXPECT_EQ(p.Points[2].color, 0x007F7F7Fu);
    for (int s = 3; s < 7; ++s) EXPECT_EQ(p.Points[s].color, 0x12345678u) << "sample " << s << " is left alone";

    BW_Preview = false;
    G::EnableChannel[3] = false;
    RecolourConditionsPreview(p);
    EXPECT_EQ(p.Points[0].color, 0x007F00FFu) << "the specular channel off: no gloss";
    G::EnableChannel[3] = true;
    G::SpecularDegree = 3;
    RecolourConditionsPreview(p);
    EXPECT_EQ(p.Points[0].color, 0xFF7F00FFu) << "a specular degree above 1 counts as 255";
}

TEST_F(ConditionsPreview, TheSumChangesWithEveryInputOfTheColouring) {
    const int base = ConditionsPreviewSum();
    auto changes = [&](auto change, auto undo, const char* what) {
        change();
        EXPECT_NE(ConditionsPreviewSum(), base) << what;
        undo();
        EXPECT_EQ(ConditionsPreviewSum(), base) << what;
    };
    changes([] { ++UndoMaster::UndoLevel; }, [] { --UndoMaster::UndoLevel; }, "undo level");
    changes([] { G::EnableChannel[1] = !G::EnableChannel[1]; }, [] { G::EnableChannel[1] = !G::EnableChannel[1]; },
            "colour channel");
    changes([] { BW_Preview = true; }, [] { BW_Preview = false; }, "grey levels");
    changes([] { G::ColorDistance += 0.01f; }, [] { G::ColorDistance -= 0.01f; }, "colour distance");
    changes([] { G::CavityRadius += 1; }, [] { G::CavityRadius -= 1; }, "cavity radius");
    changes([] { G::Color.y += 0.01f; }, [] { G::Color.y -= 0.01f; }, "pen colour");
}

TEST_F(ConditionsPreview, TheCaptureIsTakenAgainOnlyAfterTheViewWasStillForOver100Ms) {
    BaseWidget window;
    window.ScreenX = 300;
    window.ScreenY = 100;
    window.Width = window.Height = 200;
    Widgets::MouseX = Widgets::MouseY = 5;
    auto draw = [&](int time) {
        Widgets::CurrentTime = time;
        BaseWidget::CurrentWidget = &window;
        UI::instance()->DrawConditionsPreview();
    };
    // Whatever an earlier test left: a still view for long enough takes a capture.
    draw(1000);
    draw(2000);
    FillThumbnail& p = UI::CPreview;
    // A sample planted as a capture would leave it.
    auto plant = [&] {
        p.Points.Clear();
        p.Points.Add(Sample(0, 0, 0, 0x12345678u));
        KeepCapturedColours(p);
    };
    plant();
    draw(2100);
    EXPECT_EQ(p.Points.NValues, 1) << "nothing moved: no new capture";
    EXPECT_EQ(p.Points[0].color, 0x12345678u) << "nor a new colouring";

    window.ScreenX = 310;  // the view moves at 3000
    draw(3000);
    draw(3050);
    window.ScreenX = 320;  // and again at 3100
    draw(3100);
    draw(3200);
    EXPECT_EQ(p.Points.NValues, 1) << "100 ms after the last movement: still waiting";
    draw(3201);
    EXPECT_EQ(p.Points.NValues, 0) << "101 ms after it: captured again";

    // A fresh capture is coloured once, and again only when what the colouring reads changed.
    plant();
    p.Points[0].color = 0;
    draw(3300);
    EXPECT_EQ(p.Points[0].color, 0x0u) << "coloured already since the capture";
    BW_Preview = true;
    draw(3400);
    EXPECT_EQ(p.Points[0].color, 0x00FFFFFFu) << "grey levels switched on: coloured again";
    p.Points[0].color = 0x11u;
    draw(3500);
    EXPECT_EQ(p.Points[0].color, 0x11u);
    G::AverageColorLevel = 300;  // red 255 now weighs nothing
    draw(3600);
    EXPECT_EQ(p.Points[0].color, 0u) << "a dependence parameter changed: black";
    G::AverageColorLevel = 0;
    draw(3700);
    EXPECT_EQ(p.Points[0].color, 0x00FFFFFFu);

    window.Height = 5;  // 4 pixels high: nothing but the arrow
    plant();
    draw(5000);
    draw(6000);
    EXPECT_EQ(p.Points.NValues, 1);
}

} // namespace

namespace {

// The bytes of vertices drawn by one call of the preview's drawing, window `w` current.
size_t DrawnBytes(BaseWidget& w) {
    auto* device = static_cast<comms::cRecordingDevice*>(comms::cRender::GetInstance());
    device->ClearCalls();
    BaseWidget::CurrentWidget = &w;
    UI::instance()->DrawConditionsPreview();
    size_t bytes = 0;
    for (const char* name : {"DrawArraysFromMemory", "DrawIndexedFromMemory"})
        for (const auto* call : device->CallsNamed(name)) bytes += call->Vertices.size();
    return bytes;
}

TEST_F(ConditionsPreview, TheArrowShowsACrossUnderThePointerAndAPressThereHidesItForGood) {
    DependX = 100;
    DependX1 = 200;  // the combo box is left of the preview: the arrow runs from its right edge
    UI::MenuHeight = 48;
    BaseWidget window;
    window.ScreenX = 400;
    window.ScreenY = 216;
    window.Width = 200;
    window.Height = 5;  // no capture: only the arrow is drawn
    Widgets::lPressed = false;
    Widgets::MouseX = 1000;
    Widgets::MouseY = 900;
    const size_t arrow = DrawnBytes(window);
    ASSERT_GT(arrow, 0u) << "the arrow from (200, 48) to (400, 200)";
    Widgets::MouseX = 300;  // on the arrow's line, half way
    Widgets::MouseY = 124;
    const size_t crossed = DrawnBytes(window);
    EXPECT_GT(crossed, arrow) << "the cross under the pointer";
    Widgets::MouseX = 309;  // 9 pixels off the line, to the right
    EXPECT_EQ(DrawnBytes(window), arrow);
    Widgets::MouseX = 300;
    Widgets::lPressed = true;
    DrawnBytes(window);
    Widgets::lPressed = false;
    EXPECT_EQ(DrawnBytes(window), 0u) << "hidden after the press";
    Widgets::MouseX = 1000;
    EXPECT_EQ(DrawnBytes(window), 0u) << "and it does not come back";
}

} // namespace
