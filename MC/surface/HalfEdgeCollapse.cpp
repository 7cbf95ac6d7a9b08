// The collapse step of the half-edge mesh: quadrics, the cheapest legal collapse of a vertex,
// the legality tests and the collapse itself.
#include "MC/surface/HalfEdgeMesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The outgoing half-edge that starts the walk around c's origin: the one without twin on an
// open boundary, c itself when the walk is a closed ring.
heEdge* FanStart(heEdge* c) {
    heEdge* e = c;
    while (e->twin != nullptr) {
        heEdge* prev = e->twin->next;
        if (prev == c) return c;
        e = prev;
    }
    return e;
}

comms::cVec3 UnitOrZero(comms::cVec3 n) {
    const float len = n.Length();
    if (len > 0) n /= len;
    return n;
}

} // namespace

void HalfEdgeMesh::CalcQ(heVertex* v, sMatrix3D& q) {
    q = sMatrix3D{0.001, 0, 0, 0.001, 0, 0.001};
    heEdge* start = v->outEdge;
    if (start == nullptr) return;
    heEdge* e = start;
    do {
        const heVertex* p = e->next->vertex;
        const heVertex* r = e->next->next->vertex;
        if (e->vertex != nullptr && p != nullptr && r != nullptr) {
            const comms::cVec3 n = comms::cVec3::Cross(p->pos - v->pos, r->pos - v->pos);
            const float len = n.Length();
            if (len > 0) {
                const comms::cVec3 m = n / std::sqrt(len);
                q.xx += m.x * m.x;
                q.xy += m.x * m.y;
                q.xz += m.x * m.z;
                q.yy += m.y * m.y;
                q.yz += m.y * m.z;
                q.zz += m.z * m.z;
            }
        }
        e = e->next->next->twin;
    } while (e != nullptr && e != start);
}

void HalfEdgeMesh::CalcVBest(heVertex* v) {
    v->bestEdge = nullptr;
    v->cost = FLT_MAX;
    heEdge* start = v->outEdge;
    if (start == nullptr) return;
    sMatrix3D q;
    CalcQ(v, q);
    const float factor = v->valenceCount > 6 ? static_cast<float>(v->valenceCount - 5) : 1.0f;

    // The walk takes every cheaper legal collapse it meets, so on a closed fan it ends with the
    // cheapest legal one, the first in walk order among equals: the candidates are tried
    // cheapest first and only until one is legal. A fan with an open side (where the walk may
    // stop early) or too many sides is walked as it stands.
    struct Candidate {
        float cost;
        heEdge* edge;
    };
    constexpr int kMostCandidates = 32;
    Candidate found[kMostCandidates];
    int count = 0;
    bool walk = false;
    heEdge* e = start;
    do {
        if (e->twin == nullptr || count == kMostCandidates) {
            walk = true;
            break;
        }
        const heVertex* w = e->next->vertex;
        if (w != nullptr) {
            const float cost = static_cast<float>(q.Form(w->pos - v->pos)) * factor;
            // What the walk would never take (not below the largest float, or not a number) stays out.
            if (cost < FLT_MAX) {
                int at = count++;
                for (; at > 0 && cost < found[at - 1].cost; --at) found[at] = found[at - 1];
                found[at] = Candidate{cost, e};
            }
        }
        e = e->next->next->twin;
    } while (e != nullptr && e != start);

    if (!walk && e != nullptr) {
        for (int i = 0; i < count; ++i) {
            if (CheckCollapsePossibility(found[i].edge)) {
                v->bestEdge = found[i].edge;
                v->cost = found[i].cost;
                return;
            }
        }
        return;
    }
    e = start;
    do {
        const heVertex* w = e->next->vertex;
        if (w != nullptr) {
            const float cost = static_cast<float>(q.Form(w->pos - v->pos)) * factor;
            if (cost < v->cost) {
                if (CheckCollapsePossibility(e)) {
                    v->bestEdge = e;
                    v->cost = cost;
                }
                // A border vertex collapses only along its own border half-edge.
                if (e->twin == nullptr) break;
            }
        }
        e = e->next->next->twin;
    } while (e != nullptr && e != start);
}

