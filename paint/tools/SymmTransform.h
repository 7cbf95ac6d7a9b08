/// `SymmTransform`: the map of the face under the pen onto its counterpart across the
/// topological symmetry, built from the corners of the two faces as they were before the stroke;
/// the pen's mirrored pass carries its point, directions and rotation through it.
#pragma once

#include "framework/core/cMat3.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

class SymmTransform {
public:
    comms::cMat4 M = comms::cMat4::Identity;
    /// Origins of the source and destination corner frames (corner 0 of each face).
    comms::cVec3 S0 = comms::cVec3::Zero;
    comms::cVec3 D0 = comms::cVec3::Zero;

    /// False for a face that is not a quad or has no quad counterpart. The corners are taken as
    /// they were before the stroke in progress.
    bool Create(int face) { return CreateFrom(face, true); }
    /// The same from the corners' stroke backup (`beforeStroke`) or their present positions.
    bool CreateFrom(int face, bool beforeStroke);
    /// `Create` for the face under the cursor.
    bool CreateFromPick();
    comms::cVec3 TransformPt(const comms::cVec3& p) const;
    /// The image of direction v at p, of v's length; a zero v comes back unchanged.
    comms::cVec3 TransformVec(const comms::cVec3& p, const comms::cVec3& v) const;
    /// Rows: the images of the x, y and z axes at p.
    comms::cMat3 GetRotation(const comms::cVec3& p) const;

    /// The transform the pen's mirrored pass uses (built by `CreateFromPick`).
    static SymmTransform Current;
};
