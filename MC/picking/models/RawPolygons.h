/// Walking the polygons of a mesh container's `Raw` stream safely: a count running past the
/// stream ends the walk, so damaged containers never read beyond their records.
#pragma once

#include "framework/meshes/cMeshConatainer.h"

/// Calls fn(head, corners) for every polygon head record at index `head` of `mesh.Raw`.
template <class Fn>
void ForEachRawPolygon(const comms::cMeshConatainer& mesh, const Fn& fn) {
    const auto& raw = mesh.Raw;
    for (int i = 0; i < raw.Count(); i += raw[i][0] + 1) {
        const int n = raw[i][0];
        if (n < 0 || n > raw.Count() - 1 - i) return;
        fn(i, n);
    }
}

/// True when every corner of the polygon at `head` names an existing position.
inline bool RawPolygonKnown(const comms::cMeshConatainer& mesh, int head, int corners) {
    for (int k = 1; k <= corners; ++k) {
        const int p = mesh.Raw[head + k][0];
        if (p < 0 || p >= mesh.Positions.Count()) return false;
    }
    return true;
}

/// True when the stream is whole and every corner names an existing position: what the normals'
/// pass needs before it reads the corners.
inline bool RawPositionsKnown(const comms::cMeshConatainer& mesh) { return mesh.CornerPositionsKnown(); }
