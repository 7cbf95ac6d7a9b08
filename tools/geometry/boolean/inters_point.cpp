// Positions of the cut's points in space and in the plane of one work triangle.
#include "tools/geometry/boolean/SortedCorners.h"
#include "tools/geometry/boolean/bool_struct.h"

namespace {
constexpr int kSide = 100000;   // the local plane's corner coordinate
}

// A pierce point is interpolated from the edge's current ends: T 0.25 between x 0 and x 8 gives 2.
// A vertex or edge that is not found yields the origin.
dVector inters_point::CalcPos(bool_struct* bs) {
    if (!OnEdge) {
        const BasicVertex* v = bs->Work.Vertex(static_cast<unsigned int>(Vert));
        Pos = v ? v->Pos : dVector::Origin;
        return Pos;
    }
    const BasicEdge* e = bs->Work.Edges.elem(Edge);
    const BasicVertex* a = e ? bs->Work.Vertex(static_cast<unsigned int>(e->A)) : nullptr;
    const BasicVertex* b = e ? bs->Work.Vertex(static_cast<unsigned int>(e->B)) : nullptr;
    Pos = a && b ? a->Pos * (1 - T) + b->Pos * T : dVector::Origin;
    return Pos;
}

iVector inters_point::CalcIUV(bool_struct& bs, int tri) {
    // The first sorted corner is (0, 0), so it needs no case below.
    iVector r{3, 0, 0, 0};
    const BasicTriangle* t = bs.Work.Tris[static_cast<unsigned int>(tri)];
    if (t == nullptr) return r;
    const SortedCorners c(*t);
    if (!OnEdge) {
        const unsigned int v = static_cast<unsigned int>(Vert);
        if (v == c.s[1]) r.y = kSide;
        if (v == c.s[2]) r.x = kSide;
        return r;
    }
    // Inside the pierced triangle the stored weights apply directly: U 0.25 and V 0.5 become
    // (50000, 25000).
    if (Tri == tri) {
        r.x = int(kSide * V);
        r.y = int(kSide * U);
        return r;
    }
    // For any other triangle the point is taken to lie on its border, where T alone places it. T
    // runs from A to B, so each side has two cases: from the third corner to the first, T 0.25
    // gives x 75000.
    const BasicEdge* e = bs.Work.Edges.elem(Edge);
    if (e == nullptr) return r;
    const unsigned int a = static_cast<unsigned int>(e->A), b = static_cast<unsigned int>(e->B);
    const double w = T;
    if (a == c.s[0] && b == c.s[2]) {
        r.x = int(kSide * w);
    } else if (a == c.s[2] && b == c.s[0]) {
        r.x = int((1 - w) * kSide);
    } else if (a == c.s[0] && b == c.s[1]) {
        r.y = int(kSide * w);
    } else if (a == c.s[1] && b == c.s[0]) {
        r.y = int((1 - w) * kSide);
    } else if (a == c.s[2] && b == c.s[1]) {
        // On the slanted side one coordinate is subtracted from the other's total instead of being
        // truncated separately, so x + y stays exactly 100000 and the point stays on the line.
        r.y = int(kSide * w);
        r.x = kSide - r.y;
    } else if (a == c.s[1] && b == c.s[2]) {
        r.x = int(kSide * w);
        r.y = kSide - r.x;
    }
    return r;
}
