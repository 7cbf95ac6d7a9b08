// The cut graph: the complement of a breadth-first spanning tree of the faces, pruned of its
// dangling branches, joined by one shortest path from every singular vertex.
#include "retopo/quad/CrossField.h"

namespace {

// Builds the cuts that open the mesh, stored as bits in `faceCutFlags`. Bits 0 to 2 stand for the
// edges of a face: set means the surface stays joined there, clear means a cut; bit 3 marks a face
// the tree has reached. `CreateCollapsedSpanningTree` fills the flags, prunes dead ends, then
// calls `AddSungularSeams`, which clears bits along the paths `Djakstra` finds. Pruning has to
// come first, because the free ends of those paths look like dead ends too.
constexpr float kUnreached = 3.4028235e38f;
constexpr int kMaxPath = 100000;

}  // namespace

VertSpans CrossField::GetVertSpans(int v) {
    VertSpans s{0, 0};
    const bool boundary = ForEachOutEdge(mesh.vertices[v], [&](heEdge* e) {
        if (!(faceCutFlags[e->face->index] & (1 << EdgeIndex(e)))) {
            ++s.count;
            s.neighbour = static_cast<int>(e->next->vertex->index);
        }
    });
    // An open fan also has a boundary edge arriving at v, which no outgoing half-edge represents.
    // Counting it gives a boundary vertex at least 2, which keeps pruning away from it.
    if (boundary) ++s.count;
    return s;
}

bool CrossField::CheckOnEdge(int v) { return GetVertSpans(v).count > 0; }

void CrossField::RemoveSpan(int v) {
    ForEachOutEdge(mesh.vertices[v], [&](heEdge* e) {
        faceCutFlags[e->face->index] |= static_cast<unsigned char>(1 << EdgeIndex(e));
        if (e->twin) faceCutFlags[e->twin->face->index] |= static_cast<unsigned char>(1 << EdgeIndex(e->twin));
    });
}

void CrossField::CreateCollapsedSpanningTree() {
    const int nf = FaceCount();
    comms::cList<int> queue;
    CollectRoots(queue);
    faceCutFlags.SetCount(0);
    faceCutFlags.Add(0, nf);
    for (int i = 0; i < queue.Count(); ++i) {
        const int f = queue[i];
        faceCutFlags[f] |= 8;
        for (int k = 0; k < 3; ++k) {
            heEdge* e = FaceEdge(f, k);
            if (e->twin == nullptr) continue;
            const int g = e->twin->face->index;
            if (faceCutFlags[g] & 8) continue;
            faceCutFlags[g] |= static_cast<unsigned char>(8 | (1 << EdgeIndex(e->twin)));
            faceCutFlags[f] |= static_cast<unsigned char>(1 << k);
            queue.Add(g);
        }
    }

    auto prune = [this](int v, comms::cList<int>& work) {
        const VertSpans s = GetVertSpans(v);
        // On a chain a-b-c, a goes because b still counts 2; then b and c count 1 each and stay,
        // so a tree of cuts shrinks to one edge instead of vanishing.
        if (s.count != 1 || GetVertSpans(s.neighbour).count == 1) return false;
        RemoveSpan(v);
        work.Add(s.neighbour);
        return true;
    };
    for (bool removed = true; removed;) {
        removed = false;
        comms::cList<int> work;
        for (int v = 0; v < VertCount(); ++v) removed |= prune(v, work);
        for (int i = 0; i < work.Count(); ++i) removed |= prune(work[i], work);
    }
    AddSungularSeams();
}

// Relaxes in queue order, queueing a vertex again when its distance drops, and stops at the first
// dequeued vertex that touches a cut. The path runs from there back to `start`; it is empty, and
// the result 0, when no cut is reached.
float CrossField::Djakstra(int start, comms::cList<int>& path, bool getPath) {
    const int nv = VertCount();
    if (vertDist.Count() != nv) {
        vertDist.SetCount(0);
        vertDist.Add(kUnreached, nv);
    }
    if (vertPrev.Count() != nv) {
        vertPrev.SetCount(0);
        vertPrev.Add(-1, nv);
    }
    vertDist[start] = 0;
    comms::cList<int> queue, touched;
    queue.Add(start);
    touched.Add(start);
    path.SetCount(0);
    float result = 0;
    for (int head = 0; head < queue.Count();) {
        const int v = queue[head];
        if (CheckOnEdge(v)) {
            result = vertDist[v];
            if (getPath) {
                for (int w = v; w >= 0 && path.Count() < kMaxPath; w = vertPrev[w]) {
                    path.Add(w);
                    if (w == start) break;
                }
            }
            break;
        }
        heVertex& hv = mesh.vertices[v];
        ForEachOutEdge(hv, [&](heEdge* e) {
            const int w = static_cast<int>(e->next->vertex->index);
            const float d = vertDist[v] + comms::cVec3::Distance(hv.pos, e->next->vertex->pos);
            if (!(vertDist[w] > d)) return;
            if (vertPrev[w] == -1) touched.Add(w);
            vertDist[w] = d;
            vertPrev[w] = v;
            queue.Add(w);
        });
        if (head > 2048) {
            queue.RemoveAt(0, 2048);
            head -= 2048;
        }
        ++head;
    }
    // Resetting just the touched vertices leaves both tables ready for the next call without a
    // full sweep.
    for (int i = 0; i < touched.Count(); ++i) {
        vertDist[touched[i]] = kUnreached;
        vertPrev[touched[i]] = -1;
    }
    return result;
}

void CrossField::AddSungularSeams() {
    comms::cList<int> path;
    for (int i = 0; i < singularVerts.NValues; ++i) {
        if (singularVerts[i] == -1) continue;
        // Seams cut for earlier singular vertices already count as cuts, so a later path may end
        // on one.
        Djakstra(singularVerts[i], path, true);
        for (int j = 0; j + 1 < path.Count(); ++j) {
            const int to = path[j + 1];
            ForEachOutEdge(mesh.vertices[path[j]], [&](heEdge* e) {
                if (static_cast<int>(e->next->vertex->index) != to) return;
                faceCutFlags[e->face->index] &= static_cast<unsigned char>(~(1 << EdgeIndex(e)));
                if (e->twin)
                    faceCutFlags[e->twin->face->index] &= static_cast<unsigned char>(~(1 << EdgeIndex(e->twin)));
            });
        }
    }
}
