// The OpenGL device's start-up probe and capability report, its release, clearing, viewport, scissor, culling, wireframe and identity queries, and the definitions of
// the device-wide state.
#include "framework/render/cRenderGL.h"

#include "framework/platform/cLog.h"
#include "framework/render/cRenderGLState.h"

#include <cstring>

namespace comms {

// Null lets every extension the driver reports count; a filter that returns false makes
// glExt_IsSupported deny that one.
bool (*cRenderGL::s_ExtensionFilter)(const char*) = nullptr;
void (*cRenderGL::s_GetClientSize)(int*, int*) = nullptr;
void (*cRenderGL::s_LogNewShader)(const char*, int, const char*) = nullptr;

namespace cRenderGLState {

cStr s_Vendor;
int s_MaxAnisotropy = 0;
int s_FrameBufferMaxSize = 0;
// Zero while no device is started, and between 1 and 8 after a successful Init.
int s_MRT_CurCount = 0;
bool s_SupportsNonPowerOfTwo = false;
bool s_StencilTwoSideATI = false;
GLenum s_DrawBuffers[8] = {};
GLuint s_Fbo = 0;
// Counts calls to Init and is not reset by Free, so each start has a number of its own.
int s_Generation = 0;

int s_CurShaderID = -1;
int s_CurVertexFormatID = -1;
int s_SelVertexFormatID = -1;
int s_CurVertexBufferID = -1;
long long s_CurOffset = 0;
int s_CurIndexBufferID = -1;

cList<cRenderGL_TEXTURE> s_Textures;
cList<int> s_TexturesFreeID;
cList<cRenderGL_SHADER> s_Shaders;
cList<int> s_ShadersFreeID;
cList<cRenderGL_VERTEX_FORMAT> s_VertexFormats;
cList<cRenderGL_VERTEX_BUFFER> s_VertexBuffers;
cList<int> s_VertexBuffersFreeID;
cList<cRenderGL_INDEX_BUFFER> s_IndexBuffers;
cList<int> s_IndexBuffersFreeID;
// Free leaves these three state lists filled, so their ids outlive a device; ForgetKeptRecords
// empties them.
cList<cRenderGL_BLEND_STATE> s_BlendStates;
cList<cRenderGL_DEPTH_STATE> s_DepthStates;
cList<cRenderGL_SAMPLER_STATE> s_SamplerStates;

} // namespace cRenderGLState

using namespace cRenderGLState;

namespace {

// Split into names by Init, which needs all of them for the one shading language entry.
const char* const kShadingLanguage =
    "GL_ARB_shading_language_100, GL_ARB_shader_objects, GL_ARB_vertex_shader, GL_ARB_fragment_shader";

cStr Dashes() {
    cStr line;
    line.Append('-', 60);
    return line;
}

// The report's lines all end with the log's line end.
void AddLine(cStr* text, const cStr& line) {
    text->Append(line, 0, line.Length());
    text->Append(cLog::EndLn, 0, cLog::EndLn.Length());
}

int GetInt(GLenum what) {
    // A failed query leaves the variable untouched, so starting from 0 makes an unknown limit read
    // as 0.
    GLint value = 0;
    glGetIntegerv(what, &value);
    return value;
}

cStr GlString(GLenum what) {
    const GLubyte* text = glGetString(what);
    // glGetString returns null on an error, and the report then shows an empty value.
    return cStr(text ? reinterpret_cast<const char*>(text) : "");
}

} // namespace

// Needs a current GL context, as the answer comes from the driver's extension string. The filter
// is asked first and can only take extensions away, never add one.
bool glExt_IsSupported(const char* name) {
    if (name == nullptr || name[0] == '\0') return false;
    if (cRenderGL::s_ExtensionFilter && !cRenderGL::s_ExtensionFilter(name)) return false;
    const GLubyte* list = glGetString(GL_EXTENSIONS);
    if (list == nullptr) return false;
    // Whole names only: "GL_ARB_texture_float" must not match inside a longer name.
    const char* all = reinterpret_cast<const char*>(list);
    const size_t length = std::strlen(name);
    // A hit inside a longer name is passed over and the search resumes one character on. In
    // "GL_EXT_foo_bar GL_EXT_foo", looking for GL_EXT_foo, the first hit ends at '_' and is
    // refused; the second follows a space, ends at the terminator and counts.
    for (const char* at = std::strstr(all, name); at; at = std::strstr(at + 1, name)) {
        // The test for the start of the list comes first, so at[-1] never reads before the string.
        const bool starts = at == all || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

int cRenderGL::GetType() { return 1; }

// Probes the extensions into two texts, and any line in unsupported makes the start fail.
// Multitexture, texture compression, vertex buffers, vertex attributes, the shading language and
// frame buffer objects are required. Anisotropy, two-sided stencil, multiple targets, float
// textures and non-power-of-two sizes are optional and add no line when absent, so moving one to
// unsupported would turn it into a requirement.
bool cRenderGL::Init(void*, int) {
    cStr supported, unsupported;
    // Raised before the probe, so a start that fails uses up a number too.
    s_Generation++;

    if (glExt_IsSupported("GL_ARB_multitexture")) {
        AddLine(&supported, cStr::Format("Multitexture (units: %d)", GetInt(GL_MAX_TEXTURE_UNITS_ARB)));
    } else {
        AddLine(&unsupported, "Multitexture");
    }
    s_MaxAnisotropy = 0;
    if (glExt_IsSupported("GL_EXT_texture_filter_anisotropic")) {
        s_MaxAnisotropy = GetInt(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT);
        AddLine(&supported, cStr::Format("Anisotropic filtering (level: %d)", s_MaxAnisotropy));
    }
    if (glExt_IsSupported("GL_ARB_texture_compression")) AddLine(&supported, "Texture Compression");
    else AddLine(&unsupported, "Texture Compression");
    s_StencilTwoSideATI = false;
    // The EXT form wins when the driver has both; s_StencilTwoSideATI is set only when the ATI
    // form is the one available.
    if (glExt_IsSupported("GL_EXT_stencil_two_side")) {
        AddLine(&supported, "Stencil two side (Multivendor)");
    } else if (glExt_IsSupported("GL_ATI_separate_stencil")) {
        AddLine(&supported, "Stencil two side (ATI)");
        s_StencilTwoSideATI = true;
    }
    if (glExt_IsSupported("GL_ARB_vertex_buffer_object")) AddLine(&supported, "Vertex Buffer Object");
    else AddLine(&unsupported, "Vertex Buffer Object");
    if (glExt_IsSupported("GL_ARB_vertex_program")) {
        AddLine(&supported, cStr::Format("Vertex Attributes (count: %d)", GetInt(GL_MAX_VERTEX_ATTRIBS_ARB)));
    } else {
        AddLine(&unsupported, "Vertex Attributes");
    }
    cList<cStr> names;
    cStr::Split(kShadingLanguage, &names, " ,;\t");
    // An empty list must not pass as support, which the loop alone would let it do.
    bool shading = names.Count() > 0;
    // An empty name would fail the whole check, since glExt_IsSupported refuses it.
    for (int i = 0; i < names.Count(); i++) shading = shading && glExt_IsSupported(names[i].ToCharPtr());
    if (shading) AddLine(&supported, "OpenGL Shading Language");
    else AddLine(&unsupported, "OpenGL Shading Language");
    s_FrameBufferMaxSize = 0;
    if (glExt_IsSupported("GL_EXT_framebuffer_object")) {
        s_FrameBufferMaxSize = GetInt(GL_MAX_RENDERBUFFER_SIZE_EXT);
        AddLine(&supported, cStr::Format("Frame Buffer Object (max size: %d X %d)", s_FrameBufferMaxSize,
                                         s_FrameBufferMaxSize));
    } else {
        AddLine(&unsupported, "Frame Buffer Object");
    }
    s_MRT_CurCount = 1;
    if (glExt_IsSupported("GL_ARB_draw_buffers")) {
        const int targets = GetInt(GL_MAX_DRAW_BUFFERS_ARB);
        AddLine(&supported, cStr::Format("MRT (targets: %d)", targets));
        // Kept within the eight entries of s_DrawBuffers and never below one target: a driver
        // reporting 16 gives 8, and one reporting 0 gives 1. The report shows the driver's own
        // number.
        s_MRT_CurCount = targets < 1 ? 1 : targets > 8 ? 8 : targets;
    }
    if (glExt_IsSupported("GL_ARB_texture_float") || glExt_IsSupported("GL_ATI_texture_float")) {
        AddLine(&supported, "Float texture");
    }
    s_SupportsNonPowerOfTwo = glExt_IsSupported("GL_ARB_texture_non_power_of_two");
    if (s_SupportsNonPowerOfTwo) AddLine(&supported, "Non power of two");

    s_Vendor = GlString(GL_VENDOR);
    const cStr renderer = GlString(GL_RENDERER);
    const cStr version = GlString(GL_VERSION);
    cStr report;
    AddLine(&report, Dashes());
    AddLine(&report, "               Graphics card and driver info");
    AddLine(&report, Dashes());
    AddLine(&report, "OpenGL Renderer");
    AddLine(&report, "");
    AddLine(&report, cStr::Format("Vendor: %s", s_Vendor.ToCharPtr()));
    AddLine(&report, cStr::Format("Renderer: %s", renderer.ToCharPtr()));
    AddLine(&report, cStr::Format("OpenGL Version: %s", version.ToCharPtr()));
    if (!supported.IsEmpty()) {
        AddLine(&report, "");
        AddLine(&report, "Supported:");
        report.Append(supported, 0, supported.Length());
    }
    if (!unsupported.IsEmpty()) {
        AddLine(&report, "");
        AddLine(&report, "Unsupported:");
        report.Append(unsupported, 0, unsupported.Length());
    }
    AddLine(&report, "");
    // The report is logged as an error so that the missing features can be read, then Free undoes
    // what the probe has set.
    if (!unsupported.IsEmpty()) {
        cLog::Error("%s", report.ToCharPtr());
        Free();
        return false;
    }
    cLog::Message("%s", report.ToCharPtr());

    // Rows of pixels are tightly packed in memory. With GL's default alignment of 4, a row of
    // three RGB byte pixels would be taken as 12 bytes instead of 9 and the image would shear.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    s_SelVertexFormatID = -1;
    cLog::Message("%s", Dashes().ToCharPtr());
    cLog::Message("%s", cLog::EndLn.ToCharPtr());
    // With four targets the entries are colour attachments 0 to 3 followed by four zeros, and zero
    // is GL_NONE.
    for (int i = 0; i < 8; i++) s_DrawBuffers[i] = i < s_MRT_CurCount ? GL_COLOR_ATTACHMENT0_EXT + i : 0;
    return true;
}

// Also runs when Init fails, so it has to cope with a device that was only probed. The vertex
// format is deselected while its record still exists, and the format list is emptied after that.
void cRenderGL::Free() {
    // The arrays of the current format stay enabled in GL otherwise, and a later start would
    // count them as off.
    SelectVertexFormat(-1);
    s_VertexFormats.Free();
    s_CurVertexFormatID = -1;
    s_SelVertexFormatID = -1;
    FreeBuffers();
    FreeShaders();
    // The sampler, depth and blend states are plain descriptions whose ids the textures kept for
    // reloading and the program's modules hold for the whole run; a device made again gives them
    // the same meaning.
    FreeTextures();
    // The capabilities go back to their unstarted values, but s_Generation stays, so the next Init
    // is seen as a new device.
    s_Vendor.Clear();
    s_MaxAnisotropy = 0;
    s_MRT_CurCount = 0;
    for (GLenum& buffer : s_DrawBuffers) buffer = 0;
}

// Drops the records that Free keeps for a later start. Ids of textures, shaders and states
// obtained before this call no longer refer to anything, so it suits the end of the run and not a
// device restart.
void cRenderGL::ForgetKeptRecords() {
    s_Textures.Free();
    s_TexturesFreeID.Free();
    s_Shaders.Free();
    s_ShadersFreeID.Free();
    s_SamplerStates.Free();
    s_DepthStates.Free();
    s_BlendStates.Free();
}

// Fractions are cut off, not rounded. GL counts y from the bottom of the target and r.top is
// passed as it is, so any flip is up to the caller.
void cRenderGL::SetViewport(const cRect& r) {
    glViewport(static_cast<GLint>(r.left), static_cast<GLint>(r.top), static_cast<GLsizei>(r.right - r.left),
               static_cast<GLsizei>(r.bottom - r.top));
}

void cRenderGL::SetClipRect(const cRect& r) {
    // An inverted rectangle means no clipping; one of zero width or height clips everything.
    if (r.left > r.right || r.top > r.bottom) {
        // A negative width or height would be a GL error and leave the old scissor box in force,
        // so the inverted case must return before glScissor.
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(r.left), static_cast<GLint>(r.top), static_cast<GLsizei>(r.right - r.left),
              static_cast<GLsizei>(r.bottom - r.top));
}

cStr cRenderGL::GetVendor() { return s_Vendor; }
int cRenderGL::GetMRTCount() { return s_MRT_CurCount; }
bool cRenderGL::SupportsNonPowerOfTwo() { return s_SupportsNonPowerOfTwo; }
bool cRenderGL::GetDeviceRecentReset() { return false; }

void cRenderGL::SetWireframe(bool on) { glPolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL); }

// Turning culling off leaves the chosen face as it was, which has no effect until culling is
// enabled again, and both other modes set the face anew.
void cRenderGL::SetCullMode(cCullMode::Enum mode) {
    switch (mode) {
    case cCullMode::None: glDisable(GL_CULL_FACE); break;
    case cCullMode::Back:
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        break;
    case cCullMode::Front:
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        break;
    }
}

// glClear obeys the write masks, so each buffer asked for has its mask opened for the clear and
// put back afterwards. Without that, a depth clear following a pass with depth writes off would do
// nothing. The scissor test still limits the area cleared, and stencil is not cleared.
void cRenderGL::Clear(bool colour, bool depth, const cColor& c, float z) {
    // A clear neither depends on nor changes the current write masks.
    GLbitfield bits = 0;
    GLboolean colourMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLboolean depthMask = GL_TRUE;
    if (colour) {
        glClearColor(c.r, c.g, c.b, c.a);
        // The mask must be read before it is opened, or the restore below would write back the
        // opened one.
        glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glClearDepth(z);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    // With neither buffer asked for, no mask has been changed, so there is nothing to restore.
    if (bits == 0) return;
    glClear(bits);
    if (colour) glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
    if (depth) glDepthMask(depthMask);
}

void cRenderGL::BeginFrame() {}

} // namespace comms
