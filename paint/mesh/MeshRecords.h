/// The plain records of the paint mesh: vertex positions, face corners, faces, vertex-map values,
/// subdivision records and the boxes of the spatial cells. Arrays of them are copied as raw bytes
/// (positions and corners also to and from the scene file), so their layouts are fixed.
#pragma once

#include "MC/volume/MCVertex.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

struct SurfPoint3D;
struct OneFaceLayer;
struct ShortPtArray;
struct OneFaceBackup;

/// A vertex position; world position = (x, y, z) x the mesh's `Scale`.
struct VertexPos {
    float x, y, z;
    /// Accumulated stroke weight, 1 when the vertex is added.
    float W;
    unsigned char Flags;
    unsigned char Level;
    /// Moved by painting; re-derived from the surface points.
    bool Touched;
    unsigned char Spare;
};
static_assert(sizeof(VertexPos) == 20, "positions are stored as 20-byte records");

/// A face corner; the first 48 bytes go to the scene file.
struct VertexUV {
    int PosIndex;
    int NormalIndex;
    float u, v;
    comms::cVec3 Tangent;
    comms::cVec3 Binormal;
    /// Texture coordinates as imported.
    float U0, V0;
    /// Unit direction of the texture padding at the corner.
    comms::cVec2 PadDir;
};
static_assert(sizeof(VertexUV) == 56, "corners are stored as 56-byte records");

/// A face; `MtlIdx`/`ObjIdx` 0xFFFF and the signed indices -1 mean none.
struct OneFace {
    /// The subdivision level (0 as imported, 255 from the adaptive subdivision); on the faces of a
    /// render target with a patch map the per-face resolution tool's level instead, a signed byte
    /// (-128 .. 127).
    unsigned char Level;
    /// Bit k: edge k (corner k to k + 1) is open in texture space.
    unsigned char UVBorder;
    /// 0 no surface point frozen, 1 some, 2 all.
    unsigned char FreezeState;
    /// Faces across the grid sides y < 0, y > TexH - 1, x < 0, x > TexW - 1; -1 none.
    unsigned int Neib[4];
    unsigned short MtlIdx;
    unsigned short ObjIdx;
    /// Bit 0x40: mark of the picking walk.
    unsigned char TempFlags;
    short RTIdx;
    short UVSetIdx;
    short TexW, TexH;
    /// Kept with the face in the scene file; 0 when the face is made.
    float Stored;
    bool Visible;
    bool Editable;
    unsigned char Curved, PeakX, PeakY;
    /// 1 when the face is made.
    bool Created;
    int CellX, CellY, CellZ;
    /// TexW x TexH surface points, row by row, or null.
    SurfPoint3D* Points;
    ShortPtArray* PtArray;
    /// First backup of the face in the stroke history.
    OneFaceBackup* History;
    OneFaceLayer* Layers;
    int NumLayers, MaxLayers;

    /// A new face as `AddFaceVertex` makes it.
    static OneFace Fresh();
};

/// A vertex-map value (`VMapHash`, keyed by position vertex).
struct VMapElm {
    /// Index into `VMapTypes`.
    int Type;
    unsigned int Word;
    float Value[4];
};

/// One source of a corner made by subdivision.
struct SubdRecord {
    unsigned int Target;
    unsigned int Source;
    float Weight;
};

/// The edge parameter the render meshes keep per corner edge.
using GEdgesInfo = unsigned int;

/// A box of a spatial cell or block (world units) and whether it is up to date.
struct ValidAABB {
    AABoundBox Box;
    bool Valid;
};
