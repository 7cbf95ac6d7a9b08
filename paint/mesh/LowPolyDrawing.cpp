// The low-polygon view of a subdivided paint mesh: one vertex buffer of every corner record,
// shared by one index list per render target, rebuilt when the mesh says so.
#include "framework/platform/KeyState.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cVertex.h"
#include "paint/mesh/Bilinear.h"
#include "paint/mesh/MeshDrawing.h"
#include "paint/mesh/MeshVertices.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/OptionsState.h"

#include <algorithm>

namespace {

// The answer of `GetMPS` for a target decides both the vertex format of the shared buffer and the
// pass that draws the target.
bool HasStore(PolyMesh& m, int rt) { return m.GetMPS(rt) != nullptr; }

bool AnyStore(PolyMesh& m) {
    for (int i = 0; i < m.RenderTargets.NValues; ++i) {
        if (HasStore(m, i)) return true;
    }
    return false;
}

// Position of a corner record in the low-polygon view.
comms::cVec3 LowPolyPos(PolyMesh& m, const VertexUV& c, bool pos0) {
    // A `Pos0` entry goes through `Shift` and `Scale`, a `Verts` entry through `Scale` alone. An
    // index past the end of `Pos0` falls back to `Verts`, and one outside `Verts` too gives the
    // zero point.
    if (pos0 && c.PosIndex >= 0 && c.PosIndex < m.Pos0.NValues) return (m.Pos0[c.PosIndex] - m.Shift) * m.Scale;
    if (c.PosIndex < 0 || c.PosIndex >= m.Verts.NValues) return comms::cVec3::Zero;
    const VertexPos& p = m.Verts[c.PosIndex];
    return comms::cVec3(p.x, p.y, p.z) * m.Scale;
}

// The largest corner record and base face that `BaseFaceVerts` holds.
void Extents(PolyMesh& m, int& L, int& O) {
    L = O = -1;
    // Node numbers run to 512 per block, and those without an entry are skipped. An empty table
    // leaves both results at -1, so loops up to `O` do not run.
    for (int n = 0; n < m.BaseFaceVerts.Blocks.NValues * 512; ++n) {
        const unsigned* c = m.BaseFaceVerts.elem(n);
        if (c == nullptr) continue;
        L = std::max(L, int(*c));
        O = std::max(O, int(*m.BaseFaceVerts.key(n)));
    }
}

void Rebuild(PolyMesh& m, bool pos0) {
    // Cleared before the early return below, so a mesh without corners is not rebuilt at each
    // draw.
    m.LowPolyDirty = false;
    for (int i = 0; i < m.LowPolyMeshes.NValues; ++i) delete m.LowPolyMeshes[i];
    m.LowPolyMeshes.Clear();
    int L, O;
    Extents(m, L, O);
    // Corner numbers index `UVVerts` directly, so the vertex buffer must not reach past its end.
    L = std::min(L, m.UVVerts.NValues - 1);
    if (L < 0) return;
    long long X = 256;
    // A ring that repeats its first corner at the end has size - 3 fan triangles: a quad's five
    // entries give two. The 256 is spare room, and the later product with 3 turns triangles into
    // indices.
    for (int l = 0; l <= O; ++l) X += std::max(0, m.BaseFaceVerts.size(unsigned(l)) - 3);
    X *= 3;
    int vb = -1;
    for (int k = 0; k < m.RenderTargets.NValues; ++k) {
        auto* mesh = new StaticMesh;
        const bool wide = L > 62999;
        // Mesh 0 alone owns vertices, one per corner record up to `L`, so an index is simply a
        // corner number. Its format follows target 0 and holds for all the meshes.
        if (k == 0) {
            const bool tbn = HasStore(m, 0);
            mesh->create(L + 1, int(X), tbn ? comms::VertexTBN::FormatID : comms::cVertex::PositionNormalTextured::FormatID);
            unsigned char* data = mesh->getVertexData();
            for (int i = 0; i <= L; ++i) {
                const VertexUV& c = m.UVVerts[i];
                const comms::cVec3 p = LowPolyPos(m, c, pos0);
                const comms::cVec3 n = c.NormalIndex >= 0 && c.NormalIndex < m.Normals.NValues ? m.Normals[c.NormalIndex] : comms::cVec3::Zero;
                // Both vertex formats are written with a stride of 32 bytes.
                unsigned char* out = data + size_t(i) * 32;
                if (tbn) {
                    WriteTBNVertex(out, p, c.u, 1 - c.v, n, Unit(c.Tangent), Unit(c.Binormal));
                } else {
                    WritePNTVertex(out, p, n, c.u, 1 - c.v);
                }
            }
            mesh->setNVert(L + 1);
        } else {
            mesh->create(0, int(X), comms::cVertex::PositionNormalTextured::FormatID);
            // This mesh has no vertices of its own; it must describe those of mesh 0, which is
            // already in the list because targets are handled in order.
            mesh->VertexFormat = m.LowPolyMeshes[0]->VertexFormat;
            mesh->VertexSize = m.LowPolyMeshes[0]->VertexSize;
            mesh->setNVert(L + 1);
        }
        long long written = 0;
        for (int l = 0; l <= O; ++l) {
            // The inverse parent leads from base face to paint face, whose visibility and target
            // decide where the triangles go. A base face without one gets 0xFFFFFFFF, which fails
            // the range test.
            const unsigned f = m.GetInvParent(l);
            if (f >= unsigned(m.Faces.NValues) || !m.Faces[int(f)].Visible || m.Faces[int(f)].RTIdx != k) continue;
            hash_context ctx;
            m.BaseFaceVerts.start_scan(unsigned(l), ctx);
            const unsigned* first = m.BaseFaceVerts.next(ctx);
            const unsigned* previous = first != nullptr ? m.BaseFaceVerts.next(ctx) : nullptr;
            while (const unsigned* c = previous != nullptr ? m.BaseFaceVerts.next(ctx) : nullptr) {
                // The fan joins the first corner to each following pair. For the ring 4, 5, 6, 7,
                // 4 it writes 4-5-6 and 4-6-7, and drops 4-7-4 because the closing entry repeats
                // the first. The other tests keep the writes inside the index buffer and the
                // indices inside the vertex buffer.
                if (*first != *previous && *previous != *c && *first != *c && written + 3 <= X &&
                    int(std::max({*first, *previous, *c})) <= L) {
                    for (unsigned v : {*first, *previous, *c}) {
                        if (wide) {
                            mesh->getIndices4()[written++] = v;
                        } else {
                            mesh->getIndices()[written++] = (unsigned short)v;
                        }
                    }
                }
                previous = c;
            }
        }
        mesh->setNInd(int(written));
        mesh->setNPri(int(written / 3));
        mesh->unlock();
        if (k == 0) {
            vb = mesh->GetVB();
        } else {
            mesh->SetSharedVB(vb);
        }
        m.LowPolyMeshes.Add(mesh);
    }
}

} // namespace

