/// `MPRender`: the per-pixel routine of the software renderer of model previews: a depth mode
/// that clips and fogs the model against a shallow reference bowl, and a shading mode that
/// draws each pixel once with light shading (the ground under a cut-out stamp).
#pragma once

#include "framework/core/cVec3.h"
#include "retopo/quad/raster/RasterOp.h"

class MPRender : public RasterOp {
public:
    /// Pixels outside the image are dropped; (1 - u - v, u, v) weigh the three corners.
    void OnPoint(int x, int y, float z, float u, float v) override;

    int W = 0, H = 0;
    /// W x H target pixels (not owned); 0 or 0xBAADF00D marks a pixel not yet written.
    unsigned* Color = nullptr;
    /// W x H depths (not owned), the largest float before rendering.
    float* Depth = nullptr;
    unsigned BaseColor = 0xFFFFFFFFu;
    /// The (a, b, c) values of each corner of the current triangle.
    float Corner[3][3] = {};
    /// Drop pixels above the reference surface.
    bool Clip = false;
    /// No darkening below the reference surface.
    bool NoFog = true;
    /// Distance below the reference over which pixels darken by e; 0: no darkening.
    float FogDepth = 0;
    float Scale = 0;
    bool Shaded = false;
    comms::cVec3 LightDir = comms::cVec3(0, 0, 1);

    /// The marker of pixels that the ground may still take.
    static constexpr unsigned kFree = 0xBAADF00Du;
};
