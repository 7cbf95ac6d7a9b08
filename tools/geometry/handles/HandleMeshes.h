/// The seven handle meshes (cylinder, pyramid, cube, sphere, octahedron, gear, sector), loaded
/// once from "ToolsPresets//" and kept for the run (their render meshes for each device), and
/// their flat-colour drawing.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cVec4.h"

class BaseMesh;
namespace comms {
class cMeshConatainer;
}

/// Handle mesh type codes, the third argument of `RenderObject` and `PickObject`.
enum HandleMeshType { HM_Cylinder = 0, HM_Pyramid, HM_Cube, HM_Sphere, HM_Octa, HM_Gear, HM_Sector, HM_Count };

extern comms::cMeshConatainer *sh_Cylinder, *sh_Pyramid, *sh_Cube, *sh_Sphere, *sh_Octa, *sh_Gear, *sh_Sector;
extern BaseMesh *shm_Cylinder, *shm_Pyramid, *shm_Cube, *shm_Sphere, *shm_Octa, *shm_Gear, *shm_Sector;

/// Loads the seven meshes on the first call and makes their render meshes for the present
/// device (again after a device is made anew); otherwise does nothing. A file that fails to load
/// leaves its mesh and render mesh null.
void InitPrimitives();
/// The loaded mesh of a type code, null for a missing one or a code outside 0 to 6.
comms::cMeshConatainer* HandleMesh(int type);
/// Draws handle mesh `type` with the world transform `m` in the colour 0xAARRGGBB, with the
/// shader "raw"; nothing for a missing mesh, shader or "Color" variable.
void RenderObject(const comms::cMat4& m, unsigned int colour, int type);
/// Draws `mesh` with the world transform `m` in the colour 0xAARRGGBB through the shader "raw",
/// back faces culled; the shared drawing of every handle part.
void RenderRawMesh(BaseMesh* mesh, const comms::cMat4& m, unsigned int colour);
/// Draws `mesh` with the world transform `m` through the shader "raw" with its "Color" set to
/// `rgba`, leaving depth test and culling as they are; false (nothing drawn) without the mesh,
/// the shader or its variable.
bool DrawWithRawShader(BaseMesh* mesh, const comms::cMat4& m, const comms::cVec4& rgba);
/// The colour 0xAARRGGBB as red, green, blue and alpha from 0 to 1.
comms::cVec4 UnpackColour(unsigned int colour);
