/*
 * Builds two quads over a 3 by 2 vertex grid, then their topology and normals.
 */
#include "FuzzRetopoMesh.h"

#include "retopo/mesh/ClusteredMesh.h"

void BuildFuzzRetopoMesh(ClusteredMesh& m) {
    for (int i = 0; i < 6; ++i) m.GetNewVert(comms::cVec3(float(i % 3), float(i / 3), 0), comms::cVec3(0, 0, 1));
    for (unsigned f = 0; f < 2; ++f) {
        DynArray<unsigned int, 15> ring;
        // Face 1 gives 1, 2, 5, 4, counterclockwise seen from +z like the vertex normals.
        for (unsigned v : {f, f + 1, f + 4, f + 3}) ring.Add(v);
        m.FromDA(m.GetNewFace(-1, -1), ring);
    }
    m.CreateTopoLists();
    m.CalcFacesNormals();
}
