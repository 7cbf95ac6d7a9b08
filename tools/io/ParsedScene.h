/// A native scene file read whole and checked, block by block in file order, before any of it
/// reaches the scene: `ParseSceneFile` fills it, `ApplyParsedScene` puts it into a paint mesh.
#pragma once

#include "paint/mesh/MeshRecords.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/texels/TexelBlocks.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BasicTool;
class BinStream;
class PolyMesh;

struct ParsedFaceLayer {
    int LayerID = 0;
    std::vector<OneLayerPoint> Points;
};

struct ParsedFace {
    unsigned char Flags = 0;
    /// In the mesh's slot order.
    unsigned Neib[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    short RTIdx = 0;
    short UVSetIdx = 0;
    unsigned short W = 0, H = 0;
    unsigned ObjWord = 0, MtlWord = 0;
    float Stamp = 0;
    bool HasGrid = false;
    /// Gridless face read with Ctrl held: gets the placeholder grid.
    bool Repair = false;
    std::vector<SurfPoint3D> Texels;
    std::vector<ParsedFaceLayer> Layers;
};

struct ParsedGeometry {
    /// `scenetags::GeometryVersion` of the block's tag.
    int Version = 7;
    unsigned GridN = 0;
    std::vector<VertexUV> Corners;
    std::vector<comms::cVec3> Normals;
    std::vector<VertexPos> Verts;
    std::vector<std::pair<unsigned, unsigned>> Working, Base;
    std::vector<ParsedFace> Faces;
};

struct ParsedLayerQuad {
    int LayerID = 0;
    OneLayerPoint2D Points[kQuadTexels]{};
};

struct ParsedQuad {
    unsigned short Col = 0, Row = 0;
    bool HasFreeze = false;
    unsigned short Freeze[kQuadTexels]{};
    std::vector<ParsedLayerQuad> Layers;
    /// The older form's texel sums and padding links.
    std::vector<LayersSumm> Summ;
    std::vector<PadLink> CopyLinks, PadLinks;
};

struct ParsedTexelStore {
    bool Older = false;
    int RenderTarget = 0;
    int Width = 0, Height = 0;
    std::vector<ParsedQuad> Quads;
};

struct ParsedPointList {
    unsigned Face = 0;
    std::vector<ShortPoint> Points;
    std::vector<ShortRun> Runs;
};

struct ParsedBlock {
    unsigned Tag = 0;
    unsigned Size = 0;
    /// Numbers of the simple blocks ("RNDR", "MSSK", "SYPL", "LR01" current layer).
    int Ints[2] = {0, 0};
    float Floats[5] = {0, 0, 0, 0, 0};
    /// Texts of the text blocks and "EPTH"; raw payload of "UVS0" and of memory tool chunks.
    std::string Text;
    std::vector<unsigned char> Bytes;
    std::vector<std::vector<unsigned char>> Surfaces;
    std::vector<SubdRecord> Subd;
    std::vector<comms::cVec3> Positions;
    std::vector<std::pair<unsigned, VMapElm>> VMap;
    std::vector<ParsedPointList> PointLists;
    std::unique_ptr<ParsedGeometry> Geometry;
    std::unique_ptr<ParsedTexelStore> Store;
    /// A tool chunk: the tool, its chunk index, and for big data the payload's file offset.
    BasicTool* Tool = nullptr;
    int Chunk = 0;
    long long Offset = 0;
};

struct ParsedScene {
    std::vector<ParsedBlock> Blocks;
};

/// Reads and checks the whole file. False, with `reason` set and nothing kept, for a file that
/// cannot be read, does not begin with "MESH", or holds a count, size or index that the bytes
/// left or the data already read do not allow, or a tool chunk that its tool cannot read
/// (`CanLoadData`). `ctrlHeld` reads the extra layer list of faces without a grid, as the repair
/// of such faces asks.
bool ParseSceneFile(const char* path, bool ctrlHeld, ParsedScene& scene, std::string& reason);

/// Sets the block's chunk index on its tool and hands `use` the chunk's bytes: a memory stream of
/// them, or for big data the file stream of `path` positioned at them.
void UseToolChunk(const ParsedBlock& b, const char* path, const std::function<void(BinStream&)>& use);

/// Replaces what the mesh holds by the parsed scene and rebuilds it; hands the tool chunks to
/// their tools (big chunks read again from `path`).
void ApplyParsedScene(PolyMesh& mesh, ParsedScene& scene, const char* path);
