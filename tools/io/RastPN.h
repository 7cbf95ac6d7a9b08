/// `RastPN` and `RastPN2`: the map targets of the UV rasterizer of paint faces. A run makes one
/// target, sets the outputs it wants, draws its faces (tools/io/FaceRasterizer.h) and ends; each
/// texel goes to the face with the larger stamp, on equal stamps to the face drawn later.
#pragma once

#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"
#include "retopo/quad/raster/RasterOp.h"

class PolyMesh;

class RastPN : public RasterOp {
public:
    RastPN() = default;
    RastPN(const RastPN&) = delete;
    RastPN& operator=(const RastPN&) = delete;
    /// Frees the depth buffer.
    ~RastPN() override;

    int Width = 0, Height = 0;
    comms::cVec3 VPos[3];
    comms::cVec3 VNrm[3];
    float VVal[3] = {0, 0, 0};
    /// Width x Height outputs at x + Width y (row 0 holds v near 0), or null.
    comms::cVec3* PosOut = nullptr;
    comms::cVec3* NrmOut = nullptr;
    float* ValOut = nullptr;
    /// Vertex colours, components 0-255, component 0 packed into the lowest byte.
    comms::cVec4 VCol[3];
    /// Packed outputs at x + Width (Height - 1 - y) (row 0 holds v near 1), or null.
    unsigned* ColorOut = nullptr;
    unsigned* NormalMapOut = nullptr;
    unsigned* SpecOut = nullptr;
    /// The stamps of the texels written so far; made zeroed by the first texel written, kept
    /// for the whole run.
    float* DepthBuf = nullptr;
    /// The x, y, z of the blended normal (of the displacement vector for `RastPN2`), or null.
    float* PlaneX = nullptr;
    float* PlaneY = nullptr;
    float* PlaneZ = nullptr;
    /// Priority of the face being drawn.
    float Stamp = 0;

    void OnPoint(int x, int y, float z, float w1, float w2) override;

protected:
    /// Wraps (x, y) into the map and applies the stamp rule; the texel's index x + Width y, or
    /// -1 when an earlier face keeps it.
    int Claim(int& x, int& y);
};

class RastPN2 : public RastPN {
public:
    /// The triangle is the second half (corners 2, 3, 1) of the face.
    bool SecondHalf = false;
    /// The displacement vector in 0 object space, 1 the corners' tangent frames, 2 the absolute
    /// position.
    int Space = 0;
    int Face = 0;
    comms::cVec3 CornerT[3];
    comms::cVec3 CornerN[3];
    comms::cVec3 CornerB[3];
    /// The mesh whose face is drawn; set by the face operation.
    PolyMesh* Mesh = nullptr;

    void OnPoint(int x, int y, float z, float w1, float w2) override;
};

/// q0 + (q1 - q0) w1 + (q2 - q0) w2.
template <class T>
T Barycentric(const T (&q)[3], float w1, float w2) {
    return q[0] + (q[1] - q[0]) * w1 + (q[2] - q[0]) * w2;
}
