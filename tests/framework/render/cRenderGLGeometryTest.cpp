// The OpenGL device's geometry: vertex formats, buffers and their cached bindings, draws from
// buffers and from memory, and the blend, depth and sampler state objects.
#include "cRenderGLTestFixture.h"

using namespace comms;
using namespace gltest;

namespace {

using GeometryTest = GlDeviceTest;

// The centre of pixel (x, y) of the 64 by 64 window in normalised device coordinates.
Pos PixelCentre(int x, int y) { return {(x + 0.5f) / 32 - 1, (y + 0.5f) / 32 - 1, 0}; }

// Which of the first `count` point positions (2 pixels apart, 32 to a row) were drawn.
std::vector<bool> LitPoints(int count) {
    // Needs a window cleared to black, since a pixel of any other colour counts as lit. `count`
    // may be at most 1024, that is 32 rows of 32; point 1024 would be looked up at pixel index
    // 4096, past the end.
    std::vector<uint32_t> pixels(64 * 64);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<bool> lit;
    // Point 33 is the second of the second row: column 2, row 2, so pixel index 2 * 64 + 2 = 130.
    for (int k = 0; k < count; k++) lit.push_back(pixels[(k / 32 * 2) * 64 + k % 32 * 2] != Rgba(0, 0, 0));
    return lit;
}

std::vector<Pos> Points(int count) {
    std::vector<Pos> points;
    // The same grid as in LitPoints, so vertex k lights entry k there. Point 33 goes to pixel (2,
    // 2), whose centre is 2.5 / 32 - 1 = -0.921875 on both axes. The gap of one pixel keeps
    // neighbours apart.
    for (int k = 0; k < count; k++) points.push_back(PixelCentre(k % 32 * 2, k / 32 * 2));
    return points;
}

TEST_F(GeometryTest, VertexFormatsPackTheirAttributesAndRefuseBadOnes) {
    // The size is the packed sum of the attributes: 3 floats, 3 floats and 4 bytes make 12 + 12 +
    // 4 = 28.
    cVertex::Format f;
    f.Add("A", cVertexUsage::Position, cVertexType::Float, 3);
    f.Add("B", cVertexUsage::Normal, cVertexType::Float, 3);
    f.Add("C", cVertexUsage::None, cVertexType::UByte, 4);
    const int id = device->AddVertexFormat(f);
    EXPECT_EQ(device->GetVertexSize(id), 28);
    EXPECT_NE(device->AddVertexFormat(f), id);  // equal formats are not merged
    // An id outside the table has size 0 and is not read.
    EXPECT_EQ(device->GetVertexSize(-1), 0);
    EXPECT_EQ(device->GetVertexSize(500), 0);

    cVertex::Format sixteen;
    // Sixteen attributes are the most a format may have, here 16 * 4 = 64 bytes. The one added
    // below makes seventeen and the format is refused with -1.
    for (int i = 0; i < 16; i++) sixteen.Add("X", cVertexUsage::None, cVertexType::Float, 1);
    EXPECT_EQ(device->GetVertexSize(device->AddVertexFormat(sixteen)), 64);
    sixteen.Add("X", cVertexUsage::None, cVertexType::Float, 1);
    EXPECT_EQ(device->AddVertexFormat(sixteen), -1);
    cVertex::Format bad;
    // A normal needs more than two floats, so the usage and the component count are checked
    // together.
    bad.Add("N", cVertexUsage::Normal, cVertexType::Float, 2);
    EXPECT_EQ(device->AddVertexFormat(bad), -1);
    // This pins the size alone: it is 0 both for an empty format with an id and for a refused one,
    // as -1 has size 0 too.
    EXPECT_EQ(device->GetVertexSize(device->AddVertexFormat(cVertex::Format())), 0);
}

TEST_F(GeometryTest, DrawArraysFromABufferRunsToItsEndFromTheFirstVertex) {
    UseFlat(1, 1, 1);
    const std::vector<Pos> points = Points(10);  // 120 bytes, stride 12
    const int buffer = cRender::AddVertexBuffer(points.data(), 120);
    ClearWindow();
    cRender::SetVertexBuffer(buffer, 0);
    // A count of -1 means up to the end of the buffer: 120 / 12 = 10 vertices, less the 2 skipped,
    // leaves 8 to draw.
    cRender::DrawArrays(cTopology::PointList, 2, -1);
    EXPECT_EQ(LitPoints(10), (std::vector<bool>{false, false, true, true, true, true, true, true, true, true}));
    ClearWindow();
    // With an explicit count the draw stops early: vertices 1, 2 and 3.
    cRender::DrawArrays(cTopology::PointList, 1, 3);
    EXPECT_EQ(LitPoints(5), (std::vector<bool>{false, true, true, true, false}));
    // A byte offset moves the pointers along the buffer.
    ClearWindow();
    // The offset is in bytes, so 96 puts vertex 8 of the buffer at position 0, and a draw of one
    // vertex from 0 lights point 8.
    cRender::SetVertexBuffer(buffer, 8 * 12);
    cRender::DrawArrays(cTopology::PointList, 0, 1);
    EXPECT_EQ(LitPoints(10), (std::vector<bool>{false, false, false, false, false, false, false, false, true, false}));
}

TEST_F(GeometryTest, DrawIndexedFromABufferStartsAtTheFirstIndexOffset) {
    UseFlat(1, 1, 1);
    const std::vector<Pos> points = Points(300);
    std::vector<uint16_t> indices(300);
    // The indices run backwards so that a place in the index buffer and the vertex it names
    // differ, and a mistaken start shows up at the far end of the points.
    for (int k = 0; k < 300; k++) indices[k] = static_cast<uint16_t>(299 - k);
    const int vertices = cRender::AddVertexBuffer(points.data(), static_cast<int>(points.size() * sizeof(Pos)));
    const int index = cRender::AddIndexBuffer(indices.data(), 300, 2);
    ClearWindow();
    cRender::SetVertexBuffer(vertices, 0);
    cRender::SetIndexBuffer(index);
    // The start counts indices, not bytes: 30 indices of 2 bytes begin at byte 60. Taken as a byte
    // offset, 30 would start at index 15 and light the points up to 284.
    cRender::DrawIndexed(cTopology::PointList, 30, -1);
    // Indices 30 to 299 name the vertices 269 down to 0.
    const std::vector<bool> lit = LitPoints(300);
    for (int k = 0; k < 300; k++) EXPECT_EQ(lit[k], k < 270) << k;

    // The same with 4-byte indices: starting at index 1 skips the 5 and reads the 7. The width
    // given to AddIndexBuffer has to be used for both the offset and the index type.
    std::vector<uint32_t> wide = {5, 7};
    const int wideIndex = cRender::AddIndexBuffer(wide.data(), 2, 4);
    cRender::SetIndexBuffer(wideIndex);
    ClearWindow();
    cRender::DrawIndexed(cTopology::PointList, 1, -1);
    EXPECT_EQ(LitPoints(8), (std::vector<bool>{false, false, false, false, false, false, false, true}));
}

TEST_F(GeometryTest, DrawsFromMemoryTakeTheirOwnPointersAndIndices) {
    UseFlat(1, 1, 1);
    const std::vector<Pos> points = Points(6);
    ClearWindow();
    // A count of zero is a valid call that draws nothing.
    cRender::DrawArrays(cTopology::PointList, points.data(), 0);
    EXPECT_EQ(LitPoints(6), std::vector<bool>(6, false));
    // The pointer itself is moved by one vertex, so the two vertices drawn are points 1 and 2.
    cRender::DrawArrays(cTopology::PointList, points.data() + 1, 2);
    EXPECT_EQ(LitPoints(6), (std::vector<bool>{false, true, true, false, false, false}));
    const uint16_t shortIndices[2] = {0, 5};
    const uint32_t longIndices[1] = {3};
    ClearWindow();
    // The last argument is the index size in bytes. The window is not cleared between the two
    // draws, so their points add up: 0 and 5 from the short indices, 3 from the long one.
    cRender::DrawIndexed(cTopology::PointList, points.data(), 6, shortIndices, 2, 2);
    cRender::DrawIndexed(cTopology::PointList, points.data(), 6, longIndices, 1, 4);
    EXPECT_EQ(LitPoints(6), (std::vector<bool>{true, false, false, true, false, true}));

    // Nothing is drawn without a shader.
    cRender::SetShader(-1);
    ClearWindow();
    cRender::DrawArrays(cTopology::PointList, points.data(), 6);
    cRender::DrawIndexed(cTopology::PointList, points.data(), 6, shortIndices, 2, 2);
    EXPECT_EQ(LitPoints(6), std::vector<bool>(6, false));
}

TEST_F(GeometryTest, BoundDrawsNeedAShaderAndTheirBuffers) {
    const std::vector<Pos> points = Points(4);
    const uint16_t indices[4] = {0, 1, 2, 3};
    const int vertices = cRender::AddVertexBuffer(points.data(), 48);
    const int index = cRender::AddIndexBuffer(indices, 4, 2);
    // No shader has been selected at this point, so both bound draws must do nothing even though
    // their buffers are in place.
    ClearWindow();
    cRender::SetVertexBuffer(vertices, 0);
    cRender::SetIndexBuffer(index);
    cRender::DrawArrays(cTopology::PointList, 0, -1);
    cRender::DrawIndexed(cTopology::PointList, 0, -1);
    EXPECT_EQ(LitPoints(4), std::vector<bool>(4, false));
    UseFlat(1, 1, 1);
    // Now the shader is there and the index buffer is missing. An indexed draw without one would
    // have GL read the offset 0 as an address.
    cRender::SetIndexBuffer(-1);
    cRender::DrawIndexed(cTopology::PointList, 0, -1);
    EXPECT_EQ(LitPoints(4), std::vector<bool>(4, false));
}

// The cached bindings must stay in step with GL whatever happens to the buffers, or a draw would
// take a byte offset for an address in memory.
TEST_F(GeometryTest, CachedBindingsSurviveBuffersComingAndGoing) {
    UseFlat(1, 1, 1);
    const std::vector<Pos> points = Points(8);
    // The two lists light different points, so the pixels tell which index buffer a draw really
    // used.
    const uint16_t first[2] = {0, 1}, second[2] = {6, 7};

    // A freed vertex buffer whose id comes back with other data.
    const int a = cRender::AddVertexBuffer(points.data(), 2 * 12);
    cRender::SetVertexBuffer(a, 0);
    cRender::DrawArrays(cTopology::PointList, 0, -1);
    // Freed while it is still the current vertex buffer, the case in which a remembered id could
    // outlive its data.
    cRender::FreeVertexBuffer(a);
    cRender::DrawArrays(cTopology::PointList, 0, -1);  // its buffer is gone: nothing
    // The test depends on getting the same id back, hence the assertion. The new buffer holds
    // points 4 and 5; a cache that compared ids alone would take the binding as unchanged and keep
    // the old one.
    ASSERT_EQ(cRender::AddVertexBuffer(points.data() + 4, 2 * 12), a);
    ClearWindow();
    cRender::SetVertexBuffer(a, 0);
    cRender::DrawArrays(cTopology::PointList, 0, -1);
    EXPECT_EQ(LitPoints(8), (std::vector<bool>{false, false, false, false, true, true, false, false}));

    // A new index buffer while another is bound leaves the bound one in place.
    const int all = cRender::AddVertexBuffer(points.data(), 8 * 12);
    cRender::SetVertexBuffer(all, 0);
    const int i1 = cRender::AddIndexBuffer(first, 2, 2);
    cRender::SetIndexBuffer(i1);
    // Filling a new index buffer uses the same GL binding point as drawing, so creating i2 could
    // displace i1. Points 0 and 1 show that i1 is still the one in use; 6 and 7 would mean i2.
    const int i2 = cRender::AddIndexBuffer(second, 2, 2);
    ClearWindow();
    cRender::DrawIndexed(cTopology::PointList, 0, -1);
    EXPECT_EQ(LitPoints(8), (std::vector<bool>{true, true, false, false, false, false, false, false}));

    // The bound index buffer freed and its id reused.
    cRender::FreeIndexBuffer(i1);
    cRender::DrawIndexed(cTopology::PointList, 0, -1);  // nothing bound: nothing drawn
    // Again the reused id is what makes the case: it now stands for the indices 6 and 7 instead of
    // 0 and 1.
    ASSERT_EQ(cRender::AddIndexBuffer(second, 2, 2), i1);
    cRender::SetIndexBuffer(i1);
    ClearWindow();
    cRender::DrawIndexed(cTopology::PointList, 0, -1);
    EXPECT_EQ(LitPoints(8), (std::vector<bool>{false, false, false, false, false, false, true, true}));
    // i2 holds the same indices as the new i1, so the picture must be the same after switching
    // between them.
    cRender::SetIndexBuffer(i2);
    ClearWindow();
    cRender::DrawIndexed(cTopology::PointList, 0, -1);
    EXPECT_EQ(LitPoints(8), (std::vector<bool>{false, false, false, false, false, false, true, true}));

    // A shader with a wider layout selected after the buffer: its extra slot gets a pointer too.
    cVertex::Format coloured;
    coloured.Add("Pos", cVertexUsage::Position, cVertexType::Float, 3);
    coloured.Add("Color", cVertexUsage::None, cVertexType::UByte, 4);
    const int format = cRender::AddVertexFormat(coloured);
    const int shader = MakeShader("Coloured", kColouredShader, format);
    // Matches the format above: 12 bytes of position and 4 of colour, a stride of 16.
    struct Vertex {
        Pos p;
        unsigned char colour[4];
    };
    const Vertex two[2] = {{points[2], {0, 255, 0, 255}}, {points[3], {0, 255, 0, 255}}};
    const int colouredBuffer = cRender::AddVertexBuffer(two, sizeof(two));
    // The buffer is set while the flat shader, which has no colour attribute, is still current.
    // Selecting the wider shader afterwards must set up the pointers again, or the colours would
    // not come from the buffer.
    cRender::SetVertexBuffer(colouredBuffer, 0);
    cRender::SetShader(shader);
    ClearWindow();
    cRender::DrawArrays(cTopology::PointList, 0, 2);
    // Points 2 and 3 sit at columns 4 and 6 of the bottom row.
    EXPECT_EQ(Pixel(4, 0), Rgba(0, 255, 0));
    EXPECT_EQ(Pixel(6, 0), Rgba(0, 255, 0));
}

TEST_F(GeometryTest, BlendStatesAreSharedAndSwitchBlendingAndMasks) {
    // The last argument is the channel mask, one bit each: 15 opens all four, and the 5 below
    // opens bits 0 and 2, red and blue.
    const int on = device->GetBlendStateID(cBlendFactor::Zero, cBlendFactor::One, cBlendMode::Add, 15);
    EXPECT_EQ(device->GetBlendStateID(cBlendFactor::Zero, cBlendFactor::One, cBlendMode::Add, 15), on);
    // One and Zero replace the target with the source, which is the same as no blending, so the
    // device switches GL_BLEND off for this pair even though the mode is Max.
    const int off = device->GetBlendStateID(cBlendFactor::One, cBlendFactor::Zero, cBlendMode::Max, 5);
    EXPECT_NE(off, on);
    // A factor outside the known range gives -1 instead of an entry in the table.
    EXPECT_EQ(device->GetBlendStateID(static_cast<cBlendFactor::Enum>(11), cBlendFactor::One, cBlendMode::Add, 15), -1);

    const auto mask = [] {
        GLboolean m[4];
        glGetBooleanv(GL_COLOR_WRITEMASK, m);
        return std::vector<bool>{m[0] != 0, m[1] != 0, m[2] != 0, m[3] != 0};
    };
    device->SetBlendState(on);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(source, GL_ZERO);
    EXPECT_EQ(destination, GL_ONE);
    device->SetBlendState(off);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(mask(), (std::vector<bool>{true, false, true, false}));
    // Ids below -1 or past the table are ignored, so the state set before stays. -1 itself is
    // different: it restores the default, with blending off and all channels open.
    device->SetBlendState(-2);
    device->SetBlendState(off + 1000);
    EXPECT_EQ(mask(), (std::vector<bool>{true, false, true, false}));
    device->SetBlendState(-1);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(mask(), (std::vector<bool>{true, true, true, true}));

    // Additive blending draws the sum.
    ClearWindow(0.25f, 0, 0);
    UseFlat(0.5f, 0, 0);
    device->SetBlendState(device->GetBlendStateID(cBlendFactor::One, cBlendFactor::One, cBlendMode::Add, 15));
    const std::vector<Pos> quad = Quad(-1, -1, 1, 1);
    cRender::DrawArrays(cTopology::TriangleList, quad.data(), 6);
    // 0.25 + 0.5 = 0.75, and 0.75 * 255 = 191.25, hence 191 with one step of tolerance for
    // rounding. The low byte of the pixel is red.
    EXPECT_NEAR(static_cast<int>(Pixel(1, 1) & 0xff), 191, 1);
    // The blend state belongs to the context and stays until changed, so the default is put back.
    device->SetBlendState(-1);
}

TEST_F(GeometryTest, DepthStatesAreSharedAndSwitchTestWriteAndFunction) {
    const int lessEqual = device->GetDepthStateID(true, true, cDepthFunc::LessEqual);
    EXPECT_EQ(device->GetDepthStateID(true, true, cDepthFunc::LessEqual), lessEqual);
    // Test and write are both off here, so this state differs from the first in all three
    // settings.
    const int always = device->GetDepthStateID(false, false, cDepthFunc::Always);
    EXPECT_NE(always, lessEqual);
    device->SetDepthState(lessEqual);
    GLint function = 0;
    GLboolean write = GL_FALSE;
    glGetIntegerv(GL_DEPTH_FUNC, &function);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &write);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(function, GL_LEQUAL);
    EXPECT_EQ(write, GL_TRUE);
    device->SetDepthState(always + 1);  // the table's count: ignored
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    device->SetDepthState(always);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    // The default depth state has the test off, writing off and the function GL_NEVER. Code that
    // needs depth must therefore select a state of its own.
    device->SetDepthState(-1);
    glGetIntegerv(GL_DEPTH_FUNC, &function);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &write);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(function, GL_NEVER);
    EXPECT_EQ(write, GL_FALSE);

    // The depth test keeps the nearer of two quads.
    device->SetDepthState(lessEqual);
    // The clear resets depth as well as colour, so the first quad meets an empty buffer.
    ClearWindow();
    UseFlat(1, 0, 0);
    // The near quad is drawn first on purpose: without a depth test the later blue one would cover
    // it. At z -0.5 and 0.5 the depths are 0.25 and 0.75, and 0.75 fails less-or-equal against
    // 0.25.
    const std::vector<Pos> nearQuad = Quad(-1, -1, 1, 1, -0.5f), farQuad = Quad(-1, -1, 1, 1, 0.5f);
    cRender::DrawArrays(cTopology::TriangleList, nearQuad.data(), 6);
    UseFlat(0, 0, 1);
    cRender::DrawArrays(cTopology::TriangleList, farQuad.data(), 6);
    EXPECT_EQ(Pixel(32, 32), Rgba(255, 0, 0));
}

