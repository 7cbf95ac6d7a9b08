// The collapse step of the half-edge mesh on its own pointer records: quadrics, the cheapest
// legal collapse of a vertex, the legality tests and the collapse itself.
#include "MC/surface/HalfEdgeMesh.h"

#include "MC/surface/HalfEdgeCollapseSteps.h"
#include "MC/surface/HalfEdgeMeshRecords.h"

void HalfEdgeMesh::CalcQ(heVertex* v, sMatrix3D& q) {
    const PointerRecords records{*this};
    hecollapse::CalcQ(records, v, q);
}

void HalfEdgeMesh::CalcVBest(heVertex* v) {
    PointerRecords records{*this};
    hecollapse::CalcVBest(records, v);
}

bool HalfEdgeMesh::CheckCollapsePossibility(heEdge* e) {
    const PointerRecords records{*this};
    return hecollapse::CheckCollapsePossibility(records, e);
}

bool HalfEdgeMesh::CheckTopoCollapsePossibility(heEdge* e) {
    const PointerRecords records{*this};
    return hecollapse::CheckTopoCollapsePossibility(records, e);
}

void HalfEdgeMesh::CollapseEdge(heEdge* e) {
    PointerRecords records{*this};
    hecollapse::CollapseEdge(records, e);
}

void HalfEdgeMesh::CollapseSomething() {
    PointerRecords records{*this};
    hecollapse::CollapseSomething(records);
}
