// Segment radial gradients: the quad, the scissor box and the shader constants of a segment, and
// the rectangle, disc and clipping forms.
#include "tests/framework/render/FacadeFixture.h"

namespace {

using comms::cColor;
using comms::cRect;
using comms::cRender;
using comms::cVec2;

class cRenderRadialTest : public FacadeFixture {
protected:
    // The shader file is written before anything is drawn, and the calls are cleared last so that
    // the set-up's own SetClipRect does not count in Box.
    void SetUp() override {
        FacadeFixture::SetUp();
        WriteShader("RadialGradientUI");
        cRender::SetClipRect(cRect::Empty);
        device->ClearCalls();
    }
    // The x, y of the four quad corners of the last draw.
    std::vector<cVec2> Quad() const {
        // Stays without points when nothing was drawn, so callers check the size before indexing.
        // The recorded bytes are read as PositionOnly vertices, which holds for the gradient quads
        // only.
        std::vector<cVec2> out;
        const auto* draw = device->LastCall("DrawIndexedFromMemory");
        if (!draw) return out;
        const auto* v = reinterpret_cast<const comms::cVertex::PositionOnly*>(draw->Vertices.data());
        for (size_t k = 0; k < draw->Vertices.size() / sizeof(*v); ++k) out.emplace_back(v[k].Pos.x, v[k].Pos.y);
        return out;
    }
    // A gradient sets its scissor box and then puts the old clip rectangle back, so the box is the
    // last but one SetClipRect. With fewer than two calls there is no box to report.
    std::vector<double> Box() const {
        const auto sets = device->CallsNamed("SetClipRect");
        if (sets.size() < 2) return {};
        return sets[sets.size() - 2]->Args;
    }
    // Looks only at the shader set last, as several shaders can have a constant of the same name.
    // A constant that was not set gives an empty list.
    std::vector<double> Constant(const char* name) const {
        const int shader = device->LastCall("SetShader") ? int(device->LastCall("SetShader")->Args[0]) : -1;
        for (const auto& c : device->Constants)
            if (c.Shader == shader && c.Name == name) return c.Values;
        return {};
    }
    // Needs a recorded SetShader call, whose id is the index into the device's shaders.
    std::string ShaderDefines() const {
        const int shader = int(device->LastCall("SetShader")->Args[0]);
        return device->Shaders[shader].Defines;
    }
};

// One segment with its flags, the expected corners in drawing order and the scissor box as left,
// top, right and bottom edges.
struct SegmentCase {
    cVec2 From, To;
    int Flags;
    std::vector<cVec2> Quad;
    std::vector<double> Box;
};

TEST_F(cRenderRadialTest, SegmentQuadAndScissorFollowTheFlags) {
    // A radius of 8 widens the 0 to 100 segment to -8 to 108, whichever end comes first. Flag 64
    // moves one long side of the quad onto the segment but leaves the box alone. Flags 2 and 16
    // leave the quad and cut the box, at the start and at the end; the vertical case shows that
    // the cut follows the segment, as the box then begins at y = 0.
    const SegmentCase cases[] = {
        {{0, 0}, {100, 0}, 0, {{-8, 8}, {-8, -8}, {108, -8}, {108, 8}}, {-8, -8, 108, 8}},
        {{100, 0}, {0, 0}, 0, {{-8, 8}, {-8, -8}, {108, -8}, {108, 8}}, {-8, -8, 108, 8}},
        {{0, 0}, {100, 0}, 64, {{-8, 8}, {-8, 0}, {108, 0}, {108, 8}}, {-8, -8, 108, 8}},
        {{0, 0}, {100, 0}, 2, {{-8, 8}, {-8, -8}, {108, -8}, {108, 8}}, {0, -8, 108, 8}},
        {{0, 0}, {100, 0}, 16, {{-8, 8}, {-8, -8}, {108, -8}, {108, 8}}, {-8, -8, 100, 8}},
        {{0, 0}, {0, 50}, 2, {{-8, -8}, {8, -8}, {8, 58}, {-8, 58}}, {-8, 0, 8, 58}},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.Flags);
        // Box counts back from the last call, so the calls of the previous case must be gone.
        device->ClearCalls();
        cRender::FillSegmentRadialGradient(c.From, c.To, 8, 3, 2, c.Flags, cColor::White, cColor::Zero);
        const std::vector<cVec2> q = Quad();
        ASSERT_EQ(q.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(q[k].x, c.Quad[k].x, 1e-4) << k;
            EXPECT_NEAR(q[k].y, c.Quad[k].y, 1e-4) << k;
        }
        EXPECT_EQ(Box(), c.Box);
        EXPECT_TRUE(cRender::GetClipRect().IsEmpty()) << "the clip rectangle comes back";
    }
}