void PolyMesh::DrawLoPolyMesh(bool current) {
    rsFlush(true, true, true, true);
    rsEnableZ(true);
    // `Verts` positions are used only when `current` is set and no target of `PMS` has a store;
    // any other case prefers `Pos0`.
    const bool pos0 = !(current && !AnyStore(PMS));
    // While key 1 is down the old meshes are drawn on and the flag stays set, so the first draw
    // after its release rebuilds them.
    if (LowPolyDirty && !_KEY(1)) Rebuild(*this, pos0);
    for (int pass = 0; pass < 2; ++pass) {
        const int shader = SetShader(pass == 0 ? 0 : 2);
        const int freeze = pass == 0 ? SetChessTexture() : -1;
        for (int k = 0; k < LowPolyMeshes.NValues; ++k) {
            StaticMesh* mesh = LowPolyMeshes[k];
            // Pass 0 takes the targets without a store and pass 1 those with one, so no target is
            // drawn twice.
            if (mesh->getNInd() == 0 || HasStore(*this, k) != (pass == 1)) continue;
            mesh->setShader(shader);
            if (pass == 0) {
                mesh->setTexture(freeze, 2);
                mesh->setTexture(AppOptionsFrameState::EnvMap, 3);
            }
            const MRenderTarget* rt = RenderTargets[k];
            mesh->setTexture(rt->ColorTexture, 0);
            mesh->setTexture(rt->NormalTexture, 1);
            mesh->render();
        }
    }
    if (!PenInterfaceFrameState::DrawWireframe) return;
    int L, O;
    Extents(*this, L, O);
    for (int l = 0; l <= O; ++l) {
        const unsigned f = GetInvParent(l);
        // Unlike in `Rebuild`, a base face without an inverse parent still gets its lines; only a
        // hidden face is left out.
        if (f < unsigned(Faces.NValues) && !Faces[int(f)].Visible) continue;
        hash_context ctx;
        BaseFaceVerts.start_scan(unsigned(l), ctx);
        const unsigned* previous = BaseFaceVerts.next(ctx);
        while (const unsigned* c = previous != nullptr ? BaseFaceVerts.next(ctx) : nullptr) {
            // Only steps to a higher corner number are drawn, so an edge walked 3 to 7 by one face
            // and 7 to 3 by its neighbour appears once. The test also bounds `previous`, which is
            // the smaller of the two.
            if (*c > *previous && *c < unsigned(UVVerts.NValues)) {
                ::rsLine(LowPolyPos(*this, UVVerts[int(*previous)], pos0), LowPolyPos(*this, UVVerts[int(*c)], pos0), 0x60FFFF00u);
            }
            previous = c;
        }
    }
    rsFlush(false, false, false, true);
}