// The program's modules keep the blend and depth states they asked for for the whole run (the
// frame's own states are function statics): a device made again in the same process (a second
// start) must give those ids the same meaning from its first frame, before anyone asks again.
TEST_F(GeometryTest, ABlendOrDepthStateKeepsItsMeaningForADeviceMadeAgainInTheSameRun) {
    const int additive = device->GetBlendStateID(cBlendFactor::One, cBlendFactor::One, cBlendMode::Add, 15);
    const int alpha = device->GetBlendStateID(cBlendFactor::SrcAlpha, cBlendFactor::InvSrcAlpha, cBlendMode::Add, 15);
    const int lessEqual = device->GetDepthStateID(true, true, cDepthFunc::LessEqual);
    ASSERT_GE(alpha, 0);
    ASSERT_GE(lessEqual, 0);
    // The device itself is freed and started, while the ids in the locals above are kept as a
    // module would keep them.
    device->Free();
    ASSERT_TRUE(device->Init(nullptr, 0));

    const auto value = [](GLenum name) {
        GLint v = 0;
        glGetIntegerv(name, &v);
        return v;
    };
    // The old id is used before any state is asked for again; asking first could fill the table
    // anew and hide a lost state.
    device->SetBlendState(alpha);
    EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "the kept id blends in the new device";
    EXPECT_EQ(value(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(value(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    device->SetDepthState(lessEqual);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(value(GL_DEPTH_FUNC), GL_LEQUAL);
    // Asking again finds the same states, and a new one takes an id of its own.
    EXPECT_EQ(device->GetBlendStateID(cBlendFactor::One, cBlendFactor::One, cBlendMode::Add, 15), additive);
    EXPECT_EQ(device->GetDepthStateID(true, true, cDepthFunc::LessEqual), lessEqual);
    // A state not seen before must not land on an id that is already promised to another.
    const int max = device->GetBlendStateID(cBlendFactor::One, cBlendFactor::One, cBlendMode::Max, 15);
    EXPECT_NE(max, additive);
    EXPECT_NE(max, alpha);
    device->SetBlendState(-1);
    device->SetDepthState(-1);
}

TEST_F(GeometryTest, SamplerStatesAreSharedByTheirGlForm) {
    // Plain integers are cast to the enums so that values outside them can be passed too.
    const auto id = [&](int filter, int u, int v, int w) {
        return device->GetSamplerStateID(static_cast<cFilter::Enum>(filter), static_cast<cAddressMode::Enum>(u),
                                         static_cast<cAddressMode::Enum>(v), static_cast<cAddressMode::Enum>(w));
    };
    const int a = id(3, 0, 1, 0);
    // The same four settings give the same id, while a change of the third address mode or of the
    // filter alone is enough for another.
    EXPECT_EQ(id(3, 0, 1, 0), a);
    EXPECT_NE(id(3, 0, 1, 1), a);
    EXPECT_NE(id(5, 0, 1, 0), a);  // anisotropy tells them apart
    EXPECT_NE(id(2, 0, 1, 0), a);
    // A filter of 6 and an address mode of 2 lie past the accepted values, and both are refused
    // with -1.
    EXPECT_EQ(id(6, 0, 0, 0), -1);
    EXPECT_EQ(id(0, 2, 0, 0), -1);
}

} // namespace
