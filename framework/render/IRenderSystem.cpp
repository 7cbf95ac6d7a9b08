/// `IRenderSystem`: shader lookup and request log, forwarded textures and targets, sampler
/// states, and the conversions between window pixels (y down) and clip rectangles (y up).
#include "framework/render/IRenderSystem.h"

#include "framework/platform/CompatFiles.h"
#include "framework/platform/cLog.h"
#include "framework/render/InitShaders.h"
#include "framework/render/RenderSystemHooks.h"
#include "framework/render/cFreeViewer.h"
#include "framework/render/cMoveTool.h"
#include "framework/render/cRender.h"
#include "framework/render/cRotateTool.h"
#include "framework/render/cScaleTool.h"
#include "framework/render/cWidgets.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

// Drawing requests made through `IRS` become calls on the static `cRender`. Shader requests first
// consult optional hooks, which select a retry loop with a message box or the reduced-quality
// names. `SetupVPTM` copies the viewer's matrix and size into `VPTM`, `InitVP` and `WorkVP`, and
// the viewport and picking methods turn y over with `InitVP.height`, so it has to run first and
// again after the viewer changes size. Sampler ids are kept per device generation, because a
// restarted device gives out new ones.
RenderSystemHooks RenderSystemHooks::s_Hooks;

IRenderSystem m_IRS;
IRenderSystem* IRS = &m_IRS;
Rct InitVP = {0, 0, 0, 0};
Rct WorkVP = {0, 0, 0, 0};
comms::cMat4 VPTM = comms::cMat4::Zero;
bool LoggingStarted = false;

using comms::cRender;

namespace {

// A hook that is not installed counts as switched off, so lookups work before any hook is set.
bool Option(bool (*flag)()) { return flag && flag(); }

// Asks for "Low/name" first and for "VeryLow/name" only when that fails; -1 means that neither
// could be had.
int TryVariants(const char* name, int vertexFormat, const char* defines) {
    // The variant names grow with the name, so a long name is never cut or overflowed.
    int id = cRender::GetShaderID(comms::cStr::Format("Low/%s", name).ToCharPtr(), vertexFormat, defines);
    if (id == -1) id = cRender::GetShaderID(comms::cStr::Format("VeryLow/%s", name).ToCharPtr(), vertexFormat, defines);
    return id;
}

// One debug-mode attempt loop; returns the id, or -1 after "Skip".
int DebugAttempts(const char* name, int vertexFormat, const char* defines) {
    static const char* const buttons[] = {"Retry", "Skip"};
    for (;;) {
        // The log length before the attempt marks where this compile's own messages begin: with
        // 500 characters before and 620 after, the message box shows the last 120.
        const int noted = comms::cLog::GetLog()->Length();
        const int id = cRender::GetShaderID(name, vertexFormat, defines);
        if (id != -1) {
            LogNewShader(name, vertexFormat, defines);
            return id;
        }
        const comms::cStr* log = comms::cLog::GetLog();
        // The bound covers a log that became shorter during the attempt; the text then starts at
        // its terminator and is empty.
        const char* since = log->ToCharPtr() + std::min(noted, log->Length());
        const comms::cStr text = comms::cStr::Format("shader: %s\ndefines: %s\ncompiling log:\n%s", name,
                                                     defines ? defines : "", since);
        const auto show = RenderSystemHooks::s_Hooks.ShowModalMessageBox;
        // Answer 2 is "Skip" and any other answer compiles again. A missing hook counts as "Skip",
        // otherwise the loop would never end for a shader that keeps failing.
        const int answer = show ? show(text.ToCharPtr(), "Unable to compile shader", 0, buttons, 2) : 2;
        if (answer == 2) return -1;
    }
}

// A sampler state created on first request and again after a device restart.
struct KeptSampler {
    // The arguments of `Get` matter only when the generation has changed; until then the kept id
    // is returned whatever is asked. One object must therefore serve a single filter and mode
    // pair, which is why each getter below has its own static one.
    int Generation = -1, Id = -1;
    int Get(comms::cFilter::Enum filter, comms::cAddressMode::Enum mode) {
        if (Generation != cRender::GetDeviceGeneration()) {
            Generation = cRender::GetDeviceGeneration();
            Id = cRender::GetSamplerStateID(filter, mode, mode, mode);
        }
        return Id;
    }
};

} // namespace

