// The editing tables of an output polygon mesh: polygon list <-> `faceList`, the neighbour and
// side tables, cutting a quad off a polygon (also at a mirrored diagonal) and merging an edge.
#include "retopo/quad/MCExtender.h"

#include "framework/meshes/cMeshConatainer.h"

#include <algorithm>

namespace {

// Converts polygons between the packed rows of `Raw` and `faceList`, derives the neighbour and
// side tables, and edits polygons locally. A polygon's number is its position in `Raw` and the
// chain order of its `faceList` entries is its corner order, so the tables must describe the same
// state of the mesh. Sides are keyed smaller vertex first: 7-3 and 3-7 both give {3, 7}, so the
// polygons on either side meet under one key. `split_face` updates `faceList` and `vnv` but not
// `fone`, while `collapse_edge` reads all three.
DWORDS2 SideKey(int u, int v) {
    DWORDS2 k{unsigned(std::min(u, v)), unsigned(std::max(u, v))};
    return k;
}

/// Calls corner(polygon number, header index, corner count) for every whole polygon.
template <class F>
void ForEachPolygon(comms::cMeshConatainer* m, F polygon) {
    const int count = m->Raw.Count();
    int p = 0;
    for (int i = 0; i < count; ++p) {
        const int n = m->Raw[i][0];
        // The last corner sits in row i + n, so a quad with its header in row 0 needs five rows. A
        // negative or overlong count ends the walk before it reads past the end.
        if (n < 0 || i + n >= count) break;
        polygon(p, i, n);
        i += n + 1;
    }
}

} // namespace

int MCExtender::raw_to_FaceList(comms::cMeshConatainer* m) {
    faceList.reset();
    int polygons = 0;
    ForEachPolygon(m, [&](int p, int head, int n) {
        for (int k = 1; k <= n; ++k) faceList.add(p, m->Raw[head + k][0]);
        polygons = p + 1;
    });
    return polygons;
}

void MCExtender::FaceList_to_raw(comms::cMeshConatainer* m) {
    m->Raw.SetCount(0);
    int last = -1;
    hash_context all;
    faceList.start_scan(all);
    for (int node; (node = faceList.next_i(all)) >= 0;) last = std::max(last, *faceList.key(node));
    DynArray<int, 15> corners;
    for (int p = 0; p <= last; ++p) {
        TableValues(faceList, p, corners);
        // Dropping polygons with fewer than three corners gives the later ones lower numbers in
        // `Raw` than they have in `faceList`.
        if (corners.NValues < 3) continue;
        m->Raw.Add(comms::cVec<int, 3>{corners.NValues, 0, 0});
        for (int k = 0; k < corners.NValues; ++k) m->Raw.Add(comms::cVec<int, 3>{corners[k], -1, -1});
    }
}

void MCExtender::create_vnv(comms::cMeshConatainer* m) {
    vnv.reset();
    ForEachPolygon(m, [&](int, int head, int n) {
        int u = m->Raw[head + n][0];
        for (int k = 1; k <= n; ++k) {
            const int v = m->Raw[head + k][0];
            vnv.add_uniq(v, u);
            vnv.add_uniq(u, v);
            u = v;
        }
    });
}

void MCExtender::create_fone(comms::cMeshConatainer* m) {
    fone.reset();
    ForEachPolygon(m, [&](int p, int head, int n) {
        // Starting from the last corner brings in the closing side: corners 4, 9, 2 give 2-4, 4-9
        // and 9-2.
        int u = m->Raw[head + n][0];
        for (int k = 1; k <= n; ++k) {
            const int v = m->Raw[head + k][0];
            fone.add_quick(SideKey(u, v), p);
            u = v;
        }
    });
}

// Takes the corner of `face` nearest the mirror image if it is closer than 2 units, otherwise -1.
// A vertex near the mirror plane can match itself: at x = 0.5 with code 1 its image is 1 unit
// away.
int MCExtender::get_face_symm_vertex(comms::cMeshConatainer* m, int face, int vertex, int code) {
    if (vertex < 0 || vertex >= m->Positions.Count()) return -1;
    const comms::cVec3 mirror = MirrorByCode(m->Positions[vertex], code);
    int best = -1;
    float bestDist = 2.0f;
    hash_context ctx;
    faceList.start_scan(face, ctx);
    while (int* v = faceList.next(ctx)) {
        if (*v < 0 || *v >= m->Positions.Count()) continue;
        const float d = comms::cVec3::Distance(m->Positions[*v], mirror);
        if (d < bestDist) {
            bestDist = d;
            best = *v;
        }
    }
    return best;
}

