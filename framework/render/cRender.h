/// `comms::cRender`, the framework's one drawing interface: static operations over one installed
/// device (`cRender::Stub`, the OpenGL device in the program, a recording device in tests). The
/// front end caches render states and keeps their stacks, the world and texture matrices and the
/// current viewer, normalises shader defines, draws bitmap-font strings and guards the device's
/// frame and lifetime. Main thread only.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cColor.h"
#include "framework/core/cMat3.h"
#include "framework/core/cMat4.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"
#include "framework/render/cFormat.h"
#include "framework/render/cRenderRadial.h"
#include "framework/render/cRect.h"
#include "framework/render/cRenderEnums.h"
#include "framework/render/cVertex.h"

namespace comms {

class cImage;
class cFile;
class cViewer;

class cRender : public cRenderRadial {
public:
    /// The device. Resource ids are ints handed out by the device, -1 meaning none and being the
    /// failure result of every creating operation; the id spaces of textures, shaders, constants,
    /// samplers, vertex formats, buffers and state objects are separate.
    class Stub {
    public:
        virtual int GetType() = 0;                                                     // 0
        virtual bool Init(void* handle, int option) = 0;                               // 1
        virtual void Free() = 0;                                                       // 2
        virtual void SetViewport(const cRect& rect) = 0;                               // 3
        /// An empty rectangle switches clipping off.
        virtual void SetClipRect(const cRect& rect) = 0;                               // 4
        virtual cStr GetVendor() = 0;                                                  // 5
        virtual int GetMRTCount() = 0;                                                 // 6
        virtual bool SupportsFormat(cFormat::Enum format) = 0;                         // 7
        virtual bool SupportsNonPowerOfTwo() = 0;                                      // 8
        virtual bool ScreenShot(cImage* image) = 0;                                    // 9
        virtual bool GetDeviceRecentReset() = 0;                                       // 10
        virtual int GetTextureID(const char* name, int samplerState) = 0;              // 11
        virtual int AddTexture(const cImage& image, int samplerState) = 0;             // 12
        virtual void FreeTexture(int texture) = 0;                                     // 13
        /// Null for a bad id.
        virtual const cStr* GetTextureFilePn(int texture) = 0;                         // 14
        virtual int GetTextureWidth(int texture) = 0;                                  // 15
        virtual int GetTextureHeight(int texture) = 0;                                 // 16
        virtual int GetTextureDepth(int texture) = 0;                                  // 17
        virtual cFormat::Enum GetTextureFormat(int texture) = 0;                       // 18
        virtual int GetTextureMipMapCount(int texture) = 0;                            // 19
        virtual bool GetTextureRenderTargetUsage(int texture) = 0;                     // 20
        virtual int GetShaderID(const char* name, int vertexFormat, const char* defines) = 0;  // 21
        virtual int AddShader(const char* name, int vertexFormat, const char* defines) = 0;    // 22
        virtual int GetShaderConstID(int shader, const char* name) = 0;                // 23
        virtual void SetShader(int shader) = 0;                                        // 24
        virtual void FreeShader(int shader) = 0;                                       // 25
        virtual void ReloadShaders() = 0;                                              // 26
        virtual int AddVertexFormat(const cVertex::Format& format) = 0;                // 27
        virtual int GetVertexSize(int vertexFormat) = 0;                               // 28
        virtual int AddVertexBuffer(const void* data, int byteCount) = 0;              // 29
        virtual int AddIndexBuffer(const void* data, int indexCount, int indexSize) = 0;  // 30
        virtual void FreeVertexBuffer(int buffer) = 0;                                 // 31
        virtual void FreeIndexBuffer(int buffer) = 0;                                  // 32
        /// With buffer -1 the offset is the address of vertex data in memory.
        virtual void SetVertexBuffer(int buffer, long long offset) = 0;                // 33
        virtual void SetIndexBuffer(int buffer) = 0;                                   // 34
        virtual void DrawArrays(cTopology::Enum topology, int firstVertex, int vertexCount) = 0;          // 35
        virtual void DrawArrays(cTopology::Enum topology, const void* vertices, int vertexCount) = 0;     // 36
        /// An index count of -1 draws to the end of the index buffer.
        virtual void DrawIndexed(cTopology::Enum topology, int firstIndex, int indexCount) = 0;           // 37
        virtual void DrawIndexed(cTopology::Enum topology, const void* vertices, int vertexCount,
                                 const void* indices, int indexCount, int indexSize) = 0;                // 38
        virtual void SetWireframe(bool on) = 0;                                        // 39
        virtual int GetSamplerStateID(cFilter::Enum filter, cAddressMode::Enum u, cAddressMode::Enum v,
                                      cAddressMode::Enum w) = 0;                       // 40
        virtual void SetSamplerState(int texture, int samplerState) = 0;               // 41
        virtual int GetSamplerID(int shader, const char* name) const = 0;              // 42
        virtual void SetTexture(int shaderSampler, int texture) = 0;                   // 43
        virtual void SetShaderConst(int constant, int value) = 0;                      // 44
        virtual void SetShaderConst(int constant, float value) = 0;                    // 45
        virtual void SetShaderConst(int constant, const cVec2& value) = 0;             // 46
        virtual void SetShaderConst(int constant, const cVec3& value) = 0;             // 47
        virtual void SetShaderConst(int constant, const cVec4& value) = 0;             // 48
        virtual void SetShaderConst(int constant, const cMat3& value) = 0;             // 49
        virtual void SetShaderConst(int constant, const cMat4& value) = 0;             // 50
        virtual void SetShaderConst(int constant, const float* values, int count) = 0; // 51
        virtual void SetShaderConst(int constant, const cVec2* values, int count) = 0; // 52
        virtual void SetShaderConst(int constant, const cVec3* values, int count) = 0; // 53
        virtual void SetShaderConst(int constant, const cVec4* values, int count) = 0; // 54
        virtual void SetShaderAutoConstants() = 0;                                     // 55
        virtual int GetBlendStateID(cBlendFactor::Enum source, cBlendFactor::Enum destination,
                                    cBlendMode::Enum mode, unsigned int writeMask) = 0;  // 56
        /// -1: blending off.
        virtual void SetBlendState(int blendState) = 0;                                // 57
        virtual int GetDepthStateID(bool test, bool write, cDepthFunc::Enum function) = 0;  // 58
        /// -1: depth test and depth writes off.
        virtual void SetDepthState(int depthState) = 0;                                // 59
        virtual void SetCullMode(cCullMode::Enum mode) = 0;                            // 60
        virtual void Clear(bool colour, bool depth, const cColor& colourValue, float depthValue) = 0;  // 61
        virtual void BeginFrame() = 0;                                                 // 62
        virtual void EndFrame() = 0;                                                   // 63
        virtual int AddRenderTarget(int width, int height, cFormat::Enum format, int samplerState, bool cube,
                                    int sixth) = 0;                                    // 64
        virtual int AddRenderDepth(int texture, cFormat::Enum format) = 0;             // 65
        /// Null targets bind the window; faces (one per target) only for cube targets.
        virtual void SetRenderTargets(const int* targets, int count, int depthBuffer, const int* cubeFaces) = 0;  // 66
        virtual void SetRenderTargetSize(int texture, int width, int height) = 0;      // 67
        virtual bool SaveRenderTarget(int texture, cImage* image) = 0;                 // 68
        virtual void ShadowVolumeStart(cShadowVolumeType::Enum type) = 0;              // 69
        virtual void ShadowVolumeLighting() = 0;                                       // 70
        virtual void ShadowVolumeShadow() = 0;                                         // 71
        virtual void ShadowVolumeEnd() = 0;                                            // 72

