/// `comms::cRecordingDevice`, a render device without a display that records every call it
/// receives (slot, name, numeric arguments, texts, copies of the vertex and index data drawn from
/// memory), keeps the buffers (one copy each, named by the call that made them) and shader
/// constants it is given and hands out ids like a real device: equal state descriptions share an id, shaders are identified by name (any case),
/// vertex format and defines. Tests install it to check exactly what the front end and the code
/// drawing through it send; it also reads shader sources when asked to.
#pragma once

#include "framework/render/cRender.h"

#include <set>
#include <string>
#include <vector>

namespace comms {

class cRecordingDevice : public cRender::Stub {
public:
    struct Call {
        int Slot = -1;
        std::string Name;
        /// Numbers in argument order: ints, floats, bools as 0 or 1, rectangles as four values,
        /// vectors and matrices by component, arrays element by element.
        std::vector<double> Args;
        /// Text arguments in order (names, defines).
        std::vector<std::string> Texts;
        /// The vertex bytes (sized by the current shader's vertex format) and index bytes of a
        /// draw from memory, recorded as "DrawArraysFromMemory" and "DrawIndexedFromMemory".
        std::vector<unsigned char> Vertices, Indices;
        /// The id that "AddVertexBuffer" or "AddIndexBuffer" gave the new buffer (-1 when refused
        /// and for other calls); its bytes stay only in `VertexBuffers` or `IndexBuffers` (see
        /// `BufferBytes`), as large meshes would otherwise be held twice.
        int Buffer = -1;
        /// The image handed to `AddTexture`.
        const cImage* Image = nullptr;
    };

    struct Texture {
        std::string Name;
        int SamplerState = -1, Width = 0, Height = 0;
        cFormat::Enum Format = cFormat::Rgba8;
        bool RenderTarget = false, Freed = false;
    };

    struct Shader {
        std::string Name, Defines, VertexText, FragmentText;
        int VertexFormat = -1, VertexLine = 1, FragmentLine = 1;
        bool Freed = false;
    };

    struct Constant {
        int Shader = -1;
        std::string Name;
        /// The values last set.
        std::vector<double> Values;
    };

    std::vector<Call> Calls;
    std::vector<Texture> Textures;
    std::vector<Shader> Shaders;
    std::vector<Constant> Constants;
    /// Sampler names by sampler id, with the shader they were asked of.
    mutable std::vector<std::pair<int, std::string>> Samplers;
    std::vector<cVertex::Format> VertexFormats;
    std::vector<std::vector<unsigned char>> VertexBuffers, IndexBuffers;

    // Behaviour that tests may change.
    int Type = 1;
    bool InitResult = true;
    /// Texture names (as asked for) that `GetTextureID` fails to find.
    std::set<std::string> MissingTextures;
    /// When set, shaders are built from "Shaders/<name>.glsl" and fail when it does not split.
    bool ReadShaderSources = false;
    /// The size that `GetTextureID` gives a texture it loads.
    int LoadedTextureWidth = 256, LoadedTextureHeight = 256;

    /// Calls of that name, in order.
    std::vector<const Call*> CallsNamed(const char* name) const;
    int CountCalls(const char* name) const { return static_cast<int>(CallsNamed(name).size()); }
    /// The last call of that name, or null.
    const Call* LastCall(const char* name) const;
    void ClearCalls() { Calls.clear(); }
    /// The bytes of the buffer that an "AddVertexBuffer" or "AddIndexBuffer" call made; empty for
    /// other calls and refused buffers.
    const std::vector<unsigned char>& BufferBytes(const Call& call) const;
    /// The name of a shader id, empty for a bad id.
    std::string ShaderName(int shader) const;
    /// The constant of that shader and name, or null when never asked for.
    const Constant* FindConstant(int shader, const char* name) const;

    int GetType() override;
    bool Init(void* handle, int option) override;
    void Free() override;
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

private:
    Call& Record(int slot, const char* name, std::initializer_list<double> args = {});
    const Texture* FindTexture(int texture) const;
    int BuildShader(const char* name, int vertexFormat, const char* defines);
    void SetConstant(int slot, int constant, const float* values, int count);
    int StateId(std::vector<std::vector<double>>& table, std::vector<double> description);
    int CurrentVertexSize() const;

    std::vector<std::vector<double>> m_SamplerStates, m_BlendStates, m_DepthStates;
    cStr m_FilePn;
    int m_CurrentShader = -1;
};

} // namespace comms