TEST_F(cRenderRadialTest, OneSidedBandConstantsAndVariant) {
    cRender::FillSegmentRadialGradient(cVec2(0, 0), cVec2(100, 0), 8, 3, 2, 64, cColor::White, cColor::Zero);
    // The one-sided band is described by its outer edge, 8 away from the segment and lengthened by
    // 8 at both ends.
    EXPECT_EQ(Constant("c_HalfFrom"), (std::vector<double>{-8, 8}));
    EXPECT_EQ(Constant("c_HalfTo"), (std::vector<double>{108, 8}));
    EXPECT_EQ(Constant("c_HalfFlat"), (std::vector<double>{0}));
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(ShaderDefines().rfind("#define HORIZONTAL", 0), 0u);

    cRender::FillSegmentRadialGradient(cVec2(0, 0), cVec2(0, 10), 8, 3, 2, 128 | 1, cColor::White, cColor::Zero);
    EXPECT_EQ(Constant("c_HalfFlat"), (std::vector<double>{1}));
    EXPECT_EQ(Constant("c_CaveFrom"), (std::vector<double>{1}));
    EXPECT_EQ(ShaderDefines(), "");
}

TEST_F(cRenderRadialTest, DiscIsATinyHorizontalSegment) {
    cRender::FillCircleRadialGradient(cVec2(50, 40), 10, 10, 1, cColor::White, cColor::Zero);
    const std::vector<cVec2> q = Quad();
    ASSERT_EQ(q.size(), 4u);
    EXPECT_FLOAT_EQ(q[0].x, 40);
    // The right edge lies 0.001 past centre plus radius, which is the length of the segment that
    // stands in for the disc.
    EXPECT_NEAR(q[2].x, 60.001f, 1e-4);
    EXPECT_EQ(ShaderDefines().rfind("#define HORIZONTAL", 0), 0u);
}

TEST_F(cRenderRadialTest, BoxOutsideTheClipDrawsNothing) {
    // The box reaches only from -8 to 108 and so has no overlap with this clip rectangle.
    cRender::SetClipRect(cRect(200, 200, 300, 300));
    device->ClearCalls();
    cRender::FillSegmentRadialGradient(cVec2(0, 0), cVec2(100, 0), 8, 3, 2, 0, cColor::White, cColor::Zero);
    EXPECT_EQ(device->LastCall("DrawIndexedFromMemory"), nullptr);
    // The caller's clip rectangle must survive the early way out as well.
    EXPECT_EQ(cRender::GetClipRect(), cRect(200, 200, 300, 300));
}

TEST_F(cRenderRadialTest, RectangleFormFitsTheBandIntoTheRectangle) {
    // The band's radius is half the height, 10, and the segment is drawn in by that much at both
    // ends, from x = 10 to 90. With 0 as the second argument the gradient radius equals the whole
    // radius.
    cRender::FillSegmentRadialGradient(cRect(0, 0, 100, 20), 0, 1, 0, cColor::White, cColor::Zero);
    EXPECT_EQ(Constant("c_SegFrom"), (std::vector<double>{10, 10}));
    EXPECT_EQ(Constant("c_SegTo"), (std::vector<double>{90, 10}));
    EXPECT_EQ(Constant("c_SegRadius"), (std::vector<double>{10}));
    EXPECT_EQ(Constant("c_GradRadius"), (std::vector<double>{10}));
    // A one-sided band uses the full height of 20 as its radius, so the segment lies on the top
    // edge and runs from x = 20 to 80.
    cRender::FillSegmentRadialGradient(cRect(0, 0, 100, 20), 5, 1, 64, cColor::White, cColor::Zero);
    EXPECT_EQ(Constant("c_SegFrom"), (std::vector<double>{20, 0}));
    EXPECT_EQ(Constant("c_SegTo"), (std::vector<double>{80, 0}));
    EXPECT_EQ(Constant("c_SegRadius"), (std::vector<double>{20}));
}

TEST_F(cRenderRadialTest, BorderedRectangleEndsWithTheInsetSolidFill) {
    cRender::FillRectangleRadialGradient(cRect(0, 0, 40, 30), 4, 0, 1, cColor::White, cColor::Zero);
    EXPECT_EQ(Constant("c_GradRadius").size(), 0u) << "the last shader is the solid fill's";
    int segments = 0;
    // A gradient quad is four vertices of three floats, 48 bytes, which tells the four border
    // segments from the other draws.
    for (const auto* c : device->CallsNamed("DrawIndexedFromMemory")) segments += c->Vertices.size() == 48;
    EXPECT_EQ(segments, 4);
}

TEST_F(cRenderRadialTest, CaveCornerUsesTheShortSide) {
    cRender::DrawCaveCaveCorner(cRect(0, 0, 30, 10), 5, 1, cColor::White, cColor::Zero);
    EXPECT_EQ(device->CallsNamed("DrawIndexedFromMemory").size(), 2u);
    // Of the sides 30 and 10 the shorter one becomes the radius, and the segment ends at twice
    // that distance.
    EXPECT_EQ(Constant("c_SegRadius"), (std::vector<double>{10}));
    EXPECT_EQ(Constant("c_SegTo"), (std::vector<double>{0, 20}));
    EXPECT_EQ(Constant("c_CaveTo"), (std::vector<double>{1}));
}

} // namespace
