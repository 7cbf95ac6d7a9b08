/// `BakeTextureTool`: the texture baking tool, in the least form its callers need until it is
/// built (the projection of one paint mesh onto another and the dialog entry point).
#pragma once

class PolyMesh;

/// The projection prefers the outermost surface hit along a texel's ray.
extern bool global_bf_hull;

class BakeTextureTool {
public:
    /// Projects the paint and depth of `src` onto the paint layers of `dst`.
    void ProjectMeshOnOtherMesh(PolyMesh* src, PolyMesh* dst);
    /// The baking dialog over the model file; nonzero when it was cancelled.
    int PerformTextureBaking(const char* meshFile);
};
