#include "framework/core/cBsp.h"

#include "framework/core/cMath.h"
#include "framework/core/cPool.h"

#include <cmath>
#include <cstring>
#include <new>

namespace comms {

namespace {

cPlane ZeroPlane() { return cPlane(0, 0, 0, 0); }

cPlane PlaneThrough(const cVec3& normal, const cVec3& p) { return cPlane(normal, -cVec3::Dot(normal, p)); }

cBsp::Node* NewNode() {
    void* block = cPool::Alloc(static_cast<int>(sizeof(cBsp::Node)));
    if (block == nullptr) return nullptr;
    cBsp::Node* node = new (block) cBsp::Node;
    node->back = node->front = nullptr;
    return node;
}

void DeleteNode(cBsp::Node* node) {
    node->~Node();
    cPool::Free(reinterpret_cast<unsigned char*>(node), static_cast<int>(sizeof(cBsp::Node)));
}

enum Side { Behind, InFront, Spanning };

Side Classify(const cBsp::Triangle& t, const cPlane& plane, float eps) {
    bool behind = false, front = false;
    for (const cVec3* p : {&t.a, &t.b, &t.c}) {
        const float s = plane.SignedDistance(*p);
        if (s < -eps) behind = true;
        if (s > eps) front = true;
    }
    if (behind && front) return Spanning;
    return behind ? Behind : InFront;
}

cBsp::Triangle MakeTriangle(const cVec3& a, const cVec3& b, const cVec3& c, int tag) {
    cBsp::Triangle t;
    t.a = a;
    t.b = b;
    t.c = c;
    t.tag = tag;
    t.CalcPlanes();
    return t;
}

// Visits every node once, the node before its subtrees, with the back subtree first when
// `backFirst` is set. Iterative so that a deep tree (from a hostile file) cannot exhaust the stack.
template <class Fn> bool PreOrder(cBsp::Node* root, bool backFirst, Fn fn) {
    cList<cBsp::Node*> stack;
    if (root != nullptr && stack.Add(root) < 0) return false;
    while (stack.Count() > 0) {
        cBsp::Node* node = stack[stack.Count() - 1];
        stack.RemoveAt(stack.Count() - 1);
        cBsp::Node* first = backFirst ? node->back : node->front;
        cBsp::Node* second = backFirst ? node->front : node->back;
        fn(node);
        if (second != nullptr && stack.Add(second) < 0) return false;
        if (first != nullptr && stack.Add(first) < 0) return false;
    }
    return true;
}

// The cheapest splitter of list[begin .. begin + n): the first of the smallest cost.
int ChooseSplitter(const cList<cBsp::Triangle>& list, int begin, int n, int splitWeight, int balanceWeight,
                   float eps) {
    int best = 0;
    int bestCost = cMath::IntMaxValue;
    for (int i = 0; i < n; ++i) {
        int spanning = 0, balance = 0;
        for (int j = 0; j < n; ++j) {
            const Side side = Classify(list[begin + j], list[begin + i].plane, eps);
            if (side == Spanning)
                ++spanning;
            else
                balance += side == Behind ? -1 : 1;
        }
        const int cost = splitWeight * spanning + balanceWeight * std::abs(balance);
        if (cost < bestCost) {
            bestCost = cost;
            best = i;
        }
    }
    return best;
}

// A node still to be built from the triangles work[begin ..]; the last pending node's
// triangles always end the work list.
struct PendingBuild {
    cBsp::Node* node;
    int begin, count;
};

// Builds the subtree under `root` from every triangle of `work`. Iterative, with the triangles
// of the nodes still to be built kept in one list, so that a deep tree cannot exhaust the stack.
bool BuildTree(cBsp::Node* root, cList<cBsp::Triangle>& work, int splitWeight, int balanceWeight, float eps) {
    cList<PendingBuild> pending;
    if (pending.Add(PendingBuild{root, 0, work.Count()}) < 0) return false;
    cList<cBsp::Triangle> backList, frontList;
    while (pending.Count() > 0) {
        const PendingBuild job = pending[pending.Count() - 1];
        pending.RemoveAt(pending.Count() - 1);
        cBsp::Node* node = job.node;
        const int best = ChooseSplitter(work, job.begin, job.count, splitWeight, balanceWeight, eps);
        node->triangle = work[job.begin + best];

        const cPlane& plane = node->triangle.plane;
        backList.SetCount(0);
        frontList.SetCount(0);
        for (int i = 0; i < job.count; ++i) {
            if (i == best) continue;
            const cBsp::Triangle& t = work[job.begin + i];
            switch (Classify(t, plane, eps)) {
            case Behind:
                if (backList.Add(t) < 0) return false;
                break;
            case InFront:
                if (frontList.Add(t) < 0) return false;
                break;
            case Spanning: {
                cBsp::Triangle pieces[3];
                int frontCount = 0, backCount = 0;
                t.Split(pieces, frontCount, backCount, plane, eps);
                if (!frontList.AddRange(pieces, frontCount)) return false;
                if (!backList.AddRange(pieces + frontCount, backCount)) return false;
                break;
            }
            }
        }
        // This node's triangles were the last of the work list: its children's replace them.
        work.SetCount(job.begin);
        for (cList<cBsp::Triangle>* side : {&backList, &frontList}) {
            if (side->Count() == 0) continue;
            cBsp::Node* child = NewNode();
            if (child == nullptr) return false;
            (side == &backList ? node->back : node->front) = child;
            if (pending.Add(PendingBuild{child, work.Count(), side->Count()}) < 0) return false;
            if (!work.AddRange(&(*side)[0], side->Count())) return false;
        }
    }
    return true;
}

// A node whose near side has been searched without a hit, with its segment distances.
struct PendingCrossing {
    const cBsp::Node* node;
    float s0, s1;
};

// The first triangle the segment p0 -> p1 hits: near side, the node's own crossing, far side.
// Iterative so that a deep tree (from a hostile file) cannot exhaust the stack; a list that
// cannot grow ends the search as a miss.
bool IntersectsTree(const cBsp::Node* root, const cVec3& p0, const cVec3& p1, cVec3* hit,
                    const cBsp::Triangle** triangle) {
    cList<PendingCrossing> stack;
    const cBsp::Node* node = root;
    for (;;) {
        while (node != nullptr) {
            const cPlane& plane = node->triangle.plane;
            const float s0 = plane.SignedDistance(p0);
            if (stack.Add(PendingCrossing{node, s0, plane.SignedDistance(p1)}) < 0) return false;
            node = s0 > 0 ? node->front : node->back;
        }
        if (stack.Count() == 0) return false;
        const PendingCrossing at = stack[stack.Count() - 1];
        stack.RemoveAt(stack.Count() - 1);
        // A node without a crossing misses, and its parent goes on with its own crossing.
        if (at.s0 > 0 ? !(at.s1 < 0) : !(at.s1 > 0)) continue;
        const cPlane& plane = at.node->triangle.plane;
        const cVec3 d = p1 - p0;
        const cVec3 x = p0 - d * (at.s0 / cVec3::Dot(plane.GetNormal(), d));
        if (at.node->triangle.IsAbove(x)) {
            if (hit != nullptr) *hit = x;
            if (triangle != nullptr) *triangle = &at.node->triangle;
            return true;
        }
        // The far side answers for this node.
        node = at.s0 > 0 ? at.node->back : at.node->front;
    }
}

// Iterative for the same reason; the back subtrees wait on a list while the front ones are
// visited first. A list that cannot grow leaves those back subtrees out.
void WithinRadius(const cBsp::Node* root, const cVec3& centre, float radius, cList<cBsp::Triangle>* out) {
    cList<const cBsp::Node*> backs;
    const cBsp::Node* node = root;
    for (;;) {
        while (node != nullptr) {
            const float s = node->triangle.plane.SignedDistance(centre);
            if (std::fabs(s) < radius) out->Add(node->triangle);
            if (node->back != nullptr && s < radius) backs.Add(node->back);
            node = s > -radius ? node->front : nullptr;
        }
        if (backs.Count() == 0) return;
        node = backs[backs.Count() - 1];
        backs.RemoveAt(backs.Count() - 1);
    }
}

void PutFloat(unsigned char*& p, float f) {
    std::memcpy(p, &f, 4);  // little-endian host
    p += 4;
}

} // namespace

void cBsp::Triangle::CalcPlanes() {
    cVec3 n = cVec3::Cross(b - a, c - a);
    if (n.LengthSq() < cMath::EpsilonSq) {
        plane = edgePlanes[0] = edgePlanes[1] = edgePlanes[2] = ZeroPlane();
        return;
    }
    n.Normalize();
    plane = PlaneThrough(n, a);
    edgePlanes[0] = PlaneThrough(cVec3::Cross(n, a - c), a);
    edgePlanes[1] = PlaneThrough(cVec3::Cross(n, b - a), b);
    edgePlanes[2] = PlaneThrough(cVec3::Cross(n, c - b), c);
}

bool cBsp::Triangle::IsAbove(const cVec3& p) const {
    return edgePlanes[0].SignedDistance(p) >= 0 && edgePlanes[1].SignedDistance(p) >= 0 &&
           edgePlanes[2].SignedDistance(p) >= 0;
}

void cBsp::Triangle::Split(Triangle* out, int& frontCount, int& backCount, const cPlane& cut, float eps) const {
    const cVec3 c3[3] = {a, b, c};
    const float d[3] = {cut.SignedDistance(a), cut.SignedDistance(b), cut.SignedDistance(c)};
    auto prev = [](int i) { return (i + 2) % 3; };
    auto succ = [](int i) { return (i + 1) % 3; };
    int k = 0;
    while (k < 3 && !(d[k] > eps && d[prev(k)] <= eps)) ++k;
    frontCount = backCount = 0;
    if (k == 3) return;  // not a spanning triangle
    const cVec3 P = PlaneHit(c3[prev(k)], c3[k], cut);

    int n = 0;
    int cur = k, next;
    cVec3 Q;
    for (;;) {
        next = succ(cur);
        if (d[next] > eps) {
            out[n++] = MakeTriangle(P, c3[cur], c3[next], tag);
            cur = next;
        } else {
            Q = PlaneHit(c3[cur], c3[next], cut);
            out[n++] = MakeTriangle(P, c3[cur], Q, tag);
            break;
        }
    }
    frontCount = n;

    cur = std::fabs(d[next]) <= eps ? succ(next) : next;
    for (;;) {
        next = succ(cur);
        if (d[next] < -eps) {
            out[n++] = MakeTriangle(Q, c3[cur], c3[next], tag);
            cur = next;
        } else {
            out[n++] = MakeTriangle(Q, c3[cur], PlaneHit(c3[cur], c3[next], cut), tag);
            break;
        }
    }
    backCount = n - frontCount;
}

void cBsp::AddTriangle(const cVec3& a, const cVec3& b, const cVec3& c, int tag) {
    m_Pending.Add(MakeTriangle(a, b, c, tag));
}

bool cBsp::Build(int splitWeight, int balanceWeight, float eps) {
    Node* root = m_Root;
    m_Root = nullptr;
    PreOrder(root, true, DeleteNode);  // children are read before the node is freed
    if (m_Pending.Count() == 0) return true;
    cList<Triangle> work;
    if (!work.Copy(m_Pending) || (m_Root = NewNode()) == nullptr) return false;
    if (BuildTree(m_Root, work, splitWeight, balanceWeight, eps)) return true;
    root = m_Root;
    m_Root = nullptr;
    PreOrder(root, true, DeleteNode);
    return false;
}

void cBsp::Free() {
    Node* root = m_Root;
    m_Root = nullptr;
    PreOrder(root, true, DeleteNode);
    m_Pending.Free();
}

bool cBsp::Intersects(const cVec3& from, const cVec3& to, cVec3* hit, const Triangle** triangle) const {
    return IntersectsTree(m_Root, from, to, hit, triangle);
}

void cBsp::GetTrianglesWithinRadius(const cVec3& centre, float radius, cList<Triangle>* out) const {
    out->SetCount(0);
    WithinRadius(m_Root, centre, radius, out);
}

void cBsp::GetAllTriangles(cList<Triangle>* out) const {
    out->SetCount(0);
    PreOrder(m_Root, false, [out](Node* node) { out->Add(node->triangle); });
}

void cBsp::Transform(const cMat4& m) {
    PreOrder(m_Root, false, [&m](Node* node) {
        node->triangle.a.TransformCoordinate(m);
        node->triangle.b.TransformCoordinate(m);
        node->triangle.c.TransformCoordinate(m);
        node->triangle.CalcPlanes();
    });
}

bool cBsp::Encode(cList<unsigned char>& out) const {
    int nodes = 0;
    if (!PreOrder(m_Root, true, [&nodes](Node*) { ++nodes; })) return false;
    if (!out.SetCount(nodes * NodeRecordSize)) return false;
    unsigned char* p = nodes > 0 ? &out[0] : nullptr;
    return PreOrder(m_Root, true, [&p](Node* node) {
        const Triangle& t = node->triangle;
        for (const cVec3* v : {&t.a, &t.b, &t.c}) {
            PutFloat(p, v->x);
            PutFloat(p, v->y);
            PutFloat(p, v->z);
        }
        std::memcpy(p, &t.tag, 4);
        p += 4;
        *p++ = static_cast<unsigned char>((node->back != nullptr ? 1 : 0) | (node->front != nullptr ? 2 : 0));
    });
}

bool cBsp::Decode(const unsigned char* data, int size, int& used) {
    used = 0;
    if (size <= 0) return true;  // an empty tree writes no record
    // Slots still to be filled, in file order: the last pushed is read next.
    cList<Node**> slots;
    if (slots.Add(&m_Root) < 0) return false;
    while (slots.Count() > 0) {
        Node** slot = slots[slots.Count() - 1];
        slots.RemoveAt(slots.Count() - 1);
        if (size - used < 40) return false;
        Node* node = NewNode();
        if (node == nullptr) return false;
        *slot = node;
        Triangle& t = node->triangle;
        float f[9];
        std::memcpy(f, data + used, sizeof(f));
        std::memcpy(&t.tag, data + used + 36, 4);
        used += 40;
        t.a = cVec3(f[0], f[1], f[2]);
        t.b = cVec3(f[3], f[4], f[5]);
        t.c = cVec3(f[6], f[7], f[8]);
        t.CalcPlanes();
        if (size - used < 1) return false;
        const unsigned char children = data[used++];
        // The back subtree comes first in the file, so its slot is pushed last.
        if ((children & 2) && slots.Add(&node->front) < 0) return false;
        if ((children & 1) && slots.Add(&node->back) < 0) return false;
    }
    return true;
}

} // namespace comms
