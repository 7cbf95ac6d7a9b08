// The OpenGL device's start-up: the capability report, refusal when a needed feature is missing,
// release; clearing, viewport, scissor and culling on a real context.
#include "cRenderGLTestFixture.h"

#include <set>

using namespace comms;
using namespace gltest;

namespace {

using DeviceTest = GlDeviceTest;

// The lines of the log text after `start`, split at the log's line ends.
std::vector<std::string> LinesFrom(const std::string& log, size_t start) {
    std::vector<std::string> lines;
    for (size_t at = start; at < log.size();) {
        const size_t end = log.find("\r\n", at);
        // Text after the last line end is dropped, so a message still without its "\r\n" is not
        // returned. For example "a\r\n\r\nb" gives "a" and "", and no "b".
        if (end == std::string::npos) break;
        lines.push_back(log.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// HideSome takes nothing but a name, so the set it consults lives at namespace scope. It has to be
// filled before Init, since start-up is when the extensions are probed.
std::set<std::string> s_Hidden;
// True means the extension may be seen, false makes the device treat it as missing.
bool HideSome(const char* name) { return s_Hidden.count(name) == 0; }

TEST_F(DeviceTest, CapabilityReportListsElevenProbesInOrder) {
    // The fixture has already started the device, so its report is read back from logStart
    // onwards.
    const std::vector<std::string> lines = LinesFrom(cLog::GetLog()->ToCharPtr(), logStart);
    const std::string dashes(60, '-');
    auto at = std::find(lines.begin(), lines.end(), "               Graphics card and driver info");
    ASSERT_NE(at, lines.end());
    ASSERT_GE(lines.end() - at, 22);
    EXPECT_EQ(at[-1], dashes);
    EXPECT_EQ(at[1], dashes);
    EXPECT_EQ(at[2], "OpenGL Renderer");
    EXPECT_EQ(at[3], "");
    EXPECT_EQ(at[4], "Vendor: " + std::string(reinterpret_cast<const char*>(glGetString(GL_VENDOR))));
    EXPECT_EQ(at[5], "Renderer: " + std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
    EXPECT_EQ(at[6], "OpenGL Version: " + std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))));
    EXPECT_EQ(at[7], "");
    EXPECT_EQ(at[8], "Supported:");
    // The limits are asked of the same context, so the expected lines follow the driver instead of
    // fixed numbers.
    GLint units = 0, attributes = 0, size = 0, targets = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS_ARB, &attributes);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_EXT, &size);
    glGetIntegerv(GL_MAX_DRAW_BUFFERS_ARB, &targets);
    // The anisotropy entry stops before its number, which is why the lines are compared as
    // prefixes and not as whole strings.
    const std::string expected[11] = {"Multitexture (units: " + std::to_string(units) + ")",
                                      "Anisotropic filtering (level: ",
                                      "Texture Compression",
                                      "Stencil two side (Multivendor)",
                                      "Vertex Buffer Object",
                                      "Vertex Attributes (count: " + std::to_string(attributes) + ")",
                                      "OpenGL Shading Language",
                                      "Frame Buffer Object (max size: " + std::to_string(size) + " X " +
                                          std::to_string(size) + ")",
                                      "MRT (targets: " + std::to_string(targets) + ")",
                                      "Float texture",
                                      "Non power of two"};
    // rfind with position 0 is a starts-with test. The eleven probe lines sit at offsets 9 to 19,
    // straight after "Supported:".
    for (int i = 0; i < 11; i++) EXPECT_EQ(at[9 + i].rfind(expected[i], 0), 0u) << at[9 + i];
    EXPECT_EQ(at[20], "");
    // The closing dashes and the empty line come as two further messages.
    EXPECT_EQ(at[21], dashes);
    EXPECT_EQ(at[22], "");

    EXPECT_EQ(device->GetVendor(), cStr(reinterpret_cast<const char*>(glGetString(GL_VENDOR))));
    // The device caps its count at 8 while the report prints the driver's own figure: with 16 draw
    // buffers the log says 16 and GetMRTCount gives 8.
    EXPECT_EQ(device->GetMRTCount(), std::min(targets, 8));
    EXPECT_EQ(device->GetType(), 1);
    EXPECT_FALSE(device->GetDeviceRecentReset());
    // Alignment 1 means rows are tightly packed. With GL's default of 4, a row of one three-byte
    // pixel would take 4 bytes and shift the rows after it.
    GLint pack = 0, unpack = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    EXPECT_EQ(pack, 1);
    EXPECT_EQ(unpack, 1);
}

TEST_F(DeviceTest, ExtensionTestMatchesWholeNamesOfTheContext) {
    // The two near misses are a front part and a tail of a real name, which a plain substring
    // search would accept. An empty or null name counts as not supported.
    EXPECT_TRUE(glExt_IsSupported("GL_ARB_texture_float"));
    EXPECT_FALSE(glExt_IsSupported("GL_ARB_texture"));
    EXPECT_FALSE(glExt_IsSupported("ARB_texture_float"));
    EXPECT_FALSE(glExt_IsSupported("GL_MORV_no_such_extension"));
    EXPECT_FALSE(glExt_IsSupported(""));
    EXPECT_FALSE(glExt_IsSupported(nullptr));
}

