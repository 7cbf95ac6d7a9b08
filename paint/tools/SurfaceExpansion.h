/// `ExpandSurface`: the region a colour fill covers, grown from one seed point of the paint mesh
/// across neighbouring points (face borders included) while their colour stays close to the
/// seed's, each accepted point weighted by its colour distance and its freeze. `Start` walks
/// the surface points of the faces, `StartPL` the texels of a render target's texel store.
///
///     ExpandSurface expand;
///     ExpandSurface::Diff = tolerance;
///     if (expand.Start(&PMS, face, x, y))
///         for (int i = 0; i < ExpandSurface::Result.NValues; ++i) use(ExpandSurface::Result[i]);
#pragma once

#include "ClassEngine/containers/BigDynArray.h"
#include "framework/core/UnlimitedBitset.h"
#include "framework/core/cVec4.h"

class PolyMesh;
struct SurfPoint3D;
struct LayersSumm;

/// A point of a wave: a face and a point of its grid.
struct ExpandItem {
    unsigned int Face;
    unsigned short X, Y;
};
static_assert(sizeof(ExpandItem) == 8, "wave items are two words");

/// An accepted surface point and its weight.
struct ExpandResult {
    unsigned int Face;
    unsigned short X, Y;
    float Weight;
};
static_assert(sizeof(ExpandResult) == 12, "result items are three words");

/// An accepted texel: a face, the texel's place in the face's texel list, its weight.
struct ExpandResultPL {
    unsigned int Face;
    unsigned int Index;
    float Weight;
};
static_assert(sizeof(ExpandResultPL) == 12, "texel result items are three words");

class ExpandSurface {
public:
    virtual ~ExpandSurface() = default;
    /// The weight of a candidate surface point (texel) against `SrcColor`; the seed is not read.
    virtual float GetDiff(SurfPoint3D* seed, SurfPoint3D* p);
    virtual float GetDiffPL(LayersSumm* seed, LayersSumm* p);

    /// Grows over surface points from point (x, y) of the face. True with `Result` and the face
    /// sets holding the region; false when the seed face is not enabled, the seed has no
    /// surface point, or the user stopped a very large fill (the lists then emptied). With the
    /// pen over the texture preview only the seed's UV island is entered (the island is read
    /// from the scene mesh's corner loops, the mesh every caller passes).
    bool Start(PolyMesh* mesh, unsigned int face, int x, int y);
    /// Grows over the texel store of the face's render target from texel (x, y), appending to
    /// `ResultPL` (which the caller empties first). True when `ResultPL` is not empty; false
    /// without a store, or when the seed texel does not exist or is not a face texel.
    bool StartPL(PolyMesh* mesh, unsigned int face, int x, int y);

    /// The largest colour distance (four components 0 to 255) that still counts as similar.
    static inline float Diff = 32.0f;
    /// The seed's colour, set by each call.
    static inline comms::cVec4 SrcColor = comms::cVec4(0, 0, 0, 0);
    /// The current and the next wave of `Start`.
    static inline BigDynArray<ExpandItem, 0, 1024> Stack1, Stack2;
    /// The region of `Start`; the first item is the seed with weight 1.
    static inline BigDynArray<ExpandResult, 0, 1024> Result;
    /// The region of `StartPL`.
    static inline BigDynArray<ExpandResultPL, 0, 1024> ResultPL;
    /// The faces `Start` reached, and those with two rings of neighbours.
    static inline UnlimitedBitset UsedInsFaces, UsedFaces;

    /// Accepted points past which the user is asked whether to go on, and the count that ends
    /// the growth.
    static constexpr int kAskAbove = 200000;
    static constexpr int kMostPoints = 59999999;
};