bool HalfEdgeMesh::CheckCollapsePossibility(heEdge* e) {
    const heVertex* a = e->vertex;
    const heVertex* b = e->next->vertex;
    if (a == nullptr || b == nullptr || a->border != b->border) return false;
    heEdge* start = e->next->next->twin;
    if (start != nullptr) {
        heEdge* c = start;
        do {
            const heVertex* x = c->next->vertex;
            const heVertex* y = c->next->next->vertex;
            if (x != nullptr && y != nullptr && x != b && y != b) {
                const comms::cVec3 before = UnitOrZero(comms::cVec3::Cross(x->pos - a->pos, y->pos - a->pos));
                if (before.LengthSq() > 0) {
                    const comms::cVec3 after = UnitOrZero(comms::cVec3::Cross(x->pos - b->pos, y->pos - b->pos));
                    if (comms::cVec3::Dot(before, after) < 0) return false;
                }
            }
            c = c->next->next->twin;
        } while (c != nullptr && c != start);
    }
    return CheckTopoCollapsePossibility(e);
}

bool HalfEdgeMesh::CheckTopoCollapsePossibility(heEdge* e) {
    const heVertex* a = e->vertex;
    const heVertex* b = e->next->vertex;
    if (a == nullptr || b == nullptr || a->border != b->border) return false;
    const heVertex* x = e->next->next->vertex;
    const heVertex* y = e->twin != nullptr ? e->twin->next->next->vertex : nullptr;
    if (x == y) return false;
    heEdge* c = e;
    do {
        const heEdge* t = c->next->twin;
        if (t != nullptr && t->next->next->vertex == b) return false;
        c = c->next->next->twin;
    } while (c != nullptr && c != e);
    return true;
}

void HalfEdgeMesh::CollapseEdge(heEdge* e) {
    heVertex* a = e->vertex;
    heVertex* b = e->next->vertex;
    heEdge* sides[2] = {e, e->twin};
    heEdge* s = nullptr;
    heEdge* intoB = e->next->twin;  // x -> b, which survives the collapse when present
    for (heEdge* h : sides) {
        if (h == nullptr) continue;
        heEdge* hn = h->next;
        heEdge* hp = hn->next;
        heEdge* tn = hn->twin;
        heEdge* tp = hp->twin;
        heVertex* x = hp->vertex;
        if (x->valenceCount > 0) --x->valenceCount;
        if (tn != nullptr) {
            tn->twin = tp;
            if (x->outEdge == hp) x->outEdge = tn;
        } else if (x->outEdge == hp && tp != nullptr) {
            // x's walk began at the removed triangle: it begins at the next one now.
            x->outEdge = FanStart(tp->next);
        }
        if (tp != nullptr) {
            tp->twin = tn;
            s = tp;
        }
        h->vertex = hn->vertex = hp->vertex = nullptr;
        h->face->edge = nullptr;
    }
    if (s != nullptr) {
        // Every half-edge leaving a now leaves b; the walk is taken from its true start so that
        // a border vertex keeps its border half-edge as `outEdge`.
        heEdge* start = FanStart(s);
        b->outEdge = start;
        heEdge* c = start;
        do {
            if (c->vertex == a) c->vertex = b;
            c = c->next->next->twin;
        } while (c != nullptr && c != start);
    } else if (b->outEdge != nullptr && b->outEdge->vertex == nullptr) {
        b->outEdge = intoB != nullptr ? FanStart(intoB->next) : nullptr;
    }
    a->outEdge = nullptr;
    b->valenceCount = static_cast<unsigned short>(std::max(a->valenceCount + b->valenceCount - 4, 0));
    if (b->outEdge != nullptr) {
        heEdge* start = b->outEdge;
        heEdge* c = start;
        do {
            MarkDirtyVertex(c->next->vertex);
            c = c->next->next->twin;
        } while (c != nullptr && c != start);
        MarkDirtyVertex(b);
    }
    ++collapseCount;
}

void HalfEdgeMesh::CollapseSomething() {
    for (int attempt = 0; attempt < 21; ++attempt) {
        heEdge* e = GetVCheapest();
        if (e == nullptr) continue;
        if (CheckTopoCollapsePossibility(e)) {
            CollapseEdge(e);
            return;
        }
        e->vertex->bestEdge = nullptr;
    }
}
