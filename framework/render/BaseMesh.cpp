/// `BaseMesh` and `StaticMesh`: lazy arrays, sampler lookup, drawing from memory or from
/// renderer buffers, and the ownership of those buffers.
#include "framework/render/BaseMesh.h"

#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"

#include <cmath>
#include <cstring>

using comms::cRender;

// The arrays belong to the mesh and are freed in any case. A renderer buffer is freed only when
// its id is not -1 and its shared flag is clear; SharedIB covers both index buffers.
BaseMesh::~BaseMesh() {
    delete[] VertexData;
    delete[] Indices;
    delete[] Indices4;
    VertexData = nullptr;
    Indices = nullptr;
    Indices4 = nullptr;
    NInd = NVert = MaxVert = 0;
    for (int k = 0; k < 8; ++k) Textures[k] = Samplers[k] = -1;
    if (!SharedIB) {
        if (IB16 != -1) cRender::FreeIndexBuffer(IB16);
        if (IB != -1) cRender::FreeIndexBuffer(IB);
    }
    if (!SharedVB && VB != -1) cRender::FreeVertexBuffer(VB);
    VB = IB16 = IB = -1;
}

// Overwrites the array pointers and buffer ids without freeing them, which is why a mesh gets only
// one call. The counts start at 0, so the caller sets them after filling the arrays.
void BaseMesh::create(int maxVert, int maxInd, int format) {
    VertexSize = cRender::GetVertexSize(format);
    VertexData = nullptr;
    if (maxVert > 0 && VertexSize > 0) {
        const size_t bytes = static_cast<size_t>(maxVert) * static_cast<size_t>(VertexSize);
        VertexData = new unsigned char[bytes];
        std::memset(VertexData, 0xCD, bytes);
    }
    MaxVert = maxVert;
    MaxInd = maxInd;
    VertexFormat = format;
    Indices = nullptr;
    Indices4 = nullptr;
    NInd = NVert = 0;
    VB = IB16 = IB = -1;
    Shader = -1;
    ShaderOnFirstUse = nullptr;
}

// StaticMesh::unlock drops the array after the upload, so a later call returns a new,
// uninitialised one. It does not hold the old vertices: the caller writes all NVert again.
unsigned char* BaseMesh::getVertexData() {
    if (!VertexData && MaxVert > 0 && VertexSize > 0)
        VertexData = new unsigned char[static_cast<size_t>(MaxVert) * static_cast<size_t>(VertexSize)];
    return VertexData;
}
unsigned short* BaseMesh::getIndices() {
    if (!Indices && MaxInd > 0) Indices = new unsigned short[static_cast<size_t>(MaxInd)];
    return Indices;
}
unsigned int* BaseMesh::getIndices4() {
    if (!Indices4 && MaxInd > 0) Indices4 = new unsigned int[static_cast<size_t>(MaxInd)];
    return Indices4;
}

void BaseMesh::setShader(int shader) {
    if (shader != Shader) {
        // Misses are counted in total, not in a row. With s_Sampler1 and s_Sampler3 missing,
        // stages 4 to 7 become -1 without a lookup.
        int misses = 0;
        for (int k = 0; k < 8; ++k) {
            if (misses >= 2) {
                Samplers[k] = -1;
                continue;
            }
            const char name[] = {'s', '_', 'S', 'a', 'm', 'p', 'l', 'e', 'r', static_cast<char>('0' + k), 0};
            Samplers[k] = cRender::GetSamplerID(shader, name);
            if (Samplers[k] < 0) ++misses;
        }
    }
    Shader = shader;
    // Clearing the name lets an explicit shader win, and it also limits the deferred lookup to one
    // try, even when that yields a negative id.
    ShaderOnFirstUse = nullptr;
}

void BaseMesh::TakePendingShader() {
    if (ShaderOnFirstUse != nullptr) setShader(IRS->GetShaderID(ShaderOnFirstUse, VertexFormat, nullptr));
}

int BaseMesh::getShader() {
    TakePendingShader();
    return Shader;
}

// A stage is bound only when the shader has its sampler and its texture id is 0 or more; a texture
// of -1 leaves the stage as it was.
void BaseMesh::BindShaderAndTextures() {
    TakePendingShader();
    if (Shader >= 0) cRender::SetShader(Shader);
    for (int k = 0; k < 8; ++k)
        if (Samplers[k] >= 0 && Textures[k] >= 0) cRender::SetTexture(Samplers[k], Textures[k]);
}

