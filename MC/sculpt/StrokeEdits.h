/// The per-copy functions of the symmetric stroke edits (each runs one copy of the operation on
/// `LastUsedVO` from the handover globals, m the copy's matrix), and the voxel-room helpers of
/// the stroke edits: the pen simplicity test of the search box.
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"
#include "MC/volume/MCVertex.h"
#include "framework/core/cMat4.h"

namespace comms {
template <class T>
class cList;
}

void SymmOp_Grow(const comms::cMat4& m);
void SymmOp_Carve(const comms::cMat4& m);
void CopySpSeg(const comms::cMat4& m);
void FilledSymmOp(const comms::cMat4& m);
/// One capsule copy: the stroke positions of the cubic path follow the copy for the edit and
/// come back bit for bit afterwards.
void DrawSpSeg(const comms::cMat4& m);
/// The start cells of the filled-selection edit: a random walk from p over points where fn is
/// positive, one cell per visited cell, ending after 31 cells or 1000 tries.
void CollectFilledStartCells(float (*fn)(comms::cVec3), const comms::cVec3& p, comms::cList<tri_DWORD>& cells);
/// True when the pen's falloff is at most 0.15 and its shape's weight never rises over ten
/// samples from the centre outwards: the edit's search may start from the box centre.
bool EstimateSimplicityOfPen();
/// The box of the two end spheres of a stroke step.
AABoundBox StepBox(const comms::cVec3& p1, float r1, const comms::cVec3& p2, float r2);
/// The segment globals of a stroke step from p1 (radius r1) to p2 (radius r2); a zero length
/// becomes `tinyL`.
void SetSegment(const comms::cVec3& p1, const comms::cVec3& p2, float tinyL, float r1, float r2, int subtract);
