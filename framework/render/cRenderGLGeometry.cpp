// The OpenGL device's geometry side: vertex formats as generic-attribute layouts, vertex and
// index buffers, draws from buffers and from the caller's memory, and the blend, depth and
// sampler state objects.
#include "framework/render/cRenderGL.h"

#include "framework/render/cRenderGLState.h"

#include <cstdint>

namespace comms {

// Maps the renderer's enums to GL values through the tables below, and hands out list indices as
// the ids of vertex formats, buffers and states. A draw needs a current shader: its vertex format
// decides which attribute arrays are enabled, SetVertexBuffer writes their pointers, and the draw
// call follows. The current buffers, the offset and the format the pointers were written for are
// shared through cRenderGLState and used to skip repeated GL work, so code that changes a cached
// binding must restore it or update the cache.
const GLenum cRenderGL_TOPOLOGY[6] = {GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP,
                                      GL_TRIANGLE_FAN};
// Indexed directly by cBlendFactor, so the order must follow that enum; GetBlendStateID rejects
// values outside 0..10 before they are stored.
const GLenum cRenderGL_BLEND_FACTOR[11] = {GL_ZERO,          GL_ONE,           GL_SRC_COLOR,          GL_ONE_MINUS_SRC_COLOR,
                                           GL_SRC_ALPHA,     GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA,   GL_ONE_MINUS_DST_ALPHA,
                                           GL_DST_COLOR,     GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA_SATURATE};
const GLenum cRenderGL_BLEND_MODE[5] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
const GLenum cRenderGL_DEPTH_FUNC[8] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                        GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
// Entries 4 and 5 repeat 2 and 3, because anisotropy is not a GL minification filter;
// GetSamplerStateID records it as a separate flag.
const GLenum cRenderGL_MIN_FILTER[6] = {GL_NEAREST,
                                        GL_LINEAR,
                                        GL_LINEAR_MIPMAP_NEAREST,
                                        GL_LINEAR_MIPMAP_LINEAR,
                                        GL_LINEAR_MIPMAP_NEAREST,
                                        GL_LINEAR_MIPMAP_LINEAR};
const GLenum cRenderGL_ADDRESS_MODE[2] = {GL_REPEAT, GL_CLAMP_TO_EDGE};

using namespace cRenderGLState;

namespace {

// SetShader stores an id only for a program with both stages and otherwise stores -1, so a valid
// id here means there is something to draw with.
bool HasShader() { return IsValidId(s_Shaders, s_CurShaderID); }

// A freed buffer keeps its slot with name 0, so a valid index alone is not enough. This is also
// false after a draw from the caller's memory, which leaves -1 as the current buffer.
bool HasVertexBuffer() {
    return IsValidId(s_VertexBuffers, s_CurVertexBufferID) && s_VertexBuffers[s_CurVertexBufferID].Name != 0;
}

bool InRange(int value, int count) { return value >= 0 && value < count; }

// Marks the attribute pointers as pointing nowhere, so that the next set-up specifies them anew.
constexpr int kStalePointers = -2;

// A draw from a bound buffer after the shader changed the vertex format must not use pointers
// that were specified for another layout (slots newly enabled would have none at all).
void RefreshPointers(cRenderGL& device) {
    // The two ids differ when SelectVertexFormat has run since the pointers were written. The same
    // buffer and offset are passed again; the format mismatch alone gets SetVertexBuffer past its
    // early return.
    if (s_SelVertexFormatID != s_CurVertexFormatID) device.SetVertexBuffer(s_CurVertexBufferID, s_CurOffset);
}

// An unknown format, such as -1, counts as having no slots, which lets SelectVertexFormat treat
// "no format" like any other.
int SlotCount(int format, int slot) {
    return IsValidId(s_VertexFormats, format) ? s_VertexFormats[format].Slots[slot].Count : 0;
}

} // namespace

// Sets parameters of the texture currently bound to the target on the active unit, so the caller
// binds it first. A wrap mode is sent only where the target has that coordinate: T for all but 1D,
// R for 3D alone.
void SetupSampler(unsigned int target, const cRenderGL_SAMPLER_STATE& s) {
    glTexParameteri(target, GL_TEXTURE_WRAP_S, s.WrapS);
    if (target != GL_TEXTURE_1D) glTexParameteri(target, GL_TEXTURE_WRAP_T, s.WrapT);
    if (target == GL_TEXTURE_3D) glTexParameteri(target, GL_TEXTURE_WRAP_R, s.WrapR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, s.MagFilter);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, s.MinFilter);
    if (s.Anisotropic && target == GL_TEXTURE_2D && s_MaxAnisotropy > 0) {
        glTexParameteri(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, s_MaxAnisotropy);
    }
}

