// The scene mesh of the window tests that paint: a 2 x 2 plane of unit quads with a texel store
// on render target 0 whose textures the mesh drawing shows, layer 1 current.
#pragma once

#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "tests/paint/texels/TexelFixture.h"

/// Builds the plane into the scene mesh and returns its store (texels x texels), not yet
/// refreshed, so that the caller may paint it first.
inline ModelPointsScope* TexelPlane(int texels) {
    meshtest::BuildGrid(PMS, 2, 2, 0);
    ModelPointsScope* store = texeltest::StoreMesh::AddTarget(PMS, texels, texels);
    MRenderTarget& rt = *PMS.RenderTargets[0];
    rt.UseExternalTexture = true;
    PMS.CurrLayer = 1;
    store->CreateFromMesh(&PMS, 0, true);
    ModelPointsScope::GlobalSetCurrentLayer(1);
    store->CreateTextures(texels, texels);
    rt.ColorTexture = store->ColorRT;
    rt.NormalTexture = store->NormalRT;
    PMS.PutFacesInCells();
    return store;
}