        // Devices may own data, and `Free(true)` deletes the device through this interface; the
        // destructor comes after the 73 operations so that their order is kept.
        virtual ~Stub() {}

        /// Reads the shader source file at `path` and splits it into its vertex and fragment
        /// stages, with the 1-based file line of each stage's first line. False (with a warning
        /// in the log) when the file cannot be loaded or lacks a stage marker.
        static bool LoadShader(const char* path, cStr* vertexText, cStr* fragmentText, int* vertexLine,
                               int* fragmentLine);
        /// There is no cache of compiled shaders: always false.
        static bool LoadShaderFromCache(const char* name, const char* defines, const char* vertexFile,
                                        const char* fragmentFile);
    };

    /// What the front end needs of images, whose class lives in the image subsystem above this
    /// layer; the image subsystem (or the program) installs it in `s_Images`.
    class ImageService {
    public:
        virtual ~ImageService() {}
        /// A new empty image, or null.
        virtual cImage* Create() = 0;
        virtual void Destroy(cImage* image) = 0;
        /// Replaces dst by a deep copy of src.
        virtual void Copy(cImage* dst, const cImage& src) = 0;
        virtual int GetWidth(const cImage& image) = 0;
        virtual int GetHeight(const cImage& image) = 0;
        /// Resizes the sides to powers of two; true at once when they already are.
        virtual bool MakePowerOfTwo(cImage* image) = 0;

