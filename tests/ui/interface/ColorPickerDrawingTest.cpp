// The drawing of the picker area as the recording device receives it: each shape through the
// "inrect" shader with its own texture spread over the drawing rectangle, vertex colours taken
// from the current colour where the geometry puts them, markers on the current colour, presses
// picking what is drawn under them, nothing without the shader, the sliders following the colour
// however it was changed, and the shipped textures.
#include "InterfaceFixture.h"

#include "framework/core/cVec4.h"
#include "framework/images/cCodecDds.h"
#include "framework/images/cImage.h"
#include "framework/platform/cFile.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cVertex.h"
#include "framework/render/cViewer.h"
#include "ui/interface/ColorPickStruct.h"
#include "ui/widgets/Widgets.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using UI = PenInterface;
using Vertex = comms::cVertex::PositionColoredTextured2;

constexpr float kScreenW = 1280, kScreenH = 1024;

struct Point {
    float x, y;
    unsigned colour;  // 0xAARRGGBB
};

class PickerDrawing : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        viewer.Viewport = comms::cRect(0, 0, kScreenW, kScreenH);
        comms::cRender::SetViewer(&viewer);
        savedVP = InitVP;
        InitVP = Rct{0, 0, kScreenW, kScreenH};
        pick = ColorPickStruct{};
        pick.Targets[0] = &colour;
        // A 300 x 200 area at (100, 50): the square shapes take its middle 200 x 200.
        area.ScreenX = 100;
        area.ScreenY = 50;
        area.Width = 300;
        area.Height = 200;
    }
    void TearDown() override {
        comms::cRender::s_Viewer = nullptr;
        InitVP = savedVP;
        InterfaceFixture::TearDown();
    }
    comms::cRecordingDevice& Device() { return *dynamic_cast<comms::cRecordingDevice*>(comms::cRender::GetInstance()); }
    void Draw(int shape) {
        pick.PickerType = shape;
        Device().ClearCalls();
        area.PushCurrentWidget();
        UI::instance()->DrawPickColor(reinterpret_cast<long long>(&pick));
        BaseWidget::PopCurrentWidget();
    }
    // Every vertex drawn, in window pixels with y down and colours as 0xAARRGGBB.
    std::vector<Point> Drawn() {
        std::vector<Point> out;
        for (const auto* call : Device().CallsNamed("DrawArraysFromMemory")) {
            EXPECT_EQ(call->Vertices.size() % sizeof(Vertex), 0u);
            for (size_t at = 0; at + sizeof(Vertex) <= call->Vertices.size(); at += sizeof(Vertex)) {
                Vertex v;
                std::memcpy(&v, call->Vertices.data() + at, sizeof v);
                out.push_back({v.Pos.x, kScreenH - v.Pos.y, comms::rsVertexColor(v.Color)});
            }
        }
        return out;
    }
    // The centres of the drawn squares of that colour and side (two triangles each).
    std::vector<Point> Squares(unsigned colour, float side) {
        const std::vector<Point> all = Drawn();
        std::vector<Point> centres;
        for (size_t t = 0; t + 6 <= all.size(); t += 3) {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            bool same = true;
            for (size_t k = t; k < t + 6; ++k) {
                same = same && all[k].colour == colour;
                x0 = std::min(x0, all[k].x), x1 = std::max(x1, all[k].x);
                y0 = std::min(y0, all[k].y), y1 = std::max(y1, all[k].y);
            }
            if (same && x1 - x0 == side && y1 - y0 == side) {
                centres.push_back({(x0 + x1) / 2, (y0 + y1) / 2, colour});
                t += 3;
            }
        }
        return centres;
    }
    std::string BoundTextureName() {
        const auto* bind = Device().LastCall("SetTexture");
        if (bind == nullptr) return "";
        const int id = static_cast<int>(bind->Args[1]);
        return id >= 0 && id < static_cast<int>(Device().Textures.size()) ? Device().Textures[id].Name : "";
    }
    const comms::cRecordingDevice::Constant* Corner(const char* name) {
        const auto* set = Device().LastCall("SetShader");
        return set == nullptr ? nullptr : Device().FindConstant(static_cast<int>(set->Args[0]), name);
    }

    comms::cViewer viewer;
    Rct savedVP{};
    ColorPickStruct pick;
    // Red 0.5, green and blue 0.25 (kept blue first): hue 0, saturation 0.5, value 0.5.
    comms::cVec4 colour{0.25f, 0.25f, 0.5f, 1};
    BaseWidget area;
};