// Cuts four consecutive corners off as `newFace`, whose number must be unused because the corners
// are added to whatever it already holds.
bool MCExtender::split_face(int face, int a, int b, int newFace) {
    static DynArray<int, 15> temp;
    TableValues(faceList, face, temp);
    const int k = temp.NValues;
    if (k < 5) return false;
    int ia = -1, ib = -1;
    for (int i = 0; i < k; ++i) {
        if (temp[i] == a) ia = i;
        if (temp[i] == b) ib = i;
    }
    if (ia < 0 || ib < 0 || ia == ib + 1 || ib == ia + 1) return false;
    // s and t count the steps from a to b and from b to a; one of them must be 3 to span a quad.
    // With five corners, ia = 0 and ib = 2 give s = 2 and t = 3, so the ends swap: corners 2, 3,
    // 4, 0 become the quad and 0, 1, 2 stay.
    const int s = (2 * k + ib - ia) % k;
    const int t = (2 * k + ia - ib) % k;
    if (s == 1 || t == 1) return false;
    if (s != 3) {
        if (t != 3) return false;
        std::swap(ia, ib);
    }
    for (int i = ia;; i = (i + 1) % k) {
        faceList.add(newFace, temp[i]);
        if (i == ib) break;
    }
    faceList.del(face, -1);
    for (int i = ib;; i = (i + 1) % k) {
        faceList.add(face, temp[i]);
        if (i == ia) break;
    }
    vnv.add_uniq(a, b);
    vnv.add_uniq(b, a);
    return true;
}

bool MCExtender::split_face_symm(comms::cMeshConatainer* m, int face, int a, int b, int newFace, int code) {
    const int sa = get_face_symm_vertex(m, face, a, code);
    const int sb = get_face_symm_vertex(m, face, b, code);
    if (sa < 0 || sb < 0 || sa == sb) return false;
    return split_face(face, sa, sb, newFace);
}

void MCExtender::collapse_edge(int a, int b) {
    static DynArray<int, 15> temp, vnv2;
    const DWORDS2 key = SideKey(a, b);
    TableValues(vnv, b, vnv2);

    // Every face around the faces of the edge, each once, in order of discovery.
    temp.NValues = 0;
    DynArray<int, 15> onEdge, corners;
    TableValues(fone, key, onEdge);
    for (int i = 0; i < onEdge.NValues; ++i) {
        TableValues(faceList, onEdge[i], corners);
        for (int c = 0; c < corners.NValues; ++c) {
            const int u = corners[(c + corners.NValues - 1) % corners.NValues];
            hash_context ctx;
            fone.start_scan(SideKey(u, corners[c]), ctx);
            while (int* g = fone.next(ctx)) {
                if (temp.find(*g) < 0) temp.Add(*g);
            }
        }
    }
    // The faces of the edge lose their corner b.
    for (int i = 0; i < onEdge.NValues; ++i) {
        TableValues(faceList, onEdge[i], corners);
        for (int c = 0; c < corners.NValues; ++c) {
            const int u = corners[(c + corners.NValues - 1) % corners.NValues];
            const DWORDS2 side = SideKey(u, corners[c]);
            // `fone` can still list a polygon whose side `split_face` has moved elsewhere, so the
            // side is checked against the current corners.
            if (side.a == key.a && side.b == key.b) {
                faceList.del_elm(onEdge[i], b);
                break;
            }
        }
    }
    // Renaming b to a has to follow the removal above, or a polygon of the edge would hold a
    // twice.
    for (int i = 0; i < temp.NValues; ++i) {
        const int g = temp[i];
        hash_context ctx;
        faceList.start_scan(g, ctx);
        while (int* v = faceList.next(ctx)) {
            if (*v == b) *v = a;
        }
        TableValues(faceList, g, corners);
        for (int c = 0; c < corners.NValues; ++c) {
            const int u = corners[(c + corners.NValues - 1) % corners.NValues];
            fone.add_uniq(SideKey(u, corners[c]), g);
        }
    }
    for (int i = 0; i < vnv2.NValues; ++i) vnv.add_uniq(a, vnv2[i]);
    fone.del(key, -1);
}