        // What a device needs to upload images and to read pixels back into them. The defaults
        // describe an image without pixels, so a service that leaves them out uploads no levels
        // and reads nothing back.
        virtual cFormat::Enum GetFormat(const cImage&) { return cFormat::None; }
        /// 0 for a cube map of six faces, 1 for a flat image, else the slices of a volume.
        virtual int GetDepth(const cImage&) { return 1; }
        virtual int GetMipLevels(const cImage&) { return 1; }
        /// The data of a level (all its faces or slices), or null when the level is not below the
        /// level count.
        virtual unsigned char* GetPixels(const cImage&, int /*level*/) { return nullptr; }
        /// Byte size of `count` levels from `level` on.
        virtual int GetMipMappedSize(const cImage&, int /*level*/, int /*count*/) { return 0; }
        /// Replaces the image by one of that layout with undefined pixels; false when it cannot.
        virtual bool Allocate(cImage*, cFormat::Enum, int /*width*/, int /*height*/, int /*depth*/,
                              int /*mipLevels*/) {
            return false;
        }
        /// Extends a single level to a mipmap chain of at most `maxLevels` levels.
        virtual void CreateMipMaps(cImage*, int /*maxLevels*/) {}
        /// Turns Dxt1 data into Rgb8 and Dxt3 or Dxt5 data into Rgba8; other formats stay.
        virtual void Uncompress(cImage*) {}

        // What the facade's RGBA image helpers need; the defaults refuse, as for an image
        // without pixels.
        /// Reverses the row order of every level; false when it cannot.
        virtual bool Flip(cImage*) { return false; }
        /// Converts the pixels to another format; false when the conversion is not possible.
        virtual bool ToFormat(cImage*, cFormat::Enum) { return false; }
        /// Rescales an image to a new size (its mip levels dropped); false when it cannot.
        virtual bool Resize(cImage*, int /*width*/, int /*height*/) { return false; }
    };
    static ImageService* s_Images;

    /// One entry of the render-target stack.
    struct RenderTargets {
        cList<int> Targets;
        int DepthBuffer = -1;
        /// One face per target when faces were given, else empty.
        cList<int> CubeFaces;
    };

    /// Names of the shader constants that the device fills from the front-end state.
    struct AutoConst {
        enum Enum {
            ViewportWidth = 0, ViewportHeight, ViewportInvWidth, ViewportInvHeight, WorldMatrix,
            WorldMatrixInverse, ViewerPos, WorldViewMatrix, ViewProjectionMatrix,
            WorldViewProjectionMatrix, ProjectionMatrix, ScreenMatrix, ScreenMatrixInverse,
            NormalMatrix, NormalViewMatrix, TimeSec, FrameTimeSec, TextureMatrix0, TextureMatrix1,
            TextureMatrix2, TextureMatrix3, Count
        };
        /// "g_ViewportWidth" ... "g_TextureMatrix3"; null outside 0 to 20.
        static const char* ToString(int index);
        /// The index of an exact (case-sensitive) name, or -1.
        static int FromString(const char* name);
    };

    /// One glyph of a font format file: texture rectangle, pixel rectangle relative to the pen
    /// (y measured upward from the pen to the rectangle's bottom) and the pen advance.
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // left, top, right, bottom
        int xOffset = 0, yOffset = 0, width = 0, height = 0;
        int xAdvance = 0, yAdvance = 0;
    };

    /// The font format file "Fonts/%s.ff": 10,256 little-endian bytes.
    struct FontFormat {
        static constexpr int FileSize = 10256;
        int TopOffset = 0;
        int Reserved = 0;  // a second header value that nothing reads
        int LineHeight = 0;
        Glyph Glyphs[256];
        int GlyphMargin = 0;

