/// `FillThumbnail`: what the paint mesh shows inside a screen rectangle, captured as one surface
/// sample per pixel, so that an owner (a fill, a layer operation) can change the samples' colours
/// and positions and draw them at once without touching the mesh.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/Rct.h"
#include "framework/core/cVec3.h"

#include <vector>

/// One sample: the surface seen at one screen pixel.
struct PreviewPoint {
    /// Screen pixel.
    short x, y;
    /// Texel of the face's grid (quadrilateral faces).
    short tu, tv;
    int face;
    comms::cVec3 position;
    /// Unit surface normal.
    comms::cVec3 normal;
    /// A second copy of the position, which `CalcNormals` differentiates.
    comms::cVec3 basePosition;
    /// Packed colour; the owner may change it.
    unsigned color;
    /// Packed normal, each component n * 127 + 128.
    unsigned normalColor;
    /// Screen depth of the nearest surface drawn here.
    float depth;
    unsigned char alpha;
    /// The current layer's opacity here (0 unless `UseLayer`).
    unsigned char layerAlpha;
    /// UV position (per-texel faces).
    float u, v;
};

/// A 64 x 64 piece of the samples' bounding box and its two textures (-1 none).
struct PreviewTile {
    int colorTexture, normalTexture;
    int x0, y0;
    int width, height;
};

class FillThumbnail {
public:
    FillThumbnail() = default;
    FillThumbnail(const FillThumbnail&) = delete;
    FillThumbnail& operator=(const FillThumbnail&) = delete;
    ~FillThumbnail() { Clear(); }

    /// Captures the visible, enabled faces of the paint mesh that pass the filters inside the
    /// rectangle (window pixels, y down), the nearest surface per pixel.
    void CreateFromViewport(Rct rect);
    /// The sample at screen pixel (x, y); null outside the rectangle or where no face shows.
    PreviewPoint* get(int x, int y);
    /// Normals (and normal colours) from the samples' base positions.
    void CalcNormals();
    /// Rebuilds every tile's two textures from the samples.
    void FillTextures();
    /// Draws the tiles offset by (dx, dy) with the "preview_fill" screen shader.
    void Render(int dx, int dy);
    /// Frees the samples, the grid and the tiles with their textures.
    void Clear();

    int MinX = 1000000, MinY = 1000000, MaxX = 0, MaxY = 0;
    /// Record the current layer's opacity per sample.
    int UseLayer = 0;
    DynArray<PreviewPoint, 15> Points;
    DynArray<PreviewTile, 15> Tiles;
    /// Only faces of this sub-object, of this material; -1 any.
    int ObjFilter = -1;
    int MtlFilter = -1;
    /// One entry per pixel of the captured rectangle, row by row.
    std::vector<PreviewPoint*> Grid;
    int GridX = 0, GridY = 0, GridW = 0, GridH = 0;
    int NormalCount = 0;

    /// While capturing: the sample index of every pixel, or -1 (the sample array moves as it
    /// grows, so pointers are made only once it is complete).
    std::vector<int> GridIndex;
};