namespace cRenderGLState {

void SelectVertexFormat(int format) {
    if (format == s_CurVertexFormatID) return;
    for (int i = 0; i < cRenderGL_MAX_ATTRIBS; i++) {
        const bool before = SlotCount(s_CurVertexFormatID, i) > 0;
        const bool after = SlotCount(format, i) > 0;
        if (after && !before) glEnableVertexAttribArrayARB(i);
        if (before && !after) glDisableVertexAttribArrayARB(i);
    }
    s_CurVertexFormatID = format;
}

// Empties the free-id lists along with the tables. Unlike shaders, buffers keep no record, so ids
// handed out earlier are no longer valid.
void FreeBuffers() {
    for (int i = 0; i < s_VertexBuffers.Count(); i++) {
        if (s_VertexBuffers[i].Name) glDeleteBuffersARB(1, &s_VertexBuffers[i].Name);
    }
    s_VertexBuffers.Free();
    s_VertexBuffersFreeID.Free();
    s_CurVertexBufferID = -1;
    s_CurOffset = 0;
    for (int i = 0; i < s_IndexBuffers.Count(); i++) {
        if (s_IndexBuffers[i].Name) glDeleteBuffersARB(1, &s_IndexBuffers[i].Name);
    }
    s_IndexBuffers.Free();
    s_IndexBuffersFreeID.Free();
    s_CurIndexBufferID = -1;
}

} // namespace cRenderGLState

// Packs the attributes without gaps, in the order given: three floats, four bytes and two floats
// get offsets 0, 12 and 16 and a stride of 24. Equal formats are not merged, so each successful
// call adds a new id. Too many attributes or an invalid one gives -1.
int cRenderGL::AddVertexFormat(const cVertex::Format& format) {
    if (format.Count() > cRenderGL_MAX_ATTRIBS) return -1;
    cRenderGL_VERTEX_FORMAT record;
    int offset = 0;
    for (int i = 0; i < format.Count(); i++) {
        const cVertex::Attrib& a = format[i];
        if (!a.IsValid()) return -1;
        cRenderGL_VERTEX_SLOT& slot = record.Slots[i];
        slot.Type = a.Type == cVertexType::UByte ? GL_UNSIGNED_BYTE : GL_FLOAT;
        slot.Count = a.Count;
        slot.Offset = offset;
        offset += a.GetSize();
    }
    record.Stride = offset;
    // The names are kept because CreateShader binds attribute i to the shader input of that name,
    // which must agree with slot i here.
    if (!record.Attributes.Copy(format)) return -1;
    return s_VertexFormats.Add(record);
}

int cRenderGL::GetVertexSize(int vertexFormat) {
    return IsValidId(s_VertexFormats, vertexFormat) ? s_VertexFormats[vertexFormat].Stride : 0;
}

// Null data reserves storage with undefined contents; a negative size becomes 0.
int cRenderGL::AddVertexBuffer(const void* data, int byteCount) {
    cRenderGL_VERTEX_BUFFER b;
    b.Size = byteCount > 0 ? byteCount : 0;
    glGenBuffersARB(1, &b.Name);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, b.Name);
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, b.Size, data, GL_STATIC_DRAW_ARB);
    // Unbinding needs no cache update: SetVertexBuffer binds on every call, and attribute pointers
    // already written keep the buffer they were specified with.
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    const int id = StoreRecord(s_VertexBuffers, s_VertexBuffersFreeID, b);
    // Without a record nothing would own the GL buffer, so it is deleted here.
    if (id < 0) glDeleteBuffersARB(1, &b.Name);
    return id;
}

