/// Projection of the paint layers through the current view: `CreateProjection` rasterizes what
/// each screen pixel shows into a `ProjectionRef`, from which each layer becomes a flat image of
/// colour and opacity and the lit surface a shading image; `SetLayerProjection` takes an edited
/// layer image back onto the texels that the view sees.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cVec2.h"
#include "retopo/quad/raster/RasterOp.h"

class PolyMesh;
class ModelPointsScope;

/// What the view showed at one export: per pixel (x + (H - 1 - y) W, top row first) the depth
/// of the nearest surface (10000000 where nothing was drawn) and two words: word 0 -1 nothing,
/// a face index (face with surface points), or another negative value (a texel of a per-texel
/// store: normal bytes 0-2 as n 127 + 128, render target + 128 in byte 3); word 1 the packed
/// face or texture coordinates (see `PackProjectionUV`).
struct ProjectionRef {
    comms::cMat4 M;
    /// Not freed by the destructor: whoever takes it owns it (array delete).
    float* Depth = nullptr;
    /// 2 W H words, owned.
    unsigned* Entries = nullptr;
    int W = 0, H = 0;

    ProjectionRef();
    ~ProjectionRef();
    ProjectionRef(const ProjectionRef&) = delete;
    ProjectionRef& operator=(const ProjectionRef&) = delete;
};

/// The depth buffer's value where nothing was drawn.
constexpr float kNoDepth = 10000000.0f;

/// Coordinates -0.5 to 1.5 packed into one word (16 bits each, u low) and back.
unsigned PackProjectionUV(float u, float v);
void UnpackProjectionUV(unsigned word, float& u, float& v);

/// The raster callback that fills the entries and the depth buffer.
struct RastP : RasterOp {
    unsigned* Entries = nullptr;
    float* Depth = nullptr;
    int W = 0, H = 0;
    float DepthFactor = 1;
    comms::cMat4 M;
    int Face = -1;
    /// The per-texel store and render target of the current face; null for surface points.
    ModelPointsScope* Store = nullptr;
    int RenderTarget = 0;
    /// Per triangle corner: the two coordinates, and for per-texel stores the frame.
    float A[3] = {}, B[3] = {};
    comms::cVec3 N[3], T[3], Bn[3];

    void OnPoint(int x, int y, float depth, float w1, float w2) override;
};

/// (cx, cy, cz, cw) = (p, 1) M with row vectors.
void ProjectPoint(const comms::cMat4& M, const comms::cVec3& p, float out[4]);
/// The screen x, y (pixels from the bottom left of a W x H view) of a projected point c.
comms::cVec2 ProjectedToScreen(const float c[4], int W, int H);
/// The depth factor of the current viewer: its far distance when orthographic, else 1.
float ProjectionDepthFactor();

void CreateProjection(PolyMesh& mesh, ProjectionRef& ref, int W, int H);
/// A new W x H array (array delete): the layer's colour with its opacity as alpha, 0 where
/// nothing is visible.
unsigned* GetLayerColorAndMaskByProjection(PolyMesh& mesh, ProjectionRef& ref, int layer);
/// A new W x H array of shaded greys; `*specular`, when asked, a second one of the highlight.
unsigned* GetShadingByProjection(PolyMesh& mesh, ProjectionRef& ref, unsigned** specular);
/// Projects the W x H image back onto the layer through M and the export's depth buffer; `old`
/// (may be null) is the image as exported: pixels equal to it are left alone.
void SetLayerProjection(PolyMesh& mesh, int layer, int W, int H, comms::cMat4 M, float* depth, unsigned* image,
                        unsigned* old);

/// True when the face may be visible: not all corners behind the eye or beyond one screen side.
bool FaceInClip(PolyMesh* mesh, int face, RastP& rast, int W, int H);
/// The depth buffer at (x, y), bilinear, with missing samples completed from the present ones;
/// 1000000 outside the buffer.
float GetInterpZB(const float* depth, int W, int H, float x, float y);

/// The viewing-angle weight of surface points: the reference point of M is found once.
struct FadeState {
    comms::cMat4 M;
    bool Ready = false;
    comms::cVec3 Eye;
};
/// 1 where the normal faces the view (-(n . dir) >= 0.5), 0 at grazing angles (<= 0.25).
float CalcFade(const comms::cVec3& P, const comms::cVec3& n, FadeState& state);
