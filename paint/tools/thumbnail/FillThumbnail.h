/// `FillThumbnail`: a preview of the painted surface inside a screen rectangle as a list of
/// samples, which an owner changes (a fill, a layer operation) and draws without touching the
/// paint mesh.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/Rct.h"
#include "framework/core/cVec3.h"

/// One sample of the preview: a grid point or texel of a face seen at one screen pixel.
struct FillThumbnailSample {
    int Face;
    /// Grid column and row, or texel x and y.
    short X, Y;
    comms::cVec3 Pos;
    comms::cVec3 N;
    comms::cVec3 OutPos;
    unsigned OutColor;
    unsigned CapturedColor;
    unsigned char Opacity;
    /// The current layer's opacity at the sample, when that recording is on.
    unsigned char CurLayerOpacity;
    bool Valid;
    float U, V;
};

class FillThumbnail {
public:
    /// Rebuilds the samples from the visible paint mesh inside the rectangle.
    void CreateFromViewport(Rct rect);
    void CalcNormals();
    /// Rebuilds the textures from the samples' colours.
    void FillTextures();
    void Render(int x, int y);
    void Clear();

    DynArray<FillThumbnailSample, 15> Samples;
    /// Only samples of this material and sub-object; -1 none.
    int CenterMtl = -1;
    int CenterObj = -1;
    /// Record the current layer's opacity per sample.
    bool RecordCurrentLayer = false;
};