int cRenderGL::AddIndexBuffer(const void* data, int indexCount, int indexSize) {
    cRenderGL_INDEX_BUFFER b;
    b.Count = indexCount > 0 ? indexCount : 0;
    b.IndexSize = indexSize == 2 ? 2 : 4;
    glGenBuffersARB(1, &b.Name);
    glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, b.Name);
    // Widening before the multiplication avoids int overflow on 64-bit builds: 600,000,000 indices
    // of 4 bytes need 2,400,000,000 bytes.
    glBufferDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(b.Count) * b.IndexSize, data,
                    GL_STATIC_DRAW_ARB);
    // The index binding is cached: GL must keep the buffer the cache says is bound.
    const GLuint current = IsValidId(s_IndexBuffers, s_CurIndexBufferID) ? s_IndexBuffers[s_CurIndexBufferID].Name : 0;
    glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, current);
    const int id = StoreRecord(s_IndexBuffers, s_IndexBuffersFreeID, b);
    if (id < 0) glDeleteBuffersARB(1, &b.Name);
    return id;
}

// The name check makes a second free do nothing; otherwise the id would enter the free list twice
// and could be given to two buffers.
void cRenderGL::FreeVertexBuffer(int buffer) {
    if (!IsValidId(s_VertexBuffers, buffer) || s_VertexBuffers[buffer].Name == 0) return;
    glDeleteBuffersARB(1, &s_VertexBuffers[buffer].Name);
    s_VertexBuffers[buffer] = cRenderGL_VERTEX_BUFFER();
    s_VertexBuffersFreeID.Add(buffer);
    // GL detached the deleted buffer from the attribute pointers, which would now read the
    // offsets as addresses; the id may come back for another buffer, so forget the set-up.
    if (buffer == s_CurVertexBufferID) {
        s_CurVertexBufferID = -1;
        s_CurOffset = 0;
        // Buffer -1 with offset 0 is itself a valid request for SetVertexBuffer, so clearing those
        // two would not force new pointers. A format id that matches no real one does.
        s_SelVertexFormatID = kStalePointers;
    }
}

void cRenderGL::FreeIndexBuffer(int buffer) {
    if (!IsValidId(s_IndexBuffers, buffer) || s_IndexBuffers[buffer].Name == 0) return;
    glDeleteBuffersARB(1, &s_IndexBuffers[buffer].Name);
    s_IndexBuffers[buffer] = cRenderGL_INDEX_BUFFER();
    s_IndexBuffersFreeID.Add(buffer);
    // Deleting a bound buffer leaves nothing bound in GL.
    if (buffer == s_CurIndexBufferID) s_CurIndexBufferID = -1;
}

// With buffer -1 the offset is an address in the caller's memory; otherwise it is a byte offset
// into the buffer. An unknown or freed buffer leaves the previous set-up in place.
void cRenderGL::SetVertexBuffer(int buffer, long long offset) {
    GLuint name = 0;
    if (buffer != -1) {
        if (!IsValidId(s_VertexBuffers, buffer) || s_VertexBuffers[buffer].Name == 0) return;
        name = s_VertexBuffers[buffer].Name;
    }
    // Comes before the early return because AddVertexBuffer leaves GL with no array buffer bound,
    // which the cached ids do not show.
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, name);
    // Pointers depend on buffer, offset and layout together, so all three must match before the
    // work can be skipped.
    if (buffer == s_CurVertexBufferID && offset == s_CurOffset && s_CurVertexFormatID == s_SelVertexFormatID) return;
    if (IsValidId(s_VertexFormats, s_CurVertexFormatID)) {
        const cRenderGL_VERTEX_FORMAT& f = s_VertexFormats[s_CurVertexFormatID];
        for (int i = 0; i < cRenderGL_MAX_ATTRIBS; i++) {
            const cRenderGL_VERTEX_SLOT& slot = f.Slots[i];
            if (slot.Count <= 0) continue;
            // Always normalised: bytes reach the shader as 0..1, floats are unaffected.
            glVertexAttribPointerARB(i, slot.Count, slot.Type, GL_TRUE, f.Stride,
                                     reinterpret_cast<const void*>(static_cast<intptr_t>(offset + slot.Offset)));
        }
    }
    s_CurVertexBufferID = buffer;
    s_CurOffset = offset;
    s_SelVertexFormatID = s_CurVertexFormatID;
}

// Any negative id unbinds, while an unknown or freed one keeps the current buffer.
void cRenderGL::SetIndexBuffer(int buffer) {
    if (buffer == s_CurIndexBufferID) return;
    if (buffer < 0) {
        glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
        s_CurIndexBufferID = -1;
        return;
    }
    if (!IsValidId(s_IndexBuffers, buffer) || s_IndexBuffers[buffer].Name == 0) return;
    glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, s_IndexBuffers[buffer].Name);
    s_CurIndexBufferID = buffer;
}

