/// Symmetry copies of the voxel operations: the list of mirror matrices an operation walks
/// itself (`CollectSymmTransform`), and the driver that runs a per-copy function once plainly
/// and once per mirror copy with the volume's transform, the render matrix and the stroke
/// trajectory mirrored for the copy (`MakeSymmOpVO`).
#pragma once

#include "framework/core/cMat4.h"

class VolumeObject;
namespace comms {
template <class T>
class cList;
}

/// Appends the identity and, while mirror symmetry is on, one mirror matrix per copy: every sign
/// triple of the masked axes with a -1, x outermost, z innermost, +1 before -1.
void CollectSymmTransform(comms::cList<comms::cMat4>& list);
/// Runs fn with the identity, then with each mirror matrix; between calls the volume's
/// transform, the world-view-projection matrix and the trajectory are as before, the random
/// generator is reseeded alike for every copy, and the background surface follows the copy.
/// Without a volume only the plain pass runs.
void MakeSymmOpVO(void (*fn)(const comms::cMat4&), VolumeObject* vo);
/// `MakeSymmOpVO` on the current volume.
void MakeSymmOp(void (*fn)(const comms::cMat4&));
void MakeSymmOp2(void (*fn)(const comms::cMat4&));
/// True while the pen's mirror symmetry makes copies (a mask set, not the topological type).
bool SymmetryCopiesOn();
