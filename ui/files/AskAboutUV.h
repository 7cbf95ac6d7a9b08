/// The questions a model import asks before it builds the paint mesh's texture space:
/// `AskAboutUV` for per-texel painting over UV sets, `AskAboutUV_PTEX` for Ptex painting. Each
/// shows its question object in a modal box, applies welding, face flipping, the axis swap, the
/// UV set names and one texture per UV set to the mesh, and hands the rest back.
#pragma once

class PolyMesh;

/// 1 while the retopology room merges its mesh into the paint room (the patch questions are
/// asked then), 0 otherwise.
inline int AskAboutUVStyle = 0;

/// Arguments: `mapping` in: the proposed UV mapping type (0 keep the UVs, 1 unwrap each island
/// again, 2 unwrap anew), out: the mesh resolution in millions of surface points;
/// `autoSmooth` and `smoothAngle` out: automatic smoothing groups and their limit in degrees;
/// `preservePositions` out; `polygons` in: the model's polygon count (0: empty), out: the count
/// after the chosen subdivision steps; `uvSmooth` out: the UV smoothing type; `mesh` the paint
/// mesh being filled (not null). Returns -1 for an empty model or Cancel, else the mapping type
/// plus 1 in bits 0-2 and the smoothing switch in bit 3.
int AskAboutUV(float& mapping, bool& autoSmooth, float& smoothAngle, bool& preservePositions, int& polygons,
               int& uvSmooth, PolyMesh* mesh);
/// The Ptex form: no UV sets, textures or UV smoothing (`uvSmooth` becomes 0); the result holds
/// only bit 3.
int AskAboutUV_PTEX(float& mapping, bool& autoSmooth, float& smoothAngle, bool& preservePositions, int& polygons,
                    int& uvSmooth, PolyMesh* mesh);