void BaseMesh::render() {
    // Must precede the test below: with a deferred shader, Shader is still -1 until this call, and
    // the first draw would be skipped.
    TakePendingShader();
    if (Shader < 0 || !VertexData) return;
    // Only a point list can be drawn without indices. If both index arrays exist, the 32-bit one
    // is used.
    if (!Indices && !Indices4 && Topology != comms::cTopology::PointList) return;
    BindShaderAndTextures();
    if (Topology == comms::cTopology::PointList) cRender::DrawArrays(Topology, VertexData, NVert);
    else if (Indices4) cRender::DrawIndexed(Topology, VertexData, NVert, Indices4, NInd, 4);
    else cRender::DrawIndexed(Topology, VertexData, NVert, Indices, NInd, 2);
}

void BaseMesh::SelfCheck() {
    int errors = 0;
    // The position is read as the first three floats of a vertex, hence the minimum of 12 bytes.
    const bool hasVertices = VertexData && VertexSize >= 12;
    for (int v = 0; hasVertices && v < NVert && v < MaxVert; ++v) {
        float p[3];
        std::memcpy(p, VertexData + static_cast<size_t>(v) * VertexSize, sizeof p);
        const float d = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        // Written as a negated range so that a NaN distance, which fails every comparison, is
        // logged as well.
        if (!(d > 0.1f && d < 600.0f)) {
            comms::cLog::Message("Bad vertex: ID=%d (%f,%f,%f)", v, p[0], p[1], p[2]);
            ++errors;
        }
    }
    for (int i = 0; i < NInd && i < MaxInd; ++i) {
        // Widened to 64 bits so that an index of 2^31 or more stays a large number instead of
        // turning negative and passing.
        if (Indices4 && static_cast<long long>(Indices4[i]) >= NVert) {
            comms::cLog::Message("Bad index 32: pos=%d of %d Vert=%u of %d", i, NInd, Indices4[i], NVert);
            ++errors;
        }
        if (Indices && static_cast<int>(Indices[i]) >= NVert) {
            comms::cLog::Message("Bad index 16: pos=%d of %d Vert=%d of %d", i, NInd, Indices[i], NVert);
            ++errors;
        }
    }
    if (errors) comms::cLog::Message("%d errors found. NV=%d,NI=%d", errors, NVert, NInd);
}

// Each array replaces its buffer: the old id is freed, the first NInd or NVert elements are
// uploaded, and the array is deleted. The counts must therefore be set before this runs; a count
// of 0 leaves the id at -1. The nulled pointers make a repeated call do nothing.
void StaticMesh::unlock() {
    if (Indices) {
        if (IB16 != -1) cRender::FreeIndexBuffer(IB16);
        IB16 = NInd > 0 ? cRender::AddIndexBuffer(Indices, NInd, 2) : -1;
        delete[] Indices;
        Indices = nullptr;
    }
    if (Indices4) {
        if (IB != -1) cRender::FreeIndexBuffer(IB);
        IB = NInd > 0 ? cRender::AddIndexBuffer(Indices4, NInd, 4) : -1;
        delete[] Indices4;
        Indices4 = nullptr;
    }
    if (VertexData) {
        if (VB != -1) cRender::FreeVertexBuffer(VB);
        VB = NVert > 0 ? cRender::AddVertexBuffer(VertexData, NVert * VertexSize) : -1;
        delete[] VertexData;
        VertexData = nullptr;
    }
}

void StaticMesh::render() {
    // Comes first so that arrays refilled since the last draw reach the buffers before these are
    // set.
    unlock();
    // Unlike BaseMesh::render, a negative shader does not stop the draw; it then runs under the
    // shader already set.
    BindShaderAndTextures();
    // Line lists are drawn straight from the vertices even if the mesh has indices, as is a mesh
    // without an index buffer.
    if (Topology == comms::cTopology::LineList || (IB16 == -1 && IB == -1)) {
        if (VB != -1) cRender::SetVertexBuffer(VB, 0);
        if (NVert > 0) cRender::DrawArrays(Topology, 0, -1);
        return;
    }
    if (VB != -1) cRender::SetVertexBuffer(VB, 0);
    if (IB != -1) cRender::SetIndexBuffer(IB);
    if (IB16 != -1) cRender::SetIndexBuffer(IB16);
    if (NInd > 0) cRender::DrawIndexed(Topology, 0, NInd);
}

// The flag keeps the destructor from freeing a buffer that another mesh owns, so that mesh must
// outlive the draws of this one.
void StaticMesh::SetSharedVB(int buffer) {
    if (VB != -1) cRender::FreeVertexBuffer(VB);
    VB = buffer;
    SharedVB = true;
}

// Fills IB, the slot that GetIB returns and that unlock uses for 32-bit indices.
void StaticMesh::SetSharedIB(int buffer) {
    if (IB != -1) cRender::FreeIndexBuffer(IB);
    IB = buffer;
    SharedIB = true;
}