int IRenderSystem::GetShaderID(const char* name, int vertexFormat, const char* defines) {
    if (!name) return -1;
    // After "Skip" the request goes on to the ordinary lookup below, so the caller may still
    // receive a variant or -1.
    if (Option(RenderSystemHooks::s_Hooks.DebugShadersMode)) {
        const int id = DebugAttempts(name, vertexFormat, defines);
        if (id != -1) return id;
    }
    const bool low = Option(RenderSystemHooks::s_Hooks.LowShadersQuality);
    if (low && !std::strstr(name, "Custom")) {
        const int id = TryVariants(name, vertexFormat, defines);
        if (id != -1) return id;
    }
    const int full = cRender::GetShaderID(name, vertexFormat, defines);
    // At normal quality the full shader wins and the variants are a fallback for one that fails to
    // build. At low quality a variant is preferred, and the full shader is returned only when
    // there is none.
    if (full != -1 && !low) return full;
    const int variant = TryVariants(name, vertexFormat, defines);
    return variant != -1 ? variant : full;
}

int IRenderSystem::GetWorldShader(const char* name) {
    return GetShaderID(name, comms::cVertex::PositionColoredTextured2::FormatID, "#define WORLD_SPACE");
}

int IRenderSystem::GetScreenShader(const char* name) {
    const int format = comms::cVertex::PositionColoredTextured2::FormatID;
    const int id = GetShaderID(name, format, "#define SCREEN_SPACE");
    // The fallback goes straight to `cRender`, past the debug loop and the variants, so the result
    // is -1 if "hud_smooth" fails as well.
    return id != -1 ? id : cRender::GetShaderID("hud_smooth", format, "#define SCREEN_SPACE");
}

void IRenderSystem::SetShader(int shader) { cRender::SetShader(shader); }
int IRenderSystem::GetShaderVarID(int shader, const char* name) {
    // An id of -1 is passed on as -1, so callers can go through their set-up with a shader that
    // failed to build.
    return shader == -1 ? -1 : cRender::GetShaderConstID(shader, name);
}
void IRenderSystem::SetShaderVar(int shader, int var, const comms::cMat4& value) {
    // `shader` serves only as a guard here; the constant is addressed by `var` alone. The other
    // overloads work the same way.
    if (shader != -1) cRender::SetShaderConst(var, value);
}
void IRenderSystem::SetShaderVar(int shader, int var, const comms::cVec4& value) {
    if (shader != -1) cRender::SetShaderConst(var, value);
}
void IRenderSystem::SetShaderVar(int shader, int var, float value) {
    if (shader != -1) cRender::SetShaderConst(var, value);
}
void IRenderSystem::SetShaderVar(int shader, int var, const comms::cVec3& value) {
    if (shader != -1) cRender::SetShaderConst(var, value);
}
// The level is ignored: quality is read from the `LowShadersQuality` hook at each lookup.
void IRenderSystem::SetShadersQuality(int) {}

