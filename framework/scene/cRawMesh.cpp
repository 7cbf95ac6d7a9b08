/*
 * Walks and rewrites the polygon stream of the raw mesh and releases its lists and weld chains.
 * Most operations go from head to head through `RawPolygons::ForEach`, which hands them the
 * position of the head and its corner count. Fans are built in a separate list, so the stream is
 * not changed while it is being read.
 */
#include "framework/scene/cRawMesh.h"

#include "framework/scene/RawPolygons.h"

#include <algorithm>

namespace comms {

cRawMesh::~cRawMesh() { FreeHashTables(); }

int cRawMesh::GetPolyCount() const {
    int count = 0;
    RawPolygons::ForEach(Raw, [&](int, int) { count++; });
    return count;
}

bool cRawMesh::IsTriangulated() const {
    // A triangle takes four records, its head and three corners. The fixed step holds because the
    // first head with another count ends the loop.
    for (int head = 0; head < Raw.Count(); head += 4) {
        if (Raw[head][0] != 3) return false;
    }
    return true;
}

void cRawMesh::InvertRaw() {
    RawPolygons::ForEach(Raw, [&](int head, int n) { std::reverse(&Raw[head + 1], &Raw[head + 1] + n); });
}

void cRawMesh::ClearMaterials() {
    RawPolygons::ForEach(Raw, [&](int head, int) { Raw[head][1] = 0; });
    Materials.SetCount(0);
}

void cRawMesh::Clear() {
    Positions.SetCount(0);
    TexCoords.SetCount(0);
    Normals.SetCount(0);
    Tangents.SetCount(0);
    Raw.SetCount(0);
    Materials.SetCount(0);
    JointIndices.SetCount(0);
    JointWeights.SetCount(0);
}

void cRawMesh::FreeHashTables() const {
    for (int t = 0; t < HashTables.Count(); t++) {
        HashTable& table = HashTables[t];
        for (int i = 0; i < table.Count(); i++) {
            for (HashNode* node = table[i]; node != nullptr;) {
                // The link has to be read before its node is deleted.
                HashNode* next = node->Next;
                delete node;
                node = next;
            }
        }
        table.Free();
    }
    HashTables.Free();
}

void cRawMesh::Triangulate(cList<Record>* out) const {
    out->SetCount(0);
    RawPolygons::ForEach(Raw, [&](int head, int n) {
        const Record triangleHead(3, Raw[head][1], 0);
        // Every triangle shares the first corner: five corners give 1-2-3, 1-3-4 and 1-4-5, which
        // keeps the winding. With fewer than three the loop does not run.
        for (int k = 1; k + 1 < n; k++) {
            out->Add(triangleHead);
            out->Add(Raw[head + 1]);
            out->Add(Raw[head + 1 + k]);
            out->Add(Raw[head + 2 + k]);
        }
    });
}

void cRawMesh::Triangulate() {
    if (IsTriangulated()) return;
    cList<Record> fan;
    Triangulate(&fan);
    Raw.Copy(fan);
}

void cRawMesh::Triangulate(cList<int>* positions) const {
    positions->SetCount(0);
    const bool triangulated = IsTriangulated();
    cList<Record> fan;
    // The copy is made only when needed; a stream of triangles is read in place.
    if (!triangulated) Triangulate(&fan);
    const cList<Record>& triangles = triangulated ? Raw : fan;
    RawPolygons::ForEach(triangles, [&](int head, int) {
        for (int c = 1; c <= 3; c++) positions->Add(triangles[head + c][0]);
    });
}

} // namespace comms
