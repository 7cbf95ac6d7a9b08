/// A builder of welded triangle meshes in a mesh container: `InitTestMesh`, then
/// `AddTestMeshTriangle` per triangle (corners welded within 0.001, winding reversed), then
/// `FinalizeTestMesh`, which appends the welded points scaled by 0.01.
#pragma once

#include "framework/core/cVec3.h"

class FloatPointHash;
namespace comms {
class cMeshConatainer;
}

/// The welding hash of the builder.
extern FloatPointHash FPH_test;

void InitTestMesh(comms::cMeshConatainer& mesh);
void AddTestMeshTriangle(comms::cMeshConatainer& mesh, comms::cVec3 a, comms::cVec3 b, comms::cVec3 c);
void FinalizeTestMesh(comms::cMeshConatainer& mesh);