        /// Reads the layout from the file's read position; false when the data ends early.
        bool Read(const cFile& file);
        /// Appends the layout to the file.
        bool Write(cFile* file) const;
    };

    struct Font {
        cStr Name;
        FontFormat Format;
        int TextureID = -1;
    };

    // Drawing flags of `DrawString`.
    static constexpr int AlignCenterX = 1, AlignRight = 2, AlignCenterY = 4, AlignTopOffset = 8, AlignTop = 16,
                         MeasureOnly = 32, MeasureInk = 64;

    // Device installation and lifetime.
    static void SetInstance(Stub* device) { s_Instance = device; }
    static Stub* GetInstance() { return s_Instance; }
    /// The device kind; 0 when none is installed.
    static int GetType() { return s_Instance ? s_Instance->GetType() : 0; }
    /// True for device kind 2, whose render targets are stored upside down.
    static bool GetFlipRenderTarget() { return GetType() == 2; }
    /// Starts the device; on success resets the states and registers the built-in formats.
    static bool Init(void* handle, int option);
    /// Frees the device's resources (and with `release` the device itself) and empties the
    /// state stacks; nothing when no device is installed.
    static void Free(bool release);
    /// Forwarded once per frame: repeated calls, and an end without a begin, do nothing.
    static void BeginFrame();
    static void EndFrame();
    /// Called after each frame has been presented, while the device is still current: work put
    /// off from the first frame runs here, one step per frame. Null when nothing waits.
    static void (*s_AfterFrame)();

    // Device information.
    static cStr GetVendor() { return s_Instance->GetVendor(); }
    static int GetMRTCount() { return s_Instance->GetMRTCount(); }
    static bool SupportsFormat(cFormat::Enum format) { return s_Instance->SupportsFormat(format); }
    static bool SupportsNonPowerOfTwo() { return s_Instance->SupportsNonPowerOfTwo(); }
    static bool ScreenShot(cImage* image) { return s_Instance->ScreenShot(image); }
    static bool GetDeviceRecentReset() { return s_Instance->GetDeviceRecentReset(); }

    // Textures.
    /// The device's texture of a file, -1 when it cannot be loaded. A file that failed to load is
    /// remembered by name (any letter case, either separator): it is not asked for again, so it
    /// is read from disk and logged once, until the device starts again or the memory is cleared.
    static int GetTextureID(const char* name, int samplerState);
    /// Forgets the files that failed to load, for a caller that has just written one of them.
    static void ForgetMissingTextures();
    /// Hands the image to the device; one whose sides are not powers of two goes as a resized
    /// copy (the caller's image is never changed). -1 when the resize fails.
    static int AddTexture(const cImage& image, int samplerState);
    /// Loads an image file and hands it to the device; -1 (logged) when loading or the resize
    /// to powers of two fails.
    static int AddTexture(const char* path, int samplerState);
    static void FreeTexture(int texture) {
        if (s_Instance) s_Instance->FreeTexture(texture);
    }
    static const cStr* GetTextureFilePn(int texture) { return s_Instance->GetTextureFilePn(texture); }
    static int GetTextureWidth(int texture) { return s_Instance->GetTextureWidth(texture); }
    static int GetTextureHeight(int texture) { return s_Instance->GetTextureHeight(texture); }
    static int GetTextureDepth(int texture) { return s_Instance->GetTextureDepth(texture); }
    static cFormat::Enum GetTextureFormat(int texture) { return s_Instance->GetTextureFormat(texture); }
    static int GetTextureMipMapCount(int texture) { return s_Instance->GetTextureMipMapCount(texture); }
    static bool GetTextureRenderTargetUsage(int texture) { return s_Instance->GetTextureRenderTargetUsage(texture); }
    static int GetSamplerStateID(cFilter::Enum filter, cAddressMode::Enum u, cAddressMode::Enum v, cAddressMode::Enum w) {
        return s_Instance->GetSamplerStateID(filter, u, v, w);
    }
    static void SetSamplerState(int texture, int samplerState) { s_Instance->SetSamplerState(texture, samplerState); }
    static int GetSamplerID(int shader, const char* name) { return s_Instance->GetSamplerID(shader, name); }
    static void SetTexture(int shaderSampler, int texture) { s_Instance->SetTexture(shaderSampler, texture); }

