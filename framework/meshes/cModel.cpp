/*
 * Keeps the vertex and index data of a model's meshes, the render buffers made from it and its
 * bounding box. IsStatic selects the vertex list that counts, uploads and stored bounds use, while
 * drawing without buffers prefers the static list whenever it is filled. Each mesh owns its buffer
 * ids, with -1 for none, and releases them when it is assigned to, cleared or destroyed. Buffers
 * are snapshots: after the vertices change, CreateRenderBuffers has to run again before Draw shows
 * the change.
 */
#include "framework/meshes/cModel.h"

#include "framework/classes/cMaterials.h"
#include "framework/render/cRender.h"

namespace comms {

namespace {

// Both sides are tested on every axis without an else, because the first point in an inverted box
// has to set minimum and maximum alike.
void Extend(cBounds* box, const cVec3& p) {
    for (int k = 0; k < 3; ++k) {
        if (p[k] < box->minimum[k]) box->minimum[k] = p[k];
        if (p[k] > box->maximum[k]) box->maximum[k] = p[k];
    }
}

} // namespace

cModel::Mesh& cModel::Mesh::operator=(const Mesh& other) {
    // Without this test a self-assignment would free the mesh's own buffers.
    if (this == &other) return *this;
    FreeRenderBuffers();
    Name = other.Name;
    MaterialName = other.MaterialName;
    MaterialID = other.MaterialID;
    Indices = other.Indices;
    StaticVertices = other.StaticVertices;
    AnimVertices = other.AnimVertices;
    return *this;
}

cModel::Mesh& cModel::Mesh::operator=(Mesh&& other) {
    if (this == &other) return *this;
    *this = static_cast<const Mesh&>(other);
    // The copy above freed this mesh's buffers and left both ids at -1, so the swap hands -1 to
    // the source and its destructor frees nothing. Swapping first would let the copy free the
    // buffers just taken over.
    std::swap(VertexBufferID, other.VertexBufferID);
    std::swap(IndexBufferID, other.IndexBufferID);
    return *this;
}

void cModel::Mesh::FreeRenderBuffers() {
    if (VertexBufferID != -1) {
        cRender::FreeVertexBuffer(VertexBufferID);
        VertexBufferID = -1;
    }
    if (IndexBufferID != -1) {
        cRender::FreeIndexBuffer(IndexBufferID);
        IndexBufferID = -1;
    }
}

void cModel::Clear() {
    FreeRenderBuffers();
    Joints.Free();
    InvBindMatrices.Free();
    Meshes.Free();
    IsStatic = true;
    Bounds = cBounds::Empty;
}

int cModel::GetTriangleCount() const {
    int count = 0;
    for (int m = 0; m < Meshes.Count(); ++m) count += Meshes[m].Indices.Count() / 3;
    return count;
}

int cModel::GetVertexCount() const {
    int count = 0;
    for (int m = 0; m < Meshes.Count(); ++m) {
        count += IsStatic ? Meshes[m].StaticVertices.Count() : Meshes[m].AnimVertices.Count();
    }
    return count;
}

void cModel::CreateRenderBuffers() {
    FreeRenderBuffers();
    for (int m = 0; m < Meshes.Count(); ++m) {
        Mesh& mesh = Meshes[m];
        if (mesh.Indices.Count() < 1) continue;
        const int count = IsStatic ? mesh.StaticVertices.Count() : mesh.AnimVertices.Count();
        // Meshes without indices or vertices keep their ids at -1; taking the address of element 0
        // needs a filled list.
        if (count < 1) continue;
        // A skinned mesh uploads its bind pose, so a later SetAnim changes only the copy in
        // StaticVertices.
        const void* data = IsStatic ? static_cast<const void*>(&mesh.StaticVertices[0]) : &mesh.AnimVertices[0];
        const int size = IsStatic ? static_cast<int>(sizeof(cVertex::Bump)) : static_cast<int>(sizeof(cVertex::Anim));
        mesh.VertexBufferID = cRender::AddVertexBuffer(data, count * size);
        mesh.IndexBufferID = cRender::AddIndexBuffer(&mesh.Indices[0], mesh.Indices.Count(), 4);
    }
}

void cModel::FreeRenderBuffers() {
    for (int m = 0; m < Meshes.Count(); ++m) Meshes[m].FreeRenderBuffers();
}

void cModel::Draw(int index) const {
    if (index == -1) {
        for (int m = 0; m < Meshes.Count(); ++m) Draw(m);
        return;
    }
    // An index outside the list draws nothing.
    if (index < 0 || index >= Meshes.Count()) return;
    const Mesh& mesh = Meshes[index];
    if (mesh.VertexBufferID != -1 && mesh.IndexBufferID != -1) {
        cRender::SetVertexBuffer(mesh.VertexBufferID, 0);
        cRender::SetIndexBuffer(mesh.IndexBufferID);
        // Buffers are used only as a pair. Otherwise the lists are drawn directly, the posed copy
        // before the bind pose.
        cRender::DrawIndexed(cTopology::TriangleList, 0, -1);
    } else if (mesh.Indices.Count() > 0 && mesh.StaticVertices.Count() > 0) {
        cRender::DrawIndexed(cTopology::TriangleList, &mesh.StaticVertices[0], mesh.StaticVertices.Count(),
                             &mesh.Indices[0], mesh.Indices.Count(), 4);
    } else if (mesh.Indices.Count() > 0 && mesh.AnimVertices.Count() > 0) {
        cRender::DrawIndexed(cTopology::TriangleList, &mesh.AnimVertices[0], mesh.AnimVertices.Count(),
                             &mesh.Indices[0], mesh.Indices.Count(), 4);
    }
}

void cModel::GetMaterialsID() {
    for (int m = 0; m < Meshes.Count(); ++m) {
        // Without a registry every id becomes -1, replacing ids from an earlier lookup.
        Meshes[m].MaterialID = g_Materials ? g_Materials->GetMaterialID(Meshes[m].MaterialName.ToCharPtr()) : -1;
    }
}

void cModel::UpdateBounds() {
    Bounds = cBounds::Empty;
    for (int m = 0; m < Meshes.Count(); ++m) {
        const Mesh& mesh = Meshes[m];
        // A skinned model is measured in its bind pose here, even when a posed copy exists;
        // CalcBounds measures that copy.
        if (IsStatic) {
            for (int i = 0; i < mesh.StaticVertices.Count(); ++i) Extend(&Bounds, mesh.StaticVertices[i].Pos);
        } else {
            for (int i = 0; i < mesh.AnimVertices.Count(); ++i) Extend(&Bounds, mesh.AnimVertices[i].Pos);
        }
    }
}

cBounds cModel::CalcBounds() const {
    cBounds box = cBounds::Empty;
    for (int m = 0; m < Meshes.Count(); ++m) {
        const Mesh& mesh = Meshes[m];
        if (mesh.StaticVertices.Count() > 0) {
            for (int i = 0; i < mesh.StaticVertices.Count(); ++i) Extend(&box, mesh.StaticVertices[i].Pos);
        } else {
            for (int i = 0; i < mesh.AnimVertices.Count(); ++i) Extend(&box, mesh.AnimVertices[i].Pos);
        }
    }
    return box;
}

void cModel::ClearStaticVertices() {
    // In a static model this list is the only geometry, so it must survive.
    if (IsStatic) return;
    for (int m = 0; m < Meshes.Count(); ++m) Meshes[m].StaticVertices.SetCount(0);
}

void cModel::GoToBindPose() {
    // A static model has no bind-pose vertices to copy; going on would resize its real vertices to
    // the length of that other list.
    if (IsStatic) return;
    for (int m = 0; m < Meshes.Count(); ++m) {
        Mesh& mesh = Meshes[m];
        if (!mesh.StaticVertices.SetCount(mesh.AnimVertices.Count())) continue;
        for (int i = 0; i < mesh.AnimVertices.Count(); ++i) {
            const cVertex::Anim& s = mesh.AnimVertices[i];
            mesh.StaticVertices[i] = cVertex::Bump{s.Pos, s.Normal, s.TexCoord, s.Tangent, s.BiTangent};
        }
    }
}

} // namespace comms
