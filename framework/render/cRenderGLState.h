/// The OpenGL device's process-wide state, shared by its source files only: device values read
/// at start-up, the current bindings, the resource tables and their records, and the GL forms of
/// the render enumerations. Nothing outside the device includes this.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "framework/render/cFormat.h"
#include "framework/render/cVertex.h"

namespace comms {

struct cRenderGL_TEXTURE {
    cStr FileName;
    /// -1 for depth buffers and free records.
    int SamplerState = -1;
    cFormat::Enum Format = cFormat::None;
    int Width = 0, Height = 0;
    /// 1 flat, the slices of a volume, 0 for cube maps and depth buffers.
    int Depth = 0;
    int MipCount = 1;
    bool Cube = false, RenderTarget = false;
    GLuint Name = 0;
    /// 0 when free.
    GLenum Target = 0;
};

struct cRenderGL_SAMPLER_STATE {
    GLenum MinFilter = GL_NEAREST, MagFilter = GL_NEAREST;
    GLenum WrapS = GL_REPEAT, WrapT = GL_REPEAT, WrapR = GL_REPEAT;
    bool Anisotropic = false, Mipmapped = false;
};

struct cRenderGL_SAMPLER {
    cStr Name;
    int Unit = 0;
};

struct cRenderGL_AUTO_CONST {
    int Id = -1;
    int Location = -1;
};

struct cRenderGL_CONST {
    cStr Name;
    int Location = -1;
};

struct cRenderGL_SHADER {
    cStr Name;
    /// -1 when free.
    int VertexFormat = -1;
    cStr Defines;
    cStr File;
    GLhandleARB Program = 0, VertexShader = 0, FragmentShader = 0;
    /// In the driver's order; the unit of a sampler is its position here.
    cList<cRenderGL_SAMPLER> Samplers;
    cList<cRenderGL_AUTO_CONST> AutoConstants;
    cList<cRenderGL_CONST> Constants;
    /// Kept by a freed device under its id (name, format and defines only); built on first use.
    bool Unbuilt = false;
};

constexpr int cRenderGL_MAX_ATTRIBS = 16;

struct cRenderGL_VERTEX_SLOT {
    GLenum Type = GL_FLOAT;
    /// 0: slot not in use.
    int Count = 0;
    int Offset = 0;
};

struct cRenderGL_VERTEX_FORMAT {
    cVertex::Format Attributes;
    cRenderGL_VERTEX_SLOT Slots[cRenderGL_MAX_ATTRIBS];
    int Stride = 0;
};

struct cRenderGL_VERTEX_BUFFER {
    GLuint Name = 0;
    long long Size = 0;
};

struct cRenderGL_INDEX_BUFFER {
    GLuint Name = 0;
    int Count = 0;
    int IndexSize = 4;
};

struct cRenderGL_BLEND_STATE {
    int Source = 1, Destination = 0, Mode = 0;
    unsigned int WriteMask = 15;
    bool Blending = false;
};

struct cRenderGL_DEPTH_STATE {
    bool Test = false, Write = false;
    int Function = 0;
};

// GL forms of the render enumerations, indexed by their values.
extern const GLenum cRenderGL_INTERNAL_FORMAT[cFormat::Count];
/// By channel count 0 to 4.
extern const GLenum cRenderGL_SRC_FORMAT[5];
extern const GLenum cRenderGL_SRC_TYPE[cFormat::Count];
extern const GLenum cRenderGL_TOPOLOGY[6];
extern const GLenum cRenderGL_BLEND_FACTOR[11];
extern const GLenum cRenderGL_BLEND_MODE[5];
extern const GLenum cRenderGL_DEPTH_FUNC[8];
extern const GLenum cRenderGL_MIN_FILTER[6];
extern const GLenum cRenderGL_ADDRESS_MODE[2];

/// Applies a sampler state to the texture bound to `target`; anisotropy only to flat textures.
void SetupSampler(unsigned int target, const cRenderGL_SAMPLER_STATE& state);

namespace cRenderGLState {

// Device values, set by `Init`.
extern cStr s_Vendor;
extern int s_MaxAnisotropy;
extern int s_FrameBufferMaxSize;
extern int s_MRT_CurCount;
extern bool s_SupportsNonPowerOfTwo;
extern bool s_StencilTwoSideATI;
extern GLenum s_DrawBuffers[8];
/// The one framebuffer object of all render-target work; 0 until first used.
extern GLuint s_Fbo;
/// Counts the starts of the device, so that state ids kept across calls are asked for again
/// after the tables were emptied.
extern int s_Generation;

// Current bindings, -1 for none. The last attribute-pointer set-up is the triple
// (s_CurVertexBufferID, s_CurOffset, s_SelVertexFormatID).
extern int s_CurShaderID;
extern int s_CurVertexFormatID;
extern int s_SelVertexFormatID;
extern int s_CurVertexBufferID;
extern long long s_CurOffset;
extern int s_CurIndexBufferID;

// Resource tables: ids are indices; freed ids are reused last-freed-first.
extern cList<cRenderGL_TEXTURE> s_Textures;
extern cList<int> s_TexturesFreeID;
extern cList<cRenderGL_SHADER> s_Shaders;
extern cList<int> s_ShadersFreeID;
extern cList<cRenderGL_VERTEX_FORMAT> s_VertexFormats;
extern cList<cRenderGL_VERTEX_BUFFER> s_VertexBuffers;
extern cList<int> s_VertexBuffersFreeID;
extern cList<cRenderGL_INDEX_BUFFER> s_IndexBuffers;
extern cList<int> s_IndexBuffersFreeID;
extern cList<cRenderGL_BLEND_STATE> s_BlendStates;
extern cList<cRenderGL_DEPTH_STATE> s_DepthStates;
extern cList<cRenderGL_SAMPLER_STATE> s_SamplerStates;

template <class T>
bool IsValidId(const cList<T>& table, int id) {
    return id >= 0 && id < table.Count();
}

/// Stores a record under the most recently freed id, else appends it; -1 when it cannot grow.
template <class T>
int StoreRecord(cList<T>& table, cList<int>& freeIds, const T& record) {
    if (freeIds.Count() > 0) {
        const int id = freeIds[freeIds.Count() - 1];
        freeIds.RemoveAt(freeIds.Count() - 1);
        table[id] = record;
        return id;
    }
    return table.Add(record);
}

/// Puts an id on a free list unless it is there already.
inline void ReleaseId(cList<int>& freeIds, int id) {
    if (freeIds.IndexOf(id) < 0) freeIds.Add(id);
}

/// Binds the shared framebuffer object, creating it on first use.
void BindFbo();
/// Attaches one flat texture at colour attachment 0 of the bound framebuffer object with nothing
/// else attached, and answers whether the framebuffer is complete.
bool AttachSingleTarget(GLuint texture);
/// Detaches every colour attachment and returns drawing to the window.
void DetachAllAndBindWindow();
/// Deletes the GL objects of every buffer and empties both buffer tables.
void FreeBuffers();
/// Deletes the GL objects of every shader and empties the shader table.
void FreeShaders();
/// Deletes the GL objects of every texture and the framebuffer object; empties the table.
void FreeTextures();
/// The client area of the main window: the window layer's answer, else the current drawable's.
void GetClientSize(int* width, int* height);
/// Enables and disables the generic attribute arrays so that exactly the slots of `format` are in
/// use, and makes it the current vertex format.
void SelectVertexFormat(int format);

} // namespace cRenderGLState
} // namespace comms
