/// The builder of the per-face surface-point grids: its process-wide settings, set on the main
/// thread before a face pass and read by the pass workers, and the per-face pass body.
#pragma once

class PolyMesh;
class TexturePattern;

/// The material whose faces are built; -1 builds every face and keeps its grid size.
extern int mp_GM;
/// Texture-space distance between neighbouring surface points.
extern float mp_divf;
/// Points on the smooth bicubic patch through the corners instead of the bilinear one.
extern bool mp_Smooth;
/// The imported model's image, sampled for faces whose material has no texture.
extern TexturePattern GL_Texture;

/// A face pass body: builds the grid, base layer, texture layer and neighbours of one face of
/// `CPMS`. A face of other than four corners gets no grid and itself as all four neighbours.
void CreateOneSubSurf(int face);

/// The end of every surface-point build of a whole mesh: corners without a vertex or normal
/// take index 0, the attribute and normal passes re-derive the touched vertices, the vertices
/// are divided by their weight, the normal slots made unit, layer 1 becomes current and the UV
/// edge information is rebuilt.
void FinishSubSurfaces(PolyMesh& m);

/// A face's grid size from the sides' lengths in points: each side at least 2, the sides shrunk
/// in proportion while they hold more than 16000 points.
void SubSurfGridSize(float sideW, float sideH, int& w, int& h);

/// The corner ring of a face with exactly five entries (a quad and its closing repeat) into c,
/// every entry a corner that exists; false for any other face.
bool QuadRing(PolyMesh& mesh, int face, unsigned (&c)[5]);