// One start of the device with some extensions hidden, and what its return value and log must then
// show.
struct MissingCase {
    std::set<std::string> hidden;
    // The expected result of Init.
    bool starts;
    const char* present;  // a line the report must have
    // Null skips this check.
    const char* absent;   // a report line it must not have
};

TEST_F(DeviceTest, MissingExtensionsChangeTheReportAndRequiredOnesStopTheStart) {
    // Hiding framebuffer objects, fragment shaders, multitexture or vertex buffers refuses the
    // start; the other rows still start and merely lose a line. The stencil and float texture rows
    // come in pairs: hiding the first extension alone falls back to the ATI one, and hiding both
    // removes the feature from the report.
    const MissingCase cases[] = {
        {{"GL_EXT_framebuffer_object"}, false, "Unsupported:\r\nFrame Buffer Object\r\n", "Frame Buffer Object (max"},
        {{"GL_ARB_fragment_shader"}, false, "Unsupported:\r\nOpenGL Shading Language\r\n", nullptr},
        {{"GL_ARB_multitexture", "GL_ARB_vertex_buffer_object"}, false,
         "Unsupported:\r\nMultitexture\r\nVertex Buffer Object\r\n", nullptr},
        {{"GL_EXT_stencil_two_side"}, true, "Stencil two side (ATI)", "Stencil two side (Multivendor)"},
        {{"GL_EXT_stencil_two_side", "GL_ATI_separate_stencil"}, true, "Vertex Buffer Object", "Stencil two side"},
        {{"GL_ARB_draw_buffers"}, true, "Non power of two", "MRT (targets"},
        {{"GL_ARB_texture_float"}, true, "Float texture", nullptr},
        {{"GL_ARB_texture_float", "GL_ATI_texture_float"}, true, "Non power of two", "Float texture"},
        {{"GL_EXT_texture_filter_anisotropic"}, true, "Texture Compression", "Anisotropic"},
        {{"GL_ARB_texture_non_power_of_two"}, true, "Float texture", "Non power of two"},
    };
    for (const MissingCase& c : cases) {
        // The device is already running, from the fixture or from the previous row, and must be
        // released so that Init probes again. The hidden set and the filter go in before that
        // Init.
        cRender::Free(false);
        s_Hidden = c.hidden;
        cRenderGL::s_ExtensionFilter = HideSome;
        // Only the text added by this start is searched. Earlier reports in the same log hold the
        // lines that c.absent forbids.
        const size_t from = cLog::GetLog()->Length();
        EXPECT_EQ(cRender::Init(nullptr, 0), c.starts) << *c.hidden.begin();
        const std::string log = std::string(cLog::GetLog()->ToCharPtr()).substr(from);
        EXPECT_NE(log.find(c.present), std::string::npos) << *c.hidden.begin() << "\n" << log;
        if (c.absent) {
            EXPECT_EQ(log.find(c.absent), std::string::npos) << *c.hidden.begin();
        }
        // Vendor and target count are read during the probing, so they could keep their values
        // after a refusal.
        if (!c.starts) {
            // A refused start frees everything it had set.
            EXPECT_EQ(device->GetMRTCount(), 0);
            EXPECT_TRUE(device->GetVendor().IsEmpty());
        }
    }
    cRender::Free(false);
    // Both of these are optional: the start succeeds, with a single render target and no support
    // for other texture sizes.
    s_Hidden = {"GL_ARB_draw_buffers", "GL_ARB_texture_non_power_of_two"};
    ASSERT_TRUE(cRender::Init(nullptr, 0));
    EXPECT_EQ(device->GetMRTCount(), 1);
    EXPECT_FALSE(device->SupportsNonPowerOfTwo());
    // The filter is static and would go on hiding extensions from any later start in this process.
    cRenderGL::s_ExtensionFilter = nullptr;
}

TEST_F(DeviceTest, FreeEmptiesVendorAndTargetsAndTheDeviceStartsAgain) {
    ASSERT_FALSE(device->GetVendor().IsEmpty());
    cRender::Free(false);
    EXPECT_TRUE(device->GetVendor().IsEmpty());
    EXPECT_EQ(device->GetMRTCount(), 0);
    ASSERT_TRUE(cRender::Init(nullptr, 0));
    EXPECT_GE(device->GetMRTCount(), 1);
    // The flat shader is selected after the second start, since the first device and what it held
    // were released. The draw then shows that the restarted device can render, which the getters
    // alone would not.
    UseFlat(0, 1, 0);
    ClearWindow();
    const std::vector<Pos> quad = Quad(-1, -1, 1, 1);
    cRender::DrawArrays(cTopology::TriangleList, quad.data(), 6);
    EXPECT_EQ(Pixel(32, 32), Rgba(0, 255, 0));
}

