/// The questions a model reader asks the user before it builds a paint mesh's texture space
/// (UV handling, texture sizes, subdivision, smoothing, welding, axis swap). They live with the
/// file commands above this library, which install them at start-up; null until then.
#pragma once

class PolyMesh;

struct ImportQuestionHooks {
    /// `AskAboutUV(mapping, autoSmooth, smoothAngle, preservePositions, polygons, uvSmooth, mesh)`:
    /// asks how a model read for per-texel painting is treated. `mapping` goes in as the
    /// proposed UV mapping type and comes out as the mesh resolution; `polygons` goes in as the
    /// model's polygon count and comes out as the count after subdivision. Returns -1 when the
    /// model is empty or the user cancelled, else bits 0-2 the mapping type plus 1 and bit 3
    /// the smoothing switch.
    static inline int (*AskAboutUV)(float& mapping, bool& autoSmooth, float& smoothAngle, bool& preservePositions,
                                    int& polygons, int& uvSmooth, PolyMesh* mesh) = nullptr;
    /// `AskAboutUV_PTEX`: the same questions for Ptex painting; the result holds only bit 3.
    static inline int (*AskAboutUV_PTEX)(float& mapping, bool& autoSmooth, float& smoothAngle, bool& preservePositions,
                                         int& polygons, int& uvSmooth, PolyMesh* mesh) = nullptr;
};
