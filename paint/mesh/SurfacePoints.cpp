// The surface-point grids of the faces: the walk across face edges, the cavity measure, the
// freeze state, the removal of a layer from a face, and small helpers beside them.
#include "paint/mesh/PolyMesh.h"

#include "paint/brush/GeneralPen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Ends a walk that could otherwise circle among small faces around a vertex.
constexpr int kMaxCrossings = 8;
constexpr unsigned kNone = 0xFFFFFFFFu;

const SurfPoint3D kDefaultPoint{comms::cVec3(0, 0, 0), comms::cVec3(0, 0, 0), 0x808080u, 0.0f, 0.0f,
                                comms::cVec3(0, 0, 0)};

} // namespace

// Maps a position on an edge of a intervals to one of b intervals, rounded to nearest: 3 of 7
// becomes 6 of 15. Past the end the overshoot is kept in texels, so 9 becomes 17, and negative
// values pass unchanged; the walk needs both to go on across a corner.
int rescale(int v, int a, int b) {
    // An edge of no intervals has nothing to scale by.
    if (a == b || v < 0 || a == 0) return v;
    if (v > a) return v - a + b;
    return (b * v + a / 2) / a;
}

// Walks from face to face until (x, y) lies inside a grid. Each crossing has two steps: the point
// is first turned into a common frame, where x is negative beyond the edge and y runs along it,
// then placed in the neighbour by the side that points back. A start face without points returns
// at once with a null Point, even when not strict.
PointInfo PolyMesh::GetPoint(unsigned face, int x, int y, SurfPoint3D* def, bool strict) {
    PointInfo r{nullptr, x, y, face, 0, 0};
    unsigned at = face;
    const OneFace* F = &Faces[int(at)];
    int mx = F->TexW - 1, my = F->TexH - 1;
    if (F->Points == nullptr) return r;
    for (int crossings = 0;;) {
        unsigned n;
        if (y < 0) {
            n = F->Neib[0];
            const int nx = y, ny = mx - x;
            x = nx;
            y = ny;
            // The edge left runs along x, so its length must become `my`, by which y is rescaled
            // below.
            std::swap(mx, my);
        } else if (x > mx) {
            n = F->Neib[3];
            x = mx - x;
            y = my - y;
        } else if (y > my) {
            n = F->Neib[1];
            const int nx = my - y, ny = x;
            x = nx;
            y = ny;
            std::swap(mx, my);
        } else if (x < 0) {
            n = F->Neib[2];
        } else {
            break;
        }
        if (n == kNone || n >= unsigned(Faces.NValues)) {
            // A border edge: no point for a strict caller, else the face's point nearest its
            // first corner on the side asked for.
            r.X = std::min(1, std::max(F->TexW - 1, 0));
            r.Y = (y < 0 || y > my) ? std::min(1, std::max(F->TexH - 1, 0)) : 0;
            if (strict) {
                r.W = mx + 1;
                r.H = my + 1;
                return r;
            }
            r.Face = at;
            r.W = F->TexW;
            r.H = F->TexH;
            r.Point = &F->Points[r.X + r.Y * F->TexW];
            return r;
        }
        const OneFace* G = &Faces[int(n)];
        // The side of the neighbour that names the old face tells where the point enters. Here it
        // is the right side: x = -1 with TexW 8 becomes column 7. If two sides name that face, the
        // first match in this order is used.
        if (G->Neib[3] == at) {
            x = x + G->TexW;
            y = rescale(y, my, G->TexH - 1);
        } else if (G->Neib[2] == at) {
            x = -x - 1;
            y = rescale(my - y, my, G->TexH - 1);
        } else if (G->Neib[0] == at) {
            const int nx = y, ny = -x - 1;
            x = rescale(nx, my, G->TexW - 1);
            y = ny;
        } else if (G->Neib[1] == at) {
            const int nx = my - y, ny = x + G->TexH;
            x = rescale(nx, my, G->TexW - 1);
            y = ny;
        }
        at = n;
        F = G;
        mx = G->TexW - 1;
        my = G->TexH - 1;
        if (mx < 0 || my < 0 || ++crossings == kMaxCrossings) break;
    }
    r.Face = at;
    r.W = mx + 1;
    r.H = my + 1;
    if (F->Points != nullptr && mx >= 0 && my >= 0) {
        // Changes something only when the crossing limit stopped the walk while the point was
        // still outside.
        x = std::max(std::min(x, mx), 0);
        y = std::max(std::min(y, my), 0);
        r.X = x;
        r.Y = y;
        r.Point = &F->Points[x + y * (mx + 1)];
        return r;
    }
    r.X = x;
    r.Y = y;
    if (strict) return r;
    if (def == nullptr) {
        // This point is one shared constant, so the caller may read it but must not write through
        // it.
        r.Point = const_cast<SurfPoint3D*>(&kDefaultPoint);
        return r;
    }
    // Pos and BaseN of the caller's point are left as they were.
    def->N = kDefaultPoint.N;
    def->Color = kDefaultPoint.Color;
    def->Freeze = kDefaultPoint.Freeze;
    def->Opacity = kDefaultPoint.Opacity;
    r.Point = def;
    return r;
}