int IRenderSystem::GetTextureID(const char* fileName, bool clamp) {
    return cRender::GetTextureID(fileName, clamp ? GetLinearSIDClamp() : GetLinearSID());
}
const char* IRenderSystem::GetTextureName(int texture) {
    const comms::cStr* name = cRender::GetTextureFilePn(texture);
    return name ? name->ToCharPtr() : "";
}
int IRenderSystem::GetTextureWidth(int texture) { return cRender::GetTextureWidth(texture); }
int IRenderSystem::GetTextureHeight(int texture) { return cRender::GetTextureHeight(texture); }
void IRenderSystem::DeleteTexture(int texture) { cRender::FreeTexture(texture); }
// A fixed 256 MB (256 * 1024 * 1024), not a measurement of the device.
int IRenderSystem::GetTexMemorySize() { return 268435456; }
int IRenderSystem::AddRenderTargetRGBA(int width, int height, bool linear) {
    return cRender::AddRenderTarget(width, height, comms::cFormat::Rgba8, linear ? GetLinearSID() : GetNearestSID(),
                                    false, 1);
}
void IRenderSystem::PushRenderTarget(int target) {
    const int face = 0;
    cRender::PushRenderTarget(&target, 1, -1, &face, false);
}
void IRenderSystem::PopRenderTarget() { cRender::PopRenderTarget(); }
void IRenderSystem::SetTexture(int sampler, int texture) { cRender::SetTexture(sampler, texture); }
void IRenderSystem::ClearDevice() { cRender::Clear(true, false, comms::cColor::Zero, 1.0f); }
void IRenderSystem::Flush() {}

void IRenderSystem::SetViewPort(const Rct& rect) {
    const float h = InitVP.height;
    // With a window height of 600, the rectangle {10, 20, 100, 50} becomes left 10, top 530, right
    // 110, bottom 580: in clip space `top` is the smaller y. `GetViewPort` reverses this, 600 -
    // 580 giving y 20 again.
    comms::cRect clip(rect.x, h - rect.y - rect.height, rect.x + rect.width, h - rect.y);
    if (clip.right < 0 || clip.top < 0) clip = comms::cRect(0, 0, 1, 1);
    cRender::SetClipRect(clip);
}

Rct IRenderSystem::GetViewPort() {
    const comms::cRect screen = cRender::s_Viewer ? cRender::s_Viewer->Viewport : comms::cRect::Zero;
    comms::cRect r = cRender::s_CurClipRect;
    // A clip rectangle whose left lies beyond its right is read as no clipping, and the whole
    // viewer rectangle is reported. Without a viewer that rectangle is zero.
    if (r.left <= r.right) {
        r = comms::cRect(std::max(r.left, screen.left), std::max(r.top, screen.top), std::min(r.right, screen.right),
                         std::min(r.bottom, screen.bottom));
    } else {
        r = screen;
    }
    return Rct{r.left, InitVP.height - r.bottom, r.right - r.left, r.bottom - r.top};
}

// The pointer leads to the global itself, so writing through it changes `VPTM` for all its readers
// until the next `SetupVPTM` overwrites it.
comms::cMat4* IRenderSystem::GetWorldViewProjTM() { return &VPTM; }
void IRenderSystem::SetWorldViewProjTM(const comms::cMat4& matrix) { VPTM = matrix; }

comms::cSeg IRenderSystem::GetPickRay(const comms::cVec2& point) {
    comms::cSeg seg;
    if (!cRender::s_Viewer) return seg;
    // The viewer expects y up, so the window point is turned over first. Without a viewer the
    // default segment is returned, which callers can't tell apart from a real one by any flag.
    const comms::cSeg ray = cRender::s_Viewer->GetPickRay(comms::cVec2(point.x, InitVP.height - point.y));
    seg.SetFromRay(ray.start, ray.direction, comms::cMath::Epsilon);
    return seg;
}

comms::cMoveTool* IRenderSystem::AddMoveTool() {
    // The tool is registered with `cWidgets` before it is returned, and `IRS` keeps no pointer to
    // it. The other two tools are added in the same way.
    auto* tool = new comms::cMoveTool;
    comms::cWidgets::AddWidget(tool, 1);
    return tool;
}
comms::cRotateTool* IRenderSystem::AddRotateTool() {
    auto* tool = new comms::cRotateTool;
    comms::cWidgets::AddWidget(tool, 1);
    return tool;
}
comms::cScaleTool* IRenderSystem::AddScaleTool() {
    auto* tool = new comms::cScaleTool;
    comms::cWidgets::AddWidget(tool, 1);
    return tool;
}

