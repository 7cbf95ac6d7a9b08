/// `BaseMesh` and `StaticMesh`: one drawable mesh (vertices of one format, 16- or 32-bit
/// indices, topology, shader, eight texture stages). A `BaseMesh` draws from memory each time; a
/// `StaticMesh` moves its arrays into renderer buffers on its first draw.
#pragma once

#include "framework/render/cRenderEnums.h"

class BaseMesh {
public:
    comms::cTopology::Enum Topology = comms::cTopology::TriangleList;
    bool SharedVB = false;
    bool SharedIB = false;
    int VertexSize = 0;
    int VB = -1;
    int IB16 = -1;
    int IB = -1;
    int VertexFormat = 0;
    int MaxVert = 0;
    int MaxInd = 0;
    int NInd = 0;
    int NVert = 0;
    int NPri = 0;
    unsigned char* VertexData = nullptr;
    unsigned short* Indices = nullptr;
    unsigned int* Indices4 = nullptr;
    int Shader = -1;
    int Textures[8] = {};
    int Samplers[8] = {-1, -1, -1, -1, -1, -1, -1, -1};

    BaseMesh() = default;
    BaseMesh(const BaseMesh&) = delete;
    BaseMesh& operator=(const BaseMesh&) = delete;
    /// Frees the arrays and, unless shared, the renderer buffers.
    virtual ~BaseMesh();

    /// Sizes a new mesh: vertex bytes filled with 0xCD (none for 0 vertices), index arrays left
    /// for the getters. Called once per mesh.
    void create(int maxVert, int maxInd, int format);
    /// The arrays, allocated on first request.
    unsigned char* getVertexData();
    unsigned short* getIndices();
    unsigned int* getIndices4();

    int getNVert() const { return NVert; }
    void setNVert(int n) { NVert = n; }
    int getNInd() const { return NInd; }
    void setNInd(int n) { NInd = n; }
    int getNPri() const { return NPri; }
    void setNPri(int n) { NPri = n; }
    int getMaxVert() const { return MaxVert; }
    void setMaxVert(int n) { MaxVert = n; }
    int getMaxInd() const { return MaxInd; }
    void setMaxInd(int n) { MaxInd = n; }
    /// The mesh's shader; asks for the one named by `setShaderOnFirstUse` first when it is pending.
    int getShader();
    void setTopology(comms::cTopology::Enum topology) { Topology = topology; }
    /// Stage 0 to 7; other stages read -1 and write nothing.
    int getTexture(int stage) const { return stage >= 0 && stage < 8 ? Textures[stage] : -1; }
    void setTexture(int texture, int stage) {
        if (stage >= 0 && stage < 8) Textures[stage] = texture;
    }
    /// Takes the shader and looks up its samplers "s_Sampler0".."s_Sampler7" when it changes;
    /// the lookup stops after the second missing name.
    /// An explicit shader wins over one pending from `setShaderOnFirstUse`.
    void setShader(int shader);
    /// Names the shader (through `IRS->GetShaderID`, the mesh's vertex format, no defines) that the
    /// mesh asks for only when it first needs it: its first draw or `getShader`. A mesh that every
    /// caller draws under a shader of its own never builds it. `name` must outlive the mesh.
    void setShaderOnFirstUse(const char* name) { ShaderOnFirstUse = name; }
    virtual void render();
    /// Logs vertices far from the useful range and indices past the vertex count.
    void SelfCheck();

protected:
    void BindShaderAndTextures();
    void TakePendingShader();

private:
    const char* ShaderOnFirstUse = nullptr;
};

class StaticMesh final : public BaseMesh {
public:
    /// Moves the arrays into renderer buffers; without new arrays nothing changes.
    void unlock();
    void render() override;
    int GetVB() const { return VB; }
    int GetIB() const { return IB; }
    /// Uses another mesh's buffer; the own one is freed first.
    void SetSharedVB(int buffer);
    void SetSharedIB(int buffer);
};
