// Small paint meshes with texel stores for the tests: quads placed in texel space, a store of a
// chosen size on render target 0, and walks over a store's texels.
#pragma once

#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelStorageInstall.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace texeltest {

/// Adds a position with a +z normal (same index); returns the index.
inline int Pos(PolyMesh& m, float x, float y, float z = 0) {
    const int i = int(m.AddVertexPos(comms::cVec3(x, y, z)));
    m.AddVertexN(comms::cVec3(0, 0, 1));
    return i;
}

/// A face over four positions with corners at texel-space UVs of a w x h texture, tangent +x and
/// binormal +y; returns the face index.
inline int Quad(PolyMesh& m, const int (&p)[4], const comms::cVec2 (&texel)[4], int w, int h, int obj = 0) {
    const unsigned face = unsigned(m.Faces.NValues);
    unsigned corners[4];
    for (int k = 0; k < 4; ++k) {
        VertexUV c{};
        c.PosIndex = c.NormalIndex = p[k];
        c.u = c.U0 = texel[k].x / float(w);
        c.v = c.V0 = texel[k].y / float(h);
        c.Tangent = comms::cVec3(1, 0, 0);
        c.Binormal = comms::cVec3(0, 1, 0);
        corners[k] = m.AddVertexUV(&c);
    }
    for (unsigned c : {corners[0], corners[1], corners[2], corners[3], corners[0]}) m.AddFaceVertex(face, c);
    OneFace& f = m.Faces[int(face)];
    f.MtlIdx = 0;
    f.ObjIdx = (unsigned short)obj;
    f.RTIdx = 0;
    m.FinalizeFace(face);
    return int(face);
}

/// A quad of its own positions covering texels [x0, x1) x [y0, y1).
inline int Rect(PolyMesh& m, float x0, float y0, float x1, float y1, int w, int h, int obj = 0) {
    const int p[4] = {Pos(m, x0, y0), Pos(m, x1, y0), Pos(m, x1, y1), Pos(m, x0, y1)};
    const comms::cVec2 uv[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    return Quad(m, p, uv, w, h, obj);
}

/// A paint mesh with one render target whose store is w x h (no textures: tests draw nothing).
struct StoreMesh {
    std::unique_ptr<PolyMesh> Mesh = std::make_unique<PolyMesh>();
    ModelPointsScope* Store = nullptr;

    StoreMesh(int w, int h) {
        InstallTexelStorageHooks();
        Store = AddTarget(*Mesh, w, h);
    }
    static ModelPointsScope* AddTarget(PolyMesh& m, int w, int h) {
        auto* rt = new MRenderTarget;
        m.RenderTargets.Add(rt);
        rt->Store = new ModelPointsScope;
        rt->Store->Width = w;
        rt->Store->Height = h;
        rt->Store->Mesh = &m;
        return rt->Store;
    }
    PolyMesh& M() { return *Mesh; }
    ModelPointsScope& S() { return *Store; }
    void Build() { Store->CreateFromMesh(Mesh.get(), 0, true); }
};

/// The scene mesh as a 2 x 2 grid of quads whose UVs cover the texture, with a store of side n
/// on render target 0 built from it while layer 1 is current; cleared again at the end.
struct SceneStore {
    ModelPointsScope* Store = nullptr;
    explicit SceneStore(int n);
    ~SceneStore() { PMS.Clear(true); }
    SceneStore(const SceneStore&) = delete;
    SceneStore& operator=(const SceneStore&) = delete;
};

/// A w x h texel store on render target 0 of the scene mesh (its faces made, no target yet),
/// built from its faces while layer 1 is current, with textures that the mesh drawing shows and the faces put in cells;
/// returned not yet refreshed, so that the caller may paint it first.
ModelPointsScope* ShownSceneStore(int w, int h);

/// The texel's sum record, or null.
inline LayersSumm* SumAt(ModelPointsScope& s, int x, int y) { return s.GetAbsoluteLS(x, y); }

/// The texel's value in a layer, or null when its block has no block of the layer.
inline OneLayerPoint2D* PointAt(ModelPointsScope& s, int x, int y, int layer) {
    MapQuadRef ref(layer);
    if (!s.GetQuadRef(ref, x, y, false, false, false) || ref.LayerBlock == nullptr) return nullptr;
    return &ref.LayerBlock->Points[ref.Index];
}

/// The texel's value in a layer, its block and layer block created as a paint write does.
inline OneLayerPoint2D& WritePoint(ModelPointsScope& s, int x, int y, int layer) {
    MapQuadRef ref;
    s.GetQuadRef(ref, x, y, true, true, false);
    LayerQuad* b = ref.Quad->AddLayerRef(s.Mesh, s.Mesh->GetLayer(layer));
    return b->Points[ref.Index];
}

/// The link of `links` whose destination is (x, y), or null.
inline const PadLink* LinkTo(const DynArray<PadLink, 15>& links, int x, int y) {
    for (int i = 0; i < links.NValues; ++i) {
        if (links[i].DstX == x && links[i].DstY == y) return &links[i];
    }
    return nullptr;
}

/// The block of a texel (null when absent).
inline MapQuad* QuadAt(ModelPointsScope& s, int x, int y) {
    MapQuadRef ref;
    return s.GetQuadRef(ref, x, y, false, false, false) ? ref.Quad : nullptr;
}

/// The recording render device for the length of a test: textures and render targets get ids,
/// and a texture asked for by file name keeps that name.
struct RecordingRender {
    comms::cRecordingDevice* Device = new comms::cRecordingDevice;
    RecordingRender() {
        comms::cRender::SetInstance(Device);
        comms::cRender::Init(nullptr, 0);
    }
    ~RecordingRender() { comms::cRender::Free(true); }
    RecordingRender(const RecordingRender&) = delete;
    RecordingRender& operator=(const RecordingRender&) = delete;
};

} // namespace texeltest

#include "tests/paint/mesh/MeshFixture.h"

inline texeltest::SceneStore::SceneStore(int n) {
    InstallTexelStorageHooks();
    meshtest::BuildGrid(PMS, 2, 2, 0);
    Store = StoreMesh::AddTarget(PMS, n, n);
    PMS.CurrLayer = 1;
    Store->CreateFromMesh(&PMS, 0, true);
    ModelPointsScope::GlobalSetCurrentLayer(1);
}

inline ModelPointsScope* texeltest::ShownSceneStore(int w, int h) {
    ModelPointsScope* store = StoreMesh::AddTarget(PMS, w, h);
    MRenderTarget& rt = *PMS.RenderTargets[0];
    rt.UseExternalTexture = true;
    PMS.CurrLayer = 1;
    store->CreateFromMesh(&PMS, 0, true);
    ModelPointsScope::GlobalSetCurrentLayer(1);
    store->CreateTextures(w, h);
    rt.ColorTexture = store->ColorRT;
    rt.NormalTexture = store->NormalRT;
    PMS.PutFacesInCells();
    return store;
}