void LogNewShader(const char* name, int vertexFormat, const char* defines) {
    if (!LoggingStarted || IsStartUpShader(name, vertexFormat, defines)) return;
    // The whole line is the key, so one name asked with another format or other defines is logged
    // separately.
    static std::set<std::string> logged;
    // Built at its full length: a long name or defines text is neither cut nor overflowed.
    const comms::cStr line = comms::cStr::Format("    IRS->GetShaderID(\"%s\",%d,\"%s\");\n", name ? name : "",
                                                 vertexFormat, defines ? defines : "");
    // The line is remembered before the file is opened, so a failed open is not tried again for it
    // during this run.
    if (!logged.insert(line.ToCharPtr()).second) return;
    if (FILE* file = OpenFILE("UnknownShaders.txt", "a")) {
        std::fputs(line.ToCharPtr(), file);
        CloseFILE(file);
    }
}

int GetNearestSID() {
    static KeptSampler kept;
    return kept.Get(comms::cFilter::Nearest, comms::cAddressMode::Wrap);
}
int GetLinearSID() {
    static KeptSampler kept;
    return kept.Get(comms::cFilter::Linear, comms::cAddressMode::Wrap);
}
int GetBilinearSID() {
    static KeptSampler kept;
    return kept.Get(comms::cFilter::Bilinear, comms::cAddressMode::Wrap);
}
int GetLinearSIDClamp() {
    static KeptSampler kept;
    return kept.Get(comms::cFilter::Linear, comms::cAddressMode::Clamp);
}
int GetBilinearSIDClamp() {
    static KeptSampler kept;
    return kept.Get(comms::cFilter::Bilinear, comms::cAddressMode::Clamp);
}

int GetTextureByRgbaImage(const comms::cImage& image) { return cRender::AddTexture(image, GetBilinearSID()); }
int GetTextureByRgbaImageClamped(const comms::cImage& image) {
    return cRender::AddTexture(image, GetBilinearSIDClamp());
}

void ARGB2RGBA(unsigned int* words, int count) {
    if (!words) return;
    // Alpha and green stay while red and blue trade places: 0x80112233 becomes 0x80332211. The
    // words are changed in place, and a second call restores them.
    for (int k = 0; k < count; ++k)
        words[k] = (words[k] & 0xFF00FF00u) | ((words[k] >> 16) & 0xFFu) | ((words[k] & 0xFFu) << 16);
}

void SetupVPTM() {
    comms::cViewer* viewer = cRender::s_Viewer;
    // Without a viewer the globals keep the values of the last successful call.
    if (!viewer) return;
    VPTM = viewer->ViewProj;
    InitVP = Rct{0, 0, viewer->Viewport.right - viewer->Viewport.left, viewer->Viewport.bottom - viewer->Viewport.top};
    // The work area is the whole window unless the hook exists and returns true; its output is
    // ignored otherwise.
    WorkVP = InitVP;
    Rct area;
    if (RenderSystemHooks::s_Hooks.FreeWorkArea && RenderSystemHooks::s_Hooks.FreeWorkArea(&area)) WorkVP = area;
    // `SetViewPort` turns y over with `InitVP.height`, so `InitVP` must be up to date by now.
    IRS->SetViewPort(InitVP);
    // The hook runs last, when the matrix, both rectangles and the clip rectangle are those of
    // this frame.
    if (RenderSystemHooks::s_Hooks.PrepareWorldToScreenSpace) RenderSystemHooks::s_Hooks.PrepareWorldToScreenSpace();
}

comms::cViewer* GetViewer() { return cRender::s_Viewer; }
comms::cFreeViewer* GetFreeViewer() { return dynamic_cast<comms::cFreeViewer*>(cRender::s_Viewer); }
void ResetCameras() {
    // Any other kind of viewer, or none, is left alone.
    if (comms::cFreeViewer* viewer = GetFreeViewer()) viewer->Home();
}
// Inspects nothing and returns 0, so the result tells a caller nothing about the heap.
int _heapchk() { return 0; }
