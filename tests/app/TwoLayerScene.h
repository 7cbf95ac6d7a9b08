/// A small painted scene for the layers panel's tests: two quads with a base layer "Ground" and
/// a painted layer "Paint" above it, the upper one current, written through the scene file code.
#pragma once

#include "paint/mesh/PolyMesh.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "tools/io/SceneWriter.h"

#include <gtest/gtest.h>

#include <string>

/// Adds the two layers to the two-quad grid in the paint mesh: "Ground" grey on every point,
/// "Paint" above it with `colour` at `opacity`, the upper one current.
inline void AddGroundAndPaintLayers(unsigned colour, float opacity) {
    PMS.AddLayer(false, -1, -1);
    PMS.AddLayer(true, -1, -1);
    PMS.Layers[0]->Name.Assign("Ground");
    PMS.Layers[1]->Name.Assign("Paint");
    for (int f = 0; f < 2; ++f) {
        OneFaceLayer* base = PMS.GetSomeLayer(f, 0, true);
        OneFaceLayer* paint = PMS.GetSomeLayer(f, 1, true);
        for (int i = 0; i < 4; ++i) {
            base->Points[i] = OneLayerPoint{PMS.Faces[f].Points[i].Pos, 0x00808080u, 1, 0};
            paint->Points[i] = OneLayerPoint{comms::cVec3(0, 0, 0), colour, opacity, 0};
        }
    }
}

/// Writes the scene to `path` (a failed write fails the test) and leaves the paint mesh empty.
inline void WriteTwoLayerScene(const std::string& path) {
    PMS.Clear(true);
    PMS.Layers.Clear();
    meshtest::BuildGrid(PMS, 2, 1, 2);
    PMS.RenderTargets.Add(new MRenderTarget);
    AddGroundAndPaintLayers(0x40C02030u, 0.5f);
    ASSERT_TRUE(SaveMesh(PMS, path.c_str()));
    PMS.Clear(true);
}
