/// `CopyFaceToFace`: the transfer frame of a matched face, four corner matrices blended
/// bilinearly over the face, that carries displacement vectors from the counterpart half to
/// this one; and `Mat`, the per-vertex matrices the frames are read from, built from the
/// matching. Main thread only.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/cMat3.h"
#include "framework/core/cVec3.h"

class CopyFaceToFace {
public:
    /// Bilinear coefficients of the corner matrices: corner 0 at (0, 0), 1 at (1, 0), 2 at (1, 1)
    /// and 3 at (0, 1).
    comms::cMat3 M0, M1, M2, M3;
    /// The vertices of the face's corners 0, 1, 3, 2.
    unsigned int Vert[4] = {0, 0, 0, 0};
    /// While `Mat` is built: the averaged painted position of every vertex and the normal of
    /// every corner normal slot.
    DynArray<comms::cVec3, 15> Pos;
    DynArray<comms::cVec3, 15> Nrm;

    /// One matrix per vertex of the paint mesh.
    static inline DynArray<comms::cMat3, 15> Mat;

    /// The corner matrices of a matched pair into `M0`..`M3` as T0..T3; false when a corner of
    /// either face is missing. The middle flag is not used.
    bool CreateFaceTransform(int src, int dst, bool reverse, bool flag, bool swap);
    /// Rebuilds `Mat` when it does not hold one matrix per vertex.
    static void Check();
    static void Clear();
    /// Loads the frame of a face from `Mat`; false when one of its first four corners is missing.
    bool Create(int face);
    /// The frame at face parameters (u, v).
    comms::cMat3 GetTransform(float u, float v) const;
};
