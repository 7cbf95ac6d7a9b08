/// The SL map import: a new paintable object inside the scene mesh whose grid of points takes
/// its positions from an SL map (one colour channel per coordinate) on one of four topologies.
#pragma once

class PolyMesh;
class TexturePattern;

enum class SLTopology { Cylinder = 0, Sphere = 1, Torus = 2, Plane = 3 };

/// Grid cells across and along.
struct SLGrid {
    int CX, CY;
};
/// The grid read from a map whose samples are repeated over square blocks of pixels: the block
/// size found on the map's corner squares, refined by the half-block shifted test.
SLGrid SLGridFromMap(const TexturePattern& map);
/// Cells of a grid answer: 64 for "Auto" (0), else 2 << index.
int SLCellsFor(unsigned wireRes);

/// Texture width and height.
struct SLTextureSize {
    int TW, TH;
};
/// From the larger image width (-1 none), the texture answer (0 from the images) and the grid.
SLTextureSize SLTextureSizeFor(int largestWidth, unsigned texRes, const SLGrid& grid);

/// Appends the object to `mesh`: its vertices, faces, records "SL_RT"/"SL_UVSet"/"SL_Mtl"/
/// "SL_Object" with the first free number, its per-texel store and, when `colourFile` is not
/// empty, the colour image applied to it. `map` is null for the bare shape. Returns the number.
int BuildSLObject(PolyMesh& mesh, SLTopology topology, const SLGrid& grid, const SLTextureSize& size,
                  const TexturePattern* map, const char* colourFile);
