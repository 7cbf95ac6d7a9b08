// Billboards drawn through the shipped "Textured" and "ColoredTextured" shaders on the OpenGL test
// device, seen through an off-axis perspective camera and read back: each marker shows on the
// pixel its world point projects to, in its colour, and nowhere else.
#include "ShippedShaderView.h"

#include "framework/render/cRenderBillboards.h"

#include <functional>

using namespace gltest;
using comms::cVec3;

namespace {

class BillboardShadersGL : public ShippedShaderView {
protected:
    void SetUp() override {
        ShippedShaderView::SetUp();
        if (IsSkipped()) return;
        UseShipped({"Textured", "ColoredTextured"});
        white = FlatTexture({255, 255, 255, 255});
        ASSERT_GE(white, 0);
    }
    int white = -1;
};

} // namespace

TEST_F(BillboardShadersGL, MarkersShowWhereTheirWorldPointsProject) {
    const cVec3 points[2] = {cVec3(-0.5f, 2, 0), cVec3(2.5f, -1, 1)};
    const struct Case {
        const char* shader;
        std::function<void(int texture)> draw;
        int red, green;  // the markers' colour
    } cases[] = {
        {"Textured",
         [&](int texture) { comms::cRender::DrawBillboardQuadsTextured(points, 2, 0.6f, texture, comms::cColor(1, 0, 0, 1)); },
         255, 0},
        {"ColoredTextured",
         [&](int texture) {
             const comms::cColor colours[2] = {comms::cColor(0, 1, 0, 1), comms::cColor(0, 1, 0, 1)};
             const float sizes[2] = {0.6f, 0.6f};
             comms::cRender::DrawBillboardQuadsColoredTextured(points, colours, sizes, 2, texture);
         },
         0, 255},
    };
    const cVec3 between = (points[0] + points[1]) * 0.5f;
    ASSERT_TRUE(LandingOf(between).Visible);
    for (const Case& c : cases) {
        ClearWindow();
        c.draw(white);
        glFinish();
        for (const cVec3& p : points) {
            ASSERT_TRUE(LandingOf(p).Visible) << c.shader;
            const uint32_t at = PixelAt(p);
            EXPECT_NEAR(Red(at), c.red, 2) << c.shader << " at " << p.x << ", " << p.y << std::hex << " " << at;
            EXPECT_NEAR(Green(at), c.green, 2) << c.shader << " at " << p.x << ", " << p.y << std::hex << " " << at;
        }
        EXPECT_EQ(PixelAt(between) & 0xFFFFFF, 0u) << c.shader << ": nothing between the markers";
        // Small squares: most of the frame stays black.
        int lit = 0;
        for (int y = 0; y < contextHeight; ++y)
            for (int x = 0; x < contextWidth; ++x) lit += (Pixel(x, y) & 0xFFFFFF) != 0;
        EXPECT_LT(lit, contextWidth * contextHeight / 8) << c.shader;
        EXPECT_GT(lit, 8) << c.shader;
    }
}
