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
    return texeltest::ShownSceneStore(texels, texels);
}
