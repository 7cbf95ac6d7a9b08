/// The list operations the UV selections share: find, append once, remove the first occurrence,
/// and a face with (optionally) its island in UV space.
#pragma once

#include "retopo/mesh/ClusteredMesh.h"

namespace uvsel {

inline int Find(const DynArray<unsigned int, 15>& list, unsigned v) { return list.find(v); }

inline int Find(const DynArray<DWORDS2, 15>& list, DWORDS2 e) {
    for (int i = 0; i < list.NValues; ++i)
        if (list[i].a == e.a && list[i].b == e.b) return i;
    return -1;
}

template <class T>
inline void AddOnce(DynArray<T, 15>& list, const T& v) {
    if (Find(list, v) < 0) list.Add(v);
}

template <class T>
inline void RemoveFirst(DynArray<T, 15>& list, const T& v) {
    const int at = Find(list, v);
    if (at >= 0) list.Del(at, 1);
}

/// Grows the face list by the faces sharing UV edges with it until a call adds nothing, at most
/// `calls` calls.
inline void GrowByUVEdges(ClusteredMesh& m, DynArray<unsigned int, 15>& faces, int calls) {
    m.CreateUVedges();
    for (int k = 0; k < calls && m.ExpandUV(faces); ++k) {
    }
}

/// The face and, for a whole island, the faces sharing UV edges with it.
inline void FaceAndIsland(ClusteredMesh& m, int face, bool island, DynArray<unsigned int, 15>& faces) {
    faces.NValues = 0;
    faces.Add(unsigned(face));
    if (island) GrowByUVEdges(m, faces, 1001);
}

} // namespace uvsel
