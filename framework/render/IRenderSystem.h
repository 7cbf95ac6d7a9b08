/// `IRenderSystem`, the older drawing interface the application's tools and panels call through
/// the global `IRS`: window-pixel rectangles with y down, shader lookup with reduced-quality
/// variants and a request log, fixed sampler states, and the per-frame viewport globals.
#pragma once

#include "framework/core/Rct.h"
#include "framework/core/cMat4.h"
#include "framework/core/cSeg.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

namespace comms {
class cImage;
class cViewer;
class cFreeViewer;
class cMoveTool;
class cRotateTool;
class cScaleTool;
} // namespace comms

class IRenderSystem {
public:
    /// Shader id or -1; prefers "Low/" and "VeryLow/" variants when low quality is asked, shows
    /// the compile log with Retry/Skip while shader debugging is on, and logs each request.
    int GetShaderID(const char* name, int vertexFormat, const char* defines);
    int GetWorldShader(const char* name);
    /// Falls back to "hud_smooth" when the named screen shader cannot be built.
    int GetScreenShader(const char* name);
    void SetShader(int shader);
    int GetShaderVarID(int shader, const char* name);
    void SetShaderVar(int shader, int var, const comms::cMat4& value);
    void SetShaderVar(int shader, int var, const comms::cVec4& value);
    void SetShaderVar(int shader, int var, float value);
    void SetShaderVar(int shader, int var, const comms::cVec3& value);
    void SetShadersQuality(int level);

    /// Texture of a file with linear filtering, wrapped or clamped; -1 when it cannot be loaded.
    int GetTextureID(const char* fileName, bool clamp);
    /// The file name kept for the texture; "" when it has none.
    const char* GetTextureName(int texture);
    int GetTextureWidth(int texture);
    int GetTextureHeight(int texture);
    void DeleteTexture(int texture);
    int GetTexMemorySize();
    int AddRenderTargetRGBA(int width, int height, bool linear);
    void PushRenderTarget(int target);
    void PopRenderTarget();
    void SetTexture(int sampler, int texture);
    /// Clears the colour to transparent black; the depth buffer is kept.
    void ClearDevice();
    void Flush();

    /// Sets the clip rectangle from window pixels (y down); (0, 0, 1, 1) when it lies wholly
    /// left of or below the window.
    void SetViewPort(const Rct& rect);
    /// The clip rectangle (cut to the viewer) in window pixels, y down.
    Rct GetViewPort();
    comms::cMat4* GetWorldViewProjTM();
    void SetWorldViewProjTM(const comms::cMat4& matrix);
    /// The world segment under a window point.
    comms::cSeg GetPickRay(const comms::cVec2& point);

    comms::cMoveTool* AddMoveTool();
    comms::cRotateTool* AddRotateTool();
    comms::cScaleTool* AddScaleTool();

    int GetShader() { return 0; }
    void* GetHWND() { return nullptr; }
    comms::cStr GetHomeDirectory() { return comms::cStr(); }
};

extern IRenderSystem m_IRS;
extern IRenderSystem* IRS;
/// The window viewport and the free work area of this frame, in window pixels.
extern Rct InitVP;
extern Rct WorkVP;
/// World-view-projection matrix of this frame.
extern comms::cMat4 VPTM;
/// Set once the start-up shader list is queued; enables the shader request log.
extern bool LoggingStarted;

/// Appends a request line to "UnknownShaders.txt" once per run, after `LoggingStarted`, for a
/// request that is not on the start-up list.
void LogNewShader(const char* name, int vertexFormat, const char* defines);

int GetNearestSID();
int GetLinearSID();
int GetBilinearSID();
int GetLinearSIDClamp();
int GetBilinearSIDClamp();

/// A texture of the image with bilinear filtering, wrapped or clamped.
int GetTextureByRgbaImage(const comms::cImage& image);
int GetTextureByRgbaImageClamped(const comms::cImage& image);

/// Exchanges bytes 0 and 2 of each word; nothing for null or a count of 0 or less.
void ARGB2RGBA(unsigned int* words, int count);

/// Refreshes `VPTM`, `InitVP` and `WorkVP` from the viewer and sets the viewport.
void SetupVPTM();
comms::cViewer* GetViewer();
/// The viewer when it is a free one; null when there is none or it is of another kind.
comms::cFreeViewer* GetFreeViewer();
void ResetCameras();
inline comms::cVec3 SwapSpace(const comms::cVec3& v) { return v; }
int _heapchk();
