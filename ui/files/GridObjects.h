/// The parts the grid-object imports share: the sides of the chosen images, the texture side
/// that fits them, the texture, UV set, material and object records of a new paintable object,
/// and its quad faces.
#pragma once

class IRenderSystem;
class PolyMesh;

/// The width or height (`side`, a size query of the render system) of a chosen image's
/// texture; -1 when no image is chosen (a negative texture).
int ImageSide(int texture, int (IRenderSystem::*side)(int));
/// The smallest power of two, at least 512, not below `largest` (-1 or 0 for no image).
int TextureSideFor(int largest);

/// Indices of the records `AppendPaintRecords` added.
struct PaintRecords {
    int Texture, UVSet, Material, Object;
};
/// Appends a texture `texture` of w x h (handles -1, flags off), a UV set `uvSet` of w x h whose
/// material list holds the new material, a material `material`, lets the mesh make its
/// multi-target textures from the new texture on, then adds an object `object`, visible and
/// unlocked.
PaintRecords AppendPaintRecords(PolyMesh& mesh, const char* texture, const char* uvSet, const char* material,
                                const char* object, int w, int h);

/// Adds a quad face with the corners `corners` (closed by the first again), the records and the
/// neighbours `neighbours` (slots in face order: across corner 0-1, 2-3, 3-0, 1-2); the face is
/// finished, entered in the base corner table and marked dirty. Returns its index.
unsigned AddGridQuad(PolyMesh& mesh, const unsigned (&corners)[4], const PaintRecords& records,
                     const unsigned (&neighbours)[4]);

/// The stored box of a new grid scene, (-50, -2, -50) to (50, 2, 50), with its cell size and scale.
void SetGridSceneFrame(PolyMesh& mesh);
