/// `comms::cRenderGL`, the OpenGL render device behind `comms::cRender`: install one with
/// `cRender::SetInstance` once a GL context is current and start it with `cRender::Init`. All of
/// its state lives in the device's source files, one set per process; the instance only carries
/// the operations. Main thread only (the thread that owns the context).
#pragma once

#include "framework/render/cRender.h"

namespace comms {

/// True when the current context lists the extension (and the test filter, if any, admits it).
bool glExt_IsSupported(const char* name);

class cRenderGL : public cRender::Stub {
public:
    int GetType() override;
    /// Probes the context and logs the capability report; false (the report logged as an error,
    /// everything freed) when a feature the device cannot do without is missing.
    bool Init(void* handle, int option) override;
    /// Frees the GL objects; the records of file textures, shaders and sampler states keep their
    /// ids, so that the ids handed out stay good for a device made again in the same run.
    void Free() override;
    /// Drops what `Free` kept: the next device starts with empty tables, as in a new process.
    static void ForgetKeptRecords();
    void SetViewport(const cRect& rect) override;
    void SetClipRect(const cRect& rect) override;
    cStr GetVendor() override;
    int GetMRTCount() override;
    bool SupportsFormat(cFormat::Enum format) override;
    bool SupportsNonPowerOfTwo() override;
    bool ScreenShot(cImage* image) override;
    bool GetDeviceRecentReset() override;
    int GetTextureID(const char* name, int samplerState) override;
    int AddTexture(const cImage& image, int samplerState) override;
    void FreeTexture(int texture) override;
    const cStr* GetTextureFilePn(int texture) override;
    int GetTextureWidth(int texture) override;
    int GetTextureHeight(int texture) override;
    int GetTextureDepth(int texture) override;
    cFormat::Enum GetTextureFormat(int texture) override;
    int GetTextureMipMapCount(int texture) override;
    bool GetTextureRenderTargetUsage(int texture) override;
    int GetShaderID(const char* name, int vertexFormat, const char* defines) override;
    int AddShader(const char* name, int vertexFormat, const char* defines) override;
    int GetShaderConstID(int shader, const char* name) override;
    void SetShader(int shader) override;
    void FreeShader(int shader) override;
    void ReloadShaders() override;
    int AddVertexFormat(const cVertex::Format& format) override;
    int GetVertexSize(int vertexFormat) override;
    int AddVertexBuffer(const void* data, int byteCount) override;
    int AddIndexBuffer(const void* data, int indexCount, int indexSize) override;
    void FreeVertexBuffer(int buffer) override;
    void FreeIndexBuffer(int buffer) override;
    void SetVertexBuffer(int buffer, long long offset) override;
    void SetIndexBuffer(int buffer) override;
    void DrawArrays(cTopology::Enum topology, int firstVertex, int vertexCount) override;
    void DrawArrays(cTopology::Enum topology, const void* vertices, int vertexCount) override;
    void DrawIndexed(cTopology::Enum topology, int firstIndex, int indexCount) override;
    void DrawIndexed(cTopology::Enum topology, const void* vertices, int vertexCount, const void* indices, int indexCount,
                     int indexSize) override;
    void SetWireframe(bool on) override;
    int GetSamplerStateID(cFilter::Enum filter, cAddressMode::Enum u, cAddressMode::Enum v, cAddressMode::Enum w) override;
    void SetSamplerState(int texture, int samplerState) override;
    int GetSamplerID(int shader, const char* name) const override;
    void SetTexture(int shaderSampler, int texture) override;
    void SetShaderConst(int constant, int value) override;
    void SetShaderConst(int constant, float value) override;
    void SetShaderConst(int constant, const cVec2& value) override;
    void SetShaderConst(int constant, const cVec3& value) override;
    void SetShaderConst(int constant, const cVec4& value) override;
    void SetShaderConst(int constant, const cMat3& value) override;
    void SetShaderConst(int constant, const cMat4& value) override;
    void SetShaderConst(int constant, const float* values, int count) override;
    void SetShaderConst(int constant, const cVec2* values, int count) override;
    void SetShaderConst(int constant, const cVec3* values, int count) override;
    void SetShaderConst(int constant, const cVec4* values, int count) override;
    void SetShaderAutoConstants() override;
    int GetBlendStateID(cBlendFactor::Enum source, cBlendFactor::Enum destination, cBlendMode::Enum mode,
                        unsigned int writeMask) override;
    void SetBlendState(int blendState) override;
    int GetDepthStateID(bool test, bool write, cDepthFunc::Enum function) override;
    void SetDepthState(int depthState) override;
    void SetCullMode(cCullMode::Enum mode) override;
    void Clear(bool colour, bool depth, const cColor& colourValue, float depthValue) override;
    void BeginFrame() override;
    /// Presents the back buffer of the current drawable and waits until the frame is drawn.
    void EndFrame() override;
    int AddRenderTarget(int width, int height, cFormat::Enum format, int samplerState, bool cube, int sixth) override;
    int AddRenderDepth(int texture, cFormat::Enum format) override;
    void SetRenderTargets(const int* targets, int count, int depthBuffer, const int* cubeFaces) override;
    void SetRenderTargetSize(int texture, int width, int height) override;
    bool SaveRenderTarget(int texture, cImage* image) override;
    void ShadowVolumeStart(cShadowVolumeType::Enum type) override;
    void ShadowVolumeLighting() override;
    void ShadowVolumeShadow() override;
    void ShadowVolumeEnd() override;

    // Hooks for the layers around the device; all start null.

    /// Tests hide extensions with it: a name it answers false for counts as absent.
    static bool (*s_ExtensionFilter)(const char* name);
    /// The window layer reports the client area of the main window (a minimised window has 0 by
    /// 0); without it the size of the current drawable is used.
    static void (*s_GetClientSize)(int* width, int* height);
    /// The shader request log of the legacy facade; told of every shader the device is asked to
    /// create, with its name, vertex format and defines.
    static void (*s_LogNewShader)(const char* name, int vertexFormat, const char* defines);

private:
    /// A new texture read from the file; -1 when it cannot be read or uploaded.
    int LoadFileTexture(const char* name, int samplerState);
    /// Reads a texture that a freed device kept by file name back into its own id; nothing for
    /// any other id, or when the file cannot be read.
    void ReloadKeptTexture(int texture);
};

} // namespace comms