void cRenderGL::DrawArrays(cTopology::Enum topology, const void* vertices, int vertexCount) {
    if (vertexCount < 1 || !HasShader() || !InRange(topology, 6)) return;
    // Passing through offset 0 changes the cached offset, so the second call writes the pointers
    // even when the same array is drawn twice in a row. Afterwards no vertex or index buffer is
    // current, and the caller must set them again before a buffer draw.
    SetVertexBuffer(-1, 0);
    SetVertexBuffer(-1, reinterpret_cast<intptr_t>(vertices));
    SetIndexBuffer(-1);
    glDrawArrays(cRenderGL_TOPOLOGY[topology], 0, vertexCount);
}

// The vertex count is ignored; GL reads whatever vertices the indices name, so they must stay
// inside the caller's array.
void cRenderGL::DrawIndexed(cTopology::Enum topology, const void* vertices, int, const void* indices, int indexCount,
                            int indexSize) {
    if (!HasShader() || !InRange(topology, 6) || indexCount < 1) return;
    // With an index buffer bound, GL would take the indices pointer as an offset into that buffer.
    SetIndexBuffer(-1);
    SetVertexBuffer(-1, 0);
    SetVertexBuffer(-1, reinterpret_cast<intptr_t>(vertices));
    glDrawElements(cRenderGL_TOPOLOGY[topology], indexCount, indexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                   indices);
}

// A count of -1 draws from firstVertex to the end of the buffer. The current index buffer is
// dropped, so a later DrawIndexed needs SetIndexBuffer again.
void cRenderGL::DrawArrays(cTopology::Enum topology, int firstVertex, int vertexCount) {
    if (!HasShader() || !HasVertexBuffer() || !InRange(topology, 6)) return;
    SetIndexBuffer(-1);
    RefreshPointers(*this);
    if (vertexCount == -1) {
        const int stride = GetVertexSize(s_CurVertexFormatID);
        if (stride <= 0) return;
        // A 2400-byte buffer with stride 24 holds 100 vertices, so starting at 10 leaves 90. A
        // partial vertex at the end is dropped by the division.
        vertexCount = static_cast<int>(s_VertexBuffers[s_CurVertexBufferID].Size / stride) - firstVertex;
    }
    // Tested after -1 is resolved, so a start beyond the end, which gives a negative count, draws
    // nothing.
    if (vertexCount < 1 || firstVertex < 0) return;
    glDrawArrays(cRenderGL_TOPOLOGY[topology], firstVertex, vertexCount);
}

void cRenderGL::DrawIndexed(cTopology::Enum topology, int firstIndex, int indexCount) {
    if (!HasShader() || !HasVertexBuffer() || !InRange(topology, 6)) return;
    if (!IsValidId(s_IndexBuffers, s_CurIndexBufferID) || s_IndexBuffers[s_CurIndexBufferID].Name == 0) return;
    RefreshPointers(*this);
    const cRenderGL_INDEX_BUFFER& b = s_IndexBuffers[s_CurIndexBufferID];
    // With 36 indices and a start of 6, a count of -1 becomes 30.
    if (indexCount == -1) indexCount = b.Count - firstIndex;
    if (indexCount < 1 || firstIndex < 0) return;
    // GL wants a byte offset into the bound index buffer: index 6 of a 2-byte buffer is offset 12.
    glDrawElements(cRenderGL_TOPOLOGY[topology], indexCount, b.IndexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<intptr_t>(firstIndex) * b.IndexSize));
}

// Returns the id of an equal state if there is one, so repeated requests do not grow the list.
int cRenderGL::GetBlendStateID(cBlendFactor::Enum source, cBlendFactor::Enum destination, cBlendMode::Enum mode,
                               unsigned int writeMask) {
    if (!InRange(source, 11) || !InRange(destination, 11) || !InRange(mode, 5)) return -1;
    for (int i = 0; i < s_BlendStates.Count(); i++) {
        const cRenderGL_BLEND_STATE& b = s_BlendStates[i];
        if (b.Source == source && b.Destination == destination && b.Mode == mode && b.WriteMask == writeMask) return i;
    }
    cRenderGL_BLEND_STATE b;
    b.Source = source;
    b.Destination = destination;
    b.Mode = mode;
    b.WriteMask = writeMask;
    // Source times one plus destination times zero is just the source, so blending can be switched
    // off.
    b.Blending = !(source == cBlendFactor::One && destination == cBlendFactor::Zero);
    return s_BlendStates.Add(b);
}