    // Render targets.
    static int AddRenderTarget(int width, int height, cFormat::Enum format, int samplerState, bool cube, int sixth) {
        return s_Instance->AddRenderTarget(width, height, format, samplerState, cube, sixth);
    }
    /// A Depth24Stencil8 depth buffer sized like the target.
    static int AddRenderDepth(int texture) { return s_Instance->AddRenderDepth(texture, cFormat::Depth24Stencil8); }
    static void SetRenderTargetSize(int texture, int width, int height) {
        s_Instance->SetRenderTargetSize(texture, width, height);
    }
    static bool SaveRenderTarget(int texture, cImage* image) { return s_Instance->SaveRenderTarget(texture, image); }
    /// Binds `count` (at least one) colour targets, a depth buffer (-1 none) and optional cube
    /// faces, saves the viewer state and points the viewer at the first target; with
    /// `keepAspect` the viewer keeps the aspect ratio it has now. Clipping is off inside.
    static void PushRenderTarget(const int* targets, int count, int depthBuffer, const int* cubeFaces, bool keepAspect);
    /// Rebinds the previous entry (or the window) and restores the viewer and the clip rectangle.
    static void PopRenderTarget();

    // Shaders. Defines are preprocessor lines; a text without its final newline gets one.
    /// The defines text as the device keys shaders by it: with its final newline.
    static cStr NormaliseDefines(const char* defines);
    /// The shader's id on the device; -1 when it does not build or there is no device.
    static int GetShaderID(const char* name, int vertexFormat, const char* defines);
    static int AddShader(const char* name, int vertexFormat, const char* defines);
    static int GetShaderConstID(int shader, const char* name) { return s_Instance->GetShaderConstID(shader, name); }
    static void SetShader(int shader) { s_Instance->SetShader(shader); }
    static void FreeShader(int shader) {
        if (s_Instance) s_Instance->FreeShader(shader);
    }
    static void ReloadShaders() { s_Instance->ReloadShaders(); }
    /// Developer command: compiles the shader variants listed in the "hlsl" sources for platform
    /// 0 ("PC") or 1 ("Xbox 360") with the external compilers; other platforms do nothing.
    static void PrecompileShaders(int platform);
    static void SetShaderConst(int c, int v) { s_Instance->SetShaderConst(c, v); }
    static void SetShaderConst(int c, float v) { s_Instance->SetShaderConst(c, v); }
    static void SetShaderConst(int c, const cVec2& v) { s_Instance->SetShaderConst(c, v); }
    static void SetShaderConst(int c, const cVec3& v) { s_Instance->SetShaderConst(c, v); }
    static void SetShaderConst(int c, const cVec4& v) { s_Instance->SetShaderConst(c, v); }
    static void SetShaderConst(int c, const cMat3& v) { s_Instance->SetShaderConst(c, v); }
    static void SetShaderConst(int c, const cMat4& v) { s_Instance->SetShaderConst(c, v); }
    static void SetShaderConst(int c, const float* v, int n) { s_Instance->SetShaderConst(c, v, n); }
    static void SetShaderConst(int c, const cVec2* v, int n) { s_Instance->SetShaderConst(c, v, n); }
    static void SetShaderConst(int c, const cVec3* v, int n) { s_Instance->SetShaderConst(c, v, n); }
    static void SetShaderConst(int c, const cVec4* v, int n) { s_Instance->SetShaderConst(c, v, n); }
    /// A colour as the vector (r, g, b, a).
    static void SetShaderConst(int c, const cColor& v) { s_Instance->SetShaderConst(c, cVec4(v.r, v.g, v.b, v.a)); }
    /// A rectangle as the vector (left, top, right, bottom).
    static void SetShaderConst(int c, const cRect& v) {
        s_Instance->SetShaderConst(c, cVec4(v.left, v.top, v.right, v.bottom));
    }
    /// Colours as an array of four-component vectors.
    static void SetShaderConst(int c, const cColor* v, int n);