bool Near(unsigned a, unsigned b) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1) return false;
    return true;
}

TEST_F(PickerDrawing, EachShapeGoesThroughTheInrectShaderWithItsTextureOverItsRectangle) {
    struct Case {
        int shape;
        const char* texture;
        float areaW, areaH;
        float x, y, w, h;
    } cases[] = {
        {0, "Textures\\cp_hsv.dds", 300, 200, 150, 50, 200, 200},
        {1, "Textures\\cp_hsv2.dds", 300, 200, 100, 50, 300, 200},
        {2, "Textures\\cp_hsv3.dds", 300, 200, 150, 50, 200, 200},
        {3, "Textures\\cp_hsv4.dds", 300, 200, 150, 50, 200, 200},
        // The centring offset is cut to whole pixels, along either side.
        {3, "Textures\\cp_hsv4.dds", 301, 200, 150, 50, 200, 200},
        {2, "Textures\\cp_hsv3.dds", 200, 205, 100, 52, 200, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.texture) + " in " + std::to_string(c.areaW) + " x " + std::to_string(c.areaH));
        area.Width = c.areaW;
        area.Height = c.areaH;
        Draw(c.shape);
        const auto* set = Device().LastCall("SetShader");
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(Device().ShaderName(static_cast<int>(set->Args[0])), "inrect");
        EXPECT_EQ(BoundTextureName(), c.texture);
        const auto *lt = Corner("LT"), *rb = Corner("RB");
        ASSERT_NE(lt, nullptr);
        ASSERT_NE(rb, nullptr);
        ASSERT_GE(lt->Values.size(), 2u);
        ASSERT_GE(rb->Values.size(), 2u);
        EXPECT_NEAR(lt->Values[0], c.x * 2 / kScreenW - 1, 1e-6);
        EXPECT_NEAR(lt->Values[1], 1 - c.y * 2 / kScreenH, 1e-6);
        EXPECT_NEAR(rb->Values[0], (c.x + c.w) * 2 / kScreenW - 1, 1e-6);
        EXPECT_NEAR(rb->Values[1], 1 - (c.y + c.h) * 2 / kScreenH, 1e-6);
        const std::vector<Point> all = Drawn();
        ASSERT_FALSE(all.empty());
        for (const Point& p : all) {
            // Markers at an edge may stand out by half their side.
            EXPECT_TRUE(p.x >= c.x - 2 && p.x <= c.x + c.w + 2 && p.y >= c.y - 2 && p.y <= c.y + c.h + 2)
                << p.x << ", " << p.y;
        }
        EXPECT_EQ(pick.ImageRect[2], 0) << "no picture";
    }
}