TEST_F(DeviceTest, ClearWorksThroughMasksAndPutsThemBack) {
    // Blue is the known starting colour that the later checks are measured against.
    ClearWindow(0, 0, 1);
    // Red and blue writes are blocked. A red clear that went through this mask would leave red at
    // 0 and blue at 255, so the pixel would still be blue.
    glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE);
    glDepthMask(GL_FALSE);
    // With both flags false neither buffer is cleared, although a colour and a depth are passed.
    device->Clear(false, false, cColor(1, 0, 0, 1), 0);
    EXPECT_EQ(Pixel(5, 5), Rgba(0, 0, 255));
    device->Clear(true, true, cColor(1, 0, 0, 1), 0.25f);
    EXPECT_EQ(Pixel(5, 5), Rgba(255, 0, 0));
    GLboolean colourMask[4], depthMask;
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    // The caller's masks must be back after the clear, or the next draw would write channels it
    // had switched off.
    EXPECT_EQ(colourMask[0], GL_FALSE);
    EXPECT_EQ(colourMask[1], GL_TRUE);
    EXPECT_EQ(colourMask[2], GL_FALSE);
    EXPECT_EQ(depthMask, GL_FALSE);
    // Depth writes were off as well, so reading 0.25 shows that the clear opened the depth mask
    // too. The tolerance covers the rounding of the depth buffer.
    float depth = 0;
    glReadPixels(5, 5, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_NEAR(depth, 0.25f, 1e-5f);
    // The stencil buffer is never touched by a clear.
    glStencilMask(0xff);
    // A stencil value of 7 is planted by hand, with the mask open so that it is really written.
    glClearStencil(7);
    glClear(GL_STENCIL_BUFFER_BIT);
    device->Clear(true, true, cColor(0, 0, 0, 1), 1);
    unsigned char stencil = 0;
    glReadPixels(5, 5, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
    EXPECT_EQ(stencil, 7);
}

TEST_F(DeviceTest, ClipRectScissorsClearsAndAnInvertedOneSwitchesItOff) {
    ClearWindow();
    // The rectangle is given by its edges, GL's scissor box by origin and size: 30 - 10 and 40 -
    // 20 give a box 20 by 20 at (10, 20).
    device->SetClipRect(cRect(10, 20, 30, 40));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(std::vector<GLint>(box, box + 4), (std::vector<GLint>{10, 20, 20, 20}));
    device->Clear(true, false, cColor(1, 1, 1, 1), 1);
    // (15, 25) lies inside the box, (5, 25) to the left of it and (15, 45) above its last row, 39.
    EXPECT_EQ(Pixel(15, 25), Rgba(255, 255, 255));
    EXPECT_EQ(Pixel(5, 25), Rgba(0, 0, 0));
    EXPECT_EQ(Pixel(15, 45), Rgba(0, 0, 0));

    // Zero width: still on, and nothing is drawn.
    device->SetClipRect(cRect(12, 0, 12, 64));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    device->Clear(true, false, cColor(1, 0, 0, 1), 1);
    EXPECT_EQ(Pixel(12, 5), Rgba(0, 0, 0));

    // The right edge 10 lies before the left edge 30, a width of -20 that glScissor would reject.
    // The device takes it as no clipping, so the next clear reaches (5, 5).
    device->SetClipRect(cRect(30, 0, 10, 64));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    device->Clear(true, false, cColor(0, 1, 0, 1), 1);
    EXPECT_EQ(Pixel(5, 5), Rgba(0, 255, 0));
}

TEST_F(DeviceTest, ViewportTruncatesTowardZero) {
    // The size is the difference of the edges, cut afterwards: 33.2 - 1.7 = 31.5 gives 31 and 20.5
    // - 2.9 = 17.6 gives 17. Cutting the edges first would give 32 and 18.
    device->SetViewport(cRect(1.7f, 2.9f, 33.2f, 20.5f));
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    EXPECT_EQ(std::vector<GLint>(v, v + 4), (std::vector<GLint>{1, 2, 31, 17}));
}

TEST_F(DeviceTest, CullModesAndWireframe) {
    // The order of the rows matters. Mode 0 switches culling off, and its expected face is the
    // GL_FRONT that the row before it set.
    const struct {
        int mode;
        bool enabled;
        GLint face;
    } cases[] = {{1, true, GL_BACK}, {2, true, GL_FRONT}, {3, true, GL_FRONT}, {0, false, GL_FRONT}};
    for (const auto& c : cases) {
        device->SetCullMode(static_cast<cCullMode::Enum>(c.mode));
        GLint face = 0;
        glGetIntegerv(GL_CULL_FACE_MODE, &face);
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE) != 0, c.enabled) << c.mode;
        EXPECT_EQ(face, c.face) << c.mode;
    }
    // Culling is chosen through the face alone; the winding that counts as front stays
    // counter-clockwise after all the modes.
    GLint front = 0;
    glGetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(front, GL_CCW);
    device->SetWireframe(true);
    // GL returns two values here, for front and back faces, so a single GLint would be overrun.
    GLint modes[2];
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_LINE);
    device->SetWireframe(false);
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_FILL);
}

} // namespace