    // Vertices and drawing.
    static int AddVertexFormat(const cVertex::Format& format) { return s_Instance->AddVertexFormat(format); }
    static int GetVertexSize(int vertexFormat) { return s_Instance->GetVertexSize(vertexFormat); }
    static int AddVertexBuffer(const void* data, int byteCount) { return s_Instance->AddVertexBuffer(data, byteCount); }
    static int AddIndexBuffer(const void* data, int indexCount, int indexSize) {
        return s_Instance->AddIndexBuffer(data, indexCount, indexSize);
    }
    static void FreeVertexBuffer(int buffer) {
        if (s_Instance) s_Instance->FreeVertexBuffer(buffer);
    }
    static void FreeIndexBuffer(int buffer) {
        if (s_Instance) s_Instance->FreeIndexBuffer(buffer);
    }
    static void SetVertexBuffer(int buffer, long long offset) { s_Instance->SetVertexBuffer(buffer, offset); }
    static void SetIndexBuffer(int buffer) { s_Instance->SetIndexBuffer(buffer); }
    static void DrawArrays(cTopology::Enum t, int first, int count) { s_Instance->DrawArrays(t, first, count); }
    static void DrawArrays(cTopology::Enum t, const void* vertices, int count) { s_Instance->DrawArrays(t, vertices, count); }
    static void DrawIndexed(cTopology::Enum t, int firstIndex, int indexCount) {
        s_Instance->DrawIndexed(t, firstIndex, indexCount);
    }
    static void DrawIndexed(cTopology::Enum t, const void* vertices, int vertexCount, const void* indices, int indexCount,
                            int indexSize) {
        s_Instance->DrawIndexed(t, vertices, vertexCount, indices, indexCount, indexSize);
    }
    static void Clear(bool colour, bool depth, const cColor& colourValue, float depthValue) {
        s_Instance->Clear(colour, depth, colourValue, depthValue);
    }
    static void ShadowVolumeStart(cShadowVolumeType::Enum type) { s_Instance->ShadowVolumeStart(type); }
    static void ShadowVolumeLighting() { s_Instance->ShadowVolumeLighting(); }
    static void ShadowVolumeShadow() { s_Instance->ShadowVolumeShadow(); }
    static void ShadowVolumeEnd() { s_Instance->ShadowVolumeEnd(); }

    // States: each setter reaches the device only when the value changes.
    static int GetDepthStateID(bool test, bool write, cDepthFunc::Enum function) {
        return s_Instance->GetDepthStateID(test, write, function);
    }
    static int GetBlendStateID(cBlendFactor::Enum source, cBlendFactor::Enum destination, cBlendMode::Enum mode,
                               unsigned int writeMask) {
        return s_Instance->GetBlendStateID(source, destination, mode, writeMask);
    }
    static void SetDepthState(int id);
    static void SetBlendState(int id);
    static void SetCullMode(cCullMode::Enum mode);
    static void SetWireframe(bool on);
    /// Sends the rectangle unless both it and the current one are empty or each edge differs by
    /// at most `cMath::Epsilon`.
    static void SetClipRect(const cRect& rect);
    static int GetDepthState() { return s_CurDepthStateID; }
    static int GetBlendState() { return s_CurBlendStateID; }
    static cCullMode::Enum GetCullMode() { return s_CurCullMode; }
    static bool GetWireframe() { return s_Wireframe; }
    static const cRect& GetClipRect() { return s_CurClipRect; }
    /// Sends every state to the device, also unchanged ones: no depth, no blending, no culling,
    /// no wireframe, no clipping; identity world and texture matrices.
    static void ResetStates();

    // Matrices.
    static void SetWorldMatrix(const cMat4& m);
    static const cMat4& GetWorldMatrix() { return s_WorldMatrix; }
    /// The inverse of the world matrix (the identity when it has none), computed when stale.
    static const cMat4& GetWorldMatrixInverse();
    /// The inverse transpose of the world matrix's 3 x 3 part, computed when stale.
    static const cMat3& GetNormalMatrix();
    /// Index 0 to 3; other indexes are ignored.
    static void SetTextureMatrix(const cMat4& m, int index);
    /// The matrix of slot 0 to 3; slot 0 for any other index.
    static const cMat4& GetTextureMatrix(int index);

    /// Makes the viewer current, sends its viewport and refreshes the automatic constants.
    static void SetViewer(cViewer* viewer);

    // Stacks: a push stores the current value, a pop restores it through the setter (nothing on
    // an empty stack).
    static void PushClipRect();
    static void PopClipRect();
    static void PushWorldMatrix();
    static void PopWorldMatrix();
    static void PushDepthState();
    static void PopDepthState();
    static void PushBlendState();
    static void PopBlendState();
    static void PushCullMode();
    static void PopCullMode();