TEST_F(PickerDrawing, VertexColoursFollowTheShapesFromTheCurrentColour) {
    // Points in picker units of the shape's rectangle and the colour a vertex there has.
    struct Case {
        const char* what;
        int shape;
        float u, v;
        unsigned colour;
    } cases[] = {
        {"triangle's white corner", 0, 80, 45, 0xFFFFFFFF},
        {"triangle's pure hue corner", 0, 223, 127, 0xFFFF0000},
        {"triangle's black corner", 0, 77, 207, 0xFF000000},
        {"ring's outer edge at hue 135, at the colour's saturation and value", 0, 128 - 90.5097f, 128 + 90.5097f,
         0xFF3F7F4F},
        {"ring's inner edge at hue 270", 0, 128, 32, 0xFF5F3F7F},
        {"bar's top at hue 90 is fully saturated", 1, 64, 0, 0xFF3F7F00},
        {"bar's middle row at hue 90 is half saturated", 1, 64, 111.5f, 0xFF5F7F3F},
        {"bar's foot is grey", 1, 64, 223, 0xFF7F7F7F},
        {"value strip's left end is black", 1, 0, 228, 0xFF000000},
        {"value strip's right end has value 1", 1, 256, 250, 0xFFFF7F7F},
        {"wheel's centre is grey at the value", 2, 128, 119, 0xFF7F7F7F},
        {"wheel's rim at hue 225 is fully saturated", 2, 128 - 82.0244f, 119 - 82.0244f, 0xFF001F7F},
        {"wheel's value strip right end", 2, 254, 254, 0xFFFF7F7F},
        {"square's top right is the pure hue", 3, 213, 45, 0xFFFF0000},
        {"square's bottom left is black", 3, 45, 213, 0xFF000000},
        {"square's middle", 3, 129, 129, 0xFF7F3F3F},
        {"frame's outer corner at hue 45", 3, 256, 256, 0xFF7F6F3F},
        {"frame's inner corner at hue 45", 3, 216, 216, 0xFF7F6F3F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Draw(c.shape);
        const float x0 = c.shape == 1 ? 100 : 150, w = c.shape == 1 ? 300 : 200;
        const float x = x0 + c.u * w / 256, y = 50 + c.v * 200 / 256;
        bool found = false;
        for (const Point& p : Drawn()) {
            if (std::fabs(p.x - x) > 0.05f || std::fabs(p.y - y) > 0.05f) continue;
            found = true;
            EXPECT_TRUE(Near(p.colour, c.colour)) << std::hex << p.colour << " wanted " << c.colour;
        }
        EXPECT_TRUE(found) << "no vertex at " << x << ", " << y;
    }
}

TEST_F(PickerDrawing, MarkersStandOnTheCurrentColour) {
    struct Case {
        const char* what;
        int shape;
        comms::cVec4 colour;
        // Centres of the white markers in picker units, in drawing order.
        std::vector<std::pair<float, float>> markers;
    } cases[] = {
        // P = (1 - v) B + v (s H + (1 - s) W); the hue marker on its ellipse, 108 and 114 across.
        {"triangle", 0, {0.25f, 0.25f, 0.5f, 1}, {{115, 145}, {128 + 108, 128}}},
        {"bar", 1, {0.25f, 0.25f, 0.5f, 1}, {{0, 113}, {128, 239}}},
        {"wheel at hue 90", 2, {0.25f, 0.5f, 0.375f, 1}, {{128, 119 + 57.5f}, {128, 245}}},
        // Hue 45: the hue marker on the square of half side 109, at its corner.
        {"quad at hue 45", 3, {0.25f, 0.4375f, 0.5f, 1}, {{129, 129}, {237, 237}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        colour = c.colour;
        Draw(c.shape);
        const float x0 = c.shape == 1 ? 100 : 150, w = c.shape == 1 ? 300 : 200;
        const std::vector<Point> white = Squares(0xFFFFFFFF, 4);
        ASSERT_EQ(white.size(), c.markers.size());
        for (size_t i = 0; i < white.size(); ++i) {
            // A square's corner is rounded up to a whole pixel.
            EXPECT_NEAR(white[i].x, x0 + c.markers[i].first * w / 256, 1.0f) << i;
            EXPECT_NEAR(white[i].y, 50 + c.markers[i].second * 200 / 256, 1.0f) << i;
        }
        // Each marker has its black square (the triangle's hue marker hides it under the white one).
        EXPECT_EQ(Squares(0xFF000000, 2).size(), c.markers.size());
    }
    // The triangle's hue marker is all white: its white square is the last thing drawn.
    colour = comms::cVec4(0.25f, 0.25f, 0.5f, 1);
    Draw(0);
    const std::vector<Point> all = Drawn();
    ASSERT_GE(all.size(), 6u);
    for (size_t k = all.size() - 6; k < all.size(); ++k) EXPECT_EQ(all[k].colour, 0xFFFFFFFFu);
}

// A press lands in the same square the shape is drawn in, so it picks what is shown under it.
TEST_F(PickerDrawing, APressPicksFromTheShapeAsDrawnInItsRectangle) {
    struct Case {
        const char* what;
        int shape;
        float u, v;  // picker units of the drawn shape
        float h, s, l;
    } cases[] = {
        {"triangle's ring below the centre", 0, 128, 238, 90, 0.5f, 0.5f},
        {"triangle's centre", 0, 128, 128, 0, 0.5213f, 0.6535f},
        {"bar's top at hue 90", 1, 64, 4, 90, 1, 0.5f},
        {"wheel's rim at hue 0", 2, 243, 119, 0, 1, 0.5f},
        {"square's top right", 3, 213, 45, 0, 1, 1},
        {"frame left of the square", 3, 20, 128, 180, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        colour = comms::cVec4(0.25f, 0.25f, 0.5f, 1);
        Draw(c.shape);
        const float x0 = c.shape == 1 ? 100 : 150, w = c.shape == 1 ? 300 : 200;
        Widgets::MouseX = static_cast<int>(std::lround(x0 + c.u * w / 256));
        Widgets::MouseY = static_cast<int>(std::lround(50 + c.v * 200 / 256));
        Widgets::lPressed = true;
        area.PushCurrentWidget();
        EXPECT_TRUE(UI::instance()->PickColorClick(reinterpret_cast<long long>(&pick)));
        BaseWidget::PopCurrentWidget();
        Widgets::lPressed = false;
        // Within the pixel the press is rounded to.
        EXPECT_NEAR(pick.Hue, c.h, 1.2f);
        EXPECT_NEAR(pick.Saturation, c.s, 0.012f);
        EXPECT_NEAR(pick.Lightness, c.l, 0.012f);
    }
}

TEST_F(PickerDrawing, WithoutTheShaderNothingIsDrawnButTheSlidersFollow) {
    Device().ReadShaderSources = true;  // no shader sources in this test's folder
    colour = comms::cVec4(0.25f, 0.25f, 0.5f, 1);
    for (int shape = 0; shape < 4; ++shape) {
        Draw(shape);
        EXPECT_EQ(Device().CountCalls("DrawArraysFromMemory"), 0) << shape;
    }
    EXPECT_NEAR(pick.Hue, 0, 1e-3);
    EXPECT_NEAR(pick.Saturation, 0.5f, 1e-5);
    EXPECT_NEAR(pick.Lightness, 0.5f, 1e-5);
}

TEST_F(PickerDrawing, SlidersFollowAColourChangedElsewhere) {
    Draw(1);
    // Both pen colours swapped, say: nothing told the picker.
    colour = comms::cVec4(1, 0, 0, 1);
    Draw(1);
    EXPECT_NEAR(pick.Hue, 240, 1e-3);
    EXPECT_NEAR(pick.Saturation, 1, 1e-5);
    EXPECT_NEAR(pick.Lightness, 1, 1e-5);
    EXPECT_EQ(pick.Blue, 1);
    EXPECT_EQ(pick.Red, 0);
}

} // namespace

namespace {

// The shipped shape textures read with the program's own codec, each with its shape (opaque
// texels) and the space around it (transparent ones).
TEST(ShippedPickerTextures, EachShapeTextureDecodesWithItsOutline) {
    for (const char* name : {"cp_hsv.dds", "cp_hsv2.dds", "cp_hsv3.dds", "cp_hsv4.dds"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(MORV_SHIPPED_DATA) + "/Textures/" + name;
        comms::cFile file;
        ASSERT_TRUE(comms::cIO::LoadFile(path.c_str(), &file, false));
        comms::cImage image;
        ASSERT_TRUE(comms::cCodecDds().Decode(file, &image));
        ASSERT_TRUE(image.ToFormat(comms::cFormat::Rgba8));
        EXPECT_EQ(image.GetWidth(), 128);
        EXPECT_EQ(image.GetHeight(), 128);
        int opaque = 0, clear = 0;
        for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i) {
            const unsigned char alpha = image.GetPixels()[i * 4 + 3];
            opaque += alpha == 255;
            clear += alpha == 0;
        }
        EXPECT_GT(opaque, 128 * 128 / 4);
        EXPECT_GT(clear, 128 * 4);
    }
}

} // namespace