void cRenderGL::SetBlendState(int blendState) {
    if (blendState < -1 || blendState >= s_BlendStates.Count()) return;
    if (blendState == -1) {
        glDisable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    const cRenderGL_BLEND_STATE& b = s_BlendStates[blendState];
    if (b.Blending) {
        glEnable(GL_BLEND);
        glBlendFunc(cRenderGL_BLEND_FACTOR[b.Source], cRenderGL_BLEND_FACTOR[b.Destination]);
        glBlendEquation(cRenderGL_BLEND_MODE[b.Mode]);
    } else {
        glDisable(GL_BLEND);
    }
    // Bits 1, 2, 4 and 8 stand for red, green, blue and alpha; a mask of 7 writes colour and
    // leaves alpha alone.
    glColorMask((b.WriteMask & 1) != 0, (b.WriteMask & 2) != 0, (b.WriteMask & 4) != 0, (b.WriteMask & 8) != 0);
}

int cRenderGL::GetDepthStateID(bool test, bool write, cDepthFunc::Enum function) {
    if (!InRange(function, 8)) return -1;
    for (int i = 0; i < s_DepthStates.Count(); i++) {
        const cRenderGL_DEPTH_STATE& d = s_DepthStates[i];
        if (d.Test == test && d.Write == write && d.Function == function) return i;
    }
    cRenderGL_DEPTH_STATE d;
    d.Test = test;
    d.Write = write;
    d.Function = function;
    return s_DepthStates.Add(d);
}

void cRenderGL::SetDepthState(int depthState) {
    if (depthState < -1 || depthState >= s_DepthStates.Count()) return;
    if (depthState == -1) {
        glDisable(GL_DEPTH_TEST);
        // GL's depth mask also governs clearing, so a depth clear has no effect until a state with
        // writing on is set.
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_NEVER);
        return;
    }
    const cRenderGL_DEPTH_STATE& d = s_DepthStates[depthState];
    // GL writes no depth while the test is disabled, whatever the mask says. To write without
    // comparing, use test on with the always function.
    if (d.Test) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthMask(d.Write ? GL_TRUE : GL_FALSE);
    glDepthFunc(cRenderGL_DEPTH_FUNC[d.Function]);
}

int cRenderGL::GetSamplerStateID(cFilter::Enum filter, cAddressMode::Enum u, cAddressMode::Enum v,
                                 cAddressMode::Enum w) {
    if (!InRange(filter, 6) || !InRange(u, 2) || !InRange(v, 2) || !InRange(w, 2)) return -1;
    cRenderGL_SAMPLER_STATE s;
    s.MinFilter = cRenderGL_MIN_FILTER[filter];
    // Magnification never uses mipmaps, so GL accepts only these two values.
    s.MagFilter = filter == cFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    s.WrapS = cRenderGL_ADDRESS_MODE[u];
    s.WrapT = cRenderGL_ADDRESS_MODE[v];
    s.WrapR = cRenderGL_ADDRESS_MODE[w];
    s.Anisotropic = filter == cFilter::BilinearAniso || filter == cFilter::TrilinearAniso;
    // Relies on the order of cFilter: the filters from Bilinear on must be the ones that
    // cRenderGL_MIN_FILTER maps to mipmap modes.
    s.Mipmapped = filter >= cFilter::Bilinear;
    for (int i = 0; i < s_SamplerStates.Count(); i++) {
        const cRenderGL_SAMPLER_STATE& o = s_SamplerStates[i];
        // The anisotropic flag must be compared because those filters share their GL modes with
        // the plain ones. Mipmapped can be left out, since the minification filter already implies
        // it.
        if (o.MinFilter == s.MinFilter && o.MagFilter == s.MagFilter && o.WrapS == s.WrapS && o.WrapT == s.WrapT &&
            o.WrapR == s.WrapR && o.Anisotropic == s.Anisotropic) {
            return i;
        }
    }
    return s_SamplerStates.Add(s);
}

} // namespace comms