    // Fonts and strings.
    /// The id of a font (loaded on first request, names compared ignoring case); -1 when the
    /// name is empty or the font file or its texture cannot be had.
    static int GetFontID(const char* name);
    /// Null when the id names no loaded font.
    static const Font* GetFont(int id);
    /// Draws a string (colour codes "#RRGGBBAA" change the colour when `colour` is null) at a
    /// pixel position by the flags; returns its text cell or, with flag 64, its ink rectangle.
    /// An unknown font or a text without characters draws nothing and gives (0, 0, 0, 0).
    static cRect DrawString(int font, const char* text, float x, float y, int flags, const cColor* colour, float spacing);
    static cRect DrawString(int font, const char* text, float x, float y) { return DrawString(font, text, x, y, 0, nullptr, 0); }
    static cRect DrawString(int font, const char* text, float x, float y, int flags) {
        return DrawString(font, text, x, y, flags, nullptr, 0);
    }
    static cRect DrawString(int font, const char* text, float x, float y, const cColor* colour) {
        return DrawString(font, text, x, y, 0, colour, 0);
    }
    static cRect DrawString(int font, const char* text, float x, float y, int flags, const cColor* colour) {
        return DrawString(font, text, x, y, flags, colour, 0);
    }
    static cRect DrawString(int font, const char* text, const cVec2& p) { return DrawString(font, text, p.x, p.y); }
    static cRect DrawString(int font, const char* text, const cVec2& p, int flags) {
        return DrawString(font, text, p.x, p.y, flags);
    }
    static cRect DrawString(int font, const char* text, const cVec2& p, const cColor* colour) {
        return DrawString(font, text, p.x, p.y, colour);
    }
    static cRect DrawString(int font, const char* text, const cVec2& p, int flags, const cColor* colour) {
        return DrawString(font, text, p.x, p.y, flags, colour);
    }
    /// A world point projected by the current viewer (the world matrix not applied); nothing
    /// when the viewer culls it.
    static cRect DrawString(int font, const char* text, const cVec3& p, int flags, const cColor* colour);
    static cRect DrawString(int font, const char* text, const cVec3& p, const cColor* colour) {
        return DrawString(font, text, p, 0, colour);
    }
    /// A point of the current world space, projected and snapped to whole pixels, no colour.
    static cRect DrawString(int font, const char* text, const cVec3& p, int flags);
    static cRect DrawString(int font, const char* text, const cVec3& p) { return DrawString(font, text, p, 0); }
    /// The text cell at (0, 0): (0, -line height, width, 0); nothing drawn.
    static cRect MeasureStringCells(int font, const char* text) {
        return DrawString(font, text, 0, 0, MeasureOnly, nullptr, 0);
    }
    /// The ink rectangle moved to have its left and bottom edges at 0; nothing drawn.
    static cRect MeasureStringTightRect(int font, const char* text) {
        return DrawString(font, text, 0, 0, MeasureOnly | MeasureInk, nullptr, 0);
    }

    // State, read by every drawing module.
    static Stub* s_Instance;
    static cViewer* s_Viewer;
    static int s_CurDepthStateID, s_CurBlendStateID;
    static cCullMode::Enum s_CurCullMode;
    static bool s_Wireframe;
    static cRect s_CurClipRect;
    static cMat4 s_WorldMatrix, s_WorldMatrixInverse;
    static bool s_WorldMatrixInverseIsValid;
    static cMat3 s_NormalMatrix;
    static bool s_NormalMatrixIsValid;
    static cMat4 s_TextureMatrix[4];
    static cList<cRect> s_ClipRectsStack;
    static cList<cMat4> s_WorldMatricesStack;
    static cList<int> s_DepthStatesStack, s_BlendStatesStack;
    static cList<cCullMode::Enum> s_CullModesStack;
    static cList<RenderTargets> s_RenderTargetsStack;
    static cList<Font> s_Fonts;

    /// Counts the successful `Init` calls: ids that drawing code keeps for the run are asked for
    /// again when a new device has started.
    static int GetDeviceGeneration() { return s_DeviceGeneration; }

private:
    static int s_DeviceGeneration;
};

} // namespace comms