// At an open border the request is pulled back to the nearest texel of the starting face. Point
// stays null if that face has no grid.
PointInfo PolyMesh::GetPoint2(unsigned face, int x, int y) {
    const PointInfo p = GetPoint(face, x, y, nullptr, true);
    if (p.Point != nullptr) return p;
    const OneFace& f = Faces[int(face)];
    x = std::max(std::min(x, f.TexW - 1), 0);
    y = std::max(std::min(y, f.TexH - 1), 0);
    return GetPoint(face, x, y, nullptr, false);
}

float PolyMesh::GetCavity(unsigned face, int x, int y) {
    const float radius = GeneralPen::CavityRadius;
    const int R = int(radius);
    const PointInfo p0 = GetPoint(face, x, y, nullptr, true);
    if (p0.Point == nullptr) return 0;
    float weights = 0, distance = 0;
    comms::cVec3 offset = comms::cVec3::Zero;
    for (int dy = -R; dy <= R; ++dy) {
        for (int dx = -R; dx <= R; ++dx) {
            const int d2 = dx * dx + dy * dy;
            if (d2 == 0 || d2 >= R * (R + 1)) continue;
            const PointInfo p = GetPoint(face, x + dx, y + dy, nullptr, true);
            if (p.Point == nullptr) continue;
            // Nearer texels weigh more: 1/3 for a side neighbour, 1/4 for a diagonal one.
            const float w = 1.0f / float(d2 + 2);
            const comms::cVec3 d = p.Point->Pos - p0.Point->Pos;
            weights += w;
            offset += d * w;
            distance += d.Length() * w;
        }
    }
    if (!(weights > 0)) return 0;
    const float m = distance / weights;
    // Points that all coincide have no spread to measure against.
    if (!(m > 0) || !(Scale != 0)) return 0;
    const comms::cVec3 d = offset * (1.0f / weights);
    // Positive when the neighbours lie on the side the normal points to, as in a hollow, and
    // negative on a bump. Dividing by the squared mean distance makes it a curvature, and Scale
    // turns that into world units.
    return 20.0f * comms::cVec3::Dot(d, p0.Point->N) / (m * m * Scale);
}

void PolyMesh::UpdateFreezeState(unsigned face) {
    OneFace& f = Faces[int(face)];
    if (f.Points == nullptr) return;
    const int n = std::max(f.TexW, short(0)) * std::max(f.TexH, short(0));
    bool anyFrozen = false, allFrozen = true;
    for (int i = 0; i < n; ++i) {
        const float z = f.Points[i].Freeze;
        // One point above the lower limit makes the face at least partly frozen, and one below the
        // upper limit keeps it from state 2. An empty grid ends as 0.
        if (!(z < 0.001f)) anyFrozen = true;
        if (!(z > 0.999f)) allFrozen = false;
    }
    f.FreezeState = !anyFrozen ? 0 : allFrozen ? 2 : 1;
}

void PolyMesh::DelLayerOnFace(int face, int layer) {
    OneFace& f = Faces[face];
    for (int i = 0; i < f.NumLayers; ++i) {
        if (f.Layers[i].LayerID != layer) continue;
        delete[] f.Layers[i].Points;
        // The later records move down one place in the same array, which is why it is memmove;
        // their order and ownership of `Points` stay intact. The bytes left past the new count are
        // a stale copy and must not be freed.
        std::memmove(static_cast<void*>(f.Layers + i), static_cast<const void*>(f.Layers + i + 1),
                     sizeof(OneFaceLayer) * size_t(f.NumLayers - i - 1));
        --f.NumLayers;
        return;
    }
}

// Orders pairs of ints by the second one, in the form qsort expects. Comparing instead of
// subtracting avoids overflow.
int cmpf(const void* a, const void* b) {
    int x[2], y[2];
    std::memcpy(x, a, sizeof x);
    std::memcpy(y, b, sizeof y);
    return x[1] < y[1] ? -1 : x[1] > y[1] ? 1 : 0;
}
